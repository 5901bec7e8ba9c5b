/*
 * Builds triangle lists for 2D shapes: quads, convex polygons, sectors cut from a rectangle, and
 * nine-slice frames. Sector fills run through ForEachSectorPart, which clips the rectangle against
 * half-planes and passes each convex piece to a callback; one caller collects the pieces as point
 * lists, the other writes them straight into a mesh with coordinates from UvMapping. The builders
 * append, offsetting their indices by the vertices already present, so several shapes can share
 * one mesh. None of them sets the mesh's texture.
 */
#include "engine/render/Mesh2D.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace eng {
namespace {

// A convex polygon of a few points, held without allocating: a rectangle clipped by two
// half-planes has at most six.
struct SmallPolygon {
    // Only the first `count` entries are valid. The spare room goes beyond the six points needed,
    // and ClipHalfPlane checks it before each write.
    std::array<Vec2, 8> points{};
    std::size_t count = 0;
};

// Keeps the part of a convex polygon on the left of the line through `origin` along `dir`.
SmallPolygon ClipHalfPlane(const SmallPolygon& poly, Vec2 origin, Vec2 dir) {
    SmallPolygon out;
    // Positive on the left of the line, negative on the right and 0 on it; points on the line are
    // kept.
    auto side = [&](Vec2 p) { return Vec2::Cross(dir, p - origin); };
    for (std::size_t i = 0; i < poly.count; ++i) {
        Vec2 a = poly.points[i];
        Vec2 b = poly.points[(i + 1) % poly.count];
        float sa = side(a);
        float sb = side(b);
        if (sa >= 0 && out.count < out.points.size()) {
            out.points[out.count++] = a;
        }
        if ((sa >= 0) != (sb >= 0) && out.count < out.points.size()) {
            // The edge crosses the line, so exactly one of the two values is negative and the
            // divisor cannot be 0. With sa = 3 and sb = -1, t is 0.75, three quarters of the way
            // from a to b.
            float t = sa / (sa - sb);
            out.points[out.count++] = a + (b - a) * t;
        }
    }
    return out;
}

// The corners run counter-clockwise from the bottom-left, and clipping keeps that order.
SmallPolygon RectPolygon(Rect r) {
    SmallPolygon poly;
    poly.points[0] = {r.x, r.y};
    poly.points[1] = {r.x + r.width, r.y};
    poly.points[2] = {r.x + r.width, r.y + r.height};
    poly.points[3] = {r.x, r.y + r.height};
    poly.count = 4;
    return poly;
}

// Calls `emit` with each convex part of the sector (see ClipRectToSector).
template <typename Emit>
void ForEachSectorPart(Rect rect, Vec2 center, float startDegrees, float sweepDegrees, Emit&& emit);

Vec2 Direction(float degrees) {
    float r = degrees * kDegToRad;
    return {std::cos(r), std::sin(r)};
}

}  // namespace

void Mesh2D::AddQuad(Rect local, Vec2 uvTopLeft, Vec2 uvBottomRight, Color color) {
    // Indices count from the vertices already in the mesh: with four present, the new triangles
    // are 4, 5, 6 and 4, 6, 7.
    int base = static_cast<int>(vertices.size());
    float x0 = local.x, y0 = local.y, x1 = local.x + local.width, y1 = local.y + local.height;
    // Local y grows upwards and v downwards, so the bottom corners take their v from
    // uvBottomRight.
    vertices.push_back({{x0, y0}, {uvTopLeft.x, uvBottomRight.y}, color});
    vertices.push_back({{x0, y1}, {uvTopLeft.x, uvTopLeft.y}, color});
    vertices.push_back({{x1, y1}, {uvBottomRight.x, uvTopLeft.y}, color});
    vertices.push_back({{x1, y0}, {uvBottomRight.x, uvBottomRight.y}, color});
    indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

void Mesh2D::AddConvexPolygon(const std::vector<MeshVertex>& points) {
    if (points.size() < 3) {
        return;
    }
    int base = static_cast<int>(vertices.size());
    vertices.insert(vertices.end(), points.begin(), points.end());
    // n points give n - 2 triangles sharing the first point: five points give 0-1-2, 0-2-3 and
    // 0-3-4. This covers the shape properly only if it is convex.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) {
        indices.insert(indices.end(), {base, base + i, base + i + 1});
    }
}

Vec2 UvMapping::At(Vec2 p) const {
    // A rectangle without width or height maps to its left or bottom edge instead of dividing by
    // zero. Points outside the rectangle are not clamped and map beyond the corners.
    float tx = local.width != 0 ? (p.x - local.x) / local.width : 0.0f;
    float ty = local.height != 0 ? (p.y - local.y) / local.height : 0.0f;
    // Local y grows upwards, texture v downwards.
    return {uvTopLeft.x + (uvBottomRight.x - uvTopLeft.x) * tx,
            uvBottomRight.y + (uvTopLeft.y - uvBottomRight.y) * ty};
}

