/*
 * Loads item definitions from the resource folder, indexes them by asset name and fills in their
 * tooltip texts. Find goes through dict, which builds the index on the first successful call and
 * returns the kept one afterwards. ResetRunValues drops that index, so the next lookup loads the
 * folder again. Each definition passes through OnValidate as it loads, before it can be looked up
 * by name.
 */
#include "game/player/items/ScriptableItem.h"

#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/RunValues.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TypeRegistration.h"
#include "game/core/Extensions.h"
#include "platform/localisation/LocalizationManager.h"

#include <algorithm>

ENGINE_REGISTER(ScriptableItem)
ENGINE_RUN_VALUES(&ScriptableItem::ResetRunValues)

std::unique_ptr<ScriptableItem::Dictionary>& ScriptableItem::cache() {
    // As a function-local static, the holder exists from the first call on, whichever initialiser
    // makes that call.
    static auto* built = new std::unique_ptr<Dictionary>();
    return *built;
}

void ScriptableItem::Reflect(engine::TypeBuilder<ScriptableItem>& t) {
    t.Field("maxStack", &ScriptableItem::maxStack);
    t.Field("buyPrice", &ScriptableItem::buyPrice);
    t.Field("sellPrice", &ScriptableItem::sellPrice);
    t.Field("sellable", &ScriptableItem::sellable);
    t.Field("toolTip_Term_Name", &ScriptableItem::toolTip_Term_Name);
    t.Field("toolTip_Term_Des", &ScriptableItem::toolTip_Term_Des);
    t.Field("toolTip", &ScriptableItem::toolTip);
    t.Field("image", &ScriptableItem::image);
    t.Field("drop", &ScriptableItem::drop);
}

void ScriptableItem::ResetRunValues() {
    // Dictionary pointers handed out by dict() dangle after this, and a pointer from Find stays
    // valid only while something else shares the definition.
    cache().reset();
}

void ScriptableItem::LoadFromJson(const nlohmann::json& json, engine::LoadContext& ctx) {
    Asset::LoadFromJson(json, ctx);
    // The definitions are edited as content files, so the validation an editor
    // would run on every edit runs when the file loads.
    OnValidate();
}

void ScriptableItem::OnValidate() {
    // buyPrice is widened because std::min needs both arguments of one type. With buyPrice 100, a
    // sellPrice of 150 becomes 100 and one of 80 stays.
    sellPrice = std::min(sellPrice, static_cast<long long>(buyPrice));
}

std::string ScriptableItem::ToolTip() const {
    using platform::localisation::LocalizationManager;
    // The copy keeps the template intact for the next call. The steps run in order, so a
    // "{BUYPRICE}" inside the translated description is filled in as well.
    std::string tip = toolTip;
    tip = Extensions::ReplaceAll(std::move(tip), "{NAME}", LocalizationManager::GetTranslation(toolTip_Term_Name));
    tip = Extensions::ReplaceAll(std::move(tip), "{Description}",
                                 LocalizationManager::GetTranslation(toolTip_Term_Des));
    tip = Extensions::ReplaceAll(std::move(tip), "{BUYPRICE}", engine::FormatInt(buyPrice));
    tip = Extensions::ReplaceAll(std::move(tip), "{SELLPRICE}", engine::FormatInt(sellPrice));
    return Extensions::ReplaceAll(std::move(tip), "{SELLABLE}", sellable ? "Yes" : "No");
}

const ScriptableItem::Dictionary* ScriptableItem::dict() {
    // A failed build leaves the cache empty, so the folder is loaded and checked again on the next
    // call. An empty folder still gives a valid, empty dictionary.
    if (cache()) return cache().get();
    std::vector<std::shared_ptr<ScriptableItem>> items = engine::Resources::LoadAll<ScriptableItem>(kFolder);
    // Duplicates are looked for before the map is filled, because emplace would silently keep the
    // first definition of a name and drop the others.
    const auto duplicates =
        Extensions::FindDuplicates(items, [](const std::shared_ptr<ScriptableItem>& item) { return item->Name(); });
    if (!duplicates.empty()) {
        for (const std::string& name : duplicates)
            engine::Log::Error("Resources folder contains multiple ScriptableItems with the name " + name +
                               ". If you are using subfolders like 'Warrior/Ring' and 'Archer/Ring', then "
                               "rename them to 'Warrior/(Warrior)Ring' and 'Archer/(Archer)Ring' instead.");
        return nullptr;
    }
    auto built = std::make_unique<Dictionary>();
    // std::move is just a cast here; the pointer is moved inside emplace, after Name() has been
    // evaluated, so the argument order does no harm.
    for (std::shared_ptr<ScriptableItem>& item : items) built->emplace(item->Name(), std::move(item));
    cache() = std::move(built);
    return cache().get();
}

const ScriptableItem* ScriptableItem::Find(std::string_view name) {
    const Dictionary* all = dict();
    if (!all) return nullptr;
    const auto it = all->find(std::string(name));
    // The result is borrowed from the dictionary, which keeps the ownership.
    return it == all->end() ? nullptr : it->second.get();
}
