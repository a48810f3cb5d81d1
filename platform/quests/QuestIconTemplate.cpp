/*
 * Puts a picture, a count and a caption on the interface parts that are set, and skips a part
 * whose reference is empty. Both overloads end in the second one, which keeps the picture even
 * when there is no image to show it.
 */
#include "platform/quests/QuestIconTemplate.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/quests/Quest.h"

#include <string>

namespace platform::quests {

void QuestIconTemplate::Reflect(engine::TypeBuilder<QuestIconTemplate>& t) {
    t.Field("image", &QuestIconTemplate::image);
    t.Field("countText", &QuestIconTemplate::countText);
    t.Field("captionText", &QuestIconTemplate::captionText);
}

ENGINE_REGISTER(QuestIconTemplate)

void QuestIconTemplate::Assign(const QuestContent& icon) {
    Assign(icon.icon, icon.count, icon.text);
}

void QuestIconTemplate::Assign(std::shared_ptr<engine::Sprite> picture, int count,
                               const std::string& caption) {
    picture_ = std::move(picture);
    if (engine::Image* i = image.Get()) i->SetSprite(picture_);
    if (engine::Text* c = countText.Get()) {
        c->SetText(std::to_string(count));
        // Set on every call, so an icon given a count of 1 and later 3 shows its count again.
        c->SetEnabled(count > 1);
    }
    if (engine::Text* c = captionText.Get()) c->SetText(caption);
}

} // namespace platform::quests
