#include "game/board/field/standin/ReferenceIngameRects.h"

namespace kyv {

// Reference layout (pixels of 1080x1920, 80 pixels to a unit at camera size 12): the jar
// from 60 px to 1020 px across and from 200 px to 1400 px up; the full line at 1440 px;
// the spawn band's top at 1560 px; the trash field 220 px wide on the right, 1440-1660 px.
ReferenceIngameRects::ReferenceIngameRects()
    : main_(CornersOf({-6.0f, -9.5f}, {6.0f, 5.5f})),
      full_(CornersOf({-6.0f, 5.0f}, {6.0f, 6.0f})),
      spawn_(CornersOf({-6.0f, 6.0f}, {6.0f, 7.5f})),
      trash_(CornersOf({3.25f, 8.0f}, {6.0f, 10.5f})) {}

}  // namespace kyv
