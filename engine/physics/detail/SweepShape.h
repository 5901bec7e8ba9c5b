#pragma once

// How far a body may move in one step before Box2D's discrete step can lose it through a
// wall: measures of its solid shapes, for the physics sources only.

#include "engine/physics/detail/Box2DBridge.h"

namespace eng {

struct SweepShape {
    // The narrowest width across the body's solid shapes (the thinnest of them, measured
    // across its narrowest direction), skins included. 0 without solid shapes.
    float thickness = 0.0f;
    // The farthest point of those shapes from the body's centre of mass.
    float reach = 0.0f;

    static SweepShape Of(const b2Body& body);
    // The width of one shape across its narrowest direction, its skin included.
    static float ThicknessOf(const b2Shape& shape);
};

}  // namespace eng
