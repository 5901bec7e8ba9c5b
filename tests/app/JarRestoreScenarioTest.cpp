#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/board/level/IBoardThemeBox.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// The assembled game with its real board and configuration, headless and drawn off screen:
// the jar is played nearly full through the player's taps on the theme box, and the game is
// quit and started again ten times. The saved board holds no positions: every start drops
// the same pieces in again, and every one of them must come to lie inside the jar. Set
// MJ_KEEP_SCREENSHOTS to a folder to keep the pictures.
class JarRestoreScenarioTest : public test::AssembledGameTest {
  protected:
    static float LidBottom() {
        return kyv::Pool::Get<kyv::GamePlayGroup>()->upperBox->bounds().min().y;
    }
    // The highest top of a piece that has landed in the jar.
    static float PileTop() {
        float top = -1e9f;
        for (kyv::Item* item : Level()->Items()) {
            if (item->col2D != nullptr && item->rb2D != nullptr && item->IsInGameplayField() &&
                item->rb2D->velocity().Length() < 0.5f) {
                top = std::max(top, item->col2D->bounds().max().y);
            }
        }
        return top;
    }
    // The pieces whose middle lies outside the jar, with where they lie.
    static std::vector<std::string> PiecesOutsideTheJar() {
        std::vector<std::string> outside;
        for (kyv::Item* item : Level()->Items()) {
            const eng::Vec3 at = item->transform().position();
            if (!IsInsideJar(at)) {
                outside.push_back(item->ItemId() + " at (" + std::to_string(at.x) + ", " +
                                  std::to_string(at.y) + ")");
            }
        }
        return outside;
    }
    // Runs until every saved piece is back and the jar has come to rest.
    void RunUntilRestored(std::size_t pieces) {
        for (int i = 0; i < 1200 && Level()->Items().size() < pieces; ++i) {
            Frames(1);
        }
        Frames(240);
    }
};

TEST_F(JarRestoreScenarioTest, AFullJarComesBackInsideTheJarAfterEachOfTenRestarts) {
    LaunchToBoard(52);
    ASSERT_FALSE(HasFatalFailure());
    Frames(180);
    ASSERT_FALSE(Level()->ThemeBoxes().empty());
    // Taps on the box drop one more piece each, until the landed pile reaches the lid.
    kyv::IBoardThemeBox* box = Level()->ThemeBoxes().front();
    for (int tap = 0; tap < 120 && PileTop() < LidBottom(); ++tap) {
        TapBoard(box->BoxPosition());
        Frames(30);
    }
    Frames(240);
    const std::vector<std::string> played = Pieces();
    ASSERT_GT(played.size(), 20u);
    ASSERT_EQ(PiecesOutsideTheJar(), std::vector<std::string>{}) << "before the first restart";

    for (int run = 1; run <= 10; ++run) {
        SCOPED_TRACE("restart " + std::to_string(run));
        if (run == 10) {
            DrawFrames();  // for the picture of the last one
        }
        Relaunch();
        ASSERT_FALSE(HasFatalFailure());
        RunUntilRestored(played.size());
        EXPECT_EQ(Pieces(), played);
        EXPECT_EQ(PiecesOutsideTheJar(), std::vector<std::string>{});
    }
    EXPECT_TRUE(Picture("jar_after_ten_restarts.png"));
}

}  // namespace
}  // namespace app
