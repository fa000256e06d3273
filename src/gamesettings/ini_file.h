#pragma once

#include "gamesettings/profile_text.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace vk2l {

// A settings file edited through the profile rules of profile_text.h, with the reads and writes
// of the run-time library's INI-file class. The file is read at the first access; every write
// reaches the file at once and replaces it in one rename, so that a crash never leaves a
// half-written settings file behind.
class TIniFile {
public:
    // Matched without regard to letter case. Nothing is read or written until a read or a write
    // asks for it.
    explicit TIniFile(std::filesystem::path fileName);

    const std::filesystem::path& FileName() const { return fileName_; }

    // A missing or unreadable file, section or key gives the default.
    std::string ReadString(const std::string& section, const std::string& key, const std::string& defaultValue);
    // The default also when the text is not a whole number (number_text.h).
    int ReadInteger(const std::string& section, const std::string& key, int defaultValue);
    // The default also when the text is empty or not a number with "." as its separator.
    double ReadFloat(const std::string& section, const std::string& key, double defaultValue);

    // A file that cannot be written (read-only file or folder, missing folder) raises
    // "Unable to write to <FileName()>"; the file then stays as it was. A missing file in an
    // existing folder is created.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    void WriteInteger(const std::string& section, const std::string& key, int value);
    void WriteBool(const std::string& section, const std::string& key, bool value); // "1" / "0"
    void WriteFloat(const std::string& section, const std::string& key, double value); // FloatToStr

private:
    void load();
    [[noreturn]] void failWrite(std::error_code cause) const;

    std::filesystem::path fileName_;
    bool loaded_ = false;
    std::error_code readError_; // set when the file exists but could not be read
    ProfileText text_;
};

} // namespace vk2l
