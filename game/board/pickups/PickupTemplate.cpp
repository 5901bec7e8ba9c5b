/*
 * Builds the item and its selection marker from bare objects and components. The prefab library is
 * given the build functions themselves, so a tree is made when a prefab is built, not when it is
 * registered. The sorting orders stack the layers: the bubble at 1, its label at 2 and the marker
 * at 20.
 */
#include "game/board/pickups/PickupTemplate.h"

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/board/effects/FollowWorldSpaceObject.h"
#include "game/board/pickups/PickupArt.h"
#include "game/board/pickups/PickupItem.h"

namespace kyv {

eng::GameObject& BuildSpecialItem(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject& object = scene.CreateGameObject(kSpecialItemPrefab, parent);
    scene.CreateGameObject("visual", &object.transform()).AddComponent<eng::SpriteRenderer>();
    object.AddComponent<eng::Rigidbody2D>();
    object.AddComponent<eng::CircleCollider2D>();

    // The bubble's collider, picture and label hang under one object, so a single SetActive shows
    // or hides them together.
    eng::GameObject& bubble = scene.CreateGameObject("bubble", &object.transform());
    auto& bubbleCollider = bubble.AddComponent<eng::CircleCollider2D>();
    eng::GameObject& bubbleLook = scene.CreateGameObject("bubbleVisual", &bubble.transform());
    auto& bubbleVisual = bubbleLook.AddComponent<eng::SpriteRenderer>();
    bubbleVisual.SetSprite(SpecialItemArt::Bubble());
    bubbleVisual.SetSortingOrder(1);
    eng::GameObject& label = scene.CreateGameObject("bubbleEarn", &bubble.transform());
    auto& earn = label.AddComponent<eng::TextMesh>();
    earn.SetFontSize(0.45f);
    earn.SetSortingOrder(2);
    bubble.SetActive(false);

    eng::GameObject& trail = scene.CreateGameObject("normalTrail", &object.transform());
    trail.SetActive(false);

    // These pointers lead into the object's own tree; a part that is replaced or moved to another
    // object must be linked again here.
    auto& item = object.AddComponent<SpecialItem>();
    item.bubbleCollider = &bubbleCollider;
    item.bubbleVisual = &bubbleVisual;
    item.bubbleEarnTxt = &earn;
    item.normalTrail = &trail;
    // The item itself is the point to follow, so whatever tracks it moves with its body.
    item.followPos = &object.transform();
    return object;
}

eng::GameObject& BuildChoosingSpecialMarker(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject& object = scene.CreateGameObject(kChoosingSpecialPrefab, parent);
    auto& ring = object.AddComponent<eng::SpriteRenderer>();
    ring.SetSprite(SpecialItemArt::ChoosingRing());
    // Puts the ring over the bubble and its label.
    ring.SetSortingOrder(20);
    object.AddComponent<FollowWorldSpaceObject>();
    return object;
}

void AddSpecialItemPrefabs(eng::PrefabLibrary& prefabs) {
    prefabs.Add(eng::Prefab(kSpecialItemPrefab, BuildSpecialItem));
    prefabs.Add(eng::Prefab(kChoosingSpecialPrefab, BuildChoosingSpecialMarker));
}

}  // namespace kyv
