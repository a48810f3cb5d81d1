#pragma once

#include "tests/support/WorldTest.h"

namespace primeval::testing {

// A fresh world whose content comes from the platform fixtures (tests/content/platform).
class PlatformTest : public WorldTest {
protected:
    void Configure(engine::WorldSettings& s) override { s.contentFolder = TestContentFolder() / "platform"; }
};

} // namespace primeval::testing
