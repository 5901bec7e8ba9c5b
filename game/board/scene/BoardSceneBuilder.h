#pragma once

#include <memory>

namespace eng {
class GameObject;
class PrefabLibrary;
class Scene;
}  // namespace eng

namespace kyv {

class ConfigAssets;
class LevelController;

// Builds the board's object tree in the game scene: the board camera, the jar (the game
// field with its walls, floor, validation area and recycle bin point), the theme content
// (catalogue, loader, content controller) and the level controller with the templates of
// the board objects (piece, theme box, hint hand).
class BoardSceneBuilder {
  public:
    BoardSceneBuilder(eng::Scene& scene, std::shared_ptr<ConfigAssets> assets);

    // Adds everything above under one "Board" root.
    eng::GameObject& Build();

    LevelController* levelController() const { return level_; }

  private:
    void AddCamera(eng::GameObject& root);
    void AddField(eng::GameObject& root);
    void AddContentAndLevel(eng::GameObject& root);

    eng::Scene& scene_;
    std::shared_ptr<ConfigAssets> assets_;
    class GamePlayGroup* field_ = nullptr;
    LevelController* level_ = nullptr;
};

// The templates of the board objects, by the names the board's template configuration gives.
std::shared_ptr<eng::PrefabLibrary> MakeBoardPrefabs();

}  // namespace kyv
