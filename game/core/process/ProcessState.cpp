/*
 * Returns the core framework to its starting state by calling each owner's own static reset in
 * turn; it keeps nothing itself.
 */
#include "game/core/process/ProcessState.h"

#include "engine/log/LogFilter.h"

#include "game/core/base/BaseBehaviour.h"
#include "game/core/base/Singleton.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/config/Settings.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/EventController.h"
#include "game/core/host/InternalEvent.h"
#include "game/core/modules/ModuleDataSource.h"
#include "game/core/modules/ModuleProvider.h"
#include "game/core/registry/Pool.h"
#include "game/core/utils/RandomSeeding.h"
#include "game/core/waits/WaitFor.h"

namespace kyv {

void ResetProcessState() {
    EventDispatcher::Reset();
    KYV::EventController::ResetStaticState();
    KYV::Controllers::Clear();
    ModuleProvider::ClearRegistry();
    ModuleDataSource::Set(nullptr);
    // Drops only the registry's own references: a plain object that someone else still shares
    // lives on, but the next Get makes a new one.
    Pool::ClearAll();
    ConfigProvider::Clear();
    ConfigProvider::SetAssets(nullptr);
    Settings::Clear();
    KYV::BaseBehaviour::SingleClearFind();
    detail::ResetSingletons();
    KYV::InternalEvent::Reset();
    ::WaitFor::ResetCache();
    // Inside this namespace the plain name means kyv::WaitFor, a different class from the global
    // one above, so both calls are needed.
    WaitFor::ResetCache();
    RandomSeeding::ResetAll();
    // The debug menu's log switch: every message passes again.
    eng::SetLogMinimumLevel(eng::LogLevel::Info);
}

}  // namespace kyv
