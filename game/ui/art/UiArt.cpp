/*
 * Draws the interface's pictures in code and shares them through the scene. UiArt::Of gets the art
 * set from a scene system, and each picture method asks the set's cache for its sprite by key,
 * passing a lambda that paints it when needed. The keys live in one cache, so two pictures must
 * never use the same key. Most icons go through IconCanvas, while panels, bars and badges make
 * canvases of their own sizes. Shapes are laid down in call order, later ones over earlier ones.
 */
#include "game/ui/art/UiArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/render/PixelCanvas.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneSystem.h"

namespace kyv {
namespace {

using eng::Color;
using eng::Paint;
using eng::PixelCanvas;
using eng::Vec2;

Color Rgb(int r, int g, int b, int a = 255) {
    return Color::FromRgba8(r, g, b, a);
}

// At namespace scope so that the drawing lambdas can use it without a capture: IconCanvas takes a
// plain function pointer, and a lambda with captures doesn't convert to one.
const Paint kWhite = Paint::Solid(Color::White());

// Holds a scene's art set for the life of the scene; it takes no part in the frame.
class UiArtSet final : public eng::SceneSystem {
  public:
    explicit UiArtSet(eng::Scene& scene) : SceneSystem(scene) {}
    // Shared ownership lets a builder that kept the result of UiArt::Of go on using the art even
    // after the scene has dropped this system.
    const std::shared_ptr<UiArt> art = std::make_shared<UiArt>();
};

// A white icon on a transparent square, tinted by the image that shows it.
std::shared_ptr<eng::Sprite> IconCanvas(const char* name, void (*draw)(PixelCanvas&)) {
    // The draw functions give their coordinates in this 128 by 128 square, so another size here
    // would mean redrawing every icon.
    PixelCanvas c(128, 128);
    draw(c);
    return c.ToSprite(name);
}

}  // namespace

std::shared_ptr<UiArt> UiArt::Of(eng::Scene& scene) {
    return scene.GetOrAddSystem<UiArtSet>().art;
}

Color UiPalette::Ink() {
    return Rgb(62, 48, 92);
}
Color UiPalette::Paper() {
    return Rgb(255, 251, 246);
}
Color UiPalette::SkyTop() {
    return Rgb(134, 206, 255);
}
Color UiPalette::SkyBottom() {
    return Rgb(255, 205, 226);
}
Color UiPalette::Accent() {
    return Rgb(255, 128, 92);
}
Color UiPalette::AccentDark() {
    return Rgb(214, 84, 64);
}
Color UiPalette::Mint() {
    return Rgb(110, 214, 170);
}
Color UiPalette::Sun() {
    return Rgb(255, 206, 84);
}
Color UiPalette::Berry() {
    return Rgb(236, 96, 150);
}
Color UiPalette::Bar() {
    return Rgb(96, 70, 150);
}
Color UiPalette::Letterbox() {
    return Rgb(40, 30, 62);
}
Color UiPalette::Theme(int index) {
    static const Color colours[] = {Rgb(255, 138, 160), Rgb(96, 180, 255), Rgb(120, 204, 110),
                                    Rgb(170, 120, 240), Rgb(255, 176, 80), Rgb(70, 200, 200)};
    const int n = static_cast<int>(std::size(colours));
    // The % operator keeps the sign of a negative index, so n is added and the remainder taken
    // again: -1 becomes 5, the last colour, and 7 becomes 1.
    return colours[((index % n) + n) % n];
}

std::shared_ptr<eng::Sprite> UiArt::Panel() {
    return cache_.Get("Panel", [] {
        PixelCanvas c(128, 128);
        // The shadow reaches y 126 and the panel drawn over it ends at y 120, which leaves a soft
        // strip of 6 pixels below.
        c.FillRoundedRect({2, 6, 124, 120}, 44, Paint::Solid(Rgb(0, 0, 0, 40)));
        c.FillRoundedRect({2, 2, 124, 118}, 44,
                          Paint::Linear({0, 0}, Color::White(), {0, 120}, Rgb(238, 238, 242)));
        auto s = c.ToSprite("ui_panel");
        // Sideways the rounded corners end at 2 + 44 = 46, inside the border of 48, so widening a
        // panel stretches only straight edges. Raise the border along with the corner radius. The
        // middle keeps 128 - 96 = 32 columns to stretch.
        s->SetBorder({48, 48, 48, 48});
        return s;
    });
}

std::shared_ptr<eng::Sprite> UiArt::Button() {
    return cache_.Get("Button", [] {
        PixelCanvas c(128, 128);
        // The grey slab ends at y 126 and the face at y 114, so a lip of 12 pixels stays visible
        // under the face and gives the button its thickness.
        c.FillRoundedRect({2, 12, 124, 114}, 50, Paint::Solid(Rgb(150, 150, 160)));
        c.FillRoundedRect({2, 2, 124, 112}, 50,
                          Paint::Linear({0, 0}, Color::White(), {0, 112}, Rgb(218, 218, 226)));
        c.FillRoundedRect({18, 10, 92, 26}, 13, Paint::Solid(Rgb(255, 255, 255, 120)));
        auto s = c.ToSprite("ui_button");
        s->SetBorder({54, 56, 54, 54});
        return s;
    });
}

std::shared_ptr<eng::Sprite> UiArt::Backdrop() {
    return cache_.Get("Backdrop", [] {
        PixelCanvas c(108, 192);
        c.FillRect({0, 0, 108, 192},
                   Paint::Linear({0, 0}, UiPalette::SkyTop(), {0, 192}, UiPalette::SkyBottom()));
        const Vec2 dots[] = {{14, 20}, {80, 34}, {40, 70}, {96, 96}, {20, 128}, {70, 160}};
        // The bound must match the number of dots. The radii run 5, 8, 11 and then 5, 8, 11 again.
        for (int i = 0; i < 6; ++i) {
            c.FillCircle(dots[i], 5.0f + static_cast<float>(i % 3) * 3.0f,
                         Paint::Solid(Rgb(255, 255, 255, 60)));
        }
        return c.ToSprite("ui_backdrop", 10.0f);
    });
}

std::shared_ptr<eng::Sprite> UiArt::Circle() {
    return cache_.Get("Circle", [] {
        PixelCanvas c(128, 128);
        c.FillCircle({64, 64}, 62, kWhite);
        return c.ToSprite("ui_circle");
    });
}

std::shared_ptr<eng::Sprite> UiArt::BarFill() {
    return cache_.Get("BarFill", [] {
        PixelCanvas c(704, 40);
        // A radius of 20 is half the height, which makes both ends full half circles. The gloss
        // strip spans x 14 to 690, leaving 14 pixels at each end.
        c.FillRoundedRect({0, 0, 704, 40}, 20,
                          Paint::Linear({0, 0}, Color::White(), {0, 40}, Rgb(226, 226, 232)));
        c.FillRoundedRect({14, 6, 676, 10}, 5, Paint::Solid(Rgb(255, 255, 255, 110)));
        return c.ToSprite("ui_bar_fill");
    });
}

std::shared_ptr<eng::Sprite> UiArt::HomeIcon() {
    return cache_.Get("HomeIcon", [] {
        return IconCanvas("ui_icon_home", [](PixelCanvas& c) {
            c.FillPolygon({{64, 14}, {118, 62}, {10, 62}}, kWhite);
            // The body starts at y 56, above the roof's base at y 62. The roof is wider than the
            // body there, so the overlap hides the body's rounded top corners and leaves no seam.
            c.FillRoundedRect({26, 56, 76, 58}, 8, kWhite);
            c.FillRoundedRect({54, 78, 22, 36}, 5, Paint::Solid(Color::Clear()));
        });
    });
}

std::shared_ptr<eng::Sprite> UiArt::BookIcon() {
    return cache_.Get("BookIcon", [] {
        return IconCanvas("ui_icon_book", [](PixelCanvas& c) {
            c.FillRoundedRect({16, 20, 46, 88}, 8, kWhite);
            c.FillRoundedRect({66, 20, 46, 88}, 8, kWhite);
            // A tint on the image covers the whole sprite, these coloured marks included.
            c.FillStar({39, 58}, 15, 7, 5, 0, Paint::Solid(Rgb(255, 206, 84)));
            c.FillCircle({89, 58}, 12, Paint::Solid(Rgb(255, 138, 160)));
        });
    });
}

std::shared_ptr<eng::Sprite> UiArt::ShopIcon() {
    return cache_.Get("ShopIcon", [] {
        return IconCanvas("ui_icon_shop", [](PixelCanvas& c) {
            // A full ring, drawn before the bag: the bag starts at y 44 and covers the lower half,
            // so only the upper arc is left as a handle.
            c.StrokeCircle({64, 42}, 22, 9, kWhite);
            c.FillRoundedRect({18, 44, 92, 70}, 14, kWhite);
            c.FillCircle({64, 78}, 10, Paint::Solid(Rgb(255, 206, 84)));
        });
    });
}

std::shared_ptr<eng::Sprite> UiArt::JarIcon() {
    return cache_.Get("JarIcon", [] {
        return IconCanvas("ui_icon_jar", [](PixelCanvas& c) {
            c.FillRoundedRect({36, 10, 56, 18}, 6, kWhite);
            // The body starts at y 30 and the lid ends at y 28, so a clear line of 2 pixels keeps
            // the two white shapes apart.
            c.FillRoundedRect({20, 30, 88, 88}, 26, kWhite);
            c.FillCircle({50, 84}, 13, Paint::Solid(Rgb(255, 138, 160)));
            c.FillCircle({78, 90}, 11, Paint::Solid(Rgb(96, 180, 255)));
            c.FillCircle({66, 64}, 10, Paint::Solid(Rgb(120, 204, 110)));
        });
    });
}

std::shared_ptr<eng::Sprite> UiArt::PlayIcon() {
    return cache_.Get("PlayIcon", [] {
        return IconCanvas("ui_icon_play", [](PixelCanvas& c) {
            c.FillPolygon({{36, 18}, {108, 64}, {36, 110}}, kWhite);
        });
    });
}

std::shared_ptr<eng::Sprite> UiArt::StarIcon() {
    return cache_.Get("StarIcon", [] {
        return IconCanvas("ui_icon_star", [](PixelCanvas& c) {
            c.FillStar({64, 68}, 58, 26, 5, 0, kWhite);
        });
    });
}

std::shared_ptr<eng::Sprite> UiArt::GearIcon() {
    return cache_.Get("GearIcon", [] {
        return IconCanvas("ui_icon_gear", [](PixelCanvas& c) {
            c.FillStar({64, 64}, 60, 46, 8, 0, kWhite);
            c.FillCircle({64, 64}, 40, kWhite);
            // Translucent black over white, so the hub shows as a darker shade of the tint and not
            // as a hole.
            c.FillCircle({64, 64}, 17, Paint::Solid(Rgb(0, 0, 0, 110)));
        });
    });
}

std::shared_ptr<eng::Sprite> UiArt::RestartIcon() {
    return cache_.Get("RestartIcon", [] {
        return IconCanvas("ui_icon_restart", [](PixelCanvas& c) {
            c.StrokeCircle({64, 68}, 40, 15, kWhite);
            // The ring is closed; this triangle laid across its top is what makes it read as a
            // turning arrow.
            c.FillPolygon({{70, 4}, {108, 30}, {66, 50}}, kWhite);
        });
    });
}

std::shared_ptr<eng::Sprite> UiArt::TrashIcon() {
    return cache_.Get("TrashIcon", [] {
        return IconCanvas("ui_icon_trash", [](PixelCanvas& c) {
            c.FillRoundedRect({48, 6, 32, 16}, 6, kWhite);
            c.FillRoundedRect({16, 18, 96, 18}, 8, kWhite);
            c.FillPolygon({{24, 42}, {104, 42}, {94, 122}, {34, 122}}, kWhite);
            const Paint groove = Paint::Solid(Rgb(0, 0, 0, 80));
            // The grooves stand 18 apart around x 64, the middle of the bin, whose upper edge runs
            // from 24 to 104.
            for (float x : {46.0f, 64.0f, 82.0f}) {
                c.DrawLine({x, 56}, {x, 108}, 7, groove);
            }
        });
    });
}

std::shared_ptr<eng::Sprite> UiArt::GiftIcon() {
    return cache_.Get("GiftIcon", [] {
        return IconCanvas("ui_icon_gift", [](PixelCanvas& c) {
            c.FillCircle({46, 28}, 16, kWhite);
            c.FillCircle({82, 28}, 16, kWhite);
            c.FillRoundedRect({10, 38, 108, 26}, 8, kWhite);
            c.FillRoundedRect({18, 60, 92, 60}, 10, kWhite);
            const Paint ribbon = Paint::Solid(Rgb(0, 0, 0, 70));
            // The ribbon is centred on x 64 and runs from the top of the lid at y 38 to the bottom
            // of the box at y 120, so it has to be drawn after both.
            c.FillRect({56, 38, 16, 82}, ribbon);
        });
    });
}

std::shared_ptr<eng::Sprite> UiArt::NoAdsIcon() {
    return cache_.Get("NoAdsIcon", [] {
        return IconCanvas("ui_icon_no_ads", [](PixelCanvas& c) {
            c.FillRoundedRect({30, 42, 68, 44}, 10, Paint::Solid(Rgb(255, 255, 255, 170)));
            c.StrokeCircle({64, 64}, 54, 13, kWhite);
            // The ends lie 38 across and 38 down from the centre, about 53.7 away, which puts them
            // on the ring of radius 54 so that bar and ring join.
            c.DrawLine({26, 26}, {102, 102}, 13, kWhite);
        });
    });
}

std::shared_ptr<eng::Sprite> UiArt::BoltIcon() {
    return cache_.Get("BoltIcon", [] {
        return IconCanvas("ui_icon_bolt", [](PixelCanvas& c) {
            c.FillPolygon({{74, 4}, {24, 72}, {58, 72}, {48, 124}, {104, 50}, {68, 50}}, kWhite);
        });
    });
}

std::shared_ptr<eng::Sprite> UiArt::ThemeBadge(int index) {
    // Reduced to 0..5 before the key is built, so 0, 6 and -6 share one cached badge. The 6 has to
    // match the number of colours in UiPalette::Theme, or some themes would never get their
    // colour.
    const int look = ((index % 6) + 6) % 6;
    return cache_.Get("ThemeBadge" + std::to_string(look), [look] {
        const int index = look;
        const Color fill = UiPalette::Theme(index);
        const Color light = Color::Lerp(fill, Color::White(), 0.5f);
        PixelCanvas c(160, 160);
        c.FillCircle({80, 86}, 70, Paint::Solid(Rgb(0, 0, 0, 40)));
        // The white disc is 10 larger in radius than the coloured one above it, which leaves the
        // sticker's white edge.
        c.FillCircle({80, 80}, 70, kWhite);
        c.FillCircle({80, 80}, 60, Paint::Radial({62, 60}, 80, light, fill));
        const Paint mark = Paint::Solid(Rgb(255, 255, 255, 230));
        // Marks repeat after four and colours after six: look 4 has the star of look 0 and look 5
        // the mark of look 1, each in another colour.
        switch (((index % 4) + 4) % 4) {
            case 0:
                c.FillStar({80, 82}, 36, 16, 5, 0, mark);
                break;
            case 1:
                // Two discs side by side with a triangle pointing down below them merge into a
                // heart; all three use the same translucent paint.
                c.FillCircle({66, 72}, 17, mark);
                c.FillCircle({94, 72}, 17, mark);
                c.FillPolygon({{50, 78}, {110, 78}, {80, 112}}, mark);
                break;
            case 2:
                c.FillPolygon({{80, 44}, {112, 80}, {80, 116}, {48, 80}}, mark);
                break;
            default:
                c.StrokeCircle({80, 80}, 26, 11, mark);
                break;
        }
        return c.ToSprite("ui_theme_badge");
    });
}

}  // namespace kyv
