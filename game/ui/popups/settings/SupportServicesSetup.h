#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace KYV {

// Adds the controller that takes the support-services role under the controller host.
void AddSupportServices(eng::Scene& scene, eng::GameObject& host);

}  // namespace KYV
