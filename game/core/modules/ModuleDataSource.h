#pragma once

#include <map>
#include <memory>
#include <string>

namespace kyv {

// Where modules' saved records come from when they load them (InitSaveData). The
// persistence layer installs its own source; until then an in-memory one serves, which
// starts empty, so every module starts from its record's defaults.
class IModuleDataSource {
  public:
    virtual ~IModuleDataSource() = default;
    // The JSON text saved under `key`, or empty text when nothing is saved.
    virtual std::string LoadText(const std::string& key) = 0;
};

class InMemoryModuleDataSource : public IModuleDataSource {
  public:
    std::string LoadText(const std::string& key) override;
    void Store(const std::string& key, std::string json) { texts_[key] = std::move(json); }

  private:
    std::map<std::string, std::string> texts_;
};

class ModuleDataSource {
  public:
    ModuleDataSource() = delete;

    static IModuleDataSource& Current();
    // Installs a source (null: back to a new, empty in-memory one).
    static void Set(std::shared_ptr<IModuleDataSource> source);
};

}  // namespace kyv
