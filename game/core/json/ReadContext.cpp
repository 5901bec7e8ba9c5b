#include "game/core/json/ReadContext.h"

#include "game/core/json/JsonReadError.h"

namespace kyv::json {

void ReadContext::PushMember(std::string_view key) {
    segments_.push_back("." + std::string(key));
}

void ReadContext::PushIndex(std::size_t index) {
    segments_.push_back("[" + std::to_string(index) + "]");
}

std::string ReadContext::Path() const {
    std::string path = "$";
    for (const std::string& segment : segments_) {
        path += segment;
    }
    return path;
}

void ReadContext::Fail(const std::string& problem) const {
    throw JsonReadError(Path(), problem);
}

}  // namespace kyv::json
