/*
 * Maps five Japanese encodings, by number and by name, onto the ExtendedCharEncoding kinds that
 * ::Translate works in, and converts strings, whole files and line-oriented streams between them.
 * The name table Encoding_Name is static and is filled only by the constructor, so Encoding and
 * Name see the names only after an instance has been made. String and file conversions open a
 * character-stream source and destination, run ::Translate with the two kinds, then close both;
 * equal encodings skip ::Translate and pass the text or bytes through. Output_Stream and
 * Input_Stream are file streams that convert each line between the file's encoding and the text's.
 */
#include "i18n/KX_International_In_House.h"

#include "i18n/CharStreams.h"
#include "i18n/FileCopy.h"
#include "i18n/JapaneseConvert.h"

#include <ostream>

// Shared by all instances; each construction refills it with one name per row of encodings,
// "<invalid>" at index 0.
std::vector<std::string> KX_International_In_House::Encoding_Name;

namespace {

struct InHouseEncoding {
    char const* name;
    ExtendedCharEncoding kind;
};

// Indexed by KX_Encoding.
constexpr InHouseEncoding encodings[] = {
    {"<invalid>", eceInvalid},
    {"Shift_JIS", eceSJIS},
    {"EUC-JP", eceEUC},
    {"Old-JIS-C-6226-version-1978", eceOldJIS},
    {"New-JIS-X-0208-version-1983", eceNewJIS},
    {"NEC-JIS-version-1978", eceNECJIS},
};

// Counts only the rows after "<invalid>", so it is also the last valid index into encodings.
constexpr unsigned encodingCount = 5;

// Hands each converted byte to the receiving stream.
class Stream_Destination : public Destination {
public:
    explicit Stream_Destination(std::ostream& stream) : m_stream(stream) {}

    void Close() const override {}
    void PutInt(int value) override { m_stream << value; }
    // Only the low byte of c is written, so bits above 0xFF are dropped.
    void PutChar(int c) override { m_stream.put(static_cast<char>(c & 0xFF)); }
    void PutString(xstring text) override { m_stream << text; }

private:
    std::ostream& m_stream;
};

}  // namespace

KX_International_In_House::KX_International_In_House(C_CmdArgs const&)
{
    // Clearing first keeps a second construction from appending the names a second time.
    Encoding_Name.clear();
    for (auto const& encoding : encodings)
        Encoding_Name.emplace_back(encoding.name);
}

KX_International_In_House::~KX_International_In_House() = default;

unsigned KX_International_In_House::Total_Encodings() const
{
    return encodingCount;
}

KX_International_In_House::KX_Encoding KX_International_In_House::Encoding(std::string name) const
{
    // Starting at 1 means "<invalid>" never matches; an unknown name, or any name before the first
    // construction, gives Invalid.
    for (std::size_t value = 1; value < Encoding_Name.size(); ++value) {
        if (Encoding_Name[value] == name)
            return static_cast<KX_Encoding>(value);
    }
    return Invalid;
}

std::string KX_International_In_House::Name(KX_Encoding value)
{
    // Negative or too large values, and every value while Encoding_Name is still empty, get the
    // array's "<invalid>" name instead of a vector index.
    if (value < 0 || static_cast<std::size_t>(value) >= Encoding_Name.size())
        return encodings[Invalid].name;
    return Encoding_Name[static_cast<std::size_t>(value)];
}

ExtendedCharEncoding KX_International_In_House::Kind(KX_Encoding value)
{
    // Since encodingCount is the last index, 5 (NECJIS) yields eceNECJIS, while 6 or any negative
    // value yields eceInvalid.
    if (value < 0 || static_cast<unsigned>(value) > encodingCount)
        return eceInvalid;
    return encodings[value].kind;
}

bool KX_International_In_House::Translate(std::string const& from, std::string& to,
                                          KX_Encoding source, KX_Encoding target)
{
    // Equal encodings copy the text unchanged, even when both are Invalid.
    if (source == target) {
        to = from;
        return true;
    }
    StringSource in;
    in.Open(xstring(from.c_str()));
    StringDestination out;
    out.Open(xstring(to.c_str()));
    ::Translate(in, out, Kind(source), Kind(target));
    // The result is taken before the streams are closed.
    to = out.Result().c_str();
    out.Close();
    in.Close();
    // Whenever the encodings differ, the call reports success without looking at what ::Translate
    // did.
    return true;
}

