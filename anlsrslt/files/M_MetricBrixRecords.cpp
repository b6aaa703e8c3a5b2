// The records of the metric writer other than declarations: metric values, relations, literals,
// suppressions and pragmas, control graphs, exceptions, external references and allocations.

#include <array>

#include "MI_Entities.h"
#include "MI_LiteralBase.h"
#include "M_MetricBrix.h"
#include "M_MetricBrixFields.h"
#include "foundation/U_Location.h"
#include "frame/KX_Filename.h"

using namespace M_MetricBrixFields;

namespace {

// Opens a "<S>" value line. The caller writes the value and ends the record, after CheckName has
// written the header for the file and entity the value belongs to.
void putValueLine(std::ostream& out, char const* name)
{
    put(out, "<S>");
    put(out, name);
    put(out, " ");
}

struct RelationKind {
    char const* letter;
    char const* name;
};

RelationKind relationKind(M_Metric::M_Relationship kind)
{
    static std::array<RelationKind, 9> const kinds = {{{"?", "???"},
                                                       {"I", "Includes"},
                                                       {"B", "Is-base-of"},
                                                       {"R", "Has-by-reference"},
                                                       {"P", "Has-by-pointer"},
                                                       {"V", "Has-by-value"},
                                                       {"U", "Uses"},
                                                       {"C", "Calls"},
                                                       {"X", "Refers-to"}}};
    return kind >= 0 && kind < 9 ? kinds[kind] : kinds[0];
}

char const* literalTypeCode(int type)
{
    static char const* const codes[] = {nullptr, "DN", "HN", "ON", "FN", nullptr, "CN",
                                        "SN",    "CE", "HE", "OE", "CW", "SW",    "LN"};
    // A type without a code still fills its field, so that the fields after it stay in place
    // for a reader, which refuses the record.
    return type >= 1 && type <= 13 && codes[type] ? codes[type] : "??";
}

char signLetter(int sign)
{
    // Signs 0, 1 and 2 give "P", "N" and "-"; any other sign gives "?".
    return sign == 0 ? 'P' : sign == 1 ? 'N' : sign == 2 ? '-' : '?';
}

char scopeLetter(int scope)
{
    // Uses the same letters as the scope field of declaration records, one character for each
    // scope 0 to 6.
    return scope >= 0 && scope <= 6 ? "FBCPTRS"[scope] : '-';
}

char contextLetter(int context)
{
    // One letter per context 0 to 12, and "?" for any other. The index test also keeps the
    // literal's terminating null at index 13 from being read as a letter.
    return context >= 0 && context <= 12 ? "TDEBOASCUFXMP"[context] : '?';
}

char const* allocationMethod(M_Metric::DynamicMemoryType method)
{
    switch (method) {
        case M_Metric::plainAllocation:
            return "plain";
        case M_Metric::arrayAllocation:
            return "array";
        case M_Metric::oldAllocation:
            return "old";
        default:
            // The reader takes the next word as the method; an unknown word keeps the fields in
            // place and reads as an unknown kind.
            return "?";
    }
}

}  // namespace

void M_MetricBrix::classMetric(char const* name, U_Filename const& file, U_String const& className,
                               int value)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    // CheckName writes its three "<S>" header lines only when the file or class differs from the
    // last header of this output. Consecutive metrics of one class therefore share one header.
    CheckName(*out, KX_Filename(file), className);
    putValueLine(*out, name);
    putNumber(*out, value);
    EndRecord(*out);
}

void M_MetricBrix::classMetric(char const* name, U_Filename const& file, U_String const& className,
                               float value)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    CheckName(*out, KX_Filename(file), className);
    putValueLine(*out, name);
    // The float is widened to double. putFloating keeps six significant digits and drops trailing
    // zeros, so 0.25 is written as "0.25".
    putFloating(*out, value);
    EndRecord(*out);
}

void M_MetricBrix::functionMetric(char const* name, MI_Function const& function, int value)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    // The location is copied once and supplies the header's file. The entity named in the header
    // is the function's name.
    U_Location const location = function.getLocation();
    CheckName(*out, KX_Filename(location.getFilename()), function.getName());
    putValueLine(*out, name);
    putNumber(*out, value);
    EndRecord(*out);
}

void M_MetricBrix::fileMetric(char const* name, U_Filename const& file, int value)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    KX_Filename const kxFile(file);
    // A file metric names the file itself as its entity, so the STNAM line repeats the STFIL text.
    // SafeFilename remembers the last file, so the second encoding of the same file inside
    // CheckName returns the remembered text.
    CheckName(*out, kxFile, SafeFilename(kxFile));
    putValueLine(*out, name);
    putNumber(*out, value);
    EndRecord(*out);
}

