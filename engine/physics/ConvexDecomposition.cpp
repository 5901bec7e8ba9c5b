/*
 * Cuts a closed outline into convex counter-clockwise polygons with a limited number of points.
 * Decompose drives it: CleanPath drops bad and needless points, IsSimple decides whether the hull
 * must stand in, and the winding is then made counter-clockwise, which IsConvex and EarClip rely
 * on. Convex outlines are fanned by SplitConvex; others go through EarClip and MergeTriangles,
 * which pass indices into one point list so that shared edges match exactly. Sanitize has the last
 * word on each piece, so the result can be empty.
 */
#include "engine/physics/ConvexDecomposition.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace eng::convex {
namespace {

// Sine of the smallest turn that still counts as a corner.
constexpr float kStraightSine = 1e-4f;

// Twice the signed area of triangle o, a, b: positive when b lies left of the line from o to a.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// The turn at `b` on the way a -> b -> c, relative to the edge lengths: > 0 left, < 0 right,
// 0 straight (within kStraightSine).
int Turn(Vec2 a, Vec2 b, Vec2 c) {
    // Scaling by both lengths makes the test independent of size: (0, 0), (1, 0), (2, 0.00005)
    // gives cross 0.00005 against a limit of about 0.0001, so it is straight. A zero-length edge
    // makes both sides 0 and counts as straight too.
    Vec2 e1 = b - a;
    Vec2 e2 = c - b;
    float cross = Vec2::Cross(e1, e2);
    float scale = e1.Length() * e2.Length();
    if (std::fabs(cross) <= kStraightSine * scale) {
        // Straight on, or a full reversal (a spike), which is not a left turn either.
        return Vec2::Dot(e1, e2) >= 0.0f ? 0 : -1;
    }
    return cross > 0.0f ? 1 : -1;
}

// Next and Prev wrap round a closed loop and need n above 0.
std::size_t Next(std::size_t i, std::size_t n) {
    return i + 1 == n ? 0 : i + 1;
}
std::size_t Prev(std::size_t i, std::size_t n) {
    return i == 0 ? n - 1 : i - 1;
}

// Uses the exact sign, without Turn's tolerance.
int Orientation(Vec2 a, Vec2 b, Vec2 c) {
    float v = Cross(a, b, c);
    return v > 0.0f ? 1 : (v < 0.0f ? -1 : 0);
}

// Tests only the bounding box, so p must already be known to lie on the line through a and b.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsTouch(Vec2 p1, Vec2 p2, Vec2 q1, Vec2 q2) {
    int o1 = Orientation(p1, p2, q1);
    int o2 = Orientation(p1, p2, q2);
    int o3 = Orientation(q1, q2, p1);
    int o4 = Orientation(q1, q2, p2);
    // Each segment's ends differ in side of the other's line, so the two cross or touch. Collinear
    // segments give four zeros, fail this test and are settled by OnSegment below.
    if (o1 != o2 && o3 != o4) {
        return true;
    }
    return (o1 == 0 && OnSegment(p1, p2, q1)) || (o2 == 0 && OnSegment(p1, p2, q2)) ||
           (o3 == 0 && OnSegment(q1, q2, p1)) || (o4 == 0 && OnSegment(q1, q2, p2));
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Inclusive: a point on an edge blocks the ear as well.
    return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

// Removes points on a straight line between their neighbours, repeatedly.
std::vector<Vec2> DropStraightPoints(std::vector<Vec2> pts) {
    // One removal can make a neighbour straight, hence the repeated passes. Spikes stay, since
    // Turn gives -1 for them.
    bool changed = true;
    while (changed && pts.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < pts.size() && pts.size() >= 3; ++i) {
            std::size_t n = pts.size();
            if (Turn(pts[Prev(i, n)], pts[i], pts[Next(i, n)]) == 0) {
                pts.erase(pts.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                // Visits the same index again, which now holds the next point; at 0 the unsigned
                // value wraps and ++i brings it back to 0.
                --i;
            }
        }
    }
    return pts;
}

// One convex piece made safe for Box2D: no two points closer than the weld distance, no
// straight points, counter-clockwise, convex and not a sliver. Empty when it cannot be.
std::vector<Vec2> Sanitize(std::vector<Vec2> piece, float weld) {
    std::vector<Vec2> kept;
    kept.reserve(piece.size());
    float weldSq = weld * weld;
    for (Vec2 p : piece) {
        // Compares with all kept points, not just the last, because a cut can bring distant parts
        // of the outline together in one piece.
        bool duplicate = std::any_of(kept.begin(), kept.end(),
                                     [&](Vec2 k) { return (k - p).SqrLength() < weldSq; });
        if (!duplicate) {
            kept.push_back(p);
        }
    }
    kept = DropStraightPoints(std::move(kept));
    if (kept.size() < 3) {
        return {};
    }
    float area = SignedArea(kept);
    // The winding is settled before IsConvex, which would reject a clockwise piece.
    if (area < 0.0f) {
        std::reverse(kept.begin(), kept.end());
        area = -area;
    }
    if (area < kMinPieceArea || !IsConvex(kept)) {
        return {};
    }
    return kept;
}

// Cuts a convex counter-clockwise outline into fans from its first point.
std::vector<std::vector<Vec2>> SplitConvex(const std::vector<Vec2>& pts, int maxVertices) {
    std::vector<std::vector<Vec2>> out;
    std::size_t n = pts.size();
    if (n <= static_cast<std::size_t>(maxVertices)) {
        out.push_back(pts);
        return out;
    }
    // Each fan holds pts[0] plus step + 1 others and shares its last point with the next fan. With
    // 10 points and a limit of 8 the step is 6: the pieces are 0, 1 to 7 and then 0, 7, 8, 9. A
    // limit of 2 would give step 0 and an endless loop.
    std::size_t step = static_cast<std::size_t>(maxVertices - 2);
    for (std::size_t start = 1; start + 1 < n; start += step) {
        std::vector<Vec2> piece{pts[0]};
        std::size_t end = std::min(start + step, n - 1);
        for (std::size_t i = start; i <= end; ++i) {
            piece.push_back(pts[i]);
        }
        out.push_back(std::move(piece));
    }
    return out;
}

std::vector<Vec2> PointsOf(const std::vector<int>& indices, std::span<const Vec2> pts) {
    std::vector<Vec2> out;
    out.reserve(indices.size());
    for (int i : indices) {
        out.push_back(pts[static_cast<std::size_t>(i)]);
    }
    return out;
}

// Counter-clockwise index loop without the straight points.
std::vector<int> DropStraightIndices(std::vector<int> loop, std::span<const Vec2> pts) {
    // Only this loop changes; a neighbouring piece may keep the dropped point on its side of the
    // edge.
    bool changed = true;
    while (changed && loop.size() >= 3) {
        changed = false;
        for (std::size_t i = 0; i < loop.size() && loop.size() >= 3; ++i) {
            std::size_t n = loop.size();
            Vec2 a = pts[static_cast<std::size_t>(loop[Prev(i, n)])];
            Vec2 b = pts[static_cast<std::size_t>(loop[i])];
            Vec2 c = pts[static_cast<std::size_t>(loop[Next(i, n)])];
            if (Turn(a, b, c) == 0) {
                loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                --i;
            }
        }
    }
    return loop;
}

// Joins two pieces along their shared edge: `p` holds a -> b at index `i`, `q` holds b -> a
// at index `j`.
std::vector<int> Join(const std::vector<int>& p, std::size_t i, const std::vector<int>& q,
                      std::size_t j) {
    // The result has np + nq - 2 points. Joining 0, 1, 2 at i = 2 with 0, 2, 3 at j = 0 copies 0,
    // 1, 2 and then adds 3.
    std::vector<int> merged;
    std::size_t np = p.size();
    std::size_t nq = q.size();
    // p from b round to a ...
    for (std::size_t k = 0; k < np; ++k) {
        merged.push_back(p[(i + 1 + k) % np]);
    }
    // ... then q's points strictly between a and b.
    for (std::size_t k = 2; k < nq; ++k) {
        merged.push_back(q[(j + k) % nq]);
    }
    return merged;
}

// Hertel-Mehlhorn: drop shared edges while the joined piece stays convex and small enough.
std::vector<std::vector<int>> MergeTriangles(const std::vector<std::array<int, 3>>& triangles,
                                             std::span<const Vec2> pts, int maxVertices) {
    std::vector<std::vector<int>> pieces;
    pieces.reserve(triangles.size());
    for (const auto& t : triangles) {
        pieces.push_back({t[0], t[1], t[2]});
    }
    std::vector<bool> alive(pieces.size(), true);
    bool changed = true;
    while (changed) {
        changed = false;
        // Maps each directed edge to its piece and index. Counter-clockwise pieces run along a
        // shared edge in opposite directions, so a -> b in one finds b -> a in the other.
        std::map<std::pair<int, int>, std::pair<std::size_t, std::size_t>> edges;
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            if (!alive[p]) {
                continue;
            }
            const auto& loop = pieces[p];
            for (std::size_t i = 0; i < loop.size(); ++i) {
                edges[{loop[i], loop[Next(i, loop.size())]}] = {p, i};
            }
        }
        for (std::size_t p = 0; p < pieces.size() && !changed; ++p) {
            if (!alive[p]) {
                continue;
            }
            const auto& loop = pieces[p];
            for (std::size_t i = 0; i < loop.size(); ++i) {
                int a = loop[i];
                int b = loop[Next(i, loop.size())];
                auto twin = edges.find({b, a});
                if (twin == edges.end() || twin->second.first == p || !alive[twin->second.first]) {
                    continue;
                }
                std::size_t q = twin->second.first;
                // Straight points go before the size check so that they do not count against
                // maxVertices.
                std::vector<int> merged =
                    DropStraightIndices(Join(loop, i, pieces[q], twin->second.second), pts);
                if (merged.size() < 3 || merged.size() > static_cast<std::size_t>(maxVertices) ||
                    !IsConvex(PointsOf(merged, pts))) {
                    continue;
                }
                pieces[p] = std::move(merged);
                alive[q] = false;
                // The edge map is now stale, so both loops stop and the next pass rebuilds it.
                // Each merge retires one piece, so the passes end.
                changed = true;
                break;
            }
        }
    }
    std::vector<std::vector<int>> out;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
        if (alive[p]) {
            out.push_back(std::move(pieces[p]));
        }
    }
    return out;
}

}  // namespace

