/*
 * Reads and writes single entries of an INI file through a copy held in memory. The first access
 * of either sort loads the file, and later reads are served from that copy without looking at the
 * disk again. The typed writers turn their value into text and go through WriteString, which
 * writes out the whole file for each entry. A failed load is remembered, so reads fall back to
 * their defaults while writes are refused.
 */
#include "gamesettings/ini_file.h"

#include "gamesettings/number_text.h"
#include "platform/fs/atomic_file.h"
#include "platform/fs/file_ops.h"
#include "platform/errors/launcher_error.h"
#include "platform/paths/native_path.h"

#include <utility>

#ifdef _WIN32
#include <windows.h>
#endif

namespace vk2l {

namespace {

// The Windows codes are compared directly, so the answer does not depend on how the library maps
// them to portable conditions. A path that runs through a plain file also counts as not found, as
// nothing can exist there.
bool isNotFound(std::error_code error)
{
#ifdef _WIN32
    if (error.category() == std::system_category() && (error.value() == ERROR_FILE_NOT_FOUND || error.value() == ERROR_PATH_NOT_FOUND))
        return true;
#endif
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

} // namespace

TIniFile::TIniFile(std::filesystem::path fileName) : fileName_(std::move(fileName)) {}

void TIniFile::load()
{
    if (loaded_)
        return;
    // Set before the attempt, so that a failed read is not tried again and its error holds for the
    // life of the object.
    loaded_ = true;
    try {
        text_ = ProfileText(readWholeFile(fileName_));
    } catch (const LauncherError& failure) {
        // A missing file reads as empty and a write creates it. A file that is there but cannot
        // be read must not be replaced by one that holds only the keys written now.
        if (!isNotFound(failure.cause()))
            readError_ = failure.cause() ? failure.cause() : std::make_error_code(std::errc::io_error);
    }
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& defaultValue)
{
    load();
    return text_.find(section, key).value_or(defaultValue);
}

int TIniFile::ReadInteger(const std::string& section, const std::string& key, int defaultValue)
{
    load();
    const std::optional<std::string> text = text_.find(section, key);
    // An entry that is present but is not a whole number gives the default, just like a missing
    // one.
    return text ? parseInteger(*text).value_or(defaultValue) : defaultValue;
}

double TIniFile::ReadFloat(const std::string& section, const std::string& key, double defaultValue)
{
    load();
    const std::optional<std::string> text = text_.find(section, key);
    return text ? parseFloat(*text).value_or(defaultValue) : defaultValue;
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    load();
    if (readError_)
        failWrite(readError_);
    if (!ProfileText::isWritable(section, key, value))
        failWrite(std::make_error_code(std::errc::invalid_argument));
    // The change is made on a copy and taken over after the commit. If writing fails, text_ still
    // holds the earlier contents, and the failed value does not slip into the next write.
    ProfileText changed = text_;
    changed.set(section, key, ProfileText::storedValue(value));
    try {
        AtomicFileWriter writer(fileName_);
        writer.stream().write(changed.contents().data(), changed.contents().size());
        writer.commit();
    } catch (const LauncherError& failure) {
        failWrite(failure.cause());
    }
    text_ = std::move(changed);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value)
{
    WriteString(section, key, std::to_string(value));
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

void TIniFile::WriteFloat(const std::string& section, const std::string& key, double value)
{
    WriteString(section, key, FloatToStr(value));
}

// Gives the different causes of a failed write, from an unreadable file to a rejected name or
// value, the same message, with the cause attached to tell them apart.
void TIniFile::failWrite(std::error_code cause) const
{
    throw LauncherError("Unable to write to " + pathText(fileName_), cause);
}

} // namespace vk2l
