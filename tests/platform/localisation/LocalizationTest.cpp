/*
 * Checks the path from a term to the text on screen. The manager looks a term up in the current
 * language, a Localize component fills in its parameters and lets a hook component edit the
 * result, and the finished text goes to its receivers. Enabling a component or changing the
 * language starts that path again for active texts. Two small components stand in for the game's
 * hook and text receiver.
 */
#include "engine/core/Error.h"
#include "engine/core/Log.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Text.h"
#include "platform/localisation/LanguageTerms.h"
#include "platform/localisation/LocalizationManager.h"
#include "platform/localisation/Localize.h"
#include "tests/platform/PlatformTest.h"

#include <gtest/gtest.h>

using namespace engine;
using platform::localisation::LanguageTerms;
using platform::localisation::LocalizationManager;
using platform::localisation::Localize;

namespace {

// Fills "{Day}" of the translation being produced beside it, as the game's label callbacks do.
class DayFiller : public Component {
    ENGINE_TYPE(DayFiller, Component)
public:
    std::string dayTerm;
    int calls = 0;
    // Runs while Localize is still producing its text, so it reads the draft with Translation()
    // and hands back an edited one with SetTranslation() before the receivers get it.
    void OnModifyLocalization() {
        ++calls;
        Localize* l = GetComponent<Localize>();
        std::string text = l->Translation();
        // Without a translation there is nothing to fill, and the draft is left as it is.
        if (text.empty()) return;
        const std::string day = LocalizationManager::GetTranslation(dayTerm);
        // Each pass searches from the start, since the previous marker is gone by then, so
        // repeated markers are filled too. The 5 is the length of "{Day}": a draft "{Day} Reward"
        // with the day "Third" becomes "Third Reward".
        for (auto at = text.find("{Day}"); at != std::string::npos; at = text.find("{Day}"))
            text.replace(at, 5, day);
        l->SetTranslation(text);
    }
    // Publishes the field and the hook under string names, so they can be reached without this
    // type being known; a renamed member needs its string kept in step with whatever refers to it.
    static void Reflect(TypeBuilder<DayFiller>& t) {
        t.Field("dayTerm", &DayFiller::dayTerm);
        t.Method("OnModifyLocalization", &DayFiller::OnModifyLocalization);
    }
};
ENGINE_REGISTER(DayFiller)

// Stands for the text element that shows the localised text.
class TextSink : public Component {
    ENGINE_TYPE(TextSink, Component)
public:
    std::string text;
    void SetText(std::string t) { text = std::move(t); }
    static void Reflect(TypeBuilder<TextSink>& t) { t.Method("SetText", &TextSink::SetText); }
};
ENGINE_REGISTER(TextSink)

class LocalizationTest : public primeval::testing::PlatformTest {};

TEST_F(LocalizationTest, TermsTranslateInTheCurrentLanguageAndAbsentTermsAnswerEmpty) {
    EXPECT_EQ(LocalizationManager::Languages(), (std::vector<std::string>{"English", "French"}));
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
    EXPECT_EQ(LocalizationManager::GetTranslation("Dino_Rex"), "Tyrannosaurus");
    EXPECT_EQ(LocalizationManager::GetTranslation("Dino_Raptor"), "");
    // A marker value shows that a failed lookup leaves the output alone. GetTranslation answers
    // empty both for an absent term and for an empty one, so only TryGetTranslation tells them
    // apart.
    std::string out = "untouched";
    EXPECT_FALSE(LocalizationManager::TryGetTranslation("Dino_Raptor", out));
    EXPECT_EQ(out, "untouched");
    EXPECT_TRUE(LocalizationManager::TryGetTranslation("Empty", out)); // present but empty
    EXPECT_EQ(out, "");
    // Both uses of the name are replaced, and a parameter the text does not mention is ignored.
    EXPECT_EQ(LocalizationManager::GetTranslation("Greeting", {{"name", "Rex"}, {"other", "x"}}),
              "Hello Rex, Rex!");

    EXPECT_TRUE(LocalizationManager::SetCurrentLanguage("French"));
    EXPECT_EQ(LocalizationManager::GetTranslation("Quest_Kill"), "Tuer");
    EXPECT_EQ(LocalizationManager::GetTranslation("Dino_Rex"), ""); // no fallback to another language
    // A refused language must leave the current one in force, hence the check for French
    // afterwards.
    EXPECT_FALSE(LocalizationManager::SetCurrentLanguage("Klingon"));
    EXPECT_TRUE(Log::Contains("there is no language 'Klingon'", LogLevel::Warning));
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "French");
}

