#include "engine/physics/HeightFieldShape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

using engine::physics_detail::HeightFieldShape;

namespace {

// Every triangle a walk hands over, with the ones the walk's callback would
// keep for a box marked (the narrowphase tests each against the box).
struct Triangle {
    btVector3 v[3];
    int part, index;
    bool operator==(const Triangle& o) const {
        return v[0] == o.v[0] && v[1] == o.v[1] && v[2] == o.v[2] && part == o.part && index == o.index;
    }
};
struct Recorder : btTriangleCallback {
    std::vector<Triangle> seen;
    void processTriangle(btVector3* t, int part, int index) override { seen.push_back({{t[0], t[1], t[2]}, part, index}); }
};

std::vector<Triangle> Walk(const HeightFieldShape& field, const btVector3& low, const btVector3& high, bool grid) {
    Recorder r;
    if (grid)
        field.processAllTriangles(&r, low, high);
    else
        field.btHeightfieldTerrainShape::processAllTriangles(&r, low, high);
    return r.seen;
}

// A 33 x 33 field of hills and a flat plain, 2 m cells, 10 m high, as a
// terrain collider builds it (origin at the middle of its bounds).
struct Field {
    static constexpr int kSide = 33;
    std::vector<float> heights = std::vector<float>(kSide * kSide);
    HeightFieldShape shape{kSide, kSide, heights.data(), 0.0f, 1.0f};
    Field() {
        for (int z = 0; z < kSide; ++z)
            for (int x = 0; x < kSide; ++x)
                heights[z * kSide + x] = x < 12 ? 0.3f : 0.5f + 0.5f * std::sin(0.4f * x) * std::cos(0.3f * z);
        shape.setLocalScaling(btVector3(2, 10, 2));
    }
};

// The walk with the bounds grid hands over exactly the triangles, in exactly the
// order, of Bullet's own walk, for boxes above, below, inside and beside the
// field, on block edges, and beyond its ends.
TEST(HeightFieldShapeTest, TheWalkSeesTheSameTrianglesAsWithoutTheGrid) {
    Field f;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> at(-40, 40), up(-12, 12), size(0.01f, 9);
    int skipped = 0, walked = 0;
    for (int i = 0; i < 4000; ++i) {
        const btVector3 low(at(rng), up(rng), at(rng));
        const btVector3 high = low + btVector3(size(rng), size(rng) * 0.3f, size(rng));
        const auto base = Walk(f.shape, low, high, false);
        ASSERT_EQ(Walk(f.shape, low, high, true), base) << i;
        (base.empty() ? skipped : walked)++;
    }
    EXPECT_GT(skipped, 100);
    EXPECT_GT(walked, 100);
    // Exactly on the plain's height (0.3 of 10, about the middle at 5: near -2), and either side.
    btVector3 corner;
    f.shape.getVertex(0, 0, corner);
    const float plain = corner.getY();
    for (float y : {plain, std::nextafter(plain, 0.0f), std::nextafter(plain, -10.0f)}) {
        const btVector3 low(-32, y, -30), high(-24, y + 0.5f, -10);
        EXPECT_EQ(Walk(f.shape, low, high, true), Walk(f.shape, low, high, false)) << y;
        const btVector3 below(-32, y - 0.5f, -30), under(-24, y, -10);
        EXPECT_EQ(Walk(f.shape, below, under, true), Walk(f.shape, below, under, false)) << y;
    }
    // A box that is not a number, or turned over, takes the full walk.
    const float nan = std::nanf("");
    EXPECT_EQ(Walk(f.shape, btVector3(nan, 0, 0), btVector3(1, 1, 1), true),
              Walk(f.shape, btVector3(nan, 0, 0), btVector3(1, 1, 1), false));
    EXPECT_EQ(Walk(f.shape, btVector3(5, 0, 5), btVector3(-5, 1, -5), true),
              Walk(f.shape, btVector3(5, 0, 5), btVector3(-5, 1, -5), false));
}

// The heights are read where they lie: after an edit and a rebuild the grid
// follows them, so a box over a raised spot meets its triangles.
TEST(HeightFieldShapeTest, ARebuildAfterAnEditFollowsTheNewHeights) {
    Field f;
    const btVector3 low(-31, 4, -31), high(-29, 5, -29); // over the plain at -2, by the corner
    EXPECT_TRUE(Walk(f.shape, low, high, true).empty());
    f.heights[0] = 0.95f; // the corner rises to 4.5
    f.shape.RebuildBounds();
    const auto seen = Walk(f.shape, low, high, true);
    EXPECT_FALSE(seen.empty());
    EXPECT_EQ(seen, Walk(f.shape, low, high, false));
}

} // namespace
