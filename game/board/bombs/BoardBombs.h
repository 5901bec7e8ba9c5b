#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "game/board/bombs/BombBoardHost.h"
#include "game/board/bombs/BombConfig.h"
#include "game/persistence/records/BombStateData.h"

namespace eng {
class Prefab;
class Scene;
}  // namespace eng

namespace kyv {

class BombModuleConfig;
class IItemBoardHost;
class Item;

// The bombs of one board, held for the board that owns the pieces (the level controller):
// spawning a new or saved bomb from the bomb template, the list of bombs on the board, the
// bombs a save writes, and removal. It answers the bombs' own questions (the pieces to
// burn, their removal) from the board's piece list.
class BoardBombs : public IBombBoardHost {
  public:
    // `pieces` is the board's list of numbered pieces; `itemBoard` the board every board
    // object is handed (effects, removal of burned pieces). Both outlive this object.
    BoardBombs(IItemBoardHost& itemBoard, const std::vector<Item*>& pieces)
        : _itemBoard(itemBoard), _pieces(pieces) {}

    // The bomb template; nothing spawns without one.
    const eng::Prefab* bombPrefab = nullptr;
    // The tables the bombs read their rows from (the bomb module's when not set).
    std::shared_ptr<BombModuleConfig> bombModuleConfig;

    std::vector<Bomb*> bombList;

    // A bomb is on the board: no box drops another.
    bool IsFullBomb() const { return !bombList.empty(); }
    // Takes a bomb from the pool and sets it up; nullptr without a template.
    Bomb* SpawnBomb(eng::Scene& scene, int bombIndex, std::optional<BombConfig> bombConfig,
                    std::optional<BombStateData> bombStateData);
    // Puts the saved bombs back on the board; each waits for the next merge again.
    void RestoreBombs(eng::Scene& scene, const std::vector<BombStateData>& saved);
    // The bombs a save writes: those still ticking or waiting. A bomb that is defusing or
    // has exploded is on its way off the board and must not come back after a restart.
    std::vector<const Bomb*> BombsToSave() const;
    std::vector<BombStateData> ToStateList() const;
    // Returns every bomb and its defuser to the pool at once (the board is cleared).
    void Clear();

    // IBombBoardHost.
    std::vector<Item*> NumberedPieces() override { return _pieces; }
    void RemoveBomb(Bomb& bomb) override;

  private:
    IItemBoardHost& _itemBoard;
    const std::vector<Item*>& _pieces;
};

}  // namespace kyv
