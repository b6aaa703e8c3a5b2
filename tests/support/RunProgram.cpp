/*
 * Runs a program as a forked child with a given environment, working directory, resource limits
 * and optional refusals of system calls, capturing its standard output and error through pipes.
 * runProgram builds argv and envp before fork, so that the child only makes calls that are safe
 * between fork and exec. The parent then reads both pipes with poll until each closes, killing the
 * child once the timeout passes, and reaps it with waitpid. The remaining functions let a test
 * executable run itself as that child: they find its own path, silence the framework's output and
 * recover the words after "--".
 */
#include "RunProgram.h"

#include "RandomBytesRefused.h"
#include "TestFiles.h"
#include "UnnamedFilesRefused.h"
#include "Unprivileged.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

// ASan leaves fatal signals to the program's own handlers and stops at the first error it finds.
char const sanitizerOptions[] =
    "ASAN_OPTIONS=handle_segv=0:handle_sigbus=0:handle_sigfpe=0:handle_sigill=0:handle_abort=0:"
    "allow_user_segv_handler=1:halt_on_error=1";
char const undefinedOptions[] = "UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1";

// The prefixes end in '=', so an entry such as "ASAN_OPTIONS_X=1" does not count as naming the
// variable.
bool names(std::vector<std::string> const& environment, std::string const& prefix)
{
    for (std::string const& entry : environment)
        if (entry.compare(0, prefix.size(), prefix) == 0)
            return true;
    return false;
}

std::vector<std::string> childEnvironment(std::vector<std::string> environment)
{
    // Defaults are added only where the request did not name the variable, so a test can override
    // either one.
    if (!names(environment, "ASAN_OPTIONS="))
        environment.emplace_back(sanitizerOptions);
    if (!names(environment, "UBSAN_OPTIONS="))
        environment.emplace_back(undefinedOptions);
    // The child's scratch directories go into the test process's, which removes them all.
    std::string const scratch = std::string(xantest::scratchVariable) + "=";
    char const* const shared = std::getenv(xantest::scratchVariable);
    // The scratch root is passed on only when this process has one in its environment and the
    // request sets none.
    if (shared != nullptr && !names(environment, scratch))
        environment.push_back(scratch + shared);
    return environment;
}

