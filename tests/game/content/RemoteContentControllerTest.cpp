#include "game/content/RemoteContentController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/content/ContentCache.h"
#include "engine/core/Clock.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/net/BasicAuth.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/game/content/RemoteContentFixture.h"

namespace kyv {
namespace {

namespace fs = std::filesystem;

// The log lines written while it lives (the loopback host logs from its own threads).
class LogRecorder {
  public:
    bool Has(const std::string& line) const { return capture_.Contains(line); }
    bool HasPrefix(const std::string& prefix) const {
        const std::vector<std::string> all = Lines();
        return std::any_of(all.begin(), all.end(),
                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
    }
    std::vector<std::string> Lines() const { return capture_.Messages(); }

  private:
    eng::LogCapture capture_;
};

class RemoteContentControllerTest : public test::RemoteContentFixture {
  protected:
    // The position of a request of the stand-in popups, or -1.
    int RequestIndex(const std::string& request) const {
        const auto& requests = popups->Requests();
        auto found = std::find(requests.begin(), requests.end(), request);
        return found == requests.end() ? -1 : static_cast<int>(found - requests.begin());
    }
    int RequestPrefixIndex(const std::string& prefix) const {
        const auto& requests = popups->Requests();
        for (std::size_t i = 0; i < requests.size(); ++i) {
            if (requests[i].rfind(prefix, 0) == 0) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    bool RunInitialLoad() {
        controller->InitialLoad();
        return RunUntil([&] { return !controller->IsRunningInitial(); });
    }
    std::string RemoteId(int position) const {
        return (*controller->RemoteThemeList())[static_cast<std::size_t>(position)].themeId;
    }
    // Makes the host serve a copy of the content (on the same port), whose catalogue the
    // test may change with WriteServedCatalogue.
    fs::path ServeCopy() {
        const fs::path served = temp / "served";
        fs::copy(fs::path(MJ_CONTENT_DIR) / "remote", served, fs::copy_options::recursive);
        const int port = host->Port();
        host = std::make_unique<content_host::ContentHost>(
            content_host::ContentHostOptions{served, test::kContentToken, port});
        EXPECT_TRUE(host->Start());
        return served;
    }
    nlohmann::json ServedCatalogue() const {
        return nlohmann::json::parse(
            eng::test::ReadBytes(temp / "served" / "RemoteCollectionConfig.json"));
    }
    void WriteServedCatalogue(const nlohmann::json& catalogue) {
        const std::string text = catalogue.dump();
        eng::test::WriteBytes(temp / "served" / "RemoteCollectionConfig.json", text);
        eng::test::WriteBytes(temp / "served" / "RemoteCollectionConfig.hash",
                              eng::Sha256Hex(text) + "\n");
    }
};

TEST_F(RemoteContentControllerTest, ANewPlayerWithinTheBuiltInSetStartsWithoutTheNetwork) {
    StartGame("http://127.0.0.1:1");
    LogRecorder log;
    ASSERT_TRUE(RunInitialLoad());
    EXPECT_TRUE(controller->IsFetchRequiredTheme());
    EXPECT_TRUE(log.Has("No need to load"));
    EXPECT_TRUE(log.Has("InitialLoad Is Complete"));
    EXPECT_FALSE(log.HasPrefix("Actual request: "));
    EXPECT_EQ(
        popups->Requests(),
        (std::vector<std::string>{"ShowLoadingContent", "SetLoadingContentText:Initialize Asset!!!",
                                  "DismissLoadingContent"}));
}

TEST_F(RemoteContentControllerTest, StartUpLoadsTheSavedBoardsThemesThenTheFirstBatchThenTheFlag) {
    StartGame();
    Decorate(3);  // the first batch covers positions 0 to 3 - 16 + 15 = 2
    const std::string saved = "greenhouse";  // remote position 5
    SaveBoxes({catalogue->orderedThemeList[0]->id, saved});
    LogRecorder log;
    controller->InitialLoad();
    ASSERT_TRUE(RunUntil([&] { return controller->IsFetchRequiredTheme(); }));
    // The saved board's theme is in place when the flag goes up.
    EXPECT_TRUE(InRuntime(saved));
    ASSERT_TRUE(RunUntil([&] { return !controller->IsRunningInitial(); }));
    for (int position = 0; position <= 2; ++position) {
        EXPECT_TRUE(InRuntime(RemoteId(position))) << position;
    }
    EXPECT_EQ(Fetched(), 4);
    EXPECT_TRUE(log.Has("LoadRequireThemes2"));
    EXPECT_TRUE(log.Has("Can't find themedata of " + catalogue->orderedThemeList[0]->id));
    EXPECT_TRUE(log.Has("Remote list loaded"));
    EXPECT_TRUE(log.Has("Actual request: " + host->Address() + "/RemoteCollectionConfig.hash"));
    // The token reaches the host (it answers only with it) but never the log.
    const std::string secret = eng::Base64Encode(std::string(":") + test::kContentToken);
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find(test::kContentToken), std::string::npos) << line;
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
    }
    EXPECT_TRUE(controller->RemoteThemeList() != nullptr);
    EXPECT_FALSE(popups->IsNoInternetShown());

