/*
 * Builds the JSON path from the stack of segments and throws it with the problem. An empty stack
 * gives "$"; an index segment holding 3 prints as "[2]", one less.
 */
#include "game/core/json/ReadContext.h"

#include "game/core/json/JsonReadError.h"

namespace kyv::json {

std::string ReadContext::Path() const {
    std::string path = "$";
    for (const Segment& segment : segments_) {
        if (segment.indexPlusOne == 0) {
            path += ".";
            path += segment.key;
        } else {
            path.push_back('[');
            path.append(std::to_string(segment.indexPlusOne - 1));
            path.push_back(']');
        }
    }
    return path;
}

void ReadContext::Fail(const std::string& problem) const {
    throw JsonReadError(Path(), problem);
}

}  // namespace kyv::json
