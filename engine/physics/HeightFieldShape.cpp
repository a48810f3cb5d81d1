#include "engine/physics/HeightFieldShape.h"

#include <algorithm>
#include <cmath>

namespace engine::physics_detail {

HeightFieldShape::HeightFieldShape(int width, int length, const float* heights, float minHeight, float maxHeight)
    : btHeightfieldTerrainShape(width, length, heights, minHeight, maxHeight, 1, false) {}

void HeightFieldShape::setLocalScaling(const btVector3& scaling) {
    btHeightfieldTerrainShape::setLocalScaling(scaling);
    RebuildBounds();
}

void HeightFieldShape::RebuildBounds() {
    buildAccelerator();
    // Block b spans vertices [b * kBlock, b * kBlock + kBlock]: its cells and the far edge they share.
    const int lastX = m_heightStickWidth - 1;
    const int lastZ = m_heightStickLength - 1;
    blocksAcross_ = std::max(1, (lastX + kBlock - 1) / kBlock);
    blocksAlong_ = std::max(1, (lastZ + kBlock - 1) / kBlock);
    blocks_.clear();
    blocks_.reserve(static_cast<std::size_t>(blocksAcross_) * static_cast<std::size_t>(blocksAlong_));
    for (int bz = 0; bz < blocksAlong_; ++bz)
        for (int bx = 0; bx < blocksAcross_; ++bx) {
            Bounds b{INFINITY, -INFINITY};
            for (int z = bz * kBlock; z <= std::min(lastZ, bz * kBlock + kBlock); ++z)
                for (int x = bx * kBlock; x <= std::min(lastX, bx * kBlock + kBlock); ++x) {
                    btVector3 v;
                    getVertex(x, z, v);
                    b.low = std::min(b.low, static_cast<float>(v.getY()));
                    b.high = std::max(b.high, static_cast<float>(v.getY()));
                }
            blocks_.push_back(b);
        }
}

bool HeightFieldShape::ClearOfEveryTriangle(const btVector3& aabbMin, const btVector3& aabbMax) const {
    if (blocks_.empty()) return false;
    const float bottom = aabbMin.getY();
    const float top = aabbMax.getY();
    // The walk's range of vertex columns and rows: the box, unscaled and moved to the grid's
    // corner, clamped to the grid, rounded and widened by one each way. This takes two each way.
    auto range = [](float low, float high, float scale, float half, int last, int& first, int& end) {
        float a = low / scale + half;
        float b = high / scale + half;
        if (!std::isfinite(a) || !std::isfinite(b) || a > b) return false; // let the walk decide
        a = std::clamp(a, 0.0f, static_cast<float>(last));
        b = std::clamp(b, 0.0f, static_cast<float>(last));
        first = std::max(0, static_cast<int>(std::floor(a)) - 2);
        end = std::min(last, static_cast<int>(std::ceil(b)) + 2);
        return true;
    };
    int x0, x1, z0, z1;
    if (!range(aabbMin.getX(), aabbMax.getX(), m_localScaling.getX(), 0.5f * m_width, m_heightStickWidth - 1, x0,
               x1) ||
        !range(aabbMin.getZ(), aabbMax.getZ(), m_localScaling.getZ(), 0.5f * m_length, m_heightStickLength - 1,
               z0, z1))
        return false;
    const int bx0 = std::min(blocksAcross_ - 1, x0 / kBlock), bx1 = std::min(blocksAcross_ - 1, x1 / kBlock);
    const int bz0 = std::min(blocksAlong_ - 1, z0 / kBlock), bz1 = std::min(blocksAlong_ - 1, z1 / kBlock);
    for (int bz = bz0; bz <= bz1; ++bz)
        for (int bx = bx0; bx <= bx1; ++bx) {
            const Bounds& b = blocks_[static_cast<std::size_t>(bz * blocksAcross_ + bx)];
            // The walk keeps a triangle unless it lies wholly above or wholly below the box.
            if (!(b.high < bottom) && !(b.low > top)) return false;
        }
    return true;
}

void HeightFieldShape::processAllTriangles(btTriangleCallback* callback, const btVector3& aabbMin,
                                           const btVector3& aabbMax) const {
    if (ClearOfEveryTriangle(aabbMin, aabbMax)) return;
    btHeightfieldTerrainShape::processAllTriangles(callback, aabbMin, aabbMax);
}

} // namespace engine::physics_detail