    const int check = RequestIndex("SetLoadingContentText:Check For Update!!!");
    const int loading = RequestPrefixIndex("SetLoadingContentText:Loading " + saved + " ");
    ASSERT_GE(check, 0);
    ASSERT_GT(loading, check);
    EXPECT_FALSE(popups->IsLoadingContentShown());
}

TEST_F(RemoteContentControllerTest, ACachedThemeLoadsAgainAfterARestartWithoutTheNetwork) {
    StartGame();
    Decorate(2);
    SaveBoxes({"greenhouse"});
    ASSERT_TRUE(RunInitialLoad());
    ASSERT_TRUE(InRuntime("greenhouse"));

    StartGame("http://127.0.0.1:1");
    LogRecorder log;
    ASSERT_TRUE(RunInitialLoad());
    EXPECT_TRUE(controller->IsFetchRequiredTheme());
    EXPECT_TRUE(InRuntime("greenhouse"));
    EXPECT_TRUE(log.HasPrefix("CheckCatalogUpdate Fail: "));
    EXPECT_FALSE(popups->IsNoInternetShown());
}

TEST_F(RemoteContentControllerTest, WithoutTheHostTheRetryWaitsThenSucceedsOnceTheHostIsUp) {
    const int port = host->Port();
    const std::string address = host->Address();
    host->Stop();
    StartGame(address);
    Decorate(2);
    LogRecorder log;
    ASSERT_TRUE(RunInitialLoad());
    EXPECT_TRUE(popups->IsNoInternetShown());
    EXPECT_FALSE(controller->IsFetchRequiredTheme());
    EXPECT_TRUE(log.HasPrefix("Exception CheckRemoteList: "));
    EXPECT_TRUE(log.Has("Can't load require themes"));

    // A retry while a pass runs only asks the player to wait.
    controller->InitialLoad();
    ASSERT_TRUE(controller->IsRunningInitial());
    popups->ClearRequests();
    controller->OnClickRetry();
    EXPECT_EQ(popups->Requests(),
              std::vector<std::string>{"FlyText:PopupNoInternet:Please Wait!!!"});
    EXPECT_TRUE(popups->IsNoInternetShown());
    ASSERT_TRUE(RunUntil([&] { return !controller->IsRunningInitial(); }));

    host = std::make_unique<content_host::ContentHost>(content_host::ContentHostOptions{
        fs::path(MJ_CONTENT_DIR) / "remote", test::kContentToken, port});
    ASSERT_TRUE(host->Start());
    controller->OnClickRetry();
    EXPECT_FALSE(popups->IsNoInternetShown());
    ASSERT_TRUE(RunUntil([&] { return !controller->IsRunningInitial(); }));
    EXPECT_TRUE(controller->IsFetchRequiredTheme());
    EXPECT_EQ(Fetched(), 2);
    EXPECT_FALSE(popups->IsNoInternetShown());
}

TEST_F(RemoteContentControllerTest, AHostLostDuringTheFirstBatchStopsItsLoop) {
    StartGame();
    Decorate(6);  // positions 0 to 5
    LogRecorder log;
    controller->InitialLoad();
    ASSERT_TRUE(RunUntil([&] { return Fetched() >= 1; }));
    host->Stop();
    ASSERT_TRUE(RunUntil([&] { return !controller->IsRunningInitial(); }));
    EXPECT_LT(Fetched(), 6);
    const std::vector<std::string> lines = log.Lines();
    const auto lost = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind("Exception loading theme ", 0) == 0;
    });
    EXPECT_EQ(lost, 1);
    EXPECT_FALSE(log.HasPrefix("Can't load themeData: "));
    EXPECT_FALSE(controller->IsFetchRequiredTheme());
    EXPECT_TRUE(popups->IsNoInternetShown());
}

TEST_F(RemoteContentControllerTest, ADecoratedThemeTopsTheListUpAndTheCheatFetchesOneTheme) {
    StartGame();
    Decorate(2);
    ASSERT_TRUE(RunInitialLoad());
    ASSERT_EQ(Fetched(), 2);

    // 18 themes listed, 2 decorated: enough; 9 decorated: 18 < 19, the next 16 come.
    LogRecorder log;
    controller->OnThemeComplete();
    app.RunFrames(2);
    EXPECT_EQ(Fetched(), 2);
    Decorate(9);
    controller->OnThemeComplete();
    ASSERT_TRUE(RunUntil([&] { return Fetched() == 18; }));
    EXPECT_TRUE(log.Has("Actual Fetch: 2 - 24"));
    EXPECT_FALSE(popups->IsNoInternetShown());

    // The cheat fetches the theme of that order, one not yet listed.
    const RemoteThemeData& last = controller->RemoteThemeList()->back();
    ASSERT_FALSE(InRuntime(last.themeId));
    controller->CheatDownloadTheme(last.GetRealOrder());
    ASSERT_TRUE(RunUntil([&] { return InRuntime(last.themeId); }));
    EXPECT_EQ(Fetched(), 19);
}

TEST_F(RemoteContentControllerTest, ASavedBoxOfAnUnknownThemeIsDroppedAndTheBoardStarts) {
    StartGame();
    Decorate(2);
    SaveBoxes({"no_such_theme"});
    LogRecorder log;
    ASSERT_TRUE(RunInitialLoad());
    EXPECT_TRUE(controller->IsFetchRequiredTheme());
    EXPECT_EQ(controller->UnknownSavedThemes(), std::vector<std::string>{"no_such_theme"});
    EXPECT_TRUE(log.Has("Saved box of unknown theme no_such_theme dropped"));
    EXPECT_FALSE(popups->IsLoadingContentShown());
}

// A cached pack damaged after it was unpacked (a file removed, or one cut short) is found out
// when it is used: the next online launch drops it and downloads it again, and the saved
// board's theme loads without the no-internet popup. Offline, the retry picks it up once the
// host is back, from the step that failed.
TEST_F(RemoteContentControllerTest, ADamagedCachedPackIsDownloadedAgainWhenItIsUsed) {
    for (const bool removed : {true, false}) {
        SCOPED_TRACE(removed ? "a file removed" : "a file cut short");
        fs::remove_all(temp / "cache");
        // A first run leaves the theme's pack in the cache.
        StartGame();
        Decorate(2);
        controller->CheatDownloadTheme(170);  // pet_corner
        ASSERT_TRUE(RunUntil([&] { return InRuntime("pet_corner"); }));
        const eng::RemotePack* pack = remote->FindPack("themes/pet_corner/MergeData.json");
        ASSERT_NE(pack, nullptr);
        const std::string hash = pack->hash;
        const fs::path mergeFile =
            *remote->cache().PackFolder(hash) / "themes/pet_corner/MergeData.json";
        if (removed) {
            fs::remove(mergeFile);
        } else {
            fs::resize_file(mergeFile, fs::file_size(mergeFile) / 2);
        }

        // The next run, online, repairs it.
        StartGame();
        SaveBoxes({"pet_corner"});
        LogRecorder log;
        ASSERT_TRUE(RunInitialLoad());
        EXPECT_TRUE(InRuntime("pet_corner"));
        EXPECT_TRUE(controller->IsFetchRequiredTheme());
        EXPECT_FALSE(popups->IsNoInternetShown());
        EXPECT_TRUE(log.HasPrefix("Content: cached pack " + hash + " is damaged (a file " +
                                  (removed ? "is missing" : "has changed size")));
        EXPECT_TRUE(fs::is_regular_file(mergeFile));
    }

    // Damaged again, with the host down: the no-internet popup, then the retry loads it.
    const eng::RemotePack* pack = remote->FindPack("themes/pet_corner/MergeData.json");
    fs::remove(*remote->cache().PackFolder(pack->hash) / "themes/pet_corner/MergeData.json");
    const int port = host->Port();
    const std::string address = host->Address();
    host->Stop();
    StartGame(address);
    SaveBoxes({"pet_corner"});
    ASSERT_TRUE(RunInitialLoad());
    EXPECT_TRUE(popups->IsNoInternetShown());
    EXPECT_FALSE(InRuntime("pet_corner"));
    host = std::make_unique<content_host::ContentHost>(content_host::ContentHostOptions{
        fs::path(MJ_CONTENT_DIR) / "remote", test::kContentToken, port});
    ASSERT_TRUE(host->Start());
    controller->OnClickRetry();
    ASSERT_TRUE(RunUntil([&] { return !controller->IsRunningInitial(); }));
    EXPECT_TRUE(InRuntime("pet_corner"));
    EXPECT_TRUE(controller->IsFetchRequiredTheme());
    EXPECT_FALSE(popups->IsNoInternetShown());
}

TEST_F(RemoteContentControllerTest, ACatalogueUpdateReloadsTheRemoteList) {
    ServeCopy();
    StartGame();
    Decorate(2);
    ASSERT_TRUE(RunInitialLoad());
    ASSERT_EQ(controller->RemoteThemeList()->size(), 24u);

    // The catalogue loses its first theme.
    nlohmann::json catalogue = ServedCatalogue();
    const std::string dropped = catalogue["remoteThemeList"][0]["themeId"];
    catalogue["remoteThemeList"].erase(0);
    WriteServedCatalogue(catalogue);

    LogRecorder log;
    ASSERT_TRUE(RunInitialLoad());
    EXPECT_TRUE(log.Has("Update Catalog Change"));
    EXPECT_TRUE(log.Has("Reset On Update Catalog"));
    ASSERT_EQ(controller->RemoteThemeList()->size(), 23u);
    EXPECT_NE(RemoteId(0), dropped);

    // Unchanged the next time.
    LogRecorder again;
    ASSERT_TRUE(RunInitialLoad());
    EXPECT_TRUE(again.Has("Catalog unchanged"));
}

TEST_F(RemoteContentControllerTest, AControllerDestroyedDuringAPassLeavesNothingRunning) {
    StartGame();
    Decorate(2);
    controller->InitialLoad();
    app.RunFrames(2);
    ASSERT_TRUE(controller->IsRunningInitial());
    app.scene().DestroyImmediate(controller->gameObject());
    controller = nullptr;
    // The downloads in flight finish into nothing; the remote source goes on serving.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    while (std::chrono::steady_clock::now() < end) {
        app.RunFrames(1);
    }
    EXPECT_EQ(Fetched(), 0);
}

