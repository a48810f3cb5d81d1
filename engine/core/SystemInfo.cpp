/*
 * Holds the device values in one static Info that the getters read and the setters overwrite.
 * Setters store what they are given, with no range check.
 */
#include "engine/core/SystemInfo.h"

#include <utility>

namespace engine {
namespace {

struct Info {
    int systemMemory = SystemInfo::DefaultSystemMemorySize;
    int graphicsMemory = SystemInfo::DefaultGraphicsMemorySize;
    int shaderLevel = SystemInfo::DefaultGraphicsShaderLevel;
    int processors = SystemInfo::DefaultProcessorCount;
    std::string model = SystemInfo::DefaultDeviceModel;
};

// Built on first use, so static initializers may call it in any order.
Info& State() {
    static Info info;
    return info;
}

} // namespace

int SystemInfo::SystemMemorySize() {
    return State().systemMemory;
}
int SystemInfo::GraphicsMemorySize() {
    return State().graphicsMemory;
}
int SystemInfo::GraphicsShaderLevel() {
    return State().shaderLevel;
}
// Refers to the live string: a later SetDeviceModel or Reset changes what the caller sees.
const std::string& SystemInfo::DeviceModel() {
    return State().model;
}
int SystemInfo::ProcessorCount() {
    return State().processors;
}

void SystemInfo::SetSystemMemorySize(int megabytes) {
    State().systemMemory = megabytes;
}
void SystemInfo::SetGraphicsMemorySize(int megabytes) {
    State().graphicsMemory = megabytes;
}
void SystemInfo::SetGraphicsShaderLevel(int level) {
    State().shaderLevel = level;
}
void SystemInfo::SetDeviceModel(std::string model) {
    State().model = std::move(model);
}
void SystemInfo::SetProcessorCount(int count) {
    State().processors = count;
}

void SystemInfo::Reset() {
    // A fresh Info takes the field initializers above, so a new field needs no line here.
    State() = Info{};
}

} // namespace engine
