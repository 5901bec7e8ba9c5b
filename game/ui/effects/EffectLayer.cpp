/*
 * Sets up the layer on which currency icons fly and registers the floating-text types.
 * AddEffectLayer makes a stretched object with its own canvas, adds an EffectGroup to it and fills
 * in the group's templates, origin, burst radius and sound. Each template comes from IconTemplate,
 * which defers building an icon until the group asks for one.
 */
#include "game/ui/effects/EffectLayer.h"

#include <memory>

#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/config/ConfigTypes.h"
#include "game/core/modules/ModuleTypes.h"
#include "game/ui/art/CurrencyIconArt.h"
#include "game/ui/effects/EffectGroup.h"
#include "game/ui/effects/FlyTextController.h"
#include "game/ui/effects/FlyTextModuleConfig.h"

namespace kyv {
namespace {

constexpr float kIconSize = 110.0f;

eng::Prefab IconTemplate(std::shared_ptr<CurrencyIconArt> art, CurrencyTypes type) {
    // The lambda holds a shared pointer to the art, so the art set lives as long as a template
    // does, and the sprite is fetched only when an icon is made.
    return eng::Prefab(
        "CurrencyIcon", [art, type](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
            eng::GameObject& icon = scene.CreateGameObjectWith<eng::RectTransform>("Icon", parent);
            auto& rect = static_cast<eng::RectTransform&>(icon.transform());
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            rect.SetPivot({0.5f, 0.5f});
            rect.SetSizeDelta({kIconSize, kIconSize});
            auto& image = icon.AddComponent<eng::Image>();
            image.SetSprite(art->Icon(type));
            image.SetPreserveAspect(true);
            image.SetRaycastTarget(false);
            // Icons start hidden; EffectGroup switches them on when their burst begins.
            icon.SetActive(false);
            return icon;
        });
}

}  // namespace

EffectGroup& AddEffectLayer(eng::Scene& scene, eng::GameObject& uiRoot) {
    eng::Transform* holder = uiRoot.transform().Find("Frame");
    // A UI root without a "Frame" child still gets the layer, directly under the root.
    if (holder == nullptr) {
        holder = &uiRoot.transform();
    }
    eng::GameObject& layer = scene.CreateGameObjectWith<eng::RectTransform>("Effects", holder);
    auto& rect = static_cast<eng::RectTransform&>(layer.transform());
    rect.StretchToParent();
    auto& canvas = layer.AddComponent<eng::Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(kEffectLayerSortingOrder);
    layer.AddComponent<eng::CanvasGroup>().SetBlocksRaycasts(false);

    auto& group = layer.AddComponent<EffectGroup>();
    // New icons are created under the layer itself, so they come under its canvas order and its
    // pass-through for pointers.
    group.parent = eng::WeakRef<eng::Transform>(&rect);
    group.worldOrigin = eng::WeakRef<eng::Transform>(&rect);  // the centre of the frame
    auto art = std::make_shared<CurrencyIconArt>();
    // The group looks templates up by the currency's numeric value, so this order must match the
    // values of CurrencyTypes. A new currency needs its template at the matching place.
    for (CurrencyTypes type : {CurrencyTypes::Coin, CurrencyTypes::Energy, CurrencyTypes::Gem,
                               CurrencyTypes::FreezeBooster}) {
        group.effectPrefabs.push_back(IconTemplate(art, type));
    }
    // Positions are world points; the burst keeps its size on the frame whatever the
    // window's scale.
    group.spawnRadius = kEffectBurstRadius * rect.lossyScale().x;
    group.coinSoundId = kCoinFlySoundId;
    return group;
}

void RegisterEffectsTypes(ConfigTypes& configTypes, ModuleTypes& moduleTypes) {
    configTypes.Register<FlyTextModuleConfig>();
    moduleTypes.Register<::FlyTextController>();
}

}  // namespace kyv
