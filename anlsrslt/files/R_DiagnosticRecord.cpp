/*
 * Writes and reads the bodies of the diagnostic, diagnostic2 and suppression records, keeping the
 * field order the same on both sides. A diagnostic goes out as its location, message number, flags
 * integer, hard-error integer and parameter count. Each parameter follows as a kind byte and its
 * data, written by the visitor, and a message-list parameter recurses into R_writeDiagnostic.
 * Reading follows the same order. R_checkCount checks every count against the bytes left in the
 * file, reservations are capped, and R_NestingLevel bounds the recursion. R_isWritable is meant to
 * run before a write, because R_writeLocation throws on an unset location.
 */
#include "files/R_DiagnosticRecord.h"

#include <algorithm>
#include <utility>

#include "files/R_Exception.h"
#include "files/R_Location.h"
#include "options/C_Options.h"

namespace {

// Kind bytes ahead of each parameter. An entity parameter is also written as PARAM_STRING, so it
// is read back as a plain string parameter.
enum : unsigned char { PARAM_STRING = 1, PARAM_LIST = 2, PARAM_MSG_LIST = 4 };
enum : int { HIDDEN_BY_PRAGMA = 1, HIDDEN_BY_USER = 2 };

// The fewest bytes an item of a counted list can take: a count larger than the rest of the file
// could hold is refused before anything is reserved for it.
constexpr int MIN_STRING_SIZE = 4;
// A message range is two strings, from and to, and each string takes at least the four bytes of
// its length.
constexpr int MIN_RANGE_SIZE = 2 * MIN_STRING_SIZE;
// Five integers: location index, message number, flags, hard-error value and parameter count.
constexpr int MIN_DIAGNOSTIC_SIZE = 5 * 4;

// Room reserved ahead for a counted list: a file may claim any count, so the reservation is
// bounded and further room comes as the items do.
std::size_t reservation(int count)
{
    // A count of 5000 reserves 1024 slots and a count of 10 reserves 10. Callers pass only counts
    // that R_checkCount has accepted or that are positive.
    return static_cast<std::size_t>(count < 1024 ? count : 1024);
}

// The option is read on the first call only and kept for the rest of the process. The entity and
// suppression writers below query it on every call instead.
bool showAliasOnce()
{
    static bool const showAlias = static_cast<bool>(C_getArgShowAlias());
    return showAlias;
}

}  // namespace

// Builds a visitor around the writer and hands it to the parameter's navigate, which calls the
// onNode overload for the parameter.
void R_writeParamTypeVisitor::submit(M_ParamType const& parameter, bool hardError,
                                     R_Writer const& writer)
{
    R_writeParamTypeVisitor const visitor(hardError, writer);
    parameter.navigate(visitor);
}

void R_writeParamTypeVisitor::onNode(M_ParamType const&) const {}

void R_writeParamTypeVisitor::onNode(M_ParamStringType const& parameter) const
{
    R_writeByte(m_writer, PARAM_STRING);
    R_writeString(m_writer, parameter.getText());
}

void R_writeParamTypeVisitor::onNode(M_ParamEntityType const& parameter) const
{
    R_writeByte(m_writer, PARAM_STRING);
    U_BPtr<U_EntityDisplayName> const& name = parameter.getDisplayName();
    // An entity without a display name is written as an empty text, so the reader still finds a
    // string after the kind byte.
    if (!name.isSet()) {
        R_writeString(m_writer, U_String());
        return;
    }
    bool const showAlias = static_cast<bool>(C_getArgShowAlias());
    // A qualified parameter takes the qualified form, and the option chooses between alias and
    // plain names.
    if (showAlias) {
        R_writeString(m_writer,
                      parameter.isQualified() ? name->getQualAliasName() : name->getAliasName());
    } else {
        R_writeString(m_writer, parameter.isQualified() ? name->getQualName() : name->getName());
    }
}