std::vector<char*> pointers(std::vector<std::string>& texts)
{
    // The pointers point into texts, which must outlive their use and must not be resized. The
    // trailing null ends the array, as execve requires.
    std::vector<char*> result;
    for (std::string& text : texts)
        result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

// A limit of 0 leaves the resource as it is. Safe between fork and exec.
bool limitTo(decltype(RLIMIT_AS) resource, unsigned long long value)
{
    // Soft and hard limits are set alike, so the unprivileged child cannot raise the limit again.
    struct rlimit const limit = {value, value};
    return value == 0 || setrlimit(resource, &limit) == 0;
}

// Only calls that are safe between fork and exec.
[[noreturn]] void runChild(RunRequest const& request, char const* path, char* const* argv,
                           char* const* envp, int outFd, int errFd)
{
    // The originals of /dev/null and the pipe ends carry O_CLOEXEC and close at exec, while the
    // dup2 copies on 0, 1 and 2 stay open. Every setup failure exits with 127, which the parent
    // sees as an ordinary exit.
    int const nullFd = open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (nullFd < 0 || dup2(nullFd, 0) < 0 || dup2(outFd, 1) < 0 || dup2(errFd, 2) < 0)
        _exit(127);
    if (!request.directory.empty() && chdir(request.directory.c_str()) != 0)
        _exit(127);
    // Limits and filters come after chdir and just before exec, so they bind the program but not
    // the setup above.
    if (!limitTo(RLIMIT_AS, request.addressSpaceLimit) ||
        !limitTo(RLIMIT_FSIZE, request.fileSizeLimit) ||
        (request.unnamedFilesRefused && !xantest::refuseUnnamedFiles()) ||
        (request.randomBytesRefused != 0 &&
         !xantest::refuseRandomBytes(request.randomBytesRefused)))
        _exit(127);
    execve(path, argv, envp);
    // Reached only when execve fails.
    _exit(127);
}

int millisecondsUntil(std::chrono::steady_clock::time_point deadline)
{
    auto const left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // Clamped at 0 so that poll returns at once after the deadline; a negative value would make it
    // wait without limit.
    return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
}

// A child that hangs is killed once the timeout has passed, so that a test fails rather than
// stalling the whole suite; reading goes on until the killed child's pipes close.
bool readBoth(pid_t pid, int timeoutSeconds, int outFd, int errFd, std::string& out,
              std::string& err)
{
    auto const deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool timedOut = false;
    pollfd fds[2] = {{outFd, POLLIN, 0}, {errFd, POLLIN, 0}};
    std::string* targets[2] = {&out, &err};
    int open = 2;
    char buffer[4096];
    while (open > 0) {
        // After the kill, poll waits without a timeout, because the killed child's pipes are
        // expected to close.
        int const ready = poll(fds, 2, timedOut ? -1 : millisecondsUntil(deadline));
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            throw std::runtime_error("poll failed");
        }
        // Zero ready descriptors means the deadline passed with no data. The child is killed once,
        // and reading continues until its pipes close.
        if (ready == 0) {
            kill(pid, SIGKILL);
            timedOut = true;
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            // Closed pipes are marked -1, which poll ignores as well.
            if (fds[i].fd < 0 || fds[i].revents == 0)
                continue;
            ssize_t const n = read(fds[i].fd, buffer, sizeof buffer);
            if (n > 0) {
                targets[i]->append(buffer, static_cast<std::size_t>(n));
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    return timedOut;
}

}  // namespace

RunResult runProgram(RunRequest const& request)
{
    // Everything the child needs is allocated before fork, since the child must not allocate.
    std::vector<std::string> argvTexts{request.program};
    argvTexts.insert(argvTexts.end(), request.arguments.begin(), request.arguments.end());
    std::vector<std::string> envTexts = childEnvironment(request.environment);
    std::vector<char*> argv = pointers(argvTexts);
    std::vector<char*> envp = pointers(envTexts);
    std::string const& path = xantest::pathToRun(request.program);

    int outPipe[2];
    int errPipe[2];
    // O_CLOEXEC keeps these pipes out of other programs this process runs.
    if (pipe2(outPipe, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    if (pipe2(errPipe, O_CLOEXEC) != 0) {
        close(outPipe[0]);
        close(outPipe[1]);
        throw std::runtime_error("pipe failed");
    }
    pid_t const pid = fork();
    if (pid == 0)
        runChild(request, path.c_str(), argv.data(), envp.data(), outPipe[1], errPipe[1]);
    // The parent's write ends are closed so that reading sees end of file once the child ends.
    // This happens before the pid check, so they are also freed when fork fails.
    close(outPipe[1]);
    close(errPipe[1]);
    if (pid < 0) {
        close(outPipe[0]);
        close(errPipe[0]);
        throw std::runtime_error("fork failed");
    }
    if (request.signalOnFirstError != 0) {
        // Waits up to the timeout for standard error to become ready, then sends the requested
        // signal, or SIGKILL if it never does. Nothing is read here, so readBoth still gets that
        // output. poll also reports a closed pipe as ready.
        pollfd first{errPipe[0], POLLIN, 0};
        kill(pid, poll(&first, 1, request.timeoutSeconds * 1000) == 1 ? request.signalOnFirstError
                                                                      : SIGKILL);
    }
    RunResult result;
    result.timedOut =
        readBoth(pid, request.timeoutSeconds, outPipe[0], errPipe[0], result.out, result.err);
    int status = 0;
    // The wait is retried on EINTR so that the child is always reaped.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    result.exited = WIFEXITED(status);
    // status is -1 when the child was killed, and signal is 0 when it exited.
    result.status = result.exited ? WEXITSTATUS(status) : -1;
    result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    return result;
}

int silenceStdoutInChild(char const* childVariable)
{
    if (std::getenv(childVariable) == nullptr)
        return -1;
    // Output buffered before the switch is flushed to the real standard output. The saved
    // descriptor from dup has no close-on-exec flag.
    std::fflush(stdout);
    int const saved = dup(1);
    int const null = open("/dev/null", O_WRONLY | O_CLOEXEC);
    dup2(null, 1);
    close(null);
    return saved;
}

void restoreStdout(int saved)
{
    // Output buffered while silenced is flushed into /dev/null before descriptor 1 switches back.
    std::fflush(stdout);
    dup2(saved, 1);
}

std::vector<std::string> childArguments()
{
    std::ifstream in("/proc/self/cmdline", std::ios::binary);
    // /proc/self/cmdline separates the words with NUL bytes.
    std::string const all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> words;
    bool after = false;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t const end = all.find('\0', start);
        std::string const word = all.substr(start, end - start);
        if (after)
            words.push_back(word);
        // Only words after the first "--" are kept, and that "--" itself is left out: "test
        // --gtest_filter=X -- a -- b" gives {"a", "--", "b"}.
        after = after || word == "--";
        start = end + 1;
    }
    return words;
}

std::string currentExecutable()
{
    for (std::size_t size = 256;; size *= 2) {
        std::string path(size, '\0');
        // readlink writes no terminating NUL and cuts a long target silently. A result that fills
        // the buffer may therefore be cut, so the size doubles (256, 512, …) until the target fits
        // with room to spare.
        ssize_t const n = readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0)
            throw std::runtime_error("cannot read /proc/self/exe");
        if (static_cast<std::size_t>(n) < size) {
            path.resize(static_cast<std::size_t>(n));
            return path;
        }
    }
}
