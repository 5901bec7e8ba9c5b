/*
 * Holds a library of small cartoon drawings and a table that finds them by name. Each drawing
 * function receives a Painter and a Palette and builds its object from the Canvas shapes, in
 * coordinates that run roughly from -1 to 1 with y pointing down. Parts are painted from back to
 * front, so the order of calls decides what hides what. ObjectKinds pairs the functions with their
 * names, and FindObject searches that table.
 */
#include "tools/content_gen/Objects.h"

#include <cmath>

namespace content_gen {

namespace {

// Fixed colours that stay the same whatever palette a drawing is given.
const Col kWhite = Col::Hex(0xFFFFFF);
const Col kInk = Col::Hex(0x2B2D42);
const Col kPink = Col::Hex(0xFF8FAB);

// ---- sea ----
void Fish(Painter& p, const Palette& c) {
    p.Shade(Polygon({{0.35f, 0.0f}, {0.95f, -0.55f}, {0.85f, 0.0f}, {0.95f, 0.55f}}), c.second);
    // The last two numbers are the body's top and bottom; change them together with the ellipse.
    p.Shade(Ellipse({-0.15f, 0}, {0.7f, 0.5f}), c.main, -0.5f, 0.5f);
    // The fin's lower corners lie inside the body's edge, so no gap opens between the two.
    p.Fill(Polygon({{-0.3f, -0.42f}, {0.1f, -0.75f}, {0.25f, -0.4f}}), c.second);
    p.Fill(Capsule({-0.05f, -0.3f}, {-0.05f, 0.3f}, 0.06f), c.accent);
    p.Eye({-0.5f, -0.1f}, 0.13f);
    p.Shine({-0.3f, -0.25f}, {0.25f, 0.1f});
}
// The body is centred at y 0.05, and the spots below repeat that offset to stay on the arms.
void Starfish(Painter& p, const Palette& c) {
    p.Shade(Star({0, 0.05f}, 0.98f, 0.42f, 5), c.main);
    for (int i = 0; i < 5; ++i) {
        // Steps of 72 degrees from straight up match the directions in which Star places its five
        // tips, so each spot lands on an arm.
        float a = (-90.0f + 72.0f * i) * 3.14159f / 180.0f;
        p.Fill(Circle({0.5f * std::cos(a), 0.05f + 0.5f * std::sin(a)}, 0.07f), c.accent);
    }
    p.Eye({-0.15f, -0.05f}, 0.1f);
    p.Eye({0.15f, -0.05f}, 0.1f);
    p.Smile({0, 0.12f}, 0.12f, kInk);
}
void Shell(Painter& p, const Palette& c) {
    // In y-down angles 270 degrees is the top, so this arc runs from the left edge over the top to
    // the right edge.
    std::vector<V2> fan = Arc({0, 0.35f}, {0.95f, 1.15f}, 200.0f, 340.0f, 24);
    // The right hinge point is added first because the arc ends on the right; swapping the two
    // would make the outline cross itself.
    fan.push_back({0.25f, 0.75f});
    fan.push_back({-0.25f, 0.75f});
    p.Shade(Polygon(fan), c.main);
    // The ribs spread from one point near the hinge. The outer ones end lower, at y -0.48 for i =
    // 2 against -0.6 in the middle, because the rim drops toward the sides.
    for (int i = -2; i <= 2; ++i) {
        p.Fill(Capsule({0.0f, 0.55f}, {0.38f * i, -0.6f + 0.06f * std::abs(i)}, 0.035f),
               c.main.Darker(0.25f));
    }
    p.Shade(Box({0, 0.75f}, {0.32f, 0.14f}, 0.08f), c.second);
    p.Shine({-0.3f, -0.35f}, {0.2f, 0.12f});
}
// The tentacles start at y 0.1 and are drawn first, so the bell, which reaches down to 0.15,
// covers their upper ends.
void Jellyfish(Painter& p, const Palette& c) {
    for (int i = 0; i < 4; ++i) {
        float x = -0.45f + 0.3f * i;
        // Even tentacles lean left and odd ones right, which spreads them in pairs.
        p.Fill(Capsule({x, 0.1f}, {x + (i % 2 ? 0.12f : -0.12f), 0.95f}, 0.07f), c.second);
    }
    // The box ends at -0.4 + 0.55 = 0.15 and cuts the ellipse into a dome with a flat underside.
    p.Shade(Intersect(Ellipse({0, 0.1f}, {0.8f, 0.85f}), Box({0, -0.4f}, {1, 0.55f})), c.main);
    p.Eye({-0.25f, -0.15f}, 0.11f);
    p.Eye({0.25f, -0.15f}, 0.11f);
    p.Shine({-0.3f, -0.5f}, {0.22f, 0.12f});
}
// The body reaches x 0.65 and so hides the root of the tail, which starts at 0.55 and is drawn
// before it.
void Whale(Painter& p, const Palette& c) {
    p.Shade(Polygon({{0.55f, 0.1f}, {1.0f, -0.45f}, {0.95f, 0.05f}, {0.75f, 0.3f}}), c.main);
    p.Shade(Ellipse({-0.15f, 0.15f}, {0.8f, 0.55f}), c.main, -0.4f, 0.7f);
    // The belly is the body's own ellipse cut off above y 0.35, so its lower edge follows the body
    // exactly. Change both ellipses together.
    p.Fill(Intersect(Ellipse({-0.15f, 0.15f}, {0.8f, 0.55f}), Box({0, 0.6f}, {1, 0.25f})),
           c.second);
    // Both spouts start at the same point, which joins them into a V.
    p.Fill(Capsule({-0.35f, -0.45f}, {-0.5f, -0.8f}, 0.05f), c.accent);
    p.Fill(Capsule({-0.35f, -0.45f}, {-0.2f, -0.8f}, 0.05f), c.accent);
    p.Eye({-0.5f, 0.1f}, 0.1f);
    p.Shine({-0.2f, -0.2f}, {0.3f, 0.1f});
}
// s is -1 and then 1 and multiplies each x, so one set of numbers draws both sides. The limbs go
// first, and the shell then covers their inner ends.
void Crab(Painter& p, const Palette& c) {
    for (int s = -1; s <= 1; s += 2) {
        for (int i = 0; i < 3; ++i) {
            p.Fill(Capsule({0.35f * s, 0.25f + 0.12f * i}, {0.85f * s, 0.45f + 0.18f * i}, 0.06f),
                   c.main.Darker(0.15f));
        }
        p.Fill(Capsule({0.4f * s, -0.1f}, {0.7f * s, -0.5f}, 0.07f), c.main.Darker(0.15f));
        // The wedge cut from the circle opens the claw. Mirroring reverses the order of its
        // points, which Polygon accepts because any non-zero winding counts as inside.
        p.Shade(Subtract(Circle({0.72f * s, -0.62f}, 0.25f),
                         Polygon({{0.72f * s, -0.6f}, {0.55f * s, -0.95f}, {0.95f * s, -0.85f}})),
                c.main);
    }
    p.Shade(Ellipse({0, 0.2f}, {0.62f, 0.42f}), c.main);
    p.Fill(Capsule({-0.2f, -0.1f}, {-0.25f, -0.35f}, 0.04f), kInk);
    p.Fill(Capsule({0.2f, -0.1f}, {0.25f, -0.35f}, 0.04f), kInk);
    p.Eye({-0.25f, -0.38f}, 0.1f);
    p.Eye({0.25f, -0.38f}, 0.1f);
    p.Smile({0, 0.25f}, 0.14f, kInk);
}
// Head, feet and tail are drawn first so that the shell overlaps the places where they join it.
void Turtle(Painter& p, const Palette& c) {
    p.Shade(Circle({0.78f, 0.05f}, 0.22f), c.second);
    for (int s = -1; s <= 1; s += 2) {
        p.Shade(Ellipse({0.45f * s, 0.5f}, {0.18f, 0.14f}), c.second);
    }
    p.Shade(Ellipse({-0.6f, 0.45f}, {0.14f, 0.1f}), c.second);
    // The box stops at -0.1 + 0.55 = 0.45, giving the shell a flat bottom; the accent strip below
    // spans 0.36 to 0.48 and covers that cut.
    p.Shade(Intersect(Ellipse({-0.05f, 0.35f}, {0.75f, 0.8f}), Box({0, -0.1f}, {1, 0.55f})),
            c.main);
    // With the inner radius at 0.24 against 0.3, the six-tipped star comes close to a hexagon and
    // reads as a shell plate.
    p.Fill(Star({-0.05f, 0.0f}, 0.3f, 0.24f, 6), c.main.Darker(0.2f));
    p.Fill(Box({-0.05f, 0.42f}, {0.78f, 0.06f}, 0.05f), c.accent);
    p.Eye({0.85f, 0.0f}, 0.07f);
    p.Shine({-0.35f, -0.25f}, {0.2f, 0.1f});
}
// The parts share one gradient from x -1 to 1, so the light runs across the anchor as a whole and
// does not restart in each part.
void Anchor(Painter& p, const Palette& c) {
    Paint metal = Linear({-1, 0}, c.main.Lighter(0.3f), {1, 0}, c.main.Darker(0.2f));
    p.Fill(Ring({0, -0.72f}, 0.17f, 0.07f), metal);
    p.Fill(Capsule({0, -0.55f}, {0, 0.8f}, 0.09f), metal);
    p.Fill(Capsule({-0.38f, -0.3f}, {0.38f, -0.3f}, 0.08f), metal);
    // The box begins at y 0.2, the ring's centre, and so keeps only the lower half circle as the
    // arms.
    p.Fill(Intersect(Ring({0, 0.2f}, 0.7f, 0.09f), Box({0, 0.7f}, {1, 0.5f})), metal);
    p.Fill(Polygon({{-0.85f, 0.1f}, {-0.55f, 0.3f}, {-0.85f, 0.45f}}), metal);
    p.Fill(Polygon({{0.85f, 0.1f}, {0.55f, 0.3f}, {0.85f, 0.45f}}), metal);
}

// ---- garden ----
void Flower(Painter& p, const Palette& c) {
    p.Fill(Capsule({0, 0.2f}, {0, 0.95f}, 0.06f), Col::Hex(0x4CAF50));
    p.Shade(Ellipse({0.25f, 0.7f}, {0.22f, 0.1f}), Col::Hex(0x66BB6A));
    // Six petals 60 degrees apart sit 0.4 from the flower's centre. With radius 0.3 they overlap
    // their neighbours and leave a gap of 0.1 around the middle, which the 0.25 disc then covers.
    for (int i = 0; i < 6; ++i) {
        float a = 60.0f * i * 3.14159f / 180.0f;
        V2 q{0.4f * std::cos(a), -0.25f + 0.4f * std::sin(a)};
        // Each petal passes its own top and bottom, then its centre with 0.35, a little more than
        // its radius of 0.3.
        p.Shade(Circle(q, 0.3f), c.main, q.y - 0.3f, q.y + 0.3f, q, 0.35f);
    }
    p.Shade(Circle({0, -0.25f}, 0.25f), c.accent);
    p.Eye({-0.08f, -0.28f}, 0.06f);
    p.Eye({0.08f, -0.28f}, 0.06f);
}
// The stem and both leaves are drawn first because the bloom overlaps the stem's upper end.
void Tulip(Painter& p, const Palette& c) {
    p.Fill(Capsule({0, 0.1f}, {0, 0.95f}, 0.06f), Col::Hex(0x43A047));
    p.Shade(Polygon({{0, 0.9f}, {-0.45f, 0.3f}, {-0.1f, 0.5f}}), Col::Hex(0x66BB6A));
    p.Shade(Polygon({{0, 0.9f}, {0.45f, 0.4f}, {0.1f, 0.55f}}), Col::Hex(0x66BB6A));
    // The circle gives the round cup and the polygon the three points. They meet at y -0.2, where
    // the circle is widest and also reaches x of 0.5 on either side, so the sides join without a
    // step.
    p.Shade(Union(Intersect(Circle({0, -0.2f}, 0.5f), Box({0, 0.05f}, {0.6f, 0.35f})),
                  Polygon({{-0.5f, -0.2f},
                           {-0.5f, -0.85f},
                           {-0.2f, -0.45f},
                           {0, -0.85f},
                           {0.2f, -0.45f},
                           {0.5f, -0.85f},
                           {0.5f, -0.2f}})),
            c.main);
    p.Shine({-0.2f, -0.35f}, {0.1f, 0.2f});
}
void Leaf(Painter& p, const Palette& c) {
    // A pointed blade from the stalk (bottom left) to the tip (top right).
    const V2 base{-0.62f, 0.62f};
    const V2 tip{0.82f, -0.82f};
    // A unit vector at right angles to the line from base to tip, so adding and subtracting it
    // moves evenly to both sides.
    const V2 normal{0.7071f, 0.7071f};
    auto centre = [&](float t) { return base + (tip - base) * t; };
    // Half the blade's width: 0 at both ends and 0.5 in the middle. 3.14159 lies just below pi, so
    // the sine at t = 1 is not negative; pow with this exponent would give NaN for a negative
    // base.
    auto width = [](float t) { return 0.5f * std::pow(std::sin(3.14159f * t), 0.75f); };
    std::vector<V2> blade;
    for (int i = 0; i <= 16; ++i) {
        float t = static_cast<float>(i) / 16.0f;
        blade.push_back(centre(t) + normal * width(t));
    }
    // Returns along the other side, leaving out t = 0 and t = 1, where the width is practically 0
    // and both sides share a point. The outline has 17 + 15 = 32 points.
    for (int i = 15; i >= 1; --i) {
        float t = static_cast<float>(i) / 16.0f;
        blade.push_back(centre(t) - normal * width(t));
    }
    p.Shade(Polygon(blade), c.main);
    Col vein = c.main.Darker(0.3f);
    p.Fill(Capsule(base, centre(0.92f), 0.035f), vein);
    for (float t : {0.3f, 0.5f, 0.7f}) {
        // Taking 0.7 of the width where the vein ends keeps its tip inside the blade; for t = 0.5
        // it ends about 0.33 from the middle line.
        float w = width(t + 0.12f) * 0.7f;
        p.Fill(Capsule(centre(t), centre(t + 0.12f) + normal * w, 0.025f), vein);
        p.Fill(Capsule(centre(t), centre(t + 0.12f) - normal * w, 0.025f), vein);
    }
    p.Fill(Capsule(base, base + V2{-0.3f, 0.3f}, 0.055f), vein);
}
// The stem goes first and its top at y 0 lies under the cap, whose flat lower edge is at 0.05.
void Mushroom(Painter& p, const Palette& c) {
    p.Shade(Box({0, 0.45f}, {0.28f, 0.45f}, 0.2f), Col::Hex(0xFFF3E0));
    // The box ends at y 0.05, the ellipse's centre line, so the cap is exactly the upper half of
    // the ellipse.
    p.Shade(Intersect(Ellipse({0, 0.05f}, {0.95f, 0.9f}), Box({0, -0.4f}, {1, 0.45f})), c.main);
    p.Fill(Circle({-0.4f, -0.35f}, 0.14f), kWhite);
    p.Fill(Circle({0.2f, -0.55f}, 0.12f), kWhite);
    p.Fill(Circle({0.55f, -0.25f}, 0.1f), kWhite);
    p.Eye({-0.1f, 0.35f}, 0.07f);
    p.Eye({0.1f, 0.35f}, 0.07f);
}
// The upper wings only touch at x 0 and the lower ones leave a gap there; the body, 0.1 wide on
// each side, is drawn last to cover the join.
void Butterfly(Painter& p, const Palette& c) {
    for (int s = -1; s <= 1; s += 2) {
        p.Shade(Ellipse({0.45f * s, -0.35f}, {0.45f, 0.45f}), c.main);
        p.Shade(Ellipse({0.38f * s, 0.4f}, {0.32f, 0.35f}), c.second);
        p.Fill(Circle({0.5f * s, -0.4f}, 0.15f), c.accent);
        p.Fill(Capsule({0.05f * s, -0.7f}, {0.3f * s, -0.95f}, 0.03f), kInk);
    }
    p.Fill(Capsule({0, -0.6f}, {0, 0.7f}, 0.1f), kInk);
}
// The head is centred at y -0.6, exactly where the body begins, so the body drawn over it leaves
// the upper part showing.
void Ladybug(Painter& p, const Palette& c) {
    p.Fill(Circle({0, -0.6f}, 0.3f), kInk);
    p.Fill(Capsule({-0.1f, -0.8f}, {-0.3f, -1.0f}, 0.03f), kInk);
    p.Fill(Capsule({0.1f, -0.8f}, {0.3f, -1.0f}, 0.03f), kInk);
    p.Shade(Circle({0, 0.15f}, 0.75f), c.main);
    p.Fill(Capsule({0, -0.55f}, {0, 0.88f}, 0.03f), kInk);
    for (V2 d :
         {V2{-0.35f, -0.1f}, V2{0.35f, -0.1f}, V2{-0.4f, 0.4f}, V2{0.4f, 0.4f}, V2{0, 0.65f}}) {
        p.Fill(Circle(d, 0.13f), kInk);
    }
    // The eyes must follow the body, because they reach below its top edge at y -0.6.
    p.Eye({-0.12f, -0.62f}, 0.07f);
    p.Eye({0.12f, -0.62f}, 0.07f);
    p.Shine({-0.35f, -0.25f}, {0.18f, 0.1f});
}
// A twelve-tipped star makes the rays. The disc's radius of 0.58 is smaller than the star's inner
// radius of 0.65, so a thin ring of ray colour stays visible around it.
void Sun(Painter& p, const Palette& c) {
    p.Fill(Star({0, 0}, 0.98f, 0.65f, 12), Radial({0, 0}, 1.0f, c.accent, c.main));
    // The gradient is centred up and to the left of the disc, which moves the bright spot off the
    // middle.
    p.Fill(Circle({0, 0}, 0.58f), Radial({-0.2f, -0.2f}, 0.8f, c.main.Lighter(0.4f), c.main));
    p.Eye({-0.2f, -0.1f}, 0.08f);
    p.Eye({0.2f, -0.1f}, 0.08f);
    p.Smile({0, 0.1f}, 0.2f, kInk);
    // An alpha of 0.7 lets the disc's gradient show through the cheeks.
    p.Fill(Circle({-0.35f, 0.15f}, 0.08f), kPink.WithAlpha(0.7f));
    p.Fill(Circle({0.35f, 0.15f}, 0.08f), kPink.WithAlpha(0.7f));
}
void Tree(Painter& p, const Palette& c) {
    p.Shade(Box({0, 0.6f}, {0.14f, 0.38f}, 0.05f), Col::Hex(0x8D6E63));
    // Joining the three circles before shading treats the crown as one shape, with no visible
    // borders where the circles overlap.
    p.Shade(Union(Circle({0, -0.4f}, 0.5f),
                  Union(Circle({-0.45f, 0.0f}, 0.4f), Circle({0.45f, 0.0f}, 0.4f))),
            c.main);
    for (V2 d : {V2{-0.2f, -0.45f}, V2{0.3f, -0.2f}, V2{-0.4f, 0.05f}, V2{0.15f, 0.1f}}) {
        p.Fill(Circle(d, 0.09f), c.accent);
    }
}
// The trunk is first, and the lowest tier, which ends at y 0.7, hides its top at 0.62.
void Pine(Painter& p, const Palette& c) {
    p.Shade(Box({0, 0.8f}, {0.13f, 0.18f}), Col::Hex(0x795548));
    // The tiers start 0.45 apart but are 0.75 tall, so each overlaps the one above by 0.3. Half
    // widths grow from 0.4 through 0.62 to 0.84.
    for (int i = 0; i < 3; ++i) {
        float y = -0.95f + 0.45f * i;
        float w = 0.4f + 0.22f * i;
        p.Shade(Polygon({{0, y}, {w, y + 0.75f}, {-w, y + 0.75f}}), c.main, y, y + 0.75f);
    }
    p.Fill(Star({0, -0.85f}, 0.2f, 0.09f, 5), c.accent);
    for (V2 d : {V2{-0.2f, -0.1f}, V2{0.25f, 0.25f}, V2{-0.35f, 0.55f}, V2{0.4f, 0.6f}}) {
        p.Fill(Circle(d, 0.07f), c.second);
    }
}

// ---- sweets ----
void Cupcake(Painter& p, const Palette& c) {
    p.Shade(Polygon({{-0.6f, 0.05f}, {0.6f, 0.05f}, {0.42f, 0.9f}, {-0.42f, 0.9f}}), c.second);
    // The pleats lean inward like the case: for i = 2 the line runs from x 0.432 at the top to
    // 0.336 at the bottom.
    for (int i = -2; i <= 2; ++i) {
        p.Fill(Capsule({0.12f * i * 1.8f, 0.12f}, {0.12f * i * 1.4f, 0.85f}, 0.025f),
               c.second.Darker(0.2f));
    }
    p.Shade(Union(Ellipse({0, -0.05f}, {0.72f, 0.3f}),
                  Union(Circle({0, -0.4f}, 0.38f), Circle({0, -0.72f}, 0.2f))),
            c.main);
    p.Fill(Circle({0.05f, -0.92f}, 0.13f), Col::Hex(0xE53935));
    for (V2 d : {V2{-0.3f, -0.15f}, V2{0.2f, -0.35f}, V2{0.4f, -0.05f}, V2{-0.1f, -0.55f}}) {
        // Each sprinkle is a short capsule whose far end is offset by the same small step, so they
        // lie parallel.
        p.Fill(Capsule(d, d + V2{0.08f, -0.03f}, 0.03f), c.accent);
    }
}
// The sweet is drawn over the stick, which starts at y 0.1, well inside the disc.
void Lollipop(Painter& p, const Palette& c) {
    p.Fill(Capsule({0, 0.1f}, {0, 0.98f}, 0.06f), Col::Hex(0xF5F5F5));
    p.Fill(Circle({0, -0.35f}, 0.62f), c.main);
    for (int i = 0; i < 3; ++i) {
        // Ring radii are 0.12, 0.29 and 0.46; the outermost band ends at 0.51, inside the disc's
        // 0.62.
        p.Fill(Ring({0, -0.35f}, 0.12f + 0.17f * i, 0.05f), c.accent);
    }
    p.Shine({-0.22f, -0.6f}, {0.18f, 0.1f}, 0.6f);
    // Four tips turned by 45 degrees point along the diagonals, which gives a bow where the stick
    // meets the sweet.
    p.Shade(Star({0, 0.12f}, 0.2f, 0.1f, 4, 45), c.second);
}
// The icing's hole is wider than the dough's, 0.38 against 0.3, and its main circle is smaller,
// 0.78 against 0.9, so dough shows along both edges.
void Donut(Painter& p, const Palette& c) {
    Sdf ring = Subtract(Circle({0, 0}, 0.9f), Circle({0, 0}, 0.3f));
    p.Shade(ring, Col::Hex(0xE0A96D));
    // The extra circle adds a bulge at the lower right, like a run of icing, and still ends inside
    // the dough's outer edge.
    Sdf icing = Subtract(Union(Circle({0, -0.05f}, 0.78f), Circle({0.4f, 0.35f}, 0.3f)),
                         Circle({0, 0}, 0.38f));
    p.Shade(icing, c.main);
    for (int i = 0; i < 9; ++i) {
        // Nine steps of 40 degrees complete the turn, at a radius of 0.6 that lies between the
        // icing's two edges.
        float a = 40.0f * i * 3.14159f / 180.0f;
        V2 d{0.6f * std::cos(a), 0.6f * std::sin(a)};
        Col sprinkle = i % 2 ? c.accent : c.second;
        // The offset (sin a, -cos a) is at right angles to the radius, so the sprinkles lie along
        // the ring and do not point at its centre.
        p.Fill(Capsule(d, d + V2{0.08f * std::sin(a), -0.08f * std::cos(a)}, 0.035f), sprinkle);
    }
}
// Painted from the cone upward: the lower scoops hang over the cone's top edge, the upper scoop
// covers the place where they meet, and the cherry sits on top.
void IceCream(Painter& p, const Palette& c) {
    p.Shade(Polygon({{-0.45f, 0.0f}, {0.45f, 0.0f}, {0, 0.98f}}), Col::Hex(0xE8B26A));
    p.Fill(Capsule({-0.3f, 0.15f}, {0.1f, 0.6f}, 0.025f), Col::Hex(0xC58B47));
    p.Fill(Capsule({0.3f, 0.15f}, {-0.1f, 0.6f}, 0.025f), Col::Hex(0xC58B47));
    p.Shade(Union(Circle({-0.25f, -0.15f}, 0.35f), Circle({0.25f, -0.15f}, 0.35f)), c.second);
    p.Shade(Circle({0, -0.55f}, 0.38f), c.main);
    p.Fill(Circle({0.1f, -0.93f}, 0.1f), Col::Hex(0xE53935));
    p.Shine({-0.12f, -0.68f}, {0.12f, 0.07f}, 0.6f);
}
// The wrapper ends start at x of 0.45 on either side, beneath the body, which reaches 0.58 and
// hides the seam.
void Candy(Painter& p, const Palette& c) {
    p.Shade(Polygon({{-0.45f, 0}, {-0.98f, -0.45f}, {-0.9f, 0}, {-0.98f, 0.45f}}), c.second);
    p.Shade(Polygon({{0.45f, 0}, {0.98f, -0.45f}, {0.9f, 0}, {0.98f, 0.45f}}), c.second);
    p.Shade(Ellipse({0, 0}, {0.58f, 0.42f}), c.main);
    for (int i = -1; i <= 1; ++i) {
        // Intersecting each slanted bar with the body's ellipse trims it to the outline, so this
        // ellipse must stay equal to the body's.
        p.Fill(Intersect(Ellipse({0, 0}, {0.58f, 0.42f}), Box({0.3f * i, 0}, {0.06f, 0.6f}, 0, 25)),
               c.accent);
    }
    p.Shine({-0.2f, -0.2f}, {0.2f, 0.08f}, 0.6f);
}
// The top slopes from left to right, and the filling and icing follow that slope. The icing
// reaches 0.05 past the cake on both sides and is drawn after the filling.
void CakeSlice(Painter& p, const Palette& c) {
    p.Shade(Polygon({{-0.9f, 0.1f}, {0.9f, -0.3f}, {0.9f, 0.7f}, {-0.9f, 0.7f}}), c.second);
    p.Fill(Polygon({{-0.9f, 0.32f}, {0.9f, 0.12f}, {0.9f, 0.27f}, {-0.9f, 0.45f}}), c.main);
    p.Shade(Polygon({{-0.95f, 0.12f}, {0.95f, -0.32f}, {0.95f, -0.12f}, {-0.95f, 0.22f}}), c.main);
    p.Fill(Circle({0.5f, -0.45f}, 0.18f), Col::Hex(0xE53935));
    p.Fill(Capsule({0.5f, -0.6f}, {0.62f, -0.85f}, 0.03f), Col::Hex(0x43A047));
}
// Both stalks end at the same point, which the leaf then covers. Their lower ends lie inside the
// fruit and are hidden by it.
void Cherry(Painter& p, const Palette& c) {
    p.Fill(Capsule({-0.35f, 0.2f}, {0.15f, -0.75f}, 0.04f), Col::Hex(0x5D4037));
    p.Fill(Capsule({0.4f, 0.3f}, {0.15f, -0.75f}, 0.04f), Col::Hex(0x5D4037));
    p.Shade(Ellipse({0.4f, -0.75f}, {0.3f, 0.13f}), Col::Hex(0x66BB6A));
    p.Shade(Circle({-0.38f, 0.45f}, 0.42f), c.main);
    // The circles overlap slightly, and the darker shade keeps the second cherry distinct from the
    // first.
    p.Shade(Circle({0.42f, 0.55f}, 0.4f), c.main.Darker(0.08f));
    p.Shine({-0.5f, 0.3f}, {0.12f, 0.08f}, 0.6f);
    p.Shine({0.3f, 0.4f}, {0.12f, 0.08f}, 0.6f);
}
void Heart(Painter& p, const Palette& c) {
    // Two circles form the lobes and a triangle the point. The triangle's upper corners lie almost
    // on the circles' rims, about 0.484 from their centres against a radius of 0.48, so the sides
    // run on smoothly.
    Sdf heart = Union(Union(Circle({-0.42f, -0.3f}, 0.48f), Circle({0.42f, -0.3f}, 0.48f)),
                      Polygon({{-0.88f, -0.15f}, {0.88f, -0.15f}, {0, 0.92f}}));
    p.Shade(heart, c.main);
    p.Shine({-0.45f, -0.45f}, {0.2f, 0.13f}, 0.6f);
    p.Eye({-0.22f, -0.05f}, 0.09f);
    p.Eye({0.22f, -0.05f}, 0.09f);
    p.Smile({0, 0.12f}, 0.14f, kInk);
}

// ---- space ----
void Planet(Painter& p, const Palette& c) {
    Sdf ring = Ellipse({0, 0}, {0.98f, 0.28f});
    p.Fill(Intersect(ring, Box({0, -0.5f}, {1, 0.5f})), c.second.Darker(0.1f));
    p.Shade(Circle({0, 0}, 0.6f), c.main, -0.6f, 0.6f);
    // Clipping the band to the globe's circle rounds its ends.
    p.Fill(Intersect(Circle({0, 0}, 0.6f), Box({0, 0.2f}, {1, 0.07f})), c.main.Darker(0.15f));
    // Subtracting the smaller ellipse turns this half into a curved strip, so the globe stays
    // visible above it.
    p.Fill(Subtract(Intersect(ring, Box({0, 0.5f}, {1, 0.5f})), Ellipse({0, 0}, {0.7f, 0.14f})),
           c.second);
    p.Shine({-0.25f, -0.3f}, {0.18f, 0.12f}, 0.5f);
}
// The flame and fins come first, and the hull covers their inner edges.
void Rocket(Painter& p, const Palette& c) {
    p.Fill(Polygon({{-0.2f, 0.6f}, {0.2f, 0.6f}, {0, 1.0f}}), Col::Hex(0xFFB300));
    p.Shade(Polygon({{-0.3f, 0.1f}, {-0.65f, 0.7f}, {-0.25f, 0.55f}}), c.second);
    p.Shade(Polygon({{0.3f, 0.1f}, {0.65f, 0.7f}, {0.25f, 0.55f}}), c.second);
    p.Fill(Union(Intersect(Ellipse({0, 0}, {0.35f, 0.98f}), Box({0, 0}, {1, 0.62f})),
                 Ellipse({0, -0.1f}, {0.35f, 0.88f})),
           Linear({-0.35f, 0}, kWhite, {0.35f, 0}, Col::Hex(0xB0BEC5)));
    // The nose reuses the hull's second ellipse, cut off below y -0.55, so its sides match the
    // hull. Change both together.
    p.Fill(Intersect(Ellipse({0, -0.1f}, {0.35f, 0.88f}), Box({0, -0.8f}, {1, 0.25f})), c.main);
    p.Fill(Circle({0, -0.15f}, 0.18f), c.main.Darker(0.3f));
    // The glass is smaller than the dark disc under it, 0.12 against 0.18, which leaves a frame.
    p.Fill(Circle({0, -0.15f}, 0.12f),
           Radial({-0.04f, -0.2f}, 0.15f, Col::Hex(0xB3E5FC), Col::Hex(0x4FC3F7)));
}
// The inner star has the same centre and nearly the same ratio of radii, so an even rim of the
// outer star is left around it.
void StarShape(Painter& p, const Palette& c) {
    p.Shade(Star({0, 0.06f}, 1.0f, 0.45f, 5), c.main);
    p.Fill(Star({0, 0.06f}, 0.75f, 0.34f, 5),
           Linear({0, -0.8f}, c.main.Lighter(0.35f), {0, 0.7f}, c.main));
    p.Eye({-0.17f, 0.0f}, 0.09f);
    p.Eye({0.17f, 0.0f}, 0.09f);
    p.Smile({0, 0.14f}, 0.12f, kInk);
}
// A crescent comes from cutting a circle shifted right and up out of a larger one. Both craters
// lie clear of the cut.
void Moon(Painter& p, const Palette& c) {
    Sdf moon = Subtract(Circle({0, 0}, 0.9f), Circle({0.45f, -0.3f}, 0.75f));
    p.Shade(moon, c.main);
    p.Fill(Circle({-0.55f, 0.2f}, 0.1f), c.main.Darker(0.15f));
    p.Fill(Circle({-0.2f, 0.55f}, 0.08f), c.main.Darker(0.15f));
    p.Fill(Star({0.55f, 0.55f}, 0.22f, 0.09f, 4), c.accent);
}
// The beam is first because the saucer covers its upper edge. The dome is cut off at y -0.1, which
// the saucer, whose top is at -0.23, covers as well.
void Ufo(Painter& p, const Palette& c) {
    p.Fill(Polygon({{-0.3f, 0.25f}, {0.3f, 0.25f}, {0.55f, 0.95f}, {-0.55f, 0.95f}}),
           Linear({0, 0.25f}, c.accent.WithAlpha(0.8f), {0, 0.95f}, c.accent.WithAlpha(0.15f)));
    p.Fill(Intersect(Circle({0, -0.15f}, 0.42f), Box({0, -0.4f}, {1, 0.3f})),
           Radial({-0.1f, -0.35f}, 0.5f, Col::Hex(0xE1F5FE), Col::Hex(0x81D4FA)));
    p.Shade(Ellipse({0, 0.05f}, {0.95f, 0.28f}), c.main);
    for (int i = -2; i <= 2; ++i) {
        p.Fill(Circle({0.35f * i, 0.08f}, 0.07f), Col::Hex(0xFFEB3B));
    }
}
// Both tails are drawn before the head, which covers their wide ends.
void Comet(Painter& p, const Palette& c) {
    p.Fill(Polygon({{0.3f, -0.55f}, {-0.95f, 0.55f}, {0.55f, -0.3f}}),
           Linear({0.4f, -0.4f}, c.second, {-0.9f, 0.5f}, c.second.WithAlpha(0.0f)));
    p.Fill(Polygon({{0.15f, -0.6f}, {-0.8f, 0.85f}, {0.6f, -0.15f}}),
           Linear({0.4f, -0.4f}, c.accent, {-0.7f, 0.7f}, c.accent.WithAlpha(0.0f)));
    p.Shade(Circle({0.5f, -0.5f}, 0.36f), c.main);
    p.Shine({0.4f, -0.62f}, {0.12f, 0.08f}, 0.6f);
}
// The whole outline is filled first in a darker tone, and it remains visible as the side facets
// that get no polygon of their own.
void Gem(Painter& p, const Palette& c) {
    std::vector<V2> gem = {
        {-0.5f, -0.7f}, {0.5f, -0.7f}, {0.95f, -0.2f}, {0, 0.9f}, {-0.95f, -0.2f}};
    p.Fill(Polygon(gem), c.main.Darker(0.1f));
    // Neighbouring facets use the same corner points, such as (0.3, -0.2), so moving a corner
    // means changing it in each facet that touches it.
    p.Fill(Polygon({{-0.5f, -0.7f}, {0.5f, -0.7f}, {0.3f, -0.2f}, {-0.3f, -0.2f}}),
           c.main.Lighter(0.35f));
    p.Fill(Polygon({{-0.3f, -0.2f}, {0.3f, -0.2f}, {0, 0.9f}}), c.main.Lighter(0.15f));
    p.Fill(Polygon({{0.3f, -0.2f}, {0.95f, -0.2f}, {0, 0.9f}}), c.main.Darker(0.2f));
    p.Fill(Star({-0.45f, -0.45f}, 0.15f, 0.05f, 4), kWhite);
}
// The helmet follows the suit and covers its upper edge; the visor has to come after the helmet.
void Astronaut(Painter& p, const Palette& c) {
    p.Shade(Box({0, 0.65f}, {0.55f, 0.35f}, 0.25f), Col::Hex(0xECEFF1));
    p.Fill(Box({0, 0.6f}, {0.18f, 0.12f}, 0.04f), c.accent);
    p.Shade(Circle({0, -0.2f}, 0.72f), Col::Hex(0xF5F5F5));
    p.Fill(Ellipse({0, -0.18f}, {0.5f, 0.4f}),
           Radial({-0.2f, -0.35f}, 0.6f, c.main.Lighter(0.4f), c.main.Darker(0.3f)));
    p.Shine({-0.22f, -0.35f}, {0.14f, 0.08f}, 0.7f);
    p.Fill(Capsule({0.55f, -0.75f}, {0.7f, -0.98f}, 0.04f), Col::Hex(0x90A4AE));
}

// ---- fruit ----
void Apple(Painter& p, const Palette& c) {
    p.Fill(Capsule({0, -0.5f}, {0.1f, -0.9f}, 0.05f), Col::Hex(0x6D4C41));
    p.Shade(Ellipse({0.35f, -0.75f}, {0.25f, 0.12f}), Col::Hex(0x66BB6A));
    p.Shade(Union(Circle({-0.32f, 0.1f}, 0.6f), Circle({0.32f, 0.1f}, 0.6f)), c.main, -0.5f, 0.7f);
    p.Shine({-0.4f, -0.15f}, {0.14f, 0.2f}, 0.55f);
}
void Pear(Painter& p, const Palette& c) {
    p.Fill(Capsule({0, -0.6f}, {0.05f, -0.95f}, 0.05f), Col::Hex(0x6D4C41));
    p.Shade(Union(Circle({0, 0.42f}, 0.55f), Circle({0, -0.3f}, 0.33f)), c.main);
    // Fills the waist between the two circles. Its corners lie inside them, so only the slanted
    // sides add to the outline.
    p.Fill(Polygon({{-0.3f, -0.35f}, {0.3f, -0.35f}, {0.52f, 0.3f}, {-0.52f, 0.3f}}), c.main);
    p.Shine({-0.25f, 0.25f}, {0.12f, 0.2f}, 0.5f);
}
void Strawberry(Painter& p, const Palette& c) {
    // The circles round off the shoulders of the triangle, and the union lets the fruit be shaded
    // as one piece.
    p.Shade(Union(Polygon({{-0.75f, -0.35f}, {0.75f, -0.35f}, {0, 0.95f}}),
                  Union(Circle({-0.4f, -0.3f}, 0.4f), Circle({0.4f, -0.3f}, 0.4f))),
            c.main);
    for (V2 d : {V2{-0.4f, -0.2f}, V2{0, -0.2f}, V2{0.4f, -0.2f}, V2{-0.2f, 0.15f}, V2{0.2f, 0.15f},
                 V2{0, 0.5f}}) {
        p.Fill(Ellipse(d, {0.04f, 0.06f}), Col::Hex(0xFFF59D));
    }
    // The extra 36 degrees, half the spacing of five tips, turns one leaf to point straight down
    // over the fruit.
    p.Fill(Star({0, -0.62f}, 0.42f, 0.15f, 5, 36), Col::Hex(0x43A047));
}
// Rind, pale layer and flesh are circles around the same centre with radii 1.0, 0.88 and 0.78, cut
// by the same box. The cut runs through the centre at y -0.35, giving half discs with flat tops.
void Watermelon(Painter& p, const Palette& c) {
    Sdf slice = Intersect(Circle({0, -0.35f}, 1.0f), Box({0, 0.3f}, {1.0f, 0.65f}));
    p.Fill(slice, Col::Hex(0x2E7D32));
    p.Fill(Intersect(Circle({0, -0.35f}, 0.88f), Box({0, 0.3f}, {1.0f, 0.65f})),
           Col::Hex(0xDCEDC8));
    p.Shade(Intersect(Circle({0, -0.35f}, 0.78f), Box({0, 0.3f}, {1.0f, 0.65f})), c.main);
    for (V2 d :
         {V2{-0.4f, -0.1f}, V2{0, 0.05f}, V2{0.4f, -0.1f}, V2{-0.2f, 0.2f}, V2{0.2f, 0.2f}}) {
        p.Fill(Ellipse(d, {0.04f, 0.07f}), kInk);
    }
}
// The small circles at the ends reach x of 0.95 and form the lemon's tips; the union shades them
// together with the body.
void Lemon(Painter& p, const Palette& c) {
    p.Shade(Union(Ellipse({0, 0}, {0.8f, 0.6f}),
                  Union(Circle({-0.82f, 0}, 0.13f), Circle({0.82f, 0}, 0.13f))),
            c.main);
    p.Shade(Ellipse({0.1f, -0.75f}, {0.25f, 0.1f}), Col::Hex(0x66BB6A));
    p.Shine({-0.3f, -0.25f}, {0.25f, 0.12f}, 0.5f);
}
void Grapes(Painter& p, const Palette& c) {
    p.Fill(Capsule({0, -0.65f}, {0.1f, -0.95f}, 0.05f), Col::Hex(0x6D4C41));
    p.Shade(Ellipse({0.35f, -0.75f}, {0.28f, 0.13f}), Col::Hex(0x66BB6A));
    const V2 berries[] = {{-0.45f, -0.4f}, {0, -0.45f},  {0.45f, -0.4f},  {-0.25f, 0.0f},
                          {0.25f, 0.0f},   {0, 0.4f},    {-0.45f, 0.05f}, {0.45f, 0.05f},
                          {-0.2f, 0.4f},   {0.2f, 0.4f}, {0, 0.78f}};
    // Later berries overlap earlier ones, so the order of the list decides which lie in front.
    for (V2 b : berries) {
        // The light spot moves with each berry, 0.08 up and to the left of its centre. The berry's
        // own centre and 0.3, slightly above its radius of 0.24, are passed along.
        p.Fill(Circle(b, 0.24f),
               Radial({b.x - 0.08f, b.y - 0.08f}, 0.3f, c.main.Lighter(0.35f), c.main.Darker(0.1f)),
               b, 0.3f);
    }
}
// A large circle minus a shifted one leaves a curved crescent, and the box trims its horns. The
// brown pieces then mark the stalk and the other end.
void Banana(Painter& p, const Palette& c) {
    Sdf banana = Subtract(Circle({0.1f, -0.55f}, 1.0f), Circle({0.35f, -0.9f}, 0.95f));
    p.Shade(Intersect(banana, Box({0, 0.1f}, {0.95f, 0.9f})), c.main);
    p.Fill(Capsule({0.85f, -0.45f}, {0.98f, -0.62f}, 0.06f), Col::Hex(0x6D4C41));
    p.Fill(Circle({-0.85f, -0.2f}, 0.06f), Col::Hex(0x6D4C41));
}

// ---- weather ----
void Cloud(Painter& p, const Palette& c) {
    Sdf cloud = Union(Union(Circle({-0.45f, 0.15f}, 0.42f), Circle({0.1f, -0.15f}, 0.55f)),
                      Union(Circle({0.55f, 0.2f}, 0.4f), Box({0, 0.35f}, {0.7f, 0.25f}, 0.2f)));
    p.Fill(cloud, Linear({0, -0.7f}, kWhite, {0, 0.6f}, c.main));
    p.Eye({-0.15f, 0.1f}, 0.09f);
    p.Eye({0.25f, 0.1f}, 0.09f);
    p.Smile({0.05f, 0.22f}, 0.13f, kInk);
}
// The triangle's base corners at y 0 lie just inside the circle, which is about 0.52 wide on each
// side there, so the point grows out of the drop without a ledge.
void Raindrop(Painter& p, const Palette& c) {
    p.Shade(Union(Circle({0, 0.3f}, 0.6f), Polygon({{-0.5f, -0.0f}, {0.5f, -0.0f}, {0, -0.98f}})),
            c.main);
    p.Shine({-0.22f, 0.15f}, {0.1f, 0.2f}, 0.6f);
    p.Eye({-0.18f, 0.35f}, 0.08f);
    p.Eye({0.18f, 0.35f}, 0.08f);
}
void Rainbow(Painter& p, const Palette& c) {
    const std::uint32_t bands[] = {0xE53935, 0xFB8C00, 0xFDD835, 0x43A047, 0x1E88E5, 0x8E24AA};
    for (int i = 0; i < 6; ++i) {
        // Radii fall by 0.1 per band, but each band is 0.11 wide, so neighbours overlap by 0.01
        // and no background shows between them. The box ends at the rings' centre line and keeps
        // the upper half.
        p.Fill(Intersect(Ring({0, 0.35f}, 0.9f - 0.1f * i, 0.055f), Box({0, -0.3f}, {1, 0.65f})),
               Col::Hex(bands[i]));
    }
    Col cloud = c.main.Lighter(0.6f);
    // The clouds come after the bands in order to cover their cut ends.
    p.Fill(Union(Circle({-0.75f, 0.4f}, 0.25f), Circle({-0.5f, 0.45f}, 0.2f)), cloud);
    p.Fill(Union(Circle({0.75f, 0.4f}, 0.25f), Circle({0.5f, 0.45f}, 0.2f)), cloud);
}
// One closed outline gives the zigzag: its level steps at y 0.1 and y -0.2 shift the bolt
// sideways. The points must stay in order around the edge.
void Lightning(Painter& p, const Palette& c) {
    p.Shade(Polygon({{0.15f, -0.98f},
                     {-0.55f, 0.1f},
                     {-0.05f, 0.1f},
                     {-0.3f, 0.98f},
                     {0.55f, -0.2f},
                     {0.05f, -0.2f},
                     {0.35f, -0.98f}}),
            c.main);
}
void Snowflake(Painter& p, const Palette& c) {
    for (int i = 0; i < 6; ++i) {
        // Six arms at 60 degrees, converted to radians because the side branches add their angle
        // in radians too.
        float a = 60.0f * i * 3.14159f / 180.0f;
        V2 tip{0.92f * std::cos(a), 0.92f * std::sin(a)};
        V2 mid{0.55f * std::cos(a), 0.55f * std::sin(a)};
        p.Fill(Capsule({0, 0}, tip, 0.07f), c.main);
        for (int s = -1; s <= 1; s += 2) {
            // 0.7 radians is about 40 degrees, so the two branches leave the arm symmetrically and
            // slant toward its tip.
            float b = a + s * 0.7f;
            p.Fill(Capsule(mid, mid + V2{0.25f * std::cos(b), 0.25f * std::sin(b)}, 0.05f), c.main);
        }
    }
    // The hub goes last and hides the place where the arms cross.
    p.Fill(Circle({0, 0}, 0.2f), c.second);
}
void Umbrella(Painter& p, const Palette& c) {
    p.Fill(Capsule({0, -0.2f}, {0, 0.7f}, 0.05f), kInk);
    // The hook's ring has its centre 0.18 to the right and a radius of 0.18, so its left side
    // meets the shaft's end at (0, 0.7). The box keeps the lower half.
    p.Fill(Intersect(Ring({0.18f, 0.7f}, 0.18f, 0.05f), Box({0.18f, 0.9f}, {0.3f, 0.2f})), kInk);
    // The upper half of a disc, with three circles cut from its lower edge to give the scallops.
    Sdf canopy = Subtract(Intersect(Circle({0, 0}, 0.95f), Box({0, -0.5f}, {1, 0.5f})),
                          Union(Union(Circle({-0.63f, 0.02f}, 0.32f), Circle({0, 0.02f}, 0.32f)),
                                Circle({0.63f, 0.02f}, 0.32f)));
    p.Shade(canopy, c.main);
    // Intersecting with the canopy itself keeps the middle panel inside the same curved top and
    // scalloped edge.
    p.Fill(Intersect(canopy, Box({0, -0.5f}, {0.2f, 0.5f})), c.second);
    p.Fill(Circle({0, -0.97f}, 0.06f), kInk);
}
// The string and its bows are drawn before the sail, which covers the string's start at its lower
// corner.
void Kite(Painter& p, const Palette& c) {
    p.Fill(Capsule({0.0f, 0.6f}, {-0.5f, 0.95f}, 0.025f), kInk);
    for (V2 b : {V2{-0.15f, 0.75f}, V2{-0.35f, 0.88f}}) {
        p.Fill(Polygon({b, b + V2{-0.1f, -0.1f}, b + V2{0.1f, -0.1f}}), c.accent);
    }
    p.Shade(Polygon({{0, -0.98f}, {0.6f, -0.25f}, {0, 0.6f}, {-0.6f, -0.25f}}), c.main);
    // The second colour fills two opposite quarters that meet at (0, -0.25), leaving the main
    // colour on the other two.
    p.Fill(Polygon({{0, -0.98f}, {0.6f, -0.25f}, {0, -0.25f}}), c.second);
    p.Fill(Polygon({{0, 0.6f}, {-0.6f, -0.25f}, {0, -0.25f}}), c.second);
}
// Drawn from the string up: the knot covers the string's start, and the balloon covers the knot's
// tip at y 0.42.
void Balloon(Painter& p, const Palette& c) {
    p.Fill(Capsule({0, 0.45f}, {0.12f, 0.98f}, 0.02f), kInk);
    p.Fill(Polygon({{0, 0.42f}, {-0.1f, 0.55f}, {0.1f, 0.55f}}), c.main.Darker(0.1f));
    p.Shade(Ellipse({0, -0.25f}, {0.62f, 0.72f}), c.main, -0.95f, 0.45f);
    p.Shine({-0.25f, -0.55f}, {0.12f, 0.2f}, 0.6f);
}

// ---- animals ----
void Face(Painter& p, const Palette& c, float cheek) {
    p.Eye({-0.28f, -0.05f}, 0.12f);
    p.Eye({0.28f, -0.05f}, 0.12f);
    p.Fill(Circle({-0.5f, 0.2f}, cheek), kPink.WithAlpha(0.6f));
    p.Fill(Circle({0.5f, 0.2f}, cheek), kPink.WithAlpha(0.6f));
    (void)c;
}
// The ears and their pink insides are both drawn before the head, so the head trims their lower
// parts together.
void Cat(Painter& p, const Palette& c) {
    p.Shade(Polygon({{-0.75f, -0.2f}, {-0.6f, -0.95f}, {-0.15f, -0.55f}}), c.main);
    p.Shade(Polygon({{0.75f, -0.2f}, {0.6f, -0.95f}, {0.15f, -0.55f}}), c.main);
    p.Fill(Polygon({{-0.62f, -0.35f}, {-0.55f, -0.78f}, {-0.3f, -0.55f}}), kPink);
    p.Fill(Polygon({{0.62f, -0.35f}, {0.55f, -0.78f}, {0.3f, -0.55f}}), kPink);
    p.Shade(Ellipse({0, 0.1f}, {0.8f, 0.65f}), c.main);
    Face(p, c, 0.1f);
    p.Fill(Polygon({{-0.07f, 0.12f}, {0.07f, 0.12f}, {0, 0.2f}}), kPink.Darker(0.2f));
    // Each pass draws the two whiskers of one side, spreading apart toward their outer ends.
    for (int s = -1; s <= 1; s += 2) {
        p.Fill(Capsule({0.3f * s, 0.25f}, {0.85f * s, 0.15f}, 0.015f), kInk);
        p.Fill(Capsule({0.3f * s, 0.3f}, {0.85f * s, 0.35f}, 0.015f), kInk);
    }
}
// The ears come before the head so that it overlaps them. The snout spans x from -0.3 to 0.3 and
// stays clear of the cheeks that Face adds.
void Bear(Painter& p, const Palette& c) {
    p.Shade(Circle({-0.6f, -0.55f}, 0.28f), c.main);
    p.Shade(Circle({0.6f, -0.55f}, 0.28f), c.main);
    p.Fill(Circle({-0.6f, -0.55f}, 0.14f), c.second);
    p.Fill(Circle({0.6f, -0.55f}, 0.14f), c.second);
    p.Shade(Circle({0, 0.1f}, 0.78f), c.main);
    p.Fill(Ellipse({0, 0.35f}, {0.3f, 0.22f}), c.second);
    p.Fill(Ellipse({0, 0.25f}, {0.1f, 0.07f}), kInk);
    Face(p, c, 0.1f);
}
// The head sits low to leave room for the ears, so the eyes are placed here at y 0.3; those of
// Face, at -0.05, would be too high.
void Bunny(Painter& p, const Palette& c) {
    p.Shade(Ellipse({-0.28f, -0.55f}, {0.17f, 0.45f}), c.main);
    p.Shade(Ellipse({0.28f, -0.55f}, {0.17f, 0.45f}), c.main);
    p.Fill(Ellipse({-0.28f, -0.55f}, {0.08f, 0.32f}), kPink);
    p.Fill(Ellipse({0.28f, -0.55f}, {0.08f, 0.32f}), kPink);
    p.Shade(Ellipse({0, 0.4f}, {0.72f, 0.55f}), c.main);
    p.Eye({-0.28f, 0.3f}, 0.11f);
    p.Eye({0.28f, 0.3f}, 0.11f);
    p.Fill(Ellipse({0, 0.5f}, {0.08f, 0.06f}), kPink.Darker(0.2f));
    p.Fill(Box({0, 0.65f}, {0.1f, 0.07f}, 0.02f), kWhite);
}
void Pig(Painter& p, const Palette& c) {
    // Ears and snout are darker steps of the main colour, so they stand out from the head without
    // needing another palette entry.
    p.Shade(Polygon({{-0.75f, -0.35f}, {-0.7f, -0.85f}, {-0.25f, -0.6f}}), c.main.Darker(0.05f));
    p.Shade(Polygon({{0.75f, -0.35f}, {0.7f, -0.85f}, {0.25f, -0.6f}}), c.main.Darker(0.05f));
    p.Shade(Ellipse({0, 0.1f}, {0.85f, 0.7f}), c.main);
    p.Shade(Ellipse({0, 0.3f}, {0.3f, 0.2f}), c.main.Darker(0.12f));
    p.Fill(Ellipse({-0.1f, 0.3f}, {0.05f, 0.08f}), kInk);
    p.Fill(Ellipse({0.1f, 0.3f}, {0.05f, 0.08f}), kInk);
    p.Eye({-0.35f, -0.1f}, 0.1f);
    p.Eye({0.35f, -0.1f}, 0.1f);
}
// The two bumps rise above the head, which covers their lower parts. The eyes use the same centres
// as the bumps, so move them together.
void Frog(Painter& p, const Palette& c) {
    p.Shade(Circle({-0.45f, -0.45f}, 0.3f), c.main);
    p.Shade(Circle({0.45f, -0.45f}, 0.3f), c.main);
    p.Shade(Ellipse({0, 0.2f}, {0.9f, 0.6f}), c.main);
    p.Eye({-0.45f, -0.45f}, 0.18f);
    p.Eye({0.45f, -0.45f}, 0.18f);
    p.Smile({0, 0.05f}, 0.4f, kInk);
    p.Fill(Circle({-0.6f, 0.3f}, 0.1f), kPink.WithAlpha(0.6f));
    p.Fill(Circle({0.6f, 0.3f}, 0.1f), kPink.WithAlpha(0.6f));
}
// Only the cheeks use the palette; the black and white stay fixed so that the animal is
// recognisable in any theme.
void Panda(Painter& p, const Palette& c) {
    // A wide face with small ears set low, so its outline is not the bear's.
    p.Fill(Circle({-0.68f, -0.42f}, 0.2f), kInk);
    p.Fill(Circle({0.68f, -0.42f}, 0.2f), kInk);
    p.Shade(Ellipse({0, 0.15f}, {0.92f, 0.68f}), Col::Hex(0xFAFAFA));
    // The dark patches must come before the eyes, which lie on top of them.
    p.Fill(Ellipse({-0.32f, 0.05f}, {0.2f, 0.24f}), kInk);
    p.Fill(Ellipse({0.32f, 0.05f}, {0.2f, 0.24f}), kInk);
    p.Eye({-0.3f, 0.03f}, 0.09f);
    p.Eye({0.3f, 0.03f}, 0.09f);
    p.Fill(Ellipse({0, 0.35f}, {0.1f, 0.07f}), kInk);
    p.Fill(Circle({-0.58f, 0.4f}, 0.09f), c.main.WithAlpha(0.7f));
    p.Fill(Circle({0.58f, 0.4f}, 0.09f), c.main.WithAlpha(0.7f));
}
void Owl(Painter& p, const Palette& c) {
    p.Shade(Polygon({{-0.7f, -0.3f}, {-0.55f, -0.95f}, {-0.2f, -0.6f}}), c.main);
    p.Shade(Polygon({{0.7f, -0.3f}, {0.55f, -0.95f}, {0.2f, -0.6f}}), c.main);
    p.Shade(Ellipse({0, 0.1f}, {0.72f, 0.85f}), c.main);
    p.Fill(Ellipse({0, 0.45f}, {0.45f, 0.4f}), c.second);
    // The white discs are 0.6 apart with radii of 0.27, so a gap of 0.06 stays between them. The
    // eyes share their centres.
    p.Fill(Circle({-0.3f, -0.25f}, 0.27f), kWhite);
    p.Fill(Circle({0.3f, -0.25f}, 0.27f), kWhite);
    p.Eye({-0.3f, -0.25f}, 0.16f);
    p.Eye({0.3f, -0.25f}, 0.16f);
    p.Fill(Polygon({{-0.1f, -0.05f}, {0.1f, -0.05f}, {0, 0.15f}}), c.accent);
}
// Foot and head form one shape, and the shell is painted over the foot afterwards.
void Snail(Painter& p, const Palette& c) {
    p.Shade(Union(Box({0, 0.6f}, {0.9f, 0.18f}, 0.17f), Circle({0.75f, 0.25f}, 0.22f)), c.second);
    p.Fill(Capsule({0.7f, 0.1f}, {0.6f, -0.3f}, 0.03f), c.second.Darker(0.2f));
    p.Fill(Capsule({0.85f, 0.1f}, {0.95f, -0.25f}, 0.03f), c.second.Darker(0.2f));
    p.Shade(Circle({-0.15f, 0.05f}, 0.62f), c.main);
    for (int i = 0; i < 3; ++i) {
        // Radii shrink from 0.45 through 0.31 to 0.17 while the centre shifts by (0.05, 0.03) each
        // time; the uneven spacing suggests a spiral.
        p.Fill(Ring({-0.15f + 0.05f * i, 0.05f + 0.03f * i}, 0.45f - 0.14f * i, 0.04f),
               c.main.Darker(0.25f));
    }
    p.Eye({0.8f, 0.22f}, 0.07f);
}

// ---- winter and party ----
void Snowman(Painter& p, const Palette& c) {
    p.Shade(Circle({0, 0.5f}, 0.48f), Col::Hex(0xFFFFFF));
    p.Shade(Circle({0, -0.2f}, 0.36f), Col::Hex(0xFFFFFF));
    p.Fill(Box({0, -0.62f}, {0.25f, 0.22f}, 0.03f), kInk);
    // The brim overlaps the crown's lower edge and is wider, 0.4 against 0.25 on each side.
    p.Fill(Box({0, -0.45f}, {0.4f, 0.05f}, 0.03f), kInk);
    p.Fill(Box({0, 0.07f}, {0.4f, 0.07f}, 0.05f), c.main);
    p.Fill(Box({0.22f, 0.25f}, {0.07f, 0.2f}, 0.04f), c.main);
    p.Eye({-0.12f, -0.25f}, 0.06f);
    p.Eye({0.12f, -0.25f}, 0.06f);
    p.Fill(Polygon({{0, -0.15f}, {0.3f, -0.1f}, {0, -0.07f}}), Col::Hex(0xFB8C00));
    p.Fill(Circle({0, 0.35f}, 0.05f), kInk);
    p.Fill(Circle({0, 0.55f}, 0.05f), kInk);
}
void Gift(Painter& p, const Palette& c) {
    p.Shade(Box({0, 0.35f}, {0.72f, 0.55f}, 0.05f), c.main);
    p.Shade(Box({0, -0.3f}, {0.85f, 0.16f}, 0.05f), c.main.Lighter(0.1f));
    // The ribbon runs from y -0.5 to 0.9, across the lid and down to the bottom of the box, so it
    // has to follow both.
    p.Fill(Box({0, 0.2f}, {0.13f, 0.7f}), c.second);
    p.Fill(Ellipse({-0.3f, -0.6f}, {0.3f, 0.16f}), c.second);
    p.Fill(Ellipse({0.3f, -0.6f}, {0.3f, 0.16f}), c.second);
    // The two loops only touch at x 0, and the knot covers that point.
    p.Fill(Circle({0, -0.5f}, 0.12f), c.second.Darker(0.15f));
}
void CandyCane(Painter& p, const Palette& c) {
    // The ring's centre at x -0.05 plus its radius of 0.35 puts its right side at 0.3, on the
    // shaft, and both are 0.15 wide each way. The box reaches 0.01 below the ring's centre, so the
    // pieces overlap slightly.
    Sdf cane = Union(Capsule({0.3f, -0.35f}, {0.3f, 0.95f}, 0.15f),
                     Intersect(Ring({-0.05f, -0.35f}, 0.35f, 0.15f), Box({0, -0.7f}, {1, 0.36f})));
    p.Fill(cane, kWhite);
    // Seven slanted bars from y -0.9 to 0.78 are clipped to the cane, so they appear as stripes on
    // it alone.
    for (int i = 0; i < 7; ++i) {
        float y = -0.9f + 0.28f * i;
        p.Fill(Intersect(cane, Box({0, y}, {1.2f, 0.06f}, 0, -30)), c.main);
    }
    // The short end of the hook gets a bar turned the other way, since the cane bends there.
    p.Fill(Intersect(cane, Box({-0.35f, -0.45f}, {0.08f, 0.35f}, 0, 35)), c.main);
}
void Bell(Painter& p, const Palette& c) {
    // The dome reaches down to y -0.05 and the flared skirt starts at -0.15, so they overlap and
    // join into one silhouette.
    p.Shade(Union(Intersect(Circle({0, -0.1f}, 0.55f), Box({0, -0.4f}, {1, 0.35f})),
                  Polygon({{-0.55f, -0.15f}, {0.55f, -0.15f}, {0.85f, 0.55f}, {-0.85f, 0.55f}})),
            c.main);
    // The strip covers the skirt's straight lower edge at y 0.55.
    p.Fill(Box({0, 0.58f}, {0.85f, 0.08f}, 0.05f), c.main.Darker(0.2f));
    p.Fill(Circle({0, 0.72f}, 0.15f), c.main.Darker(0.3f));
    p.Fill(Ring({0, -0.75f}, 0.13f, 0.05f), c.main.Darker(0.2f));
    p.Fill(Ellipse({-0.4f, -0.85f}, {0.28f, 0.12f}), c.second);
    p.Fill(Ellipse({0.4f, -0.85f}, {0.28f, 0.12f}), c.second);
    p.Shine({-0.25f, -0.2f}, {0.1f, 0.25f}, 0.5f);
}
void PartyHat(Painter& p, const Palette& c) {
    // Kept in a variable because the same outline also clips the stripes below.
    Sdf hat = Polygon({{0, -0.8f}, {0.6f, 0.8f}, {-0.6f, 0.8f}});
    p.Shade(hat, c.main);
    for (int i = 0; i < 3; ++i) {
        p.Fill(Intersect(hat, Box({0, -0.25f + 0.4f * i}, {1, 0.07f}, 0, -20)), c.second);
    }
    // The star and the brim come last, over the hat's tip and its lower edge.
    p.Fill(Star({0, -0.82f}, 0.2f, 0.1f, 6), c.accent);
    p.Fill(Box({0, 0.82f}, {0.68f, 0.08f}, 0.06f), c.accent);
}
void Note(Painter& p, const Palette& c) {
    p.Shade(Ellipse({-0.45f, 0.55f}, {0.3f, 0.22f}), c.main);
    p.Shade(Ellipse({0.4f, 0.35f}, {0.3f, 0.22f}), c.main);
    p.Fill(Capsule({-0.2f, 0.55f}, {-0.2f, -0.65f}, 0.06f), c.main.Darker(0.1f));
    p.Fill(Capsule({0.65f, 0.35f}, {0.65f, -0.85f}, 0.06f), c.main.Darker(0.1f));
    // The beam runs from x -0.26 to 0.71, the outer edges of the two stems at -0.2 and 0.65 with a
    // half width of 0.06. Moving a stem means moving the beam.
    p.Fill(Polygon({{-0.26f, -0.55f}, {0.71f, -0.9f}, {0.71f, -0.6f}, {-0.26f, -0.3f}}),
           c.main.Darker(0.1f));
}
// The outline goes along the three points from left to right and returns along the bottom; the
// dips lie at y -0.05.
void Crown(Painter& p, const Palette& c) {
    p.Shade(Polygon({{-0.9f, -0.5f},
                     {-0.45f, -0.05f},
                     {0, -0.75f},
                     {0.45f, -0.05f},
                     {0.9f, -0.5f},
                     {0.75f, 0.6f},
                     {-0.75f, 0.6f}}),
            c.main);
    p.Fill(Box({0, 0.5f}, {0.78f, 0.13f}, 0.04f), c.main.Darker(0.15f));
    // The balls sit 0.05 above the crown's three points and must move with them.
    for (V2 d : {V2{-0.9f, -0.55f}, V2{0, -0.8f}, V2{0.9f, -0.55f}}) {
        p.Fill(Circle(d, 0.11f), c.accent);
    }
    p.Fill(Circle({0, 0.18f}, 0.13f), c.second);
    p.Fill(Circle({-0.45f, 0.25f}, 0.09f), c.accent);
    p.Fill(Circle({0.45f, 0.25f}, 0.09f), c.accent);
}
// The sticks are drawn first, so the barrel hides their lower ends.
void Drum(Painter& p, const Palette& c) {
    p.Fill(Capsule({-0.2f, -0.45f}, {-0.75f, -0.95f}, 0.04f), Col::Hex(0x8D6E63));
    p.Fill(Capsule({0.2f, -0.45f}, {0.75f, -0.95f}, 0.04f), Col::Hex(0x8D6E63));
    p.Shade(Box({0, 0.3f}, {0.75f, 0.5f}, 0.08f), c.main);
    for (int i = 0; i < 4; ++i) {
        float x = -0.6f + 0.4f * i;
        p.Fill(Capsule({x, -0.1f}, {x + 0.2f, 0.7f}, 0.03f), c.accent);
        p.Fill(Capsule({x + 0.4f, -0.1f}, {x + 0.2f, 0.7f}, 0.03f), c.accent);
    }
    // The skin is centred on y -0.2, the barrel's upper edge, and has the same half width, so it
    // turns that straight edge into a round top.
    p.Fill(Ellipse({0, -0.2f}, {0.75f, 0.18f}), Col::Hex(0xFFF8E1));
}

// ---- town ----
void House(Painter& p, const Palette& c) {
    p.Shade(Box({0, 0.4f}, {0.65f, 0.5f}), c.second);
    // The roof's base lies at y -0.05, slightly below the top of the walls at -0.1, which leaves
    // no gap between them.
    p.Shade(Polygon({{0, -0.95f}, {0.9f, -0.05f}, {-0.9f, -0.05f}}), c.main);
    // The chimney stands on the right slope, which passes y -0.45 at x 0.5; its base at -0.35
    // reaches into the roof.
    p.Fill(Box({0.5f, -0.55f}, {0.1f, 0.2f}), c.main.Darker(0.2f));
    p.Fill(Box({-0.3f, 0.55f}, {0.15f, 0.35f}, 0.05f), Col::Hex(0x8D6E63));
    p.Fill(Box({0.3f, 0.3f}, {0.18f, 0.16f}, 0.03f), Col::Hex(0x81D4FA));
    // A narrow bar of the window's full height divides the glass into two panes.
    p.Fill(Box({0.3f, 0.3f}, {0.02f, 0.16f}), kWhite);
}
void Car(Painter& p, const Palette& c) {
    // Body and cabin are joined before shading, so the tone runs through both without a line
    // between them.
    p.Shade(Union(Box({0, 0.2f}, {0.95f, 0.28f}, 0.15f),
                  Polygon({{-0.5f, -0.05f}, {-0.3f, -0.5f}, {0.35f, -0.5f}, {0.6f, -0.05f}})),
            c.main);
    p.Fill(Polygon({{-0.4f, -0.08f}, {-0.25f, -0.4f}, {0.0f, -0.4f}, {0.0f, -0.08f}}),
           Col::Hex(0xB3E5FC));
    // This window starts at x 0.08 while the other ends at 0, and the body colour between them
    // forms the pillar.
    p.Fill(Polygon({{0.08f, -0.08f}, {0.08f, -0.4f}, {0.3f, -0.4f}, {0.48f, -0.08f}}),
           Col::Hex(0xB3E5FC));
    // Both wheels come from one pass each, tyre before hub, and lie over the body's lower edge.
    for (int s = -1; s <= 1; s += 2) {
        p.Fill(Circle({0.55f * s, 0.5f}, 0.22f), kInk);
        p.Fill(Circle({0.55f * s, 0.5f}, 0.1f), Col::Hex(0xCFD8DC));
    }
    p.Fill(Circle({0.88f, 0.12f}, 0.07f), Col::Hex(0xFFEB3B));
}
void Boat(Painter& p, const Palette& c) {
    // The mast goes first. The sails begin 0.08 from its middle line, twice its half width, so a
    // narrow gap shows on both sides.
    p.Fill(Capsule({0, -0.95f}, {0, 0.3f}, 0.04f), Col::Hex(0x6D4C41));
    p.Shade(Polygon({{0.08f, -0.9f}, {0.75f, 0.2f}, {0.08f, 0.2f}}), Col::Hex(0xFAFAFA));
    p.Shade(Polygon({{-0.08f, -0.7f}, {-0.08f, 0.2f}, {-0.6f, 0.2f}}), c.second);
    p.Shade(Polygon({{-0.95f, 0.35f}, {0.95f, 0.35f}, {0.6f, 0.85f}, {-0.6f, 0.85f}}), c.main);
    p.Fill(Box({0, 0.5f}, {0.85f, 0.04f}), kWhite);
    p.Fill(Polygon({{0, -0.98f}, {0.3f, -0.9f}, {0, -0.82f}}), c.accent);
}
void Bus(Painter& p, const Palette& c) {
    p.Shade(Box({0, 0.05f}, {0.95f, 0.55f}, 0.15f), c.main);
    // Windows are 0.3 wide and 0.42 apart, leaving 0.12 between them; their centres run from x
    // -0.66 to 0.6.
    for (int i = 0; i < 4; ++i) {
        p.Fill(Box({-0.66f + 0.42f * i, -0.2f}, {0.15f, 0.15f}, 0.04f), Col::Hex(0xB3E5FC));
    }
    // Uses the same half width as the body, 0.95, so the stripe runs from end to end.
    p.Fill(Box({0, 0.3f}, {0.95f, 0.05f}), c.second);
    for (int s = -1; s <= 1; s += 2) {
        p.Fill(Circle({0.55f * s, 0.62f}, 0.2f), kInk);
        p.Fill(Circle({0.55f * s, 0.62f}, 0.09f), Col::Hex(0xCFD8DC));
    }
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references and
// pointers into it stay valid. A new drawing needs its function above and an entry here, under a
// name not yet taken.
const std::vector<ObjectKind>& ObjectKinds() {
    static const std::vector<ObjectKind> kinds = {
        {"fish", Fish},
        {"starfish", Starfish},
        {"shell", Shell},
        {"jellyfish", Jellyfish},
        {"whale", Whale},
        {"crab", Crab},
        {"turtle", Turtle},
        {"anchor", Anchor},
        {"flower", Flower},
        {"tulip", Tulip},
        {"leaf", Leaf},
        {"mushroom", Mushroom},
        {"butterfly", Butterfly},
        {"ladybug", Ladybug},
        {"sun", Sun},
        {"tree", Tree},
        {"pine", Pine},
        {"cupcake", Cupcake},
        {"lollipop", Lollipop},
        {"donut", Donut},
        {"icecream", IceCream},
        {"candy", Candy},
        {"cake", CakeSlice},
        {"cherry", Cherry},
        {"heart", Heart},
        {"planet", Planet},
        {"rocket", Rocket},
        {"star", StarShape},
        {"moon", Moon},
        {"ufo", Ufo},
        {"comet", Comet},
        {"gem", Gem},
        {"astronaut", Astronaut},
        {"apple", Apple},
        {"pear", Pear},
        {"strawberry", Strawberry},
        {"watermelon", Watermelon},
        {"lemon", Lemon},
        {"grapes", Grapes},
        {"banana", Banana},
        {"cloud", Cloud},
        {"raindrop", Raindrop},
        {"rainbow", Rainbow},
        {"lightning", Lightning},
        {"snowflake", Snowflake},
        {"umbrella", Umbrella},
        {"kite", Kite},
        {"balloon", Balloon},
        {"cat", Cat},
        {"bear", Bear},
        {"bunny", Bunny},
        {"pig", Pig},
        {"frog", Frog},
        {"panda", Panda},
        {"owl", Owl},
        {"snail", Snail},
        {"snowman", Snowman},
        {"gift", Gift},
        {"candycane", CandyCane},
        {"bell", Bell},
        {"partyhat", PartyHat},
        {"note", Note},
        {"crown", Crown},
        {"drum", Drum},
        {"house", House},
        {"car", Car},
        {"boat", Boat},
        {"bus", Bus},
    };
    return kinds;
}

// Compares names exactly, including case, and returns the first match in table order. An unknown
// name gives null, which callers have to check; a found entry belongs to the table and must not be
// freed.
const ObjectKind* FindObject(const std::string& name) {
    for (const ObjectKind& kind : ObjectKinds()) {
        if (name == kind.name) {
            return &kind;
        }
    }
    return nullptr;
}

}  // namespace content_gen
