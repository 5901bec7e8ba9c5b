#pragma once

#include <memory>

#include "engine/content/AsyncOperationHandle.h"

namespace eng {
class Sprite;
}  // namespace eng

namespace kyv {

class LevelDataSO;

// A theme's picture for the gallery: the colour picture once the theme is decorated, else
// its preview. Loaded through the theme's content loader; an empty handle when the theme has
// no loader or no such picture.
eng::AsyncOperationHandle<eng::Sprite> LoadThemePicture(const LevelDataSO& theme, bool colour);
// Gives the loaded picture back to the theme's loader.
void ReleaseThemePicture(const LevelDataSO* theme, eng::AsyncOperationHandle<eng::Sprite>& load);

}  // namespace kyv
