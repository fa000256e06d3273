/*
 * Checks UTF-8, converts code page 437 and wide characters to it, and makes bytes printable for
 * messages. Both converters work out one code point at a time and hand it to a shared encoder that
 * checks nothing, so they must pass only code points UTF-8 can hold. Both escapers share one loop
 * and differ only in the bytes they pick. No state is kept between calls.
 */
#include "platform/text/utf8_text.h"

#include <array>
#include <cstdint>

namespace vk2l {

namespace {

// text with each byte that escape picks written as \xHH.
template <typename Pick>
std::string escapedWhere(std::string_view text, Pick escape)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        // Unsigned, because the range tests and the table index need bytes from 0x80 up to stay
        // positive where char is signed. 0x0A comes out as \x0A.
        const auto byte = static_cast<unsigned char>(c);
        if (escape(byte)) {
            out += "\\x";
            out += hex[byte >> 4];
            out += hex[byte & 0x0F];
        } else {
            out += c;
        }
    }
    return out;
}

// The point must be at most 0x10FFFF and no surrogate. 0xE9, for example, takes two bytes: 0xC0 |
// 3 and 0x80 | 0x29, giving C3 A9.
void appendUtf8(std::string& out, std::uint32_t point)
{
    if (point < 0x80) {
        out += static_cast<char>(point);
    } else if (point < 0x800) {
        out += static_cast<char>(0xC0 | (point >> 6));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
        out += static_cast<char>(0xE0 | (point >> 12));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (point >> 18));
        out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (point & 0x3F));
    }
}

// Code page 437's upper half, 0x80 to 0xFF.
constexpr std::array<std::uint16_t, 128> cp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC,
    0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310,
    0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C,
    0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF,
    0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2,
    0x25A0, 0x00A0};

} // namespace

bool isUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        std::uint32_t point = 0;
        if (byte < 0x80) {
            ++i;
            continue;
        }
        if ((byte & 0xE0) == 0xC0) {
            length = 2;
            point = byte & 0x1F;
        } else if ((byte & 0xF0) == 0xE0) {
            length = 3;
            point = byte & 0x0F;
        } else if ((byte & 0xF8) == 0xF0) {
            length = 4;
            point = byte & 0x07;
        } else {
            return false;
        }
        // Must come before the loop below, which reads up to text[i + length - 1]; a sequence cut
        // off by the end of the text fails here.
        if (i + length > text.size())
            return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            point = (point << 6) | (next & 0x3F);
        }
        // Indexed by length, which is 2 to 4 here. C0 80 decodes to 0, below 0x80, so it is
        // refused as overlong.
        constexpr std::array<std::uint32_t, 5> shortest = {0, 0, 0x80, 0x800, 0x10000};
        if (point < shortest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return false;
        i += length;
    }
    return true;
}

std::string utf8FromCodePage437(std::string_view bytes)
{
    std::string out;
    // Only a first guess: table values from 0x0800 up, such as 0x2591, take three bytes, and the
    // string may then grow.
    out.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        appendUtf8(out, byte < 0x80 ? byte : cp437High[byte - 0x80]);
    }
    return out;
}

std::string utf8FromWide(std::wstring_view wide)
{
    std::string out;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        auto point = static_cast<std::uint32_t>(wide[i]);
        if constexpr (sizeof(wchar_t) == 2) {
            if (point >= 0xD800 && point <= 0xDBFF && i + 1 < wide.size()) {
                const auto low = static_cast<std::uint32_t>(wide[i + 1]);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of
                    // i then skips the low half.
                    point = 0x10000 + ((point - 0xD800) << 10) + (low - 0xDC00);
                    ++i;
                }
            }
        }
        // A surrogate that gets this far had no partner. One bad character drops the whole result,
        // including what was already converted.
        if (point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
            return {};
        appendUtf8(out, point);
    }
    return out;
}

std::string escapedBytes(std::string_view bytes)
{
    // The backslash is escaped too, so a name holding the literal text \x41 shows as \x5Cx41 and
    // cannot be mistaken for an escaped byte.
    return escapedWhere(bytes, [](unsigned char byte) { return byte < 0x20 || byte >= 0x7F || byte == '\\'; });
}

std::string escapedControls(std::string_view name)
{
    // Bytes from 0x80 up pass, which keeps multi-byte characters whole; so does the backslash,
    // which keeps paths readable.
    return escapedWhere(name, [](unsigned char byte) { return byte < 0x20 || byte == 0x7F; });
}

} // namespace vk2l
