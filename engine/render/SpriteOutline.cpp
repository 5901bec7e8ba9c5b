/*
 * Finds the outlines of opaque regions by walking along pixel sides, then thins out their points.
 * TraceAlphaOutlines collects a directed edge for each side between an opaque and an empty pixel,
 * chains the edges into loops, removes points on straight runs, and uses the sign of the area to
 * discard holes. Each remaining loop goes through SimplifyClosedOutline, which cuts it into two
 * open halves for the recursive SimplifyOpen. The edge direction is what both the turn choice and
 * the hole test rely on.
 */
#include "engine/render/SpriteOutline.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace eng {
namespace {

// The projection is clamped to the segment, so a point beyond an end is measured to that end. A
// segment of almost no length is treated as a point, which avoids dividing by zero.
float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len2 = ab.SqrLength();
    if (len2 < 1e-12f) {
        return Vec2::Distance(p, a);
    }
    float t = std::clamp(Vec2::Dot(p - a, ab) / len2, 0.0f, 1.0f);
    return Vec2::Distance(p, a + ab * t);
}

// Marks the points to keep strictly between the two ends, which the caller has already marked. The
// farthest point from the chord is kept if it exceeds the tolerance, and both sides of it are then
// treated alike. For ends (0, 0) and (10, 0), a middle point (5, 1) is dropped at tolerance 1 and
// kept at 0.5.
void SimplifyOpen(const std::vector<Vec2>& pts, std::size_t first, std::size_t last, float tol,
                  std::vector<bool>& keep) {
    if (last <= first + 1) {
        return;
    }
    float best = -1.0f;
    std::size_t index = first;
    for (std::size_t i = first + 1; i < last; ++i) {
        float d = DistanceToSegment(pts[i], pts[first], pts[last]);
        if (d > best) {
            best = d;
            index = i;
        }
    }
    if (best > tol) {
        keep[index] = true;
        SimplifyOpen(pts, first, index, tol, keep);
        SimplifyOpen(pts, index, last, tol, keep);
    }
}

}  // namespace

std::vector<Vec2> SimplifyClosedOutline(const std::vector<Vec2>& points, float tolerance) {
    if (points.size() < 4 || tolerance <= 0.0f) {
        return points;
    }
    // Split the loop at the point farthest from the first one and simplify both halves.
    std::size_t far = 0;
    // Starting below zero makes the first comparison succeed even if all points coincide, so the
    // split is never at index 0.
    float farDistance = -1.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        float d = Vec2::Distance(points[i], points[0]);
        if (d > farDistance) {
            farDistance = d;
            far = i;
        }
    }
    // The first point is repeated at the end so that the second half has an end to run to. The
    // output loop stops before this copy.
    std::vector<Vec2> loop(points);
    loop.push_back(points[0]);
    std::vector<bool> keep(loop.size(), false);
    keep[0] = keep[far] = keep[loop.size() - 1] = true;
    SimplifyOpen(loop, 0, far, tolerance, keep);
    SimplifyOpen(loop, far, loop.size() - 1, tolerance, keep);
    std::vector<Vec2> out;
    for (std::size_t i = 0; i + 1 < loop.size(); ++i) {
        if (keep[i]) {
            out.push_back(loop[i]);
        }
    }
    return out;
}

