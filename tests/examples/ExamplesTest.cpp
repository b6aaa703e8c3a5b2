// Both programs end to end on the bundled example: every report type, the counts of the tables
// against what the example's result files hold, repeatability, the locale, and damaged result
// files.

#include "ExampleResults.h"
#include "support/CommaLocale.h"
#include "support/Numbered.h"
#include "support/RunProgram.h"
#include "support/TestFiles.h"
#include "support/TestText.h"

#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string const examples = XAN_SOURCE_DIR "/examples";
std::string const project = examples + "/project";
std::string const generator = XAN_BINARY_DIR "/examples/generator/xan_example_generator";
std::string const quorvex = XAN_BINARY_DIR "/reports/standard/quorvex";
std::string const tessamor = XAN_BINARY_DIR "/template_usage/tessamor";

std::string const seedEnd = "xmlns:tamf='http://www.velmora.example/todo' />\n";

struct ReportType {
    char const* name;
    std::string program;
    std::vector<std::string> words;
    std::size_t sections;
};

// A report type's name as a test name: its letters and digits.
std::string reportTypeName(testing::TestParamInfo<ReportType> const& info)
{
    std::string name;
    for (char c : std::string(info.param.name))
        if (std::isalnum(static_cast<unsigned char>(c)))
            name += c;
    return name;
}

std::vector<ReportType> const reportTypes = {
    {"General Report", quorvex, {}, 36},
    {"Code Review Report", quorvex, {"-po", "wend::report_type=Code Review Report"}, 36},
    {"Compliance Report", quorvex, {"-po", "wend::report_type=Compliance Report"}, 36},
    {"Quality Report", quorvex, {"-po", "wend::report_type=Quality Report"}, 36},
    {"Suppression Report", quorvex, {"-po", "wend::report_type=Suppression Report"}, 36},
    {"Template Usage Report", tessamor, {"-po", "wend::report_type=Template Usage Report"}, 7},
    {"tessamor's General Report", tessamor, {}, 7},
};

// A table row of a section: the text of each cell, and each cell's label where it has one.
struct Row {
    std::vector<std::string> cells;
    std::vector<std::string> labels;
};

// The rows of every table of a section; empty with a failure when the XML is not well formed.
std::vector<Row> tableRows(std::string const& document)
{
    std::vector<Row> rows;
    QXmlStreamReader reader(QByteArray::fromStdString(document));
    int cellDepth = 0;
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            if (reader.qualifiedName() == QLatin1String("tamf:row"))
                rows.emplace_back();
            if (reader.qualifiedName() == QLatin1String("tamf:cell") && !rows.empty()) {
                ++cellDepth;
                rows.back().cells.emplace_back();
                rows.back().labels.push_back(
                    reader.attributes().value(QLatin1String("label")).toString().toStdString());
            }
        } else if (reader.isEndElement() && reader.qualifiedName() == QLatin1String("tamf:cell")) {
            --cellDepth;
        } else if (reader.isCharacters() && cellDepth > 0) {
            rows.back().cells.back() += reader.text().toString().toStdString();
        }
    }
    EXPECT_FALSE(reader.hasError())
        << reader.errorString().toStdString() << " at line " << reader.lineNumber();
    return rows;
}

bool isSeed(std::string const& document)
{
    return document.size() >= seedEnd.size() &&
           document.compare(document.size() - seedEnd.size(), seedEnd.size(), seedEnd) == 0 &&
           document.find("<tamf:section", 0) == document.rfind("<tamf:section");
}

int number(std::string const& text)
{
    std::size_t used = 0;
    int const value = std::stoi(text, &used);
    EXPECT_EQ(used, text.size()) << text;
    return value;
}

bool hidden(example::Fate fate)
{
    using F = example::Fate;
    return fate == F::WholeLine || fate == F::Range || fate == F::Duplicated ||
           fate == F::Continuous || fate == F::Baseline;
}

// A diagnostic is counted once however many diagnostic files report it.
struct Key {
    int number;
    std::string file;
    int line;
    int column;
    auto operator<=>(Key const&) const = default;
};

bool counted(example::Fate fate)
{
    return fate == example::Fate::Reported || fate == example::Fate::HardError;
}

// What became of the example's result files: the sources whose diagnostic file was lost, and
// those whose diagnostic file holds no suppression records (the older format keeps none).
struct Account {
    std::set<std::string> lost;
    std::set<std::string> withoutRecords;
};

std::set<Key> distinct(bool (*select)(example::Fate), Account const& account = {})
{
    std::set<Key> keys;
    for (example::Diagnostic const& d : example::diagnostics()) {
        std::string const errFile = d.errFile ? d.errFile : example::crossModuleName;
        if (account.lost.count(errFile) != 0)
            continue;
        example::Fate const fate = account.withoutRecords.count(errFile) != 0 && hidden(d.fate)
                                       ? example::Fate::Reported
                                       : d.fate;
        if (!select(fate))
            continue;
        keys.insert(Key{d.number, project + "/" + d.file,
                        example::lineOf(project, d.file, d.marker), d.column});
    }
    return keys;
}

// Violations by message number and file, as the example's result files hold them.
std::map<std::pair<int, std::string>, int> expectedViolations(Account const& account = {})
{
    std::map<std::pair<int, std::string>, int> counts;
    for (Key const& key : distinct(counted, account))
        ++counts[{key.number, key.file}];
    return counts;
}

// The violations table read back: per message number the total and the count of each file.
struct Violations {
    std::map<int, int> totals;
    std::map<std::pair<int, std::string>, int> byFile;
};

Violations readViolations(std::string const& document)
{
    Violations result;
    int current = -1;
    for (Row const& row : tableRows(document)) {
        if (row.cells.size() != 4)
            continue;
        if (row.cells[2] == "PASSED" || row.cells[2] == "VIOLATED") {
            current = number(row.cells[0]);
            result.totals[current] = number(row.cells[3]);
            EXPECT_EQ(row.cells[2], result.totals[current] == 0 ? "PASSED" : "VIOLATED");
        } else if (current >= 0 && row.cells[3] != "#Violations in File" &&
                   row.cells[3] != "#Violations" && row.cells[3].rfind("Total:", 0) != 0) {
            result.byFile[{current, row.cells[1]}] = number(row.cells[3]);
        }
    }
    return result;
}