void R_writeParamTypeVisitor::onNode(M_ParamListType const& parameter) const
{
    R_writeByte(m_writer, PARAM_LIST);
    // The count comes first so the reader can check it against MIN_STRING_SIZE before reading the
    // texts.
    R_writeInt(m_writer, static_cast<int>(parameter.getTexts().size()));
    for (U_String const& text : parameter.getTexts()) {
        R_writeString(m_writer, text);
    }
}

void R_writeParamTypeVisitor::onNode(M_ParamMsgListType const& parameter) const
{
    R_writeByte(m_writer, PARAM_MSG_LIST);
    R_writeInt(m_writer, static_cast<int>(parameter.getMessages().size()));
    for (U_BPtr<M_Diagnostic> const& subMessage : parameter.getMessages()) {
        R_writeDiagnostic(m_writer, subMessage, false);
    }
}

void R_writeDiagnostic(R_Writer const& writer, U_BPtr<M_Diagnostic> const& diagnostic, bool hidden)
{
    // An unset diagnostic has no encoding. R_isWritable rejects it before any byte is written.
    if (!diagnostic.isSet()) {
        throw R_WritingException();
    }
    bool const showAlias = showAliasOnce();
    R_writeLocation(writer, diagnostic->m_location, showAlias);
    R_writeInt(writer, diagnostic->m_msgNumber);
    // For example, hidden true and m_hiddenByUser false writes 1.
    R_writeInt(writer,
               (hidden ? HIDDEN_BY_PRAGMA : 0) | (diagnostic->m_hiddenByUser ? HIDDEN_BY_USER : 0));
    R_writeInt(writer, diagnostic->m_hardError ? 1 : 0);
    R_writeInt(writer, diagnostic->parameters());
    for (U_BPtr<M_ParamType> const& parameter : diagnostic->m_parameters) {
        // Dereferences each parameter, which R_isWritable has checked to be set.
        R_writeParamTypeVisitor::submit(*parameter, diagnostic->m_hardError, writer);
    }
}

// The extra integer of the diagnostic2 body is read by nobody; a constant keeps the files of two
// equal runs equal.
void R_writeDiagnostic2(R_Writer const& writer, U_BPtr<M_Diagnostic> const& diagnostic, bool hidden)
{
    R_writeDiagnostic(writer, diagnostic, hidden);
    R_writeInt(writer, 0);
}

void R_writeSuppressionRecord(R_Writer const& writer, U_BPtr<M_SuppressionRecord> const& record)
{
    if (!record.isSet()) {
        throw R_WritingException();
    }
    bool const showAlias = static_cast<bool>(C_getArgShowAlias());
    // The kind goes out as one byte, and the reader passes it back to M_SuppressionRecord
    // unchanged.
    R_writeByte(writer, static_cast<unsigned char>(record->getKind()));
    R_writeLocation(writer, record->getTagLocation(), showAlias);
    R_writeString(writer, record->getTag());
    R_writeInt(writer, static_cast<int>(record->getMessages().size()));
    for (auto const& [from, to] : record->getMessages()) {
        R_writeString(writer, from);
        R_writeString(writer, to);
    }
    // A constant byte that the reader reads and drops.
    R_writeByte(writer, 4);
    R_writeLocation(writer, record->getStartLocation(), showAlias);
    // The end location is optional and R_writeLocation throws on an unset one, so a presence byte
    // decides whether it follows.
    bool const hasEnd = record->getEndLocation().isSet();
    R_writeByte(writer, hasEnd ? 1 : 0);
    if (hasEnd) {
        R_writeLocation(writer, record->getEndLocation(), showAlias);
    }
}

bool R_isWritable(U_BPtr<M_Diagnostic> const& diagnostic)
{
    if (!diagnostic.isSet() || !diagnostic->m_location.isSet()) {
        return false;
    }
    for (U_BPtr<M_ParamType> const& parameter : diagnostic->m_parameters) {
        // dynamic_cast yields null for any parameter that is not a message list, including an
        // unset one, and the isSet test then refuses the unset case.
        auto const* list = dynamic_cast<M_ParamMsgListType const*>(parameter.pointer());
        if (!parameter.isSet() ||
            (list &&
             !std::all_of(list->getMessages().begin(), list->getMessages().end(),
                          [](U_BPtr<M_Diagnostic> const& sub) { return R_isWritable(sub); }))) {
            return false;
        }
    }
    return true;
}

