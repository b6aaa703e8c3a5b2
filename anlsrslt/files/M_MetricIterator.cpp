#include "M_MetricIterator.h"

#include <stdio.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>

#include "M_ResultFiles.h"
#include "files/M_AppendedFile.h"
#include "foundation/U_Exception.h"
#include "foundation/U_WholeIO.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ProductConfigs.h"
#include "frame/KX_FileStat.h"
#include "i18n/InputFileTranslator.h"

namespace {

constexpr std::size_t blockSize = std::size_t(1) << 20;

// A run opens thousands of metric files one after another: the block of a closed one serves the
// next instead of a fresh allocation each.
std::unique_ptr<char[]>& spareBlock()
{
    static std::unique_ptr<char[]> block;
    return block;
}

}  // namespace

M_MetricIterator::M_MetricIterator() = default;

M_MetricIterator::M_MetricIterator(KX_String const& name)
{
    open(name);
}

M_MetricIterator::~M_MetricIterator()
{
    if (m_translator != nullptr)
        m_translator->Close();
    m_held.reset();
    if (m_buffer && m_capacity == blockSize)
        spareBlock() = std::move(m_buffer);
}

bool M_MetricIterator::open(KX_String const& name)
{
    return openForSourceFileWithMetFile(name, name);
}

bool M_MetricIterator::openForSourceFileWithMetFile(KX_String const&, KX_String const& metricFile)
{
    m_name = metricFile.get();
    if (!KX_FileStat::isRegularFile(metricFile))
        return false;
    // Only a translated copy needs the temporary directory, and finding it makes and removes a
    // probe file: a file read as it is does without, once per metric file of the run.
    ExtendedCharEncoding const encoding = C_CmdArgs::getLocalEncoding();
    bool const readDirectly = encoding == eceNone || encoding == eceEUC;
    // A metric file names the files its records belong to: it is read for names, as the command
    // line is, so that a name that does not come back as its bytes from a text conversion (a
    // Shift_JIS twin, a byte that is not UTF-8) meets the source it was given for.
    auto translator = std::make_unique<InputFileTranslator>(
        encoding, readDirectly ? KX_String() : C_ProductConfigs::getTemporaryDirectory(),
        EucJpUse::Name);
    // The file the run appends to is read through the run's own descriptor.
    std::shared_ptr<M_AppendedFile> held = M_AppendedFile::find(m_name.c_str());
    int const descriptor = held ? translator->Open(held->descriptor(), m_name.c_str())
                           : translator->Open(m_name.c_str(), false) != nullptr
                               ? ::fileno(translator->GetFile())
                               : -1;
    if (descriptor < 0)
        return false;
    m_held = std::move(held);
    m_descriptor = descriptor;
    m_offset = 0;
    m_translator = std::move(translator);
    if (!m_buffer || m_capacity != blockSize) {
        m_buffer =
            spareBlock() ? std::move(spareBlock()) : std::unique_ptr<char[]>(new char[blockSize]);
        m_capacity = blockSize;
    }
    m_next = m_end = m_buffer.get();
    m_fileEnded = false;
    m_lineNumber = 0;
    m_atEnd = false;
    getNextMetric();
    return true;
}

bool M_MetricIterator::openForSourceFile(KX_String const& source, KX_String const& outputDirectory)
{
    return open(M_formMetFilename(outputDirectory, source));
}

bool M_MetricIterator::openForSourceFile(KX_String const& source)
{
    return openForSourceFile(source, C_ProductConfigs::getOutputPath());
}

void M_MetricIterator::getNextMetric()
{
    std::string_view line;
    std::string_view tag;
    while (nextLine(line)) {
        if (!tagOf(line, tag))
            continue;
        m_current.setTag(tag);
        m_current.setLine(line);
        return;
    }
    m_atEnd = true;
}

bool M_MetricIterator::tagOf(std::string_view line, std::string_view& tag)
{
    if (line.empty() || line.front() != '<')
        return false;
    std::size_t const close = line.find('>');
    if (close == std::string_view::npos)
        return false;
    tag = line.substr(1, close - 1);
    return true;
}

bool M_MetricIterator::cutLine(char const*& next, char const* end, bool ended,
                               std::string_view& line)
{
    // An empty file read ahead has no bytes at all, not even an address to search from.
    if (next == end)
        return false;
    std::size_t const held = static_cast<std::size_t>(end - next);
    if (auto const* const feed = static_cast<char const*>(std::memchr(next, '\n', held))) {
        line = std::string_view(next, static_cast<std::size_t>(feed - next));
        next = feed + 1;
    } else if (ended && held > 0) {
        // The last line, without a line feed after it.
        line = std::string_view(next, held);
        next = end;
    } else {
        return false;
    }
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return true;
}

// The next line without its line end; false at the end of the file. The line views the buffer
// until the next call.
bool M_MetricIterator::nextLine(std::string_view& line)
{
    while (!cutLine(m_next, m_end, m_fileEnded, line)) {
        if (m_fileEnded)
            return false;
        if (!refill())
            m_fileEnded = true;
    }
    ++m_lineNumber;
    return true;
}

// Moves the unfinished line to the front of the buffer and reads the next block after it;
// false when the file has nothing more.
bool M_MetricIterator::refill()
{
    if (m_fileEnded || m_translator == nullptr)
        return false;
    std::size_t const held = static_cast<std::size_t>(m_end - m_next);
    if (held >= maxLineLength) {
        skipLongLine();
        return m_next != m_end || !m_fileEnded;
    }
    if (m_next != m_buffer.get()) {
        std::memmove(m_buffer.get(), m_next, held);
        m_next = m_buffer.get();
        m_end = m_buffer.get() + held;
    }
    if (m_capacity - held < blockSize / 2) {
        // A line longer than the buffer: it grows, at most to the longest line allowed.
        std::size_t const capacity = m_capacity * 2;
        std::unique_ptr<char[]> larger(new char[capacity]);
        std::memcpy(larger.get(), m_next, held);
        m_buffer = std::move(larger);
        m_capacity = capacity;
        m_next = m_buffer.get();
        m_end = m_buffer.get() + held;
    }
    std::size_t const count = readNext(m_end, m_capacity - held);
    if (count == 0) {
        m_fileEnded = true;
        return false;
    }
    m_end += count;
    return true;
}

std::size_t M_MetricIterator::readNext(char* into, std::size_t size)
{
    long long const got = U_readWholeAt(m_descriptor, into, size, m_offset);
    if (got < 0)
        throw U_StatusException::cannotRead(m_name, errno);
    if (got == 0)
        return 0;
    m_offset += got;
    return static_cast<std::size_t>(got);
}

// Drops the line being read, up to and including its line feed.
void M_MetricIterator::skipLongLine()
{
    ++m_lineNumber;
    std::cerr << "Metric file '" << m_name << "': line " << m_lineNumber << " is longer than "
              << (maxLineLength >> 20) << " MiB and is skipped." << std::endl;
    m_next = m_end = m_buffer.get();
    for (;;) {
        std::size_t const count = readNext(m_buffer.get(), m_capacity);
        if (count == 0) {
            m_fileEnded = true;
            return;
        }
        if (auto* const feed = static_cast<char*>(std::memchr(m_buffer.get(), '\n', count))) {
            m_next = feed + 1;
            m_end = m_buffer.get() + count;
            return;
        }
    }
}
