/*
 * Judges passthrough from the encoding alone, consulting the global intermediate encoding only for
 * UTF files.
 */
#include "i18n/Translator.h"

#include "i18n/KX_International.h"

bool Translator::takesBytesAsTheyAre() const
{
    return m_encoding == eceNone || m_encoding == eceEUC ||
           (m_encoding == eceUTF &&
            *KX_International::Intermediate_Encoding == KX_International::UTF_8);
}