float SignedArea(std::span<const Vec2> points) {
    // Shoelace sum, positive for counter-clockwise: the unit square from (0, 0) adds 0, 1, 1, 0,
    // giving area 1.
    float twice = 0.0f;
    std::size_t n = points.size();
    for (std::size_t i = 0; i < n; ++i) {
        twice += Vec2::Cross(points[i], points[Next(i, n)]);
    }
    return 0.5f * twice;
}

bool IsConvex(std::span<const Vec2> ccw) {
    std::size_t n = ccw.size();
    if (n < 3) {
        return false;
    }
    // Judges each corner alone: straight corners pass, and so would a star that winds round twice
    // with left turns only. Decompose therefore runs IsSimple first.
    for (std::size_t i = 0; i < n; ++i) {
        if (Turn(ccw[Prev(i, n)], ccw[i], ccw[Next(i, n)]) < 0) {
            return false;
        }
    }
    return true;
}

std::vector<Vec2> Hull(std::span<const Vec2> points) {
    if (points.size() <= 2) {
        return {points.begin(), points.end()};
    }
    std::vector<Vec2> sorted(points.begin(), points.end());
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> lower;
    for (Vec2 p : sorted) {
        // Popping on 0 as well drops points in the middle of a straight side.
        while (lower.size() >= 2 && Cross(lower[lower.size() - 2], lower.back(), p) <= 0.0f) {
            lower.pop_back();
        }
        lower.push_back(p);
    }
    std::vector<Vec2> upper;
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) {
        while (upper.size() >= 2 && Cross(upper[upper.size() - 2], upper.back(), *it) <= 0.0f) {
            upper.pop_back();
        }
        upper.push_back(*it);
    }
    // Each chain ends where the other begins, so both last points go. Points all on one line leave
    // just the two ends.
    lower.pop_back();
    upper.pop_back();
    lower.insert(lower.end(), upper.begin(), upper.end());
    return lower;
}

