/*
 * Owns the objects and systems of a scene and drives the life cycle of components. Creating or
 * activating an object and attaching a component lead to Awake and OnEnable, and RunStartPass
 * later gives the Start calls that are due. The fixed, update and late passes walk behaviours_
 * first and then the systems in run order. Destroy only marks and queues; FlushDestroyed, called
 * at the end of the frame and by Reload, tears things down. Callbacks may change the scene while
 * it is being walked, so state flags are set before calling out and checked again afterwards.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"

namespace eng {
namespace {

// Matches the initial behaviourSlot_ of a component, which means it has no entry in behaviours_.
constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);

// A failure inside one callback ends only that callback; the frame goes on.
template <typename F>
void Guarded(const Component& component, const char* hook, F&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        Log::ErrorF("{} of {} failed: {}", hook, component.gameObject().name(), e.what());
    } catch (...) {
        Log::ErrorF("{} of {} failed", hook, component.gameObject().name());
    }
}

// Systems run by phase, and those of one phase by their type: std::type_index order is
// fixed for the program (by name, or by address for types local to one file), so it is
// the same in every scene of a run.
template <typename Slot>
void InsertInRunOrder(std::vector<Slot>& order, const Slot& slot) {
    auto before = [](const Slot& a, const Slot& b) {
        return a.phase != b.phase ? a.phase < b.phase : a.type < b.type;
    };
    // The list must already be sorted by this same rule, or the binary search finds a wrong place.
    order.insert(std::upper_bound(order.begin(), order.end(), slot, before), slot);
}

bool IsTransform(const Component& component) {
    // Classes derived from Transform count as well.
    return dynamic_cast<const Transform*>(&component) != nullptr;
}

}  // namespace

Scene::Scene() = default;

std::size_t Scene::SlotOf(const Component& component) {
    return component.behaviourSlot_;
}

bool Scene::IsListed(const Component& component) {
    // True from the enable notification until the disable notification or the destroy request,
    // whichever comes first, in step with ListComponent and UnlistComponent.
    return component.enableNotified_ && !component.IsDestroyed();
}

void Scene::ListComponent(Component& component) {
    for (ComponentRegistryBase* registry : registryList_) {
        registry->Add(component);
    }
}

void Scene::UnlistComponent(Component& component) {
    for (ComponentRegistryBase* registry : registryList_) {
        registry->Remove(component);
    }
}

Scene::~Scene() {
    tearingDown_ = true;
    // Components hear OnDisable/OnDestroy while the systems they talk to still exist.
    for (Transform* root : std::vector<Transform*>(roots_)) {
        // The walk uses a copy of the roots, because each TearDown takes its object out of roots_.
        TearDown(root->gameObject());
    }
    objects_.clear();
    behaviours_.clear();
    systemIndex_.clear();
    runOrder_.clear();
    addedDuringPass_.clear();
    registryList_.clear();
    registries_.clear();
    // Systems go in reverse order of being added, so a later one can still use an earlier one in
    // its destructor.
    while (!systems_.empty()) {
        systems_.pop_back();
    }
}

GameObject& Scene::CreateGameObject(std::string name, Transform* parent) {
    return CreateGameObject(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject& Scene::CreateGameObject(std::string name, std::unique_ptr<Transform> transform,
                                    Transform* parent) {
    auto object = std::make_unique<GameObject>(*this, std::move(name), std::move(transform));
    GameObject& ref = *object;
    // The scene owns the object from here on. The map holds a pointer to it, so `ref` stays valid
    // when the map grows.
    objects_.emplace(&ref, ObjectEntry{std::move(object)});
    NoteHierarchyChanged();
    Transform& t = ref.transform();
    if (parent != nullptr) {
        // Linked before the activity refresh below, which reads the parent's state.
        t.parent_ = parent;
        parent->children_.push_back(&t);
    } else {
        RootAdded(t);
    }
    // The object holds only its transform so far, so no Awake runs here even when this makes it
    // active.
    RefreshActiveInHierarchy(ref);
    if (parent != nullptr) {
        // Told last, when the child is linked and its activity is settled.
        parent->OnTransformChildrenChanged();
    }
    return ref;
}

void Scene::RefreshHierarchyRanks() const {
    // Ranks hold while the hierarchy version is unchanged, so repeated calls cost one comparison.
    if (ranksVersion_ == hierarchyVersion_) {
        return;
    }
    std::size_t rank = 0;
    // Filled in reverse so that the first root is popped first. With roots A and B, and C and D
    // under A, the stack goes from B A to B D C, and the ranks become A 0, C 1, D 2, B 3.
    rankStack_.assign(roots_.rbegin(), roots_.rend());
    while (!rankStack_.empty()) {
        Transform* t = rankStack_.back();
        rankStack_.pop_back();
        auto it = objects_.find(&t->gameObject());
        if (it != objects_.end()) {
            it->second.rank = rank++;
        }
        const auto& children = t->children();
        rankStack_.insert(rankStack_.end(), children.rbegin(), children.rend());
    }
    ranksVersion_ = hierarchyVersion_;
}

std::size_t Scene::RankOf(const GameObject& object) const {
    auto it = objects_.find(&object);
    // Reads the stored rank without refreshing it, so RefreshHierarchyRanks must come first after
    // a hierarchy change. An unknown object gives 0, the same as the first root.
    return it == objects_.end() ? 0 : it->second.rank;
}

void Scene::RootAdded(Transform& transform, int index) {
    NoteHierarchyChanged();
    // A negative index or one past the size appends. With 3 roots, index 3 is accepted by the
    // insert and also lands at the end.
    if (index < 0 || index > static_cast<int>(roots_.size())) {
        roots_.push_back(&transform);
    } else {
        roots_.insert(roots_.begin() + index, &transform);
    }
}

void Scene::RootRemoved(Transform& transform) {
    NoteHierarchyChanged();
    roots_.erase(std::remove(roots_.begin(), roots_.end(), &transform), roots_.end());
}

void Scene::RegisterComponent(Component& component) {
    // Transforms stay out of the callback list and are neither woken nor enabled from here.
    if (IsTransform(component)) {
        return;
    }
    // Remembering the index lets TearDownComponent blank the entry without a search.
    component.behaviourSlot_ = behaviours_.size();
    behaviours_.push_back(&component);
    GameObject& object = component.gameObject();
    if (object.activeInHierarchy()) {
        WakeComponent(component);
        // Awake may have disabled or destroyed the component, switched the object off, or already
        // caused OnEnable through SetEnabled, so all of this is checked after it.
        if (component.enabled_ && !component.IsDestroyed() && object.activeInHierarchy() &&
            !component.enableNotified_) {
            NotifyEnabled(component, true);
        }
    }
}

void Scene::WakeComponent(Component& component) {
    if (component.awoken_) {
        return;
    }
    // Set before the call, so Awake can't run a second time, even if it toggles its object or
    // throws.
    component.awoken_ = true;
    Guarded(component, "Awake", [&] { component.Awake(); });
}

void Scene::NotifyEnabled(Component& component, bool enabled) {
    if (enabled) {
        // enableNotified_ pairs the hooks: OnEnable is not repeated, and OnDisable follows only a
        // notified enable.
        if (component.enableNotified_) {
            return;
        }
        component.enableNotified_ = true;
        if (!component.IsDestroyed()) {
            ListComponent(component);
        }
        if (!component.started_) {
            // A component switched off and on again before its Start is queued twice; RunStartPass
            // skips the second entry because started_ is set by then.
            pendingStart_.push_back(&component);
        }
        Guarded(component, "OnEnable", [&] { component.OnEnable(); });
    } else {
        if (!component.enableNotified_) {
            return;
        }
        // Flag and registries change before the hook, so during OnDisable the component already
        // counts as unlisted.
        component.enableNotified_ = false;
        UnlistComponent(component);
        Guarded(component, "OnDisable", [&] { component.OnDisable(); });
    }
}

void Scene::RefreshActiveInHierarchy(GameObject& object) {
    Transform* parent = object.transform().parent();
    // The parent's cached value already sums up all ancestors, so one look upwards is enough.
    // Switching on a child below an inactive parent therefore gives false here, and nothing more
    // happens until the parent is activated.
    bool active =
        object.activeSelf_ && (parent == nullptr || parent->gameObject().activeInHierarchy_);
    if (active == object.activeInHierarchy_) {
        return;
    }
    if (active) {
        ActivateSubtree(object);
    } else {
        DeactivateSubtree(object);
    }
    // Called for the refreshed object only; the subtree walks don't make this call for
    // descendants.
    object.transform().OnActiveInHierarchyChanged();
}

// The activation walks list an object's components and children before calling out
// (callbacks may add or remove some), on stacks kept by the scene: a subtree switched on
// or off allocates nothing once the stacks have grown.
void Scene::ActivateSubtree(GameObject& object) {
    // Set before any callback, so hooks see an active object and a component they add is woken at
    // once by RegisterComponent.
    object.activeInHierarchy_ = true;
    {
        auto components = walkComponents_.Push();
        // Components added by a callback are not in this list and don't need to be, since
        // RegisterComponent wakes them itself.
        for (const auto& component : object.components_) {
            components.push_back(component.get());
        }
        for (std::size_t i = 0; i < components.size(); ++i) {
            Component* component = components[i];
            if (!object.activeInHierarchy_) {
                return;  // a callback switched the object off again
            }
            if (IsTransform(*component) || component->IsDestroyed()) {
                continue;
            }
            WakeComponent(*component);
            // Read only after Awake, which may have changed any of these.
            if (component->enabled_ && object.activeInHierarchy_ && !component->IsDestroyed()) {
                NotifyEnabled(*component, true);
            }
        }
    }
    // Children come after this object's own components, so a child's Awake finds those of its
    // parent already done.
    auto children = walkChildren_.Push();
    for (Transform* child : object.transform().children()) {
        children.push_back(child);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        GameObject& childObject = children[i]->gameObject();
        // Skips a child that a callback has already activated, and all remaining children once
        // this object was switched off again.
        if (object.activeInHierarchy_ && childObject.activeSelf_ &&
            !childObject.activeInHierarchy_) {
            ActivateSubtree(childObject);
        }
    }
}

void Scene::DeactivateSubtree(GameObject& object) {
    // Cleared first, so a SetEnabled call on one of its components from an OnDisable hook changes
    // only the flag and sends no notification.
    object.activeInHierarchy_ = false;
    {
        auto components = walkComponents_.Push();
        for (const auto& component : object.components_) {
            components.push_back(component.get());
        }
        for (std::size_t i = 0; i < components.size(); ++i) {
            // A component that was disabled already, or never enabled, hears nothing.
            if (components[i]->enableNotified_) {
                NotifyEnabled(*components[i], false);
            }
        }
    }
    auto children = walkChildren_.Push();
    for (Transform* child : object.transform().children()) {
        children.push_back(child);
    }
    for (std::size_t i = 0; i < children.size(); ++i) {
        // Only the cached state of children changes. Their activeSelf_ stays, so activating this
        // object again brings back just those that were switched on themselves.
        if (children[i]->gameObject().activeInHierarchy_) {
            DeactivateSubtree(children[i]->gameObject());
        }
    }
}

void Scene::Destroy(GameObject& object) {
    if (object.IsDestroyed()) {
        return;
    }
    // The whole subtree reads as destroyed from now on, so weak references and component lookups
    // drop it, while OnDisable, OnDestroy and the freeing wait for the flush. Only the top object
    // is queued, because TearDown takes its children along.
    MarkSubtreeDestroyed(object);
    pendingDestroyObjects_.push_back(&object);
}

void Scene::Destroy(Component& component) {
    // The object keeps a plain pointer to its transform and uses it until it is erased itself.
    if (IsTransform(component)) {
        Log::ErrorF("Cannot destroy the transform of {}; destroy the object instead",
                    component.gameObject().name());
        return;
    }
    if (component.IsDestroyed()) {
        return;
    }
    component.MarkDestroyRequested();
    // Leaves enableNotified_ set, so TearDownComponent still sends the OnDisable that is due.
    UnlistComponent(component);
    pendingDestroyComponents_.push_back(&component);
}

void Scene::DestroyImmediate(GameObject& object) {
    if (!object.IsDestroyed()) {
        MarkSubtreeDestroyed(object);
    }
    // Taken out of the queue because the object is freed below instead of at the flush.
    pendingDestroyObjects_.erase(
        std::remove(pendingDestroyObjects_.begin(), pendingDestroyObjects_.end(), &object),
        pendingDestroyObjects_.end());
    TearDown(object);
}

void Scene::MarkSubtreeDestroyed(GameObject& object) {
    // Each descendant is marked itself, since IsDestroyed looks only at an object's own flag.
    object.MarkDestroyRequested();
    for (const auto& component : object.components_) {
        component->MarkDestroyRequested();
        UnlistComponent(*component);
    }
    for (Transform* child : object.transform().children()) {
        MarkSubtreeDestroyed(child->gameObject());
    }
}

void Scene::TearDownComponent(Component& component) {
    // OnDisable comes before OnDestroy, and both run while the object still owns the component.
    if (component.enableNotified_) {
        NotifyEnabled(component, false);
    }
    if (component.awoken_) {
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    if (component.behaviourSlot_ != kNoSlot && component.behaviourSlot_ < behaviours_.size()) {
        // Blanked rather than erased, since ForEachBehaviour may be walking the list by index.
        // FlushDestroyed closes the gaps later.
        behaviours_[component.behaviourSlot_] = nullptr;
    }
    // Removes every entry of the component, as it may be queued more than once and is about to be
    // freed.
    pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), &component),
                        pendingStart_.end());
}

void Scene::TearDown(GameObject& object) {
    // Children first go the same way; then this object's components; then the object.
    for (Transform* child : std::vector<Transform*>(object.transform().children())) {
        TearDown(child->gameObject());
    }
    if (object.activeInHierarchy_) {
        // With the flag off, SetEnabled calls made by the hooks below send no notifications.
        // DeactivateSubtree isn't needed, as TearDownComponent sends OnDisable itself.
        object.activeInHierarchy_ = false;
    }
    std::vector<Component*> components;
    // Copied because the hooks may change components_ during the walk.
    for (const auto& component : object.components_) {
        components.push_back(component.get());
    }
    for (Component* component : components) {
        if (!IsTransform(*component)) {
            TearDownComponent(*component);
        }
    }
    EraseObject(object);
}

void Scene::EraseObject(GameObject& object) {
    Transform& t = object.transform();
    if (t.parent_ != nullptr) {
        Transform* parent = t.parent_;
        auto& siblings = parent->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        t.parent_ = nullptr;
        // The parent no longer lists the child at this point, but the child object still exists.
        parent->OnTransformChildrenChanged();
    } else {
        RootRemoved(t);
    }
    auto it = objects_.find(&object);
    if (it != objects_.end()) {
        // Release outside the container first: destructors must not see a half-erased map.
        std::unique_ptr<GameObject> doomed = std::move(it->second.object);
        objects_.erase(it);
    }
}

void Scene::FlushDestroyed() {
    // Hooks that run here may ask for more destruction, so rounds repeat until both queues are
    // empty. Each queue is swapped into a local list first, which keeps such requests out of the
    // batch being walked.
    while (!pendingDestroyObjects_.empty() || !pendingDestroyComponents_.empty()) {
        std::vector<Component*> components;
        components.swap(pendingDestroyComponents_);
        // Components go before objects in each round, because freeing an object frees its
        // components and would leave these pointers dangling.
        for (Component* component : components) {
            GameObject& owner = component->gameObject();
            if (std::find(pendingDestroyObjects_.begin(), pendingDestroyObjects_.end(), &owner) !=
                pendingDestroyObjects_.end()) {
                continue;  // goes with its object
            }
            TearDownComponent(*component);
            auto& list = owner.components_;
            auto it = std::find_if(list.begin(), list.end(),
                                   [&](const auto& owned) { return owned.get() == component; });
            if (it != list.end()) {
                // Moved out before the erase, so the destructor runs when the list is whole again.
                std::unique_ptr<Component> doomed = std::move(*it);
                list.erase(it);
            }
        }
        std::vector<GameObject*> objects;
        objects.swap(pendingDestroyObjects_);
        for (GameObject* object : objects) {
            // A parent queued earlier in this batch may already have taken its children.
            bool alive = objects_.count(object) != 0;
            if (alive) {
                TearDown(*object);
            }
        }
    }
    // Compact the callback list, keeping the order.
    std::size_t write = 0;
    // Later components move down over the blanked entries and get new slots: A, null, C becomes A,
    // C, and the slot of C goes from 2 to 1.
    for (std::size_t read = 0; read < behaviours_.size(); ++read) {
        if (Component* component = behaviours_[read]) {
            component->behaviourSlot_ = write;
            behaviours_[write++] = component;
        }
    }
    behaviours_.resize(write);
}

void Scene::DontDestroyOnLoad(GameObject& object) {
    // Reload checks the keep flag on roots only, so an object with a parent has to leave it first.
    if (object.transform().parent() != nullptr) {
        object.transform().MoveToRoot();
    }
    object.keepOnReload_ = true;
}

void Scene::Reload(const std::function<void(Scene&)>& build) {
    for (Transform* root : std::vector<Transform*>(roots_)) {
        if (!root->gameObject().keepOnReload_) {
            Destroy(root->gameObject());
        }
    }
    // The old objects are torn down before `build` runs, so their OnDestroy hooks come before any
    // new Awake.
    FlushDestroyed();
    // Components of kept objects that still wait for Start stay queued.
    pendingStart_.erase(std::remove_if(pendingStart_.begin(), pendingStart_.end(),
                                       [](Component* c) { return c->IsDestroyed(); }),
                        pendingStart_.end());
    // With an empty function, the kept objects are all that carries over.
    if (build) {
        build(*this);
    }
}

std::vector<GameObject*> Scene::HierarchyOrder() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    // Parents come before their children and siblings keep their order, as with the ranks. The
    // result is a separate list, which later hierarchy changes don't alter.
    std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
    while (!stack.empty()) {
        Transform* t = stack.back();
        stack.pop_back();
        out.push_back(&t->gameObject());
        const auto& children = t->children();
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(*it);
        }
    }
    return out;
}

GameObject* Scene::Find(const std::string& name) const {
    // A slash makes the name a path from a root: for "A/B/C" each active root named A is asked for
    // "B/C". An inactive match doesn't end the search, so a second root named A still gets its
    // turn.
    auto slash = name.find('/');
    if (slash != std::string::npos) {
        std::string head = name.substr(0, slash);
        for (Transform* root : roots_) {
            if (root->gameObject().name() == head && root->gameObject().activeInHierarchy()) {
                Transform* found = root->Find(name.substr(slash + 1));
                if (found != nullptr && found->gameObject().activeInHierarchy()) {
                    return &found->gameObject();
                }
            }
        }
        return nullptr;
    }
    return FirstInHierarchy([&](const GameObject& object) {
        return object.activeInHierarchy() && !object.IsDestroyed() && object.name() == name;
    });
}

GameObject* Scene::FindWithTag(const std::string& tag) const {
    return FirstInHierarchy([&](const GameObject& object) {
        return object.activeInHierarchy() && !object.IsDestroyed() && object.tag() == tag;
    });
}

std::vector<GameObject*> Scene::FindAllWithTag(const std::string& tag) const {
    std::vector<GameObject*> out;
    for (GameObject* object : HierarchyOrder()) {
        if (object->activeInHierarchy() && !object->IsDestroyed() && object->tag() == tag) {
            out.push_back(object);
        }
    }
    return out;
}

std::vector<GameObject*> Scene::AllObjects(bool includeInactive) const {
    std::vector<GameObject*> out;
    for (GameObject* object : HierarchyOrder()) {
        // Objects waiting for destruction are included, unlike in FindAllWithTag.
        if (includeInactive || object->activeInHierarchy()) {
            out.push_back(object);
        }
    }
    return out;
}

void Scene::CallAtEndOfFrame(std::function<void()> work) {
    endOfFrame_.push_back(std::move(work));
}

void Scene::AdoptSystem(std::unique_ptr<SceneSystem> system, std::type_index type) {
    RunSlot slot{system->phase(), type, system.get()};
    // Indexed by type at once, even when its place in the run order has to wait.
    systemIndex_[type] = system.get();
    systems_.push_back(std::move(system));
    // Inserting into runOrder_ during a pass would invalidate the iteration in ForEachSystem, so
    // the slot waits until the outermost pass ends.
    if (systemPassDepth_ > 0) {
        addedDuringPass_.push_back(slot);
    } else {
        InsertInRunOrder(runOrder_, slot);
    }
}

void Scene::MergeAddedSystems() {
    std::vector<RunSlot> added;
    added.swap(addedDuringPass_);
    for (const RunSlot& slot : added) {
        InsertInRunOrder(runOrder_, slot);
    }
}

template <typename F>
void Scene::ForEachSystem(const char* hook, F&& f) {
    // A failing system ends only its own hook; the frame goes on.
    ++systemPassDepth_;
    for (const RunSlot& slot : runOrder_) {
        try {
            f(*slot.system);
        } catch (const std::exception& e) {
            Log::ErrorF("{} of a scene system failed: {}", hook, e.what());
        } catch (...) {
            Log::ErrorF("{} of a scene system failed", hook);
        }
    }
    // Passes can nest when a hook starts another one, so only the return to depth 0 may change
    // runOrder_.
    if (--systemPassDepth_ == 0 && !addedDuringPass_.empty()) {
        MergeAddedSystems();
    }
}

template <typename F>
void Scene::ForEachBehaviour(F&& f, bool startedOnly) {
    // Components added during the pass wait for the next one.
    std::size_t count = behaviours_.size();
    // The second bound covers a callback that makes the list shorter during the pass.
    for (std::size_t i = 0; i < count && i < behaviours_.size(); ++i) {
        Component* component = behaviours_[i];
        // Checked as each entry is reached: an earlier callback may have torn the component down,
        // leaving null, or switched it or its object off.
        if (component != nullptr && (component->started_ || !startedOnly) && component->awoken_ &&
            component->isActiveAndEnabled()) {
            f(*component);
        }
    }
}

void Scene::PollInput() {
    ForEachSystem("PollInput", [&](SceneSystem& system) { system.PollInput(); });
}

void Scene::RunStartPass() {
    // Starts made by other starts run in the same pass.
    while (!pendingStart_.empty()) {
        std::vector<Component*> batch;
        // Swapped out, so components enabled by a Start call collect in a new batch for the next
        // round.
        batch.swap(pendingStart_);
        bool startedAny = false;
        for (Component* component : batch) {
            if (component->started_ || component->IsDestroyed()) {
                continue;
            }
            if (!component->isActiveAndEnabled() || !component->awoken_) {
                continue;  // will be queued again when it is next enabled
            }
            // Set before the call, so a Start that throws isn't tried again and a duplicate entry
            // is skipped.
            component->started_ = true;
            startedAny = true;
            Guarded(*component, "Start", [&] { component->Start(); });
        }
        // No Start ran in this round, so none can have queued more.
        if (!startedAny) {
            break;
        }
    }
}

void Scene::FixedStep(float fixedDeltaTime) {
    // FixedUpdate runs before the systems, so FixedStep works with what the components have just
    // set. AfterFixedStep waits until the FixedStep pass over the systems is complete.
    ForEachBehaviour([](Component& c) { Guarded(c, "FixedUpdate", [&] { c.FixedUpdate(); }); });
    ForEachSystem("FixedStep", [&](SceneSystem& system) { system.FixedStep(fixedDeltaTime); });
    ForEachSystem("AfterFixedStep", [&](SceneSystem& system) { system.AfterFixedStep(); });
}

void Scene::UpdatePass() {
    ForEachBehaviour([](Component& c) { Guarded(c, "Update", [&] { c.Update(); }); });
    // Systems come second and see the results of this frame's Update calls.
    ForEachSystem("AfterUpdate", [&](SceneSystem& system) { system.AfterUpdate(); });
}

void Scene::LateUpdatePass() {
    ForEachBehaviour([](Component& c) { Guarded(c, "LateUpdate", [&] { c.LateUpdate(); }); });
    ForEachSystem("AfterLateUpdate", [&](SceneSystem& system) { system.AfterLateUpdate(); });
}

void Scene::RenderPass() {
    ForEachSystem("Render", [&](SceneSystem& system) { system.Render(); });
}

void Scene::EndOfFramePass() {
    ForEachSystem("EndOfFrame", [&](SceneSystem& system) { system.EndOfFrame(); });
    std::vector<std::function<void()>> work;
    // Work queued by one of these items lands in the emptied list and waits for the next end of
    // frame.
    work.swap(endOfFrame_);
    for (auto& item : work) {
        try {
            item();
        } catch (const std::exception& e) {
            Log::ErrorF("End-of-frame work failed: {}", e.what());
        }
    }
    // Comes last, so systems and queued work can still reach objects whose destruction was asked
    // for during the frame.
    FlushDestroyed();
}

void Scene::SendApplicationPause(bool paused) {
    // Systems hear of it before components, the reverse of the update passes.
    ForEachSystem("OnApplicationPause",
                  [paused](SceneSystem& system) { system.OnApplicationPause(paused); });
    // Application state reaches every woken component, started or not.
    ForEachBehaviour(
        [paused](Component& c) {
            Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); });
        },
        false);
}

void Scene::SendApplicationFocus(bool focused) {
    // Goes to components only, not to systems. They need not have started, but must be active and
    // enabled.
    ForEachBehaviour(
        [focused](Component& c) {
            Guarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); });
        },
        false);
}

void Scene::SendApplicationQuit() {
    // Sends the hook without tearing anything down; OnDisable and OnDestroy come when the scene
    // itself is destroyed.
    ForEachBehaviour(
        [](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); },
        false);
}

}  // namespace eng
