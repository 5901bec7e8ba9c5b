#include "engine/content/RemoteContentSource.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"
#include "engine/log/LogCapture.h"
#include "engine/net/BasicAuth.h"
#include "tests/engine/net/LoopbackServer.h"
#include "tests/support/TempFolder.h"
#include "tests/support/ZipFixture.h"

namespace eng {
namespace {

namespace fs = std::filesystem;

const char* const kToken = "0123456789abcdef0123456789abcdef";

// A host that serves a catalogue of packs from memory and can misbehave on demand: drop the
// connection halfway through a pack, or redirect packs to another server. It records the
// "Authorization" header of every request.
class ScriptedHost {
  public:
    enum class Fault { None, DropHalfway, Redirect };

    explicit ScriptedHost(const std::string& address = "127.0.0.1") : server_(address) {
        server_.Http().set_keep_alive_max_count(1);
        server_.Http().Get(".*",
                           [this](const httplib::Request& request, httplib::Response& response) {
                               std::lock_guard lock(mutex_);
                               seen_.push_back(request.get_header_value("Authorization"));
                               auto file = files_.find(request.path.substr(1));
                               if (file == files_.end()) {
                                   response.status = 404;
                                   return;
                               }
                               const bool pack = request.path.find(".zip") != std::string::npos;
                               if (pack && fault_ == Fault::Redirect) {
                                   response.set_redirect(redirectTo_ + request.path);
                                   return;
                               }
                               if (pack && fault_ == Fault::DropHalfway) {
                                   std::string body = file->second;
                                   response.set_content_provider(
                                       body.size(), "application/zip",
                                       [body](size_t offset, size_t, httplib::DataSink& sink) {
                                           if (offset >= body.size() / 2) {
                                               return false;  // the connection goes down here
                                           }
                                           sink.write(body.data(), body.size() / 2);
                                           return true;
                                       });
                                   return;
                               }
                               response.set_content(file->second, "application/octet-stream");
                           });
    }

    void Put(const std::string& path, std::string body) {
        std::lock_guard lock(mutex_);
        files_[path] = std::move(body);
    }
    void SetFault(Fault fault, std::string redirectTo = {}) {
        std::lock_guard lock(mutex_);
        fault_ = fault;
        redirectTo_ = std::move(redirectTo);
    }
    std::vector<std::string> Seen() {
        std::lock_guard lock(mutex_);
        return seen_;
    }
    std::string Address() const { return server_.Url(""); }

  private:
    test::LoopbackServer server_;
    std::mutex mutex_;
    std::map<std::string, std::string> files_;
    std::vector<std::string> seen_;
    Fault fault_ = Fault::None;
    std::string redirectTo_;
};

// A catalogue of one theme pack, "themes/sea/", with the hash it should have.
std::string Catalogue(const std::string& packHash, std::size_t size) {
    nlohmann::json catalogue;
    catalogue["remoteThemeList"] =
        nlohmann::json::array({{{"themeId", "sea"},
                                {"remoteReference", "themes/sea/LevelData.json"},
                                {"pack", "packs/sea.zip"},
                                {"hash", packHash},
                                {"size", size}}});
    return catalogue.dump();
}

class RemoteContentSourceTest : public ::testing::Test {
  protected:
    RemoteContentSourceTest() {
        pack = test::MakeZip({{"themes/sea/LevelData.json", "{\"id\":\"sea\"}"},
                              {"themes/sea/MergeData.json", "{}"},
                              {"themes/sea/colorBg.png", std::string(200000, 'p')}});
        ServeCatalogue(Sha256Hex(pack));
        host.Put("packs/sea.zip", pack);
    }

    void ServeCatalogue(const std::string& packHash) {
        std::string text = Catalogue(packHash, pack.size());
        host.Put("RemoteCollectionConfig.json", text);
        host.Put("RemoteCollectionConfig.hash", Sha256Hex(text) + "\n");
    }

