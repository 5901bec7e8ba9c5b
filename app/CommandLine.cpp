/*
 * Turns the argument list into a CommandLine in one left-to-right pass, stopping at the first bad
 * argument with a message in `error`. Switches set a flag; options with a value take the next
 * argument through a small helper that moves the shared loop index. Nothing is acted on here: help
 * and version are only recorded for the caller, and a bad argument after them still fails the
 * parse. A repeated option keeps its last value.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <system_error>

namespace app {

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args,
                                            std::string& error) {
    CommandLine line;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Captures the loop index by reference, so taking a value also steps past it and the loop
        // does not read it again as an option. The value is not inspected here: in `--data-dir
        // --headless` the second word becomes the folder name.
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
        } else if (arg == "--verbose") {
            line.verbose = true;
        } else if (arg == "--frames") {
            auto v = value("--frames");
            if (!v) {
                return std::nullopt;
            }
            int frames = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), frames);
            // from_chars stops at the first character it cannot use, so the end check turns away
            // `12x`, which would otherwise pass as 12. Overflow and empty text come back in ec,
            // and `-5` parses but fails the sign test. Zero is accepted; -1 stays reserved for an
            // option that was not given.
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
            if (v->empty()) {
                error = "--data-dir needs a folder, not an empty name";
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
            if (v->empty()) {
                error = "--input-script needs a file, not an empty name";
                return std::nullopt;
            }
            std::error_code ec;
            // The error_code overload does not throw. A path that does not exist gives false and
            // passes here, so a missing file is reported only when the script is loaded.
            if (std::filesystem::is_directory(*v, ec)) {
                error = "--input-script needs a file, not the folder '" + *v + "'";
                return std::nullopt;
            }
            line.inputScript = *v;
        } else if (arg == "--seed") {
            auto v = value("--seed");
            if (!v) {
                return std::nullopt;
            }
            std::uint32_t seed = 0;
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            // Parsing into an unsigned type makes from_chars refuse a minus sign, so `-1` is an
            // error rather than wrapping to 4294967295; 4294967296 is out of range.
            if (ec != std::errc() || end != v->data() + v->size() || v->empty()) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + *v + "'";
                return std::nullopt;
            }
            line.seed = seed;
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
           "  --verbose            also print every log message on stderr (the log file\n"
           "                       in the data folder always has them)\n"
           "  --frames N           stop after N frames\n"
           "  --data-dir DIR       keep saved data and logs in DIR\n"
           "  --screenshot FILE    write the last frame to FILE (PNG)\n"
           "  --input-script FILE  play the input in FILE at its frames; x and y are the\n"
           "                       pixels of the run's screenshot (origin top-left, y down):\n"
           "                       '420 down 429 775' then '423 up 429 775' tap the first\n"
           "                       theme box of a fresh game (more: '60 drag 100 860 300\n"
           "                       660 10', '90 key Escape'); stderr says how many played\n"
           "  --seed N             seed every random source with N, so a scripted run\n"
           "                       repeats exactly\n";
}

}  // namespace app
