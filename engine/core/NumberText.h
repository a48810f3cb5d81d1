#pragma once

// Numbers as stored text: one fixed format on every device, whatever its language
// settings. Written with "." as the decimal mark, no digit grouping, and the shortest
// digits that read back to the same value; read back exactly.
//
// Reading accepts what std::from_chars accepts (an optional '-', digits, for floating
// point also a fraction, an exponent, "inf", "infinity" and "nan" in any case), with
// ASCII white space around it ignored. It fails, leaving the output unchanged, on empty
// text, on any other character before or after the number (a leading '+' included),
// and on a number out of the type's range (too large, or so small that it would read
// as 0). Not-a-number is written "nan" whatever its sign and reads back as a quiet NaN;
// infinities are written "inf" and "-inf"; -0 keeps its sign ("-0").

#include <string>
#include <string_view>
#include <vector>

namespace engine {

std::string FormatFloat(float value);
std::string FormatDouble(double value);
std::string FormatInt(long long value);
// Fixed-point text with exactly `decimals` digits after the point ("F2": 1.5 gives
// "1.50"), rounded from the value's exact binary value to the nearer result, a value
// exactly halfway away from zero ("F0": 2.5 gives "3", -2.5 "-3"); no digit grouping.
std::string FormatFixed(double value, int decimals);

bool ParseFloat(std::string_view text, float& out);
bool ParseDouble(std::string_view text, double& out);
bool ParseInt(std::string_view text, int& out);
bool ParseLong(std::string_view text, long long& out);

// The parts between separators, empty ones included: "a__b" gives "a", "", "b" and the
// empty text gives one empty part. The parts view into text.
std::vector<std::string_view> SplitText(std::string_view text, char separator);
std::string JoinText(const std::vector<std::string>& parts, char separator);

} // namespace engine