class Examples : public testing::Test {
protected:
    // Fresh result files of the example in a directory of the test.
    std::string results(std::string const& name, std::vector<std::string> const& olderFormat = {})
    {
        std::string const dir = m_dir.file(name);
        writeResults(examples, dir, {}, olderFormat);
        return dir;
    }

    // The result files of the examples in `from` written into dir, as the analyser leaves them
    // with these further variables in its environment.
    void writeResults(std::string const& from, std::string const& dir,
                      std::vector<std::string> const& environment,
                      std::vector<std::string> const& olderFormat = {})
    {
        std::vector<std::string> words = {from, dir};
        words.insert(words.end(), olderFormat.begin(), olderFormat.end());
        RunRequest request;
        request.program = generator;
        request.arguments = words;
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + m_dir.path()};
        request.environment.insert(request.environment.end(), environment.begin(),
                                   environment.end());
        RunResult const written = runProgram(request);
        EXPECT_TRUE(written.exited && written.status == 0) << written.err;
    }

    RunResult run(std::string const& dir, ReportType const& type,
                  std::vector<std::string> const& environment = {"LANG=C"})
    {
        return runProgram(request(dir, type, environment));
    }

    RunRequest request(std::string const& dir, ReportType const& type,
                       std::vector<std::string> const& environment)
    {
        RunRequest request;
        request.program = type.program;
        request.arguments = {"brixpp", "-cmaf", example::crossModuleName};
        request.arguments.insert(request.arguments.end(), type.words.begin(), type.words.end());
        for (std::string const& source : example::sources())
            request.arguments.push_back(project + "/" + source);
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + dir,
                               "BRIXPPBIN=" + examples + "/bin"};
        request.environment.insert(request.environment.end(), environment.begin(),
                                   environment.end());
        request.directory = dir;
        return request;
    }

    // For every report type, a run on fresh result files and a second one, with the environment
    // given, on fresh ones again: both write the same bytes.
    void expectTheSameSectionsOnASecondRun(std::vector<std::string> const& environment)
    {
        for (ReportType const& type : reportTypes) {
            SCOPED_TRACE(type.name);
            std::string const dir = results("run");
            ASSERT_EQ(run(dir, type).status, 0);
            std::map<std::string, std::string> const first = xantest::sectionFilesIn(dir);
            results("run");
            RunResult const second = run(dir, type, environment);
            ASSERT_EQ(second.status, 0) << second.err;
            EXPECT_EQ(second.err, "");
            EXPECT_EQ(xantest::sectionFilesIn(dir), first);
            fs::remove_all(dir);
        }
    }

    xantest::TempDir m_dir;
};

// The run in a mount namespace of its own with an empty file system over its descriptors'
// directory of /proc (/proc/self/fd), as in a chroot or a container without /proc. The rest of
// /proc stays: the sanitizers of a test build read their process's maps and tasks there.
RunRequest withoutProc(RunRequest request)
{
    std::vector<std::string> words = {"-m",
                                      "--",
                                      "/bin/sh",
                                      "-c",
                                      "mount -t tmpfs none /proc/$$/fd && exec \"$0\" \"$@\"",
                                      request.program};
    words.insert(words.end(), request.arguments.begin(), request.arguments.end());
    request.program = "/usr/bin/unshare";
    request.arguments = words;
    return request;
}

bool procCanBeHidden()
{
    RunRequest request;
    request.program = "/bin/true";
    request.environment = {"PATH=/usr/bin:/bin"};
    RunResult const result = runProgram(withoutProc(request));
    return result.exited && result.status == 0;
}

// The run's own metric file, read under a lock through the one descriptor the run holds, is read
// through that descriptor in every locale: a translated copy of it never goes by a path of
// /proc.
TEST_F(Examples, ARunWithoutProcWritesWhatARunWithItWrites)
{
    if (!procCanBeHidden())
        GTEST_SKIP() << "no mount namespace with its own /proc can be made here";
    for (char const* lang :
         {"LANG=C", "LANG=C.UTF-8", "LANG=ja_JP.UTF-8", "LANG=ja_JP.PCK", "LANG=ja_JP.eucJP"}) {
        SCOPED_TRACE(lang);
        std::string const dir = results("run");
        RunResult const with = run(dir, reportTypes[0], {lang});
        ASSERT_TRUE(with.exited);
        ASSERT_EQ(with.status, 0) << with.err;
        std::map<std::string, std::string> const expected = xantest::sectionFilesIn(dir);
        results("run");
        RunResult const without = runProgram(withoutProc(request(dir, reportTypes[0], {lang})));
        ASSERT_TRUE(without.exited);
        EXPECT_EQ(without.status, with.status) << without.err;
        EXPECT_EQ(without.err, with.err);
        std::map<std::string, std::string> const written = xantest::sectionFilesIn(dir);
        for (auto const& [name, text] : expected)
            EXPECT_TRUE(written.count(name) && written.at(name) == text) << name;
        EXPECT_EQ(written.size(), expected.size());
        fs::remove_all(dir);
    }
}

TEST_F(Examples, BothProgramsWriteWellFormedSectionsForEveryReportType)
{
    for (ReportType const& type : reportTypes) {
        SCOPED_TRACE(type.name);
        std::string const dir = results("run");
        RunResult const result = run(dir, type);
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err, "");
        std::map<std::string, std::string> const written = xantest::sectionFilesIn(dir);
        EXPECT_EQ(written.size(), type.sections);
        for (auto const& [name, document] : written)
            EXPECT_EQ(xantest::xmlProblem(document), "") << name;
        if (type.program == quorvex) {
            // The tables and the generator's details are written whatever the type, the general
            // appendix for the general type.
            std::vector<std::string> names = {"coding_standard_compliance.tamf.xml",
                                              "suppressions.tamf.xml", "quorvex_info.tamf.xml"};
            if (&type == &reportTypes[0])
                names.insert(names.end(),
                             {"list_of_analysed_files.tamf.xml", "personality_options.tamf.xml",
                              "report_settings.tamf.xml"});
            for (std::string const& name : names)
                EXPECT_FALSE(isSeed(written.at(name))) << name;
        } else {
            // The appendix belongs to the Template Usage type alone.
            std::set<std::string> const always = {"template_usage_class_templates.tamf.xml",
                                                  "template_usage_function_templates.tamf.xml",
                                                  "tessamor_info.tamf.xml"};
            for (auto const& [name, document] : written)
                EXPECT_EQ(isSeed(document), type.words.empty() && always.count(name) == 0) << name;
            // Each specialisation finds its template through the instantiation the analyser
            // reports just before it.
            for (char const* heading : {"<tamf:h4>Stack Primary Class Instantiation",
                                        "<tamf:h4>Stack Explicit Class Template Specialization<",
                                        "<tamf:h4>Registry Partial Class Template Specialization<"})
                EXPECT_NE(written.at("template_usage_class_templates.tamf.xml").find(heading),
                          std::string::npos)
                    << heading;
            EXPECT_NE(written.at("template_usage_function_templates.tamf.xml")
                          .find("<tamf:h3>maxOf Function Template</tamf:h3>"),
                      std::string::npos);
        }
        fs::remove_all(dir);
    }
}

