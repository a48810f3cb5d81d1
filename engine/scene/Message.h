#pragma once

#include "engine/scene/Ref.h"

#include <string>
#include <variant>
#include <vector>

namespace engine {

class SceneObject;

// The argument of a message sent by name (SendMessage, Invoke, persistent event
// calls): none, a bool, an int, an int array, a float, a text or an object.
using MessageArg =
    std::variant<std::monostate, bool, int, std::vector<int>, float, std::string, Ref<SceneObject>>;

const char* MessageArgTypeName(const MessageArg& arg);

} // namespace engine
