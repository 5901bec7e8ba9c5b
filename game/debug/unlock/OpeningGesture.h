#pragma once

namespace kyv {

// The hidden menu's opening gesture: a run of pointer releases in the enabled corners of the
// screen. Eight releases in a row open the menu, three once the menu is unlocked; a release
// anywhere else starts the count again.
class OpeningGesture {
  public:
    enum class Step {
        Outside,  // not in an enabled corner: the count starts again
        Counted,  // in an enabled corner, the menu does not open yet
        Open,     // the release completes the gesture
    };

    // Corner flags (CheatCode::PositionActivate) and the top corners' shift down, as a
    // fraction of the screen height.
    OpeningGesture(int positionActivate, float topOffset)
        : positionActivate_(positionActivate), topOffset_(topOffset) {}

    // Whether a release at (x from the left, y from the bottom) of a width × height screen
    // lies in an enabled corner.
    bool InEnabledCorner(float x, float y, float width, float height) const;
    // One release; `quick` (unlocked) opens on the third release instead of the eighth.
    Step Release(float x, float y, float width, float height, bool quick);
    int tapCount() const { return tapCount_; }
    void SetCorners(int positionActivate, float topOffset) {
        positionActivate_ = positionActivate;
        topOffset_ = topOffset;
    }

  private:
    int positionActivate_;
    float topOffset_;
    int tapCount_ = 0;
};

}  // namespace kyv
