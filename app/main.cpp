#include "engine/core/Log.h"

int main() {
    engine::Log::Info("primeval");
    return 0;
}
