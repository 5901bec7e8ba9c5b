#pragma once

#include "engine/math/Vector.h"
#include "game/core/base/BaseMono.h"

namespace eng {
class Collider2D;
class Rigidbody2D;
class SpriteRenderer;
class Transform;
}  // namespace eng

namespace kyv {

class IItemBoardHost;

// The base of every physics object on the board: its picture, its body and its collider,
// the drop from the spawn line, the physics switch, the drawing order, and the push that a
// merge gives to its neighbours.
class BaseItem : public BaseMono {
  public:
    static constexpr int DefaultOrder = 0;
    static constexpr int OnTopOrder = 10;

    eng::SpriteRenderer* spriteRenderer = nullptr;
    eng::Rigidbody2D* rb2D = nullptr;
    eng::Collider2D* col2D = nullptr;
    // The picture's transform, punched by merges (the sprite renderer's unless set).
    eng::Transform* visualTrans = nullptr;

    // Radius and impulse of the push a merge gives to the objects around it.
    float pushRadius = 25.0f;
    float pushForceOnMerge = 2.0f;

    // The board that made this object; it removes it and hands out effects.
    void SetBoardHost(IItemBoardHost* host) { board_ = host; }
    IItemBoardHost* boardHost() const { return board_; }

    // Puts the object on the drop line where the game field picks, upright, and drops it.
    void Setup();
    virtual void AddForce(int force);
    virtual void TogglePhysic(bool isActive);
    virtual void SetVisualOrder(bool isOnTop);
    void PushAwayOtherItems();
    void DoPunchEffect(float punch);

  protected:
    void InitAwake() override;

  private:
    IItemBoardHost* board_ = nullptr;
};

}  // namespace kyv
