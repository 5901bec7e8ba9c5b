// The earlier app's Android preferences XML, as copied into the data folder.
#include "fuzz/FuzzSupport.h"
#include "game/persistence/import/FlutterAndroidPrefs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    mj_fuzz::QuietLogs();
    return 0;
}

// The file is truncated and rewritten for each input, so the scratch folder needs no clearing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto& folder = mj_fuzz::ScratchFolder();
    mj_fuzz::WriteFile(folder / KYV::FlutterAndroidPrefs::kFileName, mj_fuzz::AsText(data, size));
    KYV::FlutterAndroidPrefs prefs(folder);
    auto all = prefs.GetAll();
    // Each key is read as every type, whatever type the file gave it, so mismatched reads are
    // exercised as well as matching ones. The results don't matter.
    for (const std::string& key : {std::string("flutter.level"), std::string("flutter.gem"),
                                   std::string("flutter.name"), std::string("flutter.volume")}) {
        (void)prefs.Contains(key);
        (void)prefs.GetString(key, "");
        (void)prefs.GetInt(key, 0);
        (void)prefs.GetBool(key, false);
        (void)prefs.GetFloat(key, 0.0f);
    }
    return 0;
}
