#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace primeval {

// The options of the `primeval` executable.
struct CommandLine {
    std::string dataFolder;           // --data DIR
    std::string contentFolder;        // --content DIR
    std::string scene;                // --scene NAME
    std::optional<double> seconds;    // --seconds N
    std::optional<long> frames;       // --frames N
    double frameTime = 0;             // --frame-time SECONDS
    std::uint64_t seed = 1;           // --seed N
    std::string logLevel = "warning"; // --log LEVEL
    std::string inputFile;            // --input FILE
    std::string date;                 // --date "yyyy-MM-dd HH:mm:ss": fixes the device clock
    int memoryMb = 0;                 // --memory MB
    int graphicsMemoryMb = 0;         // --graphics-memory MB
    int shaderLevel = 0;              // --shader-level N
    bool help = false;

    // Parses argv; on a bad option fills `error` and returns false.
    bool Parse(const std::vector<std::string>& args, std::string& error);
    static const char* HelpText();
};

} // namespace primeval
