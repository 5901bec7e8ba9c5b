#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/input/EventSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/level/IBoardThemeBox.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/features/tutorial/FirstStepsGuide.h"
#include "game/features/tutorial/HighLightCanvas.h"
#include "game/features/tutorial/TutorialModule.h"
#include "game/ui/animation/HintHand.h"
#include "game/ui/ingame/ScreenInGame.h"
#include "game/ui/navigation/UIModule.h"
#include "tests/app/AssembledGameTest.h"
#include "tests/app/SavedGameRecords.h"

namespace app {
namespace {

using Step = kyv::FirstStepsGuide::Step;

// A new player's first minutes in the assembled game, played through the real input: the
// overlay leaves only the theme box open and the hand presses on it; once a piece has
// dropped the hand drags one piece onto its twin; the first merge ends the tutorial, which
// a relaunch does not show again.
class TutorialScenarioTest : public test::AssembledGameTest {
  protected:
    static kyv::FirstStepsGuide* Guide() { return kyv::Pool::Get<kyv::FirstStepsGuide>(); }
    static kyv::HighLightCanvas* Overlay() { return kyv::Pool::Get<kyv::HighLightCanvas>(); }
    static kyv::HintHand* Hand() { return Overlay() ? Overlay()->handTut.Get() : nullptr; }

    // Where an element of the interface is on the screen (the interface is an overlay).
    static eng::Vec2 ScreenOfUi(const eng::Transform& element) {
        return eng::RectTransformUtility::WorldToScreenPoint(nullptr, element.position());
    }
    bool SettingsShown() const {
        return kyv::ModuleProvider::Get<kyv::UIModule>()->IsShowingPopupIn(
            kyv::ScreenGroupTypes::Ingame);
    }
};

TEST_F(TutorialScenarioTest, FirstStepsLeadThroughATapAndAMergeAndStayFinishedAfterARelaunch) {
    PlayFirstSteps();
    DrawFrames();
    LaunchToBoard(7);
    ASSERT_TRUE(Level()->IsCreatedLevel());
    Frames(90);
    ASSERT_NE(Guide(), nullptr);
    ASSERT_EQ(Guide()->CurrentStep(), Step::Tap);
    ASSERT_TRUE(Overlay()->IsAreaOpen());
    ASSERT_TRUE(Guide()->OpenArea().has_value());
    const eng::Rect open = *Guide()->OpenArea();

    // The hand presses where the box is, inside the one open rectangle.
    kyv::IBoardThemeBox& box = *Level()->ThemeBoxes().front();
    const eng::Vec2 boxOnScreen = Screen(box.BoxPosition());
    EXPECT_TRUE(open.Contains(boxOnScreen));
    ASSERT_NE(Hand(), nullptr);
    EXPECT_TRUE(Hand()->IsVisible());
    EXPECT_TRUE(open.Contains(ScreenOfUi(Hand()->transform()))) << "the hand points at the box";
    Picture("tutorial-tap.png");

    // Outside the open rectangle nothing answers: the settings button, a drag in the jar.
    auto* screen = kyv::ModuleProvider::Get<kyv::UIModule>()->GetScreen<kyv::ScreenInGame>();
    const eng::Vec2 settings = ScreenOfUi(screen->btnSettings.Get()->transform());
    ASSERT_FALSE(open.Contains(settings));
    Tap(settings, 40);
    EXPECT_FALSE(SettingsShown()) << "the dark takes the tap";
    auto [a, b] = EqualPair();
    if (a != nullptr) {
        const std::size_t before = Level()->Items().size();
        DragPieceOnto(*a, *b);
        Frames(60);
        EXPECT_EQ(Level()->Items().size(), before) << "no merge through the dark";
    }
    EXPECT_EQ(Guide()->CurrentStep(), Step::Tap);

    // The tap the hand asks for drops a piece; the guide turns to the merge once a pair lies
    // in the jar (more taps on the box while none does).
    for (int tap = 0; tap < 12 && Guide()->CurrentStep() == Step::Tap; ++tap) {
        const std::size_t before = Level()->Items().size();
        Tap(Guide()->OpenArea()->center(), 40);
        Frames(30);
        EXPECT_GT(Level()->Items().size(), before) << "the open box takes the tap";
    }
    ASSERT_EQ(Guide()->CurrentStep(), Step::Merge);
    EXPECT_FALSE(Overlay()->IsAreaOpen()) << "the jar is free for the drag";
    EXPECT_TRUE(Hand()->IsVisible());
    std::tie(a, b) = EqualPair();
    ASSERT_NE(a, nullptr);
    Picture("tutorial-merge.png");
    const std::size_t before = Level()->Items().size();
    DragPieceOnto(*a, *b);
    Frames(60);
    EXPECT_LT(Level()->Items().size(), before) << "the pair merged";
    EXPECT_EQ(Guide()->CurrentStep(), Step::Done);
    EXPECT_FALSE(Hand()->IsVisible());
    EXPECT_TRUE(kyv::ModuleProvider::Get<kyv::TutorialModule>()->Save()->hasFinishedTutLevel1);

    Relaunch();
    ASSERT_TRUE(Level()->IsCreatedLevel());
    Frames(120);
    EXPECT_EQ(Guide()->CurrentStep(), Step::Idle) << "a finished tutorial does not come back";
    EXPECT_FALSE(Overlay()->IsAreaOpen());
    EXPECT_FALSE(Hand()->IsVisible());
    Tap(settings, 40);
    EXPECT_TRUE(SettingsShown()) << "nothing blocks the screen any more";
    Picture("tutorial-relaunch.png");
    const nlohmann::json saved = test::SavedRecordWith(
        test::SavedGameRecords(dataFolder.Path(), dataFolder.Path() / "scratch"),
        "hasFinishedTutLevel1");
    ASSERT_TRUE(saved.is_object());
    EXPECT_TRUE(saved["hasFinishedTutLevel1"].get<bool>());
}

}  // namespace
}  // namespace app
