/*
 * Pits the score kept in the hub's secure store against the one on the leader board and checks
 * which of them the score service returns, keeps or submits. A test writes each side directly
 * through the fixture's helpers, calls the score service, then reads both sides back. Callback
 * results land in one shared optional that is not reset between calls, so it tells something only
 * about the last call that wrote to it. Reading a best score can itself change the local one,
 * which makes the order of the checks matter.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/services/placeholders/LeaderBoardMock.h"
#include "tests/game/services/HubFixture.h"

namespace KYV::test {
namespace {

// The score, board and account services the hub binds, with the hub's secure store.
class ScoreServicesTest : public HubFixture {
  protected:
    // A fatal failure in here keeps the test body from running, so Score() can dereference the
    // hub's pointer without a check of its own.
    void SetUp() override {
        HubFixture::SetUp();
        Launch();
        ASSERT_TRUE(hub->IsServicesSetUp());
        ASSERT_NE(hub->Score(), nullptr);
    }
    // Asked from the hub at each call instead of being kept, so a test that relaunches does not go
    // on using a reference from before the restart.
    IScoreService& Score() { return *hub->Score(); }
    ILeaderBoardService& Board() { return *hub->LeaderBoard(); }
    // The board name doubles as the store key. Writing here goes past the score service, so no
    // comparison decides whether the value is kept.
    void Local(const std::string& board, int value) { hub->DataSecure().SetInt(board, value); }
    void OnBoard(const std::string& board, int value) {
        Board().SubmitPlayerScore(board, value, {});
    }
    // The answer a callback got, or none when it was never called.
    std::optional<bool> answer;
    // The callback captures the fixture and may only run while the test is alive.
    IScoreService::Callback Record() {
        return [this](bool result) { answer = result; };
    }
};

TEST_F(ScoreServicesTest, HighBoardsKeepTheHigherOfTheLocalAndTheBoardValue) {
    bool fromServer = true;
    Local("high", 120);
    EXPECT_EQ(Score().GetBestHighScore("high", fromServer), 120);
    EXPECT_FALSE(fromServer);
    // The board has no score yet, so 120 counts as better and is sent. The second submission
    // compares 120 with 120: a tie is no improvement, and the callback gets false.
    EXPECT_TRUE(Score().SubmitBestHighScore("high", Record()));
    EXPECT_EQ(answer, true);
    EXPECT_EQ(Board().GetPlayerScore("high", 0), 120);
    EXPECT_FALSE(Score().SubmitBestHighScore("high", Record()));
    EXPECT_EQ(answer, false);

    Local("other", 50);
    OnBoard("other", 80);
    // The board's 80 beats the local 50, and this read also writes 80 to the local store. That is
    // why 80 is then refused as a new best and 81 is accepted.
    EXPECT_EQ(Score().GetBestHighScore("other", fromServer), 80);
    EXPECT_TRUE(fromServer);
    EXPECT_EQ(Score().GetLocalScore("other"), 80);
    EXPECT_FALSE(Score().SetNewBestHighScore(80, "other"));
    EXPECT_TRUE(Score().SetNewBestHighScore(81, "other"));
    EXPECT_EQ(Score().GetLocalScore("other"), 81);
}

TEST_F(ScoreServicesTest, LowBoardsTreatZeroAsNoScore) {
    bool fromServer = true;
    OnBoard("low", 40);
    EXPECT_EQ(Score().GetBestLowScore("low", fromServer), 0);  // no local score: not adopted
    EXPECT_FALSE(fromServer);
    // With nothing stored locally 55 is taken as the best, although the board already holds a
    // lower 40.
    EXPECT_TRUE(Score().SetNewBestLowScore(55, "low"));
    EXPECT_EQ(Score().GetLocalScore("low"), 55);

    Local("low2", 60);
    OnBoard("low2", 40);
    EXPECT_EQ(Score().GetBestLowScore("low2", fromServer), 40);
    EXPECT_TRUE(fromServer);
    EXPECT_EQ(Score().GetLocalScore("low2"), 40);
    // The read above made 40 the local best. 45 is worse, 0 is refused although it is numerically
    // lower, and 30 is a real improvement.
    EXPECT_FALSE(Score().SetNewBestLowScore(45, "low2"));
    EXPECT_FALSE(Score().SetNewBestLowScore(0, "low2"));
    EXPECT_TRUE(Score().SetNewBestLowScore(30, "low2"));
    EXPECT_TRUE(Score().SubmitBestLowScore("low2", Record()));
    EXPECT_EQ(Board().GetPlayerScore("low2", 0), 30);
    // Nothing is known under this name, so nothing is sent, yet the callback is still answered.
    EXPECT_FALSE(Score().SubmitBestLowScore("missing", Record()));
    EXPECT_EQ(answer, false);
}

TEST_F(ScoreServicesTest, TwoBoardsAreSubmittedTogetherWhenEitherImproved) {
    Local("a", 10);
    Local("b", 20);
    OnBoard("a", 10);
    OnBoard("b", 5);
    int calls = 0;
    // "a" ties at 10 while "b" improves from 5 to 20; one improvement is enough. The counter adds
    // successful answers only, so 1 means a single success for the pair.
    EXPECT_TRUE(Score().SubmitBestHighScore2("a", "b", [&calls](bool ok) { calls += ok ? 1 : 0; }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Board().GetPlayerScore("a", 0), 10);
    EXPECT_EQ(Board().GetPlayerScore("b", 0), 20);
    EXPECT_FALSE(Score().SubmitBestHighScore2("a", "b", Record()));
    // A lower submission overwrites.
    OnBoard("a", 3);
    EXPECT_EQ(Board().GetPlayerScore("a", 0), 3);
}

TEST_F(ScoreServicesTest, TheBoardIsForgottenAtRestartWhileLocalBestsStay) {
    Local("high", 120);
    Score().SubmitBestHighScore("high", {});
    Relaunch();
    // The -1 is the caller's own default for a board without a score. The 120 below can then only
    // come from the secure store.
    EXPECT_EQ(Board().GetPlayerScore("high", -1), -1);
    EXPECT_EQ(Score().GetBestHighScore("high"), 120);
}

TEST_F(ScoreServicesTest, TheAccountIsAlwaysTheFixedOne) {
    ILoginService& login = *hub->Login();
    std::vector<bool> answers;
    login.Login(
        "Ann", [&answers](bool ok) { answers.push_back(ok); }, false);
    login.IsHaveServerName([&answers](bool ok) { answers.push_back(ok); });
    login.SubmitName("Bo", [&answers](bool ok) { answers.push_back(ok); });
    // No frame runs in between, so all three answers came inside their calls. The names given,
    // "Ann" and "Bo", leave the account's id and name as they are.
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(login.GetUserId(), "Cheater");
    EXPECT_EQ(login.GetUserName(), "Cheater");
    EXPECT_TRUE(login.IsLoggedIn());
    EXPECT_TRUE(login.IsSubmitCountry());
    EXPECT_EQ(login.GetCountry(), "");
    bool called = false;
    // The request returns without having called its callback, so code that waits for this answer
    // must not depend on getting one at once.
    Board().RequestPlayerScore("high", [&called](bool) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_EQ(Board().GetLastResult(), "");
}

}  // namespace
}  // namespace KYV::test
