#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Reusable.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

// Owns every scene object and the scene's systems, and runs the life cycle passes that
// the frame loop calls in order.
class Scene {
  public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // A new active object with a plain transform, at the root or under `parent`.
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
    // A new object with a transform of a derived kind (a UI rect transform, say).
    GameObject& CreateGameObject(std::string name, std::unique_ptr<Transform> transform,
                                 Transform* parent = nullptr);
    template <typename TransformT>
    GameObject& CreateGameObjectWith(std::string name, Transform* parent = nullptr) {
        return CreateGameObject(std::move(name), std::make_unique<TransformT>(), parent);
    }

    // Asks for destruction: the object (with its children) or component goes at the end of
    // the frame; until then it reads as destroyed.
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    // Destroys at once (components get OnDisable/OnDestroy now).
    void DestroyImmediate(GameObject& object);
    // Keeps a root object when the scene reloads.
    void DontDestroyOnLoad(GameObject& object);
    // Destroys every object not kept, then runs `build` (if any) to make the scene anew.
    void Reload(const std::function<void(Scene&)>& build = {});

    std::vector<Transform*> RootTransforms() const { return roots_; }
    // Finds an active object by name ("a/b" walks children from a root).
    GameObject* Find(const std::string& name) const;
    GameObject* FindWithTag(const std::string& tag) const;
    std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
    std::vector<GameObject*> AllObjects(bool includeInactive) const;
    std::size_t ObjectCount() const { return objects_.size(); }

