// Secure entries: a stored entry as found in the save file (first byte 0), or a plain value
// stored through the secure store and read back by every typed read (first byte 1).
#include <memory>

#include "engine/store/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"
#include "game/core/config/Settings.h"
#include "game/persistence/secure/SecureStoreSettings.h"
#include "game/persistence/secure/SecurityPrefs.h"

namespace {

// The secure store is built on a reference to the preference store, so `store` is declared first
// and destroyed last.
struct SecureStore {
    std::unique_ptr<eng::PreferenceStore> store;
    std::unique_ptr<KYV::SecurityPrefs> secure;
};

SecureStore& Store() {
    static SecureStore store = [] {
        SecureStore made;
        // Settings are loaded before FromSettings reads them. Returning `made` moves the pointers
        // but not the heap objects, so the reference inside `secure` stays valid.
        kyv::Settings::Load(MJ_SETTINGS_FILE);
        made.store =
            std::make_unique<eng::PreferenceStore>(mj_fuzz::ScratchFolder() / "secure.sqlite");
        made.secure = std::make_unique<KYV::SecurityPrefs>(
            *made.store, KYV::SecureStoreSettings::FromSettings());
        return made;
    }();
    return store;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mj_fuzz::QuietLogs();
    // Stops the run at the start if the secure store cannot work, since the inputs would then
    // exercise nothing.
    if (!Store().secure->IsAvailable()) {
        std::abort();
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    SecureStore& store = Store();
    const std::string key = "PlayerData";
    std::string bytes(mj_fuzz::AsText(data + 1, size - 1));
    // Parity decides, so 0, 2 and 254 all plant the raw bytes under the entry's stored name, as if
    // read from a save file.
    if (data[0] % 2 == 0) {
        store.store->SetString(store.secure->EntryName(key), bytes);
        (void)store.secure->Decrypt(bytes);
    } else {
        store.secure->SetString(key, bytes);
        // A non-empty value must come back unchanged; an empty one is exempt from the check.
        if (store.secure->GetString(key, "") != bytes && !bytes.empty()) {
            std::abort();
        }
    }
    (void)store.secure->GetEntryState(key);
    (void)store.secure->GetString(key, "");
    (void)store.secure->GetInt(key, 0);
    (void)store.secure->GetLong(key, 0);
    (void)store.secure->GetFloat(key, 0.0f);
    return 0;
}