std::vector<std::vector<Vec2>> TraceAlphaOutlines(const Texture& texture, Rect rect,
                                                  float alphaThreshold, float tolerancePixels) {
    int x0 = static_cast<int>(std::round(rect.x));
    int y0 = static_cast<int>(std::round(rect.y));
    int w = static_cast<int>(std::round(rect.width));
    int h = static_cast<int>(std::round(rect.height));
    std::vector<std::vector<Vec2>> shapes;
    if (w <= 0 || h <= 0) {
        return shapes;
    }
    auto threshold = static_cast<int>(std::clamp(alphaThreshold, 0.0f, 1.0f) * 255.0f + 0.5f);
    // At least 1, so fully transparent pixels do not count as opaque even with a threshold of 0.
    threshold = std::max(threshold, 1);
    // Coordinates are relative to the rectangle, and everything outside it counts as empty, so a
    // region cut off by the border is closed along it.
    auto opaque = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= w || y >= h) {
            return false;
        }
        return texture.GetPixel(x0 + x, y0 + y)[3] >= threshold;
    };

    // Boundary edges along pixel sides, walking clockwise on screen around opaque pixels.
    const int stride = w + 1;
    struct Edge {
        int from, to;
        bool used = false;
    };
    std::vector<Edge> edges;
    // Indexed by pixel corner, of which there are w + 1 by h + 1, and lists the edges that leave
    // each corner.
    std::vector<std::vector<int>> outgoing(static_cast<std::size_t>(stride) * (h + 1));
    auto vid = [stride](int x, int y) { return y * stride + x; };
    auto add = [&](int fx, int fy, int tx, int ty) {
        edges.push_back({vid(fx, fy), vid(tx, ty)});
        outgoing[static_cast<std::size_t>(vid(fx, fy))].push_back(static_cast<int>(edges.size()) -
                                                                  1);
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (!opaque(x, y)) {
                continue;
            }
            // Each side runs so that the opaque pixel lies on its right. A side shared by two
            // opaque pixels adds no edge, so only the boundary remains.
            if (!opaque(x, y - 1))
                add(x, y, x + 1, y);
            if (!opaque(x + 1, y))
                add(x + 1, y, x + 1, y + 1);
            if (!opaque(x, y + 1))
                add(x + 1, y + 1, x, y + 1);
            if (!opaque(x - 1, y))
                add(x, y + 1, x, y);
        }
    }

    auto point = [stride](int v) {
        return Vec2{static_cast<float>(v % stride), static_cast<float>(v / stride)};
    };
    for (std::size_t start = 0; start < edges.size(); ++start) {
        if (edges[start].used) {
            continue;
        }
        std::vector<Vec2> loop;
        std::size_t current = start;
        // Each step uses up one edge, so the walk must end. It stops at a corner with no unused
        // edge leading out.
        while (!edges[current].used) {
            Edge& e = edges[current];
            e.used = true;
            loop.push_back(point(e.from));
            Vec2 dir = point(e.to) - point(e.from);
            // At a corner shared by two diagonal pixels take the right turn, so that loops
            // of separate regions never cross.
            int next = -1;
            // Edges are one pixel long, so a turn is -1, 0 or 1 and any candidate beats this start
            // value.
            float bestTurn = -2.0f;
            for (int candidate : outgoing[static_cast<std::size_t>(e.to)]) {
                if (edges[static_cast<std::size_t>(candidate)].used) {
                    continue;
                }
                Vec2 d = point(edges[static_cast<std::size_t>(candidate)].to) - point(e.to);
                float turn = Vec2::Cross(dir, d);  // y down: positive is a right turn
                if (next < 0 || turn > bestTurn) {
                    next = candidate;
                    bestTurn = turn;
                }
            }
            if (next < 0) {
                break;
            }
            current = static_cast<std::size_t>(next);
        }
        // Drop points in the middle of straight runs.
        std::vector<Vec2> corners;
        // The indices wrap around, so the point where the walk happened to start is tested too. A
        // strip of 3 by 1 pixels goes from eight points to four.
        for (std::size_t i = 0; i < loop.size(); ++i) {
            Vec2 prev = loop[(i + loop.size() - 1) % loop.size()];
            Vec2 next = loop[(i + 1) % loop.size()];
            if (std::fabs(Vec2::Cross(loop[i] - prev, next - loop[i])) > 1e-6f) {
                corners.push_back(loop[i]);
            }
        }
        // Sums twice the signed area. With y down a clockwise loop is positive: the unit square
        // (0, 0), (1, 0), (1, 1), (0, 1) gives 2. Loops around holes run the other way.
        double area = 0.0;
        for (std::size_t i = 0; i < corners.size(); ++i) {
            Vec2 a = corners[i];
            Vec2 b = corners[(i + 1) % corners.size()];
            area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        }
        if (corners.size() >= 3 && area > 0.0) {  // outer outlines only, holes are negative
            shapes.push_back(SimplifyClosedOutline(corners, tolerancePixels));
        }
    }
    return shapes;
}

}  // namespace eng