    template <typename T>
    T* FindObjectOfType(bool includeInactive = false) const {
        T* found = nullptr;
        FirstInHierarchy([&](const GameObject& object) {
            if (includeInactive || object.activeInHierarchy()) {
                found = object.GetComponent<T>();
            }
            return found != nullptr;
        });
        return found;
    }
    template <typename T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (GameObject* object : HierarchyOrder()) {
            if (!includeInactive && !object->activeInHierarchy()) {
                continue;
            }
            for (T* found : object->GetComponents<T>()) {
                out.push_back(found);
            }
        }
        return out;
    }

    // The components of type T (a component class) that are enabled on active objects and
    // not being destroyed, in hierarchy order (as FindObjectsOfType gives them). The list is
    // kept as components are enabled, disabled, activated, deactivated and destroyed, and put
    // back in order only after the hierarchy changed, so reading it costs no search of the
    // hierarchy; it is made on the first ask for T. Do not keep the reference across code
    // that may switch such components or change the hierarchy.
    template <typename T>
    const std::vector<T*>& EnabledComponents() const {
        static_assert(std::is_base_of_v<Component, T>, "lists hold component classes");
        auto it = registries_.find(typeid(T));
        if (it == registries_.end()) {
            it = registries_.emplace(typeid(T), MakeRegistry<T>()).first;
        }
        auto& registry = static_cast<ComponentRegistry<T>&>(*it->second);
        registry.Order(*this);
        return registry.items();
    }

    // Systems, found by exact type. Each pass runs them by phase (see SystemPhase), those of
    // one phase in a fixed order of their types, so the order never depends on the order of
    // adding. A system added while a pass runs takes part from the next pass on.
    template <typename T, typename... Args>
    T& AddSystem(Args&&... args) {
        auto system = std::make_unique<T>(*this, std::forward<Args>(args)...);
        T& ref = *system;
        AdoptSystem(std::move(system), typeid(T));
        return ref;
    }
    template <typename T>
    T* GetSystem() const {
        auto it = systemIndex_.find(typeid(T));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }
    template <typename T>
    T& GetOrAddSystem() {
        if (T* existing = GetSystem<T>()) {
            return *existing;
        }
        return AddSystem<T>();
    }

    // Work to run once at the end of the current frame, after rendering.
    void CallAtEndOfFrame(std::function<void()> work);

    // The frame's passes, in the order the frame loop calls them.
    void PollInput();
    void RunStartPass();
    void FixedStep(float fixedDeltaTime);
    void UpdatePass();
    void LateUpdatePass();
    void RenderPass();
    void EndOfFramePass();
    void FlushDestroyed();

    // Platform layers (the window's event pump) ask for application state changes here;
    // the frame loop acts on them right after polling input.
    enum class AppRequest { Quit, Pause, Resume, FocusGained, FocusLost };
    void RequestApplication(AppRequest request) { appRequests_.push_back(request); }
    std::vector<AppRequest> TakeApplicationRequests() {
        std::vector<AppRequest> out;
        out.swap(appRequests_);
        return out;
    }

    void SendApplicationPause(bool paused);
    void SendApplicationFocus(bool focused);
    void SendApplicationQuit();

    // Every object in hierarchy order (roots in order, each followed by its subtree).
    std::vector<GameObject*> HierarchyOrder() const;
    // The first object in hierarchy order for which `match` holds, found without building
    // the order (look-ups run every frame and should not allocate).
    template <typename Match>
    GameObject* FirstInHierarchy(Match&& match) const {
        for (Transform* root : roots_) {
            if (GameObject* found = FirstInSubtree(root->gameObject(), match)) {
                return found;
            }
        }
        return nullptr;
    }

  private:
    template <typename Match>
    static GameObject* FirstInSubtree(GameObject& object, Match& match) {
        if (match(static_cast<const GameObject&>(object))) {
            return &object;
        }
        for (Transform* child : object.transform().children()) {
            if (GameObject* found = FirstInSubtree(child->gameObject(), match)) {
                return found;
            }
        }
        return nullptr;
    }

    // One per-type list of enabled components.
    class ComponentRegistryBase {
      public:
        virtual ~ComponentRegistryBase() = default;
        virtual void Add(Component& component) = 0;
        virtual void Remove(Component& component) = 0;
    };
    template <typename T>
    class ComponentRegistry final : public ComponentRegistryBase {
      public:
        const std::vector<T*>& items() const { return items_; }
        void Add(Component& component) override {
            if (T* typed = dynamic_cast<T*>(&component)) {
                if (std::find(items_.begin(), items_.end(), typed) == items_.end()) {
                    items_.push_back(typed);
                    ordered_ = false;
                }
            }
        }
        void Remove(Component& component) override {
            if (T* typed = dynamic_cast<T*>(&component)) {
                auto it = std::find(items_.begin(), items_.end(), typed);
                if (it != items_.end()) {
                    items_.erase(it);  // keeps the others in order
                }
            }
        }
        // Puts the list in hierarchy order (components of one object in the order they were
        // added) when something was added or the hierarchy changed since the last time.
        void Order(const Scene& scene) {
            if (ordered_ && orderedAt_ == scene.hierarchyVersion_) {
                return;
            }
            scene.RefreshHierarchyRanks();
            keyed_.clear();
            for (T* item : items_) {
                const Component& component = *item;
                keyed_.push_back({scene.RankOf(component.gameObject()), SlotOf(component), item});
            }
            std::sort(keyed_.begin(), keyed_.end(), [](const Keyed& a, const Keyed& b) {
                return a.rank != b.rank ? a.rank < b.rank : a.slot < b.slot;
            });
            for (std::size_t i = 0; i < keyed_.size(); ++i) {
                items_[i] = keyed_[i].item;
            }
            ordered_ = true;
            orderedAt_ = scene.hierarchyVersion_;
        }

      private:
        struct Keyed {
            std::size_t rank;
            std::size_t slot;
            T* item;
        };
        std::vector<T*> items_;
        std::vector<Keyed> keyed_;
        bool ordered_ = false;
        std::uint64_t orderedAt_ = 0;
    };
    template <typename T>
    std::unique_ptr<ComponentRegistryBase> MakeRegistry() const {
        auto registry = std::make_unique<ComponentRegistry<T>>();
        for (Component* component : behaviours_) {
            if (component != nullptr && IsListed(*component)) {
                registry->Add(*component);
            }
        }
        registryList_.push_back(registry.get());
        return registry;
    }
    static std::size_t SlotOf(const Component& component);
    // Objects' places in hierarchy order, brought up to date only after the hierarchy changed.
    void NoteHierarchyChanged() { ++hierarchyVersion_; }
    void RefreshHierarchyRanks() const;
    std::size_t RankOf(const GameObject& object) const;
    static bool IsListed(const Component& component);
    void ListComponent(Component& component);
    void UnlistComponent(Component& component);

    friend class GameObject;
    friend class Transform;
    friend class Component;

    void RegisterComponent(Component& component);
    void ActivateSubtree(GameObject& object);
    void DeactivateSubtree(GameObject& object);
    void RefreshActiveInHierarchy(GameObject& object);
    void WakeComponent(Component& component);
    void NotifyEnabled(Component& component, bool enabled);
    void MarkSubtreeDestroyed(GameObject& object);
    void TearDown(GameObject& object);
    void TearDownComponent(Component& component);
    void EraseObject(GameObject& object);
    void RootAdded(Transform& transform, int index = -1);
    void RootRemoved(Transform& transform);
    template <typename F>
    void ForEachBehaviour(F&& f, bool startedOnly = true);
    template <typename F>
    void ForEachSystem(const char* hook, F&& f);
    void AdoptSystem(std::unique_ptr<SceneSystem> system, std::type_index type);
    void MergeAddedSystems();

    // Every object, keyed by itself; the hierarchy (roots_ and the transforms) gives order.
    struct ObjectEntry {
        std::unique_ptr<GameObject> object;
        // Place in hierarchy order as of `ranksVersion_`.
        mutable std::size_t rank = 0;
    };
    std::unordered_map<const GameObject*, ObjectEntry> objects_;
    std::uint64_t hierarchyVersion_ = 1;
    mutable std::uint64_t ranksVersion_ = 0;
    mutable std::vector<Transform*> rankStack_;
    std::vector<Transform*> roots_;
    // Components that take frame callbacks, in the order they were added; slots of removed
    // components hold nullptr until the next flush.
    std::vector<Component*> behaviours_;
    std::vector<Component*> pendingStart_;
    std::vector<GameObject*> pendingDestroyObjects_;
    // What the activation walks in progress listed (see ActivateSubtree).
    WalkStack<Component*> walkComponents_;
    WalkStack<Transform*> walkChildren_;
    std::vector<Component*> pendingDestroyComponents_;
    std::vector<std::function<void()>> endOfFrame_;
    // Owned in the order of adding (and destroyed in reverse); run in `runOrder_`.
    std::vector<std::unique_ptr<SceneSystem>> systems_;
    std::unordered_map<std::type_index, SceneSystem*> systemIndex_;
    struct RunSlot {
        SystemPhase phase;
        std::type_index type;
        SceneSystem* system;
    };
    std::vector<RunSlot> runOrder_;
    // Added while a pass ran over `runOrder_`; merged in when it ends.
    std::vector<RunSlot> addedDuringPass_;
    int systemPassDepth_ = 0;
    std::vector<AppRequest> appRequests_;
    mutable std::unordered_map<std::type_index, std::unique_ptr<ComponentRegistryBase>> registries_;
    mutable std::vector<ComponentRegistryBase*> registryList_;
    bool tearingDown_ = false;
};

}  // namespace eng
