#pragma once

#include "pod/tpod.h"

#include <string>

namespace vk2l::test {

// The contents of an opened archive's entry by its name; "<no entry NAME>" when it has none.
// (Header-only: the suites that read archives link the reader; the support library does not.)
inline std::string entryContents(TPOD& pod, const std::string& name)
{
    for (const pod_directory2& entry : pod.entries) {
        if (entry.name.text() == name) {
            std::string contents(entry.size, '\0');
            pod.stream->seek(entry.offset);
            pod.stream->readExact(contents.data(), contents.size());
            return contents;
        }
    }
    return "<no entry " + name + ">";
}

} // namespace vk2l::test
