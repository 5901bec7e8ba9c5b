#include "game/content/RemoteContentController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/ContentCache.h"
#include "engine/core/Clock.h"
#include "engine/log/Log.h"
#include "engine/log/LogCapture.h"
#include "engine/net/BasicAuth.h"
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

TEST_F(RemoteContentControllerTest, ARequiredThemeWhoseStickerSetFailedLoadsAgainOnTheNextPass) {
    // A first run leaves the theme's pack in the cache.
    StartGame();
    Decorate(2);
    controller->CheatDownloadTheme(170);  // pet_corner
    ASSERT_TRUE(RunUntil([&] { return InRuntime("pet_corner"); }));
    const eng::RemotePack* pack = remote->FindPack("themes/pet_corner/MergeData.json");
    ASSERT_NE(pack, nullptr);
    const fs::path mergeFile =
        *remote->cache().PackFolder(pack->hash) / "themes/pet_corner/MergeData.json";
    const fs::path keptFile = temp / "MergeData.json";
    fs::rename(mergeFile, keptFile);

    // The next run finds the theme record but not its sticker set.
    StartGame();
    SaveBoxes({"pet_corner"});
    ASSERT_TRUE(RunInitialLoad());
    EXPECT_TRUE(popups->IsNoInternetShown());
    EXPECT_FALSE(InRuntime("pet_corner"));

    fs::rename(keptFile, mergeFile);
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

}  // namespace
}  // namespace kyv
