#pragma once

namespace eng {

// Installs the desktop's URL opener (SDL_OpenURL) as the handler of eng::OpenUrl.
void InstallSdlUrlOpener();

}  // namespace eng
