/*
 * Turns "LIT" and "EXTV" metric-file lines into model records. Each handler is registered with
 * MetricFileReader under its tag. A LIT line is split by RecordFields, its letter and word fields
 * are mapped onto P_Literal enums and flags, and the record is inserted into the process-wide
 * literal container. An EXTV line is kept only when both interned names already have symbols, and
 * is then filed by subject in the external-variable container. Malformed lines of either kind are
 * reported through P_reportBadRecord under their debug key and dropped.
 */
#include "postanalysis/LiteralHandler.h"

#include "P_UniqueStr.h"
#include "SymbolTable.h"
#include "frame/C_hasDebug.h"
#include "postanalysis/MetricFileReader.h"
#include "postanalysis/RecordFields.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <string>

P_Literal::Sign LiteralHandler::interpretSign(char sign)
{
    // "-" marks a literal with no sign; any letter other than "-" or "N" counts as positive.
    switch (sign) {
        case '-':
            return P_Literal::sgnNone;
        case 'N':
            return P_Literal::sgnNegative;
        default:
            return P_Literal::sgnPositive;
    }
}

P_Literal::Location LiteralHandler::interpretLocation(char location)
{
    // Only "I" means the literal sits in a header; every other letter, unknown ones included,
    // gives locNotHeader.
    return location == 'I' ? P_Literal::locHeader : P_Literal::locNotHeader;
}

P_Literal::Context LiteralHandler::interpretContext(char context)
{
    // Unknown context letters fall back to ctxOther rather than failing the record.
    switch (context) {
        case 'M':
            return P_Literal::ctxMacro;
        case 'F':
            return P_Literal::ctxDefaultArg;
        case 'T':
            return P_Literal::ctxTemplateArg;
        case 'D':
            return P_Literal::ctxArrayDimension;
        case 'B':
            return P_Literal::ctxBitfield;
        case 'E':
            return P_Literal::ctxEnumerator;
        case 'O':
            return P_Literal::ctxScalarInitialiser;
        case 'A':
            return P_Literal::ctxArrayInitialiser;
        case 'S':
            return P_Literal::ctxStructInitialiser;
        case 'U':
            return P_Literal::ctxUnionInitialiser;
        case 'P':
            return P_Literal::ctxPreProcExpr;
        case 'C':
            return P_Literal::ctxCaseLabel;
        default:
            return P_Literal::ctxOther;
    }
}

unsigned int LiteralHandler::interpretLitType(std::string_view type)
{
    if (type.size() != 2) {
        return 0;
    }
    unsigned int bits = 0;
    // An unknown kind letter leaves the kind bits at 0, while the second letter still adds
    // litEscaped or litWide, so "XE" yields litEscaped alone.
    switch (type[0]) {
        case 'B':
            bits = P_Literal::litBinary;
            break;
        case 'C':
            bits = P_Literal::litCharacter;
            break;
        case 'D':
            bits = P_Literal::litDecimal;
            break;
        case 'F':
            bits = P_Literal::litFloating;
            break;
        case 'H':
            bits = P_Literal::litHex;
            break;
        case 'L':
            bits = P_Literal::litBoolean;
            break;
        case 'O':
            bits = P_Literal::litOctal;
            break;
        case 'S':
            bits = P_Literal::litString;
            break;
        default:
            break;
    }
    if (type[1] == 'E') {
        bits |= P_Literal::litEscaped;
    } else if (type[1] == 'W') {
        bits |= P_Literal::litWide;
    }
    // Only the low 16 bits are returned.
    return bits & 0xFFFF;
}

unsigned char LiteralHandler::interpretSuffix(std::string_view suffix)
{
    // Matching is case-insensitive: "ULL" and "ull" both give sfxUnsigned plus sfxLongLong.
    std::string lower(suffix);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    });
    if (lower == "-") {
        return P_Literal::sfxNone;
    }
    unsigned char flags = 0;
    if (lower.find('u') != std::string::npos) {
        flags |= P_Literal::sfxUnsigned;
    }
    // "ll" is tested before "l" so that long long is not taken for long. The branches exclude each
    // other, so "lf" gives only sfxLong, and "i64" counts only when no "l" or "f" appears.
    if (lower.find("ll") != std::string::npos) {
        flags |= P_Literal::sfxLongLong;
    } else if (lower.find('l') != std::string::npos) {
        flags |= P_Literal::sfxLong;
    } else if (lower.find('f') != std::string::npos) {
        flags |= P_Literal::sfxFloating;
    } else if (lower.find("i64") != std::string::npos) {
        flags |= P_Literal::sfxLongLong;
    }
    return flags;
}

