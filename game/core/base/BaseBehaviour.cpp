#include "game/core/base/BaseBehaviour.h"

namespace KYV {

BaseBehaviour::Cache& BaseBehaviour::FindDictionary() {
    static Cache cache;
    return cache;
}

}  // namespace KYV
