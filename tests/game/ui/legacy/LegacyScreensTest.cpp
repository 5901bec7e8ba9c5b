/*
 * Covers the older screen classes: a popup that scales its panel, a plain screen, a fade effect
 * and a group that orders its screens. Show and hide events are written to a log, so the tests can
 * compare the order of the reports as well as the final state. Where an effect is involved, the
 * object stays active until the effect has run, and without one the switch happens within the
 * call. The tests therefore check once right after the call and again after enough frames have
 * passed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/legacy/LegacyScreens.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {
namespace {

constexpr float kFrame = 0.05f;
using Names = std::vector<std::string>;

class LegacyScreensTest : public ProcessStateTest {
  protected:
    eng::GameObject& Object(const std::string& name, eng::Transform* parent = nullptr) {
        return app.scene().CreateGameObjectWith<eng::RectTransform>(name, parent);
    }
    void Seconds(float seconds) {
        // Rounds to the nearest whole frame, so 0.35 s becomes 7 frames of 0.05 s.
        app.RunFrames(static_cast<int>(seconds / kFrame + 0.5f), kFrame);
    }
    // A template lets popups and screens share one recorder, as long as they offer these four
    // events. The listeners append to one log, so its order is the order in which the events
    // fired.
    template <typename Screen>
    void Record(Screen& screen) {
        screen.onShow.AddListener(eng::Delegate<void()>([this] { log.push_back("show"); }));
        screen.onShowDone.AddListener(eng::Delegate<void()>([this] { log.push_back("showDone"); }));
        screen.onHide.AddListener(eng::Delegate<void()>([this] { log.push_back("hide"); }));
        screen.onHideDone.AddListener(eng::Delegate<void()>([this] { log.push_back("hideDone"); }));
    }

    eng::Application app;
    Names log;
};

TEST_F(LegacyScreensTest, PopupScalesItsPanelInAndOutAndItsCloseButtonHidesIt) {
    eng::GameObject& object = Object("Popup");
    // The popup is inactive while its button and panel are assigned, so both are set before Show
    // switches it on.
    object.SetActive(false);
    auto& close = Object("Close", &object.transform()).AddComponent<eng::Button>();
    eng::GameObject& panel = Object("Panel", &object.transform());
    auto& popup = object.AddComponent<KYV::BasePopup>();
    popup.btnClose = eng::WeakRef<eng::Button>(&close);
    // The cast holds because Object creates its objects with a RectTransform as their transform.
    popup.mainPanel =
        eng::WeakRef<eng::RectTransform>(static_cast<eng::RectTransform*>(&panel.transform()));
    Record(popup);
    popup.Show();
    EXPECT_EQ(log, (Names{"show"}));
    // The panel is put at scale zero within Show itself, so no frame can show it at full size
    // before it grows.
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 0.0f);
    Seconds(0.35f);
    EXPECT_EQ(log, (Names{"show", "showDone"}));
    EXPECT_FLOAT_EQ(panel.transform().localScale().x, 1.0f);
    close.onClick().Invoke();
    // The flag drops as soon as the button is clicked, while the object stays active for the
    // shrinking. Code that asks whether the popup is shown gets a different answer from the two
    // during that time.
    EXPECT_FALSE(popup.IsShow);
    EXPECT_TRUE(object.activeSelf()) << "switched off when the panel has shrunk";
    Seconds(0.35f);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(log, (Names{"show", "showDone", "hide", "hideDone"}));
}

TEST_F(LegacyScreensTest, ScreenWithoutEffectSwitchesAtOnceAndHidesItsListedButtons) {
    eng::GameObject& object = Object("Screen");
    object.SetActive(false);
    auto& button = Object("Button", &object.transform()).AddComponent<eng::Button>();
    auto& screen = object.AddComponent<KYV::ScreenUI>();
    screen.listButtonHideOnClick.emplace_back(&button);
    int clicks = 0;
    screen.SetEvent(&button, [&] { ++clicks; });
    // The second call replaces the first handler, so one click must count 1 and not 2.
    screen.SetEvent(&button, [&] { ++clicks; });  // binding twice never doubles
    Record(screen);
    screen.Show();
    EXPECT_TRUE(object.activeSelf());
    // Without an effect the showing is finished inside the call, and showDone is reported before
    // show. This is the reverse of the animated popup, so a listener cannot rely on one order for
    // both.
    EXPECT_EQ(log, (Names{"showDone", "show"}));
    button.onClick().Invoke();
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.gameObject().activeSelf());
    // The click hid the button but left the screen open, so it takes a full hide and show to bring
    // the button back.
    screen.Hide();
    screen.Show();
    EXPECT_TRUE(button.gameObject().activeSelf()) << "the screen shows its buttons again";
}

TEST_F(LegacyScreensTest, FadeEffectRunsItsTimeThenReports) {
    eng::GameObject& object = Object("Faded");
    auto& group = object.AddComponent<eng::CanvasGroup>();
    auto& hide = object.AddComponent<KYV::EffectUI>();
    // The object carries an effect for hiding and none for showing, so one object covers both the
    // timed and the immediate path.
    hide.action = KYV::EffectUI::ActionType::HIDE;
    hide.effect = KYV::EffectUI::EffectType::GROUP_CANVAS_FADE;
    std::vector<bool> done;
    KYV::EffectUI::DoShowHide(object, false, [&](bool shown) { done.push_back(shown); });
    // The fade starts from full alpha and has not moved yet when the call returns. The object is
    // switched off and the callback runs once the fade is over.
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    Seconds(0.35f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(done, std::vector<bool>{false});
    KYV::EffectUI::DoShowHide(object, true, [&](bool shown) { done.push_back(shown); });
    EXPECT_TRUE(object.activeSelf()) << "no show effect: switched at once";
    // The callback receives the state that was asked for: false from the hide, then true from the
    // show, which reports before the call returns.
    EXPECT_EQ(done, (std::vector<bool>{false, true}));
}

TEST_F(LegacyScreensTest, GroupOrdersShownScreensAndHandsTheFocusBack) {
    eng::GameObject& root = Object("UIGroup");
    auto& group = root.AddComponent<KYV::UIGroup>();
    KYV::ScreenUI* screens[3] = {};
    for (int i = 0; i < 3; ++i) {
        eng::GameObject& object = Object("Screen" + std::to_string(i), &root.transform());
        object.SetActive(false);
        screens[i] = &object.AddComponent<KYV::ScreenUI>();
    }
    group.LocateGroup();
    app.RunFrames(1, kFrame);  // the group starts and listens to its screens
    group.ShowScreen(*screens[0]);
    group.ShowScreen(*screens[1]);
    // Show order counts up from 1 as screens open, and the focus goes to the latest one.
    EXPECT_EQ(screens[0]->ShowOrder, 1);
    EXPECT_EQ(screens[1]->ShowOrder, 2);
    EXPECT_FALSE(screens[0]->IsFocus);
    EXPECT_TRUE(screens[1]->IsFocus);
    EXPECT_TRUE(group.IsPauseGame());
    group.HideScreen(*screens[1], true);
    EXPECT_TRUE(screens[0]->IsFocus) << "the remaining shown screen gets the focus back";
    EXPECT_EQ(group.CountScreenShowing(), 1);
    // With this flag set, showing the third screen hides the first, which leaves one screen
    // showing and puts the order of the hidden one back to 0.
    screens[2]->isHideAllOtherScreen = true;
    group.ShowScreen(*screens[2]);
    EXPECT_EQ(group.CountScreenShowing(), 1);
    EXPECT_EQ(screens[0]->ShowOrder, 0);
}

}  // namespace
}  // namespace kyv::test
