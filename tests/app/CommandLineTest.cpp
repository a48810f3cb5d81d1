/*
 * Checks which argument lists the command line parser accepts, what it stores from them and what
 * it says when it refuses. Each parse starts with a fresh CommandLine and error text, so no case
 * can pass on what an earlier one left behind.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using primeval::CommandLine;

TEST(CommandLine, ParsesEveryOption) {
    CommandLine cl;
    std::string error;
    // This has to stop the test on failure, because the checks below dereference seconds, which a
    // failed parse may leave unset.
    ASSERT_TRUE(
        cl.Parse({"--data",    "/tmp/d", "--content",    "c",          "--scene", "GameScene",
                  "--seconds", "12.5",   "--frame-time", "0.02",       "--seed",  "42",
                  "--log",     "info",   "--input",      "demo.jsonl", "--date",  "2026-12-27 10:00:00",
                  "--memory",  "2048"},
                 error))
        << error;
    EXPECT_EQ(cl.dataFolder, "/tmp/d");
    EXPECT_EQ(cl.scene, "GameScene");
    EXPECT_DOUBLE_EQ(*cl.seconds, 12.5);
    EXPECT_DOUBLE_EQ(cl.frameTime, 0.02);
    EXPECT_EQ(cl.seed, 42u);
    EXPECT_EQ(cl.inputFile, "demo.jsonl");
    EXPECT_EQ(cl.memoryMb, 2048);
}

TEST(CommandLine, RejectsBadValuesWithAMessage) {
    // The list covers numbers out of range, text that is no number or date, an option without its
    // value and an unknown option.
    const std::vector<std::vector<std::string>> bad = {
        {"--seconds", "-1"}, {"--frames", "0"}, {"--frames", "ten"}, {"--frame-time", "0"},
        {"--seed", "-3"},    {"--data"},        {"--bogus"},         {"--date", "yesterday"}};
    for (const auto& args : bad) {
        CommandLine cl;
        std::string error;
        EXPECT_FALSE(cl.Parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

// The engine runs at most its longest frame of game time a frame: a longer frame time would
// quietly simulate less than it says.
TEST(CommandLine, FrameTimeIsRefusedAboveTheLongestFrame) {
    struct Case {
        const char* value;
        bool accepted;
    };
    // The longer fraction is accepted although it exceeds the 0.333 in the message, so the real
    // limit lies between it and 0.334. NaN needs its own case because it compares false with any
    // bound.
    const Case cases[] = {{"0.333", true}, {"0.3333333333333333", true}, {"0.334", false},
                          {"1", false},     {"inf", false},                {"nan", false}};
    for (const Case& c : cases) {
        CommandLine cl;
        std::string error;
        EXPECT_EQ(cl.Parse({"--frame-time", c.value}, error), c.accepted) << c.value;
        if (!c.accepted) {
            // The message repeats the value as it was typed, not as a parsed number.
            EXPECT_EQ(error, std::string("--frame-time needs seconds above 0 and at most 0.333 (the longest frame "
                                         "the engine runs), not '") +
                                 c.value + "'");
        }
    }
    EXPECT_NE(std::string(CommandLine::HelpText()).find("at most 0.333"), std::string::npos);
}

TEST(CommandLine, HelpNamesTheOptions) {
    const std::string help = CommandLine::HelpText();
    // Names are looked up as plain text, so the order and wording of the help can change without
    // breaking this.
    for (const char* option : {"--data", "--content", "--scene", "--seconds", "--frames", "--frame-time",
                               "--seed", "--log", "--input"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}
