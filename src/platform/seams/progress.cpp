/*
 * Supplies the defaults for callers without a display: a shared Progress that discards its
 * reports, and a runTask() that runs the work on the calling thread.
 */
#include "platform/seams/player.h"
#include "platform/seams/progress.h"

namespace vk2l {

namespace {

class SilentProgress : public Progress {
public:
    void stage(const std::string&, std::uint64_t) override {}
    void advance(std::uint64_t) override {}
};

} // namespace

Progress& noProgress()
{
    static SilentProgress silent;
    return silent;
}

TaskEnd Player::runTask(const std::string&, const std::function<void(Progress&)>& work)
{
    Task task;
    return task.run(work);
}

} // namespace vk2l
