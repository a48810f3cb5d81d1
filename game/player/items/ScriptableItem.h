#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Asset.h"

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {
class Template;
}

// An item definition, an asset under the resource folder "Inventory" (any
// subfolder); its key is its asset name, so names must be unique across the
// whole folder tree. Definitions are shared and never change at run time.
class ScriptableItem : public engine::Asset {
    ENGINE_TYPE(ScriptableItem, engine::Asset)
public:
    using Dictionary = std::unordered_map<std::string, std::shared_ptr<ScriptableItem>>;

    static constexpr std::string_view kFolder = "Inventory";

    int maxStack = 1;
    int buyPrice = 0;
    // Shown in the tooltip only; never above buyPrice (lowered when the definition loads).
    long long sellPrice = 0;
    bool sellable = true;
    std::string toolTip_Term_Name;
    std::string toolTip_Term_Des;
    std::string toolTip;
    std::shared_ptr<engine::Sprite> image;
    // The world pickup of this item (no operation reads it).
    std::shared_ptr<engine::Template> drop;

    // The tooltip template with this level's placeholders filled.
    virtual std::string ToolTip() const;

    // The name-keyed dictionary of every definition, built on first use and
    // kept for the run. While two definitions share a name it logs one error
    // line per such name on every call and answers null, so no item resolves
    // until the content is fixed.
    static const Dictionary* dict();
    // The definition of that name, or null.
    static const ScriptableItem* Find(std::string_view name);

    // Loads the fields, then applies the definition's validation (sellPrice at most buyPrice).
    void LoadFromJson(const nlohmann::json& json, engine::LoadContext& ctx) override;
    // The validation the definition gets whenever it is edited: sellPrice lowered to buyPrice.
    void OnValidate();

    static void ResetRunValues();
    static void Reflect(engine::TypeBuilder<ScriptableItem>& t);

private:
    // The built dictionary, none until first use. It is never destroyed at exit,
    // so the definitions it holds outlive the engine's own statics.
    static std::unique_ptr<Dictionary>& cache();
};
