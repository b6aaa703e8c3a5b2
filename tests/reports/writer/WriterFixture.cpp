/*
 * Implements the shared writer fixture and two helpers for the writer tests. SetUp installs the
 * default product and opens a writer on the test's temporary directory. section and sectionBody
 * write one section through the writer, read the file back, and strip its six prologue lines and
 * its closing tag. ScopedDecimalCommaLocale switches the process to a comma-decimal locale for one
 * scope, and hostileTexts supplies awkward inputs built once.
 */
#include "WriterFixture.h"

#include "reports/standard/ErrorLevelTotals.h"
#include "reports/standard/Marshal_report.h"
#include "support/CommaLocale.h"

#include <clocale>
#include <map>

namespace writertest {

void WriterTest::SetUp()
{
    installProduct("brixpp");
    m_writer = std::make_unique<XMLFormat>(m_dir.path());
}

std::string WriterTest::fileOf(std::string const& title) const
{
    return xantest::readFile(m_dir.file(title));
}

std::string WriterTest::sectionBody(std::function<void(XMLFormat&)> const& content)
{
    m_writer->sectionStart("Test Section");
    content(*m_writer);
    m_writer->sectionEnd();
    // The section titled "Test Section" is expected to land in the file test_section.tamf.xml.
    std::string const document = fileOf("test_section.tamf.xml");
    EXPECT_EQ(xmlProblem(document), "") << document;
    std::vector<std::string> lines = splitLines(document);
    EXPECT_GE(lines.size(), 7u);
    EXPECT_EQ(lines.back(), "</tamf:section>");
    std::string body;
    // The first six lines are taken as the prologue and the last as the closing tag. Writing the
    // bound as i + 1 < size, rather than i < size - 1, keeps the loop from running when the file
    // has no lines.
    for (std::size_t i = 6; i + 1 < lines.size(); ++i)
        body += lines[i] + "\n";
    return body;
}

std::vector<std::string> WriterTest::section(std::function<void(XMLFormat&)> const& content)
{
    return splitLines(sectionBody(content));
}

namespace {

// Made once for the executable, in a directory that lives as long as it.
xantest::CommaLocale const& madeLocale()
{
    // These statics build the locale on the first call only and keep its directory for the whole
    // executable.
    static xantest::TempDir directory;
    static xantest::CommaLocale const made = xantest::makeCommaLocale(directory.path());
    return made;
}

}  // namespace

ScopedDecimalCommaLocale::ScopedDecimalCommaLocale() : m_active(false)
{
    // The string setlocale returns may be overwritten by later calls, so its name is copied into
    // m_saved at once.
    char const* const before = std::setlocale(LC_ALL, nullptr);
    m_saved = before != nullptr ? before : "C";
    xantest::CommaLocale const& german = madeLocale();
    // When the name is not found and making the locale reported no error, LOCPATH is pointed at
    // the made directory and the switch is tried again. The ScopedEnv is held in m_localePath for
    // as long as this object lives.
    if (std::setlocale(LC_ALL, german.name.c_str()) == nullptr && german.error.empty()) {
        m_localePath.emplace("LOCPATH", german.directory);
        std::setlocale(LC_ALL, german.name.c_str());
    }
    std::lconv const* const numbers = std::localeconv();
    // active is judged by the decimal point the process actually ends up with, so it is false
    // whenever both attempts failed.
    m_active = numbers != nullptr && std::string(numbers->decimal_point) == ",";
}

ScopedDecimalCommaLocale::~ScopedDecimalCommaLocale()
{
    std::setlocale(LC_ALL, m_saved.c_str());
}

std::vector<std::string> const& hostileTexts()
{
    // The fourth text is given its length, 23, because of the embedded NUL. Its literal is split
    // before "esc", "del" and "end" so the hex escapes do not take e or d as further digits.
    static std::vector<std::string> const texts = {
        "it's \"quoted\"",
        "a<b>&c;&amp;",
        "]]></tamf:section><!--",
        std::string("nul\0bell\x07vt\x0B"
                    "esc\x1B"
                    "del\x7F"
                    "end",
                    23),
        "tab\tlf\ncr\r",
        "\xC6\xFC\xCB\xDC\xB8\xEC",  // EUC-JP "nihongo"
        "cut\xC6\xFC\xCB",           // a two-byte character cut after its lead byte
        "\x8E",                      // a single-shift without its kana byte
        "\x8F\xA1",                  // a supplementary character cut short
        "\xFF\xFE\x80\x9F",          // bytes that start no character
        "\xE6\x97\xA5",              // UTF-8 that is not EUC-JP
        "(leading parenthesis",
        "",
    };
    return texts;
}

}  // namespace writertest
