/*
 * Builds the drag ghosts and the hint hand in code and fits board objects with drag handlers. Each
 * template pairs a name with a build function that creates the objects and fills the pointers its
 * main component works with. The pictures are drawn once, on first use, and shared by every
 * instance. A board template is combined with a ghost template through WithDragHandler, which
 * builds the object first and then lets AddHandler connect the two.
 */
#include "game/board/drag/DragPrefabs.h"

#include <memory>

#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/drag/ItemDragHandler.h"
#include "game/board/drag/ItemDragging.h"
#include "game/board/drag/ThemeBoxDragging.h"
#include "game/board/items/Item.h"
#include "game/ui/animation/HintHand.h"

namespace kyv {

namespace {

// Above the pieces (drawn at up to BaseItem::OnTopOrder) and the boxes.
constexpr int kGhostOrder = 40;
// Above the ghosts too, whose topmost parts are drawn at 40 + 2 = 42.
constexpr int kHandOrder = 60;
constexpr eng::Color kGhostTint{1.0f, 1.0f, 1.0f, 0.7f};

// The lambda runs once, on the first call; later calls share the finished sprite. In each shape
// `grow` widens the outline on all sides, so positions lose it once and sizes gain it twice.
std::shared_ptr<eng::Sprite> HandSprite() {
    static const std::shared_ptr<eng::Sprite> sprite = [] {
        eng::PixelCanvas canvas(120, 150);
        const eng::Paint skin = eng::Paint::Solid({1.0f, 0.86f, 0.72f, 1.0f});
        const eng::Paint line = eng::Paint::Solid({0.35f, 0.22f, 0.15f, 1.0f});
        // A pointing hand: the index finger up (its tip is the sprite's pivot), the other
        // fingers folded as knuckles over the palm, the thumb on the left. Each shape is
        // drawn as an outline first and filled after, so the outlines only show outside.
        const auto finger = [&](const eng::Paint& paint, float grow) {
            // The radius is half the width, which makes both ends half circles. This holds for the
            // outline as well: grow 3 gives a width of 32 and a radius of 16.
            canvas.FillRoundedRect({36 - grow, 2 - grow, 26 + 2 * grow, 84 + 2 * grow}, 13 + grow,
                                   paint);
        };
        const auto palm = [&](const eng::Paint& paint, float grow) {
            canvas.FillRoundedRect({30 - grow, 64 - grow, 78 + 2 * grow, 80 + 2 * grow}, 26 + grow,
                                   paint);
        };
        const auto knuckles = [&](const eng::Paint& paint, float grow) {
            for (float x : {74.0f, 90.0f}) {
                canvas.FillCircle({x, 70}, 12 + grow, paint);
            }
            canvas.FillCircle({100, 80}, 11 + grow, paint);
        };
        const auto thumb = [&](const eng::Paint& paint, float grow) {
            canvas.FillEllipse({30, 104}, {14 + grow, 22 + grow}, paint);
        };
        finger(line, 3);
        palm(line, 3);
        knuckles(line, 3);
        thumb(line, 3);
        palm(skin, 0);
        thumb(skin, 0);
        // These outlines come after the palm's fill, so the folded fingers stay visible against
        // the palm.
        knuckles(line, 1.5f);
        knuckles(skin, 0);
        // The finger is filled last to cover the knuckle outline that reaches into it: the knuckle
        // at x 74 with radius 13.5 starts at 60.5, while the finger ends at 62.
        finger(skin, 0);
        // The pivot's x is the middle of the finger, 36 + 26 / 2 = 49 of 120 pixels, and its y is
        // the top edge, so the sprite's position is the spot pointed at.
        return canvas.ToSprite("HintHand", 90.0f, {49.0f / 120.0f, 1.0f});
    }();
    return sprite;
}

// Draws a new sprite on each call; the callers below keep theirs in a static. Radius 22 around the
// centre of a 48 pixel canvas leaves a 2 pixel margin.
std::shared_ptr<eng::Sprite> DiscSprite(const char* name, eng::Color color) {
    eng::PixelCanvas canvas(48, 48);
    canvas.FillCircle({24, 24}, 22, eng::Paint::Solid(color));
    return canvas.ToSprite(name, 100.0f);
}

std::shared_ptr<eng::Sprite> EnergySprite() {
    static const std::shared_ptr<eng::Sprite> sprite =
        DiscSprite("GhostEnergy", {0.98f, 0.8f, 0.15f, 1.0f});
    return sprite;
}

std::shared_ptr<eng::Sprite> BombSprite() {
    static const std::shared_ptr<eng::Sprite> sprite =
        DiscSprite("GhostBomb", {0.15f, 0.15f, 0.2f, 1.0f});
    return sprite;
}

// The frame the theme icon is fitted into; it is measured, never shown.
std::shared_ptr<eng::Sprite> IconFrameSprite() {
    static const std::shared_ptr<eng::Sprite> sprite = [] {
        eng::PixelCanvas canvas(120, 120, eng::Color::White());
        return canvas.ToSprite("GhostIconFrame", 100.0f);
    }();
    return sprite;
}

// Gives a visible ghost part its layer and the shared see-through tint. The picture is set
// separately, by the builder or later by the ghost.
eng::SpriteRenderer& Renderer(eng::GameObject& object, int order) {
    auto& renderer = object.AddComponent<eng::SpriteRenderer>();
    renderer.SetSortingOrder(order);
    renderer.SetColor(kGhostTint);
    return renderer;
}

eng::GameObject& BuildItemGhost(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject& root = scene.CreateGameObject("ItemDragging", parent);
    auto& ghost = root.AddComponent<ItemDragging>();
    ghost.cacheTrans = &root.transform();
    ghost.spriteRenderer = &Renderer(root, kGhostOrder);
    return root;
}

// Layers the parts over the box picture: the box at 40, the theme icon at 41, the count and the
// cost icons at 42.
eng::GameObject& BuildBoxGhost(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject& root = scene.CreateGameObject("ThemeBoxDragging", parent);
    auto& ghost = root.AddComponent<ThemeBoxDragging>();
    ghost.cacheTrans = &root.transform();
    ghost.spriteRenderer = &Renderer(root, kGhostOrder);

    eng::GameObject& frame = scene.CreateGameObject("IconBounds", &root.transform());
    frame.transform().SetLocalPosition({0.0f, 0.15f, 0.0f});
    ghost.iconBounds = &frame.AddComponent<eng::SpriteRenderer>();
    ghost.iconBounds->SetSprite(IconFrameSprite());
    // Switched off so it never draws; the sprite stays set, because its bounds are what the icon
    // is fitted to.
    ghost.iconBounds->SetEnabled(false);

    eng::GameObject& icon = scene.CreateGameObject("ThemeIcon", &root.transform());
    // Same place as the frame, so an icon scaled to the frame's size also covers its area.
    icon.transform().SetLocalPosition({0.0f, 0.15f, 0.0f});
    ghost.themeIcon = &Renderer(icon, kGhostOrder + 1);

    eng::GameObject& text = scene.CreateGameObject("Count", &root.transform());
    text.transform().SetLocalPosition({-0.12f, -0.55f, 0.0f});
    ghost.txt = &text.AddComponent<eng::TextMesh>();
    ghost.txt->SetFontSize(0.3f);
    ghost.txt->SetSortingOrder(kGhostOrder + 2);

    eng::GameObject& energy = scene.CreateGameObject("EnergyIcon", &root.transform());
    energy.transform().SetLocalPosition({0.55f, -0.55f, 0.0f});
    Renderer(energy, kGhostOrder + 2).SetSprite(EnergySprite());
    ghost.energyIcon = &energy;

    eng::GameObject& bomb = scene.CreateGameObject("BombIcon", &root.transform());
    // Shares its place with the energy icon, so only one of the two should be active. A new ghost
    // starts with energy shown and the bomb hidden.
    bomb.transform().SetLocalPosition({0.55f, -0.55f, 0.0f});
    Renderer(bomb, kGhostOrder + 2).SetSprite(BombSprite());
    bomb.SetActive(false);
    ghost.bombIcon = &bomb;
    return root;
}

// The root carries the HintHand component, while the hand picture and the pressed pose are
// children of it, so the hand can move between poses without moving the root. The hand's renderer
// is made directly, not through Renderer(), and so does not get the ghost tint.
eng::GameObject& BuildHintHand(eng::Scene& scene, eng::Transform* parent) {
    eng::GameObject& root = scene.CreateGameObject("HintHand", parent);
    eng::GameObject& hand = scene.CreateGameObject("Hand", &root.transform());
    hand.transform().SetLocalEulerAngles({0.0f, 0.0f, 15.0f});
    auto& sprite = hand.AddComponent<eng::SpriteRenderer>();
    sprite.SetSprite(HandSprite());
    sprite.SetSortingOrder(kHandOrder);
    eng::GameObject& pressed = scene.CreateGameObject("ReleasePointing", &root.transform());
    pressed.transform().SetLocalPosition({0.12f, -0.25f, 0.0f});
    auto& hint = root.AddComponent<HintHand>();
    hint.handTrans = &hand.transform();
    hint.releasePointingTrans = &pressed.transform();
    return root;
}

}  // namespace

const eng::Prefab& DragPrefabs::ItemDragging() {
    static const eng::Prefab prefab("ItemDragging", BuildItemGhost);
    return prefab;
}

const eng::Prefab& DragPrefabs::ThemeBoxDragging() {
    static const eng::Prefab prefab("ThemeBoxDragging", BuildBoxGhost);
    return prefab;
}

const eng::Prefab& DragPrefabs::HintHand() {
    static const eng::Prefab prefab("HintHand", BuildHintHand);
    return prefab;
}

// The Item or ThemeBox must already be on the object, since it is looked up only here; an object
// with neither just gets the handler. The handler keeps the ghost template's address, so the
// template must outlive it.
ItemDragHandler& DragPrefabs::AddHandler(eng::GameObject& object, const eng::Prefab& ghost) {
    auto& handler = object.AddComponent<ItemDragHandler>();
    handler.itemDraggingPrefab = &ghost;
    if (auto* item = object.GetComponent<Item>()) {
        item->itemDragHandle = &handler;
    }
    if (auto* box = object.GetComponent<ThemeBox>()) {
        box->itemDragHandler = &handler;
    }
    return handler;
}

eng::Prefab DragPrefabs::WithDragHandler(const eng::Prefab& object, const eng::Prefab& ghost) {
    const eng::Prefab* ghostTemplate = &ghost;
    // The board template is captured by copy and may go away afterwards, but the ghost template
    // only by address. Each call makes a new template under the same name; a caller that pools by
    // template address has to keep one result and reuse it.
    return eng::Prefab(
        object.name(),
        [object, ghostTemplate](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
            // Built first, so that AddHandler finds the piece or box on the root.
            eng::GameObject& root = object.Build(scene, parent);
            AddHandler(root, *ghostTemplate);
            return root;
        });
}

}  // namespace kyv
