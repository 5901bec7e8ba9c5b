// Input scripts: the text form read from --input-script, parsed and played to the end.
#include "engine/input/InputScript.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    auto script = eng::InputScript::Parse(mj_fuzz::AsText(data, size), {540, 960});
    if (script) {
        std::size_t played = 0;
        const std::size_t expected = script->size();
        for (std::int64_t frame :
             {std::int64_t{0}, std::int64_t{100},
              eng::InputScript::kMaxFrame + eng::InputScript::kMaxDragMoves + 2}) {
            played += script->TakeDue(frame).size();
        }
        if (played != expected || !script->empty()) {
            std::abort();
        }
    }
    return 0;
}
