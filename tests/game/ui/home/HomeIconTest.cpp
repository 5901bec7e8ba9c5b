/*
 * Checks how a home icon goes from hidden to locked to usable as the number of decorated themes
 * grows. The tests write decorated themes into the pooled player record and raise the theme event,
 * and the icon reacts by switching its own object, its lock, its level text and its button. The
 * fixture builds icons with reveal level 3 and unlock level 5, so 2, 3, 4 and 5 themes cover both
 * thresholds. The record has to hold its starting themes before an icon is made, because the icon
 * takes its first state from them.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/app/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/GamePlayEvents.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"
#include "game/ui/home/icons/BaseButtonHomeIconUI.h"
#include "tests/support/ProcessStateTest.h"

namespace kyv::test {
namespace {

class HomeIconTest : public ProcessStateTest {
  protected:
    // An icon with reveal level 3 and unlock level 5 (no unlock text when `withText` is off).
    BaseButtonHomeIconUI& MakeIcon(bool withText = true) {
        eng::GameObject& object = app.scene().CreateGameObjectWith<eng::RectTransform>("Icon");
        // The object stays inactive while it is wired, so the icon starts up with its references
        // and levels already in place.
        object.SetActive(false);
        auto& button = object.AddComponent<eng::Button>();
        eng::GameObject& lock =
            app.scene().CreateGameObjectWith<eng::RectTransform>("Lock", &object.transform());
        auto& icon = object.AddComponent<BaseButtonHomeIconUI>();
        icon.btn = eng::WeakRef<eng::Button>(&button);
        icon.iconLock = eng::WeakRef<eng::GameObject>(&lock);
        // When this is skipped, txtUnlockLevel stays an empty reference, which is the case the
        // test of the icon without text depends on.
        if (withText) {
            eng::GameObject& label =
                app.scene().CreateGameObjectWith<eng::RectTransform>("Lvl", &object.transform());
            icon.txtUnlockLevel = eng::WeakRef<eng::Text>(&label.AddComponent<eng::Text>());
        }
        icon._revealLevel = 3;
        icon._unlockLevel = 5;
        object.SetActive(true);
        // One frame lets the icon start and apply the current theme count. With 2 themes it has
        // switched its own object off again by the time it is returned.
        app.RunFrames(1, 1.0f / 60.0f);
        return icon;
    }

    void Decorate(int count) {
        auto player = Pool::Get<PlayerSecret>();
        for (int i = 0; i < count; ++i) {
            // The running number gives each theme a new key across calls: Decorate(2) writes
            // theme_0 and theme_1, and a later CompleteTheme adds theme_2. A repeated key would
            // overwrite an entry and leave the count unchanged.
            player->collectionStateDict["theme_" + std::to_string(decorated_++)] =
                CollectionState::Decorated;
        }
    }
    void CompleteTheme() {
        // The record is changed before the event goes out, so a listener that counts themes during
        // the event already finds the new one.
        Decorate(1);
        EventDispatcher::RaiseEvent(this, EventList::GamePlay::COMPLETE_THEME);
    }

    static bool Locked(const BaseButtonHomeIconUI& icon) {
        return icon.iconLock.Get()->activeSelf();
    }

    eng::Application app;
    int decorated_ = 0;
};

TEST_F(HomeIconTest, HiddenThenLockedThenUsableAsThemesAreDecorated) {
    Decorate(2);
    BaseButtonHomeIconUI& icon = MakeIcon();
    EXPECT_FALSE(icon.gameObject().activeSelf()) << "2 themes: hidden";
    EXPECT_EQ(icon.txtUnlockLevel.Get()->text(), "Lvl.5");

    CompleteTheme();  // 3
    EXPECT_TRUE(icon.gameObject().activeSelf());
    EXPECT_TRUE(Locked(icon));
    EXPECT_TRUE(icon.txtUnlockLevel.Get()->gameObject().activeSelf());
    EXPECT_FALSE(icon.btn.Get()->interactable());

    CompleteTheme();  // 4
    EXPECT_TRUE(Locked(icon));

    CompleteTheme();  // 5
    EXPECT_FALSE(Locked(icon));
    EXPECT_FALSE(icon.txtUnlockLevel.Get()->gameObject().activeSelf());
    EXPECT_TRUE(icon.btn.Get()->interactable());
}

TEST_F(HomeIconTest, WithoutUnlockTextTheIconIsNeverLocked) {
    Decorate(3);
    BaseButtonHomeIconUI& icon = MakeIcon(false);
    EXPECT_TRUE(icon.gameObject().activeSelf());
    // 3 themes is below the unlock level of 5, yet the button and the lock stay as authored.
    EXPECT_TRUE(icon.btn.Get()->interactable());
    EXPECT_TRUE(Locked(icon));
    CompleteTheme();
    EXPECT_TRUE(icon.btn.Get()->interactable());
}

TEST_F(HomeIconTest, DestroyedIconHearsNoMoreThemes) {
    Decorate(4);
    BaseButtonHomeIconUI& kept = MakeIcon();
    // Taken while one icon exists, this is a relative baseline, so the check holds however many
    // other listeners are registered.
    const std::size_t listenersOfOneIcon = EventDispatcher::ListenerCount();
    BaseButtonHomeIconUI& gone = MakeIcon();
    ASSERT_GT(EventDispatcher::ListenerCount(), listenersOfOneIcon);
    app.scene().Destroy(gone.gameObject());
    // A frame runs after the destroy request before the listeners are counted again.
    app.RunFrames(1, 1.0f / 60.0f);
    EXPECT_EQ(EventDispatcher::ListenerCount(), listenersOfOneIcon)
        << "the destroyed icon still listens";

    // The theme reaches the icon that is left (a listener of the freed one would touch freed
    // memory here).
    ASSERT_TRUE(Locked(kept));
    CompleteTheme();  // 5
    EXPECT_FALSE(Locked(kept));
}

}  // namespace
}  // namespace kyv::test
