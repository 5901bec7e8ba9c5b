#pragma once

#include <string>

#include "game/core/modules/ModuleDataSource.h"
#include "game/persistence/services/IDataService.h"

namespace KYV {

// Where modules load their save records from: the secure data service. An entry that is
// stored but fails its check, or whose JSON nests too deep to read, is kept aside
// (KeepDamagedEntry) and reads as nothing, so the module starts from its defaults without
// the damaged value being lost.
class SecureModuleDataSource : public kyv::IModuleDataSource {
  public:
    explicit SecureModuleDataSource(IDataService& secure) : secure_(secure) {}

    std::string LoadText(const std::string& key) override;

  private:
    IDataService& secure_;
};

}  // namespace KYV
