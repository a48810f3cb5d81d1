/*
 * The key is resolved on Awake and again whenever the language changes, because each lookup passes
 * the object and so registers it for that callback.
 */
#include "game/ui/game/localize/XLocalize.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "game/ui/game/localize/XLocalization.h"

ENGINE_REGISTER(XLocalize)

void XLocalize::Reflect(engine::TypeBuilder<XLocalize>& t) {
    t.Field("Key", &XLocalize::Key);
    t.Field("filePath", &XLocalize::filePath);
}

void XLocalize::Awake() {
    LoadKey();
}

void XLocalize::LoadKey() {
    engine::SceneObject& o = Object();
    // Only the first component found is filled, in the order text, image, raw image.
    if (auto* text = o.GetComponent<engine::Text>()) {
        text->SetText(XLocalization::Get(o, Key));
    } else if (auto* image = o.GetComponent<engine::Image>()) {
        filePath = XLocalization::Get(o, "FilePath");
        // Folder and name are joined with no separator: "Icons/" and "Sword" give "Icons/Sword".
        // While no table is loaded both lookups echo their keys, giving "FilePathSword" for the
        // key "Sword".
        image->SetSprite(engine::Resources::Load<engine::Sprite>(filePath + XLocalization::Get(o, Key)));
    } else if (auto* raw = o.GetComponent<engine::RawImage>()) {
        filePath = XLocalization::Get(o, "FilePath");
        raw->SetTexture(engine::Resources::Load<engine::Texture>(filePath + XLocalization::Get(o, Key)));
    }
}
