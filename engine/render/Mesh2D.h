#pragma once

#include <memory>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace eng {

// A vertex of 2D geometry before it reaches the screen: a position (local units, y up),
// a texture coordinate (u right, v down) and a colour.
struct MeshVertex {
    Vec2 position;
    Vec2 uv;
    Color color;
};

// Triangles in local space with one texture (none: plain colour).
struct Mesh2D {
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    std::shared_ptr<Texture> texture;

    void Clear() {
        vertices.clear();
        indices.clear();
        texture.reset();
    }
    bool empty() const { return indices.empty(); }
    // A quad from its local rectangle and the texture coordinates of its top-left and
    // bottom-right corners.
    void AddQuad(Rect local, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color);
    // A convex polygon (as a fan from its first point).
    void AddConvexPolygon(const std::vector<MeshVertex>& points);
};

// Maps local points of a rectangle to texture coordinates linearly.
struct UvMapping {
    Rect local;
    Vec2 uvTopLeft;
    Vec2 uvBottomRight;
    Vec2 At(Vec2 p) const;
};

// The parts of `rect` that lie in the sector from `startDegrees` sweeping
// `sweepDegrees` counter-clockwise around `center` (0° along +x): one or two convex
// polygons, none for a sweep of 0 or less, the whole rectangle from 360 on.
std::vector<std::vector<Vec2>> ClipRectToSector(Rect rect, Vec2 center, float startDegrees,
                                                float sweepDegrees);

// Appends the parts of `rect` in that sector straight to `mesh`, with texture coordinates
// from `mapping` (no lists in between: fills are drawn every frame).
void AddMappedSector(Mesh2D& mesh, Rect rect, Vec2 center, float startDegrees, float sweepDegrees,
                     const UvMapping& mapping, Color color);

// Appends polygons with texture coordinates from `mapping`.
void AddMappedPolygons(Mesh2D& mesh, const std::vector<std::vector<Vec2>>& polygons,
                       const UvMapping& mapping, Color color);

// Nine-slice quads: `local` split by `border` (left, bottom, right, top in local units),
// texture coordinates split by `uvBorder` (left, top, right, bottom in texture coordinates
// from the uv corners). Borders wider than the rectangle shrink to fit.
void AddSlicedQuads(Mesh2D& mesh, Rect local, Vec2 uvTopLeft, Vec2 uvBottomRight, float borderLeft,
                    float borderBottom, float borderRight, float borderTop, float uvLeft,
                    float uvTop, float uvRight, float uvBottom, Color color,
                    bool fillCenter = true);

}  // namespace eng
