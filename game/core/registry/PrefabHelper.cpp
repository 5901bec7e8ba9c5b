/*
 * Makes and takes back template instances through the scene's one PrefabRecycler system, which
 * Recycler fetches, or adds on first use. The other Clone methods start from Clone and then copy
 * some properties of a given object onto the new instance. The helper keeps no state of its own,
 * so an instance should be given back with the same scene it was cloned in.
 */
#include "game/core/registry/PrefabHelper.h"

#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"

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
    // A missing or invalid template is only logged, and nothing is prepared.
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

eng::GameObject& PrefabHelper::CloneRectTransform(eng::Scene& scene, const eng::Prefab& prefab,
                                                  const eng::Transform& templateObject) {
    // The instance goes under the template object's own parent, because the local scale and
    // anchored position copied below are relative to the parent.
    eng::GameObject& instance = Clone(scene, prefab, templateObject.parent());
    eng::Transform& placed = instance.transform();
    placed.SetPosition(templateObject.position());
    placed.SetEulerAngles(templateObject.eulerAngles());
    placed.SetLocalScale(templateObject.localScale());
    const auto* from = dynamic_cast<const eng::RectTransform*>(&templateObject);
    // The anchored position and size are copied only when both sides are RectTransforms; otherwise
    // the instance keeps just the position, rotation and scale set above.
    if (auto* to = dynamic_cast<eng::RectTransform*>(&placed); from != nullptr && to != nullptr) {
        to->SetAnchoredPosition(from->anchoredPosition());
        to->SetSizeDelta(from->sizeDelta());
    }
    return instance;
}

eng::GameObject& PrefabHelper::CloneRenderer(eng::Scene& scene, const eng::Prefab& prefab,
                                             const eng::SpriteRenderer& templateRenderer) {
    eng::GameObject& instance = Clone(scene, prefab);
    // A template without a SpriteRenderer on its root object still gives an instance, with no
    // sprite copied.
    if (auto* renderer = instance.GetComponent<eng::SpriteRenderer>()) {
        renderer->SetSprite(templateRenderer.sprite());
    }
    return instance;
}

void PrefabHelper::Destroy(eng::Scene& scene, eng::GameObject& instance) {
    // Hands the instance to the recycler rather than destroying it through the scene.
    Recycler(scene).Recycle(instance);
}

}  // namespace kyv
