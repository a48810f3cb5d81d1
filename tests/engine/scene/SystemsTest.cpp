#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

int lateCalls = 0;
int earlyCalls = 0;

class EarlySystem : public WorldSystem {
public:
    int Order() const override { return -100; }
    void OnBeforeUpdate() override { ++earlyCalls; }
};

// Creates a system that runs before it, from inside its own hook.
class LateSystem : public WorldSystem {
public:
    int Order() const override { return 100; }
    void OnBeforeUpdate() override {
        ++lateCalls;
        World::Current().System<EarlySystem>();
    }
};

class SystemsTest : public primeval::testing::WorldTest {};

class LaterSystem : public WorldSystem {
public:
    int Order() const override { return 200; }
    void OnBeforeUpdate() override { ++laterCalls; }
    static inline int laterCalls = 0;
};

// Creates a system that runs after it, from inside its own hook.
class FirstSystem : public WorldSystem {
public:
    int Order() const override { return -200; }
    void OnBeforeUpdate() override { World::Current().System<LaterSystem>(); }
};

TEST_F(SystemsTest, ASystemCreatedInsideAHookRunsInThisPassWhenItComesAfter) {
    LaterSystem::laterCalls = 0;
    World().System<FirstSystem>();
    World().Step();
    EXPECT_EQ(LaterSystem::laterCalls, 1);
}

TEST_F(SystemsTest, ASystemCreatedInsideAHookBeforeTheRunningOneJoinsFromTheNextPass) {
    lateCalls = earlyCalls = 0;
    World().System<LateSystem>();
    World().Step();
    EXPECT_EQ(lateCalls, 1); // not run a second time after the new system slid in before it
    EXPECT_EQ(earlyCalls, 0);
    World().Step();
    EXPECT_EQ(lateCalls, 2);
    EXPECT_EQ(earlyCalls, 1);
}

} // namespace
