/*
 * Draws the bomb's pictures in code and assembles the templates that use them. BombArt supplies
 * cached sprites, MakeBombTemplates wraps them in the defuser and effect prefabs, and BombTemplate
 * adds the bomb itself with pointers to those prefabs. Making a prefab creates no objects: its
 * builder function does that later, once it is given a scene and a parent. The builders therefore
 * capture the shared art, and the bomb's builder the shared templates, to keep them alive until
 * then.
 */
#include "game/board/bombs/BombTemplate.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "game/board/bombs/Bomb.h"
#include "game/board/bombs/BombDefuser.h"
#include "game/board/effects/FollowWorldSpaceObject.h"
#include "game/board/effects/SpriteRendererFill.h"

namespace kyv {

namespace {

using eng::Color;
using eng::Paint;
using eng::PixelCanvas;

Color Rgb(int r, int g, int b, int a = 255) {
    return Color::FromRgba8(r, g, b, a);
}

// Pixel sizes set world sizes: at 100 pixels per unit the 140 by 70 plate comes out at 1.4 by 0.7,
// the size of the defuser's collider. Changing one means changing the other.
std::shared_ptr<eng::Sprite> ToSprite(const PixelCanvas& canvas, const char* name) {
    return canvas.ToSprite(name, BombArt::kPixelsPerUnit);
}

// Sorting orders: pieces draw at 0, so the bomb and its defuser sit just above them.
constexpr int kBodyOrder = 2;
// Above the plate, which draws at kBodyOrder and would otherwise hide the bar.
constexpr int kFillOrder = 3;
// Above the fill as well, so the progress stays readable over a full bar.
constexpr int kTextOrder = 6;
// The effects draw over the bomb, its defuser and the pieces.
constexpr int kEffectOrder = 15;

// Adds a label without any text; the component it is wired to writes that. The reference is
// returned for this wiring.
eng::TextMesh& Label(eng::GameObject& object, float size, Color color) {
    auto& mesh = object.AddComponent<eng::TextMesh>();
    mesh.SetFontSize(size);
    mesh.SetColor(color);
    mesh.SetSortingOrder(kTextOrder);
    return mesh;
}

eng::SpriteRenderer& Picture(eng::GameObject& object, std::shared_ptr<eng::Sprite> sprite,
                             int order) {
    auto& renderer = object.AddComponent<eng::SpriteRenderer>();
    renderer.SetSprite(std::move(sprite));
    renderer.SetSortingOrder(order);
    return renderer;
}

// Draws the object's particle system with the bomb's particle dot.
void DrawParticles(eng::GameObject& object, const std::shared_ptr<BombArt>& art) {
    auto& drawing = object.AddComponent<eng::ParticleSystemRenderer>();
    drawing.SetSprite(art->Particle());
    drawing.SetSortingOrder(kEffectOrder);
}

// A one-shot burst of particles that plays when it is taken from the pool.
eng::ParticleSettings Burst(int count, float speed, float size, Color from, Color to,
                            float lifetime) {
    eng::ParticleSettings settings;
    settings.looping = false;
    settings.duration = lifetime;
    // With no steady rate, the burst at time 0 is the only source of particles.
    settings.rateOverTime = 0.0f;
    settings.bursts.push_back({0.0f, count});
    // Each range runs from a fraction of the given value up to the value itself: a lifetime of 0.5
    // gives 0.3 to 0.5 seconds. The duration equals the longest lifetime.
    settings.startLifetime = {lifetime * 0.6f, lifetime};
    settings.startSpeed = {speed * 0.5f, speed};
    settings.startSize = {size * 0.6f, size};
    settings.endSizeFactor = 0.2f;
    settings.startColor = from;
    settings.endColor = to;
    return settings;
}

}  // namespace

std::shared_ptr<eng::Sprite> BombArt::Body() {
    // The key identifies the picture within this art set, so it must differ from the keys of the
    // other pictures.
    return cache_.Get("body", [] {
        PixelCanvas c(160, 160);
        // Shapes are painted back to front: the shadow, shifted 4 pixels from the body, then the
        // body, its highlight, the cap and the fuse. Reordering them would cover the later
        // details.
        c.FillCircle({76, 90}, 64, Paint::Solid(Rgb(0, 0, 0, 50)));
        c.FillCircle({72, 86}, 62,
                     Paint::Linear({20, 30}, Rgb(96, 96, 118), {120, 150}, Rgb(24, 24, 34)));
        c.FillCircle({50, 62}, 14, Paint::Solid(Rgb(255, 255, 255, 90)));
        c.FillRoundedRect({96, 20, 30, 26}, 6, Paint::Solid(Rgb(70, 70, 84)));
        c.DrawLine({112, 22}, {138, 6}, 6, Paint::Solid(Rgb(170, 126, 70)));
        return ToSprite(c, "bomb_body");
    });
}

std::shared_ptr<eng::Sprite> BombArt::DefuserPlate() {
    return cache_.Get("plate", [] {
        PixelCanvas c(140, 70);
        c.FillRoundedRect({2, 2, 136, 66}, 18, Paint::Solid(Rgb(255, 248, 236)));
        c.StrokeRoundedRect({2, 2, 136, 66}, 18, 4, Paint::Solid(Rgb(60, 60, 76)));
        return ToSprite(c, "bomb_defuser_plate");
    });
}

std::shared_ptr<eng::Sprite> BombArt::DefuserFill() {
    return cache_.Get("fill", [] {
        PixelCanvas c(120, 16);
        c.FillRoundedRect({0, 0, 120, 16}, 8, Paint::Solid(Rgb(90, 200, 120)));
        return ToSprite(c, "bomb_defuser_fill");
    });
}

std::shared_ptr<eng::Sprite> BombArt::Particle() {
    return cache_.Get("particle", [] {
        PixelCanvas c(32, 32);
        // The dot is white and fades to transparent at its rim, so the particle colours can tint
        // it and no hard edge shows.
        c.FillCircle({16, 16}, 15,
                     Paint::Radial({16, 16}, 15, Color::White(), Color{1.0f, 1.0f, 1.0f, 0.0f}));
        c.FillCircle({16, 16}, 6, Paint::Solid(Color::White()));
        return ToSprite(c, "bomb_particle");
    });
}

// Builds the prefabs the bomb refers to. The caller must hold the returned set for as long as
// anything points into it.
std::shared_ptr<BombTemplates> MakeBombTemplates(std::shared_ptr<BombArt> art) {
    auto templates = std::make_shared<BombTemplates>();
    templates->defuser = eng::Prefab(
        "BombDefuser", [art](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
            eng::GameObject& root = scene.CreateGameObject("BombDefuser", parent);
            // A dynamic body lets physics move the defuser among the other board objects.
            root.AddComponent<eng::Rigidbody2D>().SetBodyType(eng::RigidbodyType2D::Dynamic);
            root.AddComponent<eng::BoxCollider2D>().SetSize(
                {BombArt::kDefuserWidth, BombArt::kDefuserHeight});
            eng::GameObject& visual = scene.CreateGameObject("Visual", &root.transform());
            Picture(visual, art->DefuserPlate(), kBodyOrder);
            eng::GameObject& bar = scene.CreateGameObject("Fill", &root.transform());
            // Places the bar under the text: 16 pixels are 0.16 units high, so it spans -0.26 to
            // -0.10, inside the plate's half height of 0.35.
            bar.transform().SetLocalPosition({0.0f, -0.18f, 0.0f});
            auto& barRenderer = Picture(bar, art->DefuserFill(), kFillOrder);
            auto& fill = bar.AddComponent<SpriteRendererFill>();
            fill.SetRenderer(&barRenderer);
            eng::GameObject& label = scene.CreateGameObject("Progress", &root.transform());
            label.transform().SetLocalPosition({0.0f, 0.08f, 0.0f});
            auto& text = Label(label, 0.28f, Rgb(50, 50, 66));
            eng::GameObject& splash = scene.CreateGameObject("Splash", &root.transform());
            auto& particles = splash.AddComponent<eng::ParticleSystem>(
                Burst(12, 3.0f, 0.14f, Rgb(120, 230, 150), Rgb(255, 255, 255, 0), 0.5f));
            // The splash must wait for PlayParticle instead of going off as soon as the defuser
            // appears.
            particles.settings.playOnAwake = false;
            DrawParticles(splash, art);

            // Added after the children, since its fields point at them. Each instance is wired to
            // its own parts, so two defusers never share a text or fill.
            auto& defuser = root.AddComponent<BombDefuser>();
            defuser.spriteRenderer = visual.GetComponent<eng::SpriteRenderer>();
            defuser.defuseProcessTxt = &text;
            defuser.defuseFill = &fill;
            defuser.splashParticles = {&particles};
            return root;
        });
    // Makes a prefab for an effect that follows a point, used for both fire and smoke. Name and
    // settings are captured by value because the builder outlives this call. The name is still a
    // bare pointer, so pass a string literal or other text that lives as long as the prefab.
    const auto follower = [art](const char* name, eng::ParticleSettings settings) {
        return eng::Prefab(
            name,
            [name, settings, art](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
                eng::GameObject& root = scene.CreateGameObject(name, parent);
                root.AddComponent<eng::ParticleSystem>(settings);
                DrawParticles(root, art);
                root.AddComponent<FollowWorldSpaceObject>();
                return root;
            });
    };
    eng::ParticleSettings fire;
    // Unlike the one-shot bursts, the fire emits continuously. At 30 particles a second living 0.2
    // to 0.4 seconds, about 9 are alive at a time.
    fire.looping = true;
    fire.rateOverTime = 30.0f;
    fire.startLifetime = {0.2f, 0.4f};
    fire.startSpeed = {0.5f, 1.2f};
    fire.startSize = {0.06f, 0.14f};
    fire.endSizeFactor = 0.1f;
    fire.spread = 60.0f;
    fire.startColor = Rgb(255, 220, 90);
    fire.endColor = Rgb(255, 80, 20, 0);
    templates->fire = follower("BombFire", fire);
    templates->smoke = follower("BombDefuseSmoke", Burst(16, 1.2f, 0.3f, Rgb(200, 200, 210, 200),
                                                         Rgb(240, 240, 240, 0), 1.0f));
    const eng::ParticleSettings blast =
        Burst(40, 8.0f, 0.35f, Rgb(255, 200, 80), Rgb(120, 40, 20, 0), 0.7f);
    // The blast has no follower component, so it does not track the fuse point as the fire and
    // smoke do.
    templates->explosion =
        eng::Prefab("BombExplosion",
                    [blast, art](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
                        eng::GameObject& root = scene.CreateGameObject("BombExplosion", parent);
                        root.AddComponent<eng::ParticleSystem>(blast);
                        DrawParticles(root, art);
                        return root;
                    });
    return templates;
}

eng::Prefab BombTemplate(std::shared_ptr<BombArt> art) {
    // Made once per call, outside the builder, so every bomb from this prefab shares one set of
    // effect templates.
    std::shared_ptr<BombTemplates> templates = MakeBombTemplates(art);
    return eng::Prefab(
        kBombPrefab,
        [art, templates](eng::Scene& scene, eng::Transform* parent) -> eng::GameObject& {
            eng::GameObject& root = scene.CreateGameObject("Bomb", parent);
            root.AddComponent<eng::Rigidbody2D>().SetBodyType(eng::RigidbodyType2D::Dynamic);
            root.AddComponent<eng::CircleCollider2D>().SetRadius(BombArt::kBombRadius);
            eng::GameObject& visual = scene.CreateGameObject("Visual", &root.transform());
            Picture(visual, art->Body(), kBodyOrder);
            eng::GameObject& label = scene.CreateGameObject("CountDown", &root.transform());
            label.transform().SetLocalPosition({-0.08f, -0.1f, 0.0f});
            auto& text = Label(label, 0.5f, Color::White());
            eng::GameObject& fuse = scene.CreateGameObject("FirePos", &root.transform());
            // Matches the fuse tip drawn at pixel (138, 6) in Body: 58 right of and 74 above the
            // canvas centre (80, 80), which is about (0.58, 0.74) in units. Move both together, or
            // the fire will burn beside the fuse.
            fuse.transform().SetLocalPosition({0.6f, 0.74f, 0.0f});

            auto& bomb = root.AddComponent<Bomb>();
            bomb.spriteRenderer = visual.GetComponent<eng::SpriteRenderer>();
            bomb.countDownTxt = &text;
            bomb.firePos = &fuse.transform();
            // These four are plain pointers into the shared set that the builder holds. A bomb
            // must not use them after the last copy of its prefab is gone.
            bomb.fireParticle = &templates->fire;
            bomb.defuseSmokeParticle = &templates->smoke;
            bomb.explosionParticle = &templates->explosion;
            bomb.bombDefuser = &templates->defuser;
            return root;
        });
}

}  // namespace kyv
