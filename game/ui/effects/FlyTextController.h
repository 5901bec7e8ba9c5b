#pragma once

#include "engine/scene/Prefab.h"
#include "game/core/modules/BaseModule.h"
#include "game/ui/effects/FlyText.h"

// The floating-text module (outside the game's namespaces, as its configuration names it):
// flows show a short message through it; each message is a FlyText from the object pool.
class FlyTextController : public kyv::BaseModule {
  public:
    static constexpr const char* kTypeName = "FlyTextController";

    FlyTextController();

    // The FlyText template; a built-in one (a light message on a dark rounded label) until
    // the scene gives another.
    eng::Prefab flyTextPrefab;

    // Spawns a FlyText under `data.parent` from the pool and shows the message.
    void ShowFlyText(const kyv::FlyTextData& data);

    // The built-in template.
    static eng::Prefab DefaultTemplate();
};
