/*
 * Builds defines from their read fields, merges the flags of a matching record into a define, and
 * gives defines a strict order for sorted containers. The order is by file, line and stored type,
 * then by the remaining fields.
 */
#include "P_Define.h"

#include "P_UniqueStr.h"

#include <tuple>

// Any letter not listed maps to file scope, and '-' alone gives unknown. For example, 'C' gives
// scpClass and 'X' gives scpFile.
Scope::Field Scope::interpret(char letter)
{
    switch (static_cast<unsigned char>(letter)) {
        case 'N':
            return scpNone;
        case 'B':
            return scpBlock;
        case 'P':
            return scpPrototype;
        case 'C':
            return scpClass;
        case 'T':
            return scpTemplate;
        case 'R':
            return scpTemplateParameter;
        case 'S':
            return scpNamespace;
        case '-':
            return scpUnknown;
        default:
            return scpFile;
    }
}

P_Define::P_Define(char const* qualName, U_BPtr<FilenameProxy> file, int line, Inc inc, Def def,
                   Space space, Scope::Field scope, Linkage linkage, char const*& type,
                   unsigned int flags)
    : m_qualName(qualName),
      m_file(std::move(file)),
      m_type(type),
      m_line(line),
      m_flags(flags),
      m_inc(inc),
      m_kind(def),
      m_space(space),
      m_scope(scope),
      m_linkage(linkage)
{
}

// Copies every field, but the U_Ref base is default-constructed rather than copied from other.
P_Define::P_Define(P_Define const& other)
    : U_Ref(),
      m_qualName(other.m_qualName),
      m_file(other.m_file),
      m_type(other.m_type),
      m_line(other.m_line),
      m_flags(other.m_flags),
      m_inc(other.m_inc),
      m_kind(other.m_kind),
      m_space(other.m_space),
      m_scope(other.m_scope),
      m_linkage(other.m_linkage)
{
}

// Flags are only added, never cleared. Merging a define with flags 0x5 into one with 0x3 leaves
// 0x7, and a null other leaves the flags unchanged.
void P_Define::mergeRecord(P_Define const* other)
{
    if (other) {
        m_flags |= other->m_flags;
    }
}

bool CompareDefineHanLess::operator()(U_BPtr<P_Define> const& a, U_BPtr<P_Define> const& b) const
{
    P_Define const& x = *a;
    P_Define const& y = *b;
    U_Filename const& fileX = x.m_file->getFilename();
    U_Filename const& fileY = y.m_file->getFilename();
    if (fileX < fileY) {
        return true;
    }
    if (fileY < fileX) {
        return false;
    }
    if (x.m_line != y.m_line) {
        return x.m_line < y.m_line;
    }
    // Types are compared by the order in which their texts were first stored, not by address.
    if (x.m_type != y.m_type) {
        return P_UniqueStrLess()(x.m_type, y.m_type);
    }
    // The last tie-break compares m_kind, m_inc, m_space, m_scope, m_linkage and m_flags in that
    // order. Two defines that differ only in their flags therefore still have a strict order.
    return std::tie(x.m_kind, x.m_inc, x.m_space, x.m_scope, x.m_linkage, x.m_flags) <
           std::tie(y.m_kind, y.m_inc, y.m_space, y.m_scope, y.m_linkage, y.m_flags);
}
