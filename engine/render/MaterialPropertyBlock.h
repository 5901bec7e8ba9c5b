#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/math/Vector.h"
#include "engine/render/Texture.h"

namespace eng {

// Per-renderer shader values (floats, colours, textures) by property id. Sprite renderers
// read these properties of the built-in sprite shading:
//   "_FillAmount" (0..1), "_FillType" (0 horizontal, 1 vertical), "_Invert" (0/1): a linear
//   fill that shows that share of the sprite, from the opposite end when inverted;
//   "_Fill" (0..1): a radial fill, a clockwise sector starting at twelve o'clock;
//   "_MainTex": replaces the sprite's texture (same texture coordinates).
class MaterialPropertyBlock {
  public:
    // Ids are the same for the same name for the whole process.
    static int PropertyToID(std::string_view name);

    void SetFloat(int id, float value) { floats_[id] = value; }
    void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    float GetFloat(int id, float fallback = 0.0f) const;
    bool HasFloat(int id) const { return floats_.count(id) != 0; }

    void SetColor(int id, Color value) { colors_[id] = value; }
    Color GetColor(int id, Color fallback = Color::White()) const;
    bool HasColor(int id) const { return colors_.count(id) != 0; }

    void SetTexture(int id, std::shared_ptr<Texture> texture) {
        textures_[id] = std::move(texture);
    }
    std::shared_ptr<Texture> GetTexture(int id) const;

    bool isEmpty() const { return floats_.empty() && colors_.empty() && textures_.empty(); }
    void Clear();

  private:
    std::unordered_map<int, float> floats_;
    std::unordered_map<int, Color> colors_;
    std::unordered_map<int, std::shared_ptr<Texture>> textures_;
};

}  // namespace eng
