/*
 * Picks one quest, builds its offer from templates and hands its id to PrefsQuest when the player
 * accepts. Start copies the database's list and settles questIndex, ShowOffer turns each content
 * item into a filled copy of a template, and ReceiveQuest later relies on the same index. Headings
 * and bodies pass through two static translators that test for keywords in a fixed order and build
 * translation keys from the words, returning the source text when there are too few words or a
 * term is blank.
 */
#include "game/ui/game/UIQuestList.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/scene/TypeRegistration.h"
#include "game/player/quests/PrefsQuest.h"
#include "game/player/quests/QuestTranslation.h"
#include "game/player/quests/SaveQuest.h"
#include "platform/quests/Quest.h"

#include <string_view>

ENGINE_REGISTER(UIQuestList)

using platform::quests::Quest;
using platform::quests::QuestContent;

void UIQuestList::Reflect(engine::TypeBuilder<UIQuestList>& t) {
    t.Field("database", &UIQuestList::database);
    t.Field("BottomButtonPanel", &UIQuestList::BottomButtonPanel);
    t.Field("m_headingTemplate", &UIQuestList::m_headingTemplate);
    t.Field("m_bodyTemplate", &UIQuestList::m_bodyTemplate);
    t.Field("currentIconListTemplate", &UIQuestList::currentIconListTemplate);
    t.Field("m_iconListTemplate", &UIQuestList::m_iconListTemplate);
    t.Method("ReceiveQuest", &UIQuestList::ReceiveQuest);
}

void UIQuestList::OnEnable() {
    BottomButtonPanel->SetActive(PrefsQuest::currentQuestId.empty());
}

void UIQuestList::Start() {
    const platform::quests::QuestDatabase& list = engine::Require(database.get(), "UIQuestList.database");
    // IndexOf answers in database positions, so this copy must keep the database's order for
    // questIndex to fit it.
    quests = list.quests;
    questIndex = -1;
    if (!PrefsQuest::currentQuestId.empty()) {
        questIndex = list.IndexOf(PrefsQuest::currentQuestId);
        if (questIndex < 0) {
            // questIndex is -1 here, so the panel stays without an offer and ReceiveQuest refuses.
            engine::Log::Error("UIQuestList: the quest in progress " + PrefsQuest::currentQuestId +
                               " is not in the quest database " + list.Path());
            return;
        }
    } else {
        for (std::size_t i = 0; i < quests.size(); ++i)
            if (SaveQuest::StoredCode(i) == SaveQuest::kNone) {
                questIndex = static_cast<int>(i);
                break;
            }
        if (questIndex < 0) return; // every quest is taken, finished or dropped
    }
    // An empty database entry shows nothing; questIndex still points at it, which is why
    // ReceiveQuest tests the pointer as well as the range.
    if (const std::shared_ptr<Quest>& quest = quests[questIndex]) ShowOffer(*quest);
}

void UIQuestList::ShowOffer(const Quest& quest) {
    for (const QuestContent& item : quest.offerContent) {
        switch (item.kind) {
        case QuestContent::Kind::Heading:
            m_headingTemplate->MakeCopy()->Assign(GetTranslationHeading(item.text));
            break;
        case QuestContent::Kind::Body:
            m_bodyTemplate->MakeCopy()->Assign(GetTranslationBody(item.text));
            break;
        case QuestContent::Kind::Icon:
            // The icon row is made at the first icon and shared by the later ones, so an offer
            // without icons creates no row.
            if (!currentIconList) currentIconList = currentIconListTemplate->MakeCopy();
            currentIconList->AddIcon(*m_iconListTemplate)->Assign(item);
            break;
        }
    }
}

void UIQuestList::ReceiveQuest() {
    engine::Log::Info(" =============== ReceiveQuest");
    if (questIndex < 0 || questIndex >= static_cast<int>(quests.size()) || !quests[questIndex]) {
        engine::Log::Warning("UIQuestList: no quest is offered, so none is taken");
        return;
    }
    // Only the id and the counter change; the offer on screen and questIndex stay as they are.
    PrefsQuest::currentQuestId = quests[questIndex]->id;
    PrefsQuest::QuestCounter = 0;
}