// The text that each h4 heading of a section heads, up to the next heading, in order.
std::vector<std::pair<std::string, std::string>> headedTexts(std::string const& document)
{
    std::vector<std::pair<std::string, std::string>> blocks;
    QXmlStreamReader reader(QByteArray::fromStdString(document));
    bool inHeading = false;
    while (!reader.atEnd()) {
        reader.readNext();
        bool const heading = reader.qualifiedName() == QLatin1String("tamf:h4") ||
                             reader.qualifiedName() == QLatin1String("tamf:h3");
        if (reader.isStartElement() && heading) {
            inHeading = reader.qualifiedName() == QLatin1String("tamf:h4");
            if (inHeading)
                blocks.emplace_back();
        } else if (reader.isEndElement() && heading) {
            inHeading = false;
        } else if (reader.isCharacters() && !blocks.empty()) {
            std::string& text = inHeading ? blocks.back().first : blocks.back().second;
            text += reader.text().toString().toStdString();
        }
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return blocks;
}

TEST_F(Examples, TheTemplateUsageSectionListsEveryObjectAndSpecialisationUnderItsTemplate)
{
    std::string const dir = results("run");
    RunResult const result = run(dir, reportTypes[5]);
    ASSERT_EQ(result.status, 0) << result.err;
    auto const blocks =
        headedTexts(xantest::readFile(dir + "/template_usage_class_templates.tamf.xml"));
    // Every object of an instance of a class template, that of an explicit specialisation too,
    // stands among its template's instantiations; the specialisations under their own kind.
    struct Case {
        char const* heading;
        char const* statement;
    };
    Case const cases[] = {
        {"Stack Primary Class Instantiation", "Stack<int> numbers;"},
        {"Stack Primary Class Instantiation", "Stack<int> stack;"},
        {"Stack Primary Class Instantiation", "Stack<bool> flags;"},
        {"Registry Primary Class Instantiation", "Registry<const char*, int> names;"},
        {"Registry Primary Class Instantiation", "Registry<int, double> sizes;"},
        {"Stack Explicit Class Template Specialization", "class Stack<bool>"},
        {"Registry Partial Class Template Specialization", "class Registry<const char*, Value>"},
    };
    for (Case const& c : cases) {
        auto const listed = [&](auto const& block) {
            return block.first.rfind(c.heading, 0) == 0 &&
                   block.second.find(c.statement) != std::string::npos;
        };
        EXPECT_TRUE(std::any_of(blocks.begin(), blocks.end(), listed))
            << c.heading << ": " << c.statement;
    }
    // A template's wildcard stands for one argument without scope or brackets, so an object
    // whose type has an argument such as geo::Shape* belongs to no template of the listing.
    auto const listsShapes = [](auto const& block) {
        return block.second.find("Registry<int, geo::Shape*> shapes;") != std::string::npos;
    };
    EXPECT_FALSE(std::any_of(blocks.begin(), blocks.end(), listsShapes));
}

TEST_F(Examples, TheViolationsTableCountsEveryReportedDiagnosticOnce)
{
    std::string const dir = results("run");
    RunResult const result = run(dir, reportTypes[0]);
    ASSERT_EQ(result.status, 0) << result.err;
    Violations const table =
        readViolations(xantest::readFile(dir + "/coding_standard_compliance.tamf.xml"));
    std::map<std::pair<int, std::string>, int> const expected = expectedViolations();
    std::map<int, int> totals;
    for (auto const& [key, count] : expected)
        totals[key.first] += count;
    // Messages that nothing reported are listed as passed.
    for (example::Diagnostic const& d : example::diagnostics())
        totals.emplace(d.number, 0);
    totals.emplace(1540, 0);
    EXPECT_EQ(table.totals, totals);
    EXPECT_EQ(table.byFile, expected);
}

TEST_F(Examples, TheSuppressionsTableCountsEveryHiddenDiagnosticByPlace)
{
    std::string const dir = results("run");
    RunResult const result = run(dir, reportTypes[0]);
    ASSERT_EQ(result.status, 0) << result.err;
    std::map<int, int> totals;
    std::map<std::pair<int, std::string>, int> places;
    int current = -1;
    for (Row const& row : tableRows(xantest::readFile(dir + "/suppressions.tamf.xml"))) {
        if (row.labels.size() == 3 && row.labels[0] == "L001-msgNo") {
            current = number(row.cells[0]);
            totals[current] = number(row.cells[2]);
        } else if (row.labels.size() == 3 && row.labels[1] == "L004-fileLineLoc") {
            places[{current, row.cells[1]}] = number(row.cells[2]);
        }
    }
    std::map<int, int> expectedTotals;
    std::map<std::pair<int, std::string>, int> expectedPlaces;
    for (Key const& key : distinct(hidden)) {
        ++expectedTotals[key.number];
        ++expectedPlaces[{key.number, key.file + " (line:" + std::to_string(key.line) + ")"}];
    }
    EXPECT_EQ(totals, expectedTotals);
    EXPECT_EQ(places, expectedPlaces);
    // The example holds every kind of record the reports tell apart.
    std::set<example::RecordKind> kinds;
    for (example::SuppressionRecord const& record : example::suppressionRecords())
        kinds.insert(record.kind);
    EXPECT_EQ(kinds.size(), 5u);
}

// The level and the group label ("(" level ") " description) of each message of the example's
// message file, and the number of groups it defines.
struct MessageFile {
    std::map<int, std::pair<int, std::string>> messages;
    std::size_t groups = 0;
};

MessageFile readMessageFile()
{
    MessageFile file;
    std::map<std::string, std::pair<int, std::string>> groups;
    std::istringstream lines(xantest::readFile(examples + "/bin/brixpp.msg"));
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string first;
        std::string key;
        words >> first >> key;
        if (first == "#define") {
            int level = 0;
            std::string description;
            words >> level >> std::ws;
            std::getline(words, description);
            groups[key] = {level, xantest::numbered("(", level).append(") ").append(description)};
        } else if (!first.empty() && std::isdigit(static_cast<unsigned char>(first[0]))) {
            file.messages[std::stoi(first)] = groups.at(key);
        }
    }
    file.groups = groups.size();
    return file;
}

