#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vk2l {

// Numbers as the game's settings file and the configuration page write them. The decimal
// separator is always ".", whatever the user's locale: the game reads the file the same way on
// every machine.

// A whole number: optional blanks, an optional sign, then decimal digits or hexadecimal digits
// after "$" or "0x". Nothing may follow. Empty when the text is not such a number or does not
// fit in 32 bits.
std::optional<int> parseInteger(std::string_view text);

// parseInteger for text the player typed: raises '<text>' is not a valid integer value.
int StrToInt(const std::string& text);

// A number written in decimal, kept as its digits so that scaling by a power of ten is exact:
// the value is digits × 10^exponent, digits without leading zeros ("" for zero).
struct DecimalNumber {
    bool negative = false;
    std::string digits;
    int exponent = 0;
};

// Optional blanks, an optional sign, digits with an optional "." (at least one digit in all),
// an optional exponent ("1.5E2"). Nothing may follow.
std::optional<DecimalNumber> parseDecimal(std::string_view text);

// The double nearest to the number; empty when it is too large for a double.
std::optional<double> toDouble(const DecimalNumber& number);

// parseDecimal, then toDouble.
std::optional<double> parseFloat(std::string_view text);

enum class ScaledRounding { NearestHalfEven, TowardZero };

// number × 10^power as a whole number, rounded or truncated on the decimal digits themselves
// (0.3 × 100 is exactly 30; 0.135 × 100 is exactly 13.5, which goes to 14), then limited to
// 0..maximum.
int scaledPosition(const DecimalNumber& number, int power, ScaledRounding rounding, int maximum);

// At most 15 significant digits, plain decimal from 0.0001 up to 15 integer digits and
// "1.5E20" / "1E-5" outside, no trailing zeros and no "." when nothing follows it.
std::string FloatToStr(double value);

// whole ÷ 10^3 with exactly three digits after the "." ("0.500" for 500).
std::string thousandthsText(long long thousandths);

} // namespace vk2l
