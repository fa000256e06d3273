/*
 * Keeps the memo's current lines and, apart from them, the notes of the last scan. showScan
 * replaces both; showMod builds the lines anew from the mod and those notes, so nothing of the mod
 * shown before remains.
 */
#include "views/memo.h"

#include "session/texts.h"
#include "views/window_texts.h"

#include <algorithm>

namespace vk2l {

Memo::Memo() : lines_{texts::welcome} {}

void Memo::showScan(const ModScanResult& result, std::size_t modCount, const std::filesystem::path& modDir)
{
    lines_ = scanMemo(result, modCount, modDir);
    // Past the two welcome lines, the memo holds what the player should not lose with a click.
    notes_.assign(lines_.begin() + std::min<std::ptrdiff_t>(2, std::ssize(lines_)), lines_.end());
}

void Memo::showMod(const ModINFO& mod) { lines_ = modMemo(mod, notes_); }

std::string Memo::text() const { return memoText(lines_); }

std::string memoText(const std::vector<std::string>& lines)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i == 0 ? "" : "\n") + lines[i];
    return text;
}

std::vector<std::string> modMemo(const ModINFO& mod, const std::vector<std::string>& scanNotes)
{
    // A missing readme counts as no lines, so the memo then starts with the blank line when there
    // are notes.
    std::vector<std::string> lines = mod.Readme.value_or(std::vector<std::string>{});
    if (!scanNotes.empty())
        lines.emplace_back();
    lines.insert(lines.end(), scanNotes.begin(), scanNotes.end());
    return lines;
}

} // namespace vk2l
