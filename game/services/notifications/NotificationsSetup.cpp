/*
 * Wires notifications into a scene in two steps: a new child of the host gets the controller, then
 * the module object found in the scene gets the behaviour component.
 */
#include "game/services/notifications/NotificationsSetup.h"

#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/debug/rows/ModuleController.h"
#include "game/services/notifications/NotificationBehaviour.h"
#include "game/services/notifications/NotificationController.h"

namespace KYV {

void AddNotifications(eng::Scene& scene, eng::GameObject& host) {
    scene.CreateGameObject("NotificationController", &host.transform())
        .AddComponent<NotificationController>();
    auto* root = scene.FindObjectOfType<kyv::ModuleController>(true);
    // The controller object created above stays in the scene on this path; only the behaviour is
    // left out.
    if (root == nullptr) {
        eng::Log::Error("No persistent module object: local notifications stay off");
        return;
    }
    root->gameObject().AddComponent<kyv_modules::NotificationBehaviour>();
}

}  // namespace KYV