bool KX_International_In_House::Translate_File(std::string const& source,
                                               std::string const& destination, KX_Encoding from,
                                               KX_Encoding to, bool& sourceOpened,
                                               bool& destinationOpened)
{
    // Both flags start true, so a caller sees false only for the side that failed.
    sourceOpened = true;
    destinationOpened = true;
    // With an Invalid encoding the bytes are still copied unchanged, but the result is false; only
    // equal valid encodings count a plain copy as success.
    if (from == Invalid || to == Invalid || from == to) {
        bool const copied = Copy_File_Bytes(source, destination, sourceOpened, destinationOpened);
        return copied && from != Invalid && to != Invalid;
    }
    FileSource in;
    if (!in.Open(xstring(source.c_str()))) {
        sourceOpened = false;
        return false;
    }
    FileDestination out;
    if (!out.Open(xstring(destination.c_str()))) {
        destinationOpened = false;
        return false;
    }
    ::Translate(in, out, Kind(from), Kind(to));
    // Both sides are closed before Good() is asked, so the states checked are those after closing.
    in.Close();
    out.Close();
    if (!out.Good()) {
        destinationOpened = false;
        return false;
    }
    // A source that failed part way left a shorter copy, no translation of it.
    return in.Good();
}

bool KX_International_In_House::Translate_File(std::string const& source,
                                               std::string const& destination, KX_Encoding from,
                                               KX_Encoding to)
{
    // Callers that need not know which side failed pass these throwaway flags.
    bool sourceOpened = true;
    bool destinationOpened = true;
    return Translate_File(source, destination, from, to, sourceOpened, destinationOpened);
}

bool KX_International_In_House::Output_File(std::string const& source, std::ostream& out,
                                            KX_Encoding from, KX_Encoding to)
{
    // A stream that is already failed is not written to at all.
    if (!out.good())
        return false;
    // Equal encodings, including two Invalid ones, append the file's bytes as they are.
    if (from == to)
        return Append_File_Bytes(source, out);
    FileSource in;
    if (!in.Open(xstring(source.c_str())))
        return false;
    Stream_Destination destination(out);
    ::Translate(in, destination, Kind(from), Kind(to));
    in.Close();
    // Success needs both the output stream and the source to have stayed good.
    return out.good() && in.Good();
}

bool KX_International_In_House::Output_Stream::Start(std::string name, KX_Encoding fileEncoding,
                                                     KX_Encoding textEncoding)
{
    // Binary mode leaves the converted bytes and the '\n' untouched; trunc empties any existing
    // file.
    open(name, std::ios::binary | std::ios::trunc);
    if (!is_open())
        return false;
    // Clears error flags that an earlier use of the same stream object may have left.
    clear();
    m_fileEncoding = fileEncoding;
    m_textEncoding = textEncoding;
    return true;
}

void KX_International_In_House::Output_Stream::Write_Line(std::string const& line)
{
    std::string converted;
    // The conversion runs from the text's encoding into the file's, and a bare line feed follows.
    Translate(line, converted, m_textEncoding, m_fileEncoding);
    *this << converted << '\n';
}

bool KX_International_In_House::Input_Stream::Start(std::string name, KX_Encoding fileEncoding,
                                                    KX_Encoding textEncoding)
{
    open(name, std::ios::binary);
    if (!is_open())
        return false;
    clear();
    m_fileEncoding = fileEncoding;
    m_textEncoding = textEncoding;
    return good();
}

bool KX_International_In_House::Input_Stream::Get_Line(std::string& line)
{
    std::string raw;
    if (!std::getline(*this, raw)) {
        line.clear();
        return false;
    }
    // Binary mode keeps a CRLF file's carriage return, so "abc\r" becomes "abc" before conversion.
    if (!raw.empty() && raw.back() == '\r')
        raw.pop_back();
    line.clear();
    Translate(raw, line, m_fileEncoding, m_textEncoding);
    return true;
}
