/*
 * Holds the size and density of the drawable area in one process-wide state that starts with the
 * headless values.
 */
#include "engine/app/Screen.h"

#include <algorithm>

namespace eng {
namespace {
struct ScreenState {
    int width = 540;
    int height = 960;
    float dpi = 160.0f;
};
ScreenState& State() {
    static ScreenState state;
    return state;
}
}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}
void Screen::SetSize(int width, int height) {
    // A size of 0 by 0 becomes 1 by 1, so dividing by either side stays defined.
    State().width = std::max(1, width);
    State().height = std::max(1, height);
}
void Screen::SetDpi(float dpi) {
    State().dpi = dpi;
}
void Screen::Reset() {
    State() = ScreenState{};
}

}  // namespace eng
