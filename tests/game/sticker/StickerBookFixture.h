/*
 * Starts the assembled game for the sticker book tests and gives them hands to play it with.
 * SetUp() runs past the loading popup, finds the sticker page, then swaps the advertisements and
 * the board's link for doubles. From then on events and the board's completions go into one
 * journal in the order they happen, and sounds into a list of their own. A test typically makes a
 * box with BuiltInBox() or MadeBox(), passes it to Open(), then drags and taps by injected pointer
 * input and reads the journal, the page or the wallet.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/PlatformSetup.h"
#include "app/SceneAssembly.h"
#include "app/StickerBoardLink.h"
#include "engine/app/Application.h"
#include "engine/app/ApplicationInfo.h"
#include "engine/content/ContentLoader.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/AudioModule.h"
#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/catalogue/ItemDataSO.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/board/catalogue/MergeDataSO.h"
#include "game/board/catalogue/ThemeContent.h"
#include "game/core/config/Game.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/core/events/list/CurrencyEvents.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/events/list/UIEvents.h"
#include "game/core/host/Controllers.h"
#include "game/core/modules/BaseModule.h"
#include "game/core/modules/BaseModuleConfig.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/economy/currency/CurrencyModule.h"
#include "game/economy/rewards/IRewardAds.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/shop/ads/AdsModule.h"
#include "game/sticker/tab/IStickerThemeBox.h"
#include "game/sticker/tab/StickerImage.h"
#include "game/sticker/tab/StickerUI.h"
#include "game/sticker/tab/TabSticker.h"
#include "game/sticker/tab/ThemeDragHandle.h"
#include "game/ui/level/IFullAds.h"
#include "tests/support/ProcessStateTest.h"
#include "tests/support/TempFolder.h"

namespace kyv::test {

// A finished theme box as the board would hand it over.
class TestThemeBox : public eng::Component, public IStickerThemeBox {
  public:
    // Both are filled in by Box() before the box goes to the page, which reads them through the
    // interface.
    std::shared_ptr<LevelDataSO> theme;
    std::shared_ptr<MergeDataSO> merge;
    std::shared_ptr<LevelDataSO> StickerThemeData() const override { return theme; }
    std::shared_ptr<MergeDataSO> StickerMergeData() const override { return merge; }
    eng::Vec3 StickerBoxWorldPosition() const override { return transform().position(); }
};

// The board's side of a claim: notes each box handed back, in the journal of events.
class RecordingBoard : public eng::Component, public IThemeBoxCompletion {
  public:
    // Points at the fixture's journal, so a completion can be placed among the events around it.
    // Without a journal the boxes are still collected.
    std::vector<std::string>* journal = nullptr;
    std::vector<IStickerThemeBox*> completed;
    void OnCompleteThemeBox(IStickerThemeBox& box) override {
        completed.push_back(&box);
        if (journal != nullptr) {
            journal->push_back("board.OnCompleteThemeBox");
        }
    }
};

// The two advertisement roads at the test's choice: an interstitial due or not (a due one
// stays open until Close()), a rewarded advertisement watched, skipped or not ready.
class FakeAds : public BaseModule, public IFullAds, public IRewardAds {
  public:
    // NotReady calls neither callback, so the caller hears nothing back from the request.
    enum class Reward { Watched, Skipped, NotReady };
    Reward reward = Reward::Watched;
    bool interstitialDue = false;
    int interstitialsShown = 0;
    std::vector<std::string> placements;
    // The completion of the interstitial now open; empty when none is.
    std::function<void()> openInterstitial;

    // When none is due, the completion runs at once and onShow is not called. Otherwise onShow
    // runs first and the completion waits for Close(). The completion is called without a check
    // and must be set; onShow may be empty.
    void ShowFullAds(std::function<void()> onComplete, std::function<void()> onShow) override {
        if (!interstitialDue) {
            onComplete();
            return;
        }
        ++interstitialsShown;
        if (onShow) {
            onShow();
        }
        openInterstitial = std::move(onComplete);
    }
    // The callback is moved out and the member emptied before it is called, so a completion that
    // opens the next interstitial can store its own callback without losing it. A second Close()
    // with nothing open does nothing.
    void Close() {
        auto done = std::move(openInterstitial);
        openInterstitial = {};
        if (done) {
            done();
        }
    }
    void ShowRewardAds(const std::string& placement, std::function<void()> onComplete,
                       std::function<void()> onSkip) override {
        // Noted before the outcome is decided, so skipped and unready requests are listed too.
        placements.push_back(placement);
        if (reward == Reward::Watched) {
            onComplete();
        } else if (reward == Reward::Skipped && onSkip) {
            onSkip();
        }
    }
};

// The assembled game, headless and drawn off screen, with the sticker page found, an
// advertisement double, a board that records what it is handed, and the built-in themes.
class StickerBookTest : public ProcessStateTest {
  protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The order matters: the data directory is set before the application exists, the platform is
    // installed before the scene is assembled, and the doubles come after the game's own modules
    // have started. A failed assertion ends the set-up there and the test body is not run.
    void SetUp() override {
        ProcessStateTest::SetUp();
        AudioModule::ResetSharedTables();
        eng::ApplicationInfo::SetDataDirectory(dataFolder.Path());
        eng::ApplicationOptions options;
        options.headless = true;
        app = std::make_unique<eng::Application>(options);
        platform = std::make_unique<::app::PlatformSetup>();
        ASSERT_TRUE(platform->Install(app->scene(), true, WantsPixels()));
        ::app::AssembleGameScene(app->scene());
        // 360 frames are six seconds of game time.
        app->RunFrames(360, kFrame);  // past the loading popup
        for (eng::GameObject* object : app->scene().AllObjects(true)) {
            if (auto* found = object->GetComponent<TabSticker>()) {
                tab = found;
            }
        }
        ASSERT_NE(tab, nullptr) << "the in-game screen has its sticker page";
        input = app->scene().GetSystem<eng::InputSystem>();
        ASSERT_NE(input, nullptr);

        // The test answers for the advertisements, not the game's stand-in.
        ModuleProvider::Unregister(std::type_index(typeid(AdsModule)));
        eng::GameObject& adsObject = app->scene().CreateGameObject("TestAds");
        ads = &adsObject.AddComponent<FakeAds>();
        auto config = std::make_shared<BaseModuleConfig>();
        config->moduleName = "_KYV.TestAds";
        ads->Init(config);
        // The board's side is recorded here instead of reaching the level controller.
        for (eng::GameObject* object : app->scene().AllObjects(true)) {
            if (object->GetComponent<::app::StickerBoardLink>() != nullptr) {
                // Destroyed at once rather than at the end of the frame, so the link is gone
                // before the recording board takes its place. The loop stops here and does not
                // walk on over a changed scene.
                app->scene().DestroyImmediate(*object);
                break;
            }
        }
        board = &app->scene().CreateGameObject("TestBoard").AddComponent<RecordingBoard>();
        board->journal = &journal;
        KYV::Controllers::Add<RecordingBoard>(board);
        // Listening starts after the loading frames, so the journal is free of the events of the
        // start-up.
        Listen();

        // The tests read the built-in themes through a loader of their own, and it needs the
        // application's dispatcher, so the application has to exist by now.
        loader = ThemeContent::CreateLoader(app->dispatcher(),
                                            std::filesystem::path(MJ_CONTENT_DIR) / "builtin");
        catalogue = ThemeContent::LoadCatalogue(loader);
        ASSERT_NE(catalogue, nullptr);
    }
    // Only the picture tests draw.
    virtual bool WantsPixels() const { return false; }

    // The listeners go first because they hold this fixture. The application goes before the
    // platform it runs on; left to the members' own destruction the order would be the reverse, as
    // the platform is declared later. Both resets accept an empty pointer, so this also works
    // after a set-up that broke off early.
    void TearDown() override {
        EventDispatcher::RemoveListenersOf(this);
        app.reset();
        platform.reset();
        AudioModule::ResetSharedTables();
        ProcessStateTest::TearDown();
    }

    // Each entry is the event's name, followed by its number where it has one. Tests compare these
    // strings in full, so a change of wording here changes what they must expect.
    void Listen() {
        EventDispatcher::RegisterListener(
            this, EventList::Currency::CURRENCY_UPDATED,
            EventDispatcher::TypedCallback<EventList::Currency::CurrencyUpdatedData>(
                [this](const EventList::Currency::CurrencyUpdatedData& update) {
                    // The change is noted, not the balance: from 100 to 105 gives 5, and spending
                    // gives a negative number.
                    journal.push_back("Currency.CURRENCY_UPDATED " +
                                      std::to_string(update.newValue - update.oldValue));
                }));
        EventDispatcher::RegisterListener<EventList::Currency::CurrencyFlyData>(
            this, EventList::Currency::CURRENCY_FLY,
            EventDispatcher::TypedCallback<EventList::Currency::CurrencyFlyData>(
                [this](const EventList::Currency::CurrencyFlyData& fly) {
                    journal.push_back("Currency.CURRENCY_FLY " + std::to_string(fly.amount));
                }));
        EventDispatcher::RegisterListener<EventList::UI::ShowScreenTabData>(
            this, EventList::UI::SHOW_SCREEN_INGAME_TAB,
            EventDispatcher::TypedCallback<EventList::UI::ShowScreenTabData>(
                [this](const EventList::UI::ShowScreenTabData& data) {
                    journal.push_back("UI.SHOW_SCREEN_INGAME_TAB " + std::to_string(data.tabIndex));
                }));
        EventDispatcher::RegisterListener(this, EventList::GamePlay::COMPLETE_STICKER,
                                          EventDispatcher::Callback([this] {
                                              // The entry's text differs from the constant
                                              // listened to; tests have to look for this text.
                                              journal.push_back("Gameplay.CLICK_FINISHED_BOX");
                                          }));
        EventDispatcher::RegisterListener<EventList::Audio::PlayAudioData>(
            this, EventList::Audio::PLAY_AUDIO,
            EventDispatcher::TypedCallback<EventList::Audio::PlayAudioData>(
                [this](const EventList::Audio::PlayAudioData& data) {
                    sounds.push_back(data.id);
                }));
    }

    static std::shared_ptr<Game> Flags() { return Pool::Get<Game>(); }
    static std::shared_ptr<PlayerSecret> Player() { return Pool::Get<PlayerSecret>(); }
    void Frames(int count) { app->RunFrames(count, kFrame); }
    // Rounded to the nearest frame: 3.3 seconds are 198 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // A built-in theme's box, its sticker set loaded.
    TestThemeBox& BuiltInBox(std::size_t index) {
        // An index outside the theme list throws instead of giving an empty theme.
        auto theme = catalogue->orderedThemeList.at(index);
        auto load = theme->GetMergeDataAsync();
        // The load is polled between frames, for at most 60 of them, so a load that never ends
        // cannot hang the test.
        for (int i = 0; i < 60 && !load.IsDone(); ++i) {
            Frames(1);
        }
        return Box(theme, load.Result());
    }
    TestThemeBox& Box(std::shared_ptr<LevelDataSO> theme, std::shared_ptr<MergeDataSO> merge) {
        auto& box = app->scene().CreateGameObject("ThemeBox").AddComponent<TestThemeBox>();
        box.theme = std::move(theme);
        box.merge = std::move(merge);
        return box;
    }

    // A theme made here: `count` stickers with plain square pictures, slots from `slots`.
    TestThemeBox& MadeBox(const std::vector<StickerPlacementData>& slots, int count) {
        auto theme = std::make_shared<LevelDataSO>();
        theme->id = "made";
        auto merge = std::make_shared<MergeDataSO>();
        merge->objectCount = count;
        merge->stickerPositions = slots;
        for (int i = 1; i <= count; ++i) {
            auto item = std::make_shared<ItemDataSO>();
            item->id = "made_" + std::to_string(i);
            // Each sticker gets its own shade: 40, 80, 120 and so on. The value has to fit a byte,
            // so shades rise up to six stickers (240); a seventh would wrap from 280 to 24.
            item->defaultSprite = Square(static_cast<std::uint8_t>(40 * i));
            item->outlineSprite = Square(10);
            merge->itemDataList.push_back(item);
        }
        return Box(theme, merge);
    }
    static std::shared_ptr<eng::Sprite> Square(std::uint8_t shade) {
        // Four bytes a pixel, all at 255. The loop then changes the first byte of each pixel, so
        // the square stays opaque and differs from others in one channel.
        std::vector<std::uint8_t> rgba(16 * 16 * 4, 255);
        for (std::size_t i = 0; i < rgba.size(); i += 4) {
            rgba[i] = shade;
        }
        return eng::Sprite::Create(eng::Texture::Create(16, 16, rgba), eng::Rect{0, 0, 16, 16},
                                   {0.5f, 0.5f}, 100.0f);
    }

    // The board's road into the page: the tab switch, then the set-up; then the slide, the
    // zoom and the bar sliding in.
    void Open(TestThemeBox& box, bool waitForBar = true) {
        EventDispatcher::RaiseEvent(nullptr, EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                    EventList::UI::ShowScreenTabData(1));
        tab->SetupTheme(box);
        if (waitForBar) {
            Seconds(3.3f);
        } else {
            Frames(3);
        }
    }

    // Takes the world position as a screen point, which fits the page's UI elements; the result
    // goes straight into the injected pointer input.
    static eng::Vec2 ScreenOf(const eng::Component& component) {
        const eng::Vec3 p = component.transform().position();
        return {p.x, p.y};
    }
    // Finds a bar sticker by its number, not by its place in the bar, and skips references whose
    // sticker is gone. Null means that no such sticker is left.
    StickerUI* Bar(int slot) const {
        for (const auto& entry : tab->BarStickers()) {
            if (StickerUI* bar = entry.Get(); bar != nullptr && bar->StickerCount() == slot) {
                return bar;
            }
        }
        return nullptr;
    }
    // A slot number that the page does not know throws.
    StickerImage* Slot(int slot) const { return tab->Outlines().at(slot).Get(); }

    // A finger drag from one screen point to another: up first, then across, then release.
    void Drag(eng::Vec2 from, eng::Vec2 to) {
        input->InjectPointerDown(from);
        Frames(1);
        input->InjectPointerMove(from + eng::Vec2{0.0f, 30.0f});
        Frames(1);
        for (int step = 1; step <= 6; ++step) {
            const float t = static_cast<float>(step) / 6.0f;
            input->InjectPointerMove(from + (to - from) * t);
            Frames(1);
        }
        input->InjectPointerUp(to);
        Frames(2);
    }
    // Drags slot's bar sticker so that its copy (floating `dragLift` above the pointer) lands
    // on the slot's centre.
    void DragOnto(int sticker, int slot) {
        // The lift is given in reference units and the pointer moves in pixels, hence the scale.
        // With a lift of 100 at scale 0.5 the pointer goes 50 pixels below the slot's centre, and
        // the copy floating above it meets the centre. The sticker must still be in the bar.
        const float lift = Bar(sticker)->dragLift * UiScale();
        Drag(ScreenOf(*Bar(sticker)), ScreenOf(*Slot(slot)) - eng::Vec2{0.0f, lift});
    }
    // The press and the release fall in separate frames, so the input system sees the button held
    // in between.
    void Tap(eng::Vec2 where) {
        input->InjectPointerDown(where);
        Frames(1);
        input->InjectPointerUp(where);
        Frames(1);
    }
    // Screen pixels per reference unit of the 1080 x 1920 frame.
    float UiScale() const { return tab->transform().lossyScale().x; }

    int Gems() const {
        return ModuleProvider::Get<CurrencyModule>()->GetCurrency(CurrencyTypes::Gem);
    }

    // Saves what is drawn to the temporary folder, so the fixture must have asked for pixels. With
    // the environment variable set, the picture is also copied to that folder under the same name,
    // replacing an older one; the folder has to exist, or the copy throws.
    void Picture(const std::string& name) {
        const std::filesystem::path file = dataFolder.Path() / name;
        ASSERT_TRUE(platform->WriteScreenshot(file));
        if (const char* keep = std::getenv("MJ_KEEP_SCREENSHOTS")) {
            std::filesystem::copy_file(file, std::filesystem::path(keep) / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }

    // Declared first and so destroyed last, after the application that keeps its data there.
    eng::test::TempFolder dataFolder;
    std::unique_ptr<eng::Application> app;
    std::unique_ptr<::app::PlatformSetup> platform;
    // This pointer and the three after it belong to the scene and are no longer valid once
    // TearDown() resets the application.
    TabSticker* tab = nullptr;
    eng::InputSystem* input = nullptr;
    FakeAds* ads = nullptr;
    RecordingBoard* board = nullptr;
    std::shared_ptr<eng::ContentLoader> loader;
    std::shared_ptr<CollectionConfig> catalogue;
    std::vector<std::string> journal;
    std::vector<std::string> sounds;
};

}  // namespace kyv::test
