#include "game/core/registry/PrefabHelper.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"

namespace kyv {
namespace {

eng::ObjectRecycler& Recycler(eng::Scene& scene) {
    return scene.GetOrAddSystem<PrefabRecycler>().recycler();
}

}  // namespace

void PrefabHelper::SetUpPrefab(eng::Scene& scene, const eng::Prefab* prefab) {
    SetUpPrefab(scene, prefab, 1);
}

void PrefabHelper::SetUpPrefab(eng::Scene& scene, const eng::Prefab* prefab, int initNumber) {
    if (prefab == nullptr || !prefab->IsValid()) {
        eng::Log::Info("prefab is null");
        return;
    }
    Recycler(scene).Prepare(*prefab, initNumber);
}

eng::GameObject& PrefabHelper::Clone(eng::Scene& scene, const eng::Prefab& prefab,
                                     eng::Transform* parent) {
    return Recycler(scene).Spawn(prefab, parent);
}

eng::GameObject& PrefabHelper::CloneTransform(eng::Scene& scene, const eng::Prefab& prefab,
                                              const eng::Transform& templateObject) {
    eng::GameObject& instance = Clone(scene, prefab);
    instance.transform().SetPosition(templateObject.position());
    instance.transform().SetEulerAngles(templateObject.eulerAngles());
    return instance;
}

void PrefabHelper::Destroy(eng::Scene& scene, eng::GameObject& instance) {
    Recycler(scene).Recycle(instance);
}

}  // namespace kyv