    std::unique_ptr<RemoteContentSource> MakeSource(const std::string& address) {
        auto source = std::make_unique<RemoteContentSource>(
            client, dispatcher, RemoteContentOptions{address, temp / "cache"});
        source->SetRequestHook([](HttpRequest& request) {
            request.headers.push_back({"Authorization", BasicAuthorization("", kToken)});
        });
        return source;
    }

    template <typename T>
    bool Wait(const AsyncOperationHandle<T>& handle) {
        EXPECT_TRUE(test::DrainUntil(dispatcher, [&] { return handle.IsDone(); }));
        return handle.Status() == AsyncOperationStatus::Succeeded;
    }

    // Every file below the test's temporary folder that lies outside the cache.
    std::vector<std::string> FilesOutsideCache() {
        std::vector<std::string> outside;
        for (auto& entry : fs::recursive_directory_iterator(temp.Path())) {
            auto relative = fs::relative(entry.path(), temp.Path()).string();
            if (relative != "cache" && relative.rfind("cache/", 0) != 0) {
                outside.push_back(relative);
            }
        }
        return outside;
    }

    std::vector<std::string> PackFolders() {
        std::vector<std::string> folders;
        std::error_code error;
        for (auto& entry : fs::directory_iterator(temp / "cache/packs", error)) {
            folders.push_back(entry.path().filename().string());
        }
        std::sort(folders.begin(), folders.end());
        return folders;
    }

    test::TempFolder temp{"mj-remote"};
    // The host outlives the client, so the client's open connections close first.
    ScriptedHost host;
    MainThreadDispatcher dispatcher;
    HttpClient client{dispatcher};
    std::string pack;
};

TEST_F(RemoteContentSourceTest, DownloadsThePackIntoTheCacheAndServesItAfterARestart) {
    auto source = MakeSource(host.Address());
    ASSERT_TRUE(Wait(source->InitializeAsync()));
    EXPECT_FALSE(source->Contains("RemoteCollectionConfig.json"));
    ASSERT_TRUE(Wait(source->EnsureCatalogue()));
    EXPECT_EQ(source->GetDownloadSize("themes/sea/LevelData.json"), pack.size());
    EXPECT_FALSE(source->Contains("themes/sea/LevelData.json"));

    std::vector<float> progress;
    auto download = source->DownloadDependenciesAsync("themes/sea/LevelData.json");
    ASSERT_TRUE(test::DrainUntil(dispatcher, [&] {
        progress.push_back(download.PercentComplete());
        return download.IsDone();
    }));
    ASSERT_EQ(download.Status(), AsyncOperationStatus::Succeeded) << download.OperationException();
    EXPECT_FLOAT_EQ(download.PercentComplete(), 1.0f);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(source->GetDownloadSize("themes/sea/LevelData.json"), 0u);
    auto bytes = source->Read("themes/sea/LevelData.json");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "{\"id\":\"sea\"}");
    // The cache names the pack and its file list by its hash alone.
    EXPECT_EQ(PackFolders(),
              (std::vector<std::string>{Sha256Hex(pack), Sha256Hex(pack) + ".files"}));
    EXPECT_TRUE(FilesOutsideCache().empty());

