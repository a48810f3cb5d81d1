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
    if (decimals < 0) decimals = 0;
    // Rounded from the exact expansion written a good many places further: to the nearer
    // result, and a value exactly halfway away from zero (2.5 gives "3", 0.125 to two
    // places "0.13"), as fixed-point display text conventionally does.
    constexpr int kExtra = 25;
    std::string exact(static_cast<std::size_t>(340 + decimals + kExtra), '\0');
    const auto result = std::to_chars(exact.data(), exact.data() + exact.size(), value,
                                      std::chars_format::fixed, decimals + kExtra);
    if (result.ec != std::errc()) return FormatDouble(value);
    exact.resize(static_cast<std::size_t>(result.ptr - exact.data()));
    const std::size_t point = exact.find('.');
    const std::size_t cut = point + 1 + static_cast<std::size_t>(decimals); // first dropped digit
    // A first dropped digit of 5 means halfway or beyond: either way the magnitude goes up.
    // (A value just below halfway cannot show a 5 there: it lies at least one step of its
    // binary precision below, which is far larger than the last place written.)
    const bool up = exact[cut] >= '5';
    std::string text = exact.substr(0, decimals == 0 ? point : cut);
    if (up) {
        std::size_t i = text.size();
        while (i > 0) {
            char& c = text[--i];
            if (c == '.') continue;
            if (c == '-') {
                ++i;
                break;
            }
            if (c != '9') {
                ++c;
                return text;
            }
            c = '0';
        }
        text.insert(i, 1, '1'); // every digit carried: one more place in front
    }
    return text;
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
