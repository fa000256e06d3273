#pragma once

namespace vk2l {

// Every change the launcher makes to a file (a file made, renamed, replaced or removed, a folder
// made) passes here just before it is made. With VK2L_STOP_AT_STEP=N in the environment, a
// debugging aid, the process ends itself at once before its Nth change, as a kill ends it (on
// POSIX by SIGKILL, on Windows by TerminateProcess with exit code 137): nothing is tidied, no
// handler runs. That is how the tests stop a command after each of its steps in turn. The
// activity log's lines are not such changes: a kill while one is written loses that line and
// leaves nothing for the next command to repair.
void beforeFileChange();

} // namespace vk2l
