#pragma once

#include "engine/core/math/Vector2.h"
#include "engine/scene/Component.h"

namespace engine {

// Lays the active children of its object out in a grid of equal cells, row by
// row from the top left, `constraintCount` cells to a row (all in one row when
// 0 or less). Each child is anchored at the top left corner with its pivot at
// its centre and sized to the cell. The layout runs after the frame's updates,
// so children added or removed in an update have their place before the next
// frame's pointer events.
class GridLayoutGroup final : public Component {
    ENGINE_TYPE(GridLayoutGroup, Component)
public:
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    int constraintCount = 0;

    void LateUpdate() override;
    // Places the children now.
    void SetLayout();

    static void Reflect(TypeBuilder<GridLayoutGroup>& t);
};

} // namespace engine
