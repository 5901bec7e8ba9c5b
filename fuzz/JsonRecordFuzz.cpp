// JSON records: the player's saved record read back from its JSON text.
#include "fuzz/FuzzSupport.h"
#include "game/core/json/JsonText.h"
#include "game/persistence/records/PlayerSecret.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mj_fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text = mj_fuzz::AsText(data, size);
    auto outcome = kyv::json::TryFromJsonText<kyv::PlayerSecret>(text);
    if (outcome.value) {
        // What was read writes again and reads back.
        std::string written = kyv::json::ToJsonText(*outcome.value);
        if (!kyv::json::TryFromJsonText<kyv::PlayerSecret>(written).value) {
            std::abort();
        }
    }
    auto any = kyv::json::ParseText(text);
    if (any.value) {
        (void)kyv::json::Dump(*any.value);
    }
    return 0;
}
