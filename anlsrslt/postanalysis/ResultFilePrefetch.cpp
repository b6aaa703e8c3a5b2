#include "postanalysis/ResultFilePrefetch.h"

#include "M_MetricIterator.h"
#include "foundation/U_Descriptor.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <exception>

namespace {

// Bytes read ahead and not yet taken. A larger file than this is left to its reader, which
// streams it.
constexpr std::size_t maxBytesHeld = std::size_t(128) << 20;

// Buffers kept for the next files: the window's worth of ordinary files, not a few large ones.
constexpr std::size_t maxSpareBytes = std::size_t(32) << 20;

std::size_t capacityOf(PrefetchedFile const& file)
{
    return file.bytes.capacity() + file.lines.capacity() * sizeof(PrefetchedFile::TaggedLine);
}

// A metric line at least this long is left to the metric reader, which skips a line that fills
// its buffer with a message of its own.
constexpr std::size_t maxMetricLine = M_MetricIterator::maxLineLength / 2;

std::atomic<unsigned>& chosenWorkerCount()
{
    static std::atomic<unsigned> count{0};
    return count;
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
    if (chosen > 0)
        return chosen;
    unsigned const cores = std::thread::hardware_concurrency();
    return cores > 0 ? cores : 1;
}

void ResultFilePrefetch::setWorkerCount(unsigned count)
{
    chosenWorkerCount() = count;
}

ResultFilePrefetch::ResultFilePrefetch(std::size_t count, PathSource paths,
                                       std::vector<std::string> const& ownFiles)
    : m_count(count), m_source(std::move(paths)), m_window(4 * std::size_t(workerCount()) + 4)
{
    for (std::string const& own : ownFiles) {
        struct stat status;
        if (!own.empty() && ::stat(own.c_str(), &status) == 0)
            m_ownFiles.push_back({static_cast<unsigned long long>(status.st_dev),
                                  static_cast<unsigned long long>(status.st_ino)});
    }
    m_paths.reserve(count);
    std::size_t const workers = std::min<std::size_t>(workerCount(), count);
    m_workers.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i)
        m_workers.emplace_back([this] { work(); });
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
        std::size_t const capacity = capacityOf(**file);
        if (m_spareBytes + capacity <= maxSpareBytes) {
            m_spareBytes += capacity;
            m_spare.push_back(std::move(**file));
        }
    }
}

PrefetchedFile ResultFilePrefetch::spareFile()
{
    std::lock_guard<std::mutex> const lock(m_mutex);
    if (m_spare.empty())
        return {};
    PrefetchedFile file = std::move(m_spare.back());
    m_spare.pop_back();
    m_spareBytes -= capacityOf(file);
    file.lines.clear();
    return file;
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
        try {
            if (!metrics.empty())
                pair.metrics = readMetricFile(metrics);
            if (!diagnostics.empty())
                pair.diagnostics = readFile(diagnostics);
        } catch (std::exception const&) {
            // Short of memory: the readers read the files themselves, and meet it there.
            pair = PrefetchedPair();
        }
        lock.lock();
        if (index >= m_wanted) {
            m_held += sizeOf(pair);
            m_done.emplace(index, std::move(pair));
            if (index == m_wanted && m_mainWaiting)
                m_ready.notify_one();
        }
    }
}

std::optional<PrefetchedFile> ResultFilePrefetch::readFile(std::string const& path)
{
    // Without blocking, so that a pipe named as a result file does not hold the worker.
    U_Descriptor const file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status;
    if (file.get() < 0 || ::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;
    for (FileId const& own : m_ownFiles) {
        if (own.device == static_cast<unsigned long long>(status.st_dev) &&
            own.inode == static_cast<unsigned long long>(status.st_ino))
            return std::nullopt;
    }
    std::size_t const size = static_cast<std::size_t>(status.st_size);
    if (size > maxBytesHeld)
        return std::nullopt;
    PrefetchedFile read = spareFile();
    read.path = path;
    read.bytes.resize(size);
    if (!readExactly(file.get(), read.bytes.data(), size))
        return std::nullopt;
    return read;
}

std::optional<PrefetchedFile> ResultFilePrefetch::readMetricFile(std::string const& path)
{
    std::optional<PrefetchedFile> read = readFile(path);
    if (!read)
        return std::nullopt;
    char const* const begin = read->bytes.data();
    char const* const end = begin + read->bytes.size();
    for (char const* at = begin; at < end;) {
        auto const* const feed = static_cast<char const*>(std::memchr(at, '\n', end - at));
        char const* const lineEnd = feed ? feed : end;
        std::string_view line(at, static_cast<std::size_t>(lineEnd - at));
        if (line.size() >= maxMetricLine)
            return std::nullopt;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        std::string_view tag;
        if (M_MetricIterator::tagOf(line, tag)) {
            read->lines.push_back({static_cast<std::size_t>(tag.data() - begin), tag.size(),
                                   static_cast<std::size_t>(at - begin), line.size()});
        }
        at = feed ? feed + 1 : end;
    }
    return read;
}

std::size_t ResultFilePrefetch::sizeOf(PrefetchedPair const& pair)
{
    std::size_t size = 0;
    for (std::optional<PrefetchedFile> const* file : {&pair.metrics, &pair.diagnostics}) {
        if (*file)
            size +=
                (*file)->bytes.size() + (*file)->lines.size() * sizeof(PrefetchedFile::TaggedLine);
    }
    return size;
}
