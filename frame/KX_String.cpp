#include "frame/KX_String.h"

#include "frame/C_CmdArgs.h"
#include "i18n/CharStreams.h"
#include "i18n/JapaneseConvert.h"
#include "i18n/KX_International.h"
#include "i18n/LosslessEucJp.h"

namespace {

bool isStoredUnchanged(ExtendedCharEncoding encoding)
{
    return encoding == eceNone || encoding == eceEUC;
}

// A run in an EUC-JP locale takes its names and texts as they are: none of its text went through
// a conversion, so none of it holds a carrier.
EucJpOrigin internalOrigin()
{
    return C_CmdArgs::getLocalEncoding() == eceEUC ? EucJpOrigin::TakenAsIs
                                                   : EucJpOrigin::Converted;
}

// Names and texts alike come back from the internal encoding as the bytes they came in as, so
// a name opens the file it was given for whatever characters it holds.
U_String convertWithCodecs(U_String const& text, ExtendedCharEncoding from, ExtendedCharEncoding to)
{
    if (from != eceUTF)
        return eucJpToUtf8(text, internalOrigin());
    if (to != eceUTF)
        return utf8ToEucJp(text, EucJpUse::Name);
    U_String result;
    // A failed conversion leaves what the codec produced; the caller sees no error.
    KX_International::Translate(text, result, KX_International::UTF_8, KX_International::UTF_8);
    return result;
}

U_String convertWithStreams(U_String const& text, ExtendedCharEncoding from,
                            ExtendedCharEncoding to)
{
    StringSource source;
    source.Open(xstring(text.c_str()));
    StringDestination destination;
    Translate(source, destination, from, to, EucJpUse::Name);
    return U_String(destination.Result().c_str());
}

}  // namespace

KX_String::KX_String(U_String const& internalText) : m_text(internalText) {}

bool KX_String::empty() const
{
    return m_text.empty();
}

KX_String KX_String::create(U_String text, ExtendedCharEncoding encoding)
{
    if (isStoredUnchanged(encoding))
        return KX_String(text);
    return KX_String(convertString(text, encoding, eceEUC));
}

KX_String KX_String::create(U_String const& text)
{
    return create(text, C_CmdArgs::getLocalEncoding());
}

KX_String KX_String::create(C_CmdArgs const&, U_String const& text)
{
    return create(text);
}

U_String KX_String::get(ExtendedCharEncoding encoding) const
{
    if (isStoredUnchanged(encoding))
        return m_text;
    return convertString(m_text, eceEUC, encoding);
}

U_String KX_String::get() const
{
    return get(C_CmdArgs::getLocalEncoding());
}

U_String KX_String::convertString(U_String const& text, ExtendedCharEncoding const& from,
                                  ExtendedCharEncoding const& to)
{
    if (from == eceUTF || to == eceUTF)
        return convertWithCodecs(text, from, to);
    return convertWithStreams(text, from, to);
}

bool KX_String::compare_less(KX_String const& other) const
{
    return m_text < other.m_text;
}

bool KX_String::compare_not_eq(KX_String const& other) const
{
    return m_text != other.m_text;
}

bool operator<(KX_String const& a, KX_String const& b)
{
    return a.compare_less(b);
}

bool operator!=(KX_String const& a, KX_String const& b)
{
    return a.compare_not_eq(b);
}

bool operator==(KX_String const& a, KX_String const& b)
{
    return !a.compare_not_eq(b);
}