std::vector<Vec2> CleanPath(std::span<const Vec2> points, float weld) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    float weldSq = weld * weld;
    for (Vec2 p : points) {
        // NaN would make the later distance and turn comparisons meaningless, so such points go
        // first.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            continue;
        }
        if (out.empty() || (out.back() - p).SqrLength() >= weldSq) {
            out.push_back(p);
        }
    }
    // The outline closes by itself, so an end point that repeats the first would add an edge
    // shorter than weld.
    while (out.size() >= 2 && (out.back() - out.front()).SqrLength() < weldSq) {
        out.pop_back();
    }
    return DropStraightPoints(std::move(out));
}

bool IsSimple(std::span<const Vec2> path) {
    std::size_t n = path.size();
    if (n < 3) {
        return false;
    }
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a1 = path[i];
        Vec2 a2 = path[Next(i, n)];
        for (std::size_t j = i + 1; j < n; ++j) {
            bool neighbours = j == i + 1 || (i == 0 && j == n - 1);
            Vec2 b1 = path[j];
            Vec2 b2 = path[Next(j, n)];
            if (neighbours) {
                // Neighbours share one point; they may not fold back over each other.
                Vec2 shared = j == i + 1 ? a2 : a1;
                Vec2 ownEnd = j == i + 1 ? a1 : a2;
                Vec2 otherEnd = j == i + 1 ? b2 : b1;
                // In line and on the same side of the shared point means a spike: from (2, 0),
                // ends (0, 0) and (1, 0) give a dot of 2. An edge that goes straight on gives a
                // negative dot.
                if (Orientation(ownEnd, shared, otherEnd) == 0 &&
                    Vec2::Dot(ownEnd - shared, otherEnd - shared) > 0.0f) {
                    return false;
                }
                continue;
            }
            if (SegmentsTouch(a1, a2, b1, b2)) {
                return false;
            }
        }
    }
    return true;
}