// A table whose rows are files and whose columns are titled by the row whose first cell is the
// given heading: per file (its directory row joined with its name) the non-zero cells by
// column title. Files without any count are left out, as the tables leave out clean files; the
// row of totals is filed under "Total".
using Matrix = std::map<std::string, std::map<std::string, int>>;

Matrix readMatrix(std::string const& document, std::string const& heading, bool byDirectory)
{
    Matrix matrix;
    std::vector<std::string> titles;
    std::string directory;
    for (Row const& row : tableRows(document)) {
        if (!row.cells.empty() && row.cells[0] == heading) {
            titles = row.cells;
        } else if (row.cells.size() == 1 && byDirectory) {
            directory = row.cells[0] + "/";
        } else if (!titles.empty() && row.cells.size() == titles.size()) {
            std::string const name =
                row.cells[0] == "Total" ? row.cells[0] : directory + row.cells[0];
            for (std::size_t i = 1; i < titles.size(); ++i)
                if (int const count = number(row.cells[i]); count != 0)
                    matrix[name][titles[i]] = count;
        }
    }
    return matrix;
}

std::string baseName(std::string const& path)
{
    return path.substr(path.rfind('/') + 1);
}

// The counted diagnostics of the example as a file-by-column matrix with its totals.
Matrix expectedMatrix(std::set<Key> const& keys,
                      std::function<std::string(Key const&)> const& column)
{
    Matrix matrix;
    for (Key const& key : keys) {
        for (std::string const& row : {key.file, std::string("Total")}) {
            ++matrix[row][column(key)];
            ++matrix[row]["Total"];
        }
    }
    return matrix;
}

TEST_F(Examples, TheComplianceTablesCountTheExamplesDiagnostics)
{
    std::string const dir = results("run");
    ASSERT_EQ(run(dir, reportTypes[2]).status, 0);
    auto const table = [&](int n) {
        std::string const document =
            xantest::readFile(dir + "/comply_table_" + std::to_string(n) + ".tamf.xml");
        EXPECT_FALSE(isSeed(document)) << n;
        return document;
    };
    MessageFile const messages = readMessageFile();
    std::set<Key> const violations = distinct(counted);
    auto const level = [&](Key const& key) {
        return std::to_string(messages.messages.at(key.number).first);
    };
    auto const group = [&](Key const& key) { return messages.messages.at(key.number).second; };
    // Files by levels, files by groups.
    EXPECT_EQ(readMatrix(table(1), "Files", true), expectedMatrix(violations, level));
    EXPECT_EQ(readMatrix(table(2), "Files", true), expectedMatrix(violations, group));
    // Groups by the files with most violations, the rest under "Others".
    Matrix const byGroup = readMatrix(table(3), "Groups", false);
    ASSERT_TRUE(byGroup.count("Total"));
    std::map<std::string, std::map<std::string, int>> expected;
    for (Key const& key : violations) {
        std::string const file = baseName(key.file);
        std::string const column = byGroup.at("Total").count(file) ? file : "Others";
        for (std::string const& row : {group(key), std::string("Total")}) {
            ++expected[row][column];
            ++expected[row]["Total"];
        }
    }
    EXPECT_EQ(byGroup, expected);
    EXPECT_EQ(byGroup.at("Total").at("Total"), static_cast<int>(violations.size()));
    // The groups each file violates, and its compliance: the share of groups it keeps.
    std::map<std::string, std::set<std::string>> violated;
    for (Key const& key : violations)
        violated[key.file].insert(group(key));
    std::map<std::string, std::pair<int, std::string>> compliance;
    std::string directory;
    for (Row const& row : tableRows(table(4))) {
        if (row.cells.size() == 1)
            directory = row.cells[0] + "/";
        else if (row.cells.size() == 3 && row.cells[0] != "Filename" &&
                 row.cells[0] != "File Compliance Index")
            compliance[directory + row.cells[0]] = {number(row.cells[1]), row.cells[2]};
    }
    std::map<std::string, std::pair<int, std::string>> expectedCompliance;
    for (auto const& [file, groups] : violated) {
        char percent[16];
        std::snprintf(percent, sizeof percent, "%.2f",
                      100.0 * static_cast<double>(messages.groups - groups.size()) /
                          static_cast<double>(messages.groups));
        expectedCompliance[file] = {static_cast<int>(groups.size()), percent};
    }
    EXPECT_EQ(compliance, expectedCompliance);
}