TEST_F(LocalizationTest, LocalizedTextRunsItsHookThenHandsOnTheResultAndFollowsTheLanguage) {
    SceneManager::LoadScene("LocalizeScene");
    World().Step();
    // FindByPath passes over inactive objects, while the scene's own Find returns them, so the
    // label is fetched the second way.
    SceneObject* label = SceneObject::FindByPath("Label");
    ASSERT_EQ(label, nullptr); // inactive: not localised yet
    label = World().ActiveScene().Find("Label");
    auto* sink = label->GetComponent<TextSink>();
    EXPECT_EQ(sink->text, "");

    label->SetActive(true); // activation localises
    auto* localize = label->GetComponent<Localize>();
    EXPECT_EQ(localize->Text(), "Third Day Reward");
    EXPECT_EQ(sink->text, "Third Day Reward");
    auto* shown = label->GetComponent<Text>(); // the text element on its object shows it too
    EXPECT_EQ(shown->GetText(), "Third Day Reward");

    // No step follows: a language change reaches active texts within the call itself.
    LocalizationManager::SetCurrentLanguage("French");
    EXPECT_EQ(sink->text, "Récompense du troisième jour");
    EXPECT_EQ(shown->GetText(), "Récompense du troisième jour");

    label->SetActive(false);
    LocalizationManager::SetCurrentLanguage("English"); // disabled texts wait until enabled again
    EXPECT_EQ(sink->text, "Récompense du troisième jour");
    label->SetActive(true);
    EXPECT_EQ(sink->text, "Third Day Reward");

    // The old text stays on both receivers instead of being blanked, and a warning names the term
    // and the language.
    localize->SetTerm("Dino_Raptor"); // no translation: the text stays
    EXPECT_EQ(sink->text, "Third Day Reward");
    EXPECT_EQ(shown->GetText(), "Third Day Reward");
    localize->SetTranslation("Set by hand"); // outside the hook: shown at once
    EXPECT_EQ(shown->GetText(), "Set by hand");
    EXPECT_EQ(sink->text, "Set by hand");
    EXPECT_TRUE(Log::Contains("the term 'Dino_Raptor' has no translation in 'English'", LogLevel::Warning));
}

TEST_F(LocalizationTest, ParametersOfTheComponentFillTheTranslation) {
    SceneObject* o = SceneObject::Create("Hello");
    // Held inactive so that the term and its parameters are in place before activation localises
    // them.
    o->SetActive(false);
    auto* localize = o->AddComponent<Localize>();
    localize->term = "Greeting";
    localize->parameters = {{"name", "Ann"}};
    o->SetActive(true);
    EXPECT_EQ(localize->Text(), "Hello Ann, Ann!");
    // Changing a parameter works from the term's translation again, not from the text already
    // filled in, where no placeholder is left.
    localize->SetParameter("name", "Bo");
    EXPECT_EQ(localize->Text(), "Hello Bo, Bo!");
}

TEST_F(LocalizationTest, ATranslationThatIsNotTextNamesTheFileAndTheTerm) {
    // Caught by hand because the message matters: it must name both the file and the term. FAIL
    // ends the test if loading succeeds.
    try {
        Resources::Load<LanguageTerms>("BadContent/BrokenLanguage");
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("BrokenLanguage"), std::string::npos) << what;
        EXPECT_NE(what.find("Quest_Kill"), std::string::npos) << what;
    }
}

} // namespace

namespace {

// Derives from WorldTest directly, so nothing that PlatformTest sets up applies to these checks.
class ShippedLanguagesTest : public primeval::testing::WorldTest {};

TEST_F(ShippedLanguagesTest, TheGamesEnglishTermsLoad) {
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "English");
    EXPECT_EQ(LocalizationManager::GetTranslation("Quest_Kill"), "Kill");
    // Checks only that the term is present, so its wording can change without breaking the test.
    EXPECT_TRUE(LocalizationManager::HasTranslation("Number_Many"));
}

} // namespace
