#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/PlatformSetup.h"
#include "app/SceneAssembly.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/core/Clock.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board/pickups/IPickupBoard.h"
#include "game/board/pickups/PickupConfig.h"
#include "game/board/pickups/PickupController.h"
#include "game/board/pickups/PickupItem.h"
#include "game/board/pickups/PickupPanel.h"
#include "game/board/pickups/PickupTemplate.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/persistence/records/PlayerSecret.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"

namespace app {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kFramesPastLoading = 360;

// Stands in for the level controller's special-item list: every spawn becomes an item of
// the real template, at the point it flies from.
class SpawningBoard : public kyv::ISpecialItemBoard {
  public:
    explicit SpawningBoard(eng::Scene& scene) : scene_(scene) {}

    std::vector<std::string> spawned;
    std::vector<kyv::SpecialItem*> items;

    void SpawnFlySpecialItem(const std::string& specialId, eng::Vec3 from) override {
        Spawn(specialId, from);
    }
    void SpawnSpecialItem(const std::string& specialId, bool /*setSpawnPos*/) override {
        Spawn(specialId, {});
    }
    std::vector<kyv::SpecialItem*> SpecialItems() const override { return items; }
    void RemoveSpecialItem(kyv::SpecialItem& item) override {
        std::erase(items, &item);
        item.gameObject().SetActive(false);
    }
    eng::GameObject* TakeSpecialEffect(kyv::SpecialEffect, eng::Vec3, eng::Transform*) override {
        return nullptr;
    }
    void ReturnSpecialEffect(eng::GameObject& effect) override { effect.SetActive(false); }

  private:
    void Spawn(const std::string& id, eng::Vec3 at) {
        spawned.push_back(id);
        auto data = kyv::ConfigProvider::Get<kyv::SpecialItemConfig>()->GetSpecialData(id);
        if (!data) {
            return;
        }
        eng::GameObject& object = kyv::BuildSpecialItem(scene_, nullptr);
        auto& item = *object.GetComponent<kyv::SpecialItem>();
        item.SetBoard(this);
        object.transform().SetPosition(at);
        item.Setup(data, id, false);
        items.push_back(&item);
    }

