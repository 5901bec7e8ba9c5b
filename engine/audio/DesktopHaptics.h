#pragma once

#include <vector>

#include "engine/audio/Haptics.h"

namespace eng {

// Haptics on a desktop, which has no motor: nothing vibrates and nothing is logged, but
// every request is kept so tests can see what was asked.
class DesktopHaptics : public Haptics {
  public:
    void Initialize() override { ++initializeCount_; }
    void PlayPreset(HapticPreset preset) override { played_.push_back(preset); }
    void Stop() override { ++stopCount_; }
    void SetApplicationFocus(bool focused) override { focusChanges_.push_back(focused); }
    bool IsSupported() const override { return false; }

    int initializeCount() const { return initializeCount_; }
    // Every preset asked for, in order.
    const std::vector<HapticPreset>& played() const { return played_; }
    int stopCount() const { return stopCount_; }
    // Every focus state passed on, in order.
    const std::vector<bool>& focusChanges() const { return focusChanges_; }
    // The last focus state passed on (focused before any).
    bool focused() const { return focusChanges_.empty() || focusChanges_.back(); }
    void Clear();

  private:
    int initializeCount_ = 0;
    std::vector<HapticPreset> played_;
    int stopCount_ = 0;
    std::vector<bool> focusChanges_;
};

}  // namespace eng