    // A new run on the same cache, with the host gone: the cached catalogue and pack serve.
    source.reset();
    auto offline = MakeSource("http://127.0.0.1:1");
    ASSERT_TRUE(Wait(offline->InitializeAsync()));
    ASSERT_TRUE(Wait(offline->EnsureCatalogue()));
    EXPECT_TRUE(offline->Contains("themes/sea/MergeData.json"));
    EXPECT_TRUE(Wait(offline->DownloadDependenciesAsync("themes/sea/colorBg.png")));
}

TEST_F(RemoteContentSourceTest, APackCutOffHalfwayFailsAndALaterRetrySucceeds) {
    auto source = MakeSource(host.Address());
    ASSERT_TRUE(Wait(source->EnsureCatalogue()));
    host.SetFault(ScriptedHost::Fault::DropHalfway);
    auto cut = source->DownloadDependenciesAsync("themes/sea/LevelData.json");
    EXPECT_FALSE(Wait(cut));
    EXPECT_TRUE(RemoteContentSource::IsConnectionFailure(cut.OperationException()))
        << cut.OperationException();
    EXPECT_TRUE(PackFolders().empty());

    host.SetFault(ScriptedHost::Fault::None);
    EXPECT_TRUE(Wait(source->DownloadDependenciesAsync("themes/sea/LevelData.json")));
    EXPECT_TRUE(source->Contains("themes/sea/LevelData.json"));
}

TEST_F(RemoteContentSourceTest, APackThatDoesNotMatchItsHashIsRefused) {
    ServeCatalogue(std::string(64, 'a'));
    auto source = MakeSource(host.Address());
    ASSERT_TRUE(Wait(source->EnsureCatalogue()));
    auto wrong = source->DownloadDependenciesAsync("themes/sea/LevelData.json");
    EXPECT_FALSE(Wait(wrong));
    EXPECT_EQ(wrong.OperationException(), "pack does not match its hash");
    EXPECT_FALSE(RemoteContentSource::IsConnectionFailure(wrong.OperationException()));
    EXPECT_TRUE(PackFolders().empty());
    EXPECT_FALSE(source->Contains("themes/sea/LevelData.json"));

    // The host mends its catalogue; the update is taken and the retry succeeds.
    ServeCatalogue(Sha256Hex(pack));
    auto check = source->CheckForCatalogUpdates();
    ASSERT_TRUE(Wait(check));
    ASSERT_EQ(*check.Result(), std::vector<std::string>{"RemoteCollectionConfig"});
    ASSERT_TRUE(Wait(source->UpdateCatalogs(*check.Result())));
    EXPECT_TRUE(Wait(source->DownloadDependenciesAsync("themes/sea/LevelData.json")));
    auto again = source->CheckForCatalogUpdates();
    ASSERT_TRUE(Wait(again));
    EXPECT_TRUE(again.Result()->empty());
}

TEST_F(RemoteContentSourceTest, AnUnsafePackIsRefusedAndNothingLandsOutsideTheCache) {
    // The absolute entry points into this process's own temporary folder, never a shared one.
    const fs::path absolute = fs::temp_directory_path() / "mj-remote-absolute.txt";
    for (const std::string& name : {std::string("../../outside.txt"), absolute.string()}) {
        SCOPED_TRACE(name);
        pack = test::MakeZip({{"themes/sea/LevelData.json", "{}"}, {name, "escaped"}});
        host.Put("packs/sea.zip", pack);
        ServeCatalogue(Sha256Hex(pack));
        auto source = MakeSource(host.Address());
        ASSERT_TRUE(Wait(source->UpdateCatalogs({"RemoteCollectionConfig"})));
        auto refused = source->DownloadDependenciesAsync("themes/sea/LevelData.json");
        EXPECT_FALSE(Wait(refused));
        EXPECT_NE(refused.OperationException().find("pack refused"), std::string::npos);
        EXPECT_TRUE(PackFolders().empty());
        EXPECT_TRUE(FilesOutsideCache().empty());
    }
    EXPECT_FALSE(fs::exists(absolute));

    // A sound pack on the same cache afterwards is taken.
    pack = test::MakeZip({{"themes/sea/LevelData.json", "{}"}});
    host.Put("packs/sea.zip", pack);
    ServeCatalogue(Sha256Hex(pack));
    auto source = MakeSource(host.Address());
    ASSERT_TRUE(Wait(source->UpdateCatalogs({"RemoteCollectionConfig"})));
    EXPECT_TRUE(Wait(source->DownloadDependenciesAsync("themes/sea/LevelData.json")));
}

TEST_F(RemoteContentSourceTest, TheAuthorizationReachesTheContentHostAndNoOtherHost) {
    // "localhost" is another origin than 127.0.0.1, though both are this machine.
    ScriptedHost mirror("localhost");
    mirror.Put("packs/sea.zip", pack);
    host.SetFault(ScriptedHost::Fault::Redirect,
                  "http://localhost:" + mirror.Address().substr(mirror.Address().rfind(':') + 1));
    auto source = MakeSource(host.Address());
    ASSERT_TRUE(Wait(source->EnsureCatalogue()));
    ASSERT_TRUE(Wait(source->DownloadDependenciesAsync("themes/sea/LevelData.json")));

    const std::string expected = "Basic " + Base64Encode(std::string(":") + kToken);
    for (const std::string& header : host.Seen()) {
        EXPECT_EQ(header, expected);
    }
    EXPECT_EQ(host.Seen().size(), 2u);
    ASSERT_EQ(mirror.Seen().size(), 1u);
    EXPECT_EQ(mirror.Seen()[0], "");
}

TEST_F(RemoteContentSourceTest, AnAssetLoadWaitsForItsPackAndSharesOneDownload) {
    auto source = MakeSource(host.Address());
    ASSERT_TRUE(Wait(source->EnsureCatalogue()));
    ContentLoader loader(dispatcher);
    loader.AddSource(std::shared_ptr<IContentSource>(source.get(), [](IContentSource*) {}));
    auto first = source->LoadAssetAsync<TextAsset>(loader, "themes/sea/LevelData.json");
    auto second = source->DownloadDependenciesAsync("themes/sea/MergeData.json");
    ASSERT_TRUE(Wait(first)) << first.OperationException();
    ASSERT_TRUE(Wait(second));
    EXPECT_EQ(first.Result()->text, "{\"id\":\"sea\"}");
    int packRequests = 0;
    for (const std::string& header : host.Seen()) {
        packRequests += header.empty() ? 0 : 1;
    }
    EXPECT_EQ(packRequests, 2);  // the catalogue and one pack download
    auto missing = source->LoadAssetAsync<TextAsset>(loader, "themes/land/LevelData.json");
    EXPECT_FALSE(Wait(missing));
}

// Entries whose members have the wrong JSON type are refused one by one with a logged reason
// (never an exception out of the dispatcher); the rest of the catalogue is used, also when
// the catalogue comes from the cache after a restart.
TEST_F(RemoteContentSourceTest, CatalogueEntriesOfTheWrongTypeAreRefusedAndTheRestIsUsed) {
    nlohmann::json good =
        nlohmann::json::parse(Catalogue(Sha256Hex(pack), pack.size()))["remoteThemeList"][0];
    nlohmann::json list = nlohmann::json::array({good});
    for (auto [key, value] : std::vector<std::pair<std::string, nlohmann::json>>{
             {"size", "huge"},
             {"pack", 12},
             {"remoteReference", nlohmann::json::object()},
             {"hash", nlohmann::json::array()},
             {"size", -4}}) {
        nlohmann::json bad = good;
        bad[key] = value;
        list.push_back(bad);
    }
    list.push_back("not an entry");
    const std::string text = nlohmann::json{{"remoteThemeList", list}}.dump();
    host.Put("RemoteCollectionConfig.json", text);
    host.Put("RemoteCollectionConfig.hash", Sha256Hex(text) + "\n");
    LogCapture logs;

    auto source = MakeSource(host.Address());
    ASSERT_TRUE(Wait(source->InitializeAsync()));
    ASSERT_TRUE(Wait(source->EnsureCatalogue()));
    EXPECT_EQ(source->packs().size(), 1u);
    EXPECT_TRUE(logs.Contains(
        "Content: catalogue entry 1 refused: \"size\" is a string, not a whole number"));
    EXPECT_TRUE(
        logs.Contains("Content: catalogue entry 2 refused: \"pack\" is a number, not a string"));
    EXPECT_TRUE(logs.Contains(
        "Content: catalogue entry 3 refused: \"remoteReference\" is an object, not a string"));
    EXPECT_TRUE(
        logs.Contains("Content: catalogue entry 4 refused: \"hash\" is an array, not a string"));
    EXPECT_TRUE(logs.Contains("Content: catalogue entry 5 refused: \"size\" is out of range"));
    EXPECT_TRUE(logs.Contains("Content: catalogue entry 6 refused: it is a string, not an object"));
    EXPECT_TRUE(Wait(source->DownloadDependenciesAsync("themes/sea/LevelData.json")));

    source.reset();
    auto restarted = MakeSource("http://127.0.0.1:1");
    ASSERT_TRUE(Wait(restarted->InitializeAsync()));
    EXPECT_EQ(restarted->packs().size(), 1u);
    EXPECT_TRUE(restarted->Contains("themes/sea/LevelData.json"));
}

// The cache keeps to its total size: a new pack that takes it over the bound removes the
// least recently used packs first, but never one this run uses or was asked to keep.
TEST_F(RemoteContentSourceTest, TheCacheKeepsToItsBoundAndNeverRemovesAPackInUse) {
    nlohmann::json list = nlohmann::json::array();
    std::map<std::string, std::string> hashes;
    for (const std::string theme : {"sea", "land", "sky"}) {
        const std::string zip =
            test::MakeZip({{"themes/" + theme + "/LevelData.json", "{}"},
                           {"themes/" + theme + "/colorBg.png", std::string(200000, theme[0])}});
        hashes[theme] = Sha256Hex(zip);
        host.Put("packs/" + theme + ".zip", zip);
        list.push_back({{"themeId", theme},
                        {"remoteReference", "themes/" + theme + "/LevelData.json"},
                        {"pack", "packs/" + theme + ".zip"},
                        {"hash", hashes[theme]},
                        {"size", zip.size()}});
    }
    const std::string text = nlohmann::json{{"remoteThemeList", list}}.dump();
    host.Put("RemoteCollectionConfig.json", text);
    host.Put("RemoteCollectionConfig.hash", Sha256Hex(text) + "\n");
    auto start = [&] {
        RemoteContentOptions options{host.Address(), temp / "cache"};
        options.maxCacheBytes = 450000;  // two packs
        auto source = std::make_unique<RemoteContentSource>(client, dispatcher, options);
        EXPECT_TRUE(Wait(source->InitializeAsync()));
        EXPECT_TRUE(Wait(source->EnsureCatalogue()));
        return source;
    };
    {
        auto first = start();
        ASSERT_TRUE(Wait(first->DownloadDependenciesAsync("themes/sea/LevelData.json")));
        ASSERT_TRUE(Wait(first->DownloadDependenciesAsync("themes/land/LevelData.json")));
    }
    LogCapture logs;
    auto second = start();
    // The board's theme is kept; the other cached one is the only one that may go.
    second->Keep("themes/sea/LevelData.json");
    ASSERT_TRUE(Wait(second->DownloadDependenciesAsync("themes/sky/LevelData.json")));
    EXPECT_EQ(PackFolders(),
              (std::vector<std::string>{std::min(hashes["sea"], hashes["sky"]),
                                        std::min(hashes["sea"], hashes["sky"]) + ".files",
                                        std::max(hashes["sea"], hashes["sky"]),
                                        std::max(hashes["sea"], hashes["sky"]) + ".files"}));
    EXPECT_TRUE(logs.Contains("Content: cached pack " + hashes["land"] +
                              " removed, the least recently used one (the cache is over 0.4 MiB)"));
    EXPECT_TRUE(second->Contains("themes/sea/colorBg.png"));
    EXPECT_FALSE(second->Contains("themes/land/colorBg.png"));
    EXPECT_EQ(second->GetDownloadSize("themes/land/LevelData.json"),
              list[1]["size"].get<std::uint64_t>());
}

}  // namespace
}  // namespace eng
