/*
 * Plays through the sticker page as a player would: open it with a theme's box, move stickers from
 * the bar onto their slots, watch the picture fill with colour, then claim the gems and give the
 * box back to the board. The fixture supplies the page, a recording board, fake advertisements and
 * the gestures, while flags choose between dragging, tapping and scrolling. Bar stickers and slots
 * share an index, so sticker i belongs on slot i. Many steps are animated; a test has to let
 * enough time pass before the next check or tap. A further test compares screenshots.
 */
#include <algorithm>

#include "engine/log/LogCapture.h"
#include "engine/scene/Prefab.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/box/ThemeBoxTemplate.h"
#include "game/core/modules/pools/Pools.h"
#include "game/sticker/tab/StickerGeometry.h"
#include "game/ui/animation/HintHand.h"
#include "tests/game/sticker/StickerBookFixture.h"

namespace kyv::test {
namespace {

// A missing text yields a marker that matches no expected string, so the check fails with a
// readable message instead of reading through null.
std::string TextOf(const eng::WeakRef<eng::Text>& text) {
    return text.Get() ? text.Get()->text() : "<none>";
}
// Looks at the whole hierarchy: a button that is active itself but sits under a hidden parent does
// not count as shown.
bool Shown(const eng::WeakRef<eng::Button>& button) {
    return button.Get() != nullptr && button.Get()->gameObject().activeInHierarchy();
}

// The page is inactive from the start, yet it must already be in the registry, since the board
// looks it up before anyone has opened it.
TEST_F(StickerBookTest, TheBoardFindsThePageBeforeItFirstShows) {
    EXPECT_FALSE(tab->gameObject().activeInHierarchy());
    EXPECT_EQ(Pool::Get<TabSticker>(), tab);
}

TEST_F(StickerBookTest, ABoardThemeBoxOpensThePageWithItsThemeAndIsHandedBackOnTheClaim) {
    auto theme = catalogue->orderedThemeList.at(0);
    auto load = theme->GetMergeDataAsync();
    // The merge data arrives asynchronously, and the box cannot be set up without it, so frames
    // run before the result is read.
    Frames(3);
    ASSERT_NE(load.Result(), nullptr);
    eng::GameObject& boxObject = eng::Instantiate(app->scene(), ThemeBoxTemplate());
    auto* box = boxObject.GetComponent<ThemeBox>();
    ASSERT_NE(box, nullptr);
    box->Setup(0, theme, load.Result(), nullptr);

    // The page's tab is opened first and then filled from the box.
    EventDispatcher::RaiseEvent(nullptr, EventList::UI::SHOW_SCREEN_INGAME_TAB,
                                EventList::UI::ShowScreenTabData(1));
    ASSERT_TRUE(::app::StickerBoardLink::SetupStickerTab(*box));
    // Leaves time for the page's opening animation; the stickers are tapped only after it.
    Seconds(3.3f);
    EXPECT_EQ(tab->GoalCount(), static_cast<int>(load.Result()->stickerPositions.size()));
    EXPECT_EQ(TextOf(tab->claimTxt), "<sprite=0>" + std::to_string(load.Result()->objectCount));

    // Turned on after the page was filled and still in force, because the setting is read when a
    // tap arrives.
    Flags()->enableClickSticker = true;
    eng::PointerEventData tap;
    for (const auto& bar : tab->BarStickers()) {
        bar.Get()->OnPointerClick(tap);
        Frames(1);
    }
    // Covers the whole ending before the claim button is there: the bar fades, the picture zooms
    // out, fills with colour, and the buttons appear.
    Seconds(6.5f);
    tab->btnClaim.Get()->onClick().Invoke();
    ASSERT_EQ(board->completed.size(), 1u);
    // What comes back is a view in the sticker book's role wrapped around the board's box, so the
    // box has to be taken out of it for the comparison.
    auto* view = dynamic_cast<::app::StickerThemeBoxView*>(board->completed[0]);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Box(), box) << "the board gets its own box back";
}

TEST_F(StickerBookTest, AClaimedBoxTheBoardDoesNotHoldIsLeftAlone) {
    // Capturing has to begin before the call, because the log message is the one visible effect
    // the test checks.
    eng::LogCapture logs;
    ::app::StickerBoardLink link;
    TestThemeBox& stray = MadeBox({}, 0);
    // The stray box is not the link's own view type, so the link has nothing to finish. It must
    // say so and return rather than treat it as a board box.
    link.OnCompleteThemeBox(stray);
    EXPECT_TRUE(logs.Contains("A decorated theme's box is not on the board; nothing to finish"));
}

TEST_F(StickerBookTest, SetUpFitsThePictureAndPlacesEverySlotFromItsPercents) {
    TestThemeBox& box = BuiltInBox(0);
    Open(box);
    ASSERT_TRUE(tab->IsSetupDone());
    const MergeDataSO& merge = *box.merge;
    const int n = merge.objectCount;
    EXPECT_EQ(TextOf(tab->claimTxt), "<sprite=0>" + std::to_string(n));
    // The rewarded offer is labelled with twice the plain claim, both taken from objectCount. With
    // 8 objects the texts would show 8 and 16.
    EXPECT_EQ(TextOf(tab->rewardTxt), "<sprite=0>" + std::to_string(2 * n));
    EXPECT_EQ(TextOf(tab->infoTxt), "0/" + std::to_string(n));
    ASSERT_EQ(tab->GoalCount(), static_cast<int>(merge.stickerPositions.size()));

    const eng::Rect field = tab->mainThemeFieldRect.Get()->rect();
    const auto colour = tab->imageThemeFill.Get()->sprite();
    ASSERT_NE(colour, nullptr);
    // The size is worked out again from the field and the proportions of the colour picture, so it
    // holds for any field size. Slot sizes and positions below are percentages of this fitted
    // size, not of the field.
    const eng::Vec2 bg = StickerGeometry::FitPicture({field.width, field.height},
                                                     colour->rect().width / colour->rect().height);
    EXPECT_EQ(tab->imageThemeBg.Get()->rectTransform()->sizeDelta(), bg);
    EXPECT_EQ(tab->imageBorder.Get()->rectTransform()->sizeDelta(), (bg + eng::Vec2{15, 15}));
    EXPECT_NE(tab->imageThemeBg.Get()->sprite(), nullptr);
    // The colour layer starts empty and is filled only after the win, so the page opens with the
    // uncoloured picture.
    EXPECT_FLOAT_EQ(tab->imageThemeFill.Get()->fillAmount(), 0.0f);

    for (int i = 0; i < tab->GoalCount(); ++i) {
        const StickerPlacementData& slot = merge.stickerPositions[i];
        const eng::Vec2 size = StickerGeometry::GetStickerSize(slot.width, slot.height, bg);
        StickerImage* outline = Slot(i);
        ASSERT_NE(outline, nullptr);
        // StickerCount is the index from zero, while the number the player sees starts at one.
        EXPECT_EQ(outline->StickerCount(), i);
        EXPECT_EQ(outline->rectTransform.Get()->sizeDelta(), size) << slot.name;
        EXPECT_EQ(outline->rectTransform.Get()->anchoredPosition(),
                  StickerGeometry::GetStickerPos(slot.x, slot.y, size, bg))
            << slot.name;
        // Slot and bar sticker find their pictures by the slot's name: the slot shows the item's
        // outline and the bar its full sprite.
        EXPECT_EQ(outline->image.Get()->sprite(), merge.GetItemData(slot.name)->outlineSprite);
        ASSERT_NE(outline->GetStickerNumber(), nullptr);
        EXPECT_EQ(outline->GetStickerNumber()->number.Get()->text(), std::to_string(i + 1));
        StickerUI* bar = Bar(i);
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->StickerData()->stickerSpr, merge.GetItemData(slot.name)->defaultSprite);
        EXPECT_TRUE(bar->IsInteractable()) << "the bar has slid in";
    }
    // Zoomed in, the whole picture (every slot on it) is still inside the visible area.
    const auto area = tab->GetThemeDragHandle()->dragArea.Get()->GetWorldCorners();
    const auto picture = tab->imageThemeBg.Get()->rectTransform()->GetWorldCorners();
    EXPECT_GT(tab->GetThemeDragHandle()->rectTransform.Get()->localScale().x,
              tab->GetThemeDragHandle()->DefaultScale().x)
        << "the picture zoomed in from its resting scale";
    EXPECT_GE(picture[0].x, area[0].x - 0.5f);
    EXPECT_GE(picture[0].y, area[0].y - 0.5f);
    EXPECT_LE(picture[2].x, area[2].x + 0.5f);
    EXPECT_LE(picture[2].y, area[2].y + 0.5f);
}

