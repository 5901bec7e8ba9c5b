#pragma once

#include "engine/physics/PhysicsTypes.h"

namespace eng {

// Components receive contacts by implementing these interfaces. The physics world delivers
// them after each fixed step on the main thread, to the components on the collider's object
// and, when the collider belongs to a body on another object, to that body's object too.
// Handlers may destroy objects (their own or the other) freely.

// A trigger and another collider started to overlap (once per pair of colliders, however
// many shapes each has).
class ITriggerEnter2DHandler {
  public:
    virtual ~ITriggerEnter2DHandler() = default;
    virtual void OnTriggerEnter2D(Collider2D& other) = 0;
};
// Sent every fixed step while the pair overlaps and at least one body is awake.
class ITriggerStay2DHandler {
  public:
    virtual ~ITriggerStay2DHandler() = default;
    virtual void OnTriggerStay2D(Collider2D& other) = 0;
};
// The pair stopped overlapping (also when a collider is disabled while they overlap).
class ITriggerExit2DHandler {
  public:
    virtual ~ITriggerExit2DHandler() = default;
    virtual void OnTriggerExit2D(Collider2D& other) = 0;
};
// Two solid colliders started to touch.
class ICollisionEnter2DHandler {
  public:
    virtual ~ICollisionEnter2DHandler() = default;
    virtual void OnCollisionEnter2D(const Collision2D& collision) = 0;
};
// Two solid colliders stopped touching.
class ICollisionExit2DHandler {
  public:
    virtual ~ICollisionExit2DHandler() = default;
    virtual void OnCollisionExit2D(const Collision2D& collision) = 0;
};

}  // namespace eng
