#pragma once

namespace kyv {

// Brings every process-wide registry of the core framework back to the state of a fresh
// process, in this order:
// 1. the event bus: every registration and deferred change (nothing is called any more);
// 2. the controller host's statics: the registered host, static container and check mark;
// 3. the controller registry;
// 4. the module registry and the module save-data source (modules are not disposed);
// 5. the shared-object registry: its objects and factories;
// 6. the configuration registry and where it reads unregistered configurations from;
// 7. the build settings;
// 8. the scene-wide component search cache and the game-wide singletons.
// The bus goes first so that no listener runs while the rest is taken apart. The engine's
// own clock and the scene are not touched. Main thread only, outside any raise.
void ResetProcessState();

}  // namespace kyv