TEST_F(StickerBookTest, ScrollingBarSpacesThreeStickersAcrossItsWidth) {
    // Set before opening, so the page lays out its bar for scrolling.
    Flags()->enableStickerScroll = true;
    Open(BuiltInBox(0));
    const float barWidth = tab->bottomBarRect.Get()->rect().width;
    const auto expected = StickerGeometry::ScrollingBarSpacing(barWidth, tab->stickerUIWidth);
    eng::HorizontalLayoutGroup* layout = tab->scrollContentLayout.Get();
    EXPECT_FLOAT_EQ(layout->spacing(), expected.spacing);
    // Left and right padding are the same rounded margin; a bar of 1080 with stickers of 260 would
    // give a spacing of 100 and a padding of 50.
    EXPECT_FLOAT_EQ(layout->padding().left, static_cast<float>(expected.margin));
    EXPECT_FLOAT_EQ(layout->padding().right, static_cast<float>(expected.margin));
    EXPECT_TRUE(tab->scrollRect.Get()->horizontal());
    for (const auto& bar : tab->BarStickers()) {
        EXPECT_TRUE(bar.Get()->gameObject().activeSelf()) << "every sticker is in the bar";
    }
}

TEST_F(StickerBookTest, WithoutScrollingAtMostThreeShowAndAPlacedOneRevealsTheNext) {
    std::vector<StickerPlacementData> slots;
    for (int i = 0; i < 6; ++i) {
        // Slots 10 percent wide at steps of 15 leave gaps of 5, so a copy dropped on one slot
        // cannot touch its neighbour. The last one ends at 85 percent, still inside the picture.
        slots.emplace_back("made_" + std::to_string(i + 1), 15.0f * i, 10.0f, 10.0f, 10.0f);
    }
    Flags()->enableStickerScroll = false;
    Open(MadeBox(slots, 6));
    // Lists the numbers of the bar stickers that are switched on, counted from one as on the
    // labels.
    auto visible = [this] {
        std::vector<int> shown;
        for (const auto& bar : tab->BarStickers()) {
            if (bar.Get()->gameObject().activeSelf()) {
                shown.push_back(bar.Get()->StickerCount() + 1);
            }
        }
        return shown;
    };
    EXPECT_EQ(visible(), (std::vector<int>{1, 2, 3}));
    EXPECT_FALSE(tab->scrollRect.Get()->horizontal());
    EXPECT_FLOAT_EQ(tab->scrollContentLayout.Get()->spacing(), 0.0f);
    // Indices count from zero, so this places sticker 2. It leaves the bar, 1 and 3 stay, and 4 is
    // the next hidden one to fill the free place.
    DragOnto(1, 1);
    Frames(2);
    EXPECT_EQ(TextOf(tab->infoTxt), "1/6");
    EXPECT_EQ(visible(), (std::vector<int>{1, 3, 4}));
}

