/*
 * Runs the controller layer of a scene: one registered host finds controllers and hook components
 * under its node and the static container, and groups across the scene, then passes engine
 * callbacks on to the hooks. Awake checks for duplicate hosts, registers everything and starts the
 * wake-up pass, at once or after the consent screen answers; that pass fills the hook lists which
 * Start, the updates, pause and quit walk. Raised events go through the registered host, first to
 * its listeners and then to the event dispatcher. Host and container are held weakly in one static
 * record that outlives scene loads.
 */
#include "game/core/host/EventController.h"

#include "engine/app/Time.h"
#include "engine/async/CoroutineRunner.h"
#include "engine/async/Waits.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/core/camera/CameraHelper.h"
#include "game/core/events/EventDispatcher.h"
#include "game/core/events/list/EventListHolder.h"
#include "game/core/host/Controllers.h"
#include "game/core/host/IConsentScreen.h"
#include "game/core/host/IServicesHub.h"
#include "game/core/host/MoreThanOneHostError.h"
#include "game/core/host/StaticObjectsContainer.h"

namespace KYV {
namespace {

// The registered host, the registered static container, and whether the duplicate check
// has run in the current scene load.
struct HostStatics {
    eng::WeakRef<EventController> instance;
    eng::WeakRef<StaticObjectsContainer> staticObjects;
    bool isCheckInstance = false;
};

HostStatics& Statics() {
    static HostStatics statics;
    return statics;
}

constexpr int kTargetFrameRate = 60;

// Whether the object and all of its parents are switched on: the object is (or, while its
// scene is being switched on, is about to be) active in the hierarchy.
bool SwitchedOn(const eng::GameObject& object) {
    for (const eng::Transform* t = &object.transform(); t != nullptr; t = t->parent()) {
        if (!t->gameObject().activeSelf() || t->gameObject().IsDestroyed()) {
            return false;
        }
    }
    return true;
}

// The scene's components of type T on switched-on objects, in hierarchy order.
template <typename T>
std::vector<T*> FindSwitchedOn(const eng::Scene& scene) {
    std::vector<T*> found;
    for (T* component : scene.FindObjectsOfType<T>(true)) {
        // T may be an interface such as IConsentScreen, so the game object is reached by a
        // cross-cast to Component.
        if (SwitchedOn(dynamic_cast<eng::Component*>(component)->gameObject())) {
            found.push_back(component);
        }
    }
    return found;
}

}  // namespace

EventController* EventController::Instance() {
    return Statics().instance.Get();
}

void EventController::ResetStaticState() {
    Statics() = HostStatics{};
}

// Without a live host the raise is dropped: not even the dispatcher hears it.
void EventController::RaiseEvent(std::string_view gameEvent) {
    if (EventController* host = Instance()) {
        host->RaiseEventLocal(gameEvent, nullptr);
    }
}

void EventController::RaiseEvent(std::string_view gameEvent, const EventParam& param) {
    if (EventController* host = Instance()) {
        host->RaiseEventLocal(gameEvent, &param);
    }
}

void EventController::RaiseEventDelay(float timeDelay, std::string_view gameEvent) {
    if (EventController* host = Instance()) {
        // The name is copied into a string because the viewed text may be gone when the wait ends.
        host->StartCoroutine(RaiseAfter(timeDelay, std::string(gameEvent), nullptr));
    }
}

void EventController::RaiseEventDelay(float timeDelay, std::string_view gameEvent,
                                      const EventParam& param) {
    if (EventController* host = Instance()) {
        // The parameter is copied too, since the caller's object may no longer exist when the
        // event is raised.
        host->StartCoroutine(
            RaiseAfter(timeDelay, std::string(gameEvent), std::make_shared<EventParam>(param)));
    }
}

eng::Task<void> EventController::RaiseAfter(float timeDelay, std::string gameEvent,
                                            std::shared_ptr<EventParam> param) {
    co_await eng::WaitForSeconds(timeDelay);
    // The host current now, which need not be the one that started the wait.
    if (EventController* host = Instance()) {
        host->RaiseEventLocal(gameEvent, param.get());
    }
}

void EventController::RaiseEventLocal(std::string_view gameEvent, const EventParam* param) {
    // Before the wake-up pass there are no listener arrays: only the bus hears the raise.
    m_Listeners.ForEachActive(
        [&](IEventListener& listener) { listener.OnEventRaise(gameEvent, param); });
    if (param != nullptr) {
        kyv::EventDispatcher::RaiseEvent<EventParam>(this, gameEvent, *param);
    } else {
        kyv::EventDispatcher::RaiseEvent(this, gameEvent);
    }
}

void EventController::Awake() {
    HostStatics& statics = Statics();
    // The first Awake of a load runs the check for all hosts; Start clears the flag for the next
    // load.
    if (!statics.isCheckInstance) {
        statics.isCheckInstance = true;
        if (!RunDuplicateCheck()) {
            throw MoreThanOneHostError();
        }
    }
    if (statics.instance.Get() != this) {
        return;
    }
    eng::Log::Info("EventController Awake");
    if (m_IsDontDestroy) {
        scene().DontDestroyOnLoad(gameObject());
    }
    // The container comes first because WalkRoots reads it: registered after LocateControllers,
    // its controllers would be missed.
    RegisterStaticContainer();
    LocateControllers();
    LocateGroups();
    WaitForConsent();
}

// Counts the switched-on hosts other than the registered one. None leaves the registration as it
// is, one takes it over, and two or more return false with nothing changed, which makes Awake
// throw.
bool EventController::RunDuplicateCheck() {
    HostStatics& statics = Statics();
    EventController* registered = statics.instance.Get();
    std::vector<EventController*> fresh;
    for (EventController* host : FindSwitchedOn<EventController>(scene())) {
        if (host != registered) {
            fresh.push_back(host);
        }
    }
    if (fresh.size() > 1) {
        return false;
    }
    if (!fresh.empty()) {
        // A host kept from an earlier scene load gives way to the new scene's host.
        if (registered != nullptr) {
            scene().Destroy(registered->gameObject());
        }
        statics.instance = eng::WeakRef<EventController>(fresh.front());
    }
    return true;
}

void EventController::RegisterStaticContainer() {
    HostStatics& statics = Statics();
    // Here the container already registered wins and the scene's other ones are destroyed, while
    // among hosts the newcomer wins.
    if (StaticObjectsContainer* kept = statics.staticObjects.Get()) {
        for (StaticObjectsContainer* other : FindSwitchedOn<StaticObjectsContainer>(scene())) {
            if (other != kept) {
                scene().Destroy(other->gameObject());
            }
        }
        return;
    }
    const auto containers = FindSwitchedOn<StaticObjectsContainer>(scene());
    StaticObjectsContainer* found = containers.empty() ? nullptr : containers.front();
    statics.staticObjects = eng::WeakRef<StaticObjectsContainer>(found);
    if (found != nullptr) {
        scene().DontDestroyOnLoad(found->gameObject());
    }
}

// The static container's root comes before the host's own, which sets the order of the objects
// WalkObjects returns.
std::vector<eng::Transform*> EventController::WalkRoots() const {
    std::vector<eng::Transform*> roots;
    if (StaticObjectsContainer* container = Statics().staticObjects.Get()) {
        if (eng::Transform* parent = container->staticControllersParent.Get()) {
            roots.push_back(parent);
        }
    }
    roots.push_back(&transform());
    return roots;
}

// Goes two levels deep: for a root with child A, grandchild B and great-grandchild C it returns A
// and B, but neither the root nor C. Switched-off objects are included, so callers filter them.
std::vector<eng::GameObject*> EventController::WalkObjects() const {
    std::vector<eng::GameObject*> objects;
    for (eng::Transform* root : WalkRoots()) {
        for (eng::Transform* child : root->children()) {
            objects.push_back(&child->gameObject());
            for (eng::Transform* grandchild : child->children()) {
                objects.push_back(&grandchild->gameObject());
            }
        }
    }
    return objects;
}

void EventController::LocateControllers() {
    // Added by hand because the walk leaves out the host's own object.
    Controllers::Add<EventController>(this);
    for (eng::GameObject* object : WalkObjects()) {
        if (!object->activeSelf()) {
            continue;
        }
        if (auto* controller = object->GetComponent<IController>()) {
            controller->LocateController();
        }
    }
}

void EventController::LocateGroups() {
    // Unlike controllers, groups are located in the whole scene and on switched-off objects too.
    for (IGroup* group : scene().FindObjectsOfType<IGroup>(true)) {
        group->LocateGroup();
    }
}

void EventController::WaitForConsent() {
    const auto screens = FindSwitchedOn<IConsentScreen>(scene());
    IConsentScreen* consent = screens.empty() ? nullptr : screens.front();
    if (consent == nullptr) {
        RunWakeUpPass();
        return;
    }
    // Switching the host's object off also holds back the controllers under it.
    gameObject().SetActive(false);
    // Stays null when no registered controller is a services hub; the hub can be found only
    // because LocateControllers ran earlier.
    const ServicesConfig* config = nullptr;
    if (auto* hub = Controllers::FindByRole<IServicesHub>()) {
        config = hub->ServicesConfiguration();
    }
    // The answer may come after the host is destroyed; the weak reference then makes the callback
    // do nothing.
    eng::WeakRef<EventController> self(this);
    consent->StartGetConsent(config, [self] {
        if (EventController* host = self.Get()) {
            // Back on before the pass, so the Awake hooks run with the host's object switched on.
            host->gameObject().SetActive(true);
            host->RunWakeUpPass();
        }
    });
}

void EventController::RunWakeUpPass() {
    // Keeps a repeated consent answer from collecting the hooks again and running the Awake hooks
    // twice.
    if (wakeUpDone_) {
        return;
    }
    wakeUpDone_ = true;
    // The lists are filled before the Awake hooks run, so an event raised from such a hook already
    // reaches the listeners.
    BuildArrays();
    kyv::CameraHelper::SetMainCam(eng::Camera::Main(scene()));
    eng::Time::SetTargetFrameRate(kTargetFrameRate);
    m_AwakeEvents.ForEachActive([](IEventAwake& hook) { hook.BehaviourAwake(); });
}

namespace {

template <typename I>
void Collect(HookList<I>& list, const std::vector<eng::GameObject*>& objects) {
    for (eng::GameObject* object : objects) {
        for (const auto& component : object->components()) {
            if (component->IsDestroyed()) {
                continue;
            }
            if (auto* hook = dynamic_cast<I*>(component.get())) {
                // An inactive first hook still ends the object's search: with inactive A before
                // active B in the same role, neither is added. As the lists are built once, a hook
                // inactive now stays out even if it turns active later.
                if (hook->IsActive()) {
                    list.Add(hook, *component);
                }
                break;  // only the object's first component taking the role
            }
        }
    }
}

}  // namespace

void EventController::BuildArrays() {
    const std::vector<eng::GameObject*> objects = WalkObjects();
    Collect(m_Listeners, objects);
    Collect(m_AwakeEvents, objects);
    Collect(m_StartEvents, objects);
    Collect(m_UpdateEvents, objects);
    Collect(m_FixedUpdateEvents, objects);
    Collect(m_PauseAppEvents, objects);
    Collect(m_QuitAppEvents, objects);
    Collect(m_LateUpdateEvents, objects);
    arraysBuilt_ = true;
}

void EventController::Start() {
    eng::Log::Info("EventController Start");
    Statics().isCheckInstance = false;
    if (arraysBuilt_) {
        m_StartEvents.ForEachActive([](IEventStart& hook) { hook.BehaviourStart(); });
    }
}

void EventController::Update() {
    const float delta = eng::Time::deltaTime();
    m_UpdateEvents.ForEachActive([delta](IEventUpdate& hook) { hook.BehaviourUpdate(delta); });
}

void EventController::FixedUpdate() {
    const float delta = eng::Time::fixedDeltaTime();
    m_FixedUpdateEvents.ForEachActive(
        [delta](IEventFixedUpdate& hook) { hook.BehaviourFixedUpdate(delta); });
}

void EventController::LateUpdate() {
    const float delta = eng::Time::deltaTime();
    m_LateUpdateEvents.ForEachActive(
        [delta](IEventLateUpdate& hook) { hook.BehaviourLateUpdate(delta); });
}

void EventController::OnApplicationPause(bool paused) {
    // Only going into pause is announced on the dispatcher, while the hooks hear of pause and
    // resume. The raise bypasses RaiseEventLocal, so IEventListener components do not receive it.
    if (paused) {
        kyv::EventDispatcher::RaiseEvent(this, kyv::EventList::APPLICATION_PAUSE);
    }
    m_PauseAppEvents.ForEachActive(
        [paused](IEventPauseApp& hook) { hook.BehaviourPauseApp(paused); });
}

void EventController::OnApplicationQuit() {
    // Dispatcher subscribers hear of the quit before the quit hooks run.
    kyv::EventDispatcher::RaiseEvent(this, kyv::EventList::APPLICATION_QUIT);
    m_QuitAppEvents.ForEachActive([](IEventQuitApp& hook) { hook.BehaviourQuitApp(); });
}

}  // namespace KYV
