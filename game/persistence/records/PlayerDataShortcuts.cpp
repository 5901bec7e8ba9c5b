// The base behaviours' short-cuts to the player data, defined here with its type.
#include "game/core/base/BaseMono.h"
#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/registry/Pool.h"
#include "game/persistence/records/PlayerSecret.h"

namespace kyv {

std::shared_ptr<PlayerSecret> BaseMono::PlayerData() {
    return Pool::Get<PlayerSecret>();
}

}  // namespace kyv

namespace KYV {

std::shared_ptr<kyv::PlayerSecret> KyvBaseBehaviour::PlayerData() {
    return kyv::Pool::Get<kyv::PlayerSecret>();
}

}  // namespace KYV