TEST_F(StickerBookTest, ACopyDroppedOnItsOwnSlotIsPlacedAndOnAnotherBouncesBack) {
    Open(BuiltInBox(0));
    StickerUI* first = Bar(0);
    // Onto the second slot: back to the bar, not pickable until the bounce ends.
    DragOnto(0, 1);
    EXPECT_EQ(TextOf(tab->infoTxt), "0/" + std::to_string(tab->GoalCount()));
    EXPECT_FALSE(first->IsInteractable()) << "bouncing back";
    EXPECT_EQ(first->MovingSticker(), nullptr) << "the copy went back to the pool";
    EXPECT_TRUE(first->stickerImg.Get()->gameObject().activeSelf());
    // Just past the end of the bounce. From here the sticker can be picked again and sits exactly
    // at its resting place.
    Seconds(0.65f);
    EXPECT_TRUE(first->IsInteractable());
    EXPECT_EQ(first->stickerImg.Get()->transform().localPosition(), eng::Vec3{});

    // Onto its own slot: placed, and the bar sticker goes a frame later.
    DragOnto(0, 0);
    EXPECT_EQ(TextOf(tab->infoTxt), "1/" + std::to_string(tab->GoalCount()));
    ASSERT_EQ(tab->Placed().size(), 1u);
    // A placed copy becomes a child of its slot, so it moves and scales with the picture; half a
    // second later it has settled on the slot's centre.
    EXPECT_EQ(tab->Placed()[0].Get()->transform().parent(), &Slot(0)->transform());
    EXPECT_FALSE(Slot(0)->GetStickerNumber()->gameObject().activeSelf()) << "number hidden";
    EXPECT_FALSE(first->gameObject().activeSelf());
    Seconds(0.5f);
    EXPECT_EQ(tab->Placed()[0].Get()->rectTransform.Get()->anchoredPosition(), eng::Vec2{});
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Audio.STICKER_HOLD"), sounds.end());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Audio.STICKER_RELEASE_COMPLETE"),
              sounds.end());
}

