#pragma once

#include "engine/scene/Scene.h"
#include "game/services/consent/ConsentController.h"

namespace app {

// The consent screen over the 1080x1920 frame: a backdrop, a turning spinner, and the
// panel with its message, the privacy-page button and the accept button. Returns its
// controller, wired to these objects; the screen starts hidden.
KYV::ConsentController& AddConsentCanvas(eng::Scene& scene);

}  // namespace app
