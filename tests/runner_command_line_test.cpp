/*
 * Checks how ParseCommandLine turns an argument list, program name first, into a RunnerCommand.
 * The returned optional is empty when the line is accepted and holds an exit code when it is
 * refused. The tests cover the choice of the scripted player, the stored values, the defaults and
 * the refusals, each parse starting from a fresh command so that nothing carries over.
 */
#include "app/runner_command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Grimhollow::App {
namespace {

// Only the options that say what to play replace the sample mission; the others change how it runs.
TEST(RunnerCommandLineTest, OnlyTheOptionsThatChooseWhatToPlayTurnTheScriptedPlayerOff) {
    // The arguments leave out the program name, which the loop below puts in front.
    struct Case {
        std::vector<std::string> args;
        bool scriptedPlayer;
    };
    // The last two cases name an input file or a mission and also ask for the scripted player; the
    // explicit request wins.
    const Case cases[] = {
        {{}, true},
        {{"--seed", "3"}, true},
        {{"--log-level", "warning"}, true},
        {{"--realtime"}, true},
        {{"--frames", "2400", "--data", "d", "--content", "."}, true},
        {{"--pc", "-graphics-safe-mode"}, true},
        {{"--stats"}, true},
        {{"--report-types"}, true},
        {{"--scene", "Game/Scenes/Examples/PointerMenu"}, false},
        {{"--mission", "Game/Configs/Missions/Quarry.asset.json"}, false},
        {{"--input", "in.json"}, false},
        {{"--input-script", "in.json", "--seed", "3"}, false},
        {{"--scripted-player", "--input", "in.json"}, true},
        {{"--scripted-player", "--mission", "Game/Configs/Missions/Quarry.asset.json"}, true},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"grimhollow"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        // Declared inside the loop, so a flag set by one case cannot leak into the next.
        RunnerCommand command;
        EXPECT_FALSE(ParseCommandLine(args, command).has_value()) << ::testing::PrintToString(c.args);
        EXPECT_EQ(command.scriptedPlayer, c.scriptedPlayer) << ::testing::PrintToString(c.args);
    }
}

TEST(RunnerCommandLineTest, ReadsTheValuesPathsWhereTypedAndLeavesTheGamesSwitchesToIt) {
    RunnerCommand command;
    // The game's own single-dash switch sits in the middle, so the options after it show that
    // parsing carries on past it.
    const std::vector<std::string> args = {"grimhollow",
                                           "--frames",
                                           "12",
                                           "--seed",
                                           "7",
                                           "--log-level",
                                           "warning",
                                           "-graphics-safe-mode",
                                           "--input",
                                           "in.json",
                                           "--pc",
                                           "--log-state-changes",
                                           "--stats",
                                           "--debug-menu",
                                           "--report-types"};
    ASSERT_FALSE(ParseCommandLine(args, command).has_value());
    EXPECT_TRUE(command.options.stats);
    EXPECT_TRUE(command.options.reportTypes);
    EXPECT_TRUE(command.options.debugMenu);
    EXPECT_TRUE(command.options.logStateChanges);
    // Comparing the optional with 12 also fails when it is empty, so no separate check for a value
    // is needed.
    EXPECT_EQ(command.options.frames, 12);
    EXPECT_EQ(command.options.seed, 7u);
    EXPECT_EQ(command.logLevel, "warning");
    EXPECT_TRUE(command.options.pcBuild);
    // The relative path comes back joined to the directory the test runs in, so a later change of
    // directory would not alter which file it means.
    EXPECT_EQ(command.options.inputScript, (std::filesystem::current_path() / "in.json").string());
    // The whole list is kept, with the program name and the runner's own options, not just the
    // switch meant for the game.
    EXPECT_EQ(command.options.commandLineArgs, args);
}

TEST(RunnerCommandLineTest, TheRemoteConfigurationIsAFileThatExists) {
    const std::string file =
        std::string(GRIMHOLLOW_SOURCE_DIR) + "/content/Online/TournamentRemoteConfig.json";
    RunnerCommand command;
    ASSERT_FALSE(ParseCommandLine({"grimhollow", "--remote-config", file}, command).has_value());
    EXPECT_EQ(command.options.remoteConfigFile, file);
    RunnerCommand none;
    ASSERT_FALSE(ParseCommandLine({"grimhollow"}, none).has_value());
    // Leaving the option out is accepted and gives an empty path; naming a file that does not
    // exist is refused, as the last test shows.
    EXPECT_TRUE(none.options.remoteConfigFile.empty());
}

TEST(RunnerCommandLineTest, StatsAreOffUnlessAskedFor) {
    RunnerCommand command;
    ASSERT_FALSE(ParseCommandLine({"grimhollow", "--frames", "10"}, command).has_value());
    EXPECT_FALSE(command.options.stats);
    // A player's run: no debug menu unless a developer asks for one.
    EXPECT_FALSE(command.options.debugMenu);
    EXPECT_FALSE(command.options.reportTypes);
}

TEST(RunnerCommandLineTest, RefusedValuesEndTheRunWithTheParsersCode) {
    // One case for each kind of refusal: a negative count, a seed that is not a number, an unknown
    // level, an empty path, an unknown option, a value given to a plain flag and a missing file.
    for (const std::vector<std::string>& refused :
         std::vector<std::vector<std::string>>{{"--frames", "-1"},
                                               {"--seed", "x"},
                                               {"--log-level", "loud"},
                                               {"--input", ""},
                                               {"--nope"},
                                               {"--stats", "yes"},
                                               {"--remote-config", "no_such_config.json"}}) {
        std::vector<std::string> args = {"grimhollow"};
        args.insert(args.end(), refused.begin(), refused.end());
        RunnerCommand command;
        const auto ended = ParseCommandLine(args, command);
        // Has to stop the test here, because the next line reads the optional's value.
        ASSERT_TRUE(ended.has_value()) << ::testing::PrintToString(refused);
        EXPECT_GT(*ended, 100) << ::testing::PrintToString(refused);
    }
}

}  // namespace
}  // namespace Grimhollow::App
