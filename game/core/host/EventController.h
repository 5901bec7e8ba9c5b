#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/async/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "game/core/events/EventParam.h"
#include "game/core/host/ControllerInterfaces.h"
#include "game/core/host/HookList.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace KYV {

class StaticObjectsContainer;

// The one component that boots the game (the host). When its object wakes it checks that
// it is the only fresh host of the scene, registers the static container, the controllers
// (children and grandchildren of the static container's node, then of its own node) and
// every group of the scene, and waits for consent. Then it builds its eight listener arrays
// once, runs the wake-up pass, and at its start the start pass; from then on it forwards
// frame, fixed-step, late, pause and quit callbacks. A raise through the host reaches the
// listening controllers first and then the event bus.
//
// Add the component to its active object once the rest of the scene exists and is switched
// on (as a loaded scene wakes its host after all of its objects): its wake does all of the
// above at once.
class EventController : public eng::Component {
  public:
    // The wake reads `isDontDestroy`, so it is given when the component is added.
    explicit EventController(bool isDontDestroy = false) : m_IsDontDestroy(isDontDestroy) {}

    // Keep the host's object across scene loads.
    bool m_IsDontDestroy = false;

    // The controller-layer raise: with a live host, the listening controllers, then the bus
    // (typed with EventParam when a parameter is given). Without a host nothing happens.
    static void RaiseEvent(std::string_view gameEvent);
    static void RaiseEvent(std::string_view gameEvent, const EventParam& param);
    // The same after `timeDelay` seconds of scaled time, on the host current then. Nothing
    // when there is no host now, or when the host is gone before the wait ends.
    static void RaiseEventDelay(float timeDelay, std::string_view gameEvent);
    static void RaiseEventDelay(float timeDelay, std::string_view gameEvent,
                                const EventParam& param);

    // The live host, or nullptr.
    static EventController* Instance();
    // Forgets the host, the static container and the duplicate-check mark (a new process, or
    // a test).
    static void ResetStaticState();

    // Whether the wake-up pass has built the listener arrays.
    bool HasBuiltArrays() const { return arraysBuilt_; }

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    bool RunDuplicateCheck();
    void RegisterStaticContainer();
    void LocateControllers();
    void LocateGroups();
    void WaitForConsent();
    void RunWakeUpPass();
    void BuildArrays();
    void RaiseEventLocal(std::string_view gameEvent, const EventParam* param);
    static eng::Task<void> RaiseAfter(float timeDelay, std::string gameEvent,
                                      std::shared_ptr<EventParam> param);

    // The scene nodes the walks start from: the static container's controllers node (when
    // registered and set), then the host's own node.
    std::vector<eng::Transform*> WalkRoots() const;
    // Each direct child of each root, and right after it each of that child's children.
    std::vector<eng::GameObject*> WalkObjects() const;

    bool arraysBuilt_ = false;
    bool wakeUpDone_ = false;
    HookList<IEventListener> m_Listeners;
    HookList<IEventAwake> m_AwakeEvents;
    HookList<IEventStart> m_StartEvents;
    HookList<IEventUpdate> m_UpdateEvents;
    HookList<IEventFixedUpdate> m_FixedUpdateEvents;
    HookList<IEventPauseApp> m_PauseAppEvents;
    HookList<IEventQuitApp> m_QuitAppEvents;
    HookList<IEventLateUpdate> m_LateUpdateEvents;
};

}  // namespace KYV
