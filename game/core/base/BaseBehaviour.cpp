/*
 * Drops the component's bus registrations in OnDestroy and again in the destructor, and owns the
 * scene search cache that all instances share.
 */
#include "game/core/base/BaseBehaviour.h"

#include "game/core/events/EventDispatcher.h"

namespace KYV {

BaseBehaviour::~BaseBehaviour() {
    kyv::EventDispatcher::RemoveListenersOf(this);
}

void BaseBehaviour::OnDestroy() {
    kyv::EventDispatcher::RemoveListenersOf(this);
}

BaseBehaviour::Cache& BaseBehaviour::FindDictionary() {
    static Cache cache;
    return cache;
}

}  // namespace KYV
