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

std::unique_ptr<Progress> Player::startProgress(const std::string&) { return std::make_unique<SilentProgress>(); }

} // namespace vk2l
