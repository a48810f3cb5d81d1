/*
 * Turns JSON colours, bounds and float lists into engine values, and builds the error text for
 * values of the wrong shape. The Load methods parse into locals and assign the output as their
 * last step, so a failed load leaves the field as it was. Bad input goes through FailType, which
 * ends in LoadContext::Fail and throws, so the code after a failed check never runs.
 */
#include "engine/scene/FieldTraits.h"

#include <cstdlib>

namespace engine {
namespace detail {

void FailType(LoadContext& ctx, const nlohmann::json& value, const char* expected) {
    std::string shown = value.dump();
    // Keeps long values from flooding the message: 57 characters plus the three dots make exactly
    // 60.
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    ctx.Fail(std::string("expected ") + expected + ", found " + shown);
}

float LoadFloat(const nlohmann::json& value, LoadContext& ctx) {
    if (!value.is_number()) FailType(ctx, value, "a number");
    return value.get<float>();
}

// Writes value.size() floats, so `out` needs room for maxCount and the caller presets the optional
// ones. A bad element is reported by showing the whole array.
void LoadFloats(const nlohmann::json& value, LoadContext& ctx, float* out, std::size_t minCount,
                std::size_t maxCount, const char* expected) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount)
        FailType(ctx, value, expected);
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) FailType(ctx, value, expected);
        out[i] = value[i].get<float>();
    }
}

} // namespace detail

namespace {
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}
} // namespace

void FieldTraits<Color>::Load(Color& out, const nlohmann::json& value, LoadContext& ctx) {
    if (value.is_string()) {
        const std::string& s = value.get_ref<const std::string&>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
            float parts[4] = {1, 1, 1, 1};
            bool ok = true;
            // Each pass reads one pair of digits after the '#'. "#FF8000" has 7 characters, so i
            // takes 0, 2 and 4 and gives 1, 128/255 and 0, with alpha left at 1; a 9-character
            // text adds i = 6 for alpha.
            for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
                const int hi = HexDigit(s[i + 1]);
                const int lo = HexDigit(s[i + 2]);
                if (hi < 0 || lo < 0)
                    ok = false;
                else
                    parts[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
            }
            if (ok) {
                out = Color(parts[0], parts[1], parts[2], parts[3]);
                return;
            }
        }
        detail::FailType(ctx, value, "a colour [r, g, b(, a)] or \"#RRGGBB(AA)\"");
    }
    float f[4] = {0, 0, 0, 1};
    detail::LoadFloats(value, ctx, f, 3, 4, "a colour [r, g, b(, a)] or \"#RRGGBB(AA)\"");
    out = Color(f[0], f[1], f[2], f[3]);
}

void FieldTraits<Bounds>::Load(Bounds& out, const nlohmann::json& value, LoadContext& ctx) {
    if (!value.is_object() || !value.contains("center") || !value.contains("size"))
        detail::FailType(ctx, value, "{\"center\": [x, y, z], \"size\": [x, y, z]}");
    Vector3 c, s;
    {
        // The inner block pops "center" before "size" is pushed; otherwise an error in the size
        // would be located at "center.size".
        auto f = ctx.Field("center");
        FieldTraits<Vector3>::Load(c, value["center"], ctx);
    }
    {
        auto f = ctx.Field("size");
        FieldTraits<Vector3>::Load(s, value["size"], ctx);
    }
    out = Bounds(c, s);
}

nlohmann::json FieldTraits<Bounds>::Save(const Bounds& b) {
    return {{"center", FieldTraits<Vector3>::Save(b.center)}, {"size", FieldTraits<Vector3>::Save(b.Size())}};
}

} // namespace engine
