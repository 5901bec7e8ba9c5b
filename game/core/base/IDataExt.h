#pragma once

#include <memory>

#include "game/core/base/IData.h"
#include "game/core/base/KyvBaseBehaviour.h"

namespace KYV {

// The controller layer's short-cuts to the shared objects, reachable from any plain data
// object (such as the feature flags): IDataExt::Game(data). Each is the same look-up as the
// short-cut of KyvBaseBehaviour of that name, made at every use; the data object only
// selects the short-cut. Each look-up is defined by the library that owns its type, so a
// caller links that library.
struct IDataExt {
    IDataExt() = delete;

    static ServicesController* Services(const IData& /*data*/) {
        return KyvBaseBehaviour::Services();
    }
    static std::shared_ptr<kyv::Game> Game(const IData& /*data*/) {
        return KyvBaseBehaviour::Game();
    }
    static kyv::GamePlayGroup* GamePlay(const IData& /*data*/) {
        return KyvBaseBehaviour::GamePlay();
    }
    static std::shared_ptr<kyv::PlayerSecret> PlayerData(const IData& /*data*/) {
        return KyvBaseBehaviour::PlayerData();
    }
    // The older UI layer's group.
    static UIGroup* UI(const IData& /*data*/) { return KyvBaseBehaviour::UI(); }
    static std::shared_ptr<kyv::GameConfig> Config(const IData& /*data*/) {
        return KyvBaseBehaviour::Config();
    }
};

}  // namespace KYV