TEST_F(Examples, TheSuppressionReportTablesCountTheExamplesRecords)
{
    std::string const dir = results("run");
    ASSERT_EQ(run(dir, reportTypes[4]).status, 0);
    auto const section = [&](std::string const& name) {
        std::string const document = xantest::readFile(dir + "/" + name);
        EXPECT_FALSE(isSeed(document)) << name;
        return document;
    };
    // Every hidden diagnostic by file and message.
    EXPECT_EQ(readMatrix(section("suppression_by_message.tamf.xml"), "Files", true),
              expectedMatrix(distinct(hidden),
                             [](Key const& key) { return std::to_string(key.number); }));

    // The comment records of each source: the lines and the messages they cover.
    using Records = std::map<std::string, std::multiset<std::pair<std::string, std::string>>>;
    Records records;
    std::string file;
    for (Row const& row : tableRows(section("suppress_by_file.tamf.xml"))) {
        if (row.cells.size() == 1)
            file = row.cells[0];
        else if (row.cells.size() == 3 && row.cells[0] != "Lines")
            records[file].insert({row.cells[0], row.cells[1]});
    }
    Records expectedRecords;
    std::map<std::string, int> expectedUnused;
    for (example::SuppressionRecord const& r : example::suppressionRecords()) {
        using K = example::RecordKind;
        if (r.kind != K::WholeLine && r.kind != K::Range && r.kind != K::Unused)
            continue;
        std::string const path = project + "/" + r.errFile;
        // From the line of the comment tag, which stands before the first line the record
        // covers, to the line its range ends at.
        int const from = example::lineOf(project, r.errFile, r.from);
        std::string lines = std::to_string(from - 1);
        if (r.to != nullptr)
            lines.append("-").append(std::to_string(example::lineOf(project, r.errFile, r.to)));
        std::string messages = std::to_string(r.firstMessage);
        if (r.lastMessage != r.firstMessage)
            messages.append("-").append(std::to_string(r.lastMessage));
        expectedRecords[path].insert({lines, messages});
        if (r.kind == K::Unused)
            ++expectedUnused[path];
    }
    EXPECT_EQ(records, expectedRecords);

    // The redundant records: those that hide a diagnostic another record hides too, listed at
    // the diagnostic, and those that hide nothing.
    std::set<Key> duplicated;
    std::map<std::string, int> unused;
    bool diagnosticRows = false;
    for (Row const& row :
         tableRows(section("suppression_report_redundant_suppressions.tamf.xml"))) {
        if (row.cells.size() == 1) {
            file = row.cells[0];
        } else if (!row.cells.empty() && (row.cells[0] == "Message" || row.cells[0] == "Line")) {
            diagnosticRows = row.cells[0] == "Message";
        } else if (diagnosticRows && row.cells.size() == 4 && !row.cells[0].empty()) {
            duplicated.insert(
                Key{number(row.cells[0]), file, number(row.cells[1]), number(row.cells[2])});
        } else if (!diagnosticRows && row.cells.size() == 2) {
            ++unused[file];
        }
    }
    EXPECT_EQ(duplicated,
              distinct([](example::Fate fate) { return fate == example::Fate::Duplicated; }));
    EXPECT_EQ(unused, expectedUnused);
}

// The Code Review and the Quality report list every function and class of the example.
TEST_F(Examples, TheCodeReviewAndQualitySectionsHoldTheExamplesFunctionsAndClasses)
{
    auto const lastName = [](std::string const& name) {
        std::size_t const colons = name.rfind("::");
        return colons == std::string::npos ? name : name.substr(colons + 2);
    };
    struct Case {
        ReportType const& type;
        char const* functionSection;
        char const* classSection;
        // How each section names a function of a file, and a class.
        std::function<std::string(std::string const&, std::string const&)> function;
        std::function<std::string(std::string const&)> aClass;
    } const cases[] = {
        {reportTypes[1], "code_review_functions.tamf.xml", "code_review_classes.tamf.xml",
         [&](std::string const& name, std::string const& file) {
             return std::string(">")
                 .append(lastName(name))
                 .append("=[")
                 .append(baseName(file))
                 .append("]<");
         },
         [](std::string const& name) { return "align='left'>" + name + "<"; }},
        {reportTypes[3], "function_metrics_quality_analysis.tamf.xml",
         "class_metrics_quality_analysis.tamf.xml",
         [&](std::string const& name, std::string const& file) {
             return "] " + lastName(name) + " [" + baseName(file) + "]<";
         },
         [&](std::string const& name) { return "] " + lastName(name) + "<"; }},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.type.name);
        std::string const dir = results("run");
        ASSERT_EQ(run(dir, c.type).status, 0);
        std::string const functions = xantest::readFile(dir + "/" + c.functionSection);
        std::string const classes = xantest::readFile(dir + "/" + c.classSection);
        EXPECT_FALSE(isSeed(functions));
        EXPECT_FALSE(isSeed(classes));
        ASSERT_FALSE(example::functions().empty());
        ASSERT_FALSE(example::classes().empty());
        for (example::Entity const& f : example::functions())
            EXPECT_NE(functions.find(c.function(f.name, f.file)), std::string::npos) << f.name;
        for (example::Entity const& k : example::classes())
            EXPECT_NE(classes.find(c.aClass(k.name)), std::string::npos) << k.name;
        fs::remove_all(dir);
    }
}

TEST_F(Examples, TheSameResultsGiveByteIdenticalSections)
{
    expectTheSameSectionsOnASecondRun({"LANG=C"});
}

TEST_F(Examples, ALocaleWithADecimalCommaChangesNoNumber)
{
    xantest::CommaLocale const german = xantest::makeCommaLocale(m_dir.path());
    ASSERT_EQ(german.error, "");
    expectTheSameSectionsOnASecondRun(
        {"LANG=" + german.name, "LC_ALL=" + german.name, "LOCPATH=" + german.directory});
}

TEST_F(Examples, AnErrFileInTheOlderFormatReadsAsTheCurrentOne)
{
    std::string const current = results("current");
    ASSERT_EQ(run(current, reportTypes[0]).status, 0);
    std::string const older = results("older", {"src/checksum.c", "src/strutil.c", "src/list.c"});
    ASSERT_NE(xantest::readFile(older + "/list.c.err"), xantest::readFile(current + "/list.c.err"));
    ASSERT_EQ(run(older, reportTypes[0]).status, 0);
    // The older format keeps no suppression records: what they hid is reported instead.
    Account const account{{}, {"src/checksum.c", "src/strutil.c", "src/list.c"}};
    EXPECT_EQ(
        readViolations(xantest::readFile(older + "/coding_standard_compliance.tamf.xml")).byFile,
        expectedViolations(account));
    EXPECT_EQ(
        readViolations(xantest::readFile(current + "/coding_standard_compliance.tamf.xml")).byFile,
        expectedViolations());
}

