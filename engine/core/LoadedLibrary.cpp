#include "engine/core/LoadedLibrary.h"

#include <dlfcn.h>

namespace eng {

LoadedLibrary::LoadedLibrary(const char* soname) {
    // Bound lazily, as the linked libraries are at start-up; its symbols stay its own.
    handle_ = dlopen(soname, RTLD_LAZY | RTLD_LOCAL);
    if (handle_ == nullptr) {
        const char* reason = dlerror();
        error_ = std::string(soname) +
                 " could not be loaded: " + (reason != nullptr ? reason : "unknown reason");
    }
}

void* LoadedLibrary::Address(const char* name) {
    if (handle_ == nullptr) {
        return nullptr;
    }
    void* address = dlsym(handle_, name);
    if (address == nullptr && error_.empty()) {
        error_ = std::string("the loaded library has no ") + name;
    }
    return address;
}

}  // namespace eng
