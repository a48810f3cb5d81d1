/*
 * Gives each active child that has a RectTransform the next cell of a grid, overwriting its
 * anchors, pivot, size and position. It runs on every LateUpdate, so values set on a child by hand
 * don't last.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/TypeRegistration.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER(GridLayoutGroup)

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& t) {
    t.Field("cellSize", &GridLayoutGroup::cellSize);
    t.Field("spacing", &GridLayoutGroup::spacing);
    t.Field("constraintCount", &GridLayoutGroup::constraintCount);
}

void GridLayoutGroup::LateUpdate() {
    SetLayout();
}

void GridLayoutGroup::SetLayout() {
    int cell = 0;
    for (SceneObject* child : Object().Children()) {
        if (!child->ActiveSelf()) continue;
        auto* rect = child->GetComponent<RectTransform>();
        if (!rect) continue;
        // With 3 cells to a row, cells of 100 by 100 and no spacing, the fifth child (cell 4) gets
        // column 1, row 1 and its centre at (150, -150); y is negative because rows go down from
        // the top anchor.
        const int column = constraintCount > 0 ? cell % constraintCount : cell;
        const int row = constraintCount > 0 ? cell / constraintCount : 0;
        rect->SetAnchorMin({0.0f, 1.0f});
        rect->SetAnchorMax({0.0f, 1.0f});
        rect->SetPivot({0.5f, 0.5f});
        rect->SetSizeDelta(cellSize);
        rect->SetAnchoredPosition({cellSize.x * 0.5f + column * (cellSize.x + spacing.x),
                                   -(cellSize.y * 0.5f + row * (cellSize.y + spacing.y))});
        // Reached only by children that were placed, so skipped ones leave no gap.
        ++cell;
    }
}

} // namespace engine
