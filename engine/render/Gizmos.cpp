/*
 * Keeps one shared record of the current colour and the shapes drawn; Clear drops the shapes but
 * keeps the colour, while Reset restores both.
 */
#include "engine/render/Gizmos.h"

#include "engine/core/RunValues.h"

namespace engine {

namespace {
struct GizmoRecord {
    Color color = Color::White();
    std::vector<Gizmos::Shape> shapes;
};
GizmoRecord& Record() {
    static GizmoRecord record;
    return record;
}
} // namespace

ENGINE_RUN_VALUES(Gizmos::Reset)

const Color& Gizmos::GetColor() {
    return Record().color;
}
void Gizmos::SetColor(const Color& color) {
    Record().color = color;
}
void Gizmos::DrawLine(const Vector3& from, const Vector3& to) {
    // The colour is stored with the shape, so a later SetColor leaves it alone.
    Record().shapes.push_back({Shape::Line, from, to, 0.0f, Record().color});
}
void Gizmos::DrawWireSphere(const Vector3& center, float radius) {
    Record().shapes.push_back({Shape::WireSphere, center, center, radius, Record().color});
}
const std::vector<Gizmos::Shape>& Gizmos::Drawn() {
    // Refers to the live list, which later draws and Clear change.
    return Record().shapes;
}
void Gizmos::Clear() {
    Record().shapes.clear();
}
void Gizmos::Reset() {
    Record() = GizmoRecord{};
}

} // namespace engine
