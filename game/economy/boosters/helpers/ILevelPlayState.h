#pragma once

namespace kyv {

// The level controller's state as the helper buttons read it: a won or lost level ignores
// their taps. Without a controller taking the role, the level counts as running.
class ILevelPlayState {
  public:
    virtual ~ILevelPlayState() = default;
    virtual bool IsWinOrLose() const = 0;
};

}  // namespace kyv
