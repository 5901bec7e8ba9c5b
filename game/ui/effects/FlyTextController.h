#pragma once

#include <string>
#include <vector>

#include "engine/scene/Object.h"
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

    // Spawns a FlyText under `data.parent` from the pool and shows the message. The same
    // message still floating under the same parent (a box tapped again and again while the
    // jar is full) starts over instead, so repeats never pile up into a smear.
    void ShowFlyText(const kyv::FlyTextData& data);
    // The message under the in-game screen, through the module when there is one.
    static void ShowUnderIngameScreen(const std::string& text);

    // The built-in template.
    static eng::Prefab DefaultTemplate();

  private:
    // The live one showing the message under the parent, or nullptr.
    kyv::FlyText* Showing(const kyv::FlyTextData& data);

    std::vector<eng::WeakRef<kyv::FlyText>> shown_;
};
