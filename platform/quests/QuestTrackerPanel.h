#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneObject;
}

namespace platform::quests {

class QuestTextTemplate;

// The quest tracker of the HUD (an object named "Quest_HUD_Panel" in the
// game's scenes). Its child "Content Panel" holds one heading per active quest
// (its title, else its identifier) followed by a body line per named counter
// ("Kills: 1/2"), copies of the heading and body templates kept under that
// child; its child "Back", the tracker's backdrop, is switched on when the
// first quest starts being tracked and off when the last one stops. It follows
// the quests every frame and rebuilds its lines only when what they say
// changes; it never switches "Content Panel" itself, which the game may hide.
class QuestTrackerPanel : public engine::Component {
    ENGINE_TYPE(QuestTrackerPanel, engine::Component)
public:
    static constexpr std::string_view kPanelName = "Quest_HUD_Panel";
    static constexpr std::string_view kContentPanelName = "Content Panel";
    static constexpr std::string_view kBackName = "Back";

    engine::Ref<QuestTextTemplate> headingTemplate;
    engine::Ref<QuestTextTemplate> bodyTemplate;

    void Start() override;
    void Update() override;

    // Follows the quests now.
    void Refresh();
    engine::SceneObject* ContentPanel() const;
    engine::SceneObject* Back() const;
    // What the lines say, in order.
    const std::vector<std::string>& Lines() const { return lines_; }

    static void Reflect(engine::TypeBuilder<QuestTrackerPanel>& t);

private:
    std::vector<std::string> lines_;
    std::vector<bool> headings_;
    std::vector<engine::Ref<engine::SceneObject>> copies_;
    bool refreshed_ = false;
};

} // namespace platform::quests
