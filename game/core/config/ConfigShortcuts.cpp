// The short-cuts of the base behaviours to the objects this library owns.

#include "game/core/base/BaseMono.h"
#include "game/core/base/KyvBaseBehaviour.h"
#include "game/core/config/ConfigProvider.h"
#include "game/core/config/Game.h"
#include "game/core/config/GameConfig.h"
#include "game/core/registry/Pool.h"

namespace kyv {

std::shared_ptr<Game> BaseMono::Game() {
    return Pool::Get<kyv::Game>();
}

}  // namespace kyv

namespace KYV {

std::shared_ptr<kyv::Game> KyvBaseBehaviour::Game() {
    return kyv::Pool::Get<kyv::Game>();
}

std::shared_ptr<kyv::GameConfig> KyvBaseBehaviour::Config() {
    return kyv::Pool::Get<kyv::GameConfig>();
}

}  // namespace KYV
