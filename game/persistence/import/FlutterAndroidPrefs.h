#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "game/persistence/import/IFlutterPrefs.h"

namespace KYV {

// The earlier app's Android shared preferences ("FlutterSharedPreferences"), read from a
// copy of their XML file in the game's data folder. The file is read on first use and kept
// for the run. Typed reads behave as the Android store does: an absent key gives the
// default, a key holding another type fails. When the file is missing or cannot be read,
// every read fails. Failures are logged at error level as "AndroidPrefs.<read> failed: {0}";
// every read but Contains and GetAll first logs the full key at error level. A missing file
// is a fresh install; a file that is there but cannot be read is told apart by
// CheckSource(), so that the import can wait for it instead of importing defaults.
class FlutterAndroidPrefs : public IFlutterPrefs {
  public:
    static constexpr const char* kPreferencesName = "FlutterSharedPreferences";
    static constexpr const char* kFileName = "FlutterSharedPreferences.xml";
    static constexpr int MODE_PRIVATE = 0;

    // Reads the file from the data folder; with no folder there is no file.
    explicit FlutterAndroidPrefs(std::filesystem::path dataDirectory);
    ~FlutterAndroidPrefs() override;

    SourceCheck CheckSource() override;

    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool GetBool(const std::string& key, bool defaultValue) override;
    int GetInt(const std::string& key, int defaultValue) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    bool Contains(const std::string& key) override;
    kyv::json::Dictionary<std::string> GetAll() override;

  protected:
    std::optional<std::string> GetObjectText(const std::string& key) override;
    void ReportObjectFailure(const std::string& error) override;

  private:
    class Document;
    // The opened file; throws the reason when it cannot be opened.
    const Document& Prefs();

    std::filesystem::path file_;
    std::unique_ptr<Document> m_Prefs;
    std::string openError_;
    // Set with openError_: the file is missing rather than unreadable.
    bool fileMissing_ = false;
};

}  // namespace KYV
