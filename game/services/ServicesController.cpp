#include "game/services/ServicesController.h"

#include "engine/scene/GameObject.h"
#include "game/core/host/Controllers.h"

namespace KYV {

void ServicesController::LocateController() {
    Controllers::Add<ServicesController>(this);
}

bool ServicesController::IsActive() {
    return gameObject().activeSelf();
}

}  // namespace KYV
