#pragma once

#include <string>
#include <type_traits>

namespace eng {

// A system library opened when a feature first needs it rather than linked into the program,
// so that runs that never use the feature (a headless one) neither load it nor the libraries
// it brings, nor pay for relocating them at start-up. Found by its soname on the system's
// library path, as the dynamic linker finds a linked library, and kept open for the rest of
// the run.
class LoadedLibrary {
  public:
    // Opens `soname`; on failure the library is empty and error() says why.
    explicit LoadedLibrary(const char* soname);
    LoadedLibrary(const LoadedLibrary&) = delete;
    LoadedLibrary& operator=(const LoadedLibrary&) = delete;

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Sets `function` to the library's `name` (searched in the library and the libraries it
    // brings); a missing one leaves it null and makes the library not ok.
    template <typename Function>
    void Find(Function& function, const char* name) {
        static_assert(std::is_pointer_v<Function>, "functions are found as pointers");
        function = reinterpret_cast<Function>(Address(name));
    }

  private:
    void* Address(const char* name);

    void* handle_ = nullptr;
    std::string error_;
};

}  // namespace eng
