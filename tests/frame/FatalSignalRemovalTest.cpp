#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/syscall.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "frame/KX_Driver.h"
#include "frame/KX_FatalSignalRemoval.h"
#include "frame/KX_TemporaryFile.h"
#include "support/CallHooks.h"
#include "support/TestFiles.h"
#include "support/UnnamedFilesRefused.h"

namespace {

std::set<std::string> namesIn(std::string const& directory)
{
    std::set<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
}

// The letters of the names tried: first those of a file that another process made, then new
// ones, after a fatal signal (the handler's removal) between the two tries.
int lettersMade = 0;

void takenThenNew(char* letters, std::size_t count)
{
    if (lettersMade++ > 0)
        KX_FatalSignalRemoval::removeAll();
    std::memcpy(letters, lettersMade == 1 ? "taken1" : "madeNw", count);
}

// What the child of the test below found wrong, as its exit status.
enum FallbackFault { refusalFailed = 2, unnamedFileMade, nothingMade, nameInDirectory, badContent };

[[noreturn]] void useTheFallbackAndDie(std::string const& directory)
{
    if (!xantest::refuseUnnamedFiles())
        ::_exit(refusalFailed);
    if (::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600) >= 0)
        ::_exit(unnamedFileMade);
    KX_TemporaryFile const file(directory);
    if (!file.isOpen())
        ::_exit(nothingMade);
    if (!std::filesystem::is_empty(directory) || file.name() != directory)
        ::_exit(nameInDirectory);
    std::FILE* const out = file.stream("w");
    bool const written = out != nullptr && std::fputs("kept\n", out) >= 0 && std::fclose(out) == 0;
    std::FILE* const in = file.stream("r");
    char line[8] = {};
    if (!written || in == nullptr || std::fgets(line, sizeof line, in) == nullptr ||
        std::string(line) != "kept\n")
        ::_exit(badContent);
    std::raise(SIGKILL);
    ::_exit(0);
}

// What another process does at the moment of the call named: it makes a file of the name that
// the run is about to create, or has just removed, and a fatal signal comes at once. The run's
// own removal that the call stood for is done first.
std::string raceCall;
std::string racePrefix;
bool raced = false;
char const otherContent[] = "another process's\n";

int takeTheNameAndSignal(char const* call, char const* path)
{
    if (raced || raceCall != call ||
        std::string_view(path).substr(0, racePrefix.size()) != racePrefix)
        return 0;
    raced = true;
    if (raceCall == "unlink")
        ::syscall(SYS_unlinkat, AT_FDCWD, path, 0);
    int const other =
        static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, O_WRONLY | O_CREAT | O_EXCL, 0600));
    if (other < 0 || ::write(other, otherContent, sizeof otherContent - 1) < 0 ||
        ::close(other) != 0)
        ::_exit(1);
    std::raise(SIGTERM);
    return raceCall == "unlink" ? ENOENT : 0;
}

// How getrandom answers in the test below: always the error, or the error once (EINTR).
int randomError = 0;
bool randomErrorOnce = false;

int refuseRandomBytes(char const* call, char const*)
{
    if (std::string_view(call) != "getrandom" || randomError == 0)
        return 0;
    int const error = randomError;
    if (randomErrorOnce)
        randomError = 0;
    return error;
}

// A fault of the run's own at the moment of the call named on a temporary file: an illegal
// instruction, or a write to a page that the process may not write. Once: the handler's own
// removal of the file is let through.
std::string faultCall;
std::string faultPrefix;
int faultSignal = 0;
bool faulted = false;

int faultAtTheCall(char const* call, char const* path)
{
    if (faulted || faultCall != call ||
        std::string_view(path).substr(0, faultPrefix.size()) != faultPrefix)
        return 0;
    faulted = true;
    if (faultSignal == SIGILL)
        __builtin_trap();
    void* const page = ::mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (page != MAP_FAILED)
        *static_cast<char volatile*>(page) = 1;
    ::_exit(1);
}

