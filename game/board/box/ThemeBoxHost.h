#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/async/Task.h"
#include "game/board/items/ItemBoardHost.h"

namespace kyv {

class ThemeBox;

// What a theme box asks of the board that owns it (the level controller): the board's
// limits, spawning its pieces and its bombs, the pieces of its theme on the board, the next
// box, the freeze check of every box, and its own removal and completion. Beside these the
// box uses the item-board operations (removing a finished sticker that reached it, pooled
// effects).
class IThemeBoxHost : public IItemBoardHost {
  public:
    // The board holds its maximum number of boxes.
    virtual bool IsFullVisibleBox() = 0;
    // The jar is full up to the line: a tap dispenses nothing.
    virtual bool CheckIsFull() = 0;
    // The player touched the board (the hint hand hides and its timer starts again).
    virtual void OnIngameInteract(bool isInteract) = 0;

    // Spawns one piece `itemId` ("{theme}_{number}") of the theme at `level`. `onDone` is
    // told whether a piece was put on the board (false when the theme's sticker set could
    // not be loaded).
    virtual void SpawnItem(const std::string& themeId, const std::string& itemId, int level,
                           bool isFly, std::function<void(bool spawned)> onDone) = 0;
    // Spawns level-0 pieces for these ids, without energy, and ends when all are down.
    virtual eng::Task<void> SpawnMultipleItem(const std::string& themeId,
                                              std::vector<std::string> itemIds) = 0;
    // The sticker numbers of the theme's pieces on the board, a level-k piece of sticker n
    // giving 2^k entries of n.
    virtual std::vector<int> GetItemsOfTheme(const std::string& themeId) = 0;
    // One more box, while the board has room for it.
    virtual void SpawnNewBox() = 0;

    // Boxes on the board that a tap reaches (neither locked nor frozen).
    virtual int NumberOfThemeBoxCanClick() = 0;
    // Runs the freeze check on every box (one box's freeze just ended).
    virtual void CheckFreezeAll() = 0;

    // A bomb is on the board already.
    virtual bool IsFullBomb() = 0;
    // Drops the `bombIndex`-th bomb of this box.
    virtual void SpawnBomb(ThemeBox& box, int bombIndex) = 0;

    // Takes the box off the board and back to the pool.
    virtual void RemoveThemeBox(ThemeBox& box) = 0;
    // The player deleted the box on the trash field: the theme ends as removed.
    virtual void CompleteThemeBoxByRecycleBin(ThemeBox& box) = 0;
    // Starts the sticker tab's set-up for the theme of this Done box (the tab is shown).
    virtual void SetupStickerTab(ThemeBox& box) = 0;
};

// What a bomb box reads of the bomb tables (the bombs' configuration takes this role).
class IThemeBoxBombTable {
  public:
    virtual ~IThemeBoxBombTable() = default;
    // The most bombs a box of a theme with this many stickers drops.
    virtual int GetBombMax(int themeTotalSticker) const = 0;
    // Pieces to dispense (counted while no bomb is on the board) before the
    // `bombIndex`-th bomb drops.
    virtual int StickerSpawnOf(int bombIndex) const = 0;
};

// The shop's timed offers a completed theme starts (the shop module takes this role).
class IThemeCompleteOffers {
  public:
    virtual ~IThemeCompleteOffers() = default;
    // Starts the super-pack offer (once a day at most, unless bought).
    virtual void StartSuperPackOffer() = 0;
};

}  // namespace kyv
