#pragma once

#include "engine/core/math/Color.h"
#include "engine/core/math/Vector3.h"

#include <vector>

namespace engine {

// The shapes an editor would draw over the scene. Nothing is drawn: each call
// is recorded with the colour in effect, for tests and tools to read. The
// record starts empty in each new world.
class Gizmos {
public:
    struct Shape {
        enum Kind { Line, WireSphere } kind;
        Vector3 from; // the line's start, or the sphere's centre
        Vector3 to;   // the line's end
        float radius = 0.0f;
        Color color;
    };

    static const Color& GetColor();
    static void SetColor(const Color& color);
    static void DrawLine(const Vector3& from, const Vector3& to);
    static void DrawWireSphere(const Vector3& center, float radius);

    static const std::vector<Shape>& Drawn();
    static void Clear();
    // Back to white with nothing drawn.
    static void Reset();
};

} // namespace engine
