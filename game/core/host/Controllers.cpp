/*
 * Holds the one map behind the Controllers templates, built on first use, and their
 * null-controller log message.
 */
#include "game/core/host/Controllers.h"

#include "engine/log/Log.h"

namespace KYV {

std::unordered_map<std::type_index, eng::WeakRef<eng::Component>>& Controllers::Dict() {
    static std::unordered_map<std::type_index, eng::WeakRef<eng::Component>> dict;
    return dict;
}

void Controllers::LogNullController() {
    eng::Log::Error("add null controller");
}

}  // namespace KYV