bool R_isWritable(U_BPtr<M_SuppressionRecord> const& record)
{
    return record.isSet() && record->getTagLocation().isSet() && record->getStartLocation().isSet();
}

U_BPtr<M_Diagnostic> R_readDiagnostic(R_Reader const& reader)
{
    // Counts this level against R_MAX_NESTING for the recursion through message lists. The
    // destructor gives the level back, even when a throw unwinds past it.
    R_NestingLevel const level(reader);
    U_Location const location = R_readLocation(reader);
    int const msgNumber = R_readInt(reader);
    int const flags = R_readInt(reader);
    int const hardError = R_readInt(reader);
    U_BPtr<M_Diagnostic> const diagnostic = new M_Diagnostic(msgNumber, location);
    diagnostic->m_hiddenByPragma = (flags & HIDDEN_BY_PRAGMA) != 0;
    diagnostic->m_hiddenByUser = (flags & HIDDEN_BY_USER) != 0;
    diagnostic->m_hardError = hardError != 0;

    int const count = R_readInt(reader);
    // Each parameter takes at least its kind byte, hence a minimum item size of 1. For example, 50
    // bytes left refuses a count of 60.
    if (count > 0) {
        R_checkCount(reader, count, 1, "parameter count larger than the rest of the file");
        diagnostic->m_parameters.reserve(reservation(count));
    }
    for (int i = 0; i < count; ++i) {
        switch (R_readByte(reader)) {
            case PARAM_STRING:
                diagnostic->addParameter(R_readString(reader));
                break;
            case PARAM_LIST: {
                int const size =
                    R_checkCount(reader, R_readInt(reader), MIN_STRING_SIZE, "bad list length");
                std::vector<U_String> texts;
                texts.reserve(reservation(size));
                for (int j = 0; j < size; ++j) {
                    texts.push_back(R_readString(reader));
                }
                diagnostic->addParameter(std::move(texts));
                break;
            }
            case PARAM_MSG_LIST: {
                // Each sub-diagnostic takes at least 20 bytes. Every one is read through
                // R_readDiagnostic and so passes its own nesting check.
                int const size = R_checkCount(reader, R_readInt(reader), MIN_DIAGNOSTIC_SIZE,
                                              "bad message list length");
                M_DiagnosticMsgList list;
                for (int j = 0; j < size; ++j) {
                    list.push_back(R_readDiagnostic(reader));
                }
                diagnostic->addParameter(list);
                break;
            }
            default:
                // An unknown kind is a kind without data; it still counts as a parameter.
                break;
        }
    }
    return diagnostic;
}

U_BPtr<M_Diagnostic> R_readDiagnostic2(R_Reader const& reader)
{
    U_BPtr<M_Diagnostic> const diagnostic = R_readDiagnostic(reader);
    // The trailing integer is read to stay in step and then discarded.
    R_readInt(reader);
    return diagnostic;
}

U_BPtr<M_SuppressionRecord> R_readSuppressionRecord(R_Reader const& reader)
{
    unsigned int const kind = R_readByte(reader);
    U_Location const tagLocation = R_readLocation(reader);
    U_String const tag = R_readString(reader);
    int const count =
        R_checkCount(reader, R_readInt(reader), MIN_RANGE_SIZE, "bad message range count");
    M_SuppressionRecord::MessageTexts ranges;
    ranges.reserve(reservation(count));
    for (int i = 0; i < count; ++i) {
        U_String from = R_readString(reader);
        U_String to = R_readString(reader);
        ranges.emplace_back(std::move(from), std::move(to));
    }
    // Drops the constant byte that the writer puts ahead of the start location.
    R_readByte(reader);
    U_Location const start = R_readLocation(reader);
    U_Location end;
    // A nonzero presence byte means an end location follows. Otherwise the end stays unset.
    if (R_readByte(reader) != 0) {
        end = R_readLocation(reader);
    }
    return new M_SuppressionRecord(kind, tagLocation, tag, ranges, start, end);
}
