#pragma once

#include <any>
#include <functional>

namespace kyv {

// The intro animation of a popup's content: set up with the popup's data while the popup
// prepares, played when it shows, and stopped (jumping to the end) when it must.
class IAnimUI {
  public:
    virtual ~IAnimUI() = default;
    virtual void SetupAnim(const std::any& data) = 0;
    virtual void PlayAnim(std::function<void()> onComplete) = 0;
    virtual void StopAnim() = 0;
};

}  // namespace kyv
