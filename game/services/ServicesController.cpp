#include "game/services/ServicesController.h"

#include "engine/scene/GameObject.h"
#include "game/core/base/BaseMono.h"
#include "game/core/host/Controllers.h"

namespace KYV {

void ServicesController::LocateController() {
    Controllers::Add<ServicesController>(this);
}

bool ServicesController::IsActive() {
    return gameObject().activeSelf();
}

ServicesController* KyvBaseBehaviour::Services() {
    return Controllers::Get<ServicesController>();
}

}  // namespace KYV

namespace kyv {

KYV::ServicesController* BaseMono::Services() {
    return KYV::Controllers::Get<KYV::ServicesController>();
}

}  // namespace kyv