// A damaged or missing result file of one source loses that file's records only: the run goes
// on with the other files and ends with status 0.
TEST_F(Examples, DamagedResultFilesLoseOnlyTheirOwnRecords)
{
    auto truncate = [](std::string const& path) {
        std::string const whole = xantest::readFile(path);
        xantest::writeFile(path, whole.substr(0, whole.size() / 2 + 1));
    };
    struct Case {
        char const* name;
        std::function<void(std::string const&)> damage;
        std::set<std::string> lostErrFiles;
        bool cannotOpen;  // the run writes diagnostic 1540 naming the file
        std::string err;
    } const cases[] = {
        {"an err file of an unknown version",
         [](std::string const& dir) {
             std::string bytes = xantest::readFile(dir + "/config.c.err");
             bytes.replace(0, 4, std::string("\0\0\x12\x34", 4));
             xantest::writeFile(dir + "/config.c.err", bytes);
         },
         {"src/config.c"},
         true,
         "Unknown error file format: id=1234\n"},
        {"a missing err file",
         [](std::string const& dir) { fs::remove(dir + "/config.c.err"); },
         {"src/config.c"},
         true,
         ""},
        {"a missing met file, which ends its pair",
         [](std::string const& dir) { fs::remove(dir + "/config.c.met"); },
         {"src/config.c"},
         true,
         ""},
        {"an empty err file",
         [](std::string const& dir) { xantest::writeFile(dir + "/config.c.err", ""); },
         {"src/config.c"},
         false,
         ""},
        {"an empty met file",
         [](std::string const& dir) { xantest::writeFile(dir + "/config.c.met", ""); },
         {},
         false,
         ""},
        {"a truncated err file",
         [&](std::string const& dir) { truncate(dir + "/config.c.err"); },
         {"src/config.c"},
         true,
         "caught a R_ReadingException in getNextMessage().\n  reason: "},
        {"a truncated met file",
         [&](std::string const& dir) { truncate(dir + "/config.c.met"); },
         {},
         false,
         ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        std::string const dir = results("run");
        c.damage(dir);
        RunResult const result = run(dir, reportTypes[0]);
        ASSERT_TRUE(result.exited);
        EXPECT_EQ(result.status, 0);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.substr(0, c.err.size()), c.err);
        Violations const table =
            readViolations(xantest::readFile(dir + "/coding_standard_compliance.tamf.xml"));
        std::map<std::pair<int, std::string>, int> expected =
            expectedViolations({c.lostErrFiles, {}});
        // The diagnostic that names the file is located at the first line of the cross-module
        // file, whose diagnostic file the run continues and then reads.
        if (c.cannotOpen)
            expected[{1540, dir + "/" + example::crossModuleName}] = 1;
        EXPECT_EQ(table.byFile, expected);
        std::string const own = xantest::readFile(dir + "/example.err");
        std::string const named =
            dir + "/config.c." +
            (std::string(c.name).find("met file") != std::string::npos ? "met" : "err");
        EXPECT_EQ(own.find(named) != std::string::npos, c.cannotOpen) << named;
        fs::remove_all(dir);
    }
}

TEST_F(Examples, ACrossModuleErrFileOfAnotherVersionEndsTheRunWithStatus18)
{
    std::string const dir = results("run");
    std::string bytes = xantest::readFile(dir + "/example.err");
    bytes.replace(0, 4, std::string("\0\0\x12\x34", 4));
    xantest::writeFile(dir + "/example.err", bytes);
    RunResult const result = run(dir, reportTypes[0]);
    ASSERT_TRUE(result.exited);
    EXPECT_EQ(result.status, 18);
    // The exception's text ends in a line feed, and the driver adds one.
    EXPECT_EQ(result.err,
              "Cannot append to error file with incorrect version.  Error file has "
              "version: 1234. Expected: 9300\n\n");
}

// What a run leaves that a reader sees: its outputs, its status and every file it writes.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
    std::map<std::string, std::string> files;
    bool operator==(Outcome const&) const = default;
};

// The files a run wrote into the directory: sections and source copies (the result files are
// the analyser's, written in each run's own internal encoding).
std::map<std::string, std::string> writtenFilesIn(std::string const& dir)
{
    std::map<std::string, std::string> files;
    for (fs::directory_entry const& entry : fs::directory_iterator(dir)) {
        std::string const extension = entry.path().extension().string();
        if (extension != ".met" && extension != ".err")
            files[entry.path().filename().string()] = xantest::readFile(entry.path().string());
    }
    return files;
}

// Runs the program and takes what it left, the files it wrote into the directory among them.
Outcome outcomeOf(RunRequest const& request, std::string const& dir)
{
    RunResult const result = runProgram(request);
    EXPECT_TRUE(result.exited);
    return Outcome{result.status, result.out, result.err, writtenFilesIn(dir)};
}

// A run wrote exactly what another wrote: status, outputs and every file, byte for byte.
void expectSameOutcome(Outcome const& expected, Outcome const& actual)
{
    EXPECT_EQ(actual.status, expected.status);
    EXPECT_EQ(actual.out, expected.out);
    EXPECT_EQ(actual.err, expected.err);
    for (auto const& [name, text] : expected.files)
        EXPECT_EQ(actual.files.count(name) ? actual.files.at(name) : "", text) << name;
    EXPECT_EQ(actual.files.size(), expected.files.size());
}

// A run of the report type under ja_JP.UTF-8 writes exactly what it writes under C.UTF-8, where
// it succeeds with its sections; run gives the outcome under a LANG setting. The C.UTF-8 one.
template <typename Run>
Outcome expectSameInBothUtf8Locales(Run const& run, ReportType const& type)
{
    Outcome const expected = run("LANG=C.UTF-8");
    EXPECT_EQ(expected.status, 0) << expected.err;
    EXPECT_GE(expected.files.size(), type.sections);
    expectSameOutcome(expected, run("LANG=ja_JP.UTF-8"));
    return expected;
}

// One report type a test, so that each stays far below a test's time-out on a busy machine.
class NamesOutsideAscii : public Examples, public testing::WithParamInterface<ReportType> {};

TEST_P(NamesOutsideAscii, AJapaneseUtf8LocaleWritesWhatTheCUtf8LocaleWrites)
{
    // é, 日本, and 〜, whose EUC-JP form the two common mappings read as different characters, in
    // the name of every directory and file a run is given: bin directory, sources, working
    // directory (home, holding the rc file), the result directory of -cmaf and -outputpath,
    // the via and list files and the temporary directory.
    std::string const chars = "\u00E9\u65E5\u672C\u301C";
    std::string const top = m_dir.file("x" + chars);
    std::string const home = top + "/h" + chars;
    std::string const temporary = top + "/tmp" + chars;
    std::string const work = top + "/w" + chars;
    fs::create_directories(home);
    fs::create_directories(temporary);
    fs::copy(examples + "/bin", top + "/bin", fs::copy_options::recursive);
    fs::copy(project, top + "/project", fs::copy_options::recursive);
    std::string sources;
    for (std::string const& source : example::sources())
        sources += top + "/project/" + source + "\n";
    xantest::writeFile(home + "/list" + chars, sources);
    xantest::writeFile(home + "/via" + chars,
                       "-cmaf " + work + "/" + example::crossModuleName + "\n");
    xantest::writeFile(home + "/.brixpprc", "-outputpath " + work + "\n");
    ReportType const& type = GetParam();
    auto const outcome = [&](std::string const& lang) {
        fs::remove_all(work);
        writeResults(top, work, {lang});
        RunRequest request;
        request.program = type.program;
        request.arguments = {"brixpp", "-via", home + "/via" + chars, "-list",
                             home + "/list" + chars};
        request.arguments.insert(request.arguments.end(), type.words.begin(), type.words.end());
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + home, "BRIXPPBIN=" + top + "/bin",
                               "BRIXPPTEMPFILES=" + temporary, lang};
        request.directory = home;
        return outcomeOf(request, work);
    };
    expectSameInBothUtf8Locales(outcome, type);
}