    eng::Scene& scene_;
};

// The assembled game, headless and drawn off screen, over one data folder that outlives
// each run: merges bring special items, a tapped item opens the panel on the in-game screen,
// collecting pays out, and the merge counts carry over a restart. Set MJ_KEEP_SCREENSHOTS
// to a folder to keep the picture.
class SpecialItemScenarioTest : public kyv::test::ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        eng::Clock::FreezeLocal({2025, 3, 1, 9, 0, 0});
        Launch();
    }
    void TearDown() override {
        board_.reset();
        app_.reset();
        platform_.reset();
        eng::Clock::Unfreeze();
        ProcessStateTest::TearDown();
    }
    void Launch() {
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
        eng::ApplicationOptions options;
        options.headless = true;
        app_ = std::make_unique<eng::Application>(options);
        platform_ = std::make_unique<PlatformSetup>();
        ASSERT_TRUE(platform_->Install(app_->scene(), true, true));
        AssembleGameScene(app_->scene());
        app_->RunFrames(kFramesPastLoading, kFrame);
        kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::UI::SHOW_SCREEN_INGAME);
        app_->RunFrames(30, kFrame);
        board_ = std::make_unique<SpawningBoard>(app_->scene());
        controller_ = nullptr;
        for (eng::GameObject* object : app_->scene().AllObjects(true)) {
            if (auto* found = object->GetComponent<kyv::SpecialItemController>()) {
                controller_ = found;
            }
        }
        ASSERT_NE(controller_, nullptr) << "the scene holds the special-item controller";
        controller_->SetBoard(board_.get());
    }
    void Relaunch() {
        const std::int64_t now = eng::Clock::UtcNowTicks();
        board_.reset();
        app_.reset();
        platform_.reset();
        ResetAll();
        eng::Clock::Freeze(now);
        Launch();
    }
    void Merges(int count) {
        for (int i = 0; i < count; ++i) {
            kyv::EventDispatcher::RaiseEvent(
                kyv::EventList::SpawnSpecialItem::ON_MERGE_ITEM_SUCCESS,
                kyv::EventList::SpawnSpecialItem::ItemPositionData({0, 0, 0}));
        }
    }
    // The colour of the last frame at a point of the 1080×1920 reference layout (origin at
    // the bottom left).
    eng::Color PixelAt(float refX, float refY) {
        auto* renderer = app_->scene().GetSystem<eng::Renderer>();
        std::vector<std::uint8_t> rgba;
        int width = 0;
        int height = 0;
        if (renderer == nullptr || !renderer->CaptureFrame(rgba, width, height)) {
            ADD_FAILURE() << "no frame";
            return {};
        }
        const int x = static_cast<int>(refX / 1080.0f * static_cast<float>(width));
        const int y = height - 1 - static_cast<int>(refY / 1920.0f * static_cast<float>(height));
        const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
        return eng::Color::FromRgba8(rgba[at], rgba[at + 1], rgba[at + 2], rgba[at + 3]);
    }
    void Picture(const char* name) {
        const std::filesystem::path file = dataFolder.Path() / name;
        EXPECT_TRUE(platform_->WriteScreenshot(file));
        if (const char* keep = std::getenv("MJ_KEEP_SCREENSHOTS")) {
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    eng::test::TempFolder dataFolder;
    std::unique_ptr<eng::Application> app_;
    std::unique_ptr<PlatformSetup> platform_;
    std::unique_ptr<SpawningBoard> board_;
    kyv::SpecialItemController* controller_ = nullptr;
};

TEST_F(SpecialItemScenarioTest, AWaveItemIsCollectedThroughThePanelAndTheCountsSurviveARestart) {
    // The game's presets give fewer gifts: a wave every 30 merges, as the energy bubble.
    const int wave = controller_->NormalWaveCount();
    ASSERT_EQ(wave, 30);
    Merges(wave - 1);
    EXPECT_TRUE(board_->spawned.empty());
    Merges(1);
    ASSERT_EQ(board_->spawned.size(), 2u);
    EXPECT_EQ(board_->spawned[0], "energy_1");
    EXPECT_EQ(board_->spawned[1].rfind("energy_bubble_", 0), 0u) << board_->spawned[1];
    ASSERT_EQ(board_->items.size(), 2u);
    EXPECT_EQ(board_->items[1]->CurrentState(), kyv::SpecialItemState::Bubble);

    kyv::SpecialItem& item = *board_->items.front();
    eng::PointerEventData tap;
    item.OnPointerClick(tap);
    auto* panel = kyv::Pool::Get<kyv::SpecialItemPanel>();
    ASSERT_NE(panel, nullptr) << "the in-game screen holds the panel";
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->normalGuideTxt->text(), "Level 1. TAP to collect or MERGE for more");
    EXPECT_EQ(panel->claimAmountTxt.front()->text(), "<sprite=0> 2");
    app_->RunFrames(45, kFrame);  // the panel has popped in
    Picture("special_item_panel.png");
    // The panel body's light paper shows below its payout line.
    const eng::Color body = PixelAt(540, 265);
    EXPECT_GT(body.r, 0.9f);
    EXPECT_GT(body.g, 0.9f);
    EXPECT_GT(body.b, 0.9f);

    auto* wallet = kyv::ModuleProvider::Get<kyv::CurrencyModule>();
    const int energy = wallet->GetCurrency(kyv::CurrencyTypes::Energy);
    panel->claimButton->onClick().Invoke();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(wallet->GetCurrency(kyv::CurrencyTypes::Energy), energy + 2);
    ASSERT_EQ(board_->items.size(), 1u);  // the bubble stays

    // Twenty-nine merges towards the next wave and bubble, then a restart: the next merge
    // brings both.
    Merges(wave - 1);
    EXPECT_EQ(board_->spawned.size(), 2u);
    Relaunch();
    EXPECT_EQ(kyv::Pool::Get<kyv::PlayerSecret>()->normalWaveCount, wave - 1);
    EXPECT_EQ(kyv::Pool::Get<kyv::PlayerSecret>()->bubbleEnergyWaveCount, wave - 1);
    EXPECT_EQ(
        kyv::ModuleProvider::Get<kyv::CurrencyModule>()->GetCurrency(kyv::CurrencyTypes::Energy),
        energy + 2);
    Merges(1);
    ASSERT_EQ(board_->spawned.size(), 2u);
    EXPECT_EQ(board_->spawned[0], "energy_1");
    EXPECT_EQ(board_->spawned[1].rfind("energy_bubble_", 0), 0u) << board_->spawned[1];
}

}  // namespace
}  // namespace app
