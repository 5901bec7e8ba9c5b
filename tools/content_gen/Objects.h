#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "tools/content_gen/Canvas.h"

namespace content_gen {

// The colours one sticker is drawn with.
struct Palette {
    Col main;
    Col second;
    Col accent;
    Col dark = Col::Hex(0x2B2D42);
};

// Draws in object units: the object fits the box [-1, 1] × [-1, 1], y down.
class Painter {
  public:
    Painter(Canvas& canvas, Xform xform) : canvas_(canvas), xform_(xform) {}
    void Fill(const Sdf& sdf, const Paint& paint, V2 centre = {0, 0}, float extent = 1.2f) {
        canvas_.Fill(sdf, paint, xform_, centre, extent);
    }
    void Fill(const Sdf& sdf, Col c, V2 centre = {0, 0}, float extent = 1.2f) {
        Fill(sdf, Solid(c), centre, extent);
    }
    // A top-lit vertical gradient of `c` over [top, bottom].
    void Shade(const Sdf& sdf, Col c, float top = -1.0f, float bottom = 1.0f, V2 centre = {0, 0},
               float extent = 1.2f) {
        Fill(sdf, Linear({0, top}, c.Lighter(0.28f), {0, bottom}, c.Darker(0.12f)), centre, extent);
    }
    // A soft white highlight.
    void Shine(V2 c, V2 radii, float alpha = 0.45f) {
        Fill(Ellipse(c, radii),
             Radial(c, std::max(radii.x, radii.y), Col{1, 1, 1, alpha}, Col{1, 1, 1, 0.0f}), c,
             std::max(radii.x, radii.y) + 0.05f);
    }
    void Eye(V2 c, float r) {
        Fill(Circle(c, r), Col::Hex(0xFFFFFF), c, r + 0.05f);
        Fill(Circle({c.x + r * 0.15f, c.y + r * 0.1f}, r * 0.6f), Col::Hex(0x1E1E2A), c, r);
        Fill(Circle({c.x + r * 0.35f, c.y - r * 0.2f}, r * 0.22f), Col::Hex(0xFFFFFF), c, r);
    }
    void Smile(V2 c, float w, Col col) {
        Fill(Intersect(Ring(c, w, w * 0.22f), Box({c.x, c.y + w}, {w * 1.5f, w})), col, c,
             w * 1.5f);
    }

  private:
    Canvas& canvas_;
    Xform xform_;
};

using DrawObject = void (*)(Painter&, const Palette&);

struct ObjectKind {
    const char* name;
    DrawObject draw;
};

// Every object the generator can draw, by name.
const std::vector<ObjectKind>& ObjectKinds();
const ObjectKind* FindObject(const std::string& name);

}  // namespace content_gen
