/*
 * Builds the files that the file tests share: valid files written through the program's own
 * M_Output writers, and hand-assembled byte strings that the reader must refuse or must find torn.
 * The valid files hold plain, included, macro-expanded, hash-line, instantiated and called-from
 * locations, nested message lists, suppressions and two sessions each. rewritesWhole plays a
 * report over an opened file and checks that writing it back keeps the number of diagnostics.
 */
#include "ErrFileCorpus.h"

#include <cstdio>

#include "M_Output.h"
#include "M_formatMessage.h"

namespace errtest {

std::vector<std::string> writtenFiles(xantest::TempDir const& dir)
{
    U_Filename const a = xantest::makeFilename("/s/a.c");
    U_Filename const h = xantest::makeFilename("/s/h.h");
    U_Location const main(a, 3, 1);
    U_Location const inHeader(
        main, h, 40, 5,
        new U_MacroHistory(U_Location(a, 7, 1), U_getIdentifier("M"),
                           new U_MacroHistory(U_Location(a, 8, 2), U_getIdentifier("N"), nullptr)));
    U_Location const rich = inHeader.addHashLine(xantest::makeFilename("/s/g.y"), 9)
                                .instantiateLocation(main, U_getObjectDisplayName("T<int>"))
                                .addCalledFromLocation(U_Location(a, 11, 0));
    std::vector<U_BPtr<M_Diagnostic>> diagnostics;
    // Three diagnostics numbered 1000 to 1002, one per location, each with a string, a list and a
    // message list whose message holds another message, so sub-diagnostics nest two levels; only
    // the second is a hard error.
    for (U_Location const& location : {main, inHeader, rich}) {
        U_BPtr<M_Diagnostic> const d = new M_Diagnostic(1000 + int(diagnostics.size()), location);
        d->addParameter(U_String("text"));
        d->addParameter(std::vector<U_String>{"x", "y"});
        U_BPtr<M_Diagnostic> const sub = new M_Diagnostic(1599, main);
        sub->addParameter(U_BPtr<M_Diagnostic>(new M_Diagnostic(1598, inHeader)));
        d->addParameter(sub);
        d->m_hardError = diagnostics.size() == 1;
        diagnostics.push_back(d);
    }
    std::vector<std::string> files;
    // For each format, the output is closed after the first session and reopened with
    // M_Output::append, and the same records are written again as a second session before the file
    // is read back.
    for (M_IOFormat::Type kind : {M_IOFormat::ferrin2, M_IOFormat::ferrin}) {
        std::string const path = dir.file("corpus.err");
        M_Output::open_errfile(kx(path), kind);
        for (int session = 0; session < 2; ++session) {
            if (session == 1) {
                M_Output::close();
                M_Output::append(kx("corpus"), kx(dir.path()), kind);
            }
            for (U_BPtr<M_Diagnostic> const& d : diagnostics) {
                M_outputDiagnostic(d);
            }
            M_Output::supSuppression(main, "tag", {{"1", "5"}, {"7", ""}}, inHeader);
            M_Output::supLocation(rich, "loc", main, rich);
        }
        M_Output::close();
        files.push_back(xantest::readFile(path));
    }
    // A last file of the older version 0x7800, assembled by hand rather than by the writers.
    files.push_back(header(0x7800) + be(1) + str2("/s/h.h") + be(0) + be(4) + be(12) + be(6) +
                    be(22) + str2("t") + be(2) + be(5) + be(-1) + be(0) + be(23) + be(3) +
                    str2(""));
    return files;
}

namespace {

// A diagnostic2 record at a new location of a new file, as the first record of a session.
std::string diagnostic2(int number)
{
    // Kind byte 8, then a location defining index 0 with file index 0, so it only fits where the
    // tables are still empty; then number, flag word, hard-error word, a parameter count of 0 and
    // the closing integer.
    return byte(8) + newLocation(0, newFile(0, "/s/a.c"), 1, 1) + be(number) + be(0) + be(0) +
           be(0) + be(0);
}

// A message record of the older format without texts.
std::string message2(int number)
{
    return be(3) + be(1) + be(-1) + be(0) + be(number) + be(0) + be(0) + be(0) + be(0);
}

std::string session(int number)
{
    // The record defines index 0 afresh, so it is placed right after a session start.
    return sessionStart() + diagnostic2(number);
}

}  // namespace

std::vector<NamedFile> refusedWholeFiles()
{
    // A diagnostic2 with one message-list parameter. Each of the 300 loop steps adds a message at
    // location index 0 that holds one more list, so together with the first list 301 lists nest.
    std::string deepLists = byte(8) + newLocation(0, newFile(0, "/s/a.c"), 1, 1) + be(5) + be(0) +
                            be(0) + be(1) + byte(4) + be(1);
    for (int i = 0; i < 300; ++i)
        deepLists += be(0) + be(5) + be(0) + be(0) + be(1) + byte(4) + be(1);
    // The innermost diagnostic without parameters, then the outermost's closing integer.
    deepLists += be(0) + be(5) + be(0) + be(0) + be(0) + be(0);
    // The first 32 bytes of message2 keep everything up to its zero text count; the closing
    // integer that follows is 1 instead of 0.
    std::string const list = message2(6).substr(0, 32) + be(1);
    return {
        {"a record kind of a newer analyser",
         header(0x9300) + session(7) + byte(0x07) + session(8)},
        {"the newer format's records in a file of the older one",
         header(0x7900) + message2(5) + session(7)},
        {"a list parameter in the older format", header(0x7900) + message2(5) + list + message2(7)},
        {"message lists nested 301 levels deep",
         header(0x9300) + sessionStart() + deepLists + session(8)},
        {"a negative text length", header(0x9300) + session(7) + sessionStart() + byte(8) + be(0) +
                                       be(0) + be(-5) + session(8)},
    };
}

std::vector<NamedFile> tornFiles()
{
    std::string const whole = header(0x9300) + session(7) + session(8);
    // The offset where the second session starts.
    std::size_t const second = header(0x9300).size() + session(7).size();
    // A text length of 99999 followed by only four bytes.
    std::string const longText = sessionStart() + byte(8) + be(0) + be(0) + be(99999) + "/s/a";
    return {
        {"the header word cut", whole.substr(0, 6)},
        {"a session start cut", whole.substr(0, second + 3)},
        {"a record kind alone", whole.substr(0, second + sessionStart().size() + 1)},
        {"a text cut", whole.substr(0, second + sessionStart().size() + 15)},
        {"the last record's last byte missing", whole.substr(0, whole.size() - 1)},
        {"a text length larger than what is left", header(0x9300) + session(7) + longText},
        {"a parameter count larger than what is left",
         header(0x9300) + session(7) + sessionStart() +
             diagnostic2(8).substr(0, diagnostic2(8).size() - 8) + be(1000)},
    };
}

bool rewritesWhole(U_BPtr<M_InputFerrin> const& input, xantest::TempDir const& dir)
{
    std::remove(dir.file("copy.err").c_str());
    M_Output::open_errfile_ferrin2(kx(dir.file("copy.err")));
    // Each diagnostic is rendered as a representation and as a formatted message before it is
    // written, as a report would do; both results are discarded.
    for (auto d = input->getDiagBegin(); d != input->getDiagEnd(); ++d) {
        (*d)->getRepresentation();
        M_formatMessage("%f:%l:%c %n %t", *d, 0);
        M_Output::error(*d);
    }
    for (auto s = input->getSuppBegin(); s != input->getSuppEnd(); ++s) {
        // Suppressions without a tag or start location are skipped; one without an end location is
        // still written.
        if ((*s)->getTagLocation().isSet() && (*s)->getStartLocation().isSet()) {
            M_Output::supSuppression(static_cast<int>((*s)->getKind()), (*s)->getTagLocation(),
                                     (*s)->getTag(), (*s)->getMessages(), (*s)->getStartLocation(),
                                     (*s)->getEndLocation());
        }
    }
    M_Output::close();
    U_BPtr<M_InputFerrin> const copy = M_InputFerrin::open(kx(dir.file("copy.err")));
    // Only diagnostics are counted; suppressions are not compared.
    return copy.isSet() &&
           copy->getDiagEnd() - copy->getDiagBegin() == input->getDiagEnd() - input->getDiagBegin();
}

}  // namespace errtest
