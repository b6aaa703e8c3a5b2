/*
 * Prints diagnostics on standard output for the two text formats, one line per print.
 * M_OutputSimple prints each diagnostic's own representation and one line per suppression record.
 * M_OutputFormat renders each diagnostic through a format string, follows it with the lines of its
 * context, and ignores suppression records. Informations must pass passesInformationFilter, which
 * ends in configEnabledMsg, while error prints what it is given. The message lists, the
 * hidden-warnings switch of configEnabledMsg and the format string are copied into statics at
 * their first use.
 */
#include "files/M_OutputText.h"

#include <cstdio>
#include <optional>
#include <set>
#include <vector>

#include "M_SubMsgs.h"
#include "M_formatMessage.h"
#include "frame/C_MainSourceFiles.h"
#include "frame/C_hasDebug.h"
#include "frame/KX_Filename.h"
#include "options/C_Options.h"

namespace {

void printLine(U_String const& text)
{
    std::fwrite(text.data(), 1, text.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

U_String displayPath(U_Filename const& file)
{
    return KX_getFilenameDisplayPath(KX_Filename(file)).get(eceEUC);
}

template <class List>
std::set<int> copyOf(List const& list)
{
    return std::set<int>(list.begin(), list.end());
}

// Both text writers drop an information that is hidden (unless hidden warnings are asked for),
// that lies in a suppressed file, or that the message filter refuses.
bool passesInformationFilter(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden)
{
    if (hidden && !static_cast<bool>(C_getArgHiddenWarnings())) {
        return false;
    }
    if (C_isSuppressedFile(diagnostic->m_location)) {
        return false;
    }
    return configEnabledMsg(diagnostic);
}

U_String const& formatString()
{
    // Built once: an empty format option gives the default, whose file directive depends on
    // whether file names are to be expanded.
    static U_String const format = [] {
        U_String text = C_getArgFormat().str().get(eceEUC);
        if (text.empty()) {
            text = static_cast<bool>(C_getArgExpandFilenames()) ? "%F" : "%f";
            text += ":%l:%c: %?u==0%(%?h%(Err%:Msg%)%:-->%) (%g;%N) %R(%u,  )%t";
        }
        return text;
    }();
    return format;
}

}  // namespace

bool configEnabledMsg(U_BPtr<M_Diagnostic> const& diagnostic)
{
    // The checks run in order and the first that decides wins: a hard error always shows, even
    // when its number is in the suppressed list or it lies in a header.
    if (diagnostic->m_hardError) {
        return true;
    }
    static std::set<int> const only = copyOf(C_getArgOnlyErrors());
    // An empty only-list lets every number through; a non-empty one keeps just its own, so with
    // only 5 listed, message 7 is dropped even in a main source file.
    if (!only.empty() && !only.count(diagnostic->m_msgNumber)) {
        return false;
    }
    static std::set<int> const nomsg = copyOf(C_getArgSuppressedErrors());
    if (nomsg.count(diagnostic->m_msgNumber)) {
        return false;
    }
    static bool const hiddenWarnings = static_cast<bool>(C_getArgHiddenWarnings());
    // m_hiddenByPragma is the diagnostic's own mark, separate from the hidden argument that
    // passesInformationFilter checks.
    if (!hiddenWarnings && diagnostic->m_hiddenByPragma) {
        return false;
    }
    U_Location const& location = diagnostic->m_location;
    // A diagnostic in a main source file, or with no location at all, shows; only the others meet
    // the no-headers switch and the suppressed files.
    if (C_isMainSourceFile(location) || !location.isSet()) {
        return true;
    }
    if (static_cast<bool>(C_getArgNoHeaders())) {
        return false;
    }
    return !C_isSuppressedFile(location);
}

void M_OutputSimple::open()
{
    M_OutputCommon::init();
}

void M_OutputSimple::close() {}

void M_OutputSimple::information(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden)
{
    if (passesInformationFilter(diagnostic, hidden)) {
        error(diagnostic, hidden);
    }
}

void M_OutputSimple::error(U_BPtr<M_Diagnostic> const& diagnostic, bool)
{
    printLine(diagnostic->getRepresentation());
}

U_String M_OutputSimple::locationText(U_Location const& location)
{
    // A record without a location still gets a file and a line, so the printed line keeps its
    // shape.
    if (!location.isSet()) {
        return "nofile.cc:0";
    }
    U_String text;
    if (location.isFromHashLine()) {
        text = displayPath(location.getHashLineFilename()) + ":" +
               std::to_string(location.getHashLineLine());
    } else {
        text = displayPath(location.getFilename()) + ":" + std::to_string(location.getLine());
    }
    // Appended piece by piece: g++ 12 takes a literal put before a temporary string for an
    // overlapping copy (-Wrestrict).
    if (location.getColumn() >= 0) {
        text.append(":").append(std::to_string(location.getColumn())).append(":");
    } else {
        text += ":*:";
    }
    return text;
}

void M_OutputSimple::suppressionRecord(U_BPtr<M_SuppressionRecord> const& record)
{
    if (C_hasDebug("hideSupRecs")) {
        return;
    }
    unsigned int const kind = record->getKind();
    U_String line = locationText(record->getTagLocation()) + " ";
    line += kind == 0 ? "LOC" : kind == 1 ? "SUP" : "Unknown";
    line += ":" + record->getTag() + ":";
    if (kind == 1) {
        bool first = true;
        for (auto const& [from, to] : record->getMessages()) {
            if (!first) {
                line += ",";
            }
            first = false;
            line += from;
            // A range of one message prints once: the ranges 100 to 100 and 200 to 210 print as
            // 100,200-210.
            if (!to.empty() && to != from) {
                line += "-" + to;
            }
        }
        line += ":";
    }
    // The start location is always printed in braces; the end location follows only when it is
    // set, after a dash.
    line.append("{").append(locationText(record->getStartLocation())).append("}");
    if (record->getEndLocation().isSet()) {
        line.append("-{").append(locationText(record->getEndLocation())).append("}");
    }
    printLine(line);
}

void M_OutputFormat::open()
{
    M_OutputCommon::init();
}

void M_OutputFormat::close() {}

void M_OutputFormat::information(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden)
{
    // Only information goes through the filter here; error prints its diagnostic unfiltered,
    // though its context is still filtered.
    showDiagnostic(diagnostic, hidden, 0);
}

void M_OutputFormat::error(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden)
{
    printDiagnostic(diagnostic, hidden, 0);
}

void M_OutputFormat::suppressionRecord(U_BPtr<M_SuppressionRecord> const&) {}

void M_OutputFormat::showDiagnostic(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden, int level)
{
    if (passesInformationFilter(diagnostic, hidden)) {
        printDiagnostic(diagnostic, hidden, level);
    }
}

namespace {

// A diagnostic still to print, at its level; the context of a printed one passes the
// information filter first.
struct ToPrint {
    U_BPtr<M_Diagnostic> diagnostic;
    int level;
};

// The context of a printed diagnostic, in the order it prints: the next place of each chain
// and then the sub-messages, one level further in.
std::vector<ToPrint> contextOf(M_Diagnostic const& diagnostic, int level)
{
    std::vector<ToPrint> context;
    // Every piece of context stands one level deeper than its diagnostic, except the macro chain,
    // whose entries go one level further each.
    int const next = level + 1;
    U_Location const& location = diagnostic.m_location;
    if (location.isSet()) {
        if (location.isFromInstantiation()) {
            U_BPtr<U_EntityDisplayName> const name = location.getInstArgs();
            context.push_back(
                {M_SubMsgs::getInstantiatedFrom(location.getInstLocation(),
                                                name.isSet() ? name->getAliasName() : U_String()),
                 next});
        }
        if (location.hasInclLocation()) {
            context.push_back({M_SubMsgs::getIncludedFrom(location.getInclLocation()), next});
        }
        if (location.isFromMacro()) {
            std::vector<U_MacroHistory const*> entries;
            // The history is gathered in its linked order and then pushed in reverse: for a
            // history A, then B, then C, C comes at level+1, B at level+2 and A at level+3.
            for (U_BPtr<U_MacroHistory> entry = location.getMacroHistory(); entry.isSet();
                 entry = entry->m_next) {
                entries.push_back(entry.pointer());
            }
            int entryLevel = next;
            for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry, ++entryLevel) {
                U_Identifier const& name = (*entry)->m_name;
                context.push_back({M_SubMsgs::getExpandedFrom((*entry)->m_location,
                                                              name.isSet() ? name.c_str() : ""),
                                   entryLevel});
            }
        }
    }
    for (U_BPtr<M_ParamType> const& parameter : diagnostic.m_parameters) {
        if (auto const* list = dynamic_cast<M_ParamMsgListType const*>(parameter.pointer())) {
            for (U_BPtr<M_Diagnostic> const& subMessage : list->getMessages()) {
                context.push_back({subMessage, next});
            }
        }
    }
    return context;
}

}  // namespace

// The context appears one step at a time: each sub-diagnostic stands at the next place of its
// chain and prints the rest of the chain as its own context. What is still to print is kept in a
// list rather than in recursion, since a chain can be as long as the diagnostic file.
void M_OutputFormat::printDiagnostic(U_BPtr<M_Diagnostic> const& diagnostic, bool hidden, int level)
{
    std::vector<ToPrint> toPrint{{diagnostic, level}};
    bool filtered = false;
    while (!toPrint.empty()) {
        // The last entry is taken first, so the list works as a stack and each diagnostic's
        // context prints before the siblings after it.
        ToPrint const next = std::move(toPrint.back());
        toPrint.pop_back();
        // The diagnostic first given prints without the filter; every context entry after it must
        // pass passesInformationFilter.
        if (filtered && !passesInformationFilter(next.diagnostic, hidden)) {
            continue;
        }
        filtered = true;
        U_String const text = M_formatMessage(formatString(), next.diagnostic, next.level);
        // An empty rendering prints nothing, and its context is not printed either.
        if (text.empty()) {
            continue;
        }
        printLine(text);
        std::vector<ToPrint> const context = contextOf(*next.diagnostic, next.level);
        // Pushed in reverse, so the first context entry is popped next and the order that
        // contextOf gives is kept.
        toPrint.insert(toPrint.end(), context.rbegin(), context.rend());
    }
}
