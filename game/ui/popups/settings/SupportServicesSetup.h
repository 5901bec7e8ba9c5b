#pragma once

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace KYV {

// Adds, under the controller host, the controller that takes the support-services role and
// the owner of the hint setting.
void AddSupportServices(eng::Scene& scene, eng::GameObject& host);

}  // namespace KYV
