#pragma once

namespace eng {
class GameObject;
class Prefab;
}  // namespace eng

namespace kyv {

class ItemDragHandler;

// The templates of the drag ghosts and the hint hand, drawn from simple shapes. Each is
// made once and never changes, so the object pool can key on its address.
struct DragPrefabs {
    // A piece's or special item's ghost: the object's picture, half see-through, above the
    // board.
    static const eng::Prefab& ItemDragging();
    // A theme box's ghost with its count text, theme icon frame and tap-cost icons.
    static const eng::Prefab& ThemeBoxDragging();
    static const eng::Prefab& HintHand();

    // Gives a board object its drag handler with the ghost template, and hands it to a
    // piece or a theme box on the object.
    static ItemDragHandler& AddHandler(eng::GameObject& object, const eng::Prefab& ghost);
    // The board object template `object` whose every instance gets a drag handler with the
    // ghost template (the ghost template must outlive the result).
    static eng::Prefab WithDragHandler(const eng::Prefab& object, const eng::Prefab& ghost);
};

}  // namespace kyv
