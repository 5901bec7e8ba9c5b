#pragma once

namespace kyv {

// Vectors are taken by shape, so the helpers work with the engine's vector types and any
// other struct with public float components.
template <typename V>
concept Vector2Like = requires(V v) {
    v.x;
    v.y;
};

template <typename V>
concept Vector3Like = Vector2Like<V> && requires(V v) {
    v.z;
};

}  // namespace kyv
