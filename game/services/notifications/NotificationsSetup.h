#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace KYV {

// Adds the local notifications to the game scene: the notification controller under the
// controller host, and the notification component on the persistent module object.
void AddNotifications(eng::Scene& scene, eng::GameObject& host);

}  // namespace KYV
