/*
 * Turns the process's arguments into a RunnerCommand through CLI11. Options are bound straight to
 * the fields of the command, validators refuse bad text while parsing, and the steps after the
 * parse settle what depends on the whole line: whether the scripted player runs, and the absolute
 * form of the file paths. The game's own switch is taken out before the parse but kept in the
 * stored arguments. A returned number means the run ends there, and nothing returned means it goes
 * on.
 */
#include "app/runner_command_line.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>
#include <type_traits>

#include "core/save/options_data.h"

namespace Grimhollow::App {

namespace {

// A whole number from 0 to the largest `T`, said in those words when the text is anything else.
template <class T>
CLI::Validator WholeNumber(const std::string& what) {
    // The wording is captured by value because the validator outlives this call. CLI11 takes an
    // empty answer as accepted and other text as the refusal to print.
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            T value{};
            // The end pointer is checked as well as the error, because from_chars stops without an
            // error at the first character it cannot use: "12x" reads as 12 with the end at the x.
            // A number too large for the type comes back as an error, such as 4294967296 for a
            // 32-bit seed.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
            bool whole = error == std::errc() && end == text.data() + text.size() && !text.empty();
            // For a signed type "-1" parses well and is refused here; for an unsigned type
            // from_chars does not accept the minus sign in the first place.
            if constexpr (std::is_signed_v<T>) whole = whole && value >= 0;
            if (whole) return {};
            return "\"" + text + "\" is not " + what + ": give a whole number from 0 to " +
                   std::to_string(std::numeric_limits<T>::max());
        },
        "", "WHOLE_NUMBER");
}

// An empty path would silently mean "the default"; the default is had by leaving the option out.
const CLI::Validator kNonEmpty(
    [](std::string& text) -> std::string {
        return text.empty() ? "an empty path is no path (leave the option out for the default)" : "";
    },
    "", "NON_EMPTY");

// Paths mean what they mean where the user typed them, whatever the process does later.
std::string Absolute(const std::string& path) {
    // An empty path stays empty because it stands for the default. Otherwise "../data" typed in
    // /home/me/run becomes /home/me/data; the normalising works on the text, so the path need not
    // exist and symbolic links are not followed.
    return path.empty() ? path : std::filesystem::absolute(path).lexically_normal().string();
}

}  // namespace

