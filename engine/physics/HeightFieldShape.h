#pragma once

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <vector>

namespace engine::physics_detail {

// The terrain's collision shape: Bullet's height field with a coarse grid of the
// heights' bounds in front of its triangle walk. Most queries (a creature's box
// hovering over the ground, a sphere in the air) lie wholly above or below every
// triangle under them; the walk would build each of those triangles only to
// reject it by its height, so such a query returns at once. Every other query
// takes the full walk unchanged: a callback sees the same triangles, in the same
// order, as without the grid.
//
// The heights are read where they lie (the terrain's own array): after an edit,
// RebuildBounds must run before the next query.
class HeightFieldShape final : public btHeightfieldTerrainShape {
public:
    // A `width` x `length` grid of float heights, row by row, y up. The bounds are
    // built by setLocalScaling (until then every query takes the full walk).
    HeightFieldShape(int width, int length, const float* heights, float minHeight, float maxHeight);

    void processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                             const btVector3& aabbMax) const override;
    void setLocalScaling(const btVector3& scaling) override;
    // The bounds grid and Bullet's own ray accelerator, from the heights as they are now.
    void RebuildBounds();

    // Columns and rows of grid cells a block of the bounds grid covers.
    static constexpr int kBlock = 4;

private:
    // True when the box lies above (or below) every vertex of the blocks that
    // hold the cells the triangle walk would visit for it.
    bool ClearOfEveryTriangle(const btVector3& aabbMin, const btVector3& aabbMax) const;

    struct Bounds {
        float low, high;
    };
    std::vector<Bounds> blocks_; // row-major, blocksAcross_ to a row
    int blocksAcross_ = 0;
    int blocksAlong_ = 0;
};

} // namespace engine::physics_detail
