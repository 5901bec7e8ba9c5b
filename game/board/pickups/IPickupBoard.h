#pragma once

#include <string>
#include <vector>

#include "engine/math/Vector.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace kyv {

class SpecialItem;

// The pooled effects of special items.
enum class SpecialEffect {
    MergeEnergy,    // the merge burst of an energy item
    MergeGem,       // the merge burst of a gem item
    BubbleExplode,  // a bubble popping or bursting
    Choosing,       // the selection marker that follows a tapped item
};

// What special items and their controller ask of the board that owns them (the level
// controller): spawning a kind by id, the items on the board, removal, and pooled effects.
class ISpecialItemBoard {
  public:
    virtual ~ISpecialItemBoard() = default;
    // A special item that starts at `from` and flies to the drop line.
    virtual void SpawnFlySpecialItem(const std::string& specialId, eng::Vec3 from) = 0;
    // A special item placed on the drop line (at a spawn position when `setSpawnPos`).
    virtual void SpawnSpecialItem(const std::string& specialId, bool setSpawnPos) = 0;
    // The special items on the board.
    virtual std::vector<SpecialItem*> SpecialItems() const = 0;
    // Takes the item off the list and returns it to the pool.
    virtual void RemoveSpecialItem(SpecialItem& item) = 0;
    // An effect taken from the pool at `position` (under `parent` when given), or nullptr.
    virtual eng::GameObject* TakeSpecialEffect(SpecialEffect effect, eng::Vec3 position,
                                               eng::Transform* parent) = 0;
    // Gives a taken effect back to the pool.
    virtual void ReturnSpecialEffect(eng::GameObject& effect) = 0;
};

}  // namespace kyv
