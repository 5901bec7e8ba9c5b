#pragma once

namespace eng {

// Where one drawn thing (a sprite, a world text, a canvas's sorting group) lies in the
// frame's draw order. The renderer draws in this order and the event system gives the
// pointer to the hit that is drawn last, so what the player sees on top takes the press.
//
// From bottom to top: cameras in increasing depth, each with its sprites, world texts and
// camera canvases by sorting layer, then sorting order, then distance (farther first), then
// sequence; overlay canvases after every camera, by sorting layer, order and sequence.
struct DrawOrder {
    // Canvases drawn over every camera.
    bool overlay = false;
    // Depth of the camera that draws it (unused for overlays).
    float cameraDepth = 0.0f;
    // Position of its sorting layer in the scene's SortingLayers.
    int sortingLayer = 0;
    int sortingOrder = 0;
    // World z; larger is farther from the camera (unused for overlays).
    float distance = 0.0f;
    // The last tie-breaker, larger on top. Canvases lie above world items that tie with them.
    long sequence = 0;

    static constexpr long kCanvasSequenceBase = 1000000;

    static DrawOrder World(float cameraDepth, int sortingLayer, int sortingOrder, float z,
                           long sequence) {
        return {false, cameraDepth, sortingLayer, sortingOrder, SortableDepth(z), sequence};
    }
    // A canvas's sorting group: drawn by `cameraDepth` unless it is an overlay.
    static DrawOrder Canvas(bool overlay, float cameraDepth, int sortingLayer, int sortingOrder,
                            float z, long sequence) {
        if (overlay) {
            return {true, 0.0f, sortingLayer, sortingOrder, 0.0f, kCanvasSequenceBase + sequence};
        }
        return {false,        cameraDepth,      sortingLayer,
                sortingOrder, SortableDepth(z), kCanvasSequenceBase + sequence};
    }

    // A NaN depth would break the ordering the sorts rely on, so it sorts as 0.
    static constexpr float SortableDepth(float z) { return z != z ? 0.0f : z; }
};

// True when `a` is drawn before `b` (so `b` lies on top where they overlap).
constexpr bool DrawnBefore(const DrawOrder& a, const DrawOrder& b) {
    if (a.overlay != b.overlay) {
        return b.overlay;
    }
    if (!a.overlay && a.cameraDepth != b.cameraDepth) {
        return a.cameraDepth < b.cameraDepth;
    }
    if (a.sortingLayer != b.sortingLayer) {
        return a.sortingLayer < b.sortingLayer;
    }
    if (a.sortingOrder != b.sortingOrder) {
        return a.sortingOrder < b.sortingOrder;
    }
    if (a.distance != b.distance) {
        return a.distance > b.distance;  // farther first
    }
    return a.sequence < b.sequence;
}

// True when neither is drawn before the other.
constexpr bool DrawnTogether(const DrawOrder& a, const DrawOrder& b) {
    return !DrawnBefore(a, b) && !DrawnBefore(b, a);
}

}  // namespace eng
