#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/async/Waits.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/board/catalogue/CollectionConfig.h"
#include "game/board/catalogue/LevelDataSO.h"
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

// A board saved with far more pieces than the jar holds (the pile stands well above the
// drop line) comes back, and then rests as a poured pile does: soon after the last piece
// lands it stays where it fell, instead of swelling with pieces that appeared inside it,
// and woken it does not slump.
TEST_F(JarRestoreScenarioTest, AnOverfullBoardComesBackAndRestsWithoutSwelling) {
    constexpr int kPieces = 110;
    LaunchToBoard(47);
    ASSERT_FALSE(HasFatalFailure());
    Level()->StartCoroutine([](kyv::LevelController* at, int count) -> eng::Task<void> {
        const std::string id = at->collectionConfig->runtimeThemeList.front()->id;
        for (int p = static_cast<int>(at->Items().size()); p < count; ++p) {
            co_await at->SpawnItem(id, id + "_" + std::to_string(1 + p % 7), p % 3, false);
            co_await eng::WaitForSeconds(0.1);
        }
    }(Level(), kPieces));
    for (int i = 0; i < 3000 && Level()->Items().size() < static_cast<std::size_t>(kPieces); ++i) {
        Frames(1);
    }
    Frames(120);
    ASSERT_EQ(Level()->Items().size(), static_cast<std::size_t>(kPieces));

    Relaunch();
    ASSERT_FALSE(HasFatalFailure());
    for (int i = 0; i < 3000 && Level()->Items().size() < static_cast<std::size_t>(kPieces); ++i) {
        Frames(1);
    }
    ASSERT_EQ(Level()->Items().size(), static_cast<std::size_t>(kPieces));
    float top = -1e9f;
    for (kyv::Item* item : Level()->Items()) {
        top = std::max(top, item->transform().position().y);
    }
    EXPECT_GT(top, kyv::Pool::Get<kyv::GamePlayGroup>()->SpawnPosY() + 2.0f)
        << "the pile never rose above the drop line";

    // Ten seconds after the last piece came, the pile holds still: no piece is pushed out of
    // another any more.
    Frames(600);
    const auto positions = [] {
        std::vector<eng::Vec2> at;
        for (kyv::Item* item : Level()->Items()) {
            const eng::Vec3 p = item->transform().position();
            at.push_back({p.x, p.y});
        }
        return at;
    };
    const auto movedSince = [&positions](const std::vector<eng::Vec2>& before) {
        const std::vector<eng::Vec2> now = positions();
        std::vector<float> moved;
        for (std::size_t i = 0; i < before.size(); ++i) {
            moved.push_back(eng::Vec2::Distance(now[i], before[i]));
        }
        return moved;
    };
    const std::vector<eng::Vec2> rested = positions();
    const int awakeAtRest = app_->scene().GetSystem<eng::PhysicsWorld2D>()->awakeBodyCount();
    Frames(180);
    const std::vector<float> still = movedSince(rested);
    for (std::size_t i = 0; i < still.size(); ++i) {
        EXPECT_LT(still[i], 0.05f)
            << Level()->Items()[i]->ItemId() << " still moves (" << awakeAtRest << " bodies awake)";
    }
}

}  // namespace
}  // namespace app
