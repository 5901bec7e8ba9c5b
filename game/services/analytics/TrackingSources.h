#pragma once

#include <string>

#include "game/core/events/shared/CurrencyTypes.h"

// What the typed analytics events read of the game's live state beyond the pool registry's
// records: roles the owners take, so the catalogue links none of them. An absent owner
// reads as zero, "null" or the normal difficulty.
namespace kyv {

// The minutes left of a timed no-ads period (0 when off or infinite); the ad module takes it.
class INoAdsRemaining {
  public:
    virtual ~INoAdsRemaining() = default;
    virtual float GetNoAdsRemainingTimeInMinutes() const = 0;
};

}  // namespace kyv

namespace KYV {

// The wallet's balances and burned amounts; the currency module takes it.
class ITrackingWallet {
  public:
    virtual ~ITrackingWallet() = default;
    virtual int GetCurrency(kyv::CurrencyTypes type) const = 0;
    virtual int GetBurnedCurrency(kyv::CurrencyTypes type) const = 0;
};

// The board's state; the level controller takes it (found in the pool registry).
class IBoardTrackingState {
  public:
    virtual ~IBoardTrackingState() = default;
    virtual bool IsWin() const = 0;
    // The id of the last unlocked theme box on the board, or nullptr when there is none.
    virtual const std::string* GetNewestUnlockedThemeId() const { return nullptr; }
};

// The difficulty name of a level's data in lower case ("normal", "hard", "superhard");
// the game module takes it.
class ILevelTypeSource {
  public:
    virtual ~ILevelTypeSource() = default;
    virtual std::string LevelTypeName(int level) const = 0;
};

}  // namespace KYV
