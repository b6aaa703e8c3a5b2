#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "frame/KX_String.h"

class InputFileTranslator;
class M_AppendedFile;

// One tagged line of a metric file: the tag (between the leading "<" and the first ">") and the
// whole line, tag included, without its line end. Both view the reader's buffer and stay valid
// until the reader moves on.
class M_MetricLine {
public:
    M_MetricLine() = default;
    M_MetricLine(std::string_view tag, std::string_view line) : m_tag(tag), m_line(line) {}

    void setTag(std::string_view tag) { m_tag = tag; }
    void setLine(std::string_view line) { m_line = line; }
    std::string_view getTag() const { return m_tag; }
    std::string_view getLine() const { return m_line; }

private:
    std::string_view m_tag;
    std::string_view m_line;
};

// Reads a metric file line by line in the run's local encoding and stops at each tagged line:
// lines that are empty, do not begin with "<" or hold no ">" are skipped. A line ends at a line
// feed, and a carriage return before it belongs to the line end; the last line counts even
// without a line feed. The file is read in large blocks into one buffer that the lines view.
// Only a regular file opens: a pipe or a device would hold the run.
//
//     M_MetricIterator const end;
//     M_MetricIterator lines;
//     if (lines.open(name))
//         for (; lines != end; ++lines)
//             use(lines->getTag(), lines->getLine());
class M_MetricIterator {
public:
    // The end iterator.
    M_MetricIterator();
    // At end when the file cannot be opened.
    explicit M_MetricIterator(KX_String const& name);
    ~M_MetricIterator();
    M_MetricIterator(M_MetricIterator const&) = delete;
    M_MetricIterator& operator=(M_MetricIterator const&) = delete;

    // Each opens the metric file and stands on its first tagged line (at end when there is
    // none); false when the file cannot be opened, U_StatusException::cannotRead when it fails
    // part way. An iterator opens one file only.
    bool open(KX_String const& name);
    bool openForSourceFileWithMetFile(KX_String const& source, KX_String const& metricFile);
    bool openForSourceFile(KX_String const& source, KX_String const& outputDirectory);
    bool openForSourceFile(KX_String const& source);

    void getNextMetric();
    M_MetricIterator& operator++()
    {
        getNextMetric();
        return *this;
    }
    bool atEnd() const { return m_atEnd; }

    // The current line; after the end, the last line delivered.
    M_MetricLine const& operator*() const { return m_current; }
    M_MetricLine const* operator->() const { return &m_current; }

    // Iterators are equal when they are one object or both at end.
    friend bool operator==(M_MetricIterator const& a, M_MetricIterator const& b)
    {
        return &a == &b || (a.m_atEnd && b.m_atEnd);
    }
    friend bool operator!=(M_MetricIterator const& a, M_MetricIterator const& b)
    {
        return !(a == b);
    }

    // The tag of a tagged line: false for a line that is empty, does not begin with "<" or
    // holds no ">".
    static bool tagOf(std::string_view line, std::string_view& tag);
    // Cuts the next line, without its line end, off the bytes from next to end and moves next
    // past it. Bytes after the last line feed make a line only once the file has ended (ended);
    // false when no line is held. Metric files read whole ahead are cut by it as well, so they
    // give the lines this reader gives.
    static bool cutLine(char const*& next, char const* end, bool ended, std::string_view& line);

    // Lines longer than this are skipped with a message: no record is that long, and the buffer
    // must not grow with a file that never ends its line.
    static constexpr std::size_t maxLineLength = std::size_t(16) << 20;

private:
    bool nextLine(std::string_view& line);
    bool refill();
    void skipLongLine();
    // Reads the next bytes of the file into the range; the count, 0 at its end. A failed read
    // throws U_StatusException: the records after it are not there to be read.
    std::size_t readNext(char* into, std::size_t size);

    std::unique_ptr<InputFileTranslator> m_translator;
    // The file the run appends to, while it is read through the run's own descriptor.
    std::shared_ptr<M_AppendedFile> m_held;
    // Read with pread from the offset: a held descriptor's position is not this reader's.
    int m_descriptor = -1;
    long long m_offset = 0;
    std::unique_ptr<char[]> m_buffer;
    std::size_t m_capacity = 0;
    char const* m_next = nullptr;
    char* m_end = nullptr;
    bool m_fileEnded = true;
    std::string m_name;
    long long m_lineNumber = 0;

    M_MetricLine m_current;
    bool m_atEnd = true;
};
