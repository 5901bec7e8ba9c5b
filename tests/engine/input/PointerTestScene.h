/*
 * Builds a small running scene for pointer tests and records which object hears which event.
 * PointerScene adds the physics, input and event systems to the application's scene, then a camera
 * with a 2D physics raycaster. A test makes boxes, attaches a logger to them, injects pointer
 * input at points converted by ScreenOf and runs frames. The loggers of one scene append to the
 * same vector, so its order also shows the order of events across objects.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/input/EventSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/input/PointerEvents.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/picking/Physics2DRaycaster.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace eng::test {

// Writes every pointer event into a shared log as "<object> <event>".
class PointerLog : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerClickHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    // Holds the caller's vector by reference, which is what lets several objects write one common
    // sequence.
    explicit PointerLog(std::vector<std::string>& log) : log_(log) {}
    std::function<void(PointerEventData&)> onDown;
    std::function<void(PointerEventData&)> onDrag;

    void OnPointerDown(PointerEventData& d) override {
        Write("down");
        // The hook is optional and runs after the entry is written, so anything the hook logs
        // comes after "down".
        if (onDown) {
            onDown(d);
        }
    }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
    void OnPointerEnter(PointerEventData&) override { Write("enter"); }
    void OnPointerExit(PointerEventData&) override { Write("exit"); }
    void OnBeginDrag(PointerEventData&) override { Write("begin-drag"); }
    void OnDrag(PointerEventData& d) override {
        Write("drag");
        if (onDrag) {
            onDrag(d);
        }
    }
    void OnEndDrag(PointerEventData&) override { Write("end-drag"); }

  private:
    void Write(const char* what) { log_.push_back(gameObject().name() + " " + what); }
    std::vector<std::string>& log_;
};

// Input, pointer events and physics with a board camera looking at the origin; the screen
// is 540 x 960 pixels and the camera shows 10 units of height.
struct PointerScene {
    // Has to stay the first member: the references below are initialised from it in declaration
    // order, and the scene must exist before systems are added.
    Application app;
    Scene& scene;
    PhysicsWorld2D& world;
    InputSystem& input;
    EventSystem& events;
    Camera* camera = nullptr;
    Physics2DRaycaster* raycaster = nullptr;
    std::vector<std::string> log;

    PointerScene()
        : scene(app.scene()),
          world(scene.AddSystem<PhysicsWorld2D>()),
          input(scene.AddSystem<InputSystem>()),
          events(scene.AddSystem<EventSystem>()) {
        // Frames then see the input a test injects, not events from the SDL queue.
        input.SetPlatformPumpEnabled(false);
        GameObject& cam = scene.CreateGameObject("camera");
        cam.transform().SetPosition({0.0f, 0.0f, -10.0f});
        camera = &cam.AddComponent<Camera>();
        // Half the visible height: 10 units over 960 pixels make 96 pixels a unit, so world (-0.5,
        // 0) is screen (222, 480).
        camera->SetOrthographicSize(5.0f);
        raycaster = &cam.AddComponent<Physics2DRaycaster>();
    }

    GameObject& Box(const std::string& name, Vec2 position, Vec2 size = {1.0f, 1.0f},
                    Transform* parent = nullptr) {
        GameObject& o = scene.CreateGameObject(name, parent);
        // Boxes lie at z 0, 10 units in front of the camera, the same plane ScreenOf converts
        // from.
        o.transform().SetPosition({position.x, position.y, 0.0f});
        o.AddComponent<BoxCollider2D>().SetSize(size);
        return o;
    }
    PointerLog& Logged(GameObject& o) { return o.AddComponent<PointerLog>(log); }
    Vec2 ScreenOf(Vec2 world) const {
        return camera->WorldToScreenPoint({world.x, world.y, 0.0f}).xy();
    }
    void Frame() { app.RunFrame(1.0f / 60.0f); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
};

}  // namespace eng::test
