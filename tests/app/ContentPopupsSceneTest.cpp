/*
 * Drives the content loader's popups inside the launched game and checks what is on screen.
 * Requests enter from two sides: the tests call the loader's popup interface directly, or invoke
 * the buttons a player would press. Frames are then run so the popup can appear, animate or close,
 * and the result is read back from the UI module's popup layers and from the texts under the
 * popup. The fixture's loader and popup pointers are shared by the tests and are set once the game
 * has launched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/content/RemoteContentController.h"
#include "game/content/popups/ContentPopupsUI.h"
#include "game/content/popups/PopupDownloadContent.h"
#include "game/content/popups/PopupLoadingContent.h"
#include "game/content/popups/PopupNewContent.h"
#include "game/content/popups/PopupNoInternet.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/ui/effects/FlyText.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/BasePopupController.h"
#include "game/ui/popups/settings/PopupSettings.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// The theme loader's popups in the assembled game: the loader finds the object that shows
// them, and each popup appears, changes and closes as the loader and the player ask.
class ContentPopupsSceneTest : public test::AssembledGameTest {
  protected:
    // Launch has to come first, because the loader is looked up in the pool of the running game.
    // The cast proves that the loader found the real popup object and not some other
    // implementation of the interface.
    void SetUp() override {
        AssembledGameTest::SetUp();
        Launch();
        loader = kyv::Pool::Get<kyv::RemoteContentController>();
        ASSERT_NE(loader, nullptr);
        popups = loader->Popups();
        ASSERT_NE(dynamic_cast<kyv::ContentPopupsUI*>(popups), nullptr);
    }
    // Returns the popup only while it is active in the hierarchy. A missing layer, a popup not
    // found in it and a hidden popup all give null, so the tests can use null to mean "not on
    // screen".
    template <typename T>
    static T* Shown() {
        auto* ui = kyv::ModuleProvider::Get<kyv::UIModule>();
        kyv::BasePopupController* layer =
            ui->TryGetPopupControllerContains(typeid(T), kyv::ScreenGroupTypes::Base);
        T* popup = layer != nullptr ? layer->GetPopup<T>() : nullptr;
        return popup != nullptr && popup->gameObject().activeInHierarchy() ? popup : nullptr;
    }
    // Collects the texts in the order the child search returns them and skips a FlyText without a
    // Text. Comparing the whole list also catches a message shown twice.
    std::vector<std::string> FlyTextsUnder(eng::GameObject& parent) const {
        std::vector<std::string> texts;
        for (kyv::FlyText* fly : parent.GetComponentsInChildren<kyv::FlyText>()) {
            if (eng::Text* text = fly->text.Get()) {
                texts.push_back(text->text());
            }
        }
        return texts;
    }

    // Plain pointers into the launched game, which the fixture does not free.
    kyv::RemoteContentController* loader = nullptr;
    kyv::IRemoteContentPopups* popups = nullptr;
};

TEST_F(ContentPopupsSceneTest, TheLoadingPopupShowsTheLoadersTextAndOnlyTheLoaderClosesIt) {
    popups->ShowLoadingContent();
    popups->SetLoadingContentText("Loading deep_blue 40%");
    Frames(2);
    kyv::PopupLoadingContent* popup = Shown<kyv::PopupLoadingContent>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->loadingTxt.Get()->text(), "Loading deep_blue 40%");
    EXPECT_EQ(popup->btnClose.Get(), nullptr) << "nothing lets the player close it";
    EXPECT_EQ(popup->btnBgClose.Get(), nullptr);
    popups->DismissLoadingContent();
    Frames(2);
    EXPECT_EQ(Shown<kyv::PopupLoadingContent>(), nullptr);
}

// The loader's "Please Wait!!!" goes over the popup it names; a retry with no pass running
// starts the start-up pass again and closes the popup.
TEST_F(ContentPopupsSceneTest, RetryRunsTheStartUpAgainAndClosesThePopup) {
    popups->ShowNoInternet();
    Frames(30);
    kyv::PopupNoInternet* popup = Shown<kyv::PopupNoInternet>();
    ASSERT_NE(popup, nullptr);

    // The second argument names the popup that the text must appear over, which is why the search
    // below starts at that popup's own object.
    popups->ShowFlyText("Please Wait!!!", "PopupNoInternet");
    Frames(2);
    EXPECT_EQ(FlyTextsUnder(popup->gameObject()), std::vector<std::string>{"Please Wait!!!"});

    // The retry is meant to start a pass only when none is running, so an unfinished start-up pass
    // would spoil the test.
    ASSERT_FALSE(loader->IsRunningInitial());
    // Must come before the click; otherwise an "InitialLoad" logged earlier could satisfy the
    // check.
    logs.Clear();
    popup->retryBtn.Get()->onClick().Invoke();
    Frames(30);
    EXPECT_TRUE(logs.Contains("InitialLoad")) << "the retry starts the pass again";
    EXPECT_EQ(Shown<kyv::PopupNoInternet>(), nullptr);
}

TEST_F(ContentPopupsSceneTest, TheNewContentPopupBecomesClosableAndItsPlayButtonGrowsEachTime) {
    // The second showing proves that the animation resets: the button ended the first at scale 1.0
    // and must be below 0.5 again when the popup reopens.
    for (int showing = 0; showing < 2; ++showing) {
        popups->ShowNewContent();
        // One frame is enough for the popup to show while the button is still small; after the 60
        // frames below it has reached full size.
        Frames(1);
        kyv::PopupNewContent* popup = Shown<kyv::PopupNewContent>();
        ASSERT_NE(popup, nullptr) << "showing " << showing;
        eng::Button* play = popup->playNowBtn.Get();
        EXPECT_LT(play->transform().localScale().x, 0.5f) << "it starts small";
        Frames(60);
        EXPECT_FLOAT_EQ(play->transform().localScale().x, 1.0f);
        EXPECT_TRUE(popup->btnClose.Get()->gameObject().activeSelf());
        play->onClick().Invoke();
        Frames(30);
        EXPECT_EQ(Shown<kyv::PopupNewContent>(), nullptr) << "play now closes it";
    }
}

// The in-game settings open the full download; without a host to fetch from, its download
// button ends in the connection error over the popup, and the bar stays empty.
TEST_F(ContentPopupsSceneTest, TheSettingsOpenTheFullDownloadWhoseErrorsShowOverIt) {
    auto* ui = kyv::ModuleProvider::Get<kyv::UIModule>();
    // Reaches the download popup along the player's path, from the in-game settings button to the
    // download button, with frames after each press for the next popup to open.
    ui->GetScreen<kyv::ScreenInGame>()->btnSettings.Get()->onClick().Invoke();
    Frames(30);
    auto* settings = app_->scene().FindObjectOfType<kyv::PopupSettingsIngame>();
    ASSERT_NE(settings, nullptr);
    settings->btnDownload.Get()->onClick().Invoke();
    Frames(30);
    kyv::PopupDownloadContent* popup = Shown<kyv::PopupDownloadContent>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->processTxt.Get()->text(), "0%");

    popup->downloadBtn.Get()->onClick().Invoke();
    // The error arrives after an unknown number of frames, so the loop stops at the first text.
    // The limit of 600 frames lets the test fail at the comparison below rather than wait forever.
    for (int i = 0; i < 600 && FlyTextsUnder(popup->gameObject()).empty(); ++i) {
        Frames(1);
    }
    EXPECT_EQ(FlyTextsUnder(popup->gameObject()),
              std::vector<std::string>{"Error: No internet connection"});
    EXPECT_EQ(popup->processTxt.Get()->text(), "0%");
}

}  // namespace
}  // namespace app
