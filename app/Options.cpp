/*
 * Turns the command line into an AppOptions in one pass from left to right, stopping at the first
 * mistake with a message in the error text. Options that take a value fetch it through one local
 * helper, which also moves the index past it, and numbers go through ParseNumber. A single table
 * of mode names serves parsing, naming and play order alike.
 */
#include "app/Options.h"

#include <charconv>
#include <utility>

namespace {
// Accepts the text only when the whole of it is one number that fits T: "12x" stops short of the
// end, an empty string has no digits, and a value too large for T comes back as an error code. A
// minus sign is refused for an unsigned T. After a false return the output may still have been
// written, as "12x" leaves 12 in it.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}
// The order matters twice: it is the order in which the modes are played in turn, and the first
// entry is the name given to a mode that is not listed.
const std::pair<const char*, LevelType> kModes[] = {{"mission", LevelType::Mission},
                                                    {"melee", LevelType::PVPMelee},
                                                    {"sniper", LevelType::PVPSniper},
                                                    {"team", LevelType::PVPTeam},
                                                    {"elimination", LevelType::PVPElimination},
                                                    {"zombie", LevelType::PVPZombie},
                                                    {"tower", LevelType::Skyscraper}};
}  // namespace

// The list is built from the table on the first call and kept, so the returned reference stays
// valid for later calls.
const std::vector<LevelType>& AutoplayModes() {
    static const std::vector<LevelType> modes = [] {
        std::vector<LevelType> out;
        for (const auto& entry : kModes) out.push_back(entry.second);
        return out;
    }();
    return modes;
}

const char* AutoplayModeName(LevelType mode) {
    for (const auto& [n, m] : kModes)
        if (m == mode) return n;
    return kModes[0].first;
}

std::optional<LevelType> AutoplayModeByName(const std::string& name) {
    for (const auto& [n, mode] : kModes)
        if (name == n) return mode;
    return std::nullopt;
}

std::optional<AppOptions> ParseOptions(const std::vector<std::string>& args, std::string& error) {
    AppOptions o;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An empty value would silently mean the default (for --save-dir, the player's real saves), and
        // an option in a value's place means the value was left out.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            // Only a double dash marks an option here. A value such as "-5" passes, and is left to
            // the number check of the option that asked for it.
            if (args[i + 1].starts_with("--")) {
                error = std::string(name) + " needs a value, not the option '" + args[i + 1] + "'";
                return nullptr;
            }
            // The index moves only on success, and the loop's own increment then steps to the
            // argument after the value.
            return &args[++i];
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else if (a == "--window") {
            const std::string* v = value("--window");
            if (v == nullptr) return std::nullopt;
            const auto x = v->find('x');
            int w = 0, h = 0;
            // The missing "x" is tested first, since the substrings are meaningless without it.
            // "1280x720" splits at index 4 into "1280" and "720"; "1280x" leaves an empty height
            // and "1x2x3" a height of "2x3", and both fail to parse.
            if (x == std::string::npos || !ParseNumber(v->substr(0, x), w) ||
                !ParseNumber(v->substr(x + 1), h) || w < 1 || h < 1 || w > 16384 || h > 16384) {
                error = "--window needs a size WIDTHxHEIGHT from 1x1 to 16384x16384, not '" + *v + "'";
                return std::nullopt;
            }
            o.windowWidth = w;
            o.windowHeight = h;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--mode") {
            const std::string* v = value("--mode");
            if (v == nullptr) return std::nullopt;
            const std::optional<LevelType> mode = AutoplayModeByName(*v);
            // "all" is not in the table, so it is told apart here and leaves the lookup empty.
            // Both fields are set on each --mode, so a later "--mode team" also cancels an earlier
            // "--mode all".
            o.everyMode = *v == "all";
            if (!mode && !o.everyMode) {
                error =
                    "--mode needs one of mission, melee, sniper, team, elimination, zombie, tower or all, "
                    "not '" +
                    *v + "'";
                return std::nullopt;
            }
            o.autoplayMode = mode.value_or(LevelType::Mission);
        } else if (a == "--battles") {
            const std::string* v = value("--battles");
            std::int32_t n = 0;
            if (v == nullptr) return std::nullopt;
            // The upper limit comes from the type: 2147483648 does not fit 32 signed bits and
            // fails to parse.
            if (!ParseNumber(*v, n) || n < 1) {
                error = "--battles needs a whole number from 1 to 2147483647, not '" + *v + "'";
                return std::nullopt;
            }
            o.battles = n;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            std::int64_t n = 0;
            if (v == nullptr) return std::nullopt;
            // Zero is accepted and differs from leaving the option out, which keeps the optional
            // empty.
            if (!ParseNumber(*v, n) || n < 0) {
                error = "--frames needs a non-negative whole number, not '" + *v + "'";
                return std::nullopt;
            }
            o.frames = n;
        } else if (a == "--seed") {
            const std::string* v = value("--seed");
            if (v == nullptr) return std::nullopt;
            // Parsed straight into the options, as they are dropped on failure. The unsigned type
            // sets the range, so "-1" is refused.
            if (!ParseNumber(*v, o.seed)) {
                error = "--seed needs a whole number from 0 to 4294967295, not '" + *v + "'";
                return std::nullopt;
            }
        } else if (a == "--save-dir") {
            const std::string* v = value("--save-dir");
            if (v == nullptr) return std::nullopt;
            o.saveDir = *v;
        } else if (a == "--content") {
            const std::string* v = value("--content");
            if (v == nullptr) return std::nullopt;
            o.contentDir = *v;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return std::nullopt;
        }
    }
    // Checked after the loop so that the two options may come in either order.
    if (o.battles && !o.autoplay) {
        error = "--battles needs --autoplay";
        return std::nullopt;
    }
    return o;
}

// The defaults in this text are written out by hand and have to be changed together with those of
// AppOptions.
std::string UsageText() {
    return "usage: skirmish [options]\n"
           "  --headless        run without a window (fixed 1/60 s frames, reproducible)\n"
           "  --window WxH      size of the window in pixels (default 1280x720)\n"
           "  --fullscreen      cover the whole screen\n"
           "  --frames N        stop after N frames\n"
           "  --seed N          seed of the shared random source (default 12345)\n"
           "  --save-dir DIR    folder of the save database (default $XDG_DATA_HOME/skirmish)\n"
           "  --content DIR     content root (default: content/ beside the executable)\n"
           "  --autoplay        play through the game's own controls (demos, end-to-end runs)\n"
           "  --mode MODE       the mode --autoplay plays: mission (default), melee, sniper, team,\n"
           "                    elimination, zombie, tower, or all (each in turn)\n"
           "  --battles N       headless --autoplay plays N battles in one process, checking after\n"
           "                    each that no object is left behind and the memory stays flat\n"
           "  --help            this text\n";
}
