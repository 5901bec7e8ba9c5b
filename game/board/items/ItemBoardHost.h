#pragma once

#include <string>

#include "engine/math/Vector.h"

namespace eng {
class GameObject;
class Transform;
}  // namespace eng

namespace kyv {

class BaseItem;
class Item;

// The pooled effects a board object shows.
enum class BoardEffect {
    MergeItem,    // a small merge below the last level, a child of the piece
    MergeFull,    // the final merge, carrying the finished sticker's picture
    Merge,        // the push wave of every merge
    Smoke,        // a finished sticker with no box to fly to
    Burn,         // the burn of a piece caught by a bomb
    BubbleBurst,  // a bubble around a board object bursting
    OpenLootBox,  // a loot box opening
};

// A theme's box on the board, as a finished sticker sees it.
class IThemeBoxTarget {
  public:
    virtual ~IThemeBoxTarget() = default;
    virtual eng::Vec3 BoxPosition() const = 0;
    // The finished sticker arrived: the box removes it and counts the sticker.
    virtual void OnItemReach(Item& item) = 0;
};

// What board objects ask of the board that made them (the level controller): removal and
// return to the pool, returning dispensed pieces to a box, the box of a theme, and pooled
// effects.
class IItemBoardHost {
  public:
    virtual ~IItemBoardHost() = default;
    virtual void RemoveItem(BaseItem& item) = 0;
    virtual void AddBackToTheme(const std::string& themeId, const std::string& itemId,
                                int count) = 0;
    // The box of exactly this theme, or nullptr when the theme has none on the board.
    virtual IThemeBoxTarget* GetThemeBox(const std::string& themeId) = 0;
    // An effect taken from the pool at `position` (under `parent` when given), or nullptr.
    virtual eng::GameObject* TakeEffect(BoardEffect effect, eng::Vec3 position,
                                        eng::Transform* parent) = 0;
};

}  // namespace kyv
