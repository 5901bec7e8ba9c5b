/*
 * Drives theme boxes through freezing, thawing and paying to skip the wait, and checks the timing,
 * the panel and the ice overlay that go with it. The fixture builds a scene with a camera, picking
 * and hand-made views; a test places boxes with BoxAt, brings one to its piece limit with Taps,
 * moves the clock with Advance and runs frames with Settle so that the box notices its end tick
 * has passed. Clock and frames are separate: Settle leaves the remaining ticks as they were, so
 * they can be compared exactly. A freeze reached by tapping needs a second open box on the board,
 * because the last tappable box is held back.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "BoxFixture.h"
#include "engine/app/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/picking/Physics2DRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/board/box/FreezeViewsBuilder.h"
#include "game/board/box/IceGroup.h"
#include "game/board/box/UnFreezePanel.h"
#include "game/board/effects/SpriteRendererFill.h"
#include "game/core/config/ConfigAssets.h"
#include "game/core/config/ConfigTypes.h"
#include "game/core/events/list/FreezeBoosterEvents.h"
#include "game/core/json/JsonText.h"
#include "game/economy/boosters/popups/PopupBuyFreezeBooster.h"
#include "game/economy/rewards/RewardUtils.h"

namespace kyv::test {
namespace {

// The clock counts in ticks of 100 nanoseconds, so 10,000,000 of them make a second and a 60
// second freeze is 600,000,000 ticks.
constexpr std::int64_t kSecond = 10'000'000;

// Boxes on a board seen through the main camera, with the in-game screen's unfreeze panel and
// ice overlay, and enough energy for many taps.
class FreezeTest : public BoxTest {
  protected:
    void SetUp() override {
        BoxTest::SetUp();
        wallet_->SetCurrency(CurrencyTypes::Energy, 1000);
        // The limit is far above the number of boxes a test here places, so they come up open and
        // taps reach the freeze logic. A test about locking lowers it again.
        host.maxVisibleBox = 100;
        eng::Screen::SetSize(540, 960);
        eng::Scene& scene = app().scene();
        scene.AddSystem<eng::PhysicsWorld2D>(eng::Vec2{0.0f, 0.0f});
        input = &scene.AddSystem<eng::InputSystem>();
        // With the platform pump off, pointer input comes from the Inject calls of the tests, so a
        // real mouse cannot disturb a click.
        input->SetPlatformPumpEnabled(false);
        eng::GameObject& cam = scene.CreateGameObject("BoardCamera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cam.AddComponent<eng::Camera>();
        camera->SetOrthographicSize(12.0f);
        cam.AddComponent<eng::Physics2DRaycaster>();
        scene.AddSystem<eng::EventSystem>();

        eng::GameObject& panelRoot = scene.CreateGameObjectWith<eng::RectTransform>("UnFreeze");
        eng::GameObject& body =
            scene.CreateGameObjectWith<eng::RectTransform>("Panel", &panelRoot.transform());
        priceText = &scene.CreateGameObjectWith<eng::RectTransform>("Price", &body.transform())
                         .AddComponent<eng::Text>();
        remainText = &scene.CreateGameObjectWith<eng::RectTransform>("Remain", &body.transform())
                          .AddComponent<eng::Text>();
        panel = &panelRoot.AddComponent<UnFreezePanel>();
        panel->unfreezePanel = eng::WeakRef<eng::Transform>(&body.transform());
        panel->unFreezeRequireTxt = eng::WeakRef<eng::Text>(priceText);
        panel->freezeRemainTxt = eng::WeakRef<eng::Text>(remainText);
        // Init is called by hand, and only after the body and both texts are assigned, so the
        // panel has its references from the start.
        panel->Init();

        eng::GameObject& iceRoot = scene.CreateGameObjectWith<eng::RectTransform>("Ice");
        iceGroupAlpha = &iceRoot.AddComponent<eng::CanvasGroup>();
        // The overlay starts as it looks between freezes: group transparent, particles inactive.
        // The tests then read the change from this state.
        iceGroupAlpha->SetAlpha(0.0f);
        iceFrame = &scene.CreateGameObjectWith<eng::RectTransform>("Frame", &iceRoot.transform())
                        .AddComponent<eng::Image>();
        iceFrame->SetColor({0.7f, 0.9f, 1.0f, 1.0f});
        iceParticles = &scene.CreateGameObject("Particles", &iceRoot.transform());
        iceParticles->SetActive(false);
        ice = &iceRoot.AddComponent<IceGroup>();
        ice->canvasGroup = eng::WeakRef<eng::CanvasGroup>(iceGroupAlpha);
        ice->iceFrame = eng::WeakRef<eng::Image>(iceFrame);
        ice->iceParticle = eng::WeakRef<eng::GameObject>(iceParticles);
        Settle(2);
    }

    // A box standing still at `at` on the board.
    ThemeBox& BoxAt(int themeIndex, int n, eng::Vec2 at,
                    const CollectionStateData* record = nullptr) {
        ThemeBox& box = MakeBox(themeIndex, n, record);
        // A kinematic body is not pushed by forces or collisions, and clearing the velocity takes
        // away any motion the box was created with, so it is still at its place when a later frame
        // picks it.
        box.rb2D->SetBodyType(eng::RigidbodyType2D::Kinematic);
        box.rb2D->SetVelocity({});
        // The transform and the physics body are both moved, so that the drawn box and the one
        // found by the physics raycaster are at the same point.
        box.transform().SetPosition({at.x, at.y, 0.0f});
        box.rb2D->SetPosition(at);
        return box;
    }
    // Calls OnClick directly with no frames in between, so a series of taps takes no clock time. A
    // freeze started by the last tap therefore still has its whole length left, exactly 60 *
    // kSecond for a first freeze.
    void Taps(ThemeBox& box, int count) {
        for (int i = 0; i < count; ++i) {
            box.OnClick();
        }
    }
    // A press and release on the board at a world point, through real frames.
    void Click(eng::Vec2 world) {
        // The world point goes through the camera to a screen point, so the raycaster has to find
        // the box again on the way back. Press and release get frames of their own, because the
        // event system handles input frame by frame.
        const eng::Vec2 screen = camera->WorldToScreenPoint({world.x, world.y, 0.0f}).xy();
        input->InjectPointerDown(screen);
        Settle(1);
        input->InjectPointerUp(screen);
        Settle(2);
    }
    // Moves the clock and nothing else. A box finds out that its freeze is over in the frames that
    // follow, so call Settle before looking at its state.
    static void Advance(double seconds) { eng::Clock::Advance(TimeUtils::SecondsToTicks(seconds)); }
    // Ticks left until the freeze ends, measured from the current clock; the result is negative
    // once the end has passed.
    std::int64_t Remaining(const ThemeBox& box) const {
        return box.FreezeEndTicks() - TimeUtils::NowTicks();
    }
    // Stands in for the booster module when the booster changes. The state is written before the
    // event is raised, so a handler that reads it back sees the new value.
    void Announce(bool boosterOn) {
        freeze_->saveData()->boosterState = boosterOn;
        EventDispatcher::RaiseEvent(nullptr, EventList::FreezeBooster::ON_FREEZE_SPEED_CHANGE);
    }

    // The scene owns these objects; SetUp fills the pointers in and the tests only borrow them.
    eng::InputSystem* input = nullptr;
    eng::Camera* camera = nullptr;
    UnFreezePanel* panel = nullptr;
    eng::Text* priceText = nullptr;
    eng::Text* remainText = nullptr;
    IceGroup* ice = nullptr;
    eng::CanvasGroup* iceGroupAlpha = nullptr;
    eng::Image* iceFrame = nullptr;
    eng::GameObject* iceParticles = nullptr;
};

// Both lookups take the last row whose key is not above the asked value. A value below the first
// key gets the first row, so 5 stickers give 20 pieces just as 7 do, and freeze 0 lasts as long as
// freeze 1.
TEST_F(FreezeTest, TheTablesPickTheLastRowAtOrBelowAndFallBackToTheFirst) {
    FreezeConfig& t = *freezeTables;
    for (auto [n, pieces] : {std::pair{5, 20}, {7, 20}, {15, 20}, {20, 30}, {25, 30}}) {
        EXPECT_EQ(t.GetStickerSpawnMakeFreeze(n), pieces) << "N = " << n;
    }
    for (auto [k, seconds] : {std::pair{0, 60}, {1, 60}, {2, 60}, {3, 120}, {9, 120}}) {
        EXPECT_EQ(t.GetFreezeDuration(k).freezeDuration, seconds) << "freeze " << k;
    }
    // The flag switches both lookups to the second pair of tables: 15 stickers then need 10 pieces
    // instead of 20, and freeze 4 lasts 90 seconds instead of 120.
    game->increaseFreezeTime = true;
    EXPECT_EQ(t.GetStickerSpawnMakeFreeze(15), 10);
    EXPECT_EQ(t.GetFreezeDuration(4).freezeDuration, 90);
    game->increaseFreezeTime = false;
    // Empty tables have no first row to fall back to. The piece lookup then answers -1 and the
    // duration lookup a row of length 0.
    EXPECT_EQ(FreezeConfig::StickerSpawnMakeFreezeIn({}, 10), -1);
    EXPECT_EQ(FreezeConfig::FreezeDurationIn({}, 1).freezeDuration, 0);
}

// Reads the real config from the asset directory and needs no scene, hence a plain TEST. The order
// matters because the lookup wants the last row at or below a value, which relies on keys that
// rise from row to row.
TEST(FreezeConfigAssetTest, TheShippedTablesAreReadInAscendingOrder) {
    auto types = std::make_shared<ConfigTypes>();
    types->Register<FreezeConfig>();
    ConfigAssets assets(std::filesystem::path(MJ_ASSET_DIR) / "config", types);
    auto config = assets.TryLoad<FreezeConfig>();
    ASSERT_NE(config, nullptr);
    for (const auto* rows :
         {&config->freezeConditionList, &config->freezeConditionListVerIncrease}) {
        ASSERT_FALSE(rows->empty());
        for (std::size_t i = 1; i < rows->size(); ++i) {
            // Strictly less, so two rows with the same key fail as well; a lookup could reach only
            // one of them.
            EXPECT_LT((*rows)[i - 1].themeTotalSticker, (*rows)[i].themeTotalSticker);
        }
    }
    for (const auto* rows : {&config->freezeDurationList, &config->freezeDurationListVerIncrease}) {
        ASSERT_FALSE(rows->empty());
        for (std::size_t i = 1; i < rows->size(); ++i) {
            EXPECT_LT((*rows)[i - 1].freezeTime, (*rows)[i].freezeTime);
        }
        // A length of zero would end a freeze as it begins, and the price under the booster may
        // equal the normal one but not exceed it.
        for (const FreezeDuration& row : *rows) {
            EXPECT_GT(row.freezeDuration, 0);
            EXPECT_LE(row.unfreezePriceWhenBooster, row.unfreezePrice);
        }
    }
    EXPECT_EQ(config->freezeDurationList.front().freezeDuration, 60);
}

// Theme sizes pick their pieces per freeze; freeze numbers pick the length, halved by the
// booster at speed 2.
TEST_F(FreezeTest, ABoxFreezesAfterItsPiecesForTheLengthOfItsFreezeNumber) {
    struct Case {
        int n;
        int pieces;
    };
    for (const Case c : {Case{15, 20}, Case{25, 30}, Case{5, 20}}) {
        SCOPED_TRACE(c.n);
        // This empties the host's list of pointers only. The boxes stay in the scene, which is why
        // each round ends by deactivating them.
        host.boxes.clear();
        BoxAt(9, 7, {6.0f, 0.0f});  // a second box that a tap reaches
        ThemeBox& box = BoxAt(1, c.n, {0.0f, 0.0f});
        // One tap short of the limit must leave the box open, and the next one freezes it. With 15
        // stickers that is tap 19 and tap 20.
        Taps(box, c.pieces - 1);
        EXPECT_FALSE(box.IsFreeze());
        Taps(box, 1);
        EXPECT_TRUE(box.IsFreeze());
        EXPECT_EQ(box.CurrentState(), BoxState::Freeze);
        // The piece counter starts over at the freeze, so the next freeze needs the full number of
        // pieces again.
        EXPECT_EQ(box.CoolDownCount(), 0);
        EXPECT_EQ(Remaining(box), 60 * kSecond);
        for (ThemeBox* b : host.boxes) {
            b->gameObject().SetActive(false);
        }
    }

    // Lengths by freeze number, then with the booster on.
    host.boxes.clear();
    BoxAt(9, 7, {6.0f, 0.0f});
    ThemeBox& box = BoxAt(1, 15, {0.0f, 0.0f});
    std::vector<float> lengths;
    // One whole cycle: tap to the limit, note the length, then go one second past the end and run
    // frames until the box is open again. The box keeps its freeze number from cycle to cycle,
    // which is what makes the lengths change.
    auto freezeOnce = [&] {
        Taps(box, 20);
        lengths.push_back(box.FreezeDurationSeconds());
        Advance(box.FreezeDurationSeconds() + 1);
        Settle(2);
        EXPECT_FALSE(box.IsFreeze());
    };
    freezeOnce();
    freezeOnce();
    freezeOnce();
    RewardUtils::ClaimReward(RewardData("QuickFreeze", RewardTypes::Time, 600), "test", false);
    ASSERT_TRUE(freeze_->BoosterState());
    freezeOnce();
    // Freezes 1 and 2 last 60 seconds and freeze 3 lasts 120. Freeze 4 would also last 120, but
    // the booster halves it to 60.
    EXPECT_EQ(lengths, (std::vector<float>{60, 60, 120, 60}));
    EXPECT_TRUE(box.IsFreezeBoosterActive() || !box.IsFreeze());
}

// Each case takes away one condition and then taps 25 times, five more than a theme of 15 stickers
// needs, so a box that stays open is held back by that condition and not by a lack of pieces. A
// freeze held back is not counted either.
TEST_F(FreezeTest, TheFlagTheFirstThemeAndALoneClickableBoxHoldTheFreezeBack) {
    struct Case {
        const char* name;
        bool enableFreeze;
        int themeIndex;
        bool secondBox;
    };
    for (const Case& c : {Case{"freeze off", false, 1, true}, Case{"first theme", true, 0, true},
                          Case{"the only clickable box", true, 1, false}}) {
        SCOPED_TRACE(c.name);
        host.boxes.clear();
        game->enableFreeze = c.enableFreeze;
        if (c.secondBox) {
            BoxAt(9, 7, {6.0f, 0.0f});
        }
        ThemeBox& box = BoxAt(c.themeIndex, 15, {0.0f, 0.0f});
        Taps(box, 25);
        EXPECT_FALSE(box.IsFreeze());
        EXPECT_EQ(box.FreezeCount(), 0);
        for (ThemeBox* b : host.boxes) {
            b->gameObject().SetActive(false);
        }
    }
    game->enableFreeze = true;
}

// The first box can freeze because the second is still open. After that the second is the last one
// to tap, so its counter runs past the limit of 20 to 22 and waits there.
TEST_F(FreezeTest, AHeldBackFreezeComesAsSoonAsAnotherBoxsFreezeEnds) {
    ThemeBox& other = BoxAt(2, 15, {6.0f, 0.0f});
    ThemeBox& box = BoxAt(1, 15, {0.0f, 0.0f});
    Taps(other, 20);
    ASSERT_TRUE(other.IsFreeze());
    Taps(box, 22);
    EXPECT_FALSE(box.IsFreeze()) << "the only box left to tap";
    EXPECT_EQ(box.CoolDownCount(), 22);

    // 61 seconds go past the other box's 60. The waiting box then freezes without another tap, and
    // its counter drops to 0, so the two extra pieces are not carried over.
    Advance(61);
    Settle(2);
    EXPECT_FALSE(other.IsFreeze());
    EXPECT_EQ(other.CurrentState(), BoxState::Open);
    EXPECT_TRUE(box.IsFreeze()) << "freezes once the other box can be tapped again";
    EXPECT_EQ(box.CoolDownCount(), 0);
}

// A change of the booster scales the time left and the total length by the same factor, so the
// fill does not jump. Here 30 of 60 seconds are left; the booster makes it 15 of 30, and its end
// makes it 30 of 60 again.
TEST_F(FreezeTest, TheBoosterShortensARunningFreezeAndEndingItStretchesItBack) {
    BoxAt(9, 7, {6.0f, 0.0f});
    ThemeBox& box = BoxAt(1, 15, {0.0f, 0.0f});
    Taps(box, 20);
    ASSERT_EQ(Remaining(box), 60 * kSecond);
    Advance(30);
    Settle(1);
    EXPECT_NEAR(box.freezeFill->fillAmount, 0.5f, 0.01f);

    RewardUtils::ClaimReward(RewardData("QuickFreeze", RewardTypes::Time, 30), "test", false);
    EXPECT_TRUE(box.IsFreezeBoosterActive());
    EXPECT_EQ(Remaining(box), 15 * kSecond);
    EXPECT_FLOAT_EQ(box.FreezeDurationSeconds(), 30.0f);
    Settle(1);
    EXPECT_NEAR(box.freezeFill->fillAmount, 0.5f, 0.01f) << "the same share is left";

    // The booster runs out: the module announces the change.
    Announce(false);
    EXPECT_FALSE(box.IsFreezeBoosterActive());
    EXPECT_EQ(Remaining(box), 30 * kSecond);
    EXPECT_FLOAT_EQ(box.FreezeDurationSeconds(), 60.0f);
    // The box remembers which speed its end tick was set for. A second announcement of the same
    // state must change nothing, or the remaining 30 seconds would be stretched to 60.
    Announce(false);
    EXPECT_EQ(Remaining(box), 30 * kSecond) << "no change, no re-timing";
}

// The freeze comes from the record and not from taps, so no second box is needed. The booster is
// claimed before the restore, so the module's state agrees with the flag in the record.
TEST_F(FreezeTest, AFreezeRestoredUnderTheBoosterFillsAgainstTheBoostedLength) {
    RewardUtils::ClaimReward(RewardData("QuickFreeze", RewardTypes::Time, 30), "test", false);
    CollectionStateData record;
    record.id = "theme1";
    record.spawnData = {1, 2};
    record.freezeCount = 1;
    record.freezeEndTimeTicks = TimeUtils::NowTicks() + 30 * kSecond;
    record.isFreezeBoosterActive = true;
    record.spawnIndex = 1;
    Player()->highestSpawnIndex = 5;
    ThemeBox& box = BoxAt(1, 15, {0.0f, 0.0f}, &record);
    Settle(1);
    ASSERT_EQ(box.CurrentState(), BoxState::Freeze);
    EXPECT_FLOAT_EQ(box.FreezeDurationSeconds(), 30.0f);
    // Freeze 1 lasts 60 seconds, or 30 under the booster, and 30 are left, so the fill is full.
    // Measured against the unboosted length it would show only half.
    EXPECT_NEAR(box.freezeFill->fillAmount, 1.0f, 0.01f);
    EXPECT_EQ(box.freezeCountdownTxt->text(), "00:30");

    // Saved under the booster, restored after it ended: the rest stretches back.
    Announce(false);
    EXPECT_EQ(Remaining(box), 60 * kSecond);
}

TEST_F(FreezeTest, EveryTenthCountedFreezeOffersTheBoosterAndBoostedFreezesAreNotCounted) {
    game->enableFreezeBooster = true;
    Player()->highestSpawnIndex = 100;
    BoxAt(90, 7, {6.0f, 0.0f});
    CollectionStateData ready;
    // The record arrives with the 20 pieces a 15-sticker theme needs already counted, so a single
    // CheckFreeze freezes the box without any taps. The box of theme 90 stays open all along and
    // lets the others freeze.
    ready.coolDownCount = 20;
    ready.spawnIndex = 1;
    auto* offer = layer()->GetPopup<PopupBuyFreezeBooster>();
    for (int i = 1; i <= 10; ++i) {
        ready.id = "theme" + std::to_string(i);
        ThemeBox& box = BoxAt(i, 15, {0.0f, 3.0f}, &ready);
        box.CheckFreeze();
        ASSERT_TRUE(box.IsFreeze());
        Settle(1);
        EXPECT_EQ(IsTopPopup<PopupBuyFreezeBooster>(), i == 10) << "freeze " << i;
    }
    // The counter goes back to 0 with the tenth freeze, so the next offer is ten counted freezes
    // away.
    EXPECT_EQ(Player()->freezedTime, 0);
    ui->DismissPopup<PopupBuyFreezeBooster>(false, ScreenGroupTypes::Base);
    Settle();

    RewardUtils::ClaimReward(RewardData("QuickFreeze", RewardTypes::Time, 60), "test", false);
    // Twelve freezes are enough to tell: if they were counted, the offer would open once more and
    // the counter would end at 2.
    for (int i = 11; i <= 22; ++i) {
        ready.id = "theme" + std::to_string(i);
        BoxAt(i, 15, {0.0f, 3.0f}, &ready).CheckFreeze();
    }
    Settle();
    EXPECT_EQ(Player()->freezedTime, 0);
    EXPECT_FALSE(offer->gameObject().activeSelf());
}

TEST_F(FreezeTest, AFrozenBoxOpensThePanelAndTooFewGemsOpenTheShopAndKeepItFrozen) {
    game->enableUnFreeze = true;
    BoxAt(9, 7, {6.0f, 0.0f});
    ThemeBox& box = BoxAt(1, 15, {0.0f, 0.0f});
    Taps(box, 20);
    ASSERT_TRUE(box.IsFreeze());
    // The price of this skip is 5 gems, so 4 is the largest amount that still fails.
    wallet_->SetCurrency(CurrencyTypes::Gem, 4);

    Click({0.0f, 0.0f});  // through the board camera's picking
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->FreezeBox(), &box);
    EXPECT_EQ(priceText->text(), "SKIP<sprite=0> 5");
    // The panel shows dots until the first countdown tick brings a real time.
    EXPECT_EQ(remainText->text(), "...");
    EXPECT_TRUE(box.choosingMarker->activeSelf());

    panel->OnClickUnFreeze();
    Settle();
    // Too few gems raise one request for the shop tab. Nothing is spent, and the panel stays open
    // over the frozen box, so the player can come back and pay.
    ASSERT_EQ(tabs.payloads.size(), 1u);
    EXPECT_EQ(tabs.payloads[0].tabIndex, 2);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(box.IsFreeze());
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Gem), 4);

    // The same panel is used again without reopening it: 12 gems less the price of 5 leave 7.
    wallet_->SetCurrency(CurrencyTypes::Gem, 12);
    panel->OnClickUnFreeze();
    eng::Clock::Advance(10'000);  // a millisecond: past the tick the unfreeze set
    Settle(2);
    EXPECT_EQ(wallet_->GetCurrency(CurrencyTypes::Gem), 7);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(box.choosingMarker->activeSelf());
    EXPECT_FALSE(box.IsFreeze());
    EXPECT_EQ(box.CurrentState(), BoxState::Open);
    EXPECT_TRUE(box.unFreezeParticle->activeSelf());
}

TEST_F(FreezeTest, ThePanelCountsDownAndChargesTheBoosterPrice) {
    game->enableUnFreeze = true;
    BoxAt(9, 7, {6.0f, 0.0f});
    ThemeBox& box = BoxAt(1, 15, {0.0f, 0.0f});
    Taps(box, 20);
    // The booster starts after the freeze but before the panel opens, and the panel shows the
    // price that holds at that moment, 3 gems instead of 5.
    RewardUtils::ClaimReward(RewardData("QuickFreeze", RewardTypes::Time, 30), "test", false);
    box.OnClick();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(priceText->text(), "SKIP<sprite=0> 3");

    struct Case {
        TimeSpan remaining;
        const char* text;
    };
    for (const Case c : {Case{TimeSpan(0, 1, 5), "01:05"}, Case{TimeSpan(0, 0, 9), "00:09"}}) {
        panel->OnCountdownFreeze(c.remaining, false);
        EXPECT_EQ(remainText->text(), c.text);
    }
    // The time service ticks the countdown once a second.
    Ticks(2);
    EXPECT_NE(remainText->text(), "...");
    // The second argument says that the countdown is over. The panel then writes 00:00 and closes
    // itself.
    panel->OnCountdownFreeze(TimeSpan(), true);
    EXPECT_EQ(remainText->text(), "00:00");
    EXPECT_FALSE(panel->IsOpen());
}

// The box at -6 is there so that the other two can both freeze. A press outside the panel is
// looked up on the board: a frozen box under it answers with a shake and keeps the panel on its
// first box, while an empty spot closes the panel.
TEST_F(FreezeTest, APressBesideThePanelOnAnotherFrozenBoxShakesItAndKeepsThePanel) {
    game->enableUnFreeze = true;
    BoxAt(9, 7, {-6.0f, 0.0f});
    ThemeBox& first = BoxAt(1, 15, {0.0f, 0.0f});
    ThemeBox& second = BoxAt(2, 15, {6.0f, 0.0f});
    Taps(first, 20);
    Taps(second, 20);
    ASSERT_TRUE(first.IsFreeze() && second.IsFreeze());
    first.OnClick();
    ASSERT_TRUE(panel->IsOpen());

    const eng::Vec2 onSecond = camera->WorldToScreenPoint({6.0f, 0.0f, 0.0f}).xy();
    panel->OnClickCloseAt(onSecond);
    // Only three frames, so that the shake is still under way when the rotation is read.
    Settle(3);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->FreezeBox(), &first);
    EXPECT_NE(second.boxVisual->localRotationZ(), 0.0f) << "shaking";
    EXPECT_TRUE(ShowsFlyText("Freeze")) << "the ice overlay is off";

    const eng::Vec2 empty = camera->WorldToScreenPoint({0.0f, 8.0f, 0.0f}).xy();
    panel->OnClickCloseAt(empty);
    EXPECT_FALSE(panel->IsOpen());
}

// Sixty frames make one second of animation. The second freeze comes 120 frames in and the check
// is at frame 186, or 3.1 seconds. An overlay restarted at 2 seconds would still be showing then.
TEST_F(FreezeTest, ASecondFreezeWithinThreeSecondsNeitherRestartsNorExtendsTheOverlay) {
    game->enableEffectFreeze = true;
    BoxAt(9, 7, {-6.0f, 0.0f});
    ThemeBox& first = BoxAt(1, 15, {0.0f, 0.0f});
    ThemeBox& second = BoxAt(2, 15, {6.0f, 0.0f});
    Taps(first, 20);
    EXPECT_FALSE(ice->IsOff());
    EXPECT_TRUE(iceParticles->activeSelf());
    Settle(60);  // 1 s
    EXPECT_NEAR(iceFrame->color().a, 1.0f, 1e-3f);
    Settle(60);  // 2 s
    Taps(second, 20);
    ASSERT_TRUE(second.IsFreeze());
    Settle(66);  // 3.1 s after the first freeze
    EXPECT_TRUE(ice->IsOff()) << "not restarted by the second freeze";
    // Off means that the fade out has begun; half a second more lets the alpha reach 0 and the
    // particles go inactive.
    Settle(30);
    EXPECT_NEAR(iceGroupAlpha->alpha(), 0.0f, 1e-3f);
    EXPECT_FALSE(iceParticles->activeSelf());

    // With the effect off the overlay stays off, and a tap on a frozen box says "Freeze".
    game->enableEffectFreeze = false;
    // 200 seconds is longer than either freeze, so both boxes are open again and the first can be
    // tapped to a new one.
    Advance(200);
    Settle(2);
    Taps(first, 20);
    ASSERT_TRUE(first.IsFreeze());
    EXPECT_TRUE(ice->IsOff());
    first.OnClick();
    Settle(1);
    EXPECT_TRUE(ShowsFlyText("Freeze"));
}

}  // namespace
}  // namespace kyv::test

namespace kyv::test {
namespace {

using PickedBoxTest = FreezeTest;

// A press and release on a box in the window reach it through the board camera's picking:
// an open box dispenses, a locked one says why, a press that leaves the box does nothing.
TEST_F(PickedBoxTest, AClickOnABoxInTheWindowIsItsTap) {
    // With a limit of 2 the second box comes up locked, which gives one open and one locked box
    // side by side.
    host.maxVisibleBox = 2;
    ThemeBox& open = BoxAt(1, 7, {-4.0f, 0.0f});
    ThemeBox& locked = BoxAt(2, 7, {4.0f, 0.0f});
    ASSERT_EQ(locked.CurrentState(), BoxState::Lock);
    const int energy = Energy();
    // Read before the click, since dispensing takes this number off the queue.
    const int head = open.SpawnData().front();

    Click({-4.0f, 0.3f});
    EXPECT_EQ(host.spawned, (std::vector<std::string>{"theme1_" + std::to_string(head)}));
    EXPECT_EQ(Energy(), energy - 1);
    EXPECT_GE(open.AnimationCount(open.clickAnimation), 1);

    Click({4.0f, -0.3f});
    EXPECT_TRUE(ShowsFlyText("Decor 1 box to open"));
    EXPECT_EQ(host.spawned.size(), 1u);

    // Pressed on the box, released far away: no click.
    const eng::Vec2 on = camera->WorldToScreenPoint({-4.0f, 0.0f, 0.0f}).xy();
    input->InjectPointerDown(on);
    Settle(1);
    input->InjectPointerMove({on.x + 200.0f, on.y + 300.0f});
    Settle(1);
    input->InjectPointerUp({on.x + 200.0f, on.y + 300.0f});
    Settle(2);
    EXPECT_EQ(host.spawned.size(), 1u);
}

}  // namespace
}  // namespace kyv::test

namespace kyv::test {
namespace {

// The built views take the place of the hand-made ones: a frozen box's tap opens the built
// panel with its texts and icon, and the built overlay comes on at a freeze.
TEST_F(FreezeTest, TheBuiltPanelAndOverlayServeTheBoxes) {
    game->enableUnFreeze = true;
    game->enableEffectFreeze = true;
    UiArt art;
    eng::GameObject& screen = app().scene().CreateGameObjectWith<eng::RectTransform>("Screen");
    UnFreezePanel& built = BuildUnFreezePanel(app().scene(), screen.transform(), art);
    IceGroup& overlay = BuildIceGroup(app().scene(), screen.transform(), art);
    ASSERT_EQ(Pool::Get<UnFreezePanel>(), &built);
    ASSERT_EQ(Pool::Get<IceGroup>(), &overlay);
    EXPECT_FALSE(built.IsOpen());
    EXPECT_NEAR(overlay.iceFrame.Get()->color().a, 0.0f, 1e-6f);
    EXPECT_FALSE(overlay.iceFrame.Get()->fillCenter())
        << "a frame round the screen, not a panel washing over it";

    BoxAt(9, 7, {6.0f, 0.0f});
    ThemeBox& box = BoxAt(1, 15, {0.0f, 0.0f});
    Taps(box, 20);
    ASSERT_TRUE(box.IsFreeze());
    EXPECT_FALSE(overlay.IsOff());
    box.OnClick();
    ASSERT_TRUE(built.IsOpen());
    EXPECT_EQ(built.unFreezeRequireTxt.Get()->text(), "SKIP<sprite=0> 5");
    EXPECT_EQ(built.freezeRemainTxt.Get()->text(), "...");
    EXPECT_EQ(built.themeIcon.Get()->sprite(), box.ThemeIconSprite());
    built.Hide();
    EXPECT_FALSE(built.IsOpen());
    EXPECT_FALSE(panel->IsOpen()) << "the hand-made panel took no part";
}

// The views are attached below the in-game screen, so without that object nothing is added and the
// call returns false. The Content child gives the overlay something to be drawn over, which makes
// its place at the end of the children meaningful.
TEST_F(FreezeTest, TheFreezeViewsGoOverTheInGameScreenOfTheUiTree) {
    eng::GameObject& tree = app().scene().CreateGameObjectWith<eng::RectTransform>("UIModule");
    EXPECT_FALSE(AddFreezeViews(app().scene(), tree)) << "no in-game screen yet";
    eng::GameObject& ingame =
        app().scene().CreateGameObjectWith<eng::RectTransform>("ScreenInGame", &tree.transform());
    app().scene().CreateGameObjectWith<eng::RectTransform>("Content", &ingame.transform());
    ASSERT_TRUE(AddFreezeViews(app().scene(), tree));
    UnFreezePanel* built = Pool::Get<UnFreezePanel>();
    IceGroup* overlay = Pool::Get<IceGroup>();
    ASSERT_NE(built, nullptr);
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(built->transform().parent(), &ingame.transform());
    EXPECT_EQ(ingame.transform().children().back(), &overlay->transform()) << "drawn last";
}

}  // namespace
}  // namespace kyv::test

namespace kyv::test {
namespace {

// A freeze runs on by the local clock across a restart: the box's record goes out as the
// board snapshot's JSON and a box restored from it is frozen for what is left.
TEST_F(FreezeTest, AFreezeRunsOnAcrossARestartByTheLocalClock) {
    BoxAt(9, 7, {6.0f, 0.0f});
    ThemeBox& box = BoxAt(1, 15, {0.0f, 0.0f});
    // Tap 20 freezes the box and the last three hit it frozen. They must not count, as the
    // restored counter of 0 and the single freeze confirm below.
    Taps(box, 23);
    ASSERT_TRUE(box.IsFreeze());
    const std::string saved = json::ToJsonText(box.ToStateData());
    EXPECT_NE(saved.find("\"freezeEndTimeTicks\""), std::string::npos);
    EXPECT_NE(saved.find("\"boxState\":2"), std::string::npos) << saved;

    Advance(20);  // the app is closed for 20 s
    // Only the host forgets the old box. The object stays alive, and its queue is compared with
    // the restored one further down.
    host.boxes.clear();
    auto record = json::FromJsonText<CollectionStateData>(saved);
    ASSERT_TRUE(record);
    ThemeBox& restored = BoxAt(1, 15, {0.0f, 0.0f}, &*record);
    BoxAt(9, 7, {6.0f, 0.0f});
    Settle(1);
    EXPECT_EQ(restored.CurrentState(), BoxState::Freeze);
    // The record holds the end tick and not the time left, so the 20 seconds away count by
    // themselves: 60 less 20 leave 40, and the fill is 40 of 60.
    EXPECT_EQ(Remaining(restored), 40 * kSecond);
    EXPECT_NEAR(restored.freezeFill->fillAmount, 40.0f / 60.0f, 0.01f);
    EXPECT_EQ(restored.freezeCountdownTxt->text(), "00:40");
    EXPECT_EQ(restored.FreezeCount(), 1);
    EXPECT_EQ(restored.CoolDownCount(), 0);
    EXPECT_EQ(restored.SpawnData(), box.SpawnData());

    // 20 and 41 seconds make 61, one past the end. The box opens, and the next tap counts as the
    // first piece towards a new freeze.
    Advance(41);
    Settle(2);
    EXPECT_EQ(restored.CurrentState(), BoxState::Open);
    Taps(restored, 1);
    EXPECT_EQ(restored.CoolDownCount(), 1);
}

}  // namespace
}  // namespace kyv::test
