#include "game/core/modules/BaseModule.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/modules/ModuleProvider.h"

namespace kyv {

void BaseModule::Awake() {
    // Listeners are added by Init, once the module has its configuration.
    InitAwake();
}

void BaseModule::Init(std::shared_ptr<BaseModuleConfig> /*config*/) {
    Register();
    InitSaveData();
    AddListeners();
    AddCheatcode();
}

void BaseModule::Register() {
    ModuleProvider::Register(typeid(*this), this);
}

void BaseModule::Unregister() {
    ModuleProvider::Unregister(typeid(*this));
}

void BaseModule::Dispose() {
    scene().Destroy(gameObject());
}

}  // namespace kyv
