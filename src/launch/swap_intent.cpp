/*
 * Turns a swap's intent into a small keyed text record and back, so that recovery can learn which
 * way an interrupted swap was going. The writer and the reader share the record's kind and its key
 * names, so a key changed on one side must change on the other.
 */
#include "launch/swap_intent.h"

#include "launch/record_file.h"
#include "platform/fs/file_ops.h"
#include "platform/paths/native_path.h"

namespace vk2l {

namespace {
constexpr const char* kind = "VK2L archive swap 1";
}

std::optional<SwapIntent> readSwapIntent(const std::filesystem::path& file)
{
    const std::optional<RecordValues> values = readRecordFile(file, kind);
    if (!values)
        return std::nullopt;
    SwapIntent intent;
    const auto goal = values->find("goal");
    // Only the exact text "unswapped" gives Unswapped; a missing or unknown goal reads as Swapped.
    intent.goal = goal != values->end() && goal->second == "unswapped" ? SwapGoal::Unswapped : SwapGoal::Swapped;
    // Each missing key leaves its field empty and does not reject the record.
    if (const auto game = values->find("game"); game != values->end())
        intent.gameDir = pathFromText(game->second);
    if (const auto code = values->find("code"); code != values->end())
        intent.languageCode = code->second;
    if (const auto name = values->find("language-name"); name != values->end())
        intent.languageName = name->second;
    if (const auto name = values->find("sound-name"); name != values->end())
        intent.soundName = name->second;
    return intent;
}

void writeSwapIntent(const std::filesystem::path& file, const SwapIntent& intent)
{
    writeRecordFile(file, kind,
                    {{"goal", intent.goal == SwapGoal::Swapped ? "swapped" : "unswapped"},
                     {"game", pathText(intent.gameDir)},
                     {"code", intent.languageCode},
                     {"language-name", intent.languageName},
                     {"sound-name", intent.soundName}});
}

void clearSwapIntent(const std::filesystem::path& file)
{
    if (fileExists(file))
        deleteFile(file).orThrow();
    // Flushed even when no file was there, so finishRestore can call this without an intent.
    flushFolder(file.parent_path()).orThrow();
}

} // namespace vk2l
