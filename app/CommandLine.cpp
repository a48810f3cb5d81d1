/*
 * Turns the program's arguments into the fields of a CommandLine and holds the text that describes
 * them. The parser walks the arguments once from left to right, and an option that takes a value
 * consumes the argument after it. Numbers and the date are checked as they are met, while folders,
 * the scene and the log level are stored as given for main to use or check. The first bad argument
 * ends the parse with a message, which main prints before returning 2.
 */
#include "app/CommandLine.h"

#include "engine/core/DeviceClock.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"

#include <cstdio>

namespace primeval {

// The numbers here are typed by hand: 30 and 600 seconds repeat constants in main.cpp, seed 1 and
// level warning repeat field defaults. Change them together.
const char* CommandLine::HelpText() {
    return "Usage: primeval [options]\n"
           "Runs the game headless and prints a summary of the run. With no --scene the run\n"
           "starts at the first scene and plays content/Input/main.jsonl (or the --input\n"
           "timeline); with neither --seconds nor --frames it ends once the timeline has\n"
           "played and the preparation hub (\"PrepareScene\") is active again, or at 600 s\n"
           "of game time with an error.\n"
           "\n"
           "  --data DIR          persistent data folder (preference store and files), used by one run\n"
           "                      at a time; default: $XDG_DATA_HOME/primeval or ~/.local/share/primeval\n"
           "  --content DIR       content folder; default: share/primeval/content beside an installed\n"
           "                      primeval, else the source tree's content/\n"
           "  --scene NAME        scene to start in (no default timeline then); default: the first\n"
           "                      scene of the game\n"
           "  --seconds N         stop after N seconds of game time (default 30 with --scene and\n"
           "                      without --frames)\n"
           "  --frames N          stop after N frames; alone, with no limit of game time; with\n"
           "                      --seconds too, the first limit reached ends the run\n"
           "  --frame-time S      seconds per headless frame, above 0 and at most 0.333 (the longest\n"
           "                      frame the engine runs); wins over the game's target frame rate\n"
           "  --seed N            seed of the random generator (default 1)\n"
           "  --input FILE        replay an input timeline (one JSON event per line); without it and\n"
           "                      without --scene, the shipped demo timeline plays\n"
           "  --log LEVEL         lowest log level echoed: info, warning, error or off (default warning)\n"
           "  --date TIME         fix the device clock at \"yyyy-MM-dd HH:mm:ss\" (default: the system "
           "clock)\n"
           "  --memory MB         the device's memory (default 4096)\n"
           "  --graphics-memory MB  the device's graphics memory (default 2048)\n"
           "  --shader-level N    the device's graphics shader level (default 45)\n"
           "  --help              this text\n"
           "\n"
           "SIGINT and SIGTERM end the run after the current frame (exit codes 130 and 143); a second\n"
           "signal ends it at once. Exit codes: 0 done, 1 bad content, data folder or input, 2 bad\n"
           "command line.\n";
}

// Fields are written as the loop goes, so after a failure the options before the bad one remain
// set and the object should be dropped. A repeated option overwrites the earlier one: "--frames 10
// --frames 20" leaves 20.
bool CommandLine::Parse(const std::vector<std::string>& args, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Captures i by reference, so taking a value also moves the loop past it. The next
        // argument is taken whatever it looks like: "--scene --help" names a scene "--help".
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        // Parsing goes on after this, so a bad option later still fails instead of showing the
        // help.
        if (a == "--help" || a == "-h") {
            help = true;
        } else if (a == "--data") {
            if (!value(dataFolder)) return false;
        } else if (a == "--content") {
            if (!value(contentFolder)) return false;
        } else if (a == "--scene") {
            if (!value(scene)) return false;
        } else if (a == "--input") {
            if (!value(inputFile)) return false;
        } else if (a == "--log") {
            if (!value(logLevel)) return false;
        } else if (a == "--date") {
            if (!value(date)) return false;
            // Serves only to check the format; the text itself is kept and main parses it again to
            // set the clock.
            engine::DateTime t;
            if (!engine::DateTime::FromText(date, t)) {
                error = "--date needs \"yyyy-MM-dd HH:mm:ss\", not '" + date + "'";
                return false;
            }
        } else if (a == "--memory" || a == "--graphics-memory" || a == "--shader-level") {
            long long n = 0;
            if (!value(v)) return false;
            // Refusing 0 keeps it free to mean "not given", which is how main tests these three
            // fields. The upper bound makes the narrowing to int lossless.
            if (!engine::ParseLong(v, n) || n <= 0 || n > 1000000) {
                error = a + " needs a positive whole number, not '" + v + "'";
                return false;
            }
            (a == "--memory"            ? memoryMb
             : a == "--graphics-memory" ? graphicsMemoryMb
                                        : shaderLevel) = static_cast<int>(n);
        } else if (a == "--seconds") {
            double s = 0;
            if (!value(v)) return false;
            // Written as !(s > 0) rather than s <= 0 so that a NaN is refused too.
            if (!engine::ParseDouble(v, s) || !(s > 0)) {
                error = "--seconds needs a positive number, not '" + v + "'";
                return false;
            }
            seconds = s;
        } else if (a == "--frames") {
            long long n = 0;
            if (!value(v)) return false;
            if (!engine::ParseLong(v, n) || n <= 0) {
                error = "--frames needs a positive whole number, not '" + v + "'";
                return false;
            }
            frames = static_cast<long>(n);
        } else if (a == "--frame-time") {
            if (!value(v)) return false;
            constexpr double longest = engine::TimeState::LongestFrame;
            // The value goes straight into the field before its range is checked. The 1e-9 lets
            // through a value equal to the limit but for rounding.
            if (!engine::ParseDouble(v, frameTime) || !(frameTime > 0) || frameTime > longest + 1e-9) {
                char limit[16];
                std::snprintf(limit, sizeof limit, "%.3f", longest);
                error = "--frame-time needs seconds above 0 and at most " + std::string(limit) +
                        " (the longest frame the engine runs), not '" + v + "'";
                return false;
            }
        } else if (a == "--seed") {
            long long n = 0;
            if (!value(v)) return false;
            // Reading a signed number first lets a negative be refused; cast directly, -1 would
            // become 18446744073709551615. Unlike the other counts, 0 is accepted.
            if (!engine::ParseLong(v, n) || n < 0) {
                error = "--seed needs a whole number of at least 0, not '" + v + "'";
                return false;
            }
            seed = static_cast<std::uint64_t>(n);
        } else {
            // Names must match whole and there are no positional arguments, so "--seed=5" and a
            // bare word both end here.
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    return true;
}

} // namespace primeval
