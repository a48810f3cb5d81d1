#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector2.h"
#include "engine/core/math/Vector3.h"

#include <array>
#include <vector>

namespace engine {

// One vertex of a user-interface element's mesh, in the element's local space.
struct UIVertex {
    Vector3 position;
    Color color = Color::White();
    Vector2 uv0;

    friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

// The mesh of a user-interface element while it is built: vertices and the
// triangles over them. Mesh effects read it as a triangle stream (three
// vertices per triangle), change it, and build it again from the stream.
class VertexHelper {
public:
    void Clear();
    int CurrentVertCount() const { return static_cast<int>(vertices_.size()); }
    int CurrentIndexCount() const { return static_cast<int>(indices_.size()); }

    void AddVert(const UIVertex& v) { vertices_.push_back(v); }
    void AddVert(const Vector3& position, const Color& color, const Vector2& uv0);
    void AddTriangle(int a, int b, int c);
    // A quad of four vertices in order around it: two triangles (0, 1, 2) and (2, 3, 0).
    void AddUIVertexQuad(const std::array<UIVertex, 4>& quad);
    // Appends triangles given as a stream of three vertices each.
    void AddUIVertexTriangleStream(const std::vector<UIVertex>& stream);
    // The triangles as a stream: three vertices per triangle, shared vertices repeated.
    void GetUIVertexStream(std::vector<UIVertex>& stream) const;

    void PopulateUIVertex(UIVertex& vertex, int index) const { vertex = vertices_.at(index); }
    void SetUIVertex(const UIVertex& vertex, int index) { vertices_.at(index) = vertex; }

    const std::vector<UIVertex>& Vertices() const { return vertices_; }
    const std::vector<int>& Indices() const { return indices_; }

private:
    std::vector<UIVertex> vertices_;
    std::vector<int> indices_;
};

} // namespace engine