// ---------------------------------------------------------------- translation

namespace {

using Q = QuestTranslation;

// "Kill Raptor", "Close Raptor": the verb's term and the creature's name.
std::string CreatureHeading(const std::string& heading, const std::vector<std::string>& words,
                            const char* verb) {
    if (words.size() < 2) return heading;
    // For "Kill Raptor" the candidate keys are Dino_Raptor and then Quest_List_Raptor, with the
    // plain word "Raptor" passed along too.
    return Q::Term(verb) + " " +
           Q::FirstTranslation({"Dino_" + words[1], "Quest_List_" + words[1]}, words[1], true);
}

// "Kill 5 Raptor", "Close 5 Raptor".
std::string CreatureBody(const std::string& body, const std::vector<std::string>& words, const char* verb) {
    if (words.size() < 3) return body;
    // "Kill 5 Raptor" splits into three words: the 5 is copied untranslated and Raptor forms the
    // keys. The two line breaks end the paragraph, and texts returned unchanged do not get them.
    return Q::Term(verb) + " " + words[1] + " " +
           Q::FirstTranslation({"Dino_" + words[2], "Quest_List_" + words[2]}, words[2], false) + "\n\n";
}

} // namespace

std::string UIQuestList::GetTranslationHeading(const std::string& heading) {
    const std::vector<std::string> words = Q::SplitWords(heading);
    // The first matching keyword wins, so a heading with both "Reward" and "Kill" becomes the
    // reward term alone.
    if (Q::Contains(heading, "Reward")) return Q::Term("Quest_Reward");
    if (Q::Contains(heading, "Kill")) return CreatureHeading(heading, words, "Quest_Kill");
    if (Q::Contains(heading, "Close")) return CreatureHeading(heading, words, "Quest_Close");
    if (Q::Contains(heading, "Find")) {
        if (words.size() < 2) return heading;
        // The last word names the target, so words between "Find" and it do not reach the result.
        return Q::Term("Quest_Find") + " " +
               Q::FirstTranslation({"Quest_List_" + words.back()}, words.back(), true);
    }
    // A single word has no verb to translate: "Wood" is looked up whole as Quest_List_Wood.
    if (words.size() < 2) return Q::FirstTranslation({"Quest_List_" + heading}, heading, false);
    const std::string a = Q::Term("Quest_" + words.front());
    const std::string b = Q::Term("Quest_List_" + words.back());
    // Both halves must have a translation; otherwise the whole heading is returned, which avoids a
    // half-translated line.
    if (Q::IsBlank(a) || Q::IsBlank(b)) return heading;
    return a + " " + b;
}

std::string UIQuestList::GetTranslationBody(const std::string& body) {
    const std::vector<std::string> words = Q::SplitWords(body);
    // This sentence is replaced by one fixed term, and it is tested first so that a later keyword
    // in it cannot claim it.
    if (Q::Contains(body, "You will be")) return Q::Term("Quest_GetDes");
    if (Q::Contains(body, "Kill")) return CreatureBody(body, words, "Quest_Kill");
    if (Q::Contains(body, "Close")) return CreatureBody(body, words, "Quest_Close");
    if (Q::Contains(body, "Find")) {
        if (words.size() < 3) return body;
        return Q::Term("Quest_Find") + " " + words[1] + " " +
               Q::FirstTranslation({"Quest_List_" + words.back()}, words.back(), true) + "\n\n";
    }
    // A body needs a verb, an amount and a target; anything shorter is looked up whole under one
    // key.
    if (words.size() < 3) return Q::FirstTranslation({"Quest_List_" + body}, body, false);
    const std::string a = Q::Term("Quest_" + words.front());
    const std::string b = Q::Term("Quest_List_" + words.back());
    if (Q::IsBlank(a) || Q::IsBlank(b)) return body;
    return a + " " + words[1] + " " + b + "\n\n";
}