// Fields whose options are left out keep the values the command came with, so the defaults are
// those of RunOptions and RunnerCommand.
std::optional<int> ParseCommandLine(const std::vector<std::string>& args, RunnerCommand& command) {
    CLI::App cli{"Grimhollow, run headlessly"};
    cli.footer(
        "Relative paths are read from the directory the runner is started in. Each log line starts with "
        "the frame and the game time, \"[f 144 2.00s]\"; docs/runner.md describes the log and the exit "
        "codes.");
    if (!args.empty()) cli.name(std::filesystem::path(args.front()).filename().string());
    RunOptions& options = command.options;
    // Stays without a value when the option is left out, which is how a run without a frame limit
    // is told apart from one of 0 frames.
    std::optional<int> frames;
    cli.add_option("--frames", frames, "Stop after this many frames (without it: when the game quits)")
        ->check(WholeNumber<int>("a number of frames"))
        ->type_name("N");
    cli.add_option("--seed", options.seed, "Seed of the engine's random generator")
        ->check(WholeNumber<std::uint32_t>("a seed"))
        ->type_name("N");
    // The program's main function passes this text to Debug::ParseLevel without looking at a
    // result, so the names accepted here must be names that function knows.
    cli.add_option("--log-level", command.logLevel, "Lowest level printed: info, warning, error or none")
        ->check(CLI::IsMember({"info", "warning", "error", "none"}));
    // The option is kept, as are the scene and the mission below, because its count after the
    // parse tells whether it was given.
    CLI::Option* input = cli.add_option("--input,--input-script", options.inputScript,
                                        "Drive the XR devices from this input script (docs/input-script.md)")
                             ->check(kNonEmpty)
                             ->type_name("FILE");
    // The directory must exist already, while the one for the player's data below may be named
    // before it is there.
    cli.add_option("--content", options.contentPath,
                   "Read the game's content from this directory (default: the checkout's content/)")
        ->check(kNonEmpty)
        ->check(CLI::ExistingDirectory)
        ->type_name("DIR");
    cli.add_option("--data", options.dataPath,
                   "Keep the player's data in this directory (default: $XDG_DATA_HOME/grimhollow, "
                   "else ~/.local/share/grimhollow)")
        ->check(kNonEmpty)
        ->type_name("DIR");
    CLI::Option* scene =
        cli.add_option(
               "--scene", options.firstScene,
               "Open this content scene on its own instead of the bootstrap scene: its path inside the "
               "content directory without the .smeltry ending, such as Game/Scenes/Examples/PointerMenu")
            ->check(kNonEmpty)
            ->type_name("SCENE");
    CLI::Option* mission =
        cli.add_option(
               "--mission", options.mission,
               "Where the landing page goes on (after its logos and questions, which the runner answers), "
               "play this mission as mission select starts it: its record's path inside the content "
               "directory, such as Game/Configs/Missions/Quarry.asset.json; its --input script counts its "
               "frames from the frame the mission's scene opens")
            ->check(kNonEmpty)
            ->type_name("MISSION");
    cli.add_flag(
        "--scripted-player", command.scriptedPlayer,
        "Play the road with the bundled scripted player: the landing page's questions, the tutorial, "
        "the hub, the Quarry to its summary, the hub again and the pause menu's Quit (with --mission "
        "or --input: that mission to its summary); what the runner does unless --scene, --mission or "
        "--input says what to play");
    cli.add_option("--remote-config", options.remoteConfigFile,
                   "Answer the remote configuration's fetches with this JSON object of key to value "
                   "(default: none, every key reads its default)")
        ->check(kNonEmpty)
        ->check(CLI::ExistingFile)
        ->type_name("FILE");
    cli.add_flag("--realtime", options.realtime, "Pace the frames to the wall clock");
    cli.add_flag("--log-state-changes", options.logStateChanges,
                 "Log a line for every state change of a zombie and every gun (activated, deactivated, "
                 "magazine out and in)");
    cli.add_flag("--stats", options.stats,
                 "At the end of the run, print on stderr the frame time (median, 99th percentile, worst) and "
                 "the heap allocations per warm frame (docs/runner.md)");
    cli.add_flag("--pc", options.pcBuild,
                 "Run as the PC build: the Video options are offered and the stored graphics applied at the "
                 "start (with " +
                     std::string(Save::OptionsData::GRAPHICS_SAFE_MODE_ARG) +
                     ", the lowest level is applied and stored)");
    cli.add_flag("--report-types", options.reportTypes,
                 "At the end of the run, list on stderr the registered component and record types that no "
                 "scene, template or record of the run created (docs/runner.md)");
    cli.add_flag(
        "--debug-menu", options.debugMenu,
        "A developer's run: the debug menu is there (three quick presses of the summon action open it), "
        "with the keyboard and the debug input maps kept (docs/debug-menu.md)");
    // The game reads its own switches from the process's arguments; they are not the runner's.
    options.commandLineArgs = args;
    std::vector<std::string> runnerArgs;
    // Starts at 1 to leave out the program's name. The game's switch is dropped because the parser
    // has no option for it and would refuse the whole line.
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] != Save::OptionsData::GRAPHICS_SAFE_MODE_ARG) runnerArgs.push_back(args[i]);
    }
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(runnerArgs.rbegin(), runnerArgs.rend());
    try {
        // A request for help also arrives as a ParseError; exit prints the text that fits and
        // gives 0 for help and another code for a refused option.
        cli.parse(reversed);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    // Only the options that choose what to play replace the sample mission; the others set how it runs.
    command.scriptedPlayer =
        command.scriptedPlayer || (input->count() == 0 && scene->count() == 0 && mission->count() == 0);

    options.frames = frames;
    // The scene and the mission are left out of this step because they are paths inside the
    // content directory, not on the disk.
    options.contentPath = Absolute(options.contentPath);
    options.dataPath = Absolute(options.dataPath);
    options.inputScript = Absolute(options.inputScript);
    options.remoteConfigFile = Absolute(options.remoteConfigFile);
    return std::nullopt;
}

}  // namespace Grimhollow::App
