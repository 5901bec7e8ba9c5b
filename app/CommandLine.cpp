#include "app/CommandLine.h"

#include <charconv>

namespace app {

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](const char* flag) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            line.help = true;
        } else if (arg == "--version") {
            line.version = true;
        } else if (arg == "--headless") {
            line.headless = true;
        } else if (arg == "--frames") {
            auto v = value("--frames");
            if (!v) {
                return std::nullopt;
            }
            int frames = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), frames);
            if (ec != std::errc() || end != v->data() + v->size() || frames < 0) {
                error = "--frames needs a whole number of frames, not '" + *v + "'";
                return std::nullopt;
            }
            line.frames = frames;
        } else if (arg == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) {
                return std::nullopt;
            }
            line.dataDirectory = *v;
        } else if (arg == "--screenshot") {
            auto v = value("--screenshot");
            if (!v) {
                return std::nullopt;
            }
            line.screenshot = *v;
        } else if (arg == "--input-script") {
            auto v = value("--input-script");
            if (!v) {
                return std::nullopt;
            }
            line.inputScript = *v;
        } else {
            error = "unknown argument '" + arg + "'";
            return std::nullopt;
        }
    }
    return line;
}

std::string UsageText() {
    return "Usage: mergejar [options]\n"
           "\n"
           "  --help               print this text and exit\n"
           "  --version            print the version and exit\n"
           "  --headless           run without a window\n"
           "  --frames N           stop after N frames\n"
           "  --data-dir DIR       keep saved data and logs in DIR\n"
           "  --screenshot FILE    write the last frame to FILE (PNG)\n"
           "  --input-script FILE  play the input in FILE at its frames\n"
           "                       (lines like '30 down 270 480', '40 up 270 480',\n"
           "                       '60 drag 100 100 300 300 10', '90 key Escape')\n";
}

}  // namespace app
