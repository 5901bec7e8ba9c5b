#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "engine/app/Application.h"
#include "engine/content/RemoteContentSource.h"
#include "engine/net/HttpClient.h"
#include "game/board/catalogue/ThemeContent.h"
#include "game/content/RemoteContentController.h"
#include "game/content/standin/StandInContentPopups.h"
#include "game/core/config/Settings.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"
#include "tools/content_host/ContentHost.h"

namespace kyv::test {

inline const char* const kContentToken = "0123456789abcdef0123456789abcdef";

// The remote theme loader on the generated content: built-in themes from the build folder,
// downloadable ones from a content host on a free loopback port, the cache in a temporary
// folder, the popups through their stand-in.
class RemoteContentFixture : public ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        // The start-up pass gives up at its deadline of real time; these tests wait for what
        // the pass does, so its deadline is one no loaded machine reaches (the test of the
        // deadline sets its own).
        std::ofstream(temp / "settings.json")
            << std::string(R"({"contentStartupDeadlineSeconds": 600, "testBucketAccessToken": ")") +
                   kContentToken + "\"}";
        ASSERT_TRUE(Settings::Load(temp / "settings.json"));
        host = std::make_unique<content_host::ContentHost>(content_host::ContentHostOptions{
            std::filesystem::path(MJ_CONTENT_DIR) / "remote", kContentToken, 0});
        ASSERT_TRUE(host->Start());
        player = std::make_shared<PlayerSecret>();
        Pool::Set<PlayerSecret>(player);
        popups = &app.scene().CreateGameObject("Popups").AddComponent<StandInContentPopups>();
        ModuleProvider::Register(typeid(StandInContentPopups), popups);
    }

    void TearDown() override {
        if (controller != nullptr) {
            app.scene().DestroyImmediate(controller->gameObject());
        }
        remote.reset();
        client.reset();
        host.reset();
        ProcessStateTest::TearDown();
    }

    // A fresh run of the game's content side: loader, catalogue, remote source, controller.
    void StartGame(const std::string& address) {
        if (controller != nullptr) {
            app.scene().DestroyImmediate(controller->gameObject());
        }
        remote.reset();
        client = std::make_unique<eng::HttpClient>(app.dispatcher());
        loader = ThemeContent::CreateLoader(app.dispatcher(),
                                            std::filesystem::path(MJ_CONTENT_DIR) / "builtin");
        catalogue = ThemeContent::LoadCatalogue(loader);
        ASSERT_NE(catalogue, nullptr);
        catalogue->InitRuntimeList(false);
        remote = std::make_shared<eng::RemoteContentSource>(
            *client, app.dispatcher(), eng::RemoteContentOptions{address, cacheRoot});
        loader->AddSource(remote);
        controller = &app.scene()
                          .CreateGameObject("RemoteContentController")
                          .AddComponent<RemoteContentController>();
        controller->Setup(catalogue, loader, remote);
        controller->LocateGroup();
    }
    void StartGame() { StartGame(host->Address()); }

    // Runs frames until `done` holds (true) or two minutes pass (false). The bound only
    // ends a run that will never finish: downloading and decoding every pack under a
    // sanitizer on a loaded machine can take far longer than it does on a quiet one.
    template <typename Done>
    bool RunUntil(Done done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            app.RunFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Marks the first `count` built-in themes as decorated.
    void Decorate(int count) {
        for (int i = 0; i < count; ++i) {
            player->SetCollectionState(catalogue->orderedThemeList[static_cast<std::size_t>(i)]->id,
                                       CollectionState::Decorated);
        }
    }
    void SaveBoxes(const std::vector<std::string>& themeIds) {
        std::vector<CollectionStateData> boxes;
        for (const auto& id : themeIds) {
            CollectionStateData box;
            box.id = id;
            boxes.push_back(box);
        }
        player->gameStateData.collectionStateList = boxes;
    }
    int Builtin() const { return static_cast<int>(catalogue->orderedThemeList.size()); }
    bool InRuntime(const std::string& id) const { return catalogue->IsInRuntimeList(id); }
    int Fetched() const { return catalogue->FetchedThemeCount(); }

    eng::test::TempFolder temp{"mj-content"};
    // Where the downloaded catalogue and packs go.
    std::filesystem::path cacheRoot = temp / "cache";
    eng::Application app;
    std::unique_ptr<content_host::ContentHost> host;
    std::unique_ptr<eng::HttpClient> client;
    std::shared_ptr<eng::ContentLoader> loader;
    std::shared_ptr<CollectionConfig> catalogue;
    std::shared_ptr<eng::RemoteContentSource> remote;
    std::shared_ptr<PlayerSecret> player;
    StandInContentPopups* popups = nullptr;
    RemoteContentController* controller = nullptr;
};

}  // namespace kyv::test
