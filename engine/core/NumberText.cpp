#include "engine/core/NumberText.h"

#include <charconv>
#include <cmath>
#include <type_traits>

namespace engine {

namespace {

constexpr std::string_view kWhiteSpace = " \t\n\r\f\v";

std::string_view Trim(std::string_view text) {
    std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    std::size_t last = text.find_last_not_of(kWhiteSpace);
    return text.substr(first, last - first + 1);
}

template <typename T>
std::string Format(T value) {
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(value)) return "nan";
    }
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error; // 64 characters hold any float, double or long long
    return std::string(buffer, end);
}

template <typename T>
bool Parse(std::string_view text, T& out) {
    text = Trim(text);
    if (text.empty()) return false;
    T value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = value;
    return true;
}

} // namespace

std::string FormatFloat(float value) {
    return Format(value);
}
std::string FormatDouble(double value) {
    return Format(value);
}
std::string FormatInt(long long value) {
    return Format(value);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return FormatDouble(value);
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals < 0 ? 0 : decimals);
    if (result.ec != std::errc()) return FormatDouble(value);
    return std::string(buffer, result.ptr);
}

bool ParseFloat(std::string_view text, float& out) {
    return Parse(text, out);
}
bool ParseDouble(std::string_view text, double& out) {
    return Parse(text, out);
}
bool ParseInt(std::string_view text, int& out) {
    return Parse(text, out);
}
bool ParseLong(std::string_view text, long long& out) {
    return Parse(text, out);
}

std::vector<std::string_view> SplitText(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string JoinText(const std::vector<std::string>& parts, char separator) {
    std::string joined;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) joined += separator;
        joined += parts[i];
    }
    return joined;
}

} // namespace engine
