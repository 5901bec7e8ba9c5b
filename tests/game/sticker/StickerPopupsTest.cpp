/*
 * Checks the popup that announces a completed theme and the looping animation of a finished box.
 * The popup closes itself after a while and then either hands the box to the super pack popup or
 * raises an event for a bubble at the box's position, depending on today's completions and on
 * whether the offer runs. The animation tests use their own application and a small made-up
 * skeleton, and count the starts heard on it. Both parts depend on elapsed time, so frames are
 * stepped by fixed amounts and the clock behind the day count is frozen.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <memory>
#include <optional>

#include "engine/anim/AnimationState.h"
#include "engine/anim/SkeletalRig.h"
#include "engine/anim/SkeletonData.h"
#include "game/core/events/list/SpawnPickUpItemEvents.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/TimeUtils.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/sticker/popups/BoxDoneAnimation.h"
#include "game/sticker/popups/ISuperPackOffer.h"
#include "game/sticker/popups/PopupCompleteTheme.h"
#include "game/sticker/popups/StickerPopupsBuilder.h"
#include "game/sticker/tab/IStickerThemeBox.h"
#include "game/ui/art/UiArt.h"
#include "tests/game/ui/UiTestScene.h"
#include "tests/support/FrozenTestClock.h"

namespace kyv::test {
namespace {

// Stands in for the real offer popup and keeps the data of its latest show, so a test can see
// which box was handed over after the popup has closed.
class PopupSuperPack : public RecordingPopup {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupSuperPack";
    ScreenType Type() const override { return ScreenType::Of<PopupSuperPack>(); }
    std::any shownWith;

  protected:
    void BeforeShow(const std::any& data) override {
        shownWith = data;
        RecordingPopup::BeforeShow(data);
    }
};

// An offer that is a plain switch: tests flip it between shows, so the popup has to work with its
// value at the time of each show.
class SuperPackOffer : public BaseModule, public ISuperPackOffer {
  public:
    bool active = false;
    bool IsSuperPackOfferActive() const override { return active; }
};

// A box in the sticker book's role that has a position but no theme or merge data. The popup has
// to manage with the position alone.
class DoneBox : public eng::Component, public IStickerThemeBox {
  public:
    std::shared_ptr<LevelDataSO> StickerThemeData() const override { return nullptr; }
    std::shared_ptr<MergeDataSO> StickerMergeData() const override { return nullptr; }
    eng::Vec3 StickerBoxWorldPosition() const override { return transform().position(); }
};

// The UI tree with the theme-complete popup in the in-game layer and a recording super pack
// popup in the global layer.
class PopupCompleteThemeTest : public UiTestScene {
  protected:
    void SetUp() override {
        // Every moment these tests compare against is the test start, not the machine's time.
        eng::test::FreezeTestClock();
        UiTestScene::SetUp();
        Build([this](eng::GameObject& root) {
            popup = AddStickerPopups(root, std::make_shared<UiArt>());
            superPack = &AddPopup<PopupSuperPack>(root, "GlobalPopups", "SuperPack");
        });
        ASSERT_NE(popup, nullptr);
        offer = &scene().CreateGameObject("Shop").AddComponent<SuperPackOffer>();
        auto config = std::make_shared<BaseModuleConfig>();
        config->moduleName = "_KYV.TestShop";
        offer->Init(config);
        box = &scene().CreateGameObject("Box").AddComponent<DoneBox>();
        box->transform().SetPosition({1.5f, -2.0f, 0.0f});
        // Bubble events are caught as bare positions, so a test can check both how many came and
        // where.
        EventDispatcher::RegisterListener<EventList::SpawnSpecialItem::ItemPositionData>(
            this, EventList::SpawnSpecialItem::CHECK_SPAWN_BUBBLE_GEM_AFTER_COMPLETE_THEME,
            EventDispatcher::TypedCallback<EventList::SpawnSpecialItem::ItemPositionData>(
                [this](const auto& data) { bubbles.push_back(data.itemPos); }));
        Frames(2);
    }

    // `count` themes first completed today.
    static void CompletedToday(int count) {
        auto player = Pool::Get<PlayerSecret>();
        player->collectionCompleteTicksDict.clear();
        for (int i = 0; i < count; ++i) {
            player->collectionCompleteTicksDict["theme_" + std::to_string(i)] =
                TimeUtils::NowTicks();
        }
    }
    void ShowAndWait(std::any data) {
        ui->ShowPopup<PopupCompleteTheme>(true, ShowActions::PauseCurrent, data,
                                          ScreenGroupTypes::Ingame);
        Frames(150);  // 2 s and the closing animation
    }

    PopupCompleteTheme* popup = nullptr;
    PopupSuperPack* superPack = nullptr;
    SuperPackOffer* offer = nullptr;
    DoneBox* box = nullptr;
    std::vector<eng::Vec3> bubbles;
};

TEST_F(PopupCompleteThemeTest, ClosesItselfAndHandsOverOnEveryEvenCompletionWhileOffered) {
    struct Case {
        int today;
        bool offerActive;
        bool superPack;
    };
    // Both conditions are needed. 2 and 4 with the offer hand over, 1 and 3 do not despite the
    // offer, and 2 and 4 without the offer fall back to the bubble.
    const Case cases[] = {{1, true, false}, {2, true, true},   {3, true, false},
                          {4, true, true},  {2, false, false}, {4, false, false}};
    for (const Case& c : cases) {
        CompletedToday(c.today);
        offer->active = c.offerActive;
        bubbles.clear();
        journal.clear();
        // std::any remembers the exact pointer type. Without the cast it would hold a DoneBox*,
        // and an any_cast to IStickerThemeBox* would give null.
        ShowAndWait(std::any(static_cast<IStickerThemeBox*>(box)));
        EXPECT_FALSE(popup->gameObject().activeSelf()) << "closed after 2 s";
        // The journal is searched rather than compared as a whole, because other entries in it do
        // not matter here.
        const bool opened =
            std::find(journal.begin(), journal.end(), "SuperPack.BeforeShow") != journal.end();
        EXPECT_EQ(opened, c.superPack) << c.today << " " << c.offerActive;
        if (c.superPack) {
            EXPECT_TRUE(bubbles.empty()) << "the super pack raises the bubble itself";
            auto* handed = std::any_cast<IStickerThemeBox*>(&superPack->shownWith);
            ASSERT_NE(handed, nullptr);
            EXPECT_EQ(*handed, box);
            // The recording popup does not close by itself in this test, so it is dismissed before
            // the next case shows the theme popup again.
            ui->DismissPopup<PopupSuperPack>(false, ScreenGroupTypes::Base);
            Frames(2);
        } else {
            ASSERT_EQ(bubbles.size(), 1u) << c.today << " " << c.offerActive;
            EXPECT_EQ(bubbles[0], (eng::Vec3{1.5f, -2.0f, 0.0f})) << "at the box";
        }
    }
}

// A component without IStickerThemeBox, so the popup can learn nothing from it but its object's
// position.
class PlainPart : public eng::Component {};

// The board's theme box hands itself over as a component of its object, which need not take
// the sticker book's role: the bubble still comes at the box, and the offer still gets it.
TEST_F(PopupCompleteThemeTest, ABoardBoxHandedAsAComponentIsTheBoxOfTheBubbleAndTheOffer) {
    eng::GameObject& boardBox = scene().CreateGameObject("BoardBox");
    boardBox.transform().SetPosition({-3.0f, 4.0f, 0.0f});
    // Held as the base pointer on purpose: the type stored in std::any must be eng::Component*,
    // which is also what the offer is expected to receive unchanged.
    eng::Component* part = &boardBox.AddComponent<PlainPart>();
    CompletedToday(1);
    ShowAndWait(std::any(part));
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0], (eng::Vec3{-3.0f, 4.0f, 0.0f}));

    // The second completion of the day is even, so with the offer on the same part takes the other
    // path.
    CompletedToday(2);
    offer->active = true;
    ShowAndWait(std::any(part));
    auto* handed = std::any_cast<eng::Component*>(&superPack->shownWith);
    ASSERT_NE(handed, nullptr);
    EXPECT_EQ(*handed, part);
}

TEST_F(PopupCompleteThemeTest, WithoutABoxTheBubbleComesAtTheOrigin) {
    CompletedToday(1);
    // An empty std::any is a valid argument: the popup still finishes and raises its bubble, with
    // a zero position in place of a box's.
    ShowAndWait(std::any{});
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0], eng::Vec3{});
    EXPECT_FALSE(popup->HasCompletedBox());
}

// Both animations last 0.5 s, and the timings below build on that: one play and the 3 s pause make
// a cycle of 3.5 s. "wave" is there as a foreign animation that the loop must not react to.
std::shared_ptr<eng::SkeletonData> DoneData() {
    auto data = std::make_shared<eng::SkeletonData>("done");
    data->AddAnimation({"idle", 0.5f, eng::ProceduralMotion::Pulse, 0.05f, {}});
    data->AddAnimation({"wave", 0.5f, eng::ProceduralMotion::None, 0.0f, {}});
    return data;
}

class BoxDoneAnimationTest : public ProcessStateTest {
  protected:
    void SetUp() override {
        ProcessStateTest::SetUp();
        object = &app.scene().CreateGameObject("DoneBox");
        // Switched off before the components are added, so the loop cannot start until a test
        // activates the object, by which time its skeleton is attached.
        object->SetActive(false);
        rig = &object->AddComponent<eng::SkeletalRig>(DoneData());
        loop = &object->AddComponent<BoxDoneAnimation>();
        loop->skeleton = eng::WeakRef<eng::SkeletalRig>(rig);
    }
    // Every play started on the skeleton, by name, as its listeners hear them.
    void CountStarts() {
        rig->animationState()->start.Add(eng::AnimationListeners<const eng::TrackEntry&>::Handler(
            [this](const eng::TrackEntry& entry) { starts.push_back(entry.animationName()); }));
    }
    // Runs 20 frames per second of 0.05 s each. The added 0.5 rounds to the nearest whole frame,
    // so a product just below a whole number does not lose one: 0.1 s is 2 frames, 3.2 s is 64.
    void Seconds(float seconds) { app.RunFrames(static_cast<int>(seconds * 20.0f + 0.5f), 0.05f); }
    long Plays(const std::string& name) const {
        return std::count(starts.begin(), starts.end(), name);
    }

    eng::Application app;
    eng::GameObject* object = nullptr;
    eng::SkeletalRig* rig = nullptr;
    BoxDoneAnimation* loop = nullptr;
    std::vector<std::string> starts;
};

TEST_F(BoxDoneAnimationTest, PlaysWaitsThreeSecondsAndPlaysAgainWhileActive) {
    object->SetActive(true);
    ASSERT_NE(rig->animationState(), nullptr);
    CountStarts();
    Seconds(0.1f);
    EXPECT_TRUE(loop->IsPlaying());
    EXPECT_EQ(Plays("idle"), 1) << "an immediate play";
    // Time is now about 3.3 s, just short of the second play at 3.5 s; the next half second passes
    // it.
    Seconds(3.2f);
    EXPECT_EQ(Plays("idle"), 1) << "the pause: 3 s after the 0.5 s play";
    Seconds(0.5f);
    EXPECT_EQ(Plays("idle"), 2);

    // Another animation's end on the same skeleton starts nothing.
    rig->animationState()->SetAnimation(0, "wave", false);
    // Longer than a full cycle of 3.5 s, so a wait begun by the end of "wave" would have shown up
    // as a third play.
    Seconds(5.0f);
    EXPECT_EQ(Plays("idle"), 2);
}

TEST_F(BoxDoneAnimationTest, SwitchingOffInThePauseStopsItAndSwitchingOnPlaysAtOnce) {
    object->SetActive(true);
    ASSERT_NE(rig->animationState(), nullptr);
    CountStarts();
    Seconds(1.0f);  // in the pause
    object->SetActive(false);
    EXPECT_FALSE(loop->IsPlaying());
    object->SetActive(true);
    Seconds(0.1f);
    EXPECT_EQ(Plays("idle"), 2) << "an immediate play on switching on";
    // Now about 3.7 s after the first start. The first wait would have ended at 3.5 s, whereas the
    // new cycle, begun at 1.0 s, is not due until 4.5 s.
    Seconds(2.6f);
    EXPECT_EQ(Plays("idle"), 2) << "the cancelled wait played nothing";
    Seconds(1.0f);
    EXPECT_EQ(Plays("idle"), 3);
}

}  // namespace
}  // namespace kyv::test
