#pragma once

#include <string>

namespace engine {

// What the device reports about itself. The headless engine has no device to ask,
// so these are settings with the defaults of a mid-range phone; tests and the
// command line set them. Main thread only.
class SystemInfo {
public:
    static constexpr int DefaultSystemMemorySize = 4096;   // MB
    static constexpr int DefaultGraphicsMemorySize = 2048; // MB
    static constexpr int DefaultGraphicsShaderLevel = 45;
    static constexpr int DefaultProcessorCount = 8;
    static constexpr const char* DefaultDeviceModel = "Headless";

    static int SystemMemorySize();
    static int GraphicsMemorySize();
    static int GraphicsShaderLevel();
    static const std::string& DeviceModel();
    static int ProcessorCount();

    static void SetSystemMemorySize(int megabytes);
    static void SetGraphicsMemorySize(int megabytes);
    static void SetGraphicsShaderLevel(int level);
    static void SetDeviceModel(std::string model);
    static void SetProcessorCount(int count);

    // Every value back to its default.
    static void Reset();
};

} // namespace engine
