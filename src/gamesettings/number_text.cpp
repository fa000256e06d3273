#include "gamesettings/number_text.h"

#include "platform/errors/launcher_error.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace vk2l {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The value is worked out as if in base 16 and the base decides at the end, so 'a' gives 10 in
// base 16 but -1 in base 10. A character that is no digit at all also gives -1.
int digitValue(char c, int base)
{
    int value = -1;
    if (isDigit(c))
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// Exponents far beyond any double are held at this size so that sums cannot overflow.
constexpr long long exponentLimit = 1'000'000;

} // namespace

std::optional<int> parseInteger(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        negative = text[at++] == '-';
    int base = 10;
    // The prefix is looked for after the sign, so "-$10" is -16. A prefix with nothing behind it
    // is refused just below, as a lone sign is.
    if (at < text.size() && text[at] == '$') {
        base = 16;
        ++at;
    } else if (text.size() - at >= 2 && text[at] == '0' && (text[at + 1] == 'x' || text[at + 1] == 'X')) {
        base = 16;
        at += 2;
    }
    if (at == text.size())
        return std::nullopt;
    long long magnitude = 0;
    for (; at < text.size(); ++at) {
        const int digit = digitValue(text[at], base);
        if (digit < 0)
            return std::nullopt;
        magnitude = magnitude * base + digit;
        // The magnitude may reach 2147483648, one more than INT_MAX, because "-2147483648" is
        // valid; the same digits without the minus fail the INT_MAX test after the loop. Checking
        // after each digit keeps the long long from overflowing however long the text is, and
        // "$FFFFFFFF" is refused instead of wrapping to -1.
        if (magnitude > -static_cast<long long>(INT_MIN))
            return std::nullopt;
    }
    const long long value = negative ? -magnitude : magnitude;
    if (value > INT_MAX)
        return std::nullopt;
    return static_cast<int>(value);
}

int StrToInt(const std::string& text)
{
    const std::optional<int> value = parseInteger(text);
    if (!value)
        throw LauncherError("'" + text + "' is not a valid integer value");
    return *value;
}

// Whole and fraction digits go into one string, and each fraction digit lowers the exponent by
// one. "1.50E2" collects "150" with exponent -2, the written exponent brings that to 0, and
// dropping the trailing zero leaves "15" with exponent 1, which is 150.
std::optional<DecimalNumber> parseDecimal(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    DecimalNumber number;
    if (at < text.size() && (text[at] == '+' || text[at] == '-'))
        number.negative = text[at++] == '-';
    std::string digits;
    long long exponent = 0;
    while (at < text.size() && isDigit(text[at]))
        digits += text[at++];
    if (at < text.size() && text[at] == '.') {
        ++at;
        while (at < text.size() && isDigit(text[at])) {
            digits += text[at++];
            --exponent;
        }
    }
    // A lone "." or a lone sign ends here, while "5." and ".5" both pass.
    if (digits.empty())
        return std::nullopt;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool negativeExponent = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-'))
            negativeExponent = text[at++] == '-';
        if (at == text.size() || !isDigit(text[at]))
            return std::nullopt;
        long long written = 0;
        while (at < text.size() && isDigit(text[at]))
            written = std::min(written * 10 + (text[at++] - '0'), exponentLimit);
        exponent += negativeExponent ? -written : written;
    }
    if (at != text.size())
        return std::nullopt;

    const std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos)
        return DecimalNumber{}; // zero, whatever its sign
    const std::size_t last = digits.find_last_not_of('0');
    // Each trailing zero cut off raises the exponent by one, which keeps the value the same.
    // scaledPosition relies on the cut when it looks for a remainder.
    exponent += static_cast<long long>(digits.size() - 1 - last);
    number.digits = digits.substr(first, last + 1 - first);
    number.exponent = static_cast<int>(std::clamp(exponent, -exponentLimit, exponentLimit));
    return number;
}

std::optional<double> toDouble(const DecimalNumber& number)
{
    if (number.digits.empty())
        return 0.0;
    // The power of ten of the leading digit decides overflow and underflow before any parsing.
    const long long magnitude = static_cast<long long>(number.digits.size()) + number.exponent;
    if (magnitude > 400)
        return std::nullopt;
    double value = 0.0;
    if (magnitude >= -400) {
        const std::string text = number.digits + "e" + std::to_string(number.exponent);
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::scientific);
        // from_chars reports overflow and underflow with the same error, so the magnitude tells
        // them apart: "1e309" has magnitude 310 and is refused, "1e-330" has -329 and becomes
        // zero.
        if (error == std::errc::result_out_of_range) {
            if (magnitude > 0)
                return std::nullopt;
            value = 0.0;
        } else if (error != std::errc() || end != text.data() + text.size()) {
            return std::nullopt;
        }
    }
    return number.negative ? -value : value;
}

