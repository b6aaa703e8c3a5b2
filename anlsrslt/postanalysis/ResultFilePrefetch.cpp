#include "postanalysis/ResultFilePrefetch.h"

#include "M_MetricIterator.h"
#include "foundation/U_Descriptor.h"
#include "foundation/U_RegularFile.h"
#include "foundation/U_UsableCpus.h"
#include "foundation/U_WholeIO.h"
#include "frame/KX_SentSignalsHeld.h"

#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>

namespace {

// A larger file is left to its reader, which streams it through a buffer of its own: reading it
// whole ahead holds its size in memory and gains nothing over streaming it once it is in the page
// cache, while a run's files are mostly far smaller.
constexpr std::size_t maxFileSize = std::size_t(4) << 20;

// The files read or being read ahead and not yet taken, and the pages of the buffers they are read
// into; a file counts before it is read. The pair the main thread waits for is read whatever this
// says.
constexpr std::size_t maxBytesHeld = std::size_t(16) << 20;

// Every line of a metric file read ahead is one its reader takes whole: only a line longer than
// this is skipped.
static_assert(maxFileSize < M_MetricIterator::maxLineLength);

// More workers than this only wait for the main thread, which is what a run waits for.
constexpr unsigned maxWorkers = 4;

std::atomic<unsigned>& chosenWorkerCount()
{
    static std::atomic<unsigned> count{0};
    return count;
}

std::atomic<ResultFilePrefetch::ThreadStarter>& threadStarter()
{
    static std::atomic<ResultFilePrefetch::ThreadStarter> starter{pthread_create};
    return starter;
}

// Reads exactly size bytes and then finds the end of the file; false when the file is shorter,
// longer (it is being written) or cannot be read.
bool readExactly(int descriptor, char* into, std::size_t size)
{
    char probe;
    return U_readWhole(descriptor, into, size) == static_cast<long long>(size) &&
           U_readWhole(descriptor, &probe, 1) == 0;
}

}  // namespace

unsigned ResultFilePrefetch::workerCount()
{
    unsigned const chosen = chosenWorkerCount();
    return chosen > 0 ? chosen : std::min(U_usableCpuCount(), maxWorkers);
}

void ResultFilePrefetch::setWorkerCount(unsigned count)
{
    chosenWorkerCount() = count;
}

void ResultFilePrefetch::setThreadStarter(ThreadStarter starter)
{
    threadStarter() = starter ? starter : pthread_create;
}

ResultFilePrefetch::ResultFilePrefetch(std::size_t count, PathSource paths,
                                       std::vector<std::string> const& ownFiles)
    : ResultFilePrefetch(count, std::move(paths), ownFiles, workerCount())
{
}

// The paths asked for run at most a window and a half ahead of the pair taken (see submitFrom), so
// pairs read two windows apart never share a place. A pair holds buffers, one a file, while a
// worker reads it, while it waits to be taken and while the main thread parses it.
ResultFilePrefetch::ResultFilePrefetch(std::size_t count, PathSource paths,
                                       std::vector<std::string> const& ownFiles,
                                       std::size_t workers)
    : m_count(count),
      m_source(std::move(paths)),
      m_window(4 * workers + 4),
      m_buffers(2 * std::min(count, 2 * m_window + workers + 1), maxFileSize, maxBytesHeld),
      m_read(std::min(count, 2 * m_window))
{
    for (std::string const& own : ownFiles) {
        struct stat status;
        if (!own.empty() && ::stat(own.c_str(), &status) == 0)
            m_ownFiles.push_back({static_cast<unsigned long long>(status.st_dev),
                                  static_cast<unsigned long long>(status.st_ino)});
    }
    m_paths.reserve(count);
    startWorkers(std::min(workers, count));
}

// Workers are started without std::thread, whose start hands the new thread a heap object to
// free: the first free on a thread makes it a heap arena of its own, tens of megabytes of address
// space each that a run under an address-space limit may not have. The workers then touch the
// heap not at all.
void ResultFilePrefetch::startWorkers(std::size_t count)
{
    m_workers.reserve(count);
    ThreadStarter const start = threadStarter();
    // The workers hold every signal sent to the process for good, so that the run's handlers
    // always run on the main thread, which the run's own state belongs to.
    KX_SentSignalsHeld const held;
    while (m_workers.size() < count) {
        pthread_t worker;
        // No more threads to be had (a process limit, memory): the workers made so far read
        // ahead, and with none every pair is read at its turn.
        if (start(&worker, nullptr, runWorker, this) != 0)
            break;
        m_workers.push_back(worker);
    }
}

void* ResultFilePrefetch::runWorker(void* prefetch)
{
    static_cast<ResultFilePrefetch*>(prefetch)->work();
    return nullptr;
}

ResultFilePrefetch::~ResultFilePrefetch()
{
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (pthread_t worker : m_workers)
        pthread_join(worker, nullptr);
}

PrefetchedPair ResultFilePrefetch::take(std::size_t index)
{
    if (m_workers.empty())
        return {};
    submitFrom(index);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wanted = index;
    dropPassedOver(index);
    if (index >= m_paths.size())
        return {};
    wakeHeldBack(lock);
    ReadPair& read = m_read[index % m_read.size()];
    m_mainWaiting = true;
    m_ready.wait(lock, [&] { return read.done && read.index == index; });
    m_mainWaiting = false;
    read.done = false;
    m_held -= read.size();
    m_wanted = index + 1;
    // The pair is read: its paths are no worker's any more.
    Paths& paths = m_paths[index];
    PrefetchedPair pair;
    pair.metrics = fileOf(paths.metrics, read.metrics);
    pair.diagnostics = fileOf(paths.diagnostics, read.diagnostics);
    pair.names = std::move(paths.names);
    wakeHeldBack(lock);
    return pair;
}

