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
// 8. the scene-wide component search cache and the game-wide singletons;
// 9. the internal event record: its body and where its computed fields come from;
// 10. the shared waits made for durations, of both wait sets;
// 11. the random sources (the engine's, the shared generator, the default seeds), back to
//     a fresh process's seeding; a seeded run seeds them again after the reset.
// The bus goes first so that no listener runs while the rest is taken apart. The engine's
// own clock and the scene are not touched. Main thread only, outside any raise, with no
// reference to a shared wait kept across it.
void ResetProcessState();

}  // namespace kyv
