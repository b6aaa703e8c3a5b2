// Entry of a coverage-guided fuzzer of the configuration-file reader: the input is a selector
// byte and the content of a product's configuration file. The byte picks the product's table
// (its low bits) and whether "$" variables are substituted (bit 3); the file is read section by
// section into the table's variables, then the words of its "options" section are read as the
// command line reads them.
//
// The seeds are the bundled example's configuration file and one file per product with every
// section of its table, each value line empty, missing, unterminated, negative and at the
// integer limits.
#include "FuzzSupport.h"

#include "frame/C_FileSource.h"
#include "frame/C_ReadConfiguration.h"

#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Product {
    char const* name;
    sCfgDef* table;
};

Product const products[] = {{"brixpp", brixppConfig},
                            {"brix1", brix1Config},
                            {"tove", toveConfig},
                            {"sarn", sarnConfig},
                            {"vosk", voskConfig}};
constexpr unsigned SUBSTITUTE = 8;

// A file with every section of the table, each value a line of the shape its row reads, and
// option words behind "#options".
std::string fullFile(sCfgDef const* table)
{
    std::string text = "* every section\n";
    for (sCfgDef const* row = table; row->kind != cfgEnd; ++row) {
        switch (row->kind) {
            case cfgSection:
            case cfgLastSection:
                text += std::string("#") + row->name + "\n";
                break;
            case cfgNumber:
            case cfgNumberList:
                text += "12\n";
                break;
            default:
                text += "text with $HOME and \\t \"quoted\"\n";
                break;
        }
    }
    return text + "-op \"out dir\" 'a b' c\\ d -via $HOME/x\n";
}

std::vector<std::string> seeds()
{
    std::vector<std::string> texts;
    // Value lines of one shape read alike whatever their section: each is damaged once.
    std::set<std::string> damaged;
    for (std::size_t i = 0; i < std::size(products); ++i) {
        std::string const selector(1, static_cast<char>(i | SUBSTITUTE));
        std::vector<std::string> const lines = fuzzing::linesOf(fullFile(products[i].table));
        texts.push_back(selector + fullFile(products[i].table));
        for (std::size_t at = 0; at < lines.size(); ++at) {
            if (!damaged.insert(lines[at]).second)
                continue;
            for (std::string const& variant : fuzzing::recordVariants(lines, at))
                texts.push_back(selector + variant);
        }
    }
    // Built by appending: GCC 12 at -O3 takes a byte put in front of a text for overlapping
    // copies (-Wrestrict).
    std::string example(1, '\0');
    example += fuzzing::readWhole(fuzzing::exampleFile("bin/brixpp.cfg"));
    texts.push_back(std::move(example));
    return texts;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzing::installExampleEnvironment();
    fuzzing::writeSeedsIfAsked(seeds());
    // The reader reports unknown sections on standard output.
    fuzzing::silenceStandardOutput();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    Product const& product = products[data[0] % std::size(products)];
    bool const substitute = (data[0] & SUBSTITUTE) != 0;
    std::string const& directory = fuzzing::workDirectory();
    fuzzing::writeWhole(directory + "/" + product.name + ".cfg",
                        fuzzing::bytesOf(data + 1, size - 1));
    U_XPtr<InputFileTranslator> const options =
        readConfiguration(eceNone, KX_String::create(directory), directory.c_str(), product.name,
                          product.table, substitute);
    if (options.isSet()) {
        C_FileSource words(options);
        while (!words.isExhausted())
            words.getWord(substitute);
    }
    return 0;
}
