/*
 * Holds the storage behind the type-keyed registry: one map of registered objects and one of
 * factories, which the header's templates reach through Dict and Creators.
 */
#include "game/core/registry/Pool.h"

#include "engine/log/Log.h"

namespace kyv {

std::unordered_map<std::type_index, Pool::Slot>& Pool::Dict() {
    static std::unordered_map<std::type_index, Slot> dict;
    return dict;
}

std::unordered_map<std::type_index, std::function<std::shared_ptr<void>()>>& Pool::Creators() {
    static std::unordered_map<std::type_index, std::function<std::shared_ptr<void>()>> creators;
    return creators;
}

void Pool::LogNullObject() {
    eng::Log::Error("Cannot set null object to Pool");
}

void Pool::Set(std::type_index type, eng::Component* component) {
    if (component == nullptr) {
        LogNullObject();
        return;
    }
    // Only the weak half of the slot is filled, so registering a component does not keep it alive.
    Dict()[type] = Slot{nullptr, eng::WeakRef<eng::Component>(component)};
}

void Pool::ClearAll() {
    ClearAllSingle();
    ClearAllCreate();
}

void Pool::ClearAllSingle() {
    Dict().clear();
}

void Pool::ClearAllCreate() {
    Creators().clear();
}

}  // namespace kyv
