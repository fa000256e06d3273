#include "platform/fs/trash.h"

#include "platform/errors/launcher_error.h"
#include "platform/text/windows_text.h"

#include <windows.h>
#include <shellapi.h>

namespace vk2l {

namespace fs = std::filesystem;

void moveToTrash(const fs::path& item)
{
    if (!item.is_absolute() || !item.has_filename())
        throwFileError("Cannot move to the trash", item, std::make_error_code(std::errc::invalid_argument));
    // The shell's operation takes a list of names, each ended by a NUL and the list by another,
    // and no "\\?\" form; FOF_ALLOWUNDO is what sends the item to the Recycle Bin.
    std::wstring from = item.lexically_normal().wstring();
    from.push_back(L'\0');
    SHFILEOPSTRUCTW operation {};
    operation.wFunc = FO_DELETE;
    operation.pFrom = from.c_str();
    operation.fFlags = FOF_ALLOWUNDO | FOF_NOCONFIRMATION | FOF_NOERRORUI | FOF_SILENT;
    const int result = ::SHFileOperationW(&operation);
    if (result != 0 || operation.fAnyOperationsAborted)
        throwFileError("Cannot move to the trash", item,
                       std::error_code(result != 0 ? result : ERROR_CANCELLED, std::system_category()));
}

} // namespace vk2l