// How a child ends that, with the program's handlers and the hook, makes a named temporary file in
// the directory and removes it again (waitpid's status; 1 when it ends on its own).
int statusOfATemporaryMadeWith(xantest::TempDir const& directory, xantest::CallHook hook)
{
    std::fflush(nullptr);
    pid_t const child = ::fork();
    if (child == 0) {
        installHandlers(handleFatalSignal);
        xantest::hookCalls(hook);
        {
            KX_TemporaryFile const copy(directory.path(), "ktlXXXXXXXXXX", KX_TemporaryFile::Named);
        }
        ::_exit(1);
    }
    int status = 0;
    return child != -1 && ::waitpid(child, &status, 0) == child ? status : -1;
}

}  // namespace

// Another process may make a file under the name that the run tries just after the run published
// it for the handler, or just after the run removed its own file of that name. A fatal signal at
// that moment waits until the table no longer names it: the other process's file stays.
TEST(FatalSignalRemoval, ASignalWhileAnotherProcessTakesTheNameLeavesItsFile)
{
    for (char const* call : {"open", "unlink"}) {
        SCOPED_TRACE(call);
        xantest::TempDir directory;
        raceCall = call;
        racePrefix = directory.file("ktl");
        int const status = statusOfATemporaryMadeWith(directory, takeTheNameAndSignal);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 19);
        std::set<std::string> const names = namesIn(directory.path());
        ASSERT_EQ(names.size(), 1u);
        EXPECT_EQ(xantest::readFile(directory.file(*names.begin())), otherContent);
    }
}

// A fault while the signals sent to the process wait, as a temporary file is made or removed, is
// handled all the same: the handler removes the file and ends the run with its status. Held, the
// fault would kill the process without its handler and leave the file behind.
TEST(FatalSignalRemoval, AFaultWhileTheSignalsWaitRemovesTheTemporaryFile)
{
    for (int signal : {SIGILL, SIGSEGV}) {
        for (char const* call : {"open", "unlink"}) {
            SCOPED_TRACE(std::string(call) + " " + std::to_string(signal));
            xantest::TempDir directory;
            faultCall = call;
            faultPrefix = directory.file("ktl");
            faultSignal = signal;
            int const status = statusOfATemporaryMadeWith(directory, faultAtTheCall);
            EXPECT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 19);
            EXPECT_TRUE(namesIn(directory.path()).empty());
        }
    }
}

// Where the system gives no random bytes (no getrandom, or a filter that refuses it), the names
// are made all the same; one cut short by a signal is asked for again.
TEST(FatalSignalRemoval, MakesNamesWhereTheSystemGivesNoRandomBytes)
{
    struct Case {
        int error;
        bool once;
    } const cases[] = {{ENOSYS, false}, {EPERM, false}, {EINTR, true}};
    for (Case const& c : cases) {
        SCOPED_TRACE(std::strerror(c.error));
        xantest::TempDir directory;
        randomError = c.error;
        randomErrorOnce = c.once;
        xantest::hookCalls(refuseRandomBytes);
        std::set<std::string> made;
        for (int i = 0; i < 2; ++i) {
            KX_TemporaryFile const named(directory.path(), "ktlXXXXXXXXXX",
                                         KX_TemporaryFile::Named);
            EXPECT_TRUE(named.isOpen());
            std::string const name = std::filesystem::path(named.name()).filename().string();
            EXPECT_EQ(name.substr(0, 7), "ktlXXXX");
            EXPECT_EQ(name.size(), 13u);
            made.insert(name);
        }
        xantest::hookCalls(nullptr);
        EXPECT_EQ(made.size(), 2u);
        EXPECT_EQ(randomError, c.once ? 0 : c.error);
    }
}

// A run ended by a fatal signal, in a child process with the program's handlers, while it holds a
// temporary file of the encoding conversion: the handler removes it, and only what is registered
// at that moment.
TEST(FatalSignalRemoval, TheHandlerRemovesTheTemporaryFilesRegisteredAtTheSignal)
{
    xantest::TempDir directory;
    std::string const other = directory.file("other");
    xantest::writeFile(other, "kept\n");
    std::fflush(nullptr);
    pid_t const child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        installHandlers(handleFatalSignal);
        KX_TemporaryFile const copy(directory.path(), "ktlXXXXXXXXXX", KX_TemporaryFile::Named);
        if (!copy.isOpen())
            ::_exit(1);
        {
            U_String gone = directory.file("goneXXXXXX");
            int descriptor = -1;
            KX_FatalSignalRemoval const forgotten(gone, descriptor);
            if (descriptor < 0)
                ::_exit(1);
            ::close(descriptor);
            ::unlink(gone.c_str());
        }
        std::raise(SIGTERM);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 19);
    EXPECT_EQ(namesIn(directory.path()), std::set<std::string>{"other"});
}

