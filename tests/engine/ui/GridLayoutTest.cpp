/*
 * Lays out five images, one of them inactive, under a grid with a fixed cell size and checks where
 * the others land, first after a frame and then after a direct SetLayout call.
 */
#include "engine/ui/GridLayoutGroup.h"
#include "tests/engine/ui/UiFixture.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

class GridLayoutTest : public primeval::testing::UiTest {};

TEST_F(GridLayoutTest, ActiveChildrenFillRowsOfCellsFromTheTopLeft) {
    SceneObject* canvas = MakeCanvas("Canvas");
    SceneObject* grid = MakeRect(canvas, "Grid", {0, 0}, {300, 200});
    auto* layout = grid->AddComponent<GridLayoutGroup>();
    layout->cellSize = {50, 40};
    layout->spacing = {10, 5};
    layout->constraintCount = 3;
    std::vector<SceneObject*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(MakeImage(grid, "Cell" + std::to_string(i), {0, 0}, {1, 1}));
    cells[1]->SetActive(false); // takes no place
    World().Step();
    // A cell's centre lies at x = column * (50 + 10) + 25 and y = -(row * (40 + 5) + 20). Cell 4
    // is the fourth active one, so with three to a row it opens the second row at (25, -65).
    const struct {
        int cell;
        Vector2 position;
    } cases[] = {{0, {25, -20}}, {2, {85, -20}}, {3, {145, -20}}, {4, {25, -65}}};
    for (const auto& c : cases) {
        const RectTransform& rt = RectTransform::Of(*cells[c.cell]);
        EXPECT_EQ(rt.AnchoredPosition(), c.position) << c.cell;
        EXPECT_EQ(rt.SizeDelta(), Vector2(50, 40)) << c.cell;
        EXPECT_EQ(rt.AnchorMin(), Vector2(0, 1)) << c.cell;
    }
    // Without a row length every cell stands in one row.
    layout->constraintCount = 0;
    // The four active cells now share a row, which puts cell 4 in column 3: 3 * 60 + 25 = 205.
    layout->SetLayout();
    EXPECT_EQ(RectTransform::Of(*cells[4]).AnchoredPosition(), Vector2(205, -20));
}

} // namespace
