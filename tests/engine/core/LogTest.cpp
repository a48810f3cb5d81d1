/*
 * Checks that the log keeps its lines and answers text and count queries by level; the log is
 * static state, so the test clears it first and last.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogLevel;

TEST(Log, KeepsLinesAndFiltersByLevel) {
    Log::Clear();
    Log::SetEchoLevel(LogLevel::Off);
    Log::Info("plain note");
    Log::Warning("No This AudioClip");
    Log::Error("broken thing");
    EXPECT_TRUE(Log::Contains("No This AudioClip", LogLevel::Warning));
    EXPECT_FALSE(Log::Contains("plain note", LogLevel::Warning));
    EXPECT_TRUE(Log::Contains("broken", LogLevel::Error));
    EXPECT_EQ(Log::Count(LogLevel::Warning), 1u);
    Log::Clear();
    EXPECT_TRUE(Log::Lines().empty());
}
