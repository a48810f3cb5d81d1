/*
 * Checks how a language's lines become a table of keys and values, and how objects with text
 * follow that table. Parse is tested alone on single lines; the other tests load whole languages
 * by name from a content folder of their own. An object that looks up its key registers itself,
 * and setting a language then rewrites the texts of the registered objects. The table, the loaded
 * flag and the list of objects are static, so the order of calls within a test matters.
 */
#include "game/ui/game/localize/XLocalization.h"

#include "engine/core/Log.h"
#include "engine/scene/Objects.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "game/ui/game/localize/XLocalize.h"
#include "tests/support/WorldTest.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class XLocalizationTest : public primeval::testing::WorldTest {
protected:
    void Configure(WorldSettings& s) override { s.contentFolder = primeval::testing::TestContentFolder() / "localize"; }
    static SceneObject* Label(const std::string& key) {
        SceneObject* o = SceneObject::Create("Label " + key);
        // Inactive until the key is set, because XLocalize looks its key up when it is enabled and
        // would otherwise do so without one.
        o->SetActive(false);
        o->AddComponent<Text>();
        o->AddComponent<XLocalize>()->Key = key;
        o->SetActive(true);
        return o;
    }
    static std::string Shown(SceneObject* o) { return o->GetComponent<Text>()->GetText(); }
};

TEST(XLocalizationParse, LinesGiveKeysAndValues) {
    struct Case {
        const char* line;
        const char* key;   // null: the line is skipped
        const char* value;
    };
    // The separator is an equals sign with a space on both sides, so "tight=value" has none. Later
    // parts are compared with the whole value so far and not with the part before: in "a = b = c =
    // b = c" the second b meets "b = c", differs, and is kept.
    const Case cases[] = {
        {"title = Hello", "title", "Hello"},
        {"a = b = c", "a", "b = c"},
        {"a = b = a", "a", "b"},          // a later part equal to the key is dropped
        {"a = b = b = c", "a", "b = c"},  // ... and one equal to the value built so far
        {"a = b = c = b = c", "a", "b = c = b = c"},
        {"cr = Value\r", "cr", "Value\r"}, // only "\n" ends a line
        {"two = First\\nSecond", "two", "First\nSecond"},
        {"no separator", nullptr, nullptr},
        {"tight=value", nullptr, nullptr},
        {"empty = ", "empty", ""},
    };
    for (const Case& c : cases) {
        const auto table = XLocalization::Parse(c.line);
        if (!c.key) {
            EXPECT_TRUE(table.empty()) << c.line;
            continue;
        }
        ASSERT_EQ(table.size(), 1u) << c.line;
        EXPECT_EQ(table[0].first, c.key) << c.line;
        EXPECT_EQ(table[0].second, c.value) << c.line;
    }
}

TEST_F(XLocalizationTest, ARepeatedKeyKeepsItsFirstValueWithAWarning) {
    XLocalization::language("English");
    EXPECT_TRUE(XLocalization::localizationLoaded);
    EXPECT_EQ(XLocalization::Get("title"), "Hello");
    EXPECT_TRUE(Log::Contains("[Localization] Identical keys (title) found while loading localization",
                              LogLevel::Warning));
    EXPECT_EQ(XLocalization::Get("menu"), "Main = Menu");
    EXPECT_EQ(XLocalization::Get("windows"), "Line\r");
    // The repeated title takes no second place, and the entries keep the order of the file.
    ASSERT_EQ(XLocalization::dictionary.size(), 5u);
    EXPECT_EQ(XLocalization::dictionary[4].first, "two");

    // Cleared so that the next warning found must come from the lookup below.
    Log::Clear();
    // An unknown key is returned as its own text, so a label shows something readable.
    EXPECT_EQ(XLocalization::Get("nothing"), "nothing");
    EXPECT_TRUE(Log::Contains("[Localization] Could not find the key nothing", LogLevel::Warning));

    // Set keeps the order of a known key and appends a new one.
    XLocalization::Set("menu", "Menu");
    XLocalization::Set("fresh", "New");
    // The known key keeps index 1 with its new value; only the unknown key goes to the end.
    EXPECT_EQ(XLocalization::dictionary[1], (std::pair<std::string, std::string>("menu", "Menu")));
    EXPECT_EQ(XLocalization::dictionary.back().first, "fresh");

    Log::Clear();
    XLocalization::language("Klingon");
    EXPECT_FALSE(XLocalization::localizationLoaded);
    EXPECT_TRUE(Log::Contains("[Localization] Localization not found: Localization/Klingon", LogLevel::Warning));
    // A failed load also drops the English table, so even a key known before now returns itself.
    EXPECT_EQ(XLocalization::Get("title"), "title");
}

TEST_F(XLocalizationTest, ObjectsShowTheirKeyUntilALanguageIsSetAndThenReload) {
    // A language name is set from the start although no table has been loaded, hence the warning
    // below.
    EXPECT_EQ(XLocalization::language(), "Example");
    SceneObject* title = Label("title");
    EXPECT_EQ(Shown(title), "title");
    EXPECT_TRUE(Log::Contains("[Localization] Localization hasn't been loaded yet.", LogLevel::Warning));
    SceneObject* gone = Label("menu");
    Label("title"); // a second object with the same key registers itself too
    XLocalization::Get(*title, "title"); // an object registers once
    // Two title labels and one menu label; the extra Get for the first title adds nothing.
    EXPECT_EQ(XLocalization::localizeObjects.size(), 3u);

    // Destroyed while still registered: the next change of language has to pass over it, and its
    // entry is gone by the final count of 2.
    DestroyImmediate(gone);
    XLocalization::language("English");
    EXPECT_EQ(Shown(title), "Hello");
    XLocalization::language("French");
    EXPECT_EQ(Shown(title), "Bonjour");
    EXPECT_EQ(XLocalization::localizeObjects.size(), 2u);
}

} // namespace
