#include "M_MetricBrix.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

#include "MI_Entities.h"
#include "M_MetricBrixFields.h"
#include "M_ResultFiles.h"
#include "files/M_AppendedFile.h"
#include "files/M_TornTail.h"
#include "foundation/U_DoubleText.h"
#include "foundation/U_Exception.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ProductConfigs.h"
#include "frame/C_hasDebug.h"
#include "frame/KX_FileStat.h"
#include "frame/KX_Filename.h"
#include "i18n/KX_TranslateException.h"
#include "i18n/OutputFileTranslator.h"

namespace {

class M_BrixCannotOpenMetricFile : public U_UserException {
public:
    M_BrixCannotOpenMetricFile(std::string const& directory, std::string const& name)
        : m_directory(directory), m_name(name)
    {
    }

    char const* what() const noexcept override
    {
        static std::string text;
        text = "Cannot write metric file for '" + m_name + "' in output directory '" + m_directory +
               "'.";
        return text.c_str();
    }

    void print(std::ostream& out) const override { out << what(); }

private:
    std::string m_directory;
    std::string m_name;
};

// The text of a metric file goes through a buffer of its own into the translator's file, in
// large writes of whole lines only: a run killed while appending leaves no record cut by a
// buffer's edge. A failed write or close is reported, not dropped.
class MetricFileBuffer : public std::streambuf {
public:
    // A file written anew.
    explicit MetricFileBuffer(char const* path)
        : m_translator(C_CmdArgs::getLocalEncoding(), C_ProductConfigs::getTemporaryDirectory(),
                       OutputFileTranslator::Write),
          m_buffer(initialSize)
    {
        start(m_translator.Open(path));
    }

    // The file the run holds for appending, written through its own descriptor: text that the
    // translator takes as it is straight, other text through the translator's file, whose
    // translation reaches the descriptor when the file is delivered.
    explicit MetricFileBuffer(std::shared_ptr<M_AppendedFile> appended)
        : m_translator(C_CmdArgs::getLocalEncoding(), C_ProductConfigs::getTemporaryDirectory(),
                       OutputFileTranslator::Append),
          m_buffer(initialSize),
          m_appended(std::move(appended)),
          m_straight(m_translator.takesBytesAsTheyAre())
    {
        start(m_straight ? nullptr : m_translator.Connect(m_appended->descriptor()));
    }

    // A file let go unfinished (a run ending on another failure, an output replaced) is delivered
    // as well as it can be: the read failure of its temporary, which finish passes on, cannot
    // leave a destructor.
    ~MetricFileBuffer() override
    {
        try {
            finish();
        } catch (U_StatusException const&) {
        }
    }

    bool is_open() const { return m_straight || m_file != nullptr; }

    // Delivers the file; false when some of its text did not reach it.
    bool finish()
    {
        if (!is_open())
            return M_AppendedFile::letGo(m_appended);
        bool written = writeHeld(pptr()) && !m_appendFailed;
        bool const translated = !m_straight;
        m_file = nullptr;
        m_straight = false;
        try {
            if (translated && m_appended)
                m_translator.Disconnect();
            else if (translated)
                m_translator.Close();
        } catch (KX_TranslateFileOpenException const&) {
            written = false;
        } catch (U_StatusException const&) {
            // The run's own text that fails to be read back from its temporary file is told as
            // the read failure it is, not as a file that cannot be written.
            M_AppendedFile::letGo(m_appended);
            throw;
        } catch (std::exception const&) {
            written = false;
        }
        return M_AppendedFile::letGo(m_appended) && written;
    }

protected:
    // Writes the whole lines held; a line longer than the buffer makes it grow.
    int_type overflow(int_type ch) override
    {
        char* const held = pptr();
        char* lineEnd = held;
        while (lineEnd != pbase() && lineEnd[-1] != '\n')
            --lineEnd;
        if (lineEnd == pbase())
            grow();
        else if (!writeHeld(lineEnd))
            return traits_type::eof();
        if (!traits_type::eq_int_type(ch, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(ch);
            pbump(1);
        }
        return traits_type::not_eof(ch);
    }

    int sync() override { return writeHeld(pptr()) ? 0 : -1; }

private:
    static constexpr std::size_t initialSize = 1 << 16;

    // Writes the text before end and keeps what follows it at the start of the buffer.
    bool writeHeld(char* end)
    {
        if (!is_open())
            return false;
        auto const count = static_cast<std::size_t>(end - pbase());
        auto const rest = static_cast<std::size_t>(pptr() - end);
        bool const written = count == 0 || put(pbase(), count);
        std::memmove(m_buffer.data(), end, rest);
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
        pbump(static_cast<int>(rest));
        return written;
    }

    void grow()
    {
        auto const held = static_cast<std::size_t>(pptr() - pbase());
        m_buffer.resize(m_buffer.size() * 2);
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
        pbump(static_cast<int>(held));
    }

    void start(std::FILE* file)
    {
        m_file = file;
        if (m_file != nullptr)
            std::setvbuf(m_file, nullptr, _IONBF, 0);
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    }

    // Text that goes straight reaches the file the run holds in one write of whole lines. A
    // failed write stays failed, as a stream's error does, so that the close reports it too.
    bool put(char const* text, std::size_t count)
    {
        if (!m_straight)
            return std::fwrite(text, 1, count, m_file) == count;
        m_appendFailed = m_appendFailed || !m_appended->append(text, count);
        return !m_appendFailed;
    }

    OutputFileTranslator m_translator;
    std::vector<char> m_buffer;
    std::FILE* m_file = nullptr;
    std::shared_ptr<M_AppendedFile> m_appended;
    bool m_straight = false;
    bool m_appendFailed = false;
};

// The one output of all writer objects, with what names it in the writer's exception.
struct MetricOutput {
    std::ostream* stream = nullptr;
    std::unique_ptr<MetricFileBuffer> buffer;
    std::unique_ptr<std::ostream> fileStream;
    std::string directory;
    std::string name;

