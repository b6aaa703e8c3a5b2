/*
 * Converts a name held in the internal encoding to the local encoding, and back to the internal
 * encoding for the report writers.
 */
#include "reports/standard/Gen.h"

#include "frame/KX_FileStat.h"
#include "frame/KX_String.h"

U_String Gen::getOSFilenameUString(U_String const& name)
{
    KX_String const internal = KX_String::create(name, eceEUC);
    return KX_FileStat::getOSDependentFilename(internal).get();
}

U_String Gen::getWriterFilename(U_String const& name)
{
    return KX_String::create(getOSFilenameUString(name)).get(eceEUC);
}
