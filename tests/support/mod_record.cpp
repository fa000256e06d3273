/*
 * Fills in a new record's name, then appends the files in the order given.
 */
#include "support/mod_record.h"

namespace vk2l::test {

ModINFO modRecord(const std::string& name, const std::vector<std::string>& files)
{
    ModINFO record;
    record.Name = name;
    for (const std::string& file : files)
        record.Files.emplace_back(file);
    return record;
}

} // namespace vk2l::test
