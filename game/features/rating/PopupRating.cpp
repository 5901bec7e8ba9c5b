/*
 * Runs the rating popup by switching between three groups: the question, the reply to a like and
 * the reply to a dislike. BeforeShow resets to the question, and each answer is reported before
 * its reply replaces the question.
 */
#include "game/features/rating/PopupRating.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickBinding.h"
#include "game/board/catalogue/LevelDataSO.h"
#include "game/core/host/Controllers.h"
#include "game/services/analytics/IAnalyticsHub.h"
#include "game/services/analytics/TrackingEvents.h"

namespace kyv {
namespace {

void SetShown(const eng::WeakRef<eng::GameObject>& group, bool shown) {
    if (eng::GameObject* object = group.Get()) {
        object->SetActive(shown);
    }
}

void RateUs() {
    // The review service is looked up at each call; where none takes the role, the like ends with
    // a log line and the popup still shows its reply.
    if (auto* review = KYV::Controllers::FindByRole<IInAppReview>()) {
        review->RateUs();
        return;
    }
    eng::Log::Info("RateUs: no in-app review on this platform");
}

}  // namespace

void PopupRating::InitAwake() {
    BasePopupUI::InitAwake();
    eng::BindClick(btnLike.Get(), *this, &PopupRating::OnBtnLikeClick);
    eng::BindClick(btnDislike.Get(), *this, &PopupRating::OnBtnDislikeClick);
    for (const auto& ok : listBtnOks) {
        eng::BindClick(ok.Get(), *this, &PopupRating::SafeDismiss);
    }
}

void PopupRating::BeforeShow(const std::any& data) {
    BasePopupUI::BeforeShow(data);
    // The reply from the previous show may still be active, so all groups are hidden before the
    // question appears.
    DisableAllGroups();
    SetShown(groupQuestions, true);
}

void PopupRating::DisableAllGroups() {
    SetShown(groupQuestions, false);
    SetShown(groupLike, false);
    SetShown(groupDislike, false);
}

void PopupRating::Report(bool isLike) const {
    // With no theme set, the report carries order 0 and an empty id.
    KYV::PushAnalyticEvent(KYV::TrackingEvent::RateCollection(
        currentRatingTheme ? currentRatingTheme->order : 0,
        currentRatingTheme ? currentRatingTheme->id : std::string(), isLike));
}

void PopupRating::OnBtnLikeClick() {
    Report(true);
    RateUs();
    SetShown(groupQuestions, false);
    SetShown(groupLike, true);
}

void PopupRating::OnBtnDislikeClick() {
    Report(false);
    SetShown(groupQuestions, false);
    SetShown(groupDislike, true);
}

}  // namespace kyv