U_BPtr<P_Literal> LiteralHandler::createRecord(std::string_view line)
{
    RecordFields fields(line);
    if (fields.word() != "<LIT>") {
        return U_BPtr<P_Literal>();
    }
    // Fields are read in record order, and ok() is checked once after all reads, so a missing
    // field anywhere fails the whole record.
    std::string_view const text = fields.quoted();
    std::string_view const suffix = fields.requiredWord();
    char const sign = fields.letter();
    U_BPtr<FilenameProxy> const file = fields.file();
    int const lineNumber = fields.number();
    int const column = fields.number();
    char const location = fields.letter();
    std::string_view const literalType = fields.requiredWord();
    std::string_view const type = fields.requiredWord();
    char const scope = fields.letter();
    char const context = fields.letter();
    if (!fields.ok() || literalType.size() != 2) {
        return U_BPtr<P_Literal>();
    }
    // The text, suffix and type text are interned, so the record keeps no view into the line,
    // which is valid only during the call.
    return U_BPtr<P_Literal>(new P_Literal(P_createUniqueStr(text), P_createUniqueStr(suffix),
                                           interpretSuffix(suffix), interpretSign(sign), file,
                                           lineNumber, column, interpretLocation(location),
                                           interpretLitType(literalType), P_createUniqueStr(type),
                                           Scope::interpret(scope), interpretContext(context)));
}

void LiteralHandler::handleLine(std::string_view line, P_LiteralCont& literals)
{
    U_BPtr<P_Literal> const record = createRecord(line);
    // An unset pointer means a wrong tag, field or literal-type word; the line is reported and
    // nothing is inserted.
    if (!record.isSet()) {
        P_reportBadRecord("show-metric-errors", TAG, line);
        return;
    }
    literals.insert(record);
}

void LiteralHandler::handleLine(std::string_view line)
{
    // This one-argument form, which the reader calls, files into the process-wide container.
    handleLine(line, P_getLiteralCont());
}

void P_configureNeedLiteral()
{
    MetricFileReader::configure(LiteralHandler::TAG, &LiteralHandler::handleLine);
}

P_LiteralCont& P_getLiteralCont()
{
    // Never destroyed, as the rest of the model: freeing it record by record at exit would only
    // cost time.
    static P_LiteralCont* const literals = new P_LiteralCont;
    return *literals;
}

namespace {

bool showExternVarErrors()
{
    // The debug setting is looked up once per process and cached.
    static bool const show = C_hasDebug("show-extv-errors");
    return show;
}

}  // namespace

void ExternVarHandler::configure()
{
    MetricFileReader::configure(TAG, &ExternVarHandler::handleLine);
}

void ExternVarHandler::handleLine(std::string_view line)
{
    RecordFields fields(line);
    // Skips the tag word.
    fields.word();
    char const* const object = P_internIdentifierWord(fields.requiredWord());
    char const* const subject = P_internIdentifierWord(fields.requiredWord());
    int const lineNumber = fields.number();
    // A word that P_internIdentifierWord rejects comes back null and counts as a malformed record.
    if (!fields.ok() || !object || !subject) {
        P_reportBadRecord("show-extv-errors", TAG, line);
        return;
    }
    P_Symbol* const objectSymbol = P_getUniqueStrSymbol(object);
    P_Symbol* const subjectSymbol = P_getUniqueStrSymbol(subject);
    // A name with no symbol in the table drops the record without a bad-record report; the line is
    // printed only under show-extv-errors.
    if (!objectSymbol || !subjectSymbol) {
        if (showExternVarErrors()) {
            std::printf("Undefined symbol for extv record: %.*s\n", static_cast<int>(line.size()),
                        line.data());
            std::fflush(stdout);
        }
        return;
    }
    P_ExternVarCont& store = P_getExternVarCont();
    // The hint is the position after every entry with this subject, so a container that keeps
    // equal keys holds the records of one subject in read order.
    store.emplace_hint(store.upper_bound(subject), subject,
                       U_XPtr<P_ExternVar>(new P_ExternVar(object, subject, lineNumber,
                                                           objectSymbol, subjectSymbol)));
}

void P_configureNeedExternVar()
{
    // Makes the same registration as configure, for callers that use the free-function form.
    ExternVarHandler::configure();
}

P_ExternVarCont& P_getExternVarCont()
{
    // Never destroyed, as the rest of the model: freeing it record by record at exit would only
    // cost time.
    static P_ExternVarCont* const store = new P_ExternVarCont;
    return *store;
}
