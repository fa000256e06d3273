// Runs a command and prints its wall-clock time in seconds, its peak resident memory in KiB, both
// taken for that child alone (wait4), and the bytes it and its children caused to be written to
// the storage layer (write_bytes of /proc/self/io, into which a reaped child's count goes), on
// one line: "SECONDS KIB BYTES". Exits with the child's status.
//
//   vk2l_measure COMMAND ARGUMENTS...

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

long long bytesWritten()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
        if (key == "write_bytes:")
            return value;
    }
    return -1;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: vk2l_measure COMMAND ARGUMENTS...\n");
        return 2;
    }
    const long long writtenBefore = bytesWritten();
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = ::fork();
    if (child < 0)
        return 2;
    if (child == 0) {
        ::execvp(argv[1], argv + 1);
        std::perror(argv[1]);
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child)
        return 2;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    std::printf("%.3f %ld %lld\n", elapsed.count(), usage.ru_maxrss, bytesWritten() - writtenBefore);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}
