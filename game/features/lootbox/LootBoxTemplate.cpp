/*
 * Draws the loot box's pictures in code and assembles the box and its selection marker. The chest
 * and clock pictures are function-local statics, drawn on the first request and shared from then
 * on. BuildLootBox and BuildMarker are the functions handed to the two prefabs. The box's builder
 * also gives the LootBox component pointers to its parts and to the marker prefab, so these must
 * be set again if the hierarchy changes.
 */
#include "game/features/lootbox/LootBoxTemplate.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/board/effects/FollowWorldSpaceObject.h"
#include "game/board/effects/SpriteRendererFillRadial.h"
#include "game/board/pickups/PickupArt.h"
#include "game/features/lootbox/LootBox.h"

namespace kyv {
namespace {

using eng::Color;
using eng::Paint;
using eng::PixelCanvas;

// Pieces draw at 0: the box sits just above them, its bubble and clock above it.
constexpr int kBodyOrder = 2;
constexpr int kBubbleOrder = 4;
constexpr int kClockOrder = 5;
// Above everything on the box, including the clock's fill, which draws at kClockOrder + 1 = 6.
constexpr int kMarkerOrder = 20;

Color Rgb(int r, int g, int b, int a = 255) {
    return Color::FromRgba8(r, g, b, a);
}

// A chest 150 × 120 pixels: body, lid, bands and the lock plate in the given colours.
std::shared_ptr<eng::Sprite> Chest(const char* name, Color body, Color lid, Color band,
                                   Color lock) {
    // At 100 pixels per unit this canvas measures 1.5 by 1.2 units, the same as the collider made
    // from kHalfWidth and kHalfHeight. Change them together, or the picture and the physics shape
    // no longer match.
    PixelCanvas c(150, 120);
    // The translucent shadow is drawn first, so the chest covers all but its edge.
    c.FillRoundedRect({4, 6, 142, 110}, 16, Paint::Solid(Rgb(0, 0, 0, 50)));
    c.FillRoundedRect({2, 40, 144, 76}, 14, Paint::Solid(body));
    // The lid spans 4 to 48 and the body starts at 40, so they overlap by 8 pixels and leave no
    // gap.
    c.FillRoundedRect({0, 4, 148, 44}, 16, Paint::Solid(lid));
    c.FillRect({26, 4, 14, 112}, Paint::Solid(band));
    c.FillRect({108, 4, 14, 112}, Paint::Solid(band));
    c.FillRoundedRect({58, 30, 32, 40}, 8, Paint::Solid(lock));
    // The keyhole is centred across the lock plate: 58 + 32 / 2 = 74.
    c.FillCircle({74, 46}, 6, Paint::Solid(Rgb(40, 30, 30)));
    return c.ToSprite(name, LootBoxArt::kPixelsPerUnit);
}

void Picture(eng::GameObject& object, std::shared_ptr<eng::Sprite> sprite, int order) {
    auto& renderer = object.AddComponent<eng::SpriteRenderer>();
    renderer.SetSprite(std::move(sprite));
    renderer.SetSortingOrder(order);
}

eng::GameObject& BuildLootBox(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject& root = scene.CreateGameObject("LootBox", parent);
    root.AddComponent<eng::Rigidbody2D>().SetBodyType(eng::RigidbodyType2D::Dynamic);
    root.AddComponent<eng::BoxCollider2D>().SetSize(
        {LootBoxArt::kHalfWidth * 2.0f, LootBoxArt::kHalfHeight * 2.0f});
    // The picture is a child of the root that carries the body and collider, so visualTrans can be
    // moved or scaled without touching the physics shape.
    eng::GameObject& visual = scene.CreateGameObject("Visual", &root.transform());
    Picture(visual, LootBoxArt::Locked(), kBodyOrder);

    eng::GameObject& bubble = scene.CreateGameObject("Bubble", &root.transform());
    bubble.transform().SetLocalScale({1.9f, 1.9f, 1.0f});
    Picture(bubble, SpecialItemArt::Bubble(), kBubbleOrder);

    eng::GameObject& clock = scene.CreateGameObject("Clock", &root.transform());
    // Places the clock at 0.6 + 0.2 = 0.8 units above the box's centre, just past its top edge.
    clock.transform().SetLocalPosition({0.0f, LootBoxArt::kHalfHeight + 0.2f, 0.0f});
    Picture(clock, LootBoxArt::ClockFace(), kClockOrder);
    eng::GameObject& hand = scene.CreateGameObject("ClockFill", &clock.transform());
    Picture(hand, LootBoxArt::ClockFill(), kClockOrder + 1);
    auto& fill = hand.AddComponent<SpriteRendererFillRadial>();
    fill.SetRenderer(hand.GetComponent<eng::SpriteRenderer>());
    // The fill is the clock's child, so this hides both; a new box starts without a visible clock.
    clock.SetActive(false);

    auto& box = root.AddComponent<LootBox>();
    box.spriteRenderer = visual.GetComponent<eng::SpriteRenderer>();
    box.visualTrans = &visual.transform();
    box.lockSprite = LootBoxArt::Locked();
    box.unlockSprite = LootBoxArt::Unlocked();
    box.bubble = &bubble;
    box.clock = &clock;
    box.clockFill = &fill;
    // The prefab is a static that lasts for the run, so boxes can keep its address.
    box.markerPrefab = &LootBoxMarkerPrefab();
    return root;
}

eng::GameObject& BuildMarker(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject& object = scene.CreateGameObject("ChoosingLootBox", parent);
    object.transform().SetLocalScale({1.8f, 1.8f, 1.0f});
    Picture(object, SpecialItemArt::ChoosingRing(), kMarkerOrder);
    // No target is set here; the marker is built before it belongs to any box.
    object.AddComponent<FollowWorldSpaceObject>();
    return object;
}

}  // namespace

std::shared_ptr<eng::Sprite> LootBoxArt::Locked() {
    static const auto sprite = Chest("loot_box_locked", Rgb(120, 96, 140), Rgb(90, 70, 110),
                                     Rgb(70, 60, 80), Rgb(170, 170, 180));
    return sprite;
}

std::shared_ptr<eng::Sprite> LootBoxArt::Unlocked() {
    static const auto sprite = Chest("loot_box_unlocked", Rgb(236, 150, 60), Rgb(250, 190, 70),
                                     Rgb(180, 90, 40), Rgb(255, 230, 120));
    return sprite;
}

std::shared_ptr<eng::Sprite> LootBoxArt::ClockFace() {
    static const auto sprite = [] {
        PixelCanvas c(64, 64);
        c.FillCircle({32, 32}, 31, Paint::Solid(Rgb(255, 255, 255, 235)));
        c.StrokeCircle({32, 32}, 29, 4, Paint::Solid(Rgb(80, 60, 100)));
        return c.ToSprite("loot_box_clock", LootBoxArt::kPixelsPerUnit);
    }();
    return sprite;
}

std::shared_ptr<eng::Sprite> LootBoxArt::ClockFill() {
    static const auto sprite = [] {
        PixelCanvas c(48, 48);
        // The radius of 23 is smaller than the face's 31, so the face's outline stays visible
        // around a full fill.
        c.FillCircle({24, 24}, 23, Paint::Solid(Rgb(120, 200, 255)));
        return c.ToSprite("loot_box_clock_fill", LootBoxArt::kPixelsPerUnit);
    }();
    return sprite;
}

const eng::Prefab& LootBoxPrefab() {
    static const eng::Prefab prefab("LootBox", BuildLootBox);
    return prefab;
}

const eng::Prefab& LootBoxMarkerPrefab() {
    static const eng::Prefab prefab("ChoosingLootBox", BuildMarker);
    return prefab;
}

}  // namespace kyv
