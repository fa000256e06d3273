// Installs an archive and kills itself with SIGKILL after a number of progress steps, for the test
// of an install that dies halfway.
//
//   vk2l_install_child ARCHIVE MODDIR STEPS

#include "mods/mod_install.h"

#include <csignal>
#include <cstdio>
#include <string>
#ifdef _WIN32
#include <windows.h>
#endif

namespace {

class KillingProgress : public vk2l::Progress {
public:
    explicit KillingProgress(unsigned long steps) : left_(steps) {}
    void stage(const std::string&, std::uint64_t) override {}
    void advance(std::uint64_t) override
    {
        if (--left_ == 0) {
#ifdef _WIN32
            // Windows' kill: ended from outside the program, with no handler run; status -1 to
            // the test, as a signal is.
            TerminateProcess(GetCurrentProcess(), static_cast<UINT>(-1));
#else
            std::raise(SIGKILL);
#endif
        }
    }

private:
    unsigned long left_;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: vk2l_install_child ARCHIVE MODDIR STEPS\n");
        return 2;
    }
    KillingProgress progress(std::stoul(argv[3]));
    const vk2l::InstallOutcome outcome = vk2l::installModArchive({argv[1], argv[2], {}, false, std::nullopt}, progress);
    std::printf("finished with status %d: %s\n", static_cast<int>(outcome.status), outcome.reason.c_str());
    return 0;
}
