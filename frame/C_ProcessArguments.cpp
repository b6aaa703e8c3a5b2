#include "frame/C_ProcessArguments.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "foundation/U_Conversions.h"
#include "foundation/U_StrongType.h"
#include "frame/C_CmdArgExceptions.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_OrphanHandler.h"
#include "frame/productTable.h"
#include "options/C_OptionAction.h"
#include "options/C_OptionMapping.h"
#include "options/C_Options.h"

namespace {

unsigned char firstOf(char const* text)
{
    return static_cast<unsigned char>(text[0]);
}

// The rest of the word after the option name: the value text, or for via and list the file.
void handleOption(C_OptionBase& option, U_String const& rest, std::istream& in)
{
    if (rest.empty()) {
        option.handleArgument(in, U_StrongType<bool, HAS_SUFFIX>(false));
    } else if (auto* via = dynamic_cast<C_OptionVia*>(&option)) {
        via->openViaFile(rest.c_str(), in);
    } else {
        std::istringstream value(rest);
        option.handleArgument(value, U_StrongType<bool, HAS_SUFFIX>(true));
    }
}

// Called from a handler: the error ends the run when its option is on at this moment, so a
// later word cannot change how an earlier one was treated; otherwise it is only reported.
void reportOrRethrow(std::exception const& error, bool fatal)
{
    if (fatal)
        throw;
    std::cerr << error.what();
}

void handleOptionWord(C_CmdArgs& args, U_String const& line, std::istream& in)
{
    sProductDef const& product = productRow(args.getProductIndex());
    int matched = 0;
    C_OptionBase* const option =
        matchArg(args, line.c_str() + 1, matched, product.optionTable, product.optionTableSize);
    C_Options& options = args.getOptions();
    try {
        if (option == nullptr)
            throw C_InvalidArgException(line);
        handleOption(*option, line.substr(1 + static_cast<std::size_t>(matched)), in);
    } catch (C_InvalidArgException const& error) {
        reportOrRethrow(error, C_getArgErrorInvalidArg(options));
    } catch (C_InvalidArgValueException const& error) {
        reportOrRethrow(error, C_getArgErrorInvalidArgValue(options));
    } catch (C_ValueExpectedException const& error) {
        reportOrRethrow(error, C_getArgErrorInvalidArgValue(options));
    }
}

}  // namespace

void processArguments(C_CmdArgs& args, std::istream& in, C_OrphanHandler& orphan)
{
    // A word source that fails (an allocation while substituting a variable, a translation)
    // throws inside the stream, which would catch it, turn it into a bad state and so end the
    // words as if they were all read: the rest were dropped and the run ended with success. With
    // badbit among its exceptions the stream throws the source's own exception on, to the driver,
    // here and in the option kinds that read their value from it. The stream is read to its end
    // here, so the mask is not given back.
    in.exceptions(in.exceptions() | std::ios::badbit);
    U_String line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] != '-')
            orphan.handleArg(args, line);
        else
            handleOptionWord(args, line, in);
    }
}

C_OptionBase* matchArg(C_CmdArgs const& args, char const* word, int& matchedLength,
                       C_OptionMapping* table, int rowCount)
{
    matchedLength = 0;
    unsigned char const first = static_cast<unsigned char>(std::tolower(firstOf(word)));
    C_OptionMapping* const end = table + rowCount;
    C_OptionMapping* const from = std::lower_bound(
        table, end, first,
        [](C_OptionMapping const& row, unsigned char c) { return firstOf(row.name) < c; });
    C_OptionMapping* const to = std::upper_bound(
        from, end, first,
        [](unsigned char c, C_OptionMapping const& row) { return c < firstOf(row.name); });
    U_String const text(word);
    C_OptionMapping const* best = nullptr;
    std::size_t bestLength = 0;
    for (C_OptionMapping const* row = from; row != to; ++row) {
        std::size_t const length = std::strlen(row->name);
        if (length > bestLength && text.size() >= length &&
            U_strnicmp(row->name, text, static_cast<unsigned int>(length)) == 0) {
            best = row;
            bestLength = length;
        }
    }
    if (best == nullptr)
        return nullptr;
    matchedLength = static_cast<int>(bestLength);
    return &C_getOptionBase(args.getOptions(), best->accessor);
}
