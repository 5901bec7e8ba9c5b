#pragma once

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "game/core/registry/ComponentPool.h"

namespace kyv {

class IComponentMap {
  public:
    virtual ~IComponentMap() = default;
    virtual const std::vector<int>& GetArrayObjID() = 0;
    virtual bool IsContain(int objID) const = 0;
    virtual void Remove(int objID) = 0;
    virtual void RemoveAll() = 0;
};

// The component of each object id, in the order the ids were added. Removed components go
// to a free list and are reused by AddNew; the id lists are rebuilt only after a change.
// Add with an id already present and Get with an absent id are caller errors (check with
// IsContain first).
template <typename TComponent>
class ComponentMap : public IComponentMap {
  public:
    TComponent& AddNew(int objID) {
        std::unique_ptr<TComponent> component = m_Pool.Get();
        TComponent& ref = *component;
        Insert(objID, std::move(component));
        return ref;
    }
    void Add(int objID, std::unique_ptr<TComponent> component) {
        Insert(objID, std::move(component));
    }
    TComponent& Get(int objID) { return *m_Map.at(objID); }
    bool IsContain(int objID) const override { return m_Map.count(objID) != 0; }

    void Remove(int objID) override {
        auto it = m_Map.find(objID);
        if (it == m_Map.end()) {
            return;
        }
        m_Pool.Free(std::move(it->second));
        m_Map.erase(it);
        m_Order.erase(std::find(m_Order.begin(), m_Order.end(), objID));
        MarkChanged();
    }
    void RemoveAll() override {
        for (int id : m_Order) {
            m_Pool.Free(std::move(m_Map[id]));
        }
        m_Map.clear();
        m_Order.clear();
        MarkChanged();
    }

    const std::vector<int>& GetArrayObjID() override {
        if (m_IsArrayChanged) {
            m_ArrayObjID = m_Order;
            m_IsArrayChanged = false;
        }
        return m_ArrayObjID;
    }
    const std::vector<int>& GetListObjID() {
        if (m_IsListChanged) {
            m_ListObjID.assign(m_Order.begin(), m_Order.end());
            m_IsListChanged = false;
        }
        return m_ListObjID;
    }
    std::size_t FreeCount() const { return m_Pool.FreeCount(); }

  private:
    void Insert(int objID, std::unique_ptr<TComponent> component) {
        m_Map[objID] = std::move(component);
        m_Order.push_back(objID);
        MarkChanged();
    }
    void MarkChanged() {
        m_IsArrayChanged = true;
        m_IsListChanged = true;
    }

    std::unordered_map<int, std::unique_ptr<TComponent>> m_Map;
    std::vector<int> m_Order;
    std::vector<int> m_ArrayObjID;
    std::vector<int> m_ListObjID;
    bool m_IsArrayChanged = true;
    bool m_IsListChanged = true;
    ComponentPool<TComponent> m_Pool;
};

}  // namespace kyv
