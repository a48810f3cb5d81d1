/*
 * Checks the helpers of Extensions that find repeated keys, parse whole numbers and leave an event
 * with a single listener. Each test builds its own lists or events, so the tests share no state
 * and can run in any order. The listener test also covers events with arguments, where the values
 * passed to Invoke must reach the new listener.
 */
#include "game/core/Extensions.h"

#include "game/core/ObjectIntEvent.h"
#include "game/core/SkillEvent.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// The value differs for each element of a list, so two of them can match only through the key
// function.
struct Named {
    std::string name;
    int value = 0;
};

TEST(ExtensionsTest, FindDuplicatesGivesEachRepeatedKeyOnceInFirstOrder) {
    auto names = [](std::vector<std::string> list) {
        std::vector<Named> out;
        // Braces evaluate from left to right and before the push, so value is the element's index,
        // counted from 0.
        for (std::string& n : list) out.push_back({std::move(n), static_cast<int>(out.size())});
        return out;
    };
    const auto key = [](const Named& n) { return n.name; };
    using List = std::vector<std::string>;
    EXPECT_EQ(Extensions::FindDuplicates(names({"A", "B", "A", "C", "B"}), key), (List{"A", "B"}));
    // A is the first to repeat, at index 2, yet B leads because it appeared first; its third
    // occurrence adds no second entry.
    EXPECT_EQ(Extensions::FindDuplicates(names({"B", "A", "A", "B", "B"}), key), (List{"B", "A"}));
    EXPECT_TRUE(Extensions::FindDuplicates(names({"A", "B", "C"}), key).empty());
    EXPECT_TRUE(Extensions::FindDuplicates(names({}), key).empty());
    // The key function decides what counts as the same.
    EXPECT_EQ(
        Extensions::FindDuplicates(names({"Axe", "Bow", "Arrow"}), [](const Named& n) { return n.name[0]; }),
        (std::vector<char>{'A'}));

    EXPECT_TRUE(Extensions::HasDuplicates(std::vector<int>{1, 2, 1}));
    EXPECT_FALSE(Extensions::HasDuplicates(std::vector<int>{1, 2, 3}));
}

TEST(ExtensionsTest, ToIntReadsAWholeNumberOrGivesZero) {
    struct Case {
        const char* text;
        int expected;
    };
    // The whole text must be a number: "1.5" and "12a" do not yield their leading 1 or 12. Spaces
    // around it are accepted, and 99999999999 does not fit a 32-bit int.
    for (const Case& c : {Case{"12", 12}, Case{"-3", -3}, Case{" 7 ", 7}, Case{"x", 0}, Case{"", 0},
                          Case{"1.5", 0}, Case{"12a", 0}, Case{"99999999999", 0}})
        EXPECT_EQ(Extensions::ToInt(c.text, 0), c.expected) << c.text;
    EXPECT_EQ(Extensions::ToInt("slot", -1), 0); // whatever error value is passed
}

TEST(ExtensionsTest, SetListenerLeavesTheActionAsTheOnlyListener) {
    engine::Event<> clicked;
    std::string heard;
    clicked.AddListener([&] { heard += "old "; });
    clicked.AddListener([&] { heard += "older "; });
    Extensions::SetListener(clicked, [&] { heard += "new "; });
    // The second call must also remove the listener the first one set.
    Extensions::SetListener(clicked, [&] { heard += "newest "; });
    clicked.Invoke();
    EXPECT_EQ(heard, "newest ");

    engine::Event<int> picked;
    int last = 0;
    picked.AddListener([&](int) { last = -1; });
    Extensions::SetListener(picked, [&](int i) { last = i; });
    picked.Invoke(4);
    EXPECT_EQ(last, 4);
    EXPECT_EQ(picked.ListenerCount(), 1u);

    // The combat and skill events take the same form.
    ObjectIntEvent damaged;
    int damage = 0;
    damaged.AddListener([&](engine::SceneObject*, int) { damage = -1; });
    // A dealer that is not null would give -2, so 35 shows that both arguments arrive.
    Extensions::SetListener(damaged,
                            [&](engine::SceneObject* dealer, int amount) { damage = dealer ? -2 : amount; });
    damaged.Invoke(nullptr, 35);
    EXPECT_EQ(damage, 35);
    SkillEvent castStarted;
    int casts = 0;
    Extensions::SetListener(castStarted, [&](Skill* skill) { casts += skill ? 2 : 1; });
    castStarted.Invoke(nullptr);
    EXPECT_EQ(casts, 1);
}

} // namespace
