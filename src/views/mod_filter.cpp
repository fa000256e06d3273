#include "views/mod_filter.h"

#include <algorithm>
#include <cstdint>

namespace vk2l {

namespace {

// One character of UTF-8 text; a byte that starts no valid sequence stands for itself (kept
// apart from every letter), so a name that is not UTF-8 still filters by its bytes.
std::vector<char32_t> characters(std::string_view text)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        std::size_t length = byte < 0x80 ? 1 : (byte >> 5) == 0x6 ? 2 : (byte >> 4) == 0xE ? 3 : (byte >> 3) == 0x1E ? 4 : 0;
        char32_t code = length == 1 ? byte : length == 2 ? byte & 0x1F : length == 3 ? byte & 0x0F : byte & 0x07;
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            code = (code << 6) | (next & 0x3F);
        }
        if (!valid) {
            out.push_back(0x110000 + byte); // outside Unicode: equal only to the same byte
            ++i;
            continue;
        }
        out.push_back(code);
        i += length;
    }
    return out;
}

// Simple case folding for the scripts mod names are written in: ASCII, Latin-1, Latin
// Extended-A, Greek and Cyrillic capitals to their small letters.
char32_t folded(char32_t c)
{
    if (c >= U'A' && c <= U'Z')
        return c + 32;
    if (c < 0x80)
        return c;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 32;
    if (c >= 0x100 && c <= 0x17F) {
        if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F)
            return c == 0x17F ? U's' : c; // the long s folds; the dotted and dotless i stay
        // Pairs run capital/small from U+0100 to U+0137 and from U+014A to U+0177; in between and
        // after them the capital is the odd one.
        if ((c <= 0x137) || (c >= 0x14A && c <= 0x177))
            return (c % 2 == 0) ? c + 1 : c;
        if (c == 0x178)
            return 0xFF;
        return (c % 2 == 1) ? c + 1 : c;
    }
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2)
        return c + 32;
    if (c == 0x3C2)
        return 0x3C3; // final sigma
    if (c >= 0x410 && c <= 0x42F)
        return c + 32;
    if (c >= 0x400 && c <= 0x40F)
        return c + 80;
    return c;
}

std::vector<char32_t> foldedCharacters(std::string_view text)
{
    std::vector<char32_t> out = characters(text);
    std::transform(out.begin(), out.end(), out.begin(), folded);
    return out;
}

} // namespace

bool modFilterPasses(std::string_view name, std::string_view filter)
{
    if (filter.empty())
        return true;
    const std::vector<char32_t> haystack = foldedCharacters(name);
    const std::vector<char32_t> needle = foldedCharacters(filter);
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

std::vector<bool> shownRows(const std::vector<std::string>& names, std::string_view filter)
{
    std::vector<bool> shown;
    shown.reserve(names.size());
    if (filter.empty())
        return std::vector<bool>(names.size(), true);
    const std::vector<char32_t> needle = foldedCharacters(filter);
    for (const std::string& name : names) {
        const std::vector<char32_t> haystack = foldedCharacters(name);
        shown.push_back(std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end());
    }
    return shown;
}

std::vector<std::size_t> shownRowIndices(const std::vector<bool>& shown)
{
    std::vector<std::size_t> rows;
    for (std::size_t row = 0; row < shown.size(); ++row) {
        if (shown[row])
            rows.push_back(row);
    }
    return rows;
}

std::optional<std::size_t> shownRow(const std::vector<bool>& shown, std::ptrdiff_t from, int step)
{
    for (std::ptrdiff_t row = from; row >= 0 && row < std::ssize(shown); row += step) {
        if (shown[static_cast<std::size_t>(row)])
            return static_cast<std::size_t>(row);
    }
    return std::nullopt;
}

std::optional<std::size_t> currentRowAfterFilter(const std::vector<bool>& shown, std::optional<std::size_t> current)
{
    if (!current || *current >= shown.size() || shown[*current])
        return current;
    return shownRow(shown, 0, 1);
}

std::optional<std::size_t> firstShownRow(const std::vector<bool>& shown) { return shownRow(shown, 0, 1); }

std::optional<std::size_t> lastShownRow(const std::vector<bool>& shown)
{
    return shownRow(shown, std::ssize(shown) - 1, -1);
}

std::optional<ModMoveRequest> keyboardMove(const std::vector<bool>& shown, std::optional<std::size_t> current, bool up)
{
    if (!current || *current >= shown.size())
        return std::nullopt;
    const auto row = static_cast<std::ptrdiff_t>(*current);
    const std::optional<std::size_t> other = shownRow(shown, up ? row - 1 : row + 1, up ? -1 : 1);
    if (!other)
        return std::nullopt;
    return ModMoveRequest{*current, up ? ModMove::Before : ModMove::After, *other};
}

std::optional<ModMoveRequest> dropMove(const std::vector<bool>& shown, std::size_t dragged,
                                       std::optional<std::size_t> onRow, bool upperHalf)
{
    if (dragged >= shown.size())
        return std::nullopt;
    ModMoveRequest request{dragged, upperHalf ? ModMove::Before : ModMove::After, 0};
    if (onRow && *onRow < shown.size()) {
        request.other = *onRow;
    } else {
        // Past the rows shown: after the last one shown (hidden rows keep their places).
        const std::optional<std::size_t> last = lastShownRow(shown);
        if (!last)
            return std::nullopt;
        request = {dragged, ModMove::After, *last};
    }
    if (request.other == dragged)
        return std::nullopt;
    return request;
}

} // namespace vk2l