TEST_F(RemoteContentControllerTest, TheNewContentPopupShowsAfterMoreThanThreeDays) {
    StartGame("http://127.0.0.1:1");
    eng::Clock::Freeze(eng::Clock::UtcNowTicks());
    constexpr std::int64_t kThreeDays = 2592000000000LL;
    Decorate(4);
    controller->CheckShowPopupNewContent();  // fewer than five decorated: never
    EXPECT_EQ(RequestIndex("ShowNewContent"), -1);
    Decorate(5);
    controller->CheckShowPopupNewContent();  // a new save holds 0: shown
    ASSERT_EQ(RequestIndex("ShowNewContent"), 0);
    EXPECT_EQ(player->lastShowNewContentTime, eng::Clock::NowTicks());
    popups->ClearRequests();
    eng::Clock::Advance(kThreeDays);
    controller->CheckShowPopupNewContent();  // exactly three days: not yet
    EXPECT_TRUE(popups->Requests().empty());
    eng::Clock::Advance(1);
    controller->CheckShowPopupNewContent();
    EXPECT_EQ(popups->Requests(), std::vector<std::string>{"ShowNewContent"});
    eng::Clock::Unfreeze();
}

// A catalogue whose entries carry members of the wrong JSON type: those entries are refused
// (each with its reason in the log), the start-up pass ends, its popup goes and the other
// themes load.
TEST_F(RemoteContentControllerTest, MistypedCatalogueEntriesAreRefusedAndTheStartUpEnds) {
    ServeCopy();
    nlohmann::json catalogue = ServedCatalogue();
    auto& list = catalogue["remoteThemeList"];
    const std::string sized = list[0]["themeId"], packed = list[1]["themeId"],
                      referenced = list[2]["themeId"];
    list[0]["size"] = "huge";
    list[1]["pack"] = 12;
    list[2]["remoteReference"] = nlohmann::json::object();
    WriteServedCatalogue(catalogue);
    StartGame();
    Decorate(2);
    LogRecorder log;
    ASSERT_TRUE(RunInitialLoad());
    EXPECT_TRUE(log.Has("InitialLoad Is Complete"));
    EXPECT_FALSE(popups->IsLoadingContentShown());
    ASSERT_NE(controller->RemoteThemeList(), nullptr);
    EXPECT_EQ(controller->RemoteThemeList()->size(), 21u);
    for (const std::string& refused : {sized, packed, referenced}) {
        EXPECT_FALSE(InRuntime(refused)) << refused;
    }
    EXPECT_TRUE(
        log.Has("Content: remote theme 0 refused: \"size\" is a string, not a whole number"));
    EXPECT_TRUE(log.Has("Content: catalogue entry 1 refused: \"pack\" is a number, not a string"));
    EXPECT_TRUE(
        log.Has("Content: remote theme 2 refused: \"remoteReference\" is an object, not a string"));
    EXPECT_TRUE(InRuntime(RemoteId(0)));
}

