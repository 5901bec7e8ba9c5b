#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace KYV {

// Adds the controller that takes the analytics role under the controller host's node.
void AddAnalyticsHub(eng::Scene& scene, eng::GameObject& host);

}  // namespace KYV
