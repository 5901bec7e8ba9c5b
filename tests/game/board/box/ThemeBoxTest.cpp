/*
 * Checks what a theme box does outside freezing: locking, the paths of a tap, refilling its
 * sticker queue, counting finished stickers, completion, dragging, restoring from a record and
 * dropping bombs. Boxes come from the shared fixture with a fake host that records spawns,
 * removals and requests, while small fake modules take the place of the ad gate, the offers and
 * the completion popup. Many tests walk a table of cases; each round clears the host's list, which
 * leaves the old boxes in the scene. The shared log holds energy changes and spawns in the order
 * they happen, so it also proves which comes first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <any>

#include <fmt/format.h>
#include "BoxFixture.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/core/events/list/VibrationEvents.h"
#include "game/economy/popups/PopupRefillEnergy.h"
#include "game/ui/level/IFullAds.h"
#include "game/ui/popups/BasePopupUI.h"

namespace kyv::test {
namespace {

// The completion popup as the sticker book will provide it: found by its name, recording the
// box it was shown for.
class FakeCompleteThemePopup : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupCompleteTheme";
    ScreenType Type() const override { return ScreenType::Of<FakeCompleteThemePopup>(); }
    void BeforeShow(const std::any& data) override {
        // The cast succeeds only if the payload holds exactly an eng::Component pointer. Anything
        // else leaves the list unchanged, so a test that counts popups also checks the payload
        // type.
        if (const auto* box = std::any_cast<eng::Component*>(&data)) {
            shownFor.push_back(dynamic_cast<ThemeBox*>(*box));
        }
    }
    std::vector<ThemeBox*> shownFor;
};

// The shop's role of starting the super-pack offer.
class FakeOffers : public BaseModule, public IThemeCompleteOffers {
  public:
    int started = 0;
    void StartSuperPackOffer() override { ++started; }
};

// The ad gate: counts the taps that asked it, and lets the tap go on at once.
class FakeFullAds : public BaseModule, public IFullAds {
  public:
    int asked = 0;
    // Calls the completion callback before returning, so the rest of the tap runs inside OnClick
    // and a test needs no waiting. The second callback is ignored.
    void ShowFullAds(std::function<void()> onComplete, std::function<void()>) override {
        ++asked;
        if (onComplete) {
            onComplete();
        }
    }
};

class ThemeBoxTest : public BoxTest {
  protected:
    void SetUp() override {
        BoxTest::SetUp();
        wallet_->SetCurrency(CurrencyTypes::Energy, 50);
        // High enough that the boxes of a test stay unlocked; the locking test sets its own limit.
        host.maxVisibleBox = 100;
        // Restored boxes below carry spawn index 1, as a board saved earlier would.
        Player()->highestSpawnIndex = 10;
    }
    // Takes a copy, so the queue under test keeps its order. It serves to compare a shuffled queue
    // by content alone.
    static std::vector<int> Sorted(std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    }
    // A missing object counts as not shown.
    static bool Shown(const eng::GameObject* object) {
        return object != nullptr && object->activeSelf();
    }
};

TEST_F(ThemeBoxTest, TheFourthBoxLocksWithItsTextAndOpensWhenABoxLeaves) {
    // A limit of 4 leaves three boxes open: the third still opens and the fourth locks, asking for
    // one completed box.
    host.maxVisibleBox = 4;
    ThemeBox& first = MakeBox(1, 7);
    MakeBox(2, 7);
    ThemeBox& third = MakeBox(3, 7);
    ThemeBox& fourth = MakeBox(4, 7);
    EXPECT_EQ(third.CurrentState(), BoxState::Open);
    ASSERT_EQ(fourth.CurrentState(), BoxState::Lock);
    EXPECT_TRUE(Shown(fourth.lockContainer));
    EXPECT_FALSE(Shown(fourth.boxInfoContainer));
    EXPECT_FALSE(fourth.IsDraggable());
    EXPECT_EQ(fourth.lockTxt->text(), "Decor 1 box to open");

    const int energy = Energy();
    fourth.OnClick();
    // A tap on a locked box only explains itself. It costs no energy and spawns nothing.
    Settle();
    EXPECT_TRUE(ShowsFlyText("Decor 1 box to open"));
    EXPECT_EQ(Energy(), energy);
    EXPECT_TRUE(host.spawned.empty());

    // Taking a box off the host does not wake the others by itself in this test; the fourth
    // decides anew when CheckBoxState is called, and a tap then dispenses.
    host.RemoveThemeBox(first);
    fourth.CheckBoxState(true);
    EXPECT_EQ(fourth.CurrentState(), BoxState::Open);
    EXPECT_FALSE(Shown(fourth.lockContainer));
    EXPECT_TRUE(fourth.IsDraggable());
    fourth.OnClick();
    EXPECT_EQ(host.spawned.size(), 1u);
}

// Each way a tap on an open box can go, from the same box.
TEST_F(ThemeBoxTest, EachTapPathSpendsAndSpawnsOnlyWhereItShould) {
    struct Case {
        const char* name;
        bool jarFull;
        int energy;
        bool emptyQueue;
        std::vector<std::string> log;
        const char* flyText;
        bool refillPopup;
        bool adGate;
    };
    // The table also fixes the order of the checks. A full jar ends the tap before the ad gate is
    // asked, while a lack of energy and an empty queue are found only after it. An empty queue
    // costs no energy, because that tap refills and does not dispense.
    const std::vector<Case> cases = {
        {"jar full", true, 5, false, {}, "Out of space", false, false},
        {"no energy", false, 0, false, {}, nullptr, true, true},
        {"empty queue", false, 5, true, {}, nullptr, false, true},
        {"dispense", false, 5, false, {"energy 1", "spawn theme1_3 level 0"}, nullptr, false, true},
    };
    auto& ads = Make<FakeFullAds>("_KYV.AdsGate");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.boxes.clear();
        host.spawned.clear();
        log.clear();
        host.jarFull = c.jarFull;
        ads.asked = 0;
        wallet_->SetCurrency(CurrencyTypes::Energy, c.energy);
        ThemeBox& box = MakeBox(1, 7, nullptr, {3, 5, 3});
        if (c.emptyQueue) {
            box.SpawnData().clear();
        }
        // Made after the box and anew for each case, so it hears the vibration of this one tap.
        // Each path vibrates once, the ones that spawn nothing included.
        Heard<EventList::Vibration::PlayVibrationData> vibrations{
            EventList::Vibration::PLAY_VIBRATION};
        box.OnClick();
        Settle();
        EXPECT_EQ(log, c.log);
        EXPECT_EQ(ads.asked, c.adGate ? 1 : 0);
        ASSERT_EQ(vibrations.payloads.size(), 1u);
        EXPECT_EQ(vibrations.payloads[0].id, "Vibration.CLICK_BOX_SPAWM_ITEM");
        if (c.flyText != nullptr) {
            EXPECT_TRUE(ShowsFlyText(c.flyText));
        }
        EXPECT_EQ(IsTopPopup<PopupRefillEnergy>(), c.refillPopup);
        if (c.refillPopup) {
            // The popup is closed before the next case, which would otherwise find it still on
            // top.
            ui->DismissPopup<PopupRefillEnergy>(false, ScreenGroupTypes::Base);
        }
        if (c.emptyQueue) {
            // The old queue was emptied and the board holds nothing of this theme, so the refill
            // is complete: 8 times 7 is 56.
            EXPECT_EQ(box.SpawnData().size(), 56u) << "refilled: eight of each of the seven";
            EXPECT_EQ(Energy(), c.energy);
        } else if (c.log.empty()) {
            EXPECT_EQ(box.SpawnData(), (std::vector<int>{3, 5, 3}));
            EXPECT_EQ(box.CoolDownCount(), 0);
        } else {
            EXPECT_EQ(Energy(), c.energy - 1);
            EXPECT_EQ(box.SpawnData(), (std::vector<int>{5, 3}));
            EXPECT_EQ(box.CoolDownCount(), 1);
        }
        box.gameObject().SetActive(false);
    }
}

// Energy is paid before the host is asked to spawn, so a failure has to pay it back, which the log
// shows as a spend of -1. The number stays at the head of the queue, and the next successful tap
// delivers the same sticker 4.
TEST_F(ThemeBoxTest, ASpawnThatFailsGivesTheEnergyBackAndKeepsTheNumberAtTheHead) {
    ThemeBox& box = MakeBox(1, 7, nullptr, {4, 2});
    const int energy = Energy();
    host.spawnSucceeds = false;
    box.OnClick();
    Settle();
    EXPECT_EQ(log, (std::vector<std::string>{"energy 1", "spawn theme1_4 level 0", "energy -1"}));
    EXPECT_EQ(Energy(), energy);
    EXPECT_EQ(box.SpawnData(), (std::vector<int>{4, 2}));
    EXPECT_EQ(box.CoolDownCount(), 0);

    host.spawnSucceeds = true;
    box.OnClick();
    EXPECT_EQ(host.spawned.back(), "theme1_4");
    EXPECT_EQ(box.SpawnData(), (std::vector<int>{2}));
}

// The refill brings each sticker up to eight pieces. Stickers on the board come first, in order of
// appearance, and get only what they lack; then the lowest numbers not on the board are added
// until there are as many different stickers as n less the done ones.
TEST_F(ThemeBoxTest, TheRefillOfAnEmptyQueueTopsUpTheBoardAndAddsTheMissingStickers) {
    struct Case {
        const char* name;
        std::vector<int> onBoard;
        int n;
        int done;
        std::vector<int> expected;  // in order, before the shuffle
    };
    auto eight = [](std::initializer_list<int> numbers) {
        std::vector<int> out;
        for (int n : numbers) {
            out.insert(out.end(), 8, n);
        }
        return out;
    };
    // Three pieces of sticker 3 are on the board, so five are missing. The other six stickers
    // follow with eight each, 53 entries in all.
    std::vector<int> levelOneAndZeroOfThree(5, 3);
    for (int n : {1, 2, 4, 5, 6, 7}) {
        levelOneAndZeroOfThree.insert(levelOneAndZeroOfThree.end(), 8, n);
    }
    // Sticker 2 has one piece and sticker 6 has seven, so seven and one are missing. These two
    // already make up n = 2 different stickers, so no eight of sticker 1 are added.
    std::vector<int> firstAppearance(7, 2);
    firstAppearance.push_back(6);
    const std::vector<Case> cases = {
        {"a level-1 and a level-0 of sticker 3", {3, 3, 3}, 7, 0, levelOneAndZeroOfThree},
        {"done stickers are not refilled", {}, 5, 3, eight({1, 2})},
        {"counts kept in order of first appearance",
         {2, 6, 6, 6, 6, 6, 6, 6},
         2,
         0,
         firstAppearance},
        {"a full count adds nothing", {1, 1, 1, 1, 1, 1, 1, 1}, 1, 0, {}},
        {"everything done", {}, 4, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ThemeBox::RefillQueue(c.onBoard, c.n, c.done), c.expected);
    }

    // Through the box: shuffled, and with nothing to refill the text "Empty".
    ThemeBox& box = MakeBox(1, 7, nullptr, {1});
    box.SpawnData().clear();
    host.itemsOfTheme["theme1"] = {3, 3, 3};
    box.CheckEmpty();
    // The content is compared sorted, then the order must differ from the unshuffled list. With 53
    // entries a shuffle that gives back the same order is too unlikely to matter.
    EXPECT_EQ(Sorted(box.SpawnData()), Sorted(levelOneAndZeroOfThree));
    EXPECT_NE(box.SpawnData(), levelOneAndZeroOfThree) << "shuffled";

    CollectionStateData done;
    done.id = "theme2";
    // All six stickers are done, so the refill has nothing to add and the queue stays empty.
    done.doneStickerCount = 6;
    ThemeBox& nearlyDone = MakeBox(2, 6, &done, {1});
    nearlyDone.SpawnData().clear();
    nearlyDone.CheckEmpty();
    Settle();
    EXPECT_TRUE(nearlyDone.SpawnData().empty());
    EXPECT_TRUE(ShowsFlyText("Empty"));
}

// The count is raised first and the rest then compared. From 3 done of 7 it becomes 4 with 3 left,
// and no box is asked for; from 4 it becomes 5 with 2 left, and one is. Theme 0 does not ask even
// with a single sticker left.
TEST_F(ThemeBoxTest, AFinishedStickerIsCountedAndAsksForABoxAtTwoOrFewerLeftExceptOnTheFirstTheme) {
    struct Case {
        int themeIndex;
        int doneBefore;
        bool asksForBox;
    };
    for (const Case c :
         {Case{1, 3, false}, Case{1, 4, true}, Case{1, 5, true}, Case{0, 5, false}}) {
        SCOPED_TRACE(::testing::Message() << "index " << c.themeIndex << " done " << c.doneBefore);
        host.boxes.clear();
        host.newBoxRequests = 0;
        CollectionStateData record;
        record.doneStickerCount = c.doneBefore;
        record.spawnIndex = 1;
        ThemeBox& box = MakeBox(c.themeIndex, 7, &record);
        const int completed = Player()->completedSticker;
        // A bare item is enough here: the box counts it and hands it to the host for removal.
        eng::GameObject& flying = app().scene().CreateGameObject("finished");
        Item& piece = flying.AddComponent<Item>();
        box.OnItemReach(piece);
        EXPECT_EQ(box.DoneStickerCount(), c.doneBefore + 1);
        EXPECT_EQ(box.completedCountTxt->text(), fmt::format("{}/7", c.doneBefore + 1));
        EXPECT_EQ(host.newBoxRequests, c.asksForBox ? 1 : 0);
        EXPECT_EQ(Player()->completedSticker, completed + 1);
        ASSERT_FALSE(host.removedItems.empty());
        EXPECT_EQ(host.removedItems.back(), &piece);
        box.gameObject().SetActive(false);
    }
}

// Adds what a completion touches beyond the box itself, the offers module and the popup, both
// registered under the names they are looked up by.
class CompletionTest : public ThemeBoxTest {
  protected:
    void SetUp() override {
        ThemeBoxTest::SetUp();
        offers = &Make<FakeOffers>("_KYV.IAPModule");
    }
    void AddPopups(eng::Transform& layer) override {
        eng::GameObject& object =
            app().scene().CreateGameObjectWith<eng::RectTransform>("PopupCompleteTheme", &layer);
        object.AddComponent<eng::Canvas>();
        object.AddComponent<eng::CanvasGroup>();
        popup = &object.AddComponent<FakeCompleteThemePopup>();
    }
    // Compares by address, so a popup shown for another box is not counted.
    int PopupsFor(const ThemeBox& box) const {
        return static_cast<int>(std::count(popup->shownFor.begin(), popup->shownFor.end(), &box));
    }
    FakeOffers* offers = nullptr;
    FakeCompleteThemePopup* popup = nullptr;
};

TEST_F(CompletionTest, TheCompletePopupOpensOncePerThemeAndAlwaysForTheFirstTheme) {
    CollectionStateData record;
    record.doneStickerCount = 12;
    record.spawnIndex = 1;
    // Frames run first so that the popup has opened before it is dismissed, and again so that it
    // is gone before the next box completes.
    auto close = [this] {
        Settle();
        ui->DismissPopup<FakeCompleteThemePopup>(false, ScreenGroupTypes::Base);
        Settle();
    };
    // The record already has all 12 stickers done, so Setup alone completes the box and asks for
    // the popup; no tap or arriving piece is involved.
    ThemeBox& first = MakeBox(0, 12, &record);
    close();
    ThemeBox& other = MakeBox(1, 12, &record);
    close();
    EXPECT_EQ(first.CurrentState(), BoxState::Done);
    EXPECT_EQ(other.CurrentState(), BoxState::Done);
    EXPECT_EQ(PopupsFor(first), 1);
    EXPECT_EQ(PopupsFor(other), 1);
    // Only a theme after the first gets a completion time in the player data. That agrees with the
    // second half of the test, where the theme without an entry shows its popup again.
    EXPECT_FALSE(Player()->collectionCompleteTicksDict.contains("theme0"));
    EXPECT_TRUE(Player()->collectionCompleteTicksDict.contains("theme1"));

    // Restored again (the next run): only the first theme's popup comes back.
    first.Setup(0, first.ThemeData(), first.MergeData(), &record);
    close();
    other.Setup(1, other.ThemeData(), other.MergeData(), &record);
    close();
    EXPECT_EQ(PopupsFor(first), 2);
    EXPECT_EQ(PopupsFor(other), 1);
    EXPECT_TRUE(Shown(other.doneContainer));
    EXPECT_FALSE(Shown(other.openContainer));
}

// The counted completions are those of themes 1 to 4. The offer starts at the second and the
// fourth of them, so the running total reads 0, 0, 1, 1, 2, where the leading 0 belongs to theme
// 0.
TEST_F(CompletionTest, TheSecondAndFourthCompletionOfADayStartTheSuperPackOffer) {
    std::vector<int> offersAfter;
    MakeBox(0, 7).CheatCompleteBox();  // the first theme is not counted
    offersAfter.push_back(offers->started);
    for (int index = 1; index <= 4; ++index) {
        MakeBox(index, 7).CheatCompleteBox();
        offersAfter.push_back(offers->started);
    }
    EXPECT_EQ(offersAfter, (std::vector<int>{0, 0, 1, 1, 2}));
}

TEST_F(ThemeBoxTest, TheFirstTenPiecesDropFreeAndTapsWaitWhileTheBoxIsHeldOrLoading) {
    // Twelve numbers, two more than the free drop takes: ten go out, ending with the second 3, and
    // 4 and 5 stay in the queue.
    ThemeBox& box = MakeBox(0, 7, nullptr, {1, 2, 3, 4, 5, 6, 7, 1, 2, 3, 4, 5});
    const int energy = Energy();
    bool finished = false;
    // The lambda captures nothing and gets the box and the flag as arguments. It is a temporary,
    // and captures would die with it while the coroutine is still suspended, whereas both
    // arguments outlive the frames run below.
    box.StartCoroutine([](ThemeBox& b, bool& done) -> eng::Task<void> {
        co_await b.SpawnFirstTen();
        done = true;
    }(box, finished));
    Settle(2);
    EXPECT_TRUE(finished);
    ASSERT_EQ(host.spawned.size(), 10u);
    EXPECT_EQ(host.spawned.front(), "theme0_1");
    EXPECT_EQ(host.spawned.back(), "theme0_3");
    EXPECT_EQ(box.SpawnData(), (std::vector<int>{4, 5}));
    EXPECT_EQ(Energy(), energy);
    EXPECT_EQ(box.CoolDownCount(), 0);

    const eng::Color countColour = box.completedCountTxt->color();
    box.OnBeginDrag();  // held by the drag handler: half seen, deaf to taps
    for (auto* renderer :
         box.boxVisual->gameObject().GetComponentsInChildren<eng::SpriteRenderer>(true)) {
        EXPECT_FLOAT_EQ(renderer->color().a, 0.5f) << renderer->gameObject().name();
    }
    EXPECT_FLOAT_EQ(box.completedCountTxt->color().a, 0.5f);
    EXPECT_FLOAT_EQ(box.completedCountTxt->color().r, countColour.r) << "its colour kept";
    // A held box drops the tap before it tells the host, so the interaction count stays 0. A
    // loading box does tell the host and stops after that, so the count becomes 1 below.
    box.OnClick();
    EXPECT_EQ(host.spawned.size(), 10u);
    EXPECT_EQ(host.interactions, 0);
    box.OnEndDrag();
    EXPECT_FLOAT_EQ(box.themeIcon->color().a, 1.0f);
    // The text returns to the alpha it had before the drag, so that value was read first.
    EXPECT_FLOAT_EQ(box.completedCountTxt->color().a, countColour.a);
    box.ChangeBoxState(BoxState::Loading, false);
    box.OnClick();
    EXPECT_EQ(host.spawned.size(), 10u);
    EXPECT_EQ(host.interactions, 1) << "heard, but a loading box does nothing";
}

// The product is rounded and not cut off: 7 stickers make 33.6 and cost 34, and 12 make 57.6 and
// cost 58. Ten stickers come out even at 48.
TEST_F(ThemeBoxTest, TheRemovePriceIsFourPointEightGemsASticker) {
    for (auto [n, price] : {std::pair{7, 34}, {10, 48}, {12, 58}, {15, 72}, {45, 216}}) {
        EXPECT_EQ(ThemeBox::RemovePriceFor(n), price) << n;
    }
    EXPECT_EQ(MakeBox(1, 10).RemovePrice(), 48);
}

TEST_F(ThemeBoxTest, ARestoredBoxDecidesItsStateAnewAndKeepsItsRecord) {
    struct Case {
        const char* name;
        BoxState saved;
        int done;
        std::int64_t freezeEndFromNow;
        BoxState expected;
    };
    const std::int64_t second = TimeUtils::SecondsToTicks(1);
    // The saved state is not believed; the box works it out again from the counts and the freeze
    // end. Each row saves a state that disagrees with those numbers, for example Done with 3 of 7
    // stickers, which must come back as Open.
    const std::vector<Case> cases = {
        {"saved Done, three of seven", BoxState::Done, 3, 0, BoxState::Open},
        {"saved Open, all done", BoxState::Open, 7, 0, BoxState::Done},
        {"saved Lock, freeze ahead", BoxState::Lock, 1, 30 * second, BoxState::Freeze},
        {"saved Freeze, freeze over", BoxState::Freeze, 1, -second, BoxState::Open},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        host.boxes.clear();
        CollectionStateData record;
        record.id = "theme1";
        record.spawnData = {7, 1, 7};
        record.boxState = c.saved;
        record.doneStickerCount = c.done;
        record.coolDownCount = 4;
        record.freezeCount = 1;
        record.freezeEndTimeTicks = TimeUtils::NowTicks() + c.freezeEndFromNow;
        record.spawnIndex = 1;
        record.spawnedSticker = 2;
        ThemeBox& box = MakeBox(1, 7, &record);
        EXPECT_EQ(box.CurrentState(), c.expected);
        const CollectionStateData saved = box.ToStateData();
        // Apart from the state, the record goes out as it came in. The freeze end is kept even
        // when it lies in the past.
        EXPECT_EQ(saved.spawnData, record.spawnData);
        EXPECT_EQ(saved.boxState, c.expected);
        EXPECT_EQ(saved.coolDownCount, 4);
        EXPECT_EQ(saved.freezeEndTimeTicks, record.freezeEndTimeTicks);
        EXPECT_EQ(saved.spawnIndex, 1);
        EXPECT_EQ(saved.spawnedSticker, 2);
        box.gameObject().SetActive(false);
    }
}

// A box without a record raises the player's highest index from 6 to 7 and takes that value
// itself, so later boxes get higher ones.
TEST_F(ThemeBoxTest, ANewBoxTakesTheNextSpawnIndexAndTheThemesQueue) {
    Player()->highestSpawnIndex = 6;
    ThemeBox& box = MakeBox(2, 7, nullptr, {2, 4, 6});
    EXPECT_EQ(box.SpawnIndex(), 7);
    EXPECT_EQ(Player()->highestSpawnIndex, 7);
    EXPECT_EQ(box.SpawnData(), (std::vector<int>{2, 4, 6}));
    EXPECT_EQ(box.ToStateData().id, "theme2");
    EXPECT_EQ(box.completedCountTxt->text(), "0/7");
}

// A tap on a done box leads to tab 1 and names the box to the host, and nothing is dispensed.
TEST_F(ThemeBoxTest, ADoneBoxOpensTheStickerTabAndTheBinDeletesTheTheme) {
    ThemeBox& box = MakeBox(1, 7);
    box.CheatCompleteBox();
    box.OnClick();
    ASSERT_EQ(tabs.payloads.size(), 1u);
    EXPECT_EQ(tabs.payloads[0].tabIndex, 1);
    EXPECT_EQ(host.stickerTabs, (std::vector<ThemeBox*>{&box}));
    EXPECT_TRUE(host.spawned.empty());

    ThemeBox& other = MakeBox(2, 7);
    const int deleted = Player()->deletedTime;
    // Removal goes through the host, raises the player's count of deletions by one and sends a
    // single analytics event.
    other.RecybleBinRemove();
    EXPECT_EQ(host.recycled, (std::vector<ThemeBox*>{&other}));
    EXPECT_EQ(Player()->deletedTime, deleted + 1);
    const auto events = analytics_->Named("delete_theme");
    ASSERT_EQ(events.size(), 1u);
}

// Theme indices start at 0, so index 4 is the fifth theme and index 3 is still an ordinary one.
// The two kinds show different icons, bomb or energy.
TEST_F(ThemeBoxTest, OnlyEveryFifthThemeIsABombBoxAndItDropsItsBombs) {
    class Table : public IThemeBoxBombTable {
      public:
        int GetBombMax(int) const override { return 2; }
        // The values are totals over the box's life and not gaps between bombs: the first bomb
        // comes at 2 counted pieces and the second at 4.
        int StickerSpawnOf(int bombIndex) const override { return bombIndex == 0 ? 2 : 4; }
    } table;
    game->isHaveBomb = true;
    box_template = ThemeBoxTemplate();
    ThemeBox& ordinary = MakeBox(3, 7);
    EXPECT_FALSE(ordinary.IsBombBox());
    EXPECT_TRUE(ordinary.energyIcon->gameObject().activeSelf());
    EXPECT_FALSE(ordinary.bombIcon->gameObject().activeSelf());

    eng::GameObject& object = eng::Instantiate(app().scene(), box_template);
    ThemeBox& bombBox = *object.GetComponent<ThemeBox>();
    // This box is put together by hand so that the bomb table, the freeze tables and the host are
    // set before Setup runs.
    bombBox.bombModuleConfig = &table;
    bombBox.freezeConfig = freezeTables;
    bombBox.SetBoxHost(&host);
    host.boxes.push_back(&bombBox);
    auto [theme, set] = Theme("theme4", 7);
    bombBox.Setup(4, theme, set, nullptr);
    EXPECT_TRUE(bombBox.IsBombBox());
    EXPECT_TRUE(bombBox.bombIcon->gameObject().activeSelf());
    EXPECT_FALSE(bombBox.energyIcon->gameObject().activeSelf());
    // Six taps, four of them counted. Taps 0 and 1 reach 2 and drop bomb 0, tap 2 is held by the
    // bomb on the board, taps 3 and 4 reach 4 and drop bomb 1, and tap 5 comes after the last
    // bomb.
    for (int tap = 0; tap < 6; ++tap) {
        host.bombOnBoard = tap == 2;  // a bomb on the board holds the count
        bombBox.OnClick();
    }
    EXPECT_EQ(host.bombs, (std::vector<int>{0, 1}));
    EXPECT_EQ(bombBox.SpawnedBomb(), 2);
    EXPECT_EQ(bombBox.SpawnedSticker(), 4) << "not counted with a bomb down, nor after the last";
}

}  // namespace
}  // namespace kyv::test
