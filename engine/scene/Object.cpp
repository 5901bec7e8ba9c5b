/*
 * Gives each object an id from an atomic counter, starting at 1, and a fresh lifetime token.
 */
#include "engine/scene/Object.h"

#include <atomic>

namespace eng {
namespace {
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

Object::Object() : id_(NextId()), token_(std::make_shared<char>(0)) {}
Object::~Object() = default;

}  // namespace eng
