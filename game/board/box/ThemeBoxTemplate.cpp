/*
 * Paints the box's pictures in code and assembles them into the object tree that a theme box runs
 * on. Each picture is drawn on a pixel canvas by a builder handed to a cache under a fixed key.
 * The template's builder puts physics on the root, hangs the box's pictures and labels under one
 * visual child, and adds the unfreeze effect and marker beside it. The box component comes last
 * and receives pointers to the finished parts, through which its state and freeze code shows,
 * hides and updates them.
 */
#include "game/board/box/ThemeBoxTemplate.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/board/box/ThemeBox.h"
#include "game/board/effects/KeepUpright.h"
#include "game/board/effects/SpriteRendererFill.h"

namespace kyv {

namespace {

using eng::Color;
using eng::Paint;
using eng::PixelCanvas;
using eng::Rect;

// Channels run from 0 to 255. Alpha defaults to opaque, so only the translucent colours pass a
// fourth value.
Color Rgb(int r, int g, int b, int a = 255) {
    return Color::FromRgba8(r, g, b, a);
}

// One pixel density serves all the pictures, so sizes on the canvases keep their proportions in
// the scene: the 120 pixel sparkle is half as wide as the 240 pixel body.
std::shared_ptr<eng::Sprite> ToSprite(const PixelCanvas& canvas, const char* name) {
    return canvas.ToSprite(name, ThemeBoxArt::kPixelsPerUnit);
}

// Sorting orders inside the box: body, lid, frame and icon, texts, overlays.
constexpr int kBodyOrder = 0;
constexpr int kLidOrder = 1;
constexpr int kInfoOrder = 2;
constexpr int kIconOrder = 3;
// The gaps are used: the freeze bar takes 6, between the ice at 5 and the texts at 7, while the
// marker and the unfreeze sparkle take 8, above everything else.
constexpr int kOverlayOrder = 5;
constexpr int kTextOrder = 7;

}  // namespace

// Body, lid, lock, ice and done share a 240 by 200 canvas. Their objects all sit at the local
// origin, so the layers line up through their canvas coordinates alone; resizing one canvas would
// shift its picture against the rest.
std::shared_ptr<eng::Sprite> ThemeBoxArt::Body() {
    return cache_.Get("body", [] {
        PixelCanvas c(240, 200);
        // The shadow must be painted first. It ends at row 194 and the body at 186, so only an 8
        // pixel strip shows below.
        c.FillRoundedRect({6, 44, 228, 150}, 22, Paint::Solid(Rgb(0, 0, 0, 45)));
        c.FillRoundedRect({4, 36, 232, 150}, 22,
                          Paint::Linear({0, 36}, Rgb(255, 196, 120), {0, 186}, Rgb(226, 132, 64)));
        c.StrokeRoundedRect({4, 36, 232, 150}, 22, 5, Paint::Solid(Rgb(150, 82, 40)));
        c.FillRect({20, 100, 200, 6}, Paint::Solid(Rgb(255, 226, 180, 160)));
        return ToSprite(c, "theme_box_body");
    });
}

std::shared_ptr<eng::Sprite> ThemeBoxArt::Lid() {
    return cache_.Get("lid", [] {
        PixelCanvas c(240, 200);
        // Spans rows 16 to 56 and so covers the top 20 rows of the body, which starts at 36. A
        // separate picture lets the open container hide it without touching the body.
        c.FillRoundedRect({0, 16, 240, 40}, 14,
                          Paint::Linear({0, 16}, Rgb(255, 220, 150), {0, 56}, Rgb(240, 160, 80)));
        c.StrokeRoundedRect({0, 16, 240, 40}, 14, 4, Paint::Solid(Rgb(150, 82, 40)));
        return ToSprite(c, "theme_box_lid");
    });
}

std::shared_ptr<eng::Sprite> ThemeBoxArt::Lock() {
    return cache_.Get("lock", [] {
        PixelCanvas c(240, 200);
        // Alpha 200 dims the box beneath instead of hiding it.
        c.FillRoundedRect({4, 16, 232, 170}, 22, Paint::Solid(Rgb(70, 62, 96, 200)));
        // The ring goes down before the padlock's block. The block starts at row 82, just below
        // the ring's centre at 78, and covers the lower half, leaving an arch.
        c.StrokeCircle({120, 78}, 26, 10, Paint::Solid(Rgb(230, 230, 240)));
        c.FillRoundedRect({84, 82, 72, 56}, 10, Paint::Solid(Rgb(250, 214, 90)));
        c.FillCircle({120, 106}, 8, Paint::Solid(Rgb(120, 90, 30)));
        return ToSprite(c, "theme_box_lock");
    });
}

std::shared_ptr<eng::Sprite> ThemeBoxArt::Ice() {
    return cache_.Get("ice", [] {
        PixelCanvas c(240, 200);
        // Both ends of the gradient are translucent, so the body and the theme icon stay visible
        // through the ice.
        c.FillRoundedRect(
            {2, 14, 236, 176}, 24,
            Paint::Linear({0, 14}, Rgb(214, 240, 255, 210), {0, 190}, Rgb(120, 190, 240, 190)));
        c.StrokeRoundedRect({2, 14, 236, 176}, 24, 5, Paint::Solid(Rgb(240, 252, 255)));
        const Paint shine = Paint::Solid(Rgb(255, 255, 255, 170));
        c.DrawLine({30, 50}, {70, 30}, 6, shine);
        c.DrawLine({40, 70}, {100, 38}, 4, shine);
        c.DrawLine({170, 170}, {214, 146}, 5, shine);
        return ToSprite(c, "theme_box_ice");
    });
}

std::shared_ptr<eng::Sprite> ThemeBoxArt::FillBar() {
    return cache_.Get("fill", [] {
        // The corner radius of 11 is half the height of 22, which makes the ends round. The bar is
        // painted at full length; the fill component shows the share that FreezeTick passes.
        PixelCanvas c(200, 22);
        c.FillRoundedRect({0, 0, 200, 22}, 11, Paint::Solid(Rgb(60, 140, 230)));
        return ToSprite(c, "theme_box_freeze_fill");
    });
}

std::shared_ptr<eng::Sprite> ThemeBoxArt::Done() {
    return cache_.Get("done", [] {
        PixelCanvas c(240, 200);
        // Opaque, unlike the lock and ice covers, so the body and icon below do not show through
        // it.
        c.FillRoundedRect({4, 16, 232, 170}, 22,
                          Paint::Linear({0, 16}, Rgb(140, 226, 150), {0, 186}, Rgb(60, 170, 90)));
        c.StrokeRoundedRect({4, 16, 232, 170}, 22, 5, Paint::Solid(Rgb(30, 110, 60)));
        c.FillCircle({120, 90}, 44, Paint::Solid(Rgb(255, 255, 255)));
        // The final false keeps the three-point line open; closing it would turn the tick into a
        // triangle.
        c.StrokePolygon({{96, 92}, {114, 110}, {146, 74}}, 11, Paint::Solid(Rgb(40, 150, 80)),
                        false);
        return ToSprite(c, "theme_box_done");
    });
}

std::shared_ptr<eng::Sprite> ThemeBoxArt::IconFrame() {
    return cache_.Get("frame", [] {
        PixelCanvas c(110, 110);
        c.FillRoundedRect({0, 0, 110, 110}, 18, Paint::Solid(Rgb(255, 251, 246)));
        c.StrokeRoundedRect({0, 0, 110, 110}, 18, 4, Paint::Solid(Rgb(150, 82, 40)));
        return ToSprite(c, "theme_box_icon_frame");
    });
}

std::shared_ptr<eng::Sprite> ThemeBoxArt::EnergyIcon() {
    // Same canvas size as the bomb icon. The two share one spot on the box, so swapping them
    // shifts nothing.
    return cache_.Get("energy", [] {
        PixelCanvas c(48, 48);
        c.FillCircle({24, 24}, 23, Paint::Solid(Rgb(60, 140, 230)));
        c.FillPolygon({{27, 6}, {12, 27}, {23, 27}, {19, 42}, {36, 19}, {25, 19}},
                      Paint::Solid(Rgb(255, 226, 80)));
        return ToSprite(c, "theme_box_energy");
    });
}

std::shared_ptr<eng::Sprite> ThemeBoxArt::BombIcon() {
    return cache_.Get("bomb", [] {
        PixelCanvas c(48, 48);
        c.FillCircle({22, 28}, 17, Paint::Solid(Rgb(40, 40, 52)));
        c.DrawLine({32, 14}, {40, 6}, 4, Paint::Solid(Rgb(150, 110, 60)));
        // The spark sits at the fuse's end and reaches column 45 and row 2, just inside the 48
        // pixel canvas.
        c.FillCircle({41, 6}, 4, Paint::Solid(Rgb(255, 150, 40)));
        return ToSprite(c, "theme_box_bomb");
    });
}

std::shared_ptr<eng::Sprite> ThemeBoxArt::Sparkle() {
    return cache_.Get("sparkle", [] {
        PixelCanvas c(120, 120);
        // An outer radius of 56 around the centre at 60 leaves a 4 pixel margin, so the points are
        // not cut off.
        c.FillStar({60, 60}, 56, 18, 4, 0, Paint::Solid(Rgb(220, 248, 255, 230)));
        return ToSprite(c, "theme_box_unfreeze");
    });
}

std::shared_ptr<eng::Sprite> ThemeBoxArt::Marker() {
    return cache_.Get("marker", [] {
        // Larger than the box canvas by 20 pixels each way. Centred on the box, it leaves 10
        // pixels on every side, so the outline surrounds the box instead of covering its edge.
        PixelCanvas c(260, 220);
        c.StrokeRoundedRect({4, 4, 252, 212}, 28, 8, Paint::Solid(Rgb(255, 236, 90)));
        return ToSprite(c, "theme_box_marker");
    });
}

// The builder captures the art by shared pointer, which keeps the pictures' source alive as long
// as the prefab. The art is first used when a box is built, so it must not be null even though
// nothing here checks it.
eng::Prefab ThemeBoxTemplate(std::shared_ptr<ThemeBoxArt> art) {
    return eng::Prefab(
        kThemeBoxPrefab, [art](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
            eng::GameObject& root = scene.CreateGameObject("ThemeBox", parent);
            auto& body = root.AddComponent<eng::Rigidbody2D>();
            body.SetBodyType(eng::RigidbodyType2D::Dynamic);
            // The collider belongs to the root, while DoShake turns only the visual child, so a
            // shake does not disturb the physics shape.
            root.AddComponent<eng::BoxCollider2D>().SetSize(
                {ThemeBoxArt::kWidth, ThemeBoxArt::kHeight});

            const auto child = [&scene](const char* name,
                                        eng::Transform& under) -> eng::GameObject& {
                return scene.CreateGameObject(name, &under);
            };
            // Returns the renderer by reference so that the caller can hand its address to the
            // box. A null picture is accepted, as the theme icon needs.
            const auto sprite = [](eng::GameObject& object, std::shared_ptr<eng::Sprite> picture,
                                   int order) -> eng::SpriteRenderer& {
                auto& renderer = object.AddComponent<eng::SpriteRenderer>();
                renderer.SetSprite(std::move(picture));
                renderer.SetSortingOrder(order);
                return renderer;
            };
            // Labels stay upright when the box lies tilted in the jar.
            const auto text = [](eng::GameObject& object, float size,
                                 Color color) -> eng::TextMesh& {
                object.AddComponent<KeepUpright>();
                auto& mesh = object.AddComponent<eng::TextMesh>();
                mesh.SetFontSize(size);
                mesh.SetColor(color);
                mesh.SetSortingOrder(kTextOrder);
                return mesh;
            };

            // The body first: the board object's picture is the first renderer under it.
            eng::GameObject& visual = child("Visual", root.transform());
            sprite(visual, art->Body(), kBodyOrder);

            eng::GameObject& open = child("Open", visual.transform());
            sprite(child("Lid", open.transform()), art->Lid(), kLidOrder);

            eng::GameObject& info = child("Info", visual.transform());
            eng::GameObject& frame = child("IconBounds", info.transform());
            frame.transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
            auto& frameRenderer = sprite(frame, art->IconFrame(), kInfoOrder);
            eng::GameObject& icon = child("ThemeIcon", info.transform());
            icon.transform().SetLocalPosition({0.0f, 0.05f, 0.0f});
            // Starts without a picture, because the theme is only known once the box is set up.
            auto& iconRenderer = sprite(icon, nullptr, kIconOrder);
            eng::GameObject& count = child("Count", info.transform());
            count.transform().SetLocalPosition({0.0f, -0.7f, 0.0f});
            auto& countText = text(count, 0.32f, Rgb(90, 44, 20));
            eng::GameObject& energy = child("EnergyIcon", info.transform());
            energy.transform().SetLocalPosition({0.85f, 0.55f, 0.0f});
            auto& energyRenderer = sprite(energy, art->EnergyIcon(), kIconOrder);
            eng::GameObject& bomb = child("BombIcon", info.transform());
            bomb.transform().SetLocalPosition({0.85f, 0.55f, 0.0f});
            auto& bombRenderer = sprite(bomb, art->BombIcon(), kIconOrder);
            // The energy icon occupies the same position, so a new box begins with that one
            // showing and the bomb hidden.
            bomb.SetActive(false);

            eng::GameObject& lock = child("Lock", visual.transform());
            sprite(lock, art->Lock(), kOverlayOrder);
            // A child of the lock object, so the label appears and disappears with the lock and
            // needs no switching of its own. The countdown and bar under the freeze object work
            // the same way.
            eng::GameObject& lockLabel = child("LockText", lock.transform());
            lockLabel.transform().SetLocalPosition({0.0f, -0.62f, 0.0f});
            auto& lockText = text(lockLabel, 0.2f, Color::White());
            lockText.SetText(ThemeBox::kLockedText);
            lockText.SetMaxWidth(2.1f);

            eng::GameObject& freeze = child("Freeze", visual.transform());
            sprite(freeze, art->Ice(), kOverlayOrder);
            eng::GameObject& bar = child("FreezeFill", freeze.transform());
            bar.transform().SetLocalPosition({0.0f, -0.55f, 0.0f});
            auto& barRenderer = sprite(bar, art->FillBar(), kOverlayOrder + 1);
            auto& fill = bar.AddComponent<SpriteRendererFill>();
            // The fill component works on the renderer it is given, so this link must be made
            // before FreezeTick sets an amount.
            fill.SetRenderer(&barRenderer);
            eng::GameObject& countdown = child("FreezeCountdown", freeze.transform());
            countdown.transform().SetLocalPosition({0.0f, 0.1f, 0.0f});
            auto& countdownText = text(countdown, 0.42f, Rgb(30, 80, 150));

            eng::GameObject& done = child("Done", visual.transform());
            sprite(done, art->Done(), kOverlayOrder);

            // The effect's anchor, the effect and the marker hang from the root, not the visual
            // child, so shaking the box does not turn them.
            eng::GameObject& particlePos = child("ParticlePos", root.transform());
            particlePos.transform().SetLocalPosition({0.0f, 0.4f, 0.0f});
            eng::GameObject& sparkle = child("UnFreezeParticle", root.transform());
            sprite(sparkle, art->Sparkle(), kTextOrder + 1);
            sparkle.SetActive(false);
            // Its parent matters to OnTapFrozen, which resets the local position to zero: under
            // the root, that is the centre of the box.
            eng::GameObject& marker = child("ChoosingMarker", root.transform());
            sprite(marker, art->Marker(), kTextOrder + 1);
            marker.SetActive(false);

            // Added once the parts exist, but its fields are filled only afterwards. Code that
            // runs inside AddComponent therefore still finds these pointers null. They are plain
            // pointers and do not own the objects, so a part must not be destroyed while the box
            // still uses it.
            ThemeBox& box = root.AddComponent<ThemeBox>();
            box.boxVisual = &visual.transform();
            box.iconBounds = &frameRenderer;
            box.themeIcon = &iconRenderer;
            box.completedCountTxt = &countText;
            box.particlePos = &particlePos.transform();
            box.unFreezeParticle = &sparkle;
            box.lockContainer = &lock;
            box.doneContainer = &done;
            box.openContainer = &open;
            box.boxInfoContainer = &info;
            box.freezeContainer = &freeze;
            box.freezeFill = &fill;
            box.choosingMarker = &marker;
            box.energyIcon = &energyRenderer;
            box.bombIcon = &bombRenderer;
            box.lockTxt = &lockText;
            box.freezeCountdownTxt = &countdownText;
            // Finds the body's renderer, attached to the visual object above; the overlays have
            // their own renderers on child objects.
            box.spriteRenderer = visual.GetComponent<eng::SpriteRenderer>();
            // The three state covers start hidden, while the lid and the info group stay active,
            // so a newly built box looks open until its state is applied.
            lock.SetActive(false);
            freeze.SetActive(false);
            done.SetActive(false);
            return root;
        });
}

}  // namespace kyv