INSTANTIATE_TEST_SUITE_P(EveryReportType, NamesOutsideAscii, testing::ValuesIn(reportTypes),
                         reportTypeName);

// Sources, namespaces, classes and templates named in Japanese, with 〜 (read as different
// characters by the two common mappings of EUC-JP) and with components that begin outside ASCII.
// A Japanese UTF-8 locale keeps them inside in EUC-JP: every list and every chart label must
// still come out as in C.UTF-8.
class JapaneseNames : public Examples, public testing::WithParamInterface<ReportType> {
protected:
    // Writes the result files of the sources into dir and gives their paths.
    static std::vector<std::string> writeSet(std::string const& dir)
    {
        std::string const header = dir + "/\u540D\u524D.h";
        xantest::writeFile(header,
                           "template <class T> class B { };\n"
                           "template <class T> T m(T a, T b) { return a < b ? b : a; }\n"
                           "B<int> boxed;\n"
                           "int most = m(1, 2);\n");
        std::string const japan = "::\u65E5\u672C";
        std::string const box = japan + "::\u0108ox4";
        std::string const most = japan +
                                 "::\u6700\u5927"
                                 "5";
        std::string const wave = "::p\u301C\u301C\u301C::m001::Socket";
        auto const define = [&](std::string const& name, int line, std::string const& rest) {
            return "<DEFINE> " + name + " " + header + " " + std::to_string(line) + " " + rest +
                   "\n";
        };
        std::string const other = "::\uFF41::\u0108ox4";
        std::string const templates =
            define(other + "<@ClassTempParamT>", 1,
                   "N DC TG F X {c" + other + "<@ClassTempParamT>} U") +
            define(other + "<@ClassTempParamT>", 1,
                   "N DF TG F X {c" + other + "<@ClassTempParamT>} U") +
            define("boxed", 3, "N DC OV F X {c" + other + "<int>} S") +
            define(box + "<@ClassTempParamT>", 1,
                   "N DC TG F X {c" + box + "<@ClassTempParamT>} U") +
            define(box + "<@ClassTempParamT>", 1,
                   "N DF TG F X {c" + box + "<@ClassTempParamT>} U") +
            define("boxed", 3, "N DC OV F X {c" + box + "<int>} S") +
            define(most + "<@FuncTempParamT>(@FuncTempParamT,@FuncTempParamT)", 2,
                   "I DC OF F X i U") +
            define(most + "<@FuncTempParamT>(@FuncTempParamT,@FuncTempParamT)", 2,
                   "I DF OF F X i U") +
            define(most + "<int>(int,int)", 2, "I DS OF F X i -") +
            define("::\uFF41::m<@FuncTempParamT>(@FuncTempParamT,@FuncTempParamT)", 2,
                   "I DC OF F X i U") +
            define("::\uFF41::m<@FuncTempParamT>(@FuncTempParamT,@FuncTempParamT)", 2,
                   "I DF OF F X i U") +
            define("::\uFF41::m<int>(int,int)", 2, "I DS OF F X i -");
        std::vector<std::string> sources;
        char const* const names[] = {"\u65E5.c", "\uFF41.cpp", "b\u301C.cpp", "p.cpp"};
        char const* const classes[] = {"::\u65E5\u672C::K", "::\uFF41::Z", "::b\u301C::Y",
                                       "::p::X"};
        for (std::size_t i = 0; i < std::size(names); ++i) {
            std::string const source = dir + "/" + names[i];
            sources.push_back(source);
            xantest::writeFile(source, "#include \"\u540D\u524D.h\"\nint x;\n");
            std::string records = i == 0 ? templates : "";
            records += "<DEFINE> " + std::string(classes[i]) + " " + source + " 2 N DF TG F X {c" +
                       classes[i] + "} -\n";
            records += "<DEFINE> " + std::string(classes[i]) + "::f(int) " + source +
                       " 2 N DF OF F X i -\n";
            records += "<DEFINE> " + wave + " " + source + " 2 N DF TG F X {cS} -\n";
            records += "<R>B " + std::string(classes[i]) + " " + wave + " 3 -\n";
            records += "<R>I \"" + source + "\" \"" + header + "\" 1 -\n";
            records +=
                "<S>\n<S>STFIL \"" + source + "\"\n<S>STNAM \"" + source + "\"\n<S>STTPP 2\n";
            xantest::writeFile(source + ".met", records);
        }
        return sources;
    }
};

