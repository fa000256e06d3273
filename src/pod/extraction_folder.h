#pragma once

#include "platform/file_stream.h"

#include <cstdint>
#include <memory>
#include <string>

namespace vk2l {

// The folder an archive is unpacked into: the current folder at the moment the object is made.
//
// Files are written only below it. On POSIX every level below it is opened without following
// symbolic links, so a link planted there (as a folder on the way or as the file itself) makes
// the write fail instead of sending it elsewhere. Names are matched without regard to letter
// case, so art\X.TEX replaces an existing ART\x.tex rather than adding a second file that the
// game, under Wine, might or might not see.
class ExtractionFolder {
public:
    ExtractionFolder();
    ~ExtractionFolder();
    ExtractionFolder(const ExtractionFolder&) = delete;
    ExtractionFolder& operator=(const ExtractionFolder&) = delete;

    // Creates (or empties) the file at the relative, backslash-joined name, creating its missing
    // folders, and fills it with size bytes of the archive from offset. The name must have been
    // accepted by isExtractableName. Raises Cannot create file / folder "<path>". <reason>.
    void writeFile(const std::string& name, FileStream& archive, std::uint64_t offset, std::uint64_t size);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace vk2l