namespace {

template <typename Emit>
void ForEachSectorPart(Rect rect, Vec2 center, float startDegrees, float sweepDegrees,
                       Emit&& emit) {
    if (sweepDegrees <= 0.0f) {
        return;
    }
    if (sweepDegrees >= 360.0f) {
        emit(RectPolygon(rect));
        return;
    }
    float start = startDegrees;
    float remaining = sweepDegrees;
    while (remaining > 0.0f) {
        // Two half-planes meet in a wedge of at most 180 degrees, so a wider sector is cut in two.
        // Start 30 with sweep 270 gives 30 to 210, then 210 to 300.
        float part = std::min(remaining, 180.0f);
        SmallPolygon poly = ClipHalfPlane(RectPolygon(rect), center, Direction(start));
        // The sector's far edge: keep what lies on its right (clockwise side).
        poly = ClipHalfPlane(poly, center, -Direction(start + part));
        // A piece of the sector may miss the rectangle altogether, for instance when `center` lies
        // outside it; fewer than three points cover no area.
        if (poly.count >= 3) {
            emit(poly);
        }
        start += part;
        remaining -= part;
    }
}

}  // namespace

std::vector<std::vector<Vec2>> ClipRectToSector(Rect rect, Vec2 center, float startDegrees,
                                                float sweepDegrees) {
    std::vector<std::vector<Vec2>> out;
    ForEachSectorPart(rect, center, startDegrees, sweepDegrees, [&](const SmallPolygon& poly) {
        // Copies only the valid points, not the array's unused tail.
        out.emplace_back(poly.points.begin(),
                         poly.points.begin() + static_cast<std::ptrdiff_t>(poly.count));
    });
    return out;
}

void AddMappedSector(Mesh2D& mesh, Rect rect, Vec2 center, float startDegrees, float sweepDegrees,
                     const UvMapping& mapping, Color color) {
    ForEachSectorPart(rect, center, startDegrees, sweepDegrees, [&](const SmallPolygon& poly) {
        int base = static_cast<int>(mesh.vertices.size());
        for (std::size_t i = 0; i < poly.count; ++i) {
            mesh.vertices.push_back({poly.points[i], mapping.At(poly.points[i]), color});
        }
        // The same fan as in AddConvexPolygon, written out here so that no vertex list has to be
        // allocated.
        for (int i = 1; i + 1 < static_cast<int>(poly.count); ++i) {
            mesh.indices.insert(mesh.indices.end(), {base, base + i, base + i + 1});
        }
    });
}

void AddMappedPolygons(Mesh2D& mesh, const std::vector<std::vector<Vec2>>& polygons,
                       const UvMapping& mapping, Color color) {
    std::vector<MeshVertex> points;
    for (const auto& poly : polygons) {
        // One buffer serves all the polygons; AddConvexPolygon copies it into the mesh, so it can
        // be cleared for the next.
        points.clear();
        for (Vec2 p : poly) {
            points.push_back({p, mapping.At(p), color});
        }
        mesh.AddConvexPolygon(points);
    }
}

void AddSlicedQuads(Mesh2D& mesh, Rect local, Vec2 uvTopLeft, Vec2 uvBottomRight, float borderLeft,
                    float borderBottom, float borderRight, float borderTop, float uvLeft,
                    float uvTop, float uvRight, float uvBottom, Color color, bool fillCenter) {
    // Shrink borders that do not fit.
    float sx = borderLeft + borderRight > local.width && borderLeft + borderRight > 0
                   ? local.width / (borderLeft + borderRight)
                   : 1.0f;
    float sy = borderBottom + borderTop > local.height && borderBottom + borderTop > 0
                   ? local.height / (borderBottom + borderTop)
                   : 1.0f;
    borderLeft *= sx;
    borderRight *= sx;
    borderBottom *= sy;
    borderTop *= sy;
    float xs[4] = {local.x, local.x + borderLeft, local.x + local.width - borderRight,
                   local.x + local.width};
    float ys[4] = {local.y, local.y + borderBottom, local.y + local.height - borderTop,
                   local.y + local.height};
    float us[4] = {uvTopLeft.x, uvTopLeft.x + uvLeft, uvBottomRight.x - uvRight, uvBottomRight.x};
    // v for the y rows (bottom row first).
    float vs[4] = {uvBottomRight.y, uvBottomRight.y - uvBottom, uvTopLeft.y + uvTop, uvTopLeft.y};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            // Without the centre only the frame of up to eight cells is drawn.
            if (i == 1 && j == 1 && !fillCenter) {
                continue;
            }
            float w = xs[i + 1] - xs[i];
            float h = ys[j + 1] - ys[j];
            // Skips cells that have no area, such as those of a zero border or of a middle
            // squeezed out by shrunken borders.
            if (w <= 0 || h <= 0) {
                continue;
            }
            // Rows start at the bottom, so a cell's top edge takes its v from entry j + 1 and its
            // bottom edge from entry j.
            mesh.AddQuad({xs[i], ys[j], w, h}, {us[i], vs[j + 1]}, {us[i + 1], vs[j]}, color);
        }
    }
}

}  // namespace eng