TEST_F(StickerBookTest, DoubleTapWithinThreeTenthsOfASecondPlacesTheSticker) {
    Open(BuiltInBox(0));
    const std::string none = "0/" + std::to_string(tab->GoalCount());
    const eng::Vec2 where = ScreenOf(*Bar(0));
    Tap(where);
    // Longer than the 0.3 s window, so this tap cannot pair with a later one.
    Seconds(0.5f);
    EXPECT_EQ(TextOf(tab->infoTxt), none) << "a single tap does nothing";
    Tap(where);  // 0.35 s after the last: a new first tap
    Frames(19);
    EXPECT_EQ(TextOf(tab->infoTxt), none);
    Tap(where);  // about 0.35 s after
    // Waits out the window again; otherwise the next tap could join the last one and place the
    // sticker too early.
    Seconds(0.5f);
    EXPECT_EQ(TextOf(tab->infoTxt), none) << "taps 0.35 s apart do not pair";
    Tap(where);
    Frames(13);
    Tap(where);  // about 0.25 s after
    // Checked right after the second tap, while the copy is still on its way. Panning now would
    // move the slot under it, so the handle stays locked until the copy has landed.
    EXPECT_FALSE(tab->GetThemeDragHandle()->IsInteractable()) << "no panning while it flies";
    Seconds(0.5f);
    EXPECT_EQ(TextOf(tab->infoTxt), "1/" + std::to_string(tab->GoalCount()));
    EXPECT_TRUE(tab->GetThemeDragHandle()->IsInteractable());
    EXPECT_EQ(tab->Placed()[0].Get()->transform().parent(), &Slot(0)->transform());
}

TEST_F(StickerBookTest, WithTapPlacementOnOneTapPlaces) {
    Flags()->enableClickSticker = true;
    Open(BuiltInBox(0));
    // The third sticker is used to show that a tap sends the tapped one to its own slot, not
    // simply the first one in the bar.
    Tap(ScreenOf(*Bar(2)));
    Seconds(0.5f);
    EXPECT_EQ(TextOf(tab->infoTxt), "1/" + std::to_string(tab->GoalCount()));
    EXPECT_EQ(tab->Placed()[0].Get()->transform().parent(), &Slot(2)->transform());
}

TEST_F(StickerBookTest, WithScrollingAMostlyHorizontalGestureScrollsAndADiagonalOneDrags) {
    Flags()->enableStickerScroll = true;
    Open(BuiltInBox(0));
    StickerUI* bar = Bar(0);
    eng::PointerEventData sideways;
    sideways.position = ScreenOf(*bar);
    // 12 across against 5 up is mostly sideways and goes to the scroll view, so no copy is taken.
    // The diagonal below, 8 against 8, has no sideways excess and counts as a drag.
    sideways.delta = {12.0f, 5.0f};
    bar->OnBeginDrag(sideways);
    EXPECT_TRUE(bar->IsHorizontalScroll());
    EXPECT_EQ(bar->MovingSticker(), nullptr);
    // Ending the gesture clears the scroll mark; if it stayed, the next gesture on this sticker
    // would begin in the wrong state.
    bar->OnEndDrag(sideways);
    EXPECT_FALSE(bar->IsHorizontalScroll());

    eng::PointerEventData diagonal;
    diagonal.position = ScreenOf(*bar);
    diagonal.delta = {8.0f, -8.0f};
    bar->OnBeginDrag(diagonal);
    EXPECT_FALSE(bar->IsHorizontalScroll());
    EXPECT_TRUE(bar->IsBeginDrag());
    ASSERT_NE(bar->MovingSticker(), nullptr);
    // The copy takes on the zoom of the picture, so it appears as large as the slot it is to
    // cover.
    EXPECT_FLOAT_EQ(bar->MovingSticker()->transform().localScale().x,
                    tab->GetThemeDragHandle()->ZoomInScale());

    // Without scrolling the same sideways gesture drags.
    Flags()->enableStickerScroll = false;
    StickerUI* other = Bar(1);
    sideways.position = ScreenOf(*other);
    other->OnBeginDrag(sideways);
    EXPECT_TRUE(other->IsBeginDrag());
}