void M_MetricBrix::fileMetric(char const* name, U_Filename const& file, float value)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    KX_Filename const kxFile(file);
    CheckName(*out, kxFile, SafeFilename(kxFile));
    putValueLine(*out, name);
    putFloating(*out, value);
    EndRecord(*out);
}

void M_MetricBrix::produceRDEF(M_Metric::M_Relationship kind)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    // Kinds beyond the table share the bit of kind 0; they write the same line.
    std::uint32_t const bit = 1u << (kind >= 0 && kind < 9 ? kind : 0);
    // Each kind's "<RDEF>" line is written at most once per output, because open and append clear
    // the mask. Kind 7 sets bit 0x80, so a later relation of kind 7 skips straight to its "<R>"
    // line.
    if ((m_rdefMask & bit) != 0)
        return;
    m_rdefMask |= bit;
    RelationKind const written = relationKind(kind);
    put(*out, "<RDEF> ");
    put(*out, written.letter);
    put(*out, " ");
    put(*out, written.name);
    EndRecord(*out);
}

void M_MetricBrix::relation(U_Location const& location, M_Metric::M_Relationship kind,
                            U_String const& subject, U_String const& object, unsigned int flags)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    // For includes, the subject and object are file paths. They are encoded before any write, so a
    // path with a line break throws before the "<RDEF>" or "<R>" line is begun. Other kinds write
    // the names unchanged.
    bool const paths = kind == M_Metric::includes;
    std::string const subjectField =
        paths ? SafeFilename(KX_String::create(subject, eceEUC)) : std::string();
    std::string const objectField =
        paths ? SafeFilename(KX_String::create(object, eceEUC)) : std::string();
    produceRDEF(kind);
    put(*out, "<R>");
    put(*out, relationKind(kind).letter);
    put(*out, " ");
    put(*out, paths ? std::string_view(subjectField) : std::string_view(subject));
    put(*out, " ");
    put(*out, paths ? std::string_view(objectField) : std::string_view(object));
    put(*out, " ");
    putNumber(*out, location.getLine());
    put(*out, " ");
    // Bits 0x01, 0x02, 0x04 and 0x08 add "R", "W", "V" and "S", in that order. For is-base-of,
    // bits 0xF0 become an access digit, so 0x91 gives "R5". For other kinds, bit 0x10 adds "I".
    // Flags of zero write "-".
    if (flags == 0) {
        put(*out, "-");
    } else {
        if (flags & 0x01)
            put(*out, "R");
        if (flags & 0x02)
            put(*out, "W");
        if (flags & 0x04)
            put(*out, "V");
        if (flags & 0x08)
            put(*out, "S");
        if (kind == M_Metric::isBaseOf)
            put(*out, AccessDigit(flags));
        else if (flags & 0x10)
            put(*out, "I");
    }
    EndRecord(*out);
}

void M_MetricBrix::literalMetric(MI_LiteralBase const& literal, MI_Type const& type)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    // The file field is encoded first, so a refused name leaves no partial "<LIT>" line. The
    // eleven fields then follow in a fixed order: literal text, suffix, sign, file, line, column,
    // included-file text, type code, type text, scope letter and context letter.
    std::string const fileField = SafeFilename(KX_Filename(literal.getFilename()));
    put(*out, "<LIT> ");
    put(*out, literal.getLiteral());
    put(*out, " ");
    put(*out, literal.getSuffix().get());
    put(*out, " ");
    out->put(signLetter(literal.getSign()));
    put(*out, " ");
    put(*out, fileField);
    put(*out, " ");
    putNumber(*out, literal.getLine());
    put(*out, " ");
    putNumber(*out, literal.getColumn());
    put(*out, " ");
    put(*out, literal.getIncludedFile());
    put(*out, " ");
    put(*out, literalTypeCode(literal.getLiteralType()));
    put(*out, " ");
    put(*out, type.getText());
    put(*out, " ");
    out->put(scopeLetter(literal.getScope()));
    put(*out, " ");
    out->put(contextLetter(literal.getContext()));
    EndRecord(*out);
}

void M_MetricBrix::supMessages(U_String const& tag, U_String const& messages)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    // The tag and the message text are written as given, with no quoting and no line-break check.
    put(*out, "<MSG> ");
    put(*out, tag);
    put(*out, " ");
    put(*out, messages);
    EndRecord(*out);
}

void M_MetricBrix::supLocation(U_String const& tag, U_Location const& location)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    // Each "<LOC>" form encodes its file before writing. This form adds line and column, the next
    // writes the file alone, and the range form adds the line range text as given.
    std::string const fileField = SafeFilename(KX_Filename(location.getFilename()));
    put(*out, "<LOC> ");
    put(*out, tag);
    put(*out, " ");
    put(*out, fileField);
    put(*out, " ");
    putNumber(*out, location.getLine());
    put(*out, " ");
    putNumber(*out, location.getColumn());
    EndRecord(*out);
}

