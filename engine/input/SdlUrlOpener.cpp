/*
 * Routes each address to SDL_OpenURL and returns whether that succeeded, logging SDL's error text
 * as a warning when it did not.
 */
#include "engine/input/SdlUrlOpener.h"

#include <SDL.h>

#include <string>

#include "engine/app/UrlOpener.h"
#include "engine/log/Log.h"

namespace eng {

void InstallSdlUrlOpener() {
    SetUrlOpener([](const std::string& address) {
        if (SDL_OpenURL(address.c_str()) != 0) {
            Log::Warning(std::string("could not open the address: ") + SDL_GetError());
            return false;
        }
        return true;
    });
}

}  // namespace eng