// The ending is followed on one timeline from the last drop: by 0.3 s the bar is gone, by 3.0 s
// the picture has zoomed out and begun to fill, by 5.6 s it is fully coloured, and by 6.5 s the
// claim button is up.
TEST_F(StickerBookTest, TheLastStickerWinsClaimPaysNAndHandsTheBoxBackInOrder) {
    TestThemeBox& box = BuiltInBox(0);
    Open(box);
    const int n = tab->GoalCount();
    for (int i = 0; i < n; ++i) {
        DragOnto(i, i);
    }
    EXPECT_TRUE(tab->IsWin());
    // The way back is closed at once on the win, so the player cannot leave the page between the
    // last sticker and the claim.
    EXPECT_FALSE(tab->btnBack.Get()->gameObject().activeSelf());
    Seconds(0.3f);
    EXPECT_FALSE(tab->canvasSticker.Get()->gameObject().activeSelf()) << "the bar faded out";
    Seconds(2.7f);  // zoom out
    EXPECT_GT(tab->imageThemeFill.Get()->fillAmount(), 0.0f);
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "Audio.STICKER_THEME_COMPLETE"),
              sounds.end());
    EXPECT_EQ(tab->fireworkParticle.Get()->PlayCount(), 1);
    // The fireworks burst in their own colours over the picture, never as black stars.
    for (eng::Transform* star : tab->fireworkParticle.Get()->transform().children()) {
        const eng::Color colour = star->gameObject().GetComponent<eng::Image>()->color();
        EXPECT_GT(colour.a, 0.0f);
        // Black sums to 0 and white to 3, so a dark or uncoloured star falls well below the limit
        // of 2.
        EXPECT_GT(colour.r + colour.g + colour.b, 2.0f) << "a yellow or white star";
    }
    Seconds(2.6f);
    EXPECT_FLOAT_EQ(tab->imageThemeFill.Get()->fillAmount(), 1.0f);
    Seconds(0.9f);
    EXPECT_TRUE(Shown(tab->btnClaim));
    EXPECT_FALSE(Shown(tab->btnReward)) << "the rewarded offer is off";

    const int before = Gems();
    // Cleared so that the journal holds what the claim itself causes. The order is part of the
    // check: gems are granted first, then the board's tab opens, and the board gets its box after
    // that.
    journal.clear();
    tab->btnClaim.Get()->onClick().Invoke();
    EXPECT_EQ(Gems(), before + n);
    EXPECT_EQ(journal,
              (std::vector<std::string>{"Currency.CURRENCY_UPDATED " + std::to_string(n),
                                        "Currency.CURRENCY_FLY " + std::to_string(n),
                                        "UI.SHOW_SCREEN_INGAME_TAB 0", "board.OnCompleteThemeBox",
                                        "Gameplay.CLICK_FINISHED_BOX"}));
    ASSERT_EQ(board->completed.size(), 1u);
    EXPECT_EQ(board->completed[0], &box);
    EXPECT_FALSE(Shown(tab->btnClaim));
    // A reward answer that arrives after the claim must pay nothing, since this picture has
    // already been paid.
    tab->OnShowAdsComplete(n);
    EXPECT_EQ(Gems(), before + n) << "one grant per picture";
}

// Decorates the built-in first theme by taps, up to the buttons.
class StickerClaimTest : public StickerBookTest {
  protected:
    // Taps are passed straight to the bar stickers instead of through the screen, so it does not
    // matter which of them are visible. The final wait lasts until the buttons are up.
    void DecorateAll(TestThemeBox& box) {
        Flags()->enableClickSticker = true;
        Open(box);
        for (int i = 0; i < tab->GoalCount(); ++i) {
            tab->BarStickers()[i].Get()->OnPointerClick(tapData);
            Frames(1);
        }
        Seconds(6.5f);
    }
    // Exactly `count` other themes decorated.
    static void Decorate(int count) {
        Player()->collectionStateDict.clear();
        for (int i = 0; i < count; ++i) {
            Player()->SetCollectionState("other_" + std::to_string(i), CollectionState::Decorated);
        }
    }
    eng::PointerEventData tapData;
};