// A file made through the table has a name of its own from the template, in the directory, and
// is new and empty each time; one that cannot be made registers nothing.
TEST(FatalSignalRemoval, MakesEachNamedFileNewUnderItsEntry)
{
    xantest::TempDir directory;
    std::set<std::string> made;
    for (int i = 0; i < 2; ++i) {
        U_String path = directory.file("ktlXXXXXXXXXX");
        int descriptor = -1;
        KX_FatalSignalRemoval const removal(path, descriptor);
        ASSERT_GE(descriptor, 0);
        ::close(descriptor);
        EXPECT_EQ(path.size(), directory.file("ktlXXXXXXXXXX").size());
        EXPECT_EQ(std::filesystem::file_size(path), 0u);
        made.insert(std::filesystem::path(path).filename().string());
    }
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(namesIn(directory.path()), made);
    U_String missing = directory.file("none/ktlXXXXXXXXXX");
    int descriptor = 0;
    KX_FatalSignalRemoval const none(missing, descriptor);
    EXPECT_EQ(descriptor, -1);
}

// A file without a name leaves nothing in its directory, even to SIGKILL; the named kind has one
// there while it lives and none after.
TEST(TemporaryFile, AnUnnamedFileHasNoNameAndANamedOneGoesWithItsObject)
{
    xantest::TempDir directory;
    {
        KX_TemporaryFile const unnamed(directory.path());
        ASSERT_TRUE(unnamed.isOpen());
        EXPECT_EQ(unnamed.name(), directory.path());
        EXPECT_TRUE(namesIn(directory.path()).empty());
        KX_TemporaryFile const named(directory.path(), "ktlXXXXXXXXXX", KX_TemporaryFile::Named);
        ASSERT_TRUE(named.isOpen());
        EXPECT_EQ(namesIn(directory.path()),
                  std::set<std::string>{std::filesystem::path(named.name()).filename().string()});
    }
    EXPECT_TRUE(namesIn(directory.path()).empty());
}

// A name found taken is withdrawn before the next is tried: a fatal signal meanwhile, or after the
// file is made, leaves the file of that name alone.
TEST(FatalSignalRemoval, ANameFoundTakenIsNotRemovedOnAFatalSignal)
{
    xantest::TempDir directory;
    std::string const taken = directory.file("ktlXXXXtaken1");
    xantest::writeFile(taken, "another process's\n");
    lettersMade = 0;
    KX_FatalSignalRemoval::setLetterSource(takenThenNew);
    U_String path = directory.file("ktlXXXXXXXXXX");
    int descriptor = -1;
    KX_FatalSignalRemoval const removal(path, descriptor);
    KX_FatalSignalRemoval::setLetterSource(nullptr);
    ASSERT_GE(descriptor, 0);
    ::close(descriptor);
    EXPECT_EQ(lettersMade, 2);
    EXPECT_EQ(path, directory.file("ktlXXXXmadeNw"));
    KX_FatalSignalRemoval::removeAll();
    EXPECT_EQ(namesIn(directory.path()), std::set<std::string>{"ktlXXXXtaken1"});
    EXPECT_EQ(xantest::readFile(taken), "another process's\n");
}

// Where the file system makes no unnamed files, the file made in their place loses its name as
// soon as it is open and is used through its descriptor: the directory is empty while it is in
// use, and a run killed by SIGKILL leaves nothing there.
TEST(TemporaryFile, WithoutUnnamedFilesTheFileMadeInsteadHasNoNameWhileInUse)
{
    xantest::TempDir directory;
    std::fflush(nullptr);
    pid_t const child = ::fork();
    ASSERT_NE(child, -1);
    if (child == 0)
        useTheFallbackAndDie(directory.path());
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_FALSE(WIFEXITED(status)) << "the child found fault " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGKILL);
    EXPECT_TRUE(namesIn(directory.path()).empty());
}
