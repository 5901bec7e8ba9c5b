#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kyv::uiparts {

// The small building steps every generated screen and popup uses.

// A UI object (with a rect transform) under `parent`.
eng::RectTransform& UiObject(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                             bool active = true);
// A UI object that fills its parent.
eng::RectTransform& Stretched(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                              bool active = true);
// A picture that takes no pointer hits: nine-sliced panels, or icons keeping their aspect.
eng::Image& AddImage(eng::RectTransform& rect, std::shared_ptr<eng::Sprite> sprite,
                     eng::Color color, bool sliced = false);
// A button on `rect`: its sliced picture takes the pointer and the press scales it.
eng::Button& AddButton(eng::RectTransform& rect, std::shared_ptr<eng::Sprite> sprite,
                       eng::Color color);
// A UI object of `size` at `position` from its anchor point (the parent's centre unless
// told), turning about its own middle.
eng::RectTransform& Placed(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                           eng::Vec2 size, eng::Vec2 position, eng::Vec2 anchor = {0.5f, 0.5f});
// The same with the anchor named first, as the builders' layout tables read them, and the
// object's activity.
eng::RectTransform& PlacedAt(eng::Scene& scene, const std::string& name, eng::Transform* parent,
                             eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 position,
                             bool active = true);
// The first object named `name` in the tree under `from` (itself included), depth first.
eng::Transform* FindByName(eng::Transform& from, const std::string& name);
// A bold label on `rect` itself; it takes no pointer hits.
eng::Text& AddLabel(eng::RectTransform& rect, const std::string& content, float size,
                    eng::Color color, eng::TextAnchor anchor = eng::TextAnchor::MiddleCenter);
// A centred rich-text label filling `parent`, bold unless told; it takes no pointer hits.
eng::Text& AddText(eng::Scene& scene, eng::Transform* parent, const std::string& content,
                   float size, eng::Color color, bool bold = true);

// The names a view builder writes unqualified: the engine's layout types and the building
// steps above. A builder takes them with `using namespace uiparts::names;` in its own
// unnamed namespace.
namespace names {
using eng::Color;
using eng::GameObject;
using eng::RectTransform;
using eng::Scene;
using eng::TextAnchor;
using eng::Transform;
using eng::Vec2;
using uiparts::AddImage;
using uiparts::AddLabel;
using uiparts::AddText;
using uiparts::Placed;
using uiparts::PlacedAt;
using uiparts::Stretched;
using uiparts::UiObject;
}  // namespace names

}  // namespace kyv::uiparts
