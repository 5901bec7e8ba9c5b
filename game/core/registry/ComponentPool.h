#pragma once

#include <memory>
#include <vector>

namespace kyv {

// Free components kept for reuse: Get pops one (or makes a new one), Free pushes it back.
template <typename TComponent>
class ComponentPool {
  public:
    std::unique_ptr<TComponent> Get() {
        if (m_Pool.empty()) {
            return std::make_unique<TComponent>();
        }
        std::unique_ptr<TComponent> component = std::move(m_Pool.back());
        m_Pool.pop_back();
        return component;
    }
    void Free(std::unique_ptr<TComponent> component) {
        if (component) {
            m_Pool.push_back(std::move(component));
        }
    }
    std::size_t FreeCount() const { return m_Pool.size(); }

  private:
    std::vector<std::unique_ptr<TComponent>> m_Pool;
};

}  // namespace kyv
