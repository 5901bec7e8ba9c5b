#pragma once

#include "engine/scene/Component.h"

namespace kyv {

// A marker component without behaviour, kept so that scenes that carry it still load.
class AdvancedModelImporter : public eng::Component {};

}  // namespace kyv