std::vector<std::array<int, 3>> EarClip(std::span<const Vec2> ccw) {
    std::vector<std::array<int, 3>> triangles;
    std::size_t n = ccw.size();
    if (n < 3) {
        return triangles;
    }
    // Triangles name the caller's points by index; a full run gives n - 2 of them.
    std::vector<int> loop(n);
    for (std::size_t i = 0; i < n; ++i) {
        loop[i] = static_cast<int>(i);
    }
    auto at = [&](int index) { return ccw[static_cast<std::size_t>(index)]; };
    while (loop.size() > 3) {
        std::size_t m = loop.size();
        bool clipped = false;
        for (std::size_t k = 0; k < m; ++k) {
            int i0 = loop[Prev(k, m)];
            int i1 = loop[k];
            int i2 = loop[Next(k, m)];
            Vec2 a = at(i0);
            Vec2 b = at(i1);
            Vec2 c = at(i2);
            // Cross repeats the sign test without tolerance, because InTriangle needs a, b, c
            // counter-clockwise.
            if (Turn(a, b, c) <= 0 || Cross(a, b, c) <= 0.0f) {
                continue;  // reflex or straight: not an ear
            }
            bool blocked = false;
            for (int j : loop) {
                if (j == i0 || j == i1 || j == i2) {
                    continue;
                }
                Vec2 p = at(j);
                // InTriangle is inclusive, so a point repeating a corner's position would block
                // the ear.
                if (p == a || p == b || p == c) {
                    continue;
                }
                if (InTriangle(p, a, b, c)) {
                    blocked = true;
                    break;
                }
            }
            if (blocked) {
                continue;
            }
            triangles.push_back({i0, i1, i2});
            loop.erase(loop.begin() + static_cast<std::ptrdiff_t>(k));
            clipped = true;
            // The neighbours have changed, so the search restarts on the smaller loop.
            break;
        }
        if (!clipped) {
            // What is left may be a flat remainder (straight points only): nothing to add.
            std::vector<Vec2> rest;
            for (int j : loop) {
                rest.push_back(at(j));
            }
            if (std::fabs(SignedArea(rest)) < kMinPieceArea) {
                return triangles;
            }
            // An empty list tells Decompose to fall back to the hull; the triangles cut so far are
            // given up.
            return {};
        }
    }
    // Taken without an ear test; if it ends up as a sliver piece, Sanitize drops it.
    triangles.push_back({loop[0], loop[1], loop[2]});
    return triangles;
}

