#include "game/services/hub/RedactedId.h"

#include <fmt/format.h>

#include <cstdint>

namespace KYV {

std::string RedactedId(std::string_view id) {
    if (id.empty()) {
        return "(none)";
    }
    // FNV-1a: stable across runs and builds, so support can match two reports.
    std::uint32_t hash = 2166136261u;
    for (const char c : id) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 16777619u;
    }
    return fmt::format("id#{:08x}", hash);
}

}  // namespace KYV
