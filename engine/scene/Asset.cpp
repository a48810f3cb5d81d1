/*
 * Loads assets through reflection, except templates, which build an object hierarchy and own its
 * root.
 */
#include "engine/scene/Asset.h"

#include "engine/scene/ContentLoader.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"

#include <nlohmann/json.hpp>

namespace engine {

ENGINE_REGISTER(Asset)
ENGINE_REGISTER(TextAsset)
ENGINE_REGISTER(Template)

void Asset::LoadFromJson(const nlohmann::json& json, LoadContext& ctx) {
    GetType().LoadFields(this, json, ctx, {"asset", "comment"});
}

Template::~Template() {
    delete root_;
}

void Template::LoadFromJson(const nlohmann::json& json, LoadContext& ctx) {
    nlohmann::json node = json;
    // ContentLoader refuses keys it does not know, and "asset" is not a key of an object node.
    node.erase("asset");
    SetRoot(ContentLoader::BuildTemplate(node, ctx));
}

void Template::SetRoot(SceneObject* root) {
    // Setting the current root again must not free it; any other root, or null, replaces and
    // deletes the old one.
    if (root_ != root) delete root_;
    root_ = root;
}

} // namespace engine
