#pragma once

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <csignal>

namespace xantest {

// While it lives, the process may write files of at most the given bytes, with SIGXFSZ ignored
// as the programs have it, so that a write past the limit fails with EFBIG; both come back as
// they were when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_savedAction(std::signal(SIGXFSZ, SIG_IGN))
    {
        EXPECT_EQ(::getrlimit(RLIMIT_FSIZE, &m_saved), 0);
        struct rlimit small = m_saved;
        small.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    }
    ~FileSizeLimit()
    {
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &m_saved), 0);
        std::signal(SIGXFSZ, m_savedAction);
    }
    FileSizeLimit(FileSizeLimit const&) = delete;
    FileSizeLimit& operator=(FileSizeLimit const&) = delete;

private:
    void (*m_savedAction)(int);
    struct rlimit m_saved {};
};

}  // namespace xantest