TEST_F(StickerClaimTest, TheRewardOfferNeedsTheFlagAndThreeDecoratedThemes) {
    struct Case {
        bool flag;
        int decorated;
        bool offered;
    };
    // The limit lies between 2 and 3 decorated themes, and with the flag off even 5 do not bring
    // the offer.
    const Case cases[] = {{true, 3, true}, {true, 2, false}, {false, 5, false}};
    DecorateAll(BuiltInBox(0));
    // The ending has already brought up a button. Both are hidden here and after each case, so
    // that ShowCenterHomeBtn is seen showing them afresh.
    tab->btnReward.Get()->gameObject().SetActive(false);
    tab->btnClaim.Get()->gameObject().SetActive(false);
    for (const Case& c : cases) {
        Flags()->enableRewardAdsSticker = c.flag;
        Decorate(c.decorated);
        tab->ShowCenterHomeBtn();
        EXPECT_EQ(Shown(tab->btnReward), c.offered) << c.flag << " " << c.decorated;
        if (c.offered) {
            // After two frames the reward button has begun to grow while the claim is active at
            // scale zero. Shown would not reveal the difference, so the scale is checked.
            Frames(2);
            EXPECT_GT(tab->btnReward.Get()->transform().localScale().x, 0.0f);
            EXPECT_FLOAT_EQ(tab->btnClaim.Get()->transform().localScale().x, 0.0f)
                << "the claim waits 0.8 s";
            // Past the 0.8 s wait and the growing that follows, so the claim has reached its full
            // size.
            Seconds(1.7f);
            EXPECT_FLOAT_EQ(tab->btnClaim.Get()->transform().localScale().x, 1.0f);
        } else {
            // With no offer there is nothing to wait for: a few frames are enough for the claim to
            // have begun growing.
            Frames(6);
            EXPECT_GT(tab->btnClaim.Get()->transform().localScale().x, 0.0f)
                << "the claim alone, at once";
        }
        tab->btnReward.Get()->gameObject().SetActive(false);
        tab->btnClaim.Get()->gameObject().SetActive(false);
    }
}

TEST_F(StickerClaimTest, ASkippedAdvertisementLeavesBothButtonsAndAWatchedOnePaysDouble) {
    Flags()->enableRewardAdsSticker = true;
    Decorate(3);
    TestThemeBox& box = BuiltInBox(0);
    DecorateAll(box);
    const int n = tab->GoalCount();
    ASSERT_TRUE(Shown(tab->btnReward));
    const int before = Gems();

    // Skipped and not ready are treated alike: nothing is paid, the box stays on the page, and
    // both buttons remain for another try.
    for (FakeAds::Reward answer : {FakeAds::Reward::Skipped, FakeAds::Reward::NotReady}) {
        ads->reward = answer;
        tab->btnReward.Get()->onClick().Invoke();
        EXPECT_EQ(Gems(), before);
        EXPECT_TRUE(Shown(tab->btnReward));
        EXPECT_TRUE(Shown(tab->btnClaim));
        EXPECT_TRUE(board->completed.empty());
    }
    ads->reward = FakeAds::Reward::Watched;
    tab->btnReward.Get()->onClick().Invoke();
    EXPECT_EQ(Gems(), before + 2 * n);
    // Three requests for one payment: the two that failed are recorded as well, each under the
    // same placement name.
    EXPECT_EQ(ads->placements,
              (std::vector<std::string>{"tabsticker", "tabsticker", "tabsticker"}));
    EXPECT_EQ(board->completed.size(), 1u);
}

TEST_F(StickerClaimTest, AfterASkipTheClaimStillPaysNAndWaitsForAnInterstitial) {
    Flags()->enableRewardAdsSticker = true;
    Decorate(4);
    DecorateAll(BuiltInBox(0));
    const int n = tab->GoalCount();
    const int before = Gems();
    // The skipped reward comes first to show that it does not use up the claim or change its
    // amount.
    ads->reward = FakeAds::Reward::Skipped;
    tab->btnReward.Get()->onClick().Invoke();
    ads->interstitialDue = true;
    tab->btnClaim.Get()->onClick().Invoke();
    EXPECT_EQ(ads->interstitialsShown, 1);
    EXPECT_EQ(Gems(), before) << "the grant waits for the interstitial";
    // Closing the interstitial releases the grant, which is n and not the double amount of the
    // rewarded offer.
    ads->Close();
    EXPECT_EQ(Gems(), before + n);
}

TEST_F(StickerBookTest, LeavingHalfDoneAndComingBackStartsFromAnEmptyPicture) {
    TestThemeBox& box = BuiltInBox(0);
    Open(box);
    DragOnto(0, 0);
    DragOnto(1, 1);
    ASSERT_EQ(tab->Placed().size(), 2u);
    journal.clear();
    tab->btnBack.Get()->onClick().Invoke();
    // Leaving a half-finished picture just switches the tab: no gems are paid and no box is handed
    // to the board.
    EXPECT_EQ(journal, (std::vector<std::string>{"UI.SHOW_SCREEN_INGAME_TAB 0"}));
    Seconds(1.0f);
    EXPECT_FALSE(tab->gameObject().activeSelf());

    // The same box again: progress is not kept, so count, bar and slots must look as they did on
    // the first opening.
    Open(box);
    EXPECT_TRUE(tab->Placed().empty());
    EXPECT_EQ(TextOf(tab->infoTxt), "0/" + std::to_string(tab->GoalCount()));
    EXPECT_EQ(tab->ActiveBarStickers().size(), static_cast<std::size_t>(tab->GoalCount()));
    for (int i = 0; i < tab->GoalCount(); ++i) {
        EXPECT_TRUE(Slot(i)->GetStickerNumber()->gameObject().activeSelf());
        // The first three must be in the bar; later ones may be hidden until a place becomes free.
        EXPECT_TRUE(Bar(i)->gameObject().activeSelf() || i >= 3);
        // Placed copies are children of their slot, so one that was not cleared would be counted
        // here. The number lives outside the slot and does not disturb the count.
        EXPECT_EQ(Slot(i)->transform().childCount(), 0) << "no sticker left on slot " << i;
    }
}

