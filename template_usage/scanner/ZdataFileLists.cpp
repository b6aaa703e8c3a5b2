#include "frame/C_MainSourceFiles.h"
#include "frame/KX_FileStat.h"
#include "frame/KX_Filename.h"
#include "frame/KX_String.h"
#include "template_usage/scanner/Zdata.h"

#include <unordered_set>

void Zdata::SourceFileList::recordSourceFile(U_String const& source,
                                             U_String const& crossModuleFile,
                                             U_String const& outputPathLocal)
{
    cmd_line_cfile = source;
    // The source's name is internal-encoding text: taken as local text it would be garbled on
    // its way back out when the two encodings differ.
    KX_String const directory = KX_String::create(outputPathLocal);
    KX_String const component = KX_FileStat::getFilename(KX_String::create(cmd_line_cfile, eceEUC));
    cmd_line_pp_file = KX_FileStat::join(directory, component).get() + ".i";
    getSrcFiles().push_back(cmd_line_cfile);
    // Both names in the internal encoding, so that a path outside ASCII is still recognised as
    // the cross-module file.
    if (source != crossModuleFile)
        getOnlySrcFiles().push_back(cmd_line_cfile);
}

void Zdata::SourceFileList::addHeaderFiles(std::vector<U_String> const& includedFiles)
{
    // First-seen order, so that the lists come out the same in every run.
    std::unordered_set<U_String> seen;
    for (U_String const& name : includedFiles) {
        if (!seen.insert(name).second)
            continue;
        if (C_isSuppressedFile(KX_Filename::create(KX_String::create(name, eceEUC))))
            continue;
        getSrcFiles().push_back(name);
        getHdrFiles().push_back(name);
    }
}

std::vector<U_String>& Zdata::SourceFileList::getSrcFiles()
{
    static std::vector<U_String> files;
    return files;
}

std::vector<U_String>& Zdata::SourceFileList::getOnlySrcFiles()
{
    static std::vector<U_String> files;
    return files;
}

std::vector<U_String>& Zdata::SourceFileList::getHdrFiles()
{
    static std::vector<U_String> files;
    return files;
}

std::vector<U_String>& Zdata::get_all_source_filenames()
{
    return SourceFileList::getSrcFiles();
}

std::vector<U_String>& Zdata::get_src_filenames()
{
    return SourceFileList::getOnlySrcFiles();
}

std::vector<U_String>& Zdata::get_hdr_filenames()
{
    return SourceFileList::getHdrFiles();
}
