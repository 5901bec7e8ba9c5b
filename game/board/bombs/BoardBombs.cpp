/*
 * Moves bombs between the pool and the board, with bombList as the record of which are in play.
 * SpawnBomb lists a bomb and sets it up, RemoveBomb unlists it and returns it to the pool, and the
 * save lists are filtered from the same record.
 */
#include "game/board/bombs/BoardBombs.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "game/board/bombs/Bomb.h"
#include "game/board/bombs/BombDefuser.h"
#include "game/board/bombs/BombPool.h"

namespace kyv {

Bomb* BoardBombs::SpawnBomb(eng::Scene& scene, int bombIndex, std::optional<BombConfig> bombConfig,
                            std::optional<BombStateData> bombStateData) {
    eng::GameObject* object = BombPool::Take(scene, bombPrefab);
    Bomb* bomb = object != nullptr ? object->GetComponent<Bomb>() : nullptr;
    if (bomb == nullptr) {
        return nullptr;
    }
    // The hosts and tables go in before Setup, which passes the board on to the defuser and reads
    // the row from the tables.
    bomb->SetBoardHost(&_itemBoard);
    bomb->SetBombBoard(this);
    if (bombModuleConfig) {
        bomb->bombModuleConfig = bombModuleConfig;
    }
    bombList.push_back(bomb);
    bomb->Setup(bombIndex, std::move(bombConfig), std::move(bombStateData));
    return bomb;
}

void BoardBombs::RestoreBombs(eng::Scene& scene, const std::vector<BombStateData>& saved) {
    for (const BombStateData& state : saved) {
        SpawnBomb(scene, state.bombIndex, std::nullopt, state);
    }
}

std::vector<const Bomb*> BoardBombs::BombsToSave() const {
    std::vector<const Bomb*> kept;
    for (const Bomb* bomb : bombList) {
        if (!bomb->IsLeavingBoard()) {
            kept.push_back(bomb);
        }
    }
    return kept;
}

std::vector<BombStateData> BoardBombs::ToStateList() const {
    std::vector<BombStateData> states;
    for (const Bomb* bomb : BombsToSave()) {
        states.push_back(bomb->ToStateData());
    }
    return states;
}

void BoardBombs::RemoveBomb(Bomb& bomb) {
    auto it = std::find(bombList.begin(), bombList.end(), &bomb);
    // An unlisted bomb is left alone, so a second removal cannot return it to the pool twice.
    if (it == bombList.end()) {
        return;
    }
    bombList.erase(it);
    BombPool::Return(bomb.gameObject());
}

void BoardBombs::Clear() {
    // A copy, because RemoveBomb erases from bombList during the loop.
    const std::vector<Bomb*> bombs = bombList;
    for (Bomb* bomb : bombs) {
        // Discard comes first, so no removal routine is left running on a pooled bomb.
        bomb->Discard();
        RemoveBomb(*bomb);
    }
}

}  // namespace kyv
