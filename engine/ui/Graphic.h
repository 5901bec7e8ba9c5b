#pragma once

#include "engine/math/Vector.h"
#include "engine/render/Mesh2D.h"
#include "engine/scene/Component.h"

namespace eng {

class Canvas;
class RectTransform;
class TextEngine;

// What a UI element needs to know to build its geometry.
struct UIRenderContext {
    TextEngine* text = nullptr;
    // Screen pixels per canvas unit of the element's root canvas.
    float pixelScale = 1.0f;
    // False when nothing is drawn (texts lay out but do not make pixels).
    bool drawPixels = false;
};

// Base of the UI elements that draw: a colour, whether pointers hit it, and its geometry
// in its RectTransform's local units. Drawn and hit in hierarchy order inside its canvas
// (later siblings on top).
class Graphic : public Component {
  public:
    Graphic() : Component(kRoleUiGraphic) {}
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool value) { raycastTarget_ = value; }
    // A multiplier over the colour that buttons use for their state tints.
    Color tint() const { return tint_; }
    void SetTint(Color tint) { tint_ = tint; }
    Color drawColor() const {
        return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    }

    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above it.
    Canvas* canvas() const;

    virtual void PopulateMesh(Mesh2D& mesh, const UIRenderContext& context) = 0;
    // Whether a point (in this element's local units) hits it.
    virtual bool RaycastLocal(Vec2 localPoint) const;

  protected:
    // The sizes this element offers changed: its layout runs again before the next draw.
    void SetLayoutDirty();

  private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
};

}  // namespace eng
