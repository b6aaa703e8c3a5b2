#pragma once

#include "postanalysis/ReadBufferPool.h"
#include "postanalysis/ResultFilePaths.h"

#include <pthread.h>

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct stat;

// One result file read whole ahead of its turn. A metric file's lines are cut at its turn, by the
// metric reader's own splitter.
struct PrefetchedFile {
    std::string path;
    ReadBuffer bytes;

    std::string_view content() const { return bytes.content(); }
};

// What was read ahead of one pair; a file left out is read by its reader at its turn, as it
// would have been without read-ahead. Its buffers go back to the read-ahead when it is dropped.
struct PrefetchedPair {
    std::optional<PrefetchedFile> metrics;
    std::optional<PrefetchedFile> diagnostics;
    // The names the pair's readers go by, when the driver worked them out ahead.
    std::optional<ResultFilePaths> names;
};

// Reads the result files of the work list on worker threads ahead of the main thread, in a window
// bounded by pairs and by bytes, so that reading ahead adds a small amount of memory whatever the
// files' sizes: the files are read into a pool of buffers made for the window, whose pages stay
// within the bytes held, and a large file is left to its reader, which streams it. Workers only
// read bytes: they allocate nothing, make no counted object and touch no run-wide table, so the
// main thread never waits for them on the heap. Anything unusual about a file (not a regular file,
// a read error, a file that changes while it is read, no room for it) leaves the file out, so its
// reader meets and reports it exactly at its turn.
class ResultFilePrefetch {
public:
    // The paths of a pair's files as their readers will open them; an empty path is not read
    // ahead. The names are handed back with the pair, for its readers.
    struct Paths {
        std::string metrics;
        std::string diagnostics;
        std::optional<ResultFilePaths> names;
    };
    // Called on the main thread only, in increasing index order, with the paths made there.
    using PathSource = std::function<Paths(std::size_t index)>;

    // Files that are the same as one of ownFiles (the run's own results, which it writes as it
    // goes) are never read ahead.
    ResultFilePrefetch(std::size_t count, PathSource paths,
                       std::vector<std::string> const& ownFiles);
    ~ResultFilePrefetch();
    ResultFilePrefetch(ResultFilePrefetch const&) = delete;
    ResultFilePrefetch& operator=(ResultFilePrefetch const&) = delete;

    // The files read ahead for the pair at index; indices are taken in increasing order, and
    // pairs passed over are dropped. The paths of the pairs ahead are asked for here, half a
    // window at a time, and the workers woken once for them: a run hands over thousands of small
    // files, and a wake for each costs more than reading them. Where no worker could be started,
    // nothing is: every pair is read at its turn. The pair must be dropped before the read-ahead.
    PrefetchedPair take(std::size_t index);

    // The worker threads of a run: the CPUs the process may use, up to a few, unless a test chose
    // a count (0 gives the usual count back).
    static unsigned workerCount();
    static void setWorkerCount(unsigned count);

    // Starts one worker thread as pthread_create does; a test puts in one that fails (nullptr
    // gives pthread_create back).
    using ThreadStarter = int (*)(pthread_t* thread, pthread_attr_t const* attributes,
                                  void* (*routine)(void*), void* argument);
    static void setThreadStarter(ThreadStarter starter);

private:
    struct FileId {
        unsigned long long device;
        unsigned long long inode;
    };
    // The files a worker read for one pair, until the main thread takes them.
    struct ReadPair {
        std::size_t index = 0;
        bool done = false;
        ReadBuffer metrics;
        ReadBuffer diagnostics;

        std::size_t size() const { return metrics.size() + diagnostics.size(); }
    };

    ResultFilePrefetch(std::size_t count, PathSource paths,
                       std::vector<std::string> const& ownFiles, std::size_t workers);
    void submitFrom(std::size_t index);
    bool claimable() const;
    void wakeHeldBack(std::unique_lock<std::mutex>& lock);
    void startWorkers(std::size_t count);
    static void* runWorker(void* prefetch);
    void work();
    bool isOwn(struct stat const& status) const;
    void dropPassedOver(std::size_t index);
    ReadBuffer bufferFor(std::size_t index, std::size_t size, std::size_t& reserved);
    ReadBuffer readFile(std::string const& path, std::size_t index, std::size_t& reserved);
    static std::optional<PrefetchedFile> fileOf(std::string& path, ReadBuffer& bytes);

    std::size_t const m_count;
    PathSource const m_source;
    std::vector<FileId> m_ownFiles;
    std::size_t const m_window;

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_ready;
    std::vector<Paths> m_paths;
    std::size_t m_claimed = 0;
    std::size_t m_wanted = 0;
    // The bytes of the pairs being read or read ahead and not yet taken.
    std::size_t m_held = 0;
    // Made before the pairs read, whose buffers go back to it.
    ReadBufferPool m_buffers;
    // The pairs read and not yet taken, each at its index modulo the count.
    std::vector<ReadPair> m_read;
    bool m_mainWaiting = false;
    // A worker waits for bytes held to be taken rather than for paths.
    bool m_workersHeldBack = false;
    bool m_stopping = false;
    std::vector<pthread_t> m_workers;
};
