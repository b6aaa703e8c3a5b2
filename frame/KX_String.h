#pragma once

#include "foundation/U_String.h"
#include "i18n/ExtendedCharEncoding.h"

class C_CmdArgs;

// Text from or for the outside world, held in the internal encoding (EUC-JP) so that path
// arithmetic, comparison and interning see one kind of bytes whatever the locale of the run.
class KX_String {
public:
    KX_String() = default;
    explicit KX_String(U_String const& internalText);

    bool empty() const;

    static KX_String create(U_String text, ExtendedCharEncoding encoding);
    // From the local encoding of the run, read at every call.
    static KX_String create(U_String const& text);
    // The command line is not read: the local encoding is process-wide.
    static KX_String create(C_CmdArgs const& args, U_String const& text);

    U_String get(ExtendedCharEncoding encoding) const;
    U_String get() const;

    static U_String convertString(U_String const& text, ExtendedCharEncoding const& from,
                                  ExtendedCharEncoding const& to);

    bool compare_less(KX_String const& other) const;
    bool compare_not_eq(KX_String const& other) const;

private:
    U_String m_text;
};

bool operator<(KX_String const& a, KX_String const& b);
bool operator!=(KX_String const& a, KX_String const& b);
bool operator==(KX_String const& a, KX_String const& b);
