#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "frame/KX_Driver.h"
#include "frame/KX_FatalSignalRemoval.h"
#include "frame/KX_TemporaryFile.h"
#include "support/TestFiles.h"

namespace {

std::set<std::string> namesIn(std::string const& directory)
{
    std::set<std::string> names;
    for (auto const& entry : std::filesystem::directory_iterator(directory))
        names.insert(entry.path().filename().string());
    return names;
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
        KX_TemporaryFile const copy(KX_String::create(directory.path()));
        if (!copy.isOpen())
            ::_exit(1);
        {
            KX_FatalSignalRemoval const forgotten(other);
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
