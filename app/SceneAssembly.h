#pragma once

namespace eng {
class Scene;
}  // namespace eng

namespace app {

// Builds the game's one scene: reads the build settings, sets up the configuration assets,
// and makes the consent screen, the static container, and the controller host with its
// controllers (the module provider among them). The host is added last, as a loaded scene
// wakes its host once every object exists; its wake boots the game.
void AssembleGameScene(eng::Scene& scene);

}  // namespace app
