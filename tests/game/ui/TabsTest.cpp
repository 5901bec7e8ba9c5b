/*
 * Checks tab controllers in two settings: a small one built from recording pages, and the home
 * screen's own tab bar. A tab change starts from a button press, a direct OnChangeTab() call or an
 * event, and its effects are read from the page hooks, the slide positions, the button sizes, the
 * played sounds and the focus notifications. Hooks and start positions are checked right after a
 * change, end positions and active states after 30 frames, when the slides are over.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/events/list/AudioEvents.h"
#include "game/ui/home/ScreenHome.h"
#include "game/ui/tabs/BaseTabButton.h"
#include "game/ui/tabs/BaseTabController.h"
#include "game/ui/tabs/BaseTabUI.h"
#include "tests/game/ui/UiTestScene.h"

namespace kyv::test {
namespace {

// Also the distance a page slides: a page that is off screen rests at +1080 or -1080.
constexpr float kPageWidth = 1080.0f;

// A page that notes its hooks with the index it was handed.
class RecordingPage : public SlideTabUI {
  public:
    // Must be set before any hook runs, because Note() does not check it for null.
    Journal* journal = nullptr;

  protected:
    void Note(const std::string& what) {
        journal->push_back("P" + std::to_string(Index()) + "." + what);
    }
    // The data is the index of the page being left, or the page's own index on the first show. The
    // any_cast throws if a controller hands over anything but an int. The call is passed on to
    // SlideTabUI so that the page still slides.
    void BeforeShow(const std::any& data) override {
        Note("BeforeShow(" + std::to_string(std::any_cast<int>(data)) + ")");
        SlideTabUI::BeforeShow(data);
    }
    void AfterShow() override { Note("AfterShow"); }
    // Mirrors BeforeShow: here the index is that of the page coming in.
    void BeforeDismiss(const std::any& data) override {
        Note("BeforeDismiss(" + std::to_string(std::any_cast<int>(data)) + ")");
        SlideTabUI::BeforeDismiss(data);
    }
    void AfterDismiss() override {
        Note("AfterDismiss");
        SlideTabUI::AfterDismiss();
    }
};

class TabsTest : public UiTestScene {
  protected:
    void SetUp() override {
        UiTestScene::SetUp();
        // Registered with `this` as owner, so the base fixture's TearDown removes it together with
        // the focus listener.
        EventDispatcher::RegisterListener<EventList::Audio::PlayAudioData>(
            this, EventList::Audio::PLAY_AUDIO,
            EventDispatcher::TypedCallback<EventList::Audio::PlayAudioData>(
                [this](const EventList::Audio::PlayAudioData& data) {
                    sounds.push_back(data.id);
                }));
    }

    // A tab controller of three recording pages, 1080 wide, and three buttons.
    void BuildWithTestTabs(int pageCount = 3) {
        // The tabs are added in the callback that runs before the module is initialised, so the
        // first tab change has already happened when Build() returns.
        Build([&](eng::GameObject& root) {
            eng::GameObject& holder =
                scene().CreateGameObjectWith<eng::RectTransform>("TestTabs", &root.transform());
            auto& holderRect = static_cast<eng::RectTransform&>(holder.transform());
            holderRect.SetSizeDelta({kPageWidth, 1000});
            tabs = &holder.AddComponent<BaseTabController>();
            for (int i = 0; i < pageCount; ++i) {
                eng::GameObject& page = scene().CreateGameObjectWith<eng::RectTransform>(
                    "Page" + std::to_string(i), &holder.transform());
                // Pages take their size from the holder, whose width therefore sets the slide
                // distance.
                static_cast<eng::RectTransform&>(page.transform()).StretchToParent();
                auto& recording = page.AddComponent<RecordingPage>();
                recording.journal = &journal;
                tabs->tabs.emplace_back(&recording);
                pages.push_back(&recording);
            }
            // The number of buttons stays at three whatever `pageCount` is, which lets a test
            // create a mismatch.
            for (int i = 0; i < 3; ++i) {
                eng::GameObject& button = scene().CreateGameObjectWith<eng::RectTransform>(
                    "Button" + std::to_string(i), &holder.transform());
                button.AddComponent<eng::Image>();
                auto& engineButton = button.AddComponent<eng::Button>();
                auto& tab = button.AddComponent<ScaleTabButton>();
                tab.btn = eng::WeakRef<eng::Button>(&engineButton);
                tab.buttonRect = eng::WeakRef<eng::RectTransform>(
                    &static_cast<eng::RectTransform&>(button.transform()));
                // The first size is for the selected tab, the second for the others.
                tab.SetupButton({400, 200}, {300, 200});
                tabs->tabButtons.emplace_back(&tab);
                buttons.push_back(&engineButton);
            }
            // Without pages there is nothing to point the default tab at, and pages[0] would be
            // out of range.
            if (!pages.empty()) {
                tabs->defaultTab = eng::WeakRef<BaseTabUI>(pages[0]);
            }
        });
    }

    eng::Vec2 Position(int page) {
        return static_cast<eng::RectTransform&>(pages[static_cast<std::size_t>(page)]->transform())
            .anchoredPosition();
    }
    bool Active(int page) {
        return pages[static_cast<std::size_t>(page)]->gameObject().activeSelf();
    }

    // The scene owns the controller, pages and buttons; these pointers are filled in by
    // BuildWithTestTabs() and are null or empty before it.
    BaseTabController* tabs = nullptr;
    std::vector<RecordingPage*> pages;
    std::vector<eng::Button*> buttons;
    std::vector<std::string> sounds;
};

TEST_F(TabsTest, TheFirstChangeShowsTheDefaultPageInPlace) {
    BuildWithTestTabs();
    EXPECT_EQ(tabs->CurrentTabIndex(), 0);
    // Page 0 was shown from its own index; the others were active and slid away.
    EXPECT_EQ(journal.front(), "P0.BeforeShow(0)");
    // Checked before any frame has run: the default page is in place at once and does not slide
    // in.
    EXPECT_EQ(Position(0), (eng::Vec2{0, 0}));
    // Half a second, in which the two other pages finish sliding away and are switched off.
    Frames(30);
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
    EXPECT_FALSE(Active(2));
    EXPECT_EQ(Position(0), (eng::Vec2{0, 0}));
}

TEST_F(TabsTest, PagesSlideFromAndToTheSideOfTheirTab) {
    BuildWithTestTabs();
    Frames(30);
    journal.clear();
    tabs->OnChangeTab(2);
    // The new page comes later in the list, so the old one is dismissed first; each is
    // handed the other's index.
    EXPECT_EQ(journal, (Journal{"P0.BeforeDismiss(2)", "P2.BeforeShow(0)"}));
    // Tab 2 lies to the right of tab 0, so its page starts one width to the right at +1080 and
    // moves to 0, while page 0 leaves towards -1080.
    EXPECT_EQ(Position(2), (eng::Vec2{kPageWidth, 0}));
    EXPECT_EQ(pages[2]->targetPosition(), (eng::Vec2{0, 0}));
    EXPECT_EQ(pages[2]->slideDirection(), MoveDirections::RightToLeft);
    EXPECT_EQ(pages[0]->targetPosition(), (eng::Vec2{-kPageWidth, 0}));
    Frames(30);
    EXPECT_EQ(Position(2), (eng::Vec2{0, 0}));
    EXPECT_EQ(Position(0), (eng::Vec2{-kPageWidth, 0}));
    EXPECT_TRUE(Active(2));
    EXPECT_FALSE(Active(0));

    journal.clear();
    tabs->OnChangeTab(0);
    // Page 0 comes earlier in the list: it is shown before page 2 is dismissed.
    EXPECT_EQ(journal, (Journal{"P0.BeforeShow(2)", "P2.BeforeDismiss(0)"}));
    EXPECT_EQ(Position(0), (eng::Vec2{-kPageWidth, 0}));
    // The mirror case: page 0 returns from -1080 to 0 and page 2 leaves towards +1080.
    EXPECT_EQ(pages[0]->slideDirection(), MoveDirections::LeftToRight);
    EXPECT_EQ(pages[2]->targetPosition(), (eng::Vec2{kPageWidth, 0}));
    Frames(30);
    EXPECT_EQ(Position(0), (eng::Vec2{0, 0}));
    EXPECT_EQ(Position(2), (eng::Vec2{kPageWidth, 0}));
}

TEST_F(TabsTest, SwitchingBackMidSlideStopsTheDismissal) {
    BuildWithTestTabs();
    Frames(30);
    tabs->OnChangeTab(1);
    // Three frames are 0.05 s, so page 0 is still sliding out when it is called back.
    Frames(3);
    journal.clear();
    tabs->OnChangeTab(0);
    Frames(30);
    // Page 0's interrupted slide never reached its after-dismiss hook.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "P0.AfterDismiss"), 0);
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
}

TEST_F(TabsTest, ClicksPlayTheTabSoundOnlyWhenTheTabChanges) {
    BuildWithTestTabs();
    Frames(30);
    // Set-up may already have recorded focus changes and hooks; they must not count below.
    focus.clear();
    journal.clear();
    // Tab 0 is already selected, so neither the press nor the direct call may have an effect.
    buttons[0]->Press();
    tabs->OnChangeTab(0);
    EXPECT_TRUE(sounds.empty());
    EXPECT_TRUE(focus.empty());
    EXPECT_TRUE(journal.empty());
    // A real change gives exactly one sound and one focus notification.
    buttons[1]->Press();
    EXPECT_EQ(sounds, (std::vector<std::string>{"Audio.HOME_TAB_CHANGE"}));
    EXPECT_EQ(tabs->CurrentTabIndex(), 1);
    EXPECT_EQ(focus.size(), 1u);
    // The buttons change size over several frames, so the sizes are read after the animation.
    Frames(30);
    // The selected button widened, the old one shrank back.
    auto size = [&](int i) {
        return static_cast<eng::RectTransform&>(buttons[static_cast<std::size_t>(i)]->transform())
            .sizeDelta();
    };
    EXPECT_EQ(size(1), (eng::Vec2{400, 200}));
    EXPECT_EQ(size(0), (eng::Vec2{300, 200}));
}

TEST_F(TabsTest, HomeBarButtonsTakeFortyAndThirtyPercentOfTheWidth) {
    Build();
    Frames(30);  // the module's start lays the bar out
    auto* home = ui->GetScreen<ScreenHome>()->homeTabController.Get();
    ASSERT_NE(home, nullptr);
    std::vector<float> widths;
    for (const auto& entry : home->tabButtons) {
        // The cast is unchecked and relies on the home bar being made of ScaleTabButtons.
        auto* button = static_cast<ScaleTabButton*>(entry.Get());
        widths.push_back(button->buttonRect.Get()->sizeDelta().x);
        EXPECT_FLOAT_EQ(button->focusSize().x, 1080.0f * 0.4f);
        EXPECT_FLOAT_EQ(button->unFocusSize().x, 1080.0f * 0.3f);
    }
    ASSERT_EQ(widths.size(), 3u);
    // The first tab is the selected one and gets 40 %: 1080 * 0.4 = 432. The other two get 1080 *
    // 0.3 = 324 each, and 432 + 324 + 324 fills the 1080 exactly.
    EXPECT_FLOAT_EQ(widths[0], 432.0f);
    EXPECT_FLOAT_EQ(widths[1], 324.0f);
    EXPECT_FLOAT_EQ(widths[2], 324.0f);
}

TEST_F(TabsTest, AnUnknownTabFromAnEventIsRefusedAndReported) {
    Build();
    Frames(30);
    auto* home = ui->GetScreen<ScreenHome>()->homeTabController.Get();
    focus.clear();
    // Index 7 is past the bar's three tabs. The controller must log an error and keep its current
    // page showing, without a focus notification.
    EventDispatcher::RaiseEvent(this, EventList::UI::SHOW_SCREEN_HOME_TAB,
                                EventList::UI::ShowScreenTabData(7));
    EXPECT_TRUE(
        logs.Contains(eng::LogLevel::Error, "Tab controller TabBarHolder has no page for tab 7"));
    EXPECT_EQ(home->CurrentTabIndex(), 0);
    EXPECT_TRUE(home->CurrentTab()->gameObject().activeSelf());
    EXPECT_TRUE(focus.empty());
    // A known tab from the same event switches, whether or not the home screen shows.
    EventDispatcher::RaiseEvent(this, EventList::UI::SHOW_SCREEN_HOME_TAB,
                                EventList::UI::ShowScreenTabData(2));
    EXPECT_EQ(home->CurrentTabIndex(), 2);
}

TEST_F(TabsTest, FewerPagesThanButtonsIsReportedAtSetUp) {
    // Two pages against the three buttons the helper always makes.
    BuildWithTestTabs(2);
    EXPECT_TRUE(
        logs.Contains(eng::LogLevel::Error, "Tab controller TestTabs has 2 pages for 3 buttons"));
    // The mismatch is only reported; the default page is still selected.
    EXPECT_EQ(tabs->CurrentTabIndex(), 0);
}

}  // namespace
}  // namespace kyv::test
