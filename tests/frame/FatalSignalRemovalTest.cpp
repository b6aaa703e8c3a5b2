#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>

#include "frame/KX_Driver.h"
#include "frame/KX_FatalSignalRemoval.h"
#include "frame/KX_TemporaryFile.h"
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

}  // namespace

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
