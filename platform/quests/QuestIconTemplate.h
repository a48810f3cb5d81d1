#pragma once

#include "engine/render/Sprite.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <memory>
#include <string>

namespace engine {
class Image;
class Text;
} // namespace engine

namespace platform::quests {

struct QuestContent;

// The icon template of the quest interface: an image with a count and a
// caption. Assigned an icon of a quest's offer, the image takes the icon's
// picture, the count shows the icon's count and is enabled only above 1, and
// the caption shows the icon's text as it stands.
class QuestIconTemplate : public engine::Component {
    ENGINE_TYPE(QuestIconTemplate, engine::Component)
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> countText;
    engine::Ref<engine::Text> captionText;

    void Assign(const QuestContent& icon);
    void Assign(std::shared_ptr<engine::Sprite> picture, int count, const std::string& caption);
    // The picture last assigned (the image shows it).
    const std::shared_ptr<engine::Sprite>& Picture() const { return picture_; }

    static void Reflect(engine::TypeBuilder<QuestIconTemplate>& t);

private:
    std::shared_ptr<engine::Sprite> picture_;
};

} // namespace platform::quests
