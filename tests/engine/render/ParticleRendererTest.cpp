/*
 * Draws particle systems into an offscreen 100×100 picture and reads pixels back to check
 * position, size, fading, tint and sorting. ParticleScene wires up the camera, the system and its
 * renderer; a test emits particles, advances them with Simulate and then samples with At. At
 * captures a new frame on each call, so a changed setting shows in the next sample, and the
 * renderer's statistics describe the latest capture.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/app/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/PixelCanvas.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace eng {
namespace {

using Rgba = std::array<std::uint8_t, 4>;

// White leaves the particle's own colour unchanged when multiplied; 10 pixels at 10 per unit make
// the sprite one unit wide, so a particle's size is its width in units.
std::shared_ptr<Sprite> Solid() {
    PixelCanvas c(10, 10, Color::White());
    return c.ToSprite("solid", 10.0f);
}

// A still particle (no speed, no gravity) that lives one second, fading from opaque red to
// clear while it shrinks to half its size.
ParticleSettings StillFade() {
    ParticleSettings s;
    // With no automatic start and no emission rate, the particles in these tests come from
    // explicit Emit calls alone.
    s.playOnAwake = false;
    s.rateOverTime = 0.0f;
    s.startSpeed = 0.0f;
    s.startLifetime = 1.0f;
    s.startSize = 2.0f;
    s.endSizeFactor = 0.5f;
    s.startColor = {1, 0, 0, 1};
    s.endColor = {1, 0, 0, 0};
    return s;
}

// A 100×100 screen seen by a camera 10 units tall: 10 pixels per unit, origin in the middle.
struct ParticleScene {
    ParticleScene() {
        // The screen size has to match the offscreen target, since At assumes 100 pixels for 10
        // units.
        Screen::SetSize(100, 100);
        renderer = &scene.AddSystem<Renderer>(SdlRenderBackend::CreateOffscreen(100, 100));
        GameObject& cam = scene.CreateGameObject("camera");
        cam.transform().SetPosition({0, 0, -10});
        auto& camera = cam.AddComponent<Camera>();
        camera.SetOrthographicSize(5);
        camera.SetBackgroundColor(Color::Black());
        GameObject& effect = scene.CreateGameObject("effect");
        system = &effect.AddComponent<ParticleSystem>(StillFade());
        drawer = &effect.AddComponent<ParticleSystemRenderer>();
        drawer->SetSprite(Solid());
    }
    // The screen size is static state that outlives the scene, so it is set back for tests that
    // run later in the same process.
    ~ParticleScene() { Screen::SetSize(540, 960); }

    Rgba At(Vec2 world) {
        std::vector<std::uint8_t> rgba;
        int w = 0;
        int h = 0;
        EXPECT_TRUE(renderer->CaptureFrame(rgba, w, h));
        // World (2, 1) becomes pixel (70, 40); y is subtracted because picture rows run downwards.
        // Points must stay within the camera's 10×10 units, or the index below leaves the buffer.
        const int x = static_cast<int>(50 + world.x * 10);
        const int y = static_cast<int>(50 - world.y * 10);
        const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }

    // The pointers below refer to objects made through this scene and are usable only while it
    // lives.
    Scene scene;
    Renderer* renderer = nullptr;
    ParticleSystem* system = nullptr;
    ParticleSystemRenderer* drawer = nullptr;
};

const Rgba kBlack{0, 0, 0, 255};
const Rgba kRed{255, 0, 0, 255};

TEST(ParticleSystemRenderer, DrawsEachParticleWhereItIsSimulated) {
    ParticleScene s;
    EXPECT_EQ(s.At({2.0f, 1.0f}), kBlack);
    s.system->Emit(1, {2.0f, 1.0f, 0.0f});
    s.system->Emit(1, {-3.0f, -2.0f, 0.0f});
    // A step of zero leaves the particles at age 0, still opaque red and 2 units wide.
    s.system->Simulate(0.0f);
    EXPECT_EQ(s.At({2.0f, 1.0f}), kRed);
    EXPECT_EQ(s.At({-3.0f, -2.0f}), kRed);
    // Two units across: 0.9 from the centre is inside, 1.2 is not.
    EXPECT_EQ(s.At({2.9f, 1.0f}), kRed);
    EXPECT_EQ(s.At({3.2f, 1.0f}), kBlack);
    EXPECT_EQ(s.At({0.0f, 0.0f}), kBlack);
    EXPECT_EQ(s.renderer->stats().particleSystems, 1);
    // Two particles, each a quad of two triangles.
    EXPECT_EQ(s.renderer->stats().triangles, 4);

    // A moving particle is drawn where it has moved to.
    s.system->Clear();
    // Half a second at 4 units per second along direction 0 carries the particle from x = -2 to x
    // = 0.
    s.system->settings.startSpeed = 4.0f;
    s.system->settings.direction = 0.0f;
    s.system->settings.spread = 0.0f;
    s.system->Emit(1, {-2.0f, 0.0f, 0.0f});
    s.system->Simulate(0.5f);
    EXPECT_EQ(s.At({0.0f, 0.0f})[0], s.At({0.3f, 0.0f})[0]);
    EXPECT_GT(s.At({0.0f, 0.0f})[0], 0);
    // At half its life it is 1.5 units wide, so its left edge is at -0.75, well clear of where it
    // started.
    EXPECT_EQ(s.At({-2.0f, 0.0f}), kBlack);
}

TEST(ParticleSystemRenderer, FadesAndShrinksOverLifeAndDrawsNothingOnceStopped) {
    ParticleScene s;
    s.system->Emit(1, {0.0f, 0.0f, 0.0f});
    s.system->Simulate(0.5f);
    // Half-way: half as opaque over black, three quarters of the start size (1.5 units).
    const Rgba half = s.At({0.0f, 0.0f});
    EXPECT_NEAR(half[0], 128, 3);
    EXPECT_EQ(half[1], 0);
    // Half the width is 0.75, so 0.6 lies inside and 0.9 outside.
    EXPECT_GT(s.At({0.6f, 0.0f})[0], 100);
    EXPECT_EQ(s.At({0.9f, 0.0f}), kBlack);
    // The tint multiplies the particle's colour.
    s.drawer->SetColor({1, 1, 1, 0.5f});
    // Alpha 0.5 from the fade times 0.5 from the tint is 0.25, and 255 × 0.25 is about 64.
    EXPECT_NEAR(s.At({0.0f, 0.0f})[0], 64, 3);
    s.drawer->SetColor(Color::White());

    s.system->Simulate(0.6f);
    // The total of 1.1 seconds passes the one-second lifetime, and with no emission left the
    // system stops by itself.
    EXPECT_TRUE(s.system->isStopped());
    EXPECT_EQ(s.At({0.0f, 0.0f}), kBlack);
    EXPECT_EQ(s.renderer->stats().particleSystems, 0);
    EXPECT_EQ(s.renderer->stats().triangles, 0);
}

TEST(ParticleSystemRenderer, SortsAmongSpritesByLayerOrder) {
    ParticleScene s;
    GameObject& piece = s.scene.CreateGameObject("piece");
    // Scaled to 4 units, the square spans -2 to 2 and can hide the 2-unit particle completely.
    piece.transform().SetLocalScale({4, 4, 1});
    auto& sprite = piece.AddComponent<SpriteRenderer>();
    sprite.SetSprite(Solid());
    sprite.SetColor({0, 0, 1, 1});
    sprite.SetSortingOrder(0);
    s.drawer->SetSortingOrder(5);
    s.system->Emit(1, {0.0f, 0.0f, 0.0f});
    s.system->Simulate(0.0f);
    EXPECT_EQ(s.At({0.0f, 0.0f}), kRed);
    s.drawer->SetSortingOrder(-5);
    EXPECT_EQ(s.At({0.0f, 0.0f}), (Rgba{0, 0, 255, 255}));
    // Without a sprite nothing is drawn.
    s.drawer->SetSortingOrder(5);
    // The order is back at 5, so blue at the centre now means the particle was skipped, not that
    // it lies underneath.
    s.drawer->SetSprite(nullptr);
    EXPECT_EQ(s.At({0.0f, 0.0f}), (Rgba{0, 0, 255, 255}));
}

}  // namespace
}  // namespace eng
