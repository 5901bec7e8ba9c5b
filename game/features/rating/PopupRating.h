#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Object.h"
#include "game/ui/popups/BasePopupUI.h"
#include "game/ui/screens/ScreenType.h"

namespace eng {
class Button;
class GameObject;
}  // namespace eng

namespace kyv {

class LevelDataSO;

// Asks whether the player likes the game: a like reports it and opens the platform's review
// prompt (where there is one), a dislike only reports it; each answer replaces the question
// by its reply, and an OK button closes the popup. Every show starts from the question.
class PopupRating : public BasePopupUI {
  public:
    static constexpr const char* kTypeName = "_KYV.PopupRating";

    eng::WeakRef<eng::GameObject> groupQuestions;
    eng::WeakRef<eng::Button> btnLike;
    eng::WeakRef<eng::Button> btnDislike;
    eng::WeakRef<eng::GameObject> groupLike;
    eng::WeakRef<eng::GameObject> groupDislike;
    std::vector<eng::WeakRef<eng::Button>> listBtnOks;
    // The theme the question is about (set before each show).
    std::shared_ptr<LevelDataSO> currentRatingTheme;

    ScreenType Type() const override { return ScreenType::Of<PopupRating>(); }

    void OnBtnLikeClick();
    void OnBtnDislikeClick();
    void DisableAllGroups();

  protected:
    void InitAwake() override;
    void BeforeShow(const std::any& data) override;

  private:
    void Report(bool isLike) const;
};

// The platform's in-app review prompt, where a service takes the role; the desktop has none.
class IInAppReview {
  public:
    virtual ~IInAppReview() = default;
    virtual void RateUs() = 0;
};

}  // namespace kyv