void M_MetricBrix::supLocationFilename(U_String const& tag, U_Filename const& file)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    std::string const fileField = SafeFilename(KX_Filename(file));
    put(*out, "<LOC> ");
    put(*out, tag);
    put(*out, " ");
    put(*out, fileField);
    EndRecord(*out);
}

void M_MetricBrix::supLocationLineRange(U_String const& tag, U_Filename const& file,
                                        U_String const& lineRange)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    std::string const fileField = SafeFilename(KX_Filename(file));
    put(*out, "<LOC> ");
    put(*out, tag);
    put(*out, " ");
    put(*out, fileField);
    put(*out, " ");
    put(*out, lineRange);
    EndRecord(*out);
}

void M_MetricBrix::pragma(U_Location const& location, U_String const& text)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    std::string const fileField = SafeFilename(KX_Filename(location.getFilename()));
    put(*out, "<PRAGMA> ");
    put(*out, fileField);
    put(*out, " ");
    putNumber(*out, location.getLine());
    put(*out, " ");
    put(*out, text);
    EndRecord(*out);
}

void M_MetricBrix::functionStructure(MI_Function const& function)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    put(*out, "<CTLG> ");
    WriteFunctionField(*out, function);
    // An invalid function writes "-" through WriteFunctionField. The trailing " 1" follows every
    // function field.
    put(*out, " 1");
    EndRecord(*out);
}

void M_MetricBrix::functionStructure(int from, int to)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    put(*out, "<CTLG> ");
    // Both numbers are written as given, in the C locale.
    putNumber(*out, from);
    put(*out, " ");
    putNumber(*out, to);
    EndRecord(*out);
}

void M_MetricBrix::functionStructure(std::vector<int> const& lines)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    // Each line number is preceded by a blank, so an empty list writes "<CTLGN>" alone on its
    // line.
    put(*out, "<CTLGN>");
    for (int const line : lines) {
        put(*out, " ");
        putNumber(*out, line);
    }
    EndRecord(*out);
}

void M_MetricBrix::functionThrows(MI_Function const& function, MI_Type const& type)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    // The letter after the function field distinguishes the three "<THROWS>" forms: "T" takes a
    // type text, "C" takes the other function's name and a type list, and "E" takes a type list
    // alone. An empty type list writes "-".
    put(*out, "<THROWS> ");
    WriteFunctionField(*out, function);
    put(*out, " T ");
    put(*out, type.getText());
    EndRecord(*out);
}

void M_MetricBrix::functionThrows(MI_Function const& function, MI_Function const& other,
                                  MI_TypeList const& types)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    put(*out, "<THROWS> ");
    WriteFunctionField(*out, function);
    put(*out, " C ");
    put(*out, other.getName());
    put(*out, " ");
    WriteTypeListField(*out, types);
    EndRecord(*out);
}

void M_MetricBrix::functionExceptionSpec(MI_Function const& function, MI_TypeList const& types)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    put(*out, "<THROWS> ");
    WriteFunctionField(*out, function);
    put(*out, " E ");
    WriteTypeListField(*out, types);
    EndRecord(*out);
}

void M_MetricBrix::extReference(U_Location const& location, M_Metric::M_ExtReference kind,
                                U_String const& subject, U_String const& object)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    // Any kind other than the three named writes "?" after "<EXT", so the tag still closes with ">
    // ".
    char const letter = kind == M_Metric::extVariable ? 'V'
                        : kind == M_Metric::extKindD  ? 'D'
                        : kind == M_Metric::extKindN  ? 'N'
                                                      : '?';
    // A variable reference writes the object as its second field. Every other kind writes the
    // location's file instead, encoded before the first write, and does not write the object at
    // all.
    std::string const secondField =
        kind == M_Metric::extVariable ? object : SafeFilename(KX_Filename(location.getFilename()));
    put(*out, "<EXT");
    out->put(letter);
    put(*out, "> ");
    put(*out, subject);
    put(*out, " ");
    put(*out, secondField);
    put(*out, " ");
    putNumber(*out, location.getLine());
    EndRecord(*out);
}

void M_MetricBrix::allocation(MI_Object const& object, M_Metric::DynamicMemoryType method,
                              U_Location const& location)
{
    std::ostream* const out = metricOutput();
    if (out == nullptr)
        return;
    // The name and the file field are both taken before "<ALLOC> " is written, so a refused file
    // name leaves no partial line.
    U_String const name = object.getName();
    std::string const fileField = SafeFilename(KX_Filename(location.getFilename()));
    put(*out, "<ALLOC> ");
    put(*out, name);
    put(*out, " ");
    put(*out, allocationMethod(method));
    put(*out, " ");
    put(*out, fileField);
    put(*out, " ");
    putNumber(*out, location.getLine());
    put(*out, " ");
    putNumber(*out, location.getColumn());
    EndRecord(*out);
}
