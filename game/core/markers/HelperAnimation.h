#pragma once

#include "game/core/base/KyvBaseBehaviour.h"

namespace kyv {

// The component type of the in-level helpers' animation templates: it only marks the
// template object.
class HelperAnimation : public KYV::KyvBaseBehaviour {};

}  // namespace kyv
