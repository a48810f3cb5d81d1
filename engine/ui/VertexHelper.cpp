/*
 * Builds a mesh as a vertex list plus an index list, and turns it into and out of a flat stream in
 * which a quad's 4 shared vertices become 6.
 */
#include "engine/ui/VertexHelper.h"

namespace engine {

void VertexHelper::Clear() {
    vertices_.clear();
    indices_.clear();
}

void VertexHelper::AddVert(const Vector3& position, const Color& color, const Vector2& uv0) {
    vertices_.push_back({position, color, uv0});
}

void VertexHelper::AddTriangle(int a, int b, int c) {
    indices_.insert(indices_.end(), {a, b, c});
}

void VertexHelper::AddUIVertexQuad(const std::array<UIVertex, 4>& quad) {
    // Taken before the insert, so the indices count from the quad's first vertex: with 6 vertices
    // present, the triangles are (6, 7, 8) and (8, 9, 6).
    const int start = CurrentVertCount();
    vertices_.insert(vertices_.end(), quad.begin(), quad.end());
    AddTriangle(start, start + 1, start + 2);
    AddTriangle(start + 2, start + 3, start);
}

void VertexHelper::AddUIVertexTriangleStream(const std::vector<UIVertex>& stream) {
    const int start = CurrentVertCount();
    const int whole = static_cast<int>(stream.size()) / 3 * 3; // a partial triangle at the end is dropped
    vertices_.insert(vertices_.end(), stream.begin(), stream.begin() + whole);
    for (int i = 0; i < whole; ++i) indices_.push_back(start + i);
}

void VertexHelper::GetUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    stream.reserve(indices_.size());
    // AddTriangle stores indices unchecked; at() throws here for one without a vertex.
    for (int i : indices_) stream.push_back(vertices_.at(i));
}

} // namespace engine