// A pair passed over holds its bytes and its buffers no longer.
void ResultFilePrefetch::dropPassedOver(std::size_t index)
{
    for (ReadPair& read : m_read) {
        if (read.done && read.index < index) {
            m_held -= read.size();
            read = ReadPair();
        }
    }
}

std::optional<PrefetchedFile> ResultFilePrefetch::fileOf(std::string& path, ReadBuffer& bytes)
{
    if (!bytes)
        return std::nullopt;
    return PrefetchedFile{std::move(path), std::move(bytes)};
}

// Workers held back by the bytes in flight go on once the main thread has taken some, or when it
// waits for a pair nobody has claimed yet.
void ResultFilePrefetch::wakeHeldBack(std::unique_lock<std::mutex>& lock)
{
    if (!m_workersHeldBack || !claimable())
        return;
    m_workersHeldBack = false;
    lock.unlock();
    m_wake.notify_one();
    lock.lock();
}

void ResultFilePrefetch::submitFrom(std::size_t index)
{
    // Only this thread adds paths, so it may read their count unlocked.
    std::size_t const next = m_paths.size();
    if (next >= m_count || next >= index + m_window / 2)
        return;
    std::size_t const end = std::min(m_count, std::max(next, index) + m_window);
    // The paths are worked out on this thread: finding them touches the run's tables.
    std::vector<Paths> more;
    more.reserve(end - next);
    for (std::size_t i = next; i < end; ++i)
        more.push_back(m_source(i));
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        for (Paths& paths : more)
            m_paths.push_back(std::move(paths));
    }
    // One worker is woken; it wakes the next while there is work left, so that waking them costs
    // this thread, which the run waits on, one call.
    m_wake.notify_one();
}

// The pair the main thread waits for is always read; others only while the bytes held allow.
bool ResultFilePrefetch::claimable() const
{
    std::size_t const next = std::max(m_claimed, m_wanted);
    return next < m_paths.size() && (next == m_wanted || m_held < maxBytesHeld);
}

void ResultFilePrefetch::work()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] {
            if (m_stopping || claimable())
                return true;
            m_workersHeldBack = m_workersHeldBack || m_claimed < m_paths.size();
            return false;
        });
        if (m_stopping)
            return;
        // Pairs the main thread has passed over are not read.
        m_claimed = std::max(m_claimed, m_wanted);
        std::size_t const index = m_claimed++;
        // Room for every pair's paths was made at the start, so they stay where they are while
        // more are added; the main thread takes them only once the pair is read.
        Paths const& paths = m_paths[index];
        bool const more = claimable();
        lock.unlock();
        if (more)
            m_wake.notify_one();
        std::size_t reserved = 0;
        ReadBuffer metrics = readFile(paths.metrics, index, reserved);
        ReadBuffer diagnostics = readFile(paths.diagnostics, index, reserved);
        lock.lock();
        m_held -= reserved;
        // A pair passed over meanwhile gives its buffers back here.
        if (index < m_wanted)
            continue;
        ReadPair& read = m_read[index % m_read.size()];
        read.index = index;
        read.done = true;
        read.metrics = std::move(metrics);
        read.diagnostics = std::move(diagnostics);
        m_held += read.size();
        if (index == m_wanted && m_mainWaiting)
            m_ready.notify_one();
    }
}

bool ResultFilePrefetch::isOwn(struct stat const& status) const
{
    return std::any_of(m_ownFiles.begin(), m_ownFiles.end(), [&](FileId const& own) {
        return own.device == static_cast<unsigned long long>(status.st_dev) &&
               own.inode == static_cast<unsigned long long>(status.st_ino);
    });
}

// A buffer for a file of size bytes, counted against the bytes held before the file is read;
// empty when none is free, or when the pair is not the one the main thread waits for and the
// pool's pages would go past their bound.
ReadBuffer ResultFilePrefetch::bufferFor(std::size_t index, std::size_t size, std::size_t& reserved)
{
    std::lock_guard<std::mutex> const lock(m_mutex);
    ReadBuffer buffer = m_buffers.take(size, index == m_wanted);
    if (buffer) {
        m_held += size;
        reserved += size;
    }
    return buffer;
}

// An empty path is not read ahead.
ReadBuffer ResultFilePrefetch::readFile(std::string const& path, std::size_t index,
                                        std::size_t& reserved)
{
    if (path.empty())
        return {};
    // The run's own files are told by name, before they are opened: a descriptor of them closed
    // here would take the run's lock with it where the lock is kept per process.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || isOwn(status))
        return {};
    U_Descriptor const file(U_openRegularFile(path.c_str(), O_RDONLY, &status));
    if (file.get() < 0 || isOwn(status) || static_cast<std::size_t>(status.st_size) > maxFileSize)
        return {};
    std::size_t const size = static_cast<std::size_t>(status.st_size);
    ReadBuffer buffer = bufferFor(index, size, reserved);
    if (!buffer || !readExactly(file.get(), buffer.data(), size))
        return {};
    return buffer;
}
