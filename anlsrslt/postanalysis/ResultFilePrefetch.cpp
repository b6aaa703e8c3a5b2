#include "postanalysis/ResultFilePrefetch.h"

#include "M_MetricIterator.h"
#include "foundation/U_Descriptor.h"
#include "foundation/U_RegularFile.h"
#include "foundation/U_UsableCpus.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <exception>

namespace {

// A larger file is left to its reader, which streams it through a buffer of its own: reading it
// whole ahead holds its size in memory and gains nothing over streaming it once it is in the page
// cache, while a run's files are mostly far smaller.
constexpr std::size_t maxFileSize = std::size_t(4) << 20;

// The buffers of files read or being read ahead and not yet taken; a file counts before it is
// read. The pair the main thread waits for is read whatever this says.
constexpr std::size_t maxBytesHeld = std::size_t(16) << 20;

// Buffers kept for the next files: a run reads thousands, and fresh memory for each costs more
// than reading it. A few suffice for the files of a window: more only piled up the buffers too
// small for the file at hand, which the heap reuses as well.
constexpr std::size_t maxSpareBytes = std::size_t(1) << 20;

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

std::thread startThread(std::function<void()> work)
{
    return std::thread(std::move(work));
}

std::atomic<ResultFilePrefetch::ThreadStarter>& threadStarter()
{
    static std::atomic<ResultFilePrefetch::ThreadStarter> starter{startThread};
    return starter;
}

// Reads exactly size bytes and then finds the end of the file; false when the file is shorter,
// longer (it is being written) or cannot be read.
bool readExactly(int descriptor, char* into, std::size_t size)
{
    std::size_t done = 0;
    for (;;) {
        char probe;
        char* const at = done < size ? into + done : &probe;
        std::size_t const room = done < size ? size - done : 1;
        ssize_t const got = ::read(descriptor, at, room);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            return done == size;
        if (done >= size)
            return false;
        done += static_cast<std::size_t>(got);
    }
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
    threadStarter() = starter ? starter : startThread;
}

ResultFilePrefetch::ResultFilePrefetch(std::size_t count, PathSource paths,
                                       std::vector<std::string> const& ownFiles)
    : m_count(count), m_source(std::move(paths))
{
    std::size_t const workers = workerCount();
    m_window = 4 * workers + 4;
    for (std::string const& own : ownFiles) {
        struct stat status;
        if (!own.empty() && ::stat(own.c_str(), &status) == 0)
            m_ownFiles.push_back({static_cast<unsigned long long>(status.st_dev),
                                  static_cast<unsigned long long>(status.st_ino)});
    }
    m_paths.reserve(count);
    startWorkers(std::min(workers, count));
}

void ResultFilePrefetch::startWorkers(std::size_t count)
{
    m_workers.reserve(count);
    ThreadStarter const start = threadStarter();
    try {
        while (m_workers.size() < count)
            m_workers.push_back(start([this] { work(); }));
    } catch (std::exception const&) {
        // No more threads to be had (a process limit, memory): the workers made so far read
        // ahead, and with none every pair is read at its turn.
    }
}

ResultFilePrefetch::~ResultFilePrefetch()
{
    {
        std::lock_guard<std::mutex> const lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (std::thread& worker : m_workers)
        worker.join();
}

PrefetchedPair ResultFilePrefetch::take(std::size_t index)
{
    if (m_workers.empty())
        return {};
    submitFrom(index);
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wanted = index;
    // A pair passed over holds its bytes no longer.
    for (auto at = m_done.begin(); at != m_done.end() && at->first < index;) {
        m_held -= sizeOf(at->second);
        at = m_done.erase(at);
    }
    if (index >= m_paths.size())
        return {};
    wakeHeldBack(lock);
    m_mainWaiting = true;
    m_ready.wait(lock, [&] { return m_done.count(index) > 0; });
    m_mainWaiting = false;
    auto const found = m_done.find(index);
    PrefetchedPair pair = std::move(found->second);
    m_held -= sizeOf(pair);
    m_done.erase(found);
    m_wanted = index + 1;
    pair.names = std::move(m_paths[index].names);
    wakeHeldBack(lock);
    return pair;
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

void ResultFilePrefetch::giveBack(PrefetchedPair pair)
{
    std::lock_guard<std::mutex> const lock(m_mutex);
    for (std::optional<PrefetchedFile>* file : {&pair.metrics, &pair.diagnostics}) {
        if (!*file)
            continue;
        std::size_t const capacity = (*file)->bytes.capacity();
        if (m_spareBytes + capacity <= maxSpareBytes) {
            m_spareBytes += capacity;
            m_spare.push_back(std::move((*file)->bytes));
        }
    }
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
        std::string const metrics = m_paths[index].metrics;
        std::string const diagnostics = m_paths[index].diagnostics;
        bool const more = claimable();
        lock.unlock();
        if (more)
            m_wake.notify_one();
        PrefetchedPair pair;
        std::size_t reserved = 0;
        try {
            if (!metrics.empty())
                pair.metrics = readFile(metrics, index, reserved);
            if (!diagnostics.empty())
                pair.diagnostics = readFile(diagnostics, index, reserved);
        } catch (std::exception const&) {
            // Short of memory: the readers read the files themselves, and meet it there.
            pair = PrefetchedPair();
        }
        lock.lock();
        m_held -= reserved;
        if (index >= m_wanted) {
            m_held += sizeOf(pair);
            m_done.emplace(index, std::move(pair));
            if (index == m_wanted && m_mainWaiting)
                m_ready.notify_one();
        }
    }
}

bool ResultFilePrefetch::isOwn(struct stat const& status) const
{
    return std::any_of(m_ownFiles.begin(), m_ownFiles.end(), [&](FileId const& own) {
        return own.device == static_cast<unsigned long long>(status.st_dev) &&
               own.inode == static_cast<unsigned long long>(status.st_ino);
    });
}

// Counts the buffer a file of size bytes is read into against the bytes held, before it is read:
// a spare buffer as large as its capacity, a fresh one as the file. False when there is no room
// and the pair is not the one the main thread waits for.
bool ResultFilePrefetch::makeRoom(std::size_t index, std::size_t size, std::vector<char>& buffer,
                                  std::size_t& reserved)
{
    std::lock_guard<std::mutex> const lock(m_mutex);
    std::size_t const spare = m_spare.empty() ? 0 : m_spare.back().capacity();
    std::size_t const cost = spare >= size ? spare : size;
    if (index != m_wanted && m_held + cost > maxBytesHeld)
        return false;
    m_held += cost;
    reserved += cost;
    if (spare >= size && !m_spare.empty()) {
        buffer = std::move(m_spare.back());
        m_spare.pop_back();
        m_spareBytes -= spare;
    }
    return true;
}

std::optional<PrefetchedFile> ResultFilePrefetch::readFile(std::string const& path,
                                                           std::size_t index, std::size_t& reserved)
{
    // The run's own files are told by name, before they are opened: a descriptor of them closed
    // here would take the run's lock with it where the lock is kept per process.
    struct stat status;
    if (::stat(path.c_str(), &status) != 0 || isOwn(status))
        return std::nullopt;
    U_Descriptor const file(U_openRegularFile(path.c_str(), O_RDONLY, &status));
    if (file.get() < 0 || isOwn(status) || static_cast<std::size_t>(status.st_size) > maxFileSize)
        return std::nullopt;
    std::size_t const size = static_cast<std::size_t>(status.st_size);
    PrefetchedFile read;
    if (!makeRoom(index, size, read.bytes, reserved))
        return std::nullopt;
    // Exactly the size counted: growing the buffer would take more than that.
    read.bytes.reserve(size);
    read.bytes.resize(size);
    if (!readExactly(file.get(), read.bytes.data(), size))
        return std::nullopt;
    read.path = path;
    return read;
}

std::size_t ResultFilePrefetch::sizeOf(PrefetchedPair const& pair)
{
    std::size_t size = 0;
    for (std::optional<PrefetchedFile> const* file : {&pair.metrics, &pair.diagnostics}) {
        if (*file)
            size += (*file)->bytes.capacity();
    }
    return size;
}
