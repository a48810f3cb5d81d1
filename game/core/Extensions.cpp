#include "game/core/Extensions.h"

#include "engine/core/NumberText.h"

int Extensions::ToInt(std::string_view value, int) {
    int result = 0;
    return engine::ParseInt(value, result) ? result : 0;
}
