#pragma once

#include "game/core/base/BaseMono.h"

namespace eng {
class TextMesh;
}  // namespace eng

namespace kyv {

// An interface element that can show a bomb's defuse count; the bombs show their progress
// on their defusers, so it only holds its text and flag.
class BombDefuseIcon : public BaseMono {
  public:
    eng::TextMesh* defuseTxt = nullptr;

    // Called by the interface module at start-up; nothing to prepare.
    void ForceInitAwake() {}
    bool IsActive() const { return _isActive; }

  private:
    bool _isActive = false;
};

}  // namespace kyv
