#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector.h"

namespace eng {
class Button;
class GameObject;
class RectTransform;
class Sprite;
class Text;
class Transform;
}  // namespace eng

namespace kyv {

class SimpleProgressBar;
class UiArt;

// One button of the home page's row of feature buttons.
struct HomeFeatureIconParts {
    eng::RectTransform* rect = nullptr;
    eng::Button* button = nullptr;
    // The line under the picture (a countdown, a progress).
    eng::Text* caption = nullptr;
};

// Adds a round feature button named `name` at the end of the home page's feature row, with
// `icon` on it and `caption` under it. Nothing is made (all parts none) when the UI tree has
// no such row.
HomeFeatureIconParts AddHomeFeatureIcon(eng::GameObject& uiRoot, UiArt& art,
                                        const std::string& name, const std::string& caption,
                                        eng::Color color, std::shared_ptr<eng::Sprite> icon);

// A rounded bar of `size` at `position` in `parent`, filled from the left in `fill`, with a
// "{current}/{target}" caption when asked.
SimpleProgressBar& AddProgressBar(eng::Transform* parent, UiArt& art, const std::string& name,
                                  eng::Vec2 size, eng::Vec2 position, eng::Color fill,
                                  bool withCaption);

}  // namespace kyv
