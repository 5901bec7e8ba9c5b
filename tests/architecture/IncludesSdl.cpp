// Compiled only by the check that the game's libraries do not see SDL; it must not compile.
#include <SDL.h>
