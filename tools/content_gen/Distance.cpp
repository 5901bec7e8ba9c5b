/*
 * Computes distances to a set of flagged pixels by solving one axis at a time. DistanceToSet runs
 * Transform1D down the columns, feeds those squared distances through it again along the rows, and
 * takes the root only at the end. The work buffers are shared between runs to avoid allocating per
 * line.
 */
#include "tools/content_gen/Distance.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace content_gen {

namespace {

// Finite on purpose: with infinity, comparing two unset samples would subtract infinity from
// infinity and give NaN. If no pixel is set, every result is about 1e6, its square root.
constexpr float kFar = 1e12f;

// One-dimensional squared distance transform of sampled values (lower envelope of parabolas).
void Transform1D(const std::vector<float>& f, std::vector<float>& d, std::vector<int>& v,
                 std::vector<float>& z) {
    // Expects at least one sample; v needs n entries and z needs n + 1. v lists the parabolas on
    // the envelope and z the position where each takes over.
    int n = static_cast<int>(f.size());
    int k = 0;
    v[0] = 0;
    z[0] = -std::numeric_limits<float>::infinity();
    z[1] = std::numeric_limits<float>::infinity();
    for (int q = 1; q < n; ++q) {
        float s = 0.0f;
        while (true) {
            int p = v[k];
            s = ((f[q] + static_cast<float>(q * q)) - (f[p] + static_cast<float>(p * p))) /
                static_cast<float>(2 * q - 2 * p);
            // The new parabola already wins where the top one would begin, so the top one is never
            // lowest and is dropped. For {0, far, far, 0} only samples 0 and 3 remain, meeting at
            // 9 / 6 = 1.5.
            if (s <= z[k] && k > 0) {
                --k;
                continue;
            }
            break;
        }
        ++k;
        v[k] = q;
        z[k] = s;
        z[k + 1] = std::numeric_limits<float>::infinity();
    }
    k = 0;
    for (int q = 0; q < n; ++q) {
        while (z[k + 1] < static_cast<float>(q)) {
            ++k;
        }
        float dq = static_cast<float>(q - v[k]);
        d[q] = dq * dq + f[v[k]];
    }
}

}  // namespace

std::vector<float> DistanceToSet(const std::vector<bool>& set, int width, int height) {
    std::vector<float> grid(static_cast<std::size_t>(width) * height);
    for (std::size_t i = 0; i < grid.size(); ++i) {
        grid[i] = set[i] ? 0.0f : kFar;
    }
    int n = std::max(width, height);
    std::vector<float> f(static_cast<std::size_t>(n));
    std::vector<float> d(static_cast<std::size_t>(n));
    std::vector<int> v(static_cast<std::size_t>(n));
    std::vector<float> z(static_cast<std::size_t>(n) + 1);
    // Transform1D takes its length from f, so f and d must match the current axis; v and z may
    // stay larger.
    f.resize(static_cast<std::size_t>(height));
    d.resize(static_cast<std::size_t>(height));
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            f[y] = grid[static_cast<std::size_t>(y) * width + x];
        }
        Transform1D(f, d, v, z);
        for (int y = 0; y < height; ++y) {
            grid[static_cast<std::size_t>(y) * width + x] = d[y];
        }
    }
    f.resize(static_cast<std::size_t>(width));
    d.resize(static_cast<std::size_t>(width));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            f[x] = grid[static_cast<std::size_t>(y) * width + x];
        }
        Transform1D(f, d, v, z);
        for (int x = 0; x < width; ++x) {
            // The row pass adds the horizontal square to the vertical one: a set pixel 3 across
            // and 4 down gives 9 + 16 and so 5.
            grid[static_cast<std::size_t>(y) * width + x] = std::sqrt(d[x]);
        }
    }
    return grid;
}

}  // namespace content_gen
