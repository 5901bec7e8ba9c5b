/*
 * Holds the current source in a function-local static, made on first use. Set never leaves it
 * null, so Current can dereference it, but replacing the source may end references obtained
 * earlier.
 */
#include "game/core/modules/ModuleDataSource.h"

namespace kyv {
namespace {

std::shared_ptr<IModuleDataSource>& Slot() {
    static std::shared_ptr<IModuleDataSource> source = std::make_shared<InMemoryModuleDataSource>();
    return source;
}

}  // namespace

std::string InMemoryModuleDataSource::LoadText(const std::string& key) {
    auto it = texts_.find(key);
    return it == texts_.end() ? std::string() : it->second;
}

IModuleDataSource& ModuleDataSource::Current() {
    return *Slot();
}

void ModuleDataSource::Set(std::shared_ptr<IModuleDataSource> source) {
    Slot() = source ? std::move(source) : std::make_shared<InMemoryModuleDataSource>();
}

}  // namespace kyv
