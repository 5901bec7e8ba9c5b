#pragma once

#include <memory>
#include <vector>

#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/picking/Physics2DRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/board/effects/SpriteRendererFade.h"
#include "game/board/field/GamePlayGroup.h"
#include "tests/support/FixedIngameRects.h"

namespace kyv::test {

// What the recycle bin was handed.
class RecordingBin : public IRecycleBinView {
  public:
    std::vector<std::shared_ptr<eng::Sprite>> sprites;
    void RemoveItem(const std::shared_ptr<eng::Sprite>& sprite, eng::Vec3) override {
        sprites.push_back(sprite);
    }
};

// The jar laid out at the reference screen (1080 x 1920) with its trash field and recycle
// bin, seen by the board camera (size 12) with the physics raycaster, and pointer events fed
// by scripted input in screen pixels. Gravity is off once the jar is laid out, so that
// board objects lie where a test puts them.
class DragScene {
  public:
    static constexpr float kFrame = 1.0f / 60.0f;

    explicit DragScene(eng::Application& app) : app_(app) {
        eng::Screen::SetSize(1080, 1920);
        eng::Scene& scene = app.scene();
        world = scene.GetSystem<eng::PhysicsWorld2D>();
        if (world == nullptr) {
            world = &scene.AddSystem<eng::PhysicsWorld2D>();
        }
        input = scene.GetSystem<eng::InputSystem>();
        if (input == nullptr) {
            input = &scene.AddSystem<eng::InputSystem>();
        }
        input->SetPlatformPumpEnabled(false);
        events = scene.GetSystem<eng::EventSystem>();
        if (events == nullptr) {
            events = &scene.AddSystem<eng::EventSystem>();
        }

        eng::GameObject& cam = scene.CreateGameObject("MainCamera");
        cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cam.AddComponent<eng::Camera>();
        camera->SetOrthographicSize(12.0f);
        cam.AddComponent<eng::Physics2DRaycaster>();

        eng::GameObject& root = scene.CreateGameObject("GamePlay");
        field = &root.AddComponent<GamePlayGroup>();
        field->SetScreenRects(rects);
        field->mainCamera = camera;
        field->upperBox = &Wall("upper");
        field->leftBox = &Wall("left");
        field->rightBox = &Wall("right");
        eng::GameObject& ground = scene.CreateGameObject("ground");
        field->groundRb = &ground.AddComponent<eng::Rigidbody2D>();
        field->groundRb->SetBodyType(eng::RigidbodyType2D::Kinematic);
        field->bottomBox = &ground.AddComponent<eng::BoxCollider2D>();
        eng::GameObject& trash = scene.CreateGameObject("trash");
        trash.AddComponent<eng::SpriteRenderer>();
        field->trashFieldSprite = &trash.AddComponent<SpriteRendererFade>();
        field->recycleBin = &scene.CreateGameObject("bin").transform();
        field->recycleBinView = &bin;
    }

    // Lays the jar out (two frames) and then switches gravity off.
    bool LayOut() {
        field->SetupGameplayWall();
        Frames(2);
        world->SetGravity({0.0f, 0.0f});
        return field->isDoneSetupWall;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app_.RunFrame(kFrame);
        }
    }
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / kFrame + 0.5f)); }

    eng::Vec2 Screen(eng::Vec2 world) const {
        return camera->WorldToScreenPoint({world.x, world.y, 0.0f}).xy();
    }
    // The centre of the trash field, in world units.
    eng::Vec2 TrashCentre() const {
        const WorldCorners& t = field->trashField();
        return {(t[0].x + t[2].x) / 2.0f, (t[0].y + t[2].y) / 2.0f};
    }

    // A finger pressed at `from` (world), moved in steps to `to`, and held there.
    void PressAndMove(eng::Vec2 from, eng::Vec2 to, int steps = 6) {
        input->InjectPointerDown(Screen(from));
        Frames(1);
        Move(from, to, steps);
    }
    // The finger held down moves in steps from `from` to `to` (world).
    void Move(eng::Vec2 from, eng::Vec2 to, int steps = 6) {
        for (int i = 1; i <= steps; ++i) {
            const float f = static_cast<float>(i) / static_cast<float>(steps);
            input->InjectPointerMove(Screen(from + (to - from) * f));
            Frames(1);
        }
    }
    void Release(eng::Vec2 at) {
        input->InjectPointerUp(Screen(at));
        Frames(1);
    }
    void Drag(eng::Vec2 from, eng::Vec2 to) {
        PressAndMove(from, to);
        Release(to);
    }
    void Tap(eng::Vec2 at) { TapScreen(Screen(at)); }
    void TapScreen(eng::Vec2 at) {
        input->InjectPointerDown(at);
        Frames(1);
        input->InjectPointerUp(at);
        Frames(1);
    }

    eng::PhysicsWorld2D* world = nullptr;
    eng::InputSystem* input = nullptr;
    eng::EventSystem* events = nullptr;
    eng::Camera* camera = nullptr;
    GamePlayGroup* field = nullptr;
    std::shared_ptr<FixedIngameRects> rects = std::make_shared<FixedIngameRects>();
    RecordingBin bin;

  private:
    eng::BoxCollider2D& Wall(const char* name) {
        return app_.scene().CreateGameObject(name).AddComponent<eng::BoxCollider2D>();
    }

    eng::Application& app_;
};

}  // namespace kyv::test