TEST_F(StickerBookTest, ThemeAfterThemeReusesThePooledPieces) {
    ASSERT_NE(BaseMono::Pools(), nullptr) << "the game's object pool";
    TestThemeBox& first = BuiltInBox(0);
    TestThemeBox& second = BuiltInBox(1);
    Open(first);
    DragOnto(0, 0);
    Open(second);
    Open(first);
    DragOnto(0, 0);
    // Counted only after both themes have been open and a sticker has been placed, so that pieces
    // made on first use are already included. Growth from here on would mean that pieces are
    // created anew instead of being reused.
    const std::size_t settled = app->scene().AllObjects(true).size();
    // Repeated rounds make even a single lost piece per opening add up to a visible difference.
    for (int round = 0; round < 3; ++round) {
        Open(second);
        Open(first);
        DragOnto(0, 0);
        DragOnto(1, 1);
    }
    Frames(2);
    EXPECT_EQ(app->scene().AllObjects(true).size(), settled)
        << "slots, numbers, bar stickers, copies and sparkles come back from the pool";
}

TEST_F(StickerBookTest, TheTutorialHandStaysUntilTheFirstInteractionEvenAPan) {
    TestThemeBox& box = BuiltInBox(0);
    Open(box);
    HintHand* hand = tab->tutorialHand.Get();
    EXPECT_TRUE(hand->IsVisible());
    // Going back is not an interaction with the picture, so the tutorial is still open on the next
    // visit.
    tab->btnBack.Get()->onClick().Invoke();
    Seconds(1.0f);
    Open(box);
    EXPECT_TRUE(hand->IsVisible()) << "leaving untouched keeps it";
    EXPECT_FALSE(Player()->isCompleteStickerTutorial);

    // A pan of the picture counts.
    eng::PointerEventData pan;
    pan.position = ScreenOf(*tab->GetThemeDragHandle());
    // Beginning the pan is enough; no movement is needed to finish the tutorial, store that in the
    // player's record and start the idle reminder.
    tab->GetThemeDragHandle()->OnBeginDrag(pan);
    EXPECT_FALSE(hand->IsVisible());
    EXPECT_TRUE(Player()->isCompleteStickerTutorial);
    EXPECT_TRUE(tab->IsReminderRunning());
    EXPECT_FALSE(tab->tutorialBanner.Get()->activeSelf());
    // Just past ten idle seconds, when the banner returns. The hand does not come back with it.
    Seconds(10.1f);
    EXPECT_TRUE(tab->tutorialBanner.Get()->activeSelf()) << "the idle reminder";

    tab->btnBack.Get()->onClick().Invoke();
    Seconds(1.0f);
    Open(box);
    EXPECT_FALSE(hand->IsVisible()) << "once done, never again";
}

// The page's picture always fits its area once zoomed; a handle with nothing to fit zooms on
// to its full scale and shows the pan's clamp.
TEST_F(StickerBookTest, APanBeforeTheZoomEndsMovesNothingAndIsClampedAfter) {
    // Emptied before the page opens, since the fit decides how far the picture zooms. With the fit
    // in place the whole picture is inside its area and there would be nothing to pan.
    tab->GetThemeDragHandle()->fitRect = {};
    Open(BuiltInBox(0), false);
    ThemeDragHandle* handle = tab->GetThemeDragHandle();
    Seconds(1.0f);
    EXPECT_FALSE(handle->IsInteractable()) << "zooming";
    const eng::Vec2 centre = ScreenOf(*handle);
    eng::PointerEventData pan;
    pan.position = centre;
    // The handle ignores gestures while it is zooming, so this one must neither move the picture
    // nor count as the tutorial's first interaction.
    handle->OnBeginDrag(pan);
    pan.position = centre + eng::Vec2{100, 0};
    handle->OnDrag(pan);
    EXPECT_EQ(handle->rectTransform.Get()->anchoredPosition(), eng::Vec2{});
    EXPECT_TRUE(tab->tutorialHand.Get()->IsVisible() == false) << "the hand is not out yet";
    EXPECT_FALSE(Player()->isCompleteStickerTutorial);

    // 3.3 s after opening in all, when the zoom has ended and the handle accepts gestures.
    Seconds(2.3f);
    ASSERT_TRUE(handle->IsInteractable());
    const eng::Vec2 limit = handle->PanLimit();
    EXPECT_GT(limit.x, 0.0f);
    // The gesture starts over from the centre, because the one begun during the zoom was ignored.
    pan.position = centre;
    handle->OnBeginDrag(pan);
    // Far beyond any limit on both axes and in opposite directions, so the picture stops at
    // +limit.x and -limit.y.
    pan.position = centre + eng::Vec2{5000, -5000};
    handle->OnDrag(pan);
    EXPECT_NEAR(handle->rectTransform.Get()->anchoredPosition().x, limit.x, 0.01f);
    EXPECT_NEAR(handle->rectTransform.Get()->anchoredPosition().y, -limit.y, 0.01f);
}

