#pragma once

#include "engine/render/RenderSettings.h"
#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"

#include <span>
#include <string_view>

// One row of a hub's table of panels opened and closed by name (the game hub
// and the preparation hub each hold one).
template <class Hub>
struct HubPanelRow {
    std::string_view name;
    engine::Ref<engine::SceneObject> Hub::*panel;
    bool playerRaw; // the creature view shown with the panel
    bool fog;       // fog off while the panel is open
    bool banner;    // the lower banner while the panel is open
};

// The row of `name`, or null for a name the table does not hold.
template <class Hub>
const HubPanelRow<Hub>* FindHubPanel(std::span<const HubPanelRow<Hub>> rows, std::string_view name) {
    for (const HubPanelRow<Hub>& row : rows)
        if (row.name == name) return &row;
    return nullptr;
}

// Shows or hides the row's panel with its creature view. A fog row switches the
// fog off while open and on again when closed, in a scene that uses fog.
template <class Hub>
void SetHubPanel(Hub& hub, const HubPanelRow<Hub>& row, const engine::Ref<engine::SceneObject>& playerRaw,
                 bool show, bool sceneHasFog) {
    (hub.*(row.panel))->SetActive(show);
    if (row.playerRaw) playerRaw->SetActive(show);
    if (row.fog && sceneHasFog) engine::RenderSettings::SetFog(!show);
}
