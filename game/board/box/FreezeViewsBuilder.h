#pragma once

namespace eng {
class GameObject;
class Scene;
class Transform;
}  // namespace eng

namespace kyv {

class IceGroup;
class UiArt;
class UnFreezePanel;

// The freeze views of the in-game screen, drawn with the interface's generated art:
// the unfreeze panel (a full-screen close button behind a rounded panel with the theme icon,
// the countdown and the gem skip button) and the ice overlay (a frame around the screen and
// its snow, faded out). Both are built stretched over `screen`, and set up as the in-game
// screen sets them up when it wakes.
UnFreezePanel& BuildUnFreezePanel(eng::Scene& scene, eng::Transform& screen, UiArt& art);
IceGroup& BuildIceGroup(eng::Scene& scene, eng::Transform& screen, UiArt& art);

// Builds both over the UI module tree's in-game screen (the object named "ScreenInGame"),
// the overlay last so that it lies over the screen; nothing when the tree has no such screen.
// Returns whether they were built.
bool AddFreezeViews(eng::Scene& scene, eng::GameObject& uiRoot);

}  // namespace kyv
