#pragma once

#include "engine/scene/Component.h"

#include <string>

// Fills its object's text, image or raw image from an `XLocalization` key when
// it is created: a text shows the key's value; an image (raw image) shows the
// sprite (texture) at the "FilePath" key's value followed by the key's value.
class XLocalize : public engine::Component {
    ENGINE_TYPE(XLocalize, engine::Component)
public:
    std::string Key;
    // The image folder looked up last.
    std::string filePath;

    void Awake() override;
    void LoadKey();

    static void Reflect(engine::TypeBuilder<XLocalize>& t);
};