// A host that answers the catalogue at once but trickles every pack a byte at a time and
// never finishes: the start-up pass gives up at its deadline (the setting), the loading
// popup goes, the player is offered the retry, and a board that needs no downloaded theme
// is built from what there is.
TEST_F(RemoteContentControllerTest, ATricklingHostEndsTheStartUpAtItsDeadline) {
    std::ofstream(temp / "deadline.json")
        << std::string(R"({"contentStartupDeadlineSeconds": 1, "testBucketAccessToken": ")") +
               test::kContentToken + "\"}";
    ASSERT_TRUE(Settings::Load(temp / "deadline.json"));
    std::atomic<bool> stop{false};
    eng::test::LoopbackServer trickling;
    const fs::path remote = fs::path(MJ_CONTENT_DIR) / "remote";
    trickling.Http().Get(".*", [&](const httplib::Request& request, httplib::Response& response) {
        if (request.path.find("/packs/") == 0) {
            response.set_chunked_content_provider(
                "application/zip", [&](size_t, httplib::DataSink& sink) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                    return !stop && sink.write("P", 1);
                });
            return;
        }
        response.set_content(eng::test::ReadBytes(remote / request.path.substr(1)),
                             "application/octet-stream");
    });
    StartGame(trickling.Url(""));
    Decorate(2);
    LogRecorder log;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(RunInitialLoad()) << "the pass is still waiting on the trickling packs";
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_TRUE(
        log.Has("Content: the start-up load passed its deadline of 1 s; the game plays "
                "on with what it has"));
    EXPECT_FALSE(popups->IsLoadingContentShown());
    EXPECT_TRUE(popups->IsNoInternetShown());
    EXPECT_TRUE(controller->IsFetchRequiredTheme());
    EXPECT_EQ(Fetched(), 0);
    stop = true;
}

// A content address that carries a user name and password never shows them in the log.
TEST_F(RemoteContentControllerTest, CredentialsInTheContentAddressAreCutFromTheLog) {
    StartGame("http://player:hunter2@127.0.0.1:1/");
    Decorate(2);
    LogRecorder log;
    ASSERT_TRUE(RunInitialLoad());
    EXPECT_TRUE(log.Has("Actual request: http://127.0.0.1:1/RemoteCollectionConfig.hash"));
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.find("hunter2"), std::string::npos) << line;
        EXPECT_EQ(line.find("player:"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace kyv
