/*
 * Decides whether a pointer release counts toward the gesture that opens the hidden menu. Release
 * asks InEnabledCorner about the position first, and the result either resets the shared tap count
 * or moves it on by one.
 */
#include "game/debug/unlock/OpeningGesture.h"

#include "game/debug/rows/CheatCode.h"

namespace kyv {

bool OpeningGesture::InEnabledCorner(float x, float y, float width, float height) const {
    // The offset lowers only the top edge: with 0.1 on a 1000-high screen, top starts above 700
    // instead of 800.
    const bool top = y > (0.8f - topOffset_) * height;
    const bool bottom = y < 0.2f * height;
    const bool left = x < 0.2f * width;
    const bool right = x > 0.8f * width;
    return ((positionActivate_ & CheatCode::TopLeft) != 0 && top && left) ||
           ((positionActivate_ & CheatCode::TopRight) != 0 && top && right) ||
           ((positionActivate_ & CheatCode::BotLeft) != 0 && bottom && left) ||
           ((positionActivate_ & CheatCode::BotRight) != 0 && bottom && right);
}

OpeningGesture::Step OpeningGesture::Release(float x, float y, float width, float height,
                                             bool quick) {
    if (!InEnabledCorner(x, y, width, height)) {
        tapCount_ = 0;
        return Step::Outside;
    }
    const int before = tapCount_;
    tapCount_ = before + 1;
    // The count is taken before this release, so 7 means the eighth.
    if (before == 7 || (quick && before == 2)) {
        tapCount_ = 0;
        return Step::Open;
    }
    return Step::Counted;
}

}  // namespace kyv
