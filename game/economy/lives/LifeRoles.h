#pragma once

#include <cstdint>

namespace kyv {

// How the previous session ended, as the game module keeps it: whether the board was
// showing, and when the app last went to the background or quit (local ticks).
struct LastSessionState {
    bool isInGameLastSession = false;
    std::int64_t lastPauseAppTicks = 0;
};

// The game module takes this role. Without a module taking it, the lives module reads the
// game module's saved record ("_KYV.GameModule") itself.
class IGameSessionState {
  public:
    virtual ~IGameSessionState() = default;
    virtual LastSessionState LastSession() const = 0;
};

// The game pass takes this role: while its premium tier is active the lives cap is the
// pass's bonus cap.
class IGamePassPremium {
  public:
    virtual ~IGamePassPremium() = default;
    virtual bool IsActivatePremium() const = 0;
    virtual int BonusMaxLife() const = 0;
};

// Reads the session state from the game module's saved record; defaults when nothing
// readable is stored.
LastSessionState ReadStoredLastSession();

}  // namespace kyv