std::optional<double> parseFloat(std::string_view text)
{
    const std::optional<DecimalNumber> number = parseDecimal(text);
    if (!number)
        return std::nullopt;
    return toDouble(*number);
}

int scaledPosition(const DecimalNumber& number, int power, ScaledRounding rounding, int maximum)
{
    // Every negative number truncates or rounds to zero or below, the bottom of every bar.
    if (number.digits.empty() || number.negative)
        return 0;
    const auto& digits = number.digits;
    const auto size = static_cast<long long>(digits.size());
    // The count of digits left of the point after scaling, zero or negative when the result is
    // below 1. For 0.125 and power 2 the digits are "125" and the exponent -3, so 3 - 3 + 2 = 2:
    // the whole part is 12 and the first fraction digit 5.
    const long long wholeDigits = size + number.exponent + power;
    if (wholeDigits > 9) // a billion or more is above every bar's range
        return maximum;
    // Places outside the stored digits read as 0. 3 × 100 needs three whole digits but stores one;
    // 0.0005 × 100 has wholeDigits -1, and the place asked for there is the 0 right after the
    // point in 0.05.
    const auto digitAt = [&](long long index) { return index >= 0 && index < size ? digits[index] - '0' : 0; };

    long long whole = 0;
    for (long long index = 0; index < wholeDigits; ++index)
        whole = whole * 10 + digitAt(index);
    if (rounding == ScaledRounding::NearestHalfEven) {
        const int firstFraction = digitAt(wholeDigits);
        // The digits carry no trailing zeros, so any digit after the first fraction digit is a remainder.
        const bool moreAfterIt = size - 1 > wholeDigits;
        // A 5 with nothing behind it is an exact half and goes to the even neighbour, so 12.5
        // stays 12, while 12.51 has a remainder and becomes 13.
        if (firstFraction > 5 || (firstFraction == 5 && (moreAfterIt || whole % 2 == 1)))
            ++whole;
    }
    return static_cast<int>(std::clamp<long long>(whole, 0, maximum));
}

std::string FloatToStr(double value)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value > 0 ? "INF" : "-INF";
    if (value == 0.0)
        return "0";

    // to_chars rounds correctly to 15 significant digits and never looks at the locale.
    char buffer[64];
    // Fourteen digits after the point and one before it make the 15. Rounding happens before the
    // exponent is read, so 999999999999999.9 arrives as 1.00000000000000e+15 and is written
    // "1E15".
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    const std::string_view scientific(buffer, static_cast<std::size_t>(result.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits;
    for (const char c : scientific.substr(0, e))
        if (isDigit(c))
            digits += c;
    digits.erase(digits.find_last_not_of('0') + 1);
    const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

    std::string text = value < 0 ? "-" : "";
    if (exponent >= -4 && exponent < 15) {
        if (exponent < 0) {
            // 0.05 has digits "5" and exponent -2, so one zero goes in between.
            text += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
        } else {
            const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
            // 1200 has digits "12" and four whole places, so two zeros are added back; 1234.5 has
            // five digits and is split after the fourth.
            if (digits.size() <= wholeDigits)
                text += digits + std::string(wholeDigits - digits.size(), '0');
            else
                text += digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
        }
    } else {
        text += digits.substr(0, 1);
        // Appended piece by piece: GCC 12 takes "literal" + temporary string for an overlapping
        // copy in optimised builds (-Wrestrict), which it is not.
        if (digits.size() > 1)
            text.append(".").append(digits, 1);
        text.append("E").append(std::to_string(exponent));
    }
    return text;
}

std::string thousandthsText(long long thousandths)
{
    // Negating in unsigned arithmetic also works for the smallest long long, whose positive
    // counterpart a long long cannot hold.
    const unsigned long long magnitude = thousandths < 0 ? 0ULL - static_cast<unsigned long long>(thousandths)
                                                         : static_cast<unsigned long long>(thousandths);
    std::string fraction = std::to_string(magnitude % 1000);
    // Without the padding, 5 thousandths would read as "0.5" instead of "0.005".
    fraction.insert(0, 3 - fraction.size(), '0');
    std::string text = thousandths < 0 ? "-" : ""; // built by appending, as in FloatToStr
    return text.append(std::to_string(magnitude / 1000)).append(".").append(fraction);
}

} // namespace vk2l
