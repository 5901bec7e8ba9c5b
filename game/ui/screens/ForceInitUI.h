#pragma once

#include <any>

namespace kyv {

// A widget that the UI module wakes during its set-up, even while the widget sits inactive.
class IForceInitAwakeUI {
  public:
    virtual ~IForceInitAwakeUI() = default;
    virtual void ForceInitAwake(const std::any& data) = 0;
};

// A widget that the UI module starts once the module's object has started, even while the
// widget sits inactive.
class IForceInitStartUI {
  public:
    virtual ~IForceInitStartUI() = default;
    virtual void ForceInitStart(const std::any& data) = 0;
};

}  // namespace kyv
