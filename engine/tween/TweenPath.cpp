/*
 * Turns points into a curve that can be looked up by distance travelled. The constructor samples
 * every segment and stores the running length in cumulative_; Evaluate searches that table for the
 * wanted distance and has PointOnSegment compute the point. PointOnSegment and Control need at
 * least two points, which both the constructor and Evaluate check first.
 */
#include "engine/tween/TweenPath.h"

#include <algorithm>

namespace eng {

TweenPath::TweenPath(std::vector<Vec3> points, PathType type, int resolution)
    : type_(type), resolution_(std::max(1, resolution)) {
    // Repeated points would make segments of no length.
    for (const Vec3& p : points) {
        // Only neighbours are compared, so a path may still return to an earlier point.
        if (points_.empty() || !(points_.back() == p)) {
            points_.push_back(p);
        }
    }
    if (points_.size() < 2) {
        return;
    }
    const std::size_t segments = points_.size() - 1;
    // A straight segment is measured exactly by one sample. resolution_ is overwritten to match,
    // because Evaluate divides by it to get from a sample to its segment. Three points at
    // resolution 10 give 21 entries, or 3 when linear.
    const int samples = type_ == PathType::Linear ? 1 : resolution_;
    resolution_ = samples;
    cumulative_.reserve(segments * samples + 1);
    cumulative_.push_back(0.0f);
    Vec3 last = points_.front();
    for (std::size_t s = 0; s < segments; ++s) {
        for (int i = 1; i <= samples; ++i) {
            const Vec3 p = PointOnSegment(s, static_cast<float>(i) / static_cast<float>(samples));
            cumulative_.push_back(cumulative_.back() + Vec3::Distance(last, p));
            last = p;
        }
    }
}

// Beyond either end the neighbour is mirrored through the end point: with x values 0 and 4 first,
// index -1 gives -4.
Vec3 TweenPath::Control(std::ptrdiff_t index) const {
    const auto n = static_cast<std::ptrdiff_t>(points_.size());
    if (index < 0) {
        return points_[0] * 2.0f - points_[1];
    }
    if (index >= n) {
        return points_[n - 1] * 2.0f - points_[n - 2];
    }
    return points_[index];
}

Vec3 TweenPath::PointOnSegment(std::size_t segment, float u) const {
    const auto i = static_cast<std::ptrdiff_t>(segment);
    const Vec3 p1 = points_[segment];
    const Vec3 p2 = points_[segment + 1];
    if (type_ == PathType::Linear) {
        return Vec3::Lerp(p1, p2, u);
    }
    const Vec3 p0 = Control(i - 1);
    const Vec3 p3 = Control(i + 2);
    const float u2 = u * u;
    const float u3 = u2 * u;
    // At u = 0 this reduces to p1 and at u = 1 to p2, so neighbouring segments meet.
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) *
           0.5f;
}

Vec3 TweenPath::Evaluate(float fraction) const {
    if (points_.empty()) {
        return {};
    }
    // Written as a negated test so that NaN also gives the first point.
    if (points_.size() < 2 || !(fraction > 0.0f)) {
        return points_.front();
    }
    if (fraction >= 1.0f) {
        return points_.back();
    }
    const float target = fraction * Length();
    // Finds the first sample past the target, then steps back one. With lengths 0, 2, 6 and
    // fraction 0.5 the target is 3, `sample` becomes 1 and `within` is (3 - 2) / (6 - 2) = 0.25.
    // The clamp keeps sample + 1 inside the table.
    auto it = std::upper_bound(cumulative_.begin(), cumulative_.end(), target);
    std::size_t sample = static_cast<std::size_t>(it - cumulative_.begin());
    sample = std::clamp<std::size_t>(sample, 1, cumulative_.size() - 1) - 1;
    const float from = cumulative_[sample];
    const float to = cumulative_[sample + 1];
    const float within = to > from ? (target - from) / (to - from) : 0.0f;
    const std::size_t segment = sample / static_cast<std::size_t>(resolution_);
    const float u = (static_cast<float>(sample % static_cast<std::size_t>(resolution_)) + within) /
                    static_cast<float>(resolution_);
    return PointOnSegment(std::min(segment, points_.size() - 2), u);
}

}  // namespace eng
