#pragma once

#include <functional>
#include <map>
#include <string>

namespace eng {

class GameObject;
class Scene;
class Transform;

// A named template: a factory that builds an object tree under a parent. Instantiate
// calls it; the object recycler keys its pools by it.
class Prefab {
  public:
    using Factory = std::function<GameObject&(Scene&, Transform* parent)>;

    Prefab() = default;
    Prefab(std::string name, Factory factory)
        : name_(std::move(name)), factory_(std::move(factory)) {}

    const std::string& name() const { return name_; }
    bool IsValid() const { return static_cast<bool>(factory_); }
    GameObject& Build(Scene& scene, Transform* parent) const;

  private:
    std::string name_;
    Factory factory_;
};

// Builds the prefab's object tree under `parent` (or at the root).
GameObject& Instantiate(Scene& scene, const Prefab& prefab, Transform* parent = nullptr);

// Prefabs by name, for configuration that names templates.
class PrefabLibrary {
  public:
    void Add(Prefab prefab);
    const Prefab* Find(const std::string& name) const;

  private:
    std::map<std::string, Prefab> prefabs_;
};

}  // namespace eng
