#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/EventList.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/features/rating/PopupRating.h"
#include "game/features/rating/RatingModule.h"
#include "game/ui/navigation/UIModule.h"
#include "game/ui/popups/BasePopupController.h"
#include "tests/app/AssembledGameTest.h"

namespace app {
namespace {

// The rating question in the assembled game, asked after a claimed theme (the sticker
// page's "Gameplay.CLICK_FINISHED_BOX"), at most once a local day, across restarts.
class RatingSceneTest : public test::AssembledGameTest {
  protected:
    RatingSceneTest() : AssembledGameTest({2025, 3, 1, 23, 0, 0}) {}

    void Claim() {
        kyv::EventDispatcher::RaiseEvent(nullptr, kyv::EventList::GamePlay::COMPLETE_STICKER);
        Frames(40);
    }
    static kyv::PopupRating* Shown() {
        auto* ui = kyv::ModuleProvider::Get<kyv::UIModule>();
        auto* popup =
            ui->GetPopupController(kyv::ScreenGroupTypes::Global)->GetPopup<kyv::PopupRating>();
        return popup != nullptr && popup->gameObject().activeInHierarchy() ? popup : nullptr;
    }
    static void Close() {
        if (kyv::PopupRating* popup = Shown()) {
            popup->btnClose.Get()->onClick().Invoke();
        }
    }
    // The "respond" values of the "rate_collection" lines analytics.jsonl holds, in order;
    // read once the game has quit, which writes the last lines.
    std::vector<int> Responds() const {
        std::vector<int> responds;
        std::ifstream in(dataFolder.Path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            const nlohmann::json event = nlohmann::json::parse(line);
            if (event.value("name", "") != "rate_collection") {
                continue;
            }
            const nlohmann::json& params = event["params"];
            EXPECT_TRUE(params.contains("order_id") && params.contains("collection_id"));
            EXPECT_TRUE(params.contains("gem")) << "on top of the user state";
            responds.push_back(params.value("respond", -1));
        }
        return responds;
    }
};

TEST_F(RatingSceneTest, TheQuestionComesOnceADayAcrossARestartAndAgainAfterMidnight) {
    LaunchToBoard(8);
    ASSERT_FALSE(HasFatalFailure());
    Claim();
    kyv::PopupRating* popup = Shown();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->groupQuestions.Get()->activeSelf());

    // Like: the answer replaces the question without closing.
    popup->btnLike.Get()->onClick().Invoke();
    Frames(2);
    EXPECT_FALSE(popup->groupQuestions.Get()->activeSelf());
    EXPECT_TRUE(popup->groupLike.Get()->activeSelf());
    EXPECT_NE(Shown(), nullptr);
    popup->listBtnOks.front().Get()->onClick().Invoke();
    Frames(40);
    EXPECT_EQ(Shown(), nullptr);

    Claim();
    EXPECT_EQ(Shown(), nullptr) << "once a day";
    Relaunch();
    ASSERT_FALSE(HasFatalFailure());
    Claim();
    EXPECT_EQ(Shown(), nullptr) << "a restart on the same day keeps it asked";

    // Past midnight (closed over it): asked again, from the question, not the last answer.
    eng::Clock::Advance(eng::kTicksPerSecond * 3600 * 2);
    Relaunch();
    ASSERT_FALSE(HasFatalFailure());
    Claim();
    popup = Shown();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->groupQuestions.Get()->activeSelf());
    EXPECT_FALSE(popup->groupLike.Get()->activeSelf());
    popup->btnDislike.Get()->onClick().Invoke();
    Frames(2);
    EXPECT_TRUE(popup->groupDislike.Get()->activeSelf());
    Close();
    Frames(40);

    // Over midnight while running: the time service's day change allows it again.
    eng::Clock::Advance(eng::kTicksPerSecond * 3600 * 24);
    Frames(120);
    Claim();
    EXPECT_NE(Shown(), nullptr);

    // The like, then the dislike, were reported; nothing else answered.
    app_.reset();
    EXPECT_EQ(Responds(), (std::vector<int>{1, 0}));
}

}  // namespace
}  // namespace app
