// The preference store opening a save file of any content, damaged ones included.
#include "engine/store/PreferenceStore.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mj_fuzz::QuietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Saving at the end leaves a database behind, so the folder is cleared first and each input
    // starts from its own file.
    mj_fuzz::ClearScratch();
    const auto file = mj_fuzz::ScratchFolder() / "preferences.sqlite";
    mj_fuzz::WriteFile(file, mj_fuzz::AsText(data, size));
    eng::PreferenceStore store(file);
    // The seed database stores a text under "a" and an integer under "level", so the typed reads
    // also meet mismatched types.
    for (const char* key : {"a", "level", "c88f9b76a63f02bce9e5cba8c22c2f29"}) {
        (void)store.HasKey(key);
        (void)store.GetString(key);
        (void)store.GetInt(key);
        (void)store.GetFloat(key);
    }
    store.SetString("written", "value");
    (void)store.Save();
    return 0;
}
