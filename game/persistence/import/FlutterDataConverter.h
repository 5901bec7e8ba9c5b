#pragma once

#include <optional>
#include <string_view>

#include "game/core/utils/DateTime.h"
#include "game/persistence/import/IFlutterPrefs.h"
#include "game/persistence/import/ImportTargets.h"
#include "game/persistence/records/PlayerSecret.h"

namespace KYV {

// The one-time import of the earlier app's saved values into the player data and the
// modules that own the rest (energy and gem balances, the no-ads state). Every read that
// fails gives its default, so on a fresh install the same pass sets a new player's starting
// values (100 energy, 200 gems).
class FlutterDataConverter {
  public:
    FlutterDataConverter() = delete;

    // Runs the import unless the player data says it ran already: copies the values, then
    // turns a stored no-ads end date into a no-ads reward (or switches no-ads off when it
    // has passed). Returns whether the import ran, so the caller can save at once. Missing
    // targets are logged and skipped. A source that is there but cannot be read is logged
    // and left for the next launch: nothing is imported and the import is not marked done.
    static bool ConvertFlutterData(kyv::PlayerSecret& data, IFlutterPrefs& prefs,
                                   ICurrencyImportTarget* currency, INoAdsImportTarget* ads);

    // The copy itself, ending with `isDataConverted` set.
    static void ConvertDataToGame(kyv::PlayerSecret& data, IFlutterPrefs& prefs,
                                  ICurrencyImportTarget* currency);

    // An instant in the earlier app's text form (ISO 8601, with 'T' or a space), on the
    // local clock; text with a zone is converted to local time. Nothing when it does not
    // parse.
    static std::optional<kyv::DateTime> ParseLocalDateTime(std::string_view text);
};

}  // namespace KYV