    // The entity header last written to this output.
    bool headerWritten = false;
    U_FilenameString headerFile;
    U_String headerEntity;

    void replace(std::ostream* newStream, std::string const& newDirectory,
                 std::string const& newName)
    {
        stream = newStream;
        directory = newDirectory;
        name = newName;
        headerWritten = false;
    }
};

MetricOutput& output()
{
    static MetricOutput current;
    return current;
}

[[noreturn]] void throwWriteFailure()
{
    throw M_BrixCannotOpenMetricFile(output().directory, output().name);
}

void useFile(std::unique_ptr<MetricFileBuffer> buffer, std::string const& directory,
             std::string const& name)
{
    if (!buffer->is_open())
        throw M_BrixCannotOpenMetricFile(directory, name);
    MetricOutput& current = output();
    auto stream = std::make_unique<std::ostream>(buffer.get());
    // The previous file, if the caller left one open, is delivered as it is let go.
    current.fileStream = std::move(stream);
    current.buffer = std::move(buffer);
    current.replace(current.fileStream.get(), directory, name);
}

void useStandardOutput(std::string const& name)
{
    output().replace(&std::cout, std::string(), name);
}

// A line feed (or a carriage return, which readers take as part of a line end) would split the
// record or change the name read back.
void rejectLineBreaks(U_String const& path)
{
    if (path.find_first_of("\n\r") == U_String::npos)
        return;
    std::string shown;
    for (char c : path) {
        if (c == '\n')
            shown += "\\n";
        else if (c == '\r')
            shown += "\\r";
        else
            shown += c;
    }
    throw U_UserException("Cannot write the file name '" + shown +
                          "' to a metric file: it holds a line break.");
}

}  // namespace

namespace M_MetricBrixFields {

std::ostream* metricOutput()
{
    return output().stream;
}

void putFloating(std::ostream& out, double value)
{
    U_DoubleText const text(value);
    out.write(text.view().data(), static_cast<std::streamsize>(text.view().size()));
}

std::string SafeFilename(KX_String const& path)
{
    std::string text = KX_FileStat::getOSDependentFilename(path).get(eceEUC);
    rejectLineBreaks(text);
    if (text.find_first_of(" \t") != std::string::npos)
        return '"' + text + '"';
    return text;
}

std::string SafeFilename(KX_Filename const& file)
{
    static U_FilenameString rememberedFile;
    static std::string rememberedText;
    if (file.getRealPath() == rememberedFile)
        return rememberedText;
    std::string text = SafeFilename(KX_getFilenameDisplayPath(file));
    rememberedFile = file.getRealPath();
    rememberedText = text;
    return text;
}

std::string AccessDigit(unsigned int flags)
{
    switch (flags & 0xF0u) {
        case 0x80:
            return "1";
        case 0x40:
            return "2";
        case 0x20:
            return "3";
        case 0x90:
            return "5";
        case 0x30:
            return "7";
        default:
            return std::string();
    }
}

void EndRecord(std::ostream& out)
{
    static bool const alwaysFlush = C_hasDebug("always-flush");
    out.put('\n');
    if (alwaysFlush)
        out.flush();
    if (!out)
        throwWriteFailure();
}

void CheckName(std::ostream& out, KX_Filename const& file, U_String const& entity)
{
    MetricOutput& current = output();
    if (current.headerWritten && current.headerFile == file.getRealPath() &&
        current.headerEntity == entity)
        return;
    std::string const fileField = SafeFilename(file);
    put(out, "<S>");
    EndRecord(out);
    put(out, "<S>STFIL ");
    put(out, fileField);
    EndRecord(out);
    put(out, "<S>STNAM ");
    put(out, entity);
    EndRecord(out);
    current.headerWritten = true;
    current.headerFile = file.getRealPath();
    current.headerEntity = entity;
}

std::ostream& WriteFunctionField(std::ostream& out, MI_Function const& function)
{
    if (!function.isValid())
        put(out, "-");
    else
        put(out, function.getName());
    return out;
}

std::ostream& WriteTypeListField(std::ostream& out, MI_TypeList const& types)
{
    if (types.isEmpty())
        put(out, "-");
    else
        put(out, types.getText(";"));
    return out;
}

}  // namespace M_MetricBrixFields

M_MetricBrix::M_MetricBrix() : m_rdefMask(0) {}

void M_MetricBrix::open(KX_String const& name)
{
    M_MetricBase::open(name);
    std::string const localName = name.get();
    if (localName == "-") {
        useStandardOutput(localName);
        m_rdefMask = 0;
        return;
    }
    KX_String const directory = C_ProductConfigs::getOutputPath();
    useFile(std::make_unique<MetricFileBuffer>(M_formMetFilename(directory, name).get().c_str()),
            directory.get(), localName);
    m_rdefMask = 0;
}

void M_MetricBrix::append(KX_String const& name)
{
    M_MetricBase::append(name);
    if (name.get() == "-") {
        useStandardOutput(name.get());
        m_rdefMask = 0;
        return;
    }
    append(name, C_ProductConfigs::getOutputPath());
    m_rdefMask = 0;
}

void M_MetricBrix::append(KX_String const& name, KX_String const& directory)
{
    M_MetricBase::append(name);
    KX_String const path = M_formMetFilename(directory, name);
    std::shared_ptr<M_AppendedFile> file = M_AppendedFile::open(path.get());
    if (!file || !M_endTornMetricLine(*file, path.get()))
        throw M_BrixCannotOpenMetricFile(directory.get(), name.get());
    useFile(std::make_unique<MetricFileBuffer>(std::move(file)), directory.get(), name.get());
    m_rdefMask = 0;
}

void M_MetricBrix::flush()
{
    std::ostream* const stream = output().stream;
    if (stream == nullptr)
        return;
    stream->flush();
    if (!*stream)
        throwWriteFailure();
}

void M_MetricBrix::close()
{
    MetricOutput& current = output();
    std::ostream* const stream = current.stream;
    current.stream = nullptr;
    if (stream == nullptr)
        return;
    bool written = true;
    if (stream == current.fileStream.get()) {
        stream->rdbuf(nullptr);
        written = current.buffer->finish();
        current.buffer.reset();
        current.fileStream.reset();
    } else {
        // Standard output stays open, but what was written to it must have arrived.
        stream->flush();
        written = static_cast<bool>(*stream);
    }
    if (!written)
        throwWriteFailure();
}

void M_MetricBrix::projectMetric(char const* name, KX_Filename const& file, int value)
{
    fileMetric(name, file, value);
}

void (*Test_Metric::test_SetOStreamHandle)(std::ostream**) = nullptr;
void (*Test_Metric::test_SafeFilename_one)(std::string (*)(KX_String const&)) = nullptr;
void (*Test_Metric::test_SafeFilename_two)(std::string (*)(KX_Filename const&)) = nullptr;
void (*Test_Metric::test_CheckName)(void (*)(std::ostream&, KX_Filename const&,
                                             U_String const&)) = nullptr;

void Test_Metric::test_MetricBrix()
{
    test_SetOStreamHandle(&output().stream);
    test_CheckName(&M_MetricBrixFields::CheckName);
    test_SafeFilename_one(
        static_cast<std::string (*)(KX_String const&)>(&M_MetricBrixFields::SafeFilename));
    test_SafeFilename_two(
        static_cast<std::string (*)(KX_Filename const&)>(&M_MetricBrixFields::SafeFilename));
}