TEST_F(StickerBookTest, ATableWithoutSlotsWinsAtOnceAndAnUnknownNameTakesTheFirstSticker) {
    // With no slots, zero of zero are placed, which already counts as complete; there would be no
    // last sticker to trigger the win.
    Open(MadeBox({}, 0));
    EXPECT_EQ(TextOf(tab->infoTxt), "0/0");
    EXPECT_TRUE(tab->IsWin());

    // "MADE_2" matches the second item once case is ignored. "nobody" matches none and falls back
    // to item 0, so the slot still gets a sticker that can be placed.
    TestThemeBox& odd = MadeBox({{"MADE_2", 0, 0, 20, 20}, {"nobody", 50, 50, 20, 20}}, 2);
    Open(odd);
    EXPECT_EQ(Bar(0)->StickerData()->stickerSpr, odd.merge->itemDataList[1]->defaultSprite)
        << "names compare in lower case";
    EXPECT_EQ(Bar(1)->StickerData()->stickerSpr, odd.merge->itemDataList[0]->defaultSprite);
    EXPECT_EQ(tab->imageThemeBg.Get()->sprite(), nullptr) << "no white picture";
}

// Asks for real pixel output, which the other page tests do without, since it is needed to compare
// screenshots.
class StickerPictureTest : public StickerBookTest {
  protected:
    bool WantsPixels() const override { return true; }
};

TEST_F(StickerPictureTest, ADecoratedPictureIsDrawnInColour) {
    TestThemeBox& box = BuiltInBox(1);
    Open(box);
    Picture("sticker-white.png");
    for (int i = 0; i < tab->GoalCount(); ++i) {
        DragOnto(i, i);
    }
    Seconds(6.5f);
    Picture("sticker-decorated.png");
    auto whiteShot = eng::Texture::Load(dataFolder.Path() / "sticker-white.png");
    auto decoratedShot = eng::Texture::Load(dataFolder.Path() / "sticker-decorated.png");
    // Stops here if either picture could not be read, because both pointers are used right after.
    ASSERT_TRUE(whiteShot && decoratedShot);
    const std::vector<std::uint8_t>& white = whiteShot->pixels();
    const std::vector<std::uint8_t>& decorated = decoratedShot->pixels();
    const int w = whiteShot->width();
    const int h = whiteShot->height();
    // The picture's middle: mostly white before, coloured after.
    auto saturated = [&](const std::vector<std::uint8_t>& rgba) {
        int count = 0;
        int total = 0;
        for (int y = h / 3; y < 2 * h / 3; y += 4) {
            for (int x = w / 4; x < 3 * w / 4; x += 4) {
                // Four bytes per pixel, rows from the first on. The cast comes before the
                // multiplication, so the index is computed in the wider type.
                const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
                const int hi = std::max({rgba[i], rgba[i + 1], rgba[i + 2]});
                const int lo = std::min({rgba[i], rgba[i + 1], rgba[i + 2]});
                // The spread between the strongest and weakest channel measures colour: (200, 120,
                // 90) gives 110 and counts, while white and any grey give 0 and do not.
                count += hi - lo > 60 ? 1 : 0;
                ++total;
            }
        }
        return static_cast<double>(count) / total;
    };
    // Compared with the first shot rather than with a fixed value, as that one may contain some
    // colour too. The share has to rise by more than 20 points of a hundred.
    EXPECT_GT(saturated(decorated), saturated(white) + 0.2)
        << "white " << saturated(white) << " decorated " << saturated(decorated);
    EXPECT_TRUE(Shown(tab->btnClaim));
}

}  // namespace
}  // namespace kyv::test
