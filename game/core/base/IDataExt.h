#pragma once

#include "game/core/base/IData.h"
#include "game/core/base/KyvBaseBehaviour.h"

namespace KYV {

// The controller layer's short-cuts to the shared objects, reachable from any plain data
// object (such as the feature flags): IDataExt::Game(data). Each is the same look-up as the
// short-cut of KyvBaseBehaviour of that name, made at every use; the data object only
// selects the short-cut. Like those, each resolves where it is used: a caller includes the
// headers of the registry and of the type it asks for.
struct IDataExt {
    IDataExt() = delete;

    template <typename T = ServicesController>
    static T* Services(const IData& /*data*/) {
        return KyvBaseBehaviour::Services<T>();
    }
    template <typename T = kyv::Game>
    static auto Game(const IData& /*data*/) {
        return KyvBaseBehaviour::Game<T>();
    }
    template <typename T = kyv::GamePlayGroup>
    static auto GamePlay(const IData& /*data*/) {
        return KyvBaseBehaviour::GamePlay<T>();
    }
    template <typename T = kyv::PlayerSecret>
    static auto PlayerData(const IData& /*data*/) {
        return KyvBaseBehaviour::PlayerData<T>();
    }
    // The older UI layer's group.
    template <typename T = UIGroup>
    static auto UI(const IData& /*data*/) {
        return KyvBaseBehaviour::UI<T>();
    }
    template <typename T = kyv::GameConfig>
    static auto Config(const IData& /*data*/) {
        return KyvBaseBehaviour::Config<T>();
    }
};

}  // namespace KYV
