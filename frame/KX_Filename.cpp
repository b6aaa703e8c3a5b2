/*
 * Builds KX_Filename values from paths and chooses which of their two stored names a message
 * shows.
 */
#include "frame/KX_Filename.h"

#include "frame/KX_FileStat.h"
#include "options/C_Options.h"

KX_Filename::KX_Filename(U_Filename const& file) : U_Filename(file) {}

KX_Filename KX_Filename::create(KX_String path)
{
    // The normalised path becomes the given name, and it is also what getRealPath resolves.
    path = KX_FileStat::getNormalisedFilename(path);
    return create(path, KX_FileStat::getRealPath(path));
}

KX_Filename KX_Filename::create(KX_String const& normalised, KX_String const& realPath)
{
    // Both names go in as the stored internal bytes, unconverted.
    U_FilenameString const real = U_FilenameString::getString(realPath.get(eceEUC));
    U_FilenameString const given = U_FilenameString::getString(normalised.get(eceEUC));
    return KX_Filename(U_Filename(real, given));
}

namespace {

KX_String displayPath(bool expand, KX_Filename const& file)
{
    // The chosen text is wrapped back as internal bytes without any conversion.
    U_FilenameString const& text = expand ? file.getRealPath() : file.getNormalisedName();
    return KX_String::create(text.str(), eceEUC);
}

}  // namespace

KX_String KX_getFilenameDisplayPath(C_Options& options, KX_Filename const& file)
{
    return displayPath(C_getArgExpandFilenames(options), file);
}

KX_String KX_getFilenameDisplayPath(KX_Filename const& file)
{
    return displayPath(C_getArgExpandFilenames(), file);
}
