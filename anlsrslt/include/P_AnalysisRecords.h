#pragma once

#include "FilenameProxy.h"
#include "P_Define.h"
#include "foundation/U_BPtr.h"
#include "foundation/U_Heap.h"
#include "foundation/U_Ref.h"
#include "foundation/U_XPtr.h"

#include <cstdint>
#include <vector>

class P_Symbol;

// The records a metric file holds besides declarations. Names are interned texts in the
// model's identifier form, files the shared proxies; each record that names a file holds one
// reference to its proxy. Fields are laid out for size rather than in record order: there is
// one record per site, and a large project has millions of sites. Records come from the record
// pool, and a control graph holds its edges by value.

// One allocation site.
class P_Alloc : public U_Pooled {
public:
    enum AllocKind : int { allocPlain = 0, allocArray = 1, allocOld = 2, allocUnknown = 3 };

    P_Alloc(char const* object, AllocKind kind, U_BPtr<FilenameProxy> file, int line, int column,
            P_Symbol* objectSym)
        : m_object(object),
          m_file(file),
          m_objectSym(objectSym),
          m_line(line),
          m_column(column),
          m_kind(kind)
    {
    }

    char const* m_object;
    U_BPtr<FilenameProxy> m_file;
    P_Symbol* m_objectSym;
    int m_line;
    int m_column;
    AllocKind m_kind;
};

// One edge of a control graph. Its count belongs to its place: a copy starts unshared, and
// assignment copies the two nodes only.
class P_ControlGraphEdge : public U_Ref {
public:
    P_ControlGraphEdge(int start, int end) : m_start(start), m_end(end) {}
    ~P_ControlGraphEdge() override;

    int m_start;
    int m_end;
};

// The control graph of one function.
class P_ControlGraph : public U_Pooled {
public:
    // The name and the symbol must be set: the reader makes no graph for a name without symbol.
    P_ControlGraph(char const* object, int exits, P_Symbol* objectSym);

    void addLine(int line) { m_lines.push_back(line); }
    void addLink(int start, int end) { m_edges.emplace_back(start, end); }

    char const* m_object;
    P_Symbol* m_objectSym;
    int m_exits;
    std::vector<int> m_lines;
    std::vector<P_ControlGraphEdge> m_edges;
};

// One use of an external variable: the first name of the record is the object, the second the
// subject (the metric writer names them the other way round).
class P_ExternVar : public U_Pooled {
public:
    P_ExternVar(char const* object, char const* subject, int line, P_Symbol* objectSym,
                P_Symbol* subjectSym)
        : m_object(object),
          m_subject(subject),
          m_objectSym(objectSym),
          m_subjectSym(subjectSym),
          m_line(line)
    {
    }

    char const* m_object;
    char const* m_subject;
    P_Symbol* m_objectSym;
    P_Symbol* m_subjectSym;
    int m_line;
};

// One literal of the analysed code.
class P_Literal : public U_Ref {
public:
    enum Sign : unsigned char { sgnNone = 1, sgnPositive = 2, sgnNegative = 4 };
    enum Location : unsigned char { locHeader = 2, locNotHeader = 4 };
    enum SuffixFlag : unsigned char {
        sfxNone = 0x1,
        sfxLong = 0x2,
        sfxLongLong = 0x4,
        sfxUnsigned = 0x8,
        sfxFloating = 0x10,
    };
    enum LiteralType : unsigned int {
        litBinary = 0x1,
        litCharacter = 0x2,
        litDecimal = 0x4,
        litFloating = 0x8,
        litHex = 0x10,
        litBoolean = 0x20,
        litOctal = 0x40,
        litString = 0x80,
        litEscaped = 0x100,
        litWide = 0x200,
    };
    enum Context : unsigned char {
        ctxMacro = 0,
        ctxDefaultArg = 1,
        ctxTemplateArg = 2,
        ctxArrayDimension = 3,
        ctxBitfield = 4,
        ctxEnumerator = 5,
        ctxScalarInitialiser = 6,
        ctxArrayInitialiser = 7,
        ctxStructInitialiser = 8,
        ctxUnionInitialiser = 9,
        ctxPreProcExpr = 10,
        ctxCaseLabel = 11,
        ctxOther = 12,
    };

    // The literal type keeps its low 16 bits only.
    P_Literal(char const* text, char const* suffix, unsigned char suffixFlags, Sign sign,
              U_BPtr<FilenameProxy> file, int line, int column, Location location,
              unsigned int literalType, char const* type, Scope::Field scope, Context context)
        : m_text(text),
          m_suffix(suffix),
          m_file(file),
          m_type(type),
          m_line(line),
          m_column(column),
          m_literalType(static_cast<std::uint16_t>(literalType)),
          m_suffixFlags(suffixFlags),
          m_sign(sign),
          m_location(location),
          m_scope(scope),
          m_context(context)
    {
    }
    ~P_Literal() override;

    char const* m_text;
    char const* m_suffix;
    U_BPtr<FilenameProxy> m_file;
    char const* m_type;
    int m_line;
    int m_column;
    std::uint16_t m_literalType;
    unsigned char m_suffixFlags;
    Sign m_sign;
    Location m_location;
    Scope::Field m_scope;
    Context m_context;
};

// Literals by place: file (first seen first), line, column. Two literals at one place are one
// entry, whatever their texts.
struct CompareLiteralHanLess {
    bool operator()(U_BPtr<P_Literal> const& a, U_BPtr<P_Literal> const& b) const;
};

// One relation between two named entities; its kind letter travels beside it. The first name
// of the record is the object, the second the subject.
class P_Relation : public U_Pooled {
public:
    enum Flag : unsigned int {
        relRead = 0x1,
        relWrite = 0x2,
        relVirtual = 0x4,
        relExplicitPublic = 0x8,
        relImplicitPublic = 0x10,
        relExplicitProtected = 0x20,
        relExplicitPrivate = 0x40,
        relImplicitPrivate = 0x80,
    };

    // Names and symbols must be set: the reader skips a record whose names have no symbol.
    P_Relation(char const* object, char const* subject, int line, P_Symbol* objectSym,
               P_Symbol* subjectSym, unsigned int flags);

    char const* m_object;
    char const* m_subject;
    P_Symbol* m_objectSym;
    P_Symbol* m_subjectSym;
    int m_line;
    unsigned int m_flags;
};

// One analysed file of the run: its 1-based place in the work list and the list's length.
class P_Source : public U_Ref {
public:
    P_Source(int fileCnt, int fileTotal, U_BPtr<FilenameProxy> file)
        : m_file(file), m_fileCnt(fileCnt), m_fileTotal(fileTotal)
    {
    }
    ~P_Source() override;

    int getFileCnt() const { return m_fileCnt; }
    int getFileTotal() const { return m_fileTotal; }
    U_BPtr<FilenameProxy> getFilename() const { return m_file; }

private:
    U_BPtr<FilenameProxy> m_file;
    int m_fileCnt;
    int m_fileTotal;
};
