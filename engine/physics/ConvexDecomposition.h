#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/math/Vector.h"

// Turns a collider's outline into convex pieces that Box2D accepts (at most 8 points each,
// no repeated points, no slivers). A convex outline is cut into fans from its first point;
// a concave one is triangulated by ear clipping and the triangles are merged back into
// convex pieces (Hertel-Mehlhorn), so the union of the pieces is the outline itself.
namespace eng::convex {

// Points closer than this are one point (Box2D's linear slop).
inline constexpr float kWeldDistance = 0.005f;
// Pieces smaller than this are dropped: Box2D cannot compute their centroid.
inline constexpr float kMinPieceArea = 1e-5f;

// Signed area, positive for counter-clockwise outlines.
float SignedArea(std::span<const Vec2> points);
// True when every turn of the counter-clockwise outline goes left (straight allowed).
bool IsConvex(std::span<const Vec2> ccw);
// Convex hull by monotone chain: counter-clockwise from the lowest-x point, no points on
// straight edges. Two or fewer points come back as they are.
std::vector<Vec2> Hull(std::span<const Vec2> points);
// Drops repeated points (closer than `weld`, including the closing one) and points on a
// straight line between their neighbours.
std::vector<Vec2> CleanPath(std::span<const Vec2> points, float weld = kWeldDistance);
// True when no two edges of the closed outline cross or touch, other than neighbours at
// their shared point.
bool IsSimple(std::span<const Vec2> path);
// Ear clipping of a simple counter-clockwise outline; empty when it fails.
std::vector<std::array<int, 3>> EarClip(std::span<const Vec2> ccw);
// Point inside (or on) a counter-clockwise convex polygon.
bool ConvexContains(std::span<const Vec2> ccw, Vec2 point, float tolerance = 0.0f);

struct Decomposition {
    std::vector<std::vector<Vec2>> pieces;
    // The outline crossed itself (or could not be triangulated): its convex hull was used.
    bool usedHull = false;
};
// The convex pieces of a closed outline given in any winding. An outline of fewer than 3
// distinct points, or of no area, has no pieces.
Decomposition Decompose(std::span<const Vec2> path, int maxVertices = 8,
                        float weld = kWeldDistance);

}  // namespace eng::convex