TEST_P(JapaneseNames, AJapaneseUtf8LocaleListsCutsAndShowsThemAsTheCUtf8LocaleDoes)
{
    std::string const top = m_dir.file("jp");
    fs::create_directories(top + "/home");
    fs::copy(examples + "/bin", top + "/bin", fs::copy_options::recursive);
    ReportType const& type = GetParam();
    auto const outcome = [&](std::string const& lang) {
        std::string const work = top + "/w";
        fs::remove_all(work);
        fs::create_directories(work);
        RunRequest request;
        request.program = type.program;
        request.arguments = {"brixpp", "-cmaf", "proj"};
        request.arguments.insert(request.arguments.end(), type.words.begin(), type.words.end());
        for (std::string const& source : writeSet(work))
            request.arguments.push_back(source);
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + top + "/home",
                               "BRIXPPBIN=" + top + "/bin", lang};
        request.directory = work;
        return outcomeOf(request, work);
    };
    Outcome const expected = expectSameInBothUtf8Locales(outcome, type);
    // Templates of a namespace whose name begins outside ASCII are listed.
    if (type.program == tessamor) {
        std::string all;
        for (auto const& [name, text] : expected.files)
            all += text;
        EXPECT_NE(all.find("\u0108ox4"), std::string::npos);
        EXPECT_NE(all.find("\u6700\u5927"
                           "5"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReportType, JapaneseNames, testing::ValuesIn(reportTypes),
                         reportTypeName);

// The example in a folder named ソ本, whose Shift_JIS bytes end in a backslash's (83 5C) and in
// a brace's (96 7B), with message 100's text ending in 表 (95 5C) as the message file holds it.
// A locale that names its codeset Shift_JIS otherwise than ja_JP.PCK does is not installed
// anywhere here, but every reading, conversion and cut of a run must take its texts as Shift_JIS
// all the same: the run writes exactly what it writes under ja_JP.PCK.
class ShiftJisCodesetNames : public Examples, public testing::WithParamInterface<ReportType> {};

TEST_P(ShiftJisCodesetNames, EveryNameOfTheCodesetWritesWhatJaJpPckWrites)
{
    std::string const top = m_dir.file("x\x83\x5C\x96\x7B");
    std::string const work = m_dir.file("w");
    fs::create_directories(top);
    fs::copy(examples + "/bin", top + "/bin", fs::copy_options::recursive);
    fs::copy(project, top + "/project", fs::copy_options::recursive);
    std::string const called = "Function is defined but never called in the project";
    xantest::writeFile(top + "/bin/brixpp.msg",
                       xantest::replaced(xantest::readFile(top + "/bin/brixpp.msg"), called + ".",
                                         called + "\x95\x5C"));
    ReportType const& type = GetParam();
    auto const outcome = [&](std::string const& lang) {
        fs::remove_all(work);
        writeResults(top, work, {lang});
        RunRequest request;
        request.program = type.program;
        request.arguments = {"brixpp", "-cmaf", example::crossModuleName};
        request.arguments.insert(request.arguments.end(), type.words.begin(), type.words.end());
        for (std::string const& source : example::sources())
            request.arguments.push_back(top + "/project/" + source);
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + m_dir.path(),
                               "BRIXPPBIN=" + top + "/bin", lang};
        request.directory = work;
        return outcomeOf(request, work);
    };
    Outcome const expected = outcome("LANG=ja_JP.PCK");
    EXPECT_EQ(expected.status, 0) << expected.err;
    EXPECT_GE(expected.files.size(), type.sections);
    std::string all;
    for (auto const& [name, text] : expected.files)
        all += text;
    EXPECT_NE(all.find("/x\u30BD\u672C/project/"), std::string::npos);
    if (type.program == quorvex) {
        // The message after the one ending in 表 keeps its own text.
        EXPECT_NE(all.find(called + "\u8868<"), std::string::npos);
        EXPECT_NE(all.find("Function template instantiated with a floating type.<"),
                  std::string::npos);
    }
    for (char const* lang : {"LANG=ja_JP.SJIS", "LANG=ja_JP.sjis", "LANG=C.Shift_JIS"}) {
        SCOPED_TRACE(lang);
        expectSameOutcome(expected, outcome(lang));
    }
}

INSTANTIATE_TEST_SUITE_P(EveryReportType, ShiftJisCodesetNames, testing::ValuesIn(reportTypes),
                         reportTypeName);

TEST_F(Examples, NamesInsideTheResultFilesMeetTheSourcesTheyWereGivenFor)
{
    // The project's folder named with bytes that a conversion of texts would not give back: a
    // character the common Shift_JIS variant has twice (ED 40 and its twin FA 5C, FA 4A and its
    // twin EE EF), a lone byte, a pair that variant leaves undefined, and a byte that is not
    // UTF-8. The metric files name every source through that folder; each source must keep its
    // records, so that every section equals that of the folder named in ASCII, but for the name.
    struct Case {
        char const* lang;
        std::string folder;
        std::string shown;
    } const cases[] = {
        {"ja_JP.PCK", "x\xED\x40", "x\u7E8A"}, {"ja_JP.PCK", "x\xFA\x5C", "x\u7E8A"},
        {"ja_JP.PCK", "x\xFA\x4A", "x\u2160"}, {"ja_JP.PCK", "x\x80", "x\uFFFD"},
        {"ja_JP.PCK", "x\x81\x7F", "x\uFFFD"}, {"ja_JP.UTF-8", "x\xE9", "x\uFFFD"},
    };
    auto const outcome = [&](std::string const& lang, std::string const& folder) {
        std::string const top = m_dir.file("names");
        std::string const work = top + "/work";
        fs::remove_all(top);
        fs::create_directories(top + "/" + folder);
        fs::copy(examples + "/bin", top + "/" + folder + "/bin", fs::copy_options::recursive);
        fs::copy(project, top + "/" + folder + "/project", fs::copy_options::recursive);
        writeResults(top + "/" + folder, work, {"LANG=" + lang});
        RunRequest request;
        request.program = quorvex;
        request.arguments = {"brixpp", "-cmaf", example::crossModuleName};
        for (std::string const& source : example::sources())
            request.arguments.push_back(top + "/" + folder + "/project/" + source);
        request.environment = {"PATH=/usr/bin:/bin", "HOME=" + top,
                               "BRIXPPBIN=" + top + "/" + folder + "/bin", "LANG=" + lang};
        request.directory = work;
        return outcomeOf(request, work);
    };
    std::map<std::string, Outcome> ascii;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.lang + (" " + c.shown));
        if (ascii.count(c.lang) == 0) {
            ascii[c.lang] = outcome(c.lang, "xa");
            EXPECT_EQ(ascii[c.lang].status, 0) << ascii[c.lang].err;
        }
        Outcome const& expected = ascii[c.lang];
        Outcome const named = outcome(c.lang, c.folder);
        EXPECT_EQ(named.status, expected.status);
        EXPECT_EQ(named.err, expected.err);
        for (auto const& [name, text] : expected.files) {
            std::string const shown =
                named.files.count(name) ? named.files.at(name) : std::string();
            EXPECT_EQ(xantest::replaced(shown, "/" + c.shown + "/", "/xa/"), text) << name;
        }
        EXPECT_EQ(named.files.size(), expected.files.size());
    }
}

}  // namespace
