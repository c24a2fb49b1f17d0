// A child program for the process tests: it writes what it was started
// with (its arguments, one a line, its current directory, then the file it
// runs from and that file's permissions) to the file that
// WINSIM_TEST_CHILD_REPORT names, and ends with the exit code of its last
// argument when that reads "exit=N".  When its last argument reads "pause",
// the report ends with its process id ("pid N"), and it waits for a signal
// to end it.
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    const bool pauses = argc > 1 && std::strcmp(argv[argc - 1], "pause") == 0;
    if (const char* report = std::getenv("WINSIM_TEST_CHILD_REPORT")) {
        if (FILE* out = std::fopen(report, "w")) {
            for (int i = 0; i < argc; ++i) std::fprintf(out, "arg %s\n", argv[i]);
            char cwd[PATH_MAX];
            std::fprintf(out, "cwd %s\n", getcwd(cwd, sizeof cwd) ? cwd : "?");
            char exe[PATH_MAX] = {};
            ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
            struct stat info;
            const bool known = n > 0 && stat("/proc/self/exe", &info) == 0;
            std::fprintf(out, "exe %s\nmode %o\n", known ? exe : "?", known ? info.st_mode & 07777 : 0);
            if (pauses) std::fprintf(out, "pid %d\n", static_cast<int>(getpid()));
            std::fclose(out);
        }
    }
    if (pauses)
        for (;;) pause();
    if (argc > 1 && std::strncmp(argv[argc - 1], "exit=", 5) == 0) return std::atoi(argv[argc - 1] + 5);
    return 0;
}