bool ConvexContains(std::span<const Vec2> ccw, Vec2 point, float tolerance) {
    std::size_t n = ccw.size();
    if (n < 3) {
        return false;
    }
    // A positive tolerance widens the shape: with 0.01, a point 0.005 outside an edge still
    // passes.
    for (std::size_t i = 0; i < n; ++i) {
        Vec2 a = ccw[i];
        Vec2 b = ccw[Next(i, n)];
        Vec2 edge = b - a;
        float len = edge.Length();
        if (len <= 0.0f) {
            continue;
        }
        // Signed distance of the point to the left of the edge.
        if (Vec2::Cross(edge, point - a) / len < -tolerance) {
            return false;
        }
    }
    return true;
}

Decomposition Decompose(std::span<const Vec2> path, int maxVertices, float weld) {
    Decomposition result;
    // SplitConvex needs a step of at least 1, which takes a limit of 3.
    maxVertices = std::max(3, maxVertices);
    std::vector<Vec2> pts = CleanPath(path, weld);
    if (pts.size() < 3) {
        return result;
    }
    float area = SignedArea(pts);
    if (!IsSimple(pts)) {
        result.usedHull = true;
        // Points far apart along the path can become close hull neighbours, hence the second
        // CleanPath. The area is measured anew because the old one belongs to the rejected
        // outline.
        pts = CleanPath(Hull(pts), weld);
        area = SignedArea(pts);
    }
    if (pts.size() < 3 || std::fabs(area) < kMinPieceArea) {
        return result;
    }
    if (area < 0.0f) {
        std::reverse(pts.begin(), pts.end());
    }

    std::vector<std::vector<Vec2>> raw;
    if (IsConvex(pts)) {
        raw = SplitConvex(pts, maxVertices);
    } else {
        std::vector<std::array<int, 3>> triangles = EarClip(pts);
        if (triangles.empty()) {
            // The hull fills the outline's notches, so callers learn through usedHull that the
            // shape is only approximate.
            result.usedHull = true;
            raw = SplitConvex(CleanPath(Hull(pts), weld), maxVertices);
        } else {
            for (const auto& loop : MergeTriangles(triangles, pts, maxVertices)) {
                raw.push_back(PointsOf(loop, pts));
            }
        }
    }
    for (auto& piece : raw) {
        std::vector<Vec2> safe = Sanitize(std::move(piece), weld);
        if (safe.size() > static_cast<std::size_t>(maxVertices)) {
            for (auto& part : SplitConvex(safe, maxVertices)) {
                std::vector<Vec2> safePart = Sanitize(std::move(part), weld);
                if (!safePart.empty()) {
                    result.pieces.push_back(std::move(safePart));
                }
            }
        } else if (!safe.empty()) {
            result.pieces.push_back(std::move(safe));
        }
    }
    return result;
}

}  // namespace eng::convex
