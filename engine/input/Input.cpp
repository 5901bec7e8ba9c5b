/*
 * Forwards each static input query to the active InputSystem, so callers need no reference to one.
 * Sys() is asked again on every call and nothing is cached here, so a change of active system
 * shows at the next query. With no active system, queries give neutral values and the setter does
 * nothing.
 */
#include "engine/input/Input.h"

#include "engine/input/InputSystem.h"

namespace eng {
namespace {
InputSystem* Sys() {
    return InputSystem::Active();
}
}  // namespace

int Input::touchCount() {
    return Sys() ? Sys()->touchCount() : 0;
}
Touch Input::GetTouch(int index) {
    return Sys() ? Sys()->GetTouch(index) : Touch{};
}
bool Input::multiTouchEnabled() {
    // Without a system this answers true, unlike the button and key queries, which answer false.
    return Sys() ? Sys()->multiTouchEnabled() : true;
}
void Input::SetMultiTouchEnabled(bool enabled) {
    if (Sys()) {
        Sys()->SetMultiTouchEnabled(enabled);
    }
}
bool Input::GetMouseButton(int button) {
    return Sys() && Sys()->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    return Sys() && Sys()->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    return Sys() && Sys()->GetMouseButtonUp(button);
}
// The 2D position is widened with z 0.
Vec3 Input::mousePosition() {
    return Sys() ? Vec3(Sys()->mousePosition(), 0.0f) : Vec3{};
}
Vec2 Input::mouseScrollDelta() {
    return Sys() ? Sys()->mouseScrollDelta() : Vec2{};
}
bool Input::GetKey(KeyCode key) {
    return Sys() && Sys()->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    return Sys() && Sys()->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    return Sys() && Sys()->GetKeyUp(key);
}
bool Input::anyKey() {
    return Sys() && Sys()->anyKey();
}
std::string Input::inputString() {
    return Sys() ? Sys()->inputString() : std::string();
}

bool Input::anyKeyDown() {
    return Sys() && Sys()->anyKeyDown();
}

}  // namespace eng
