#include "frame/C_OrphanFileHandler.h"

#include "frame/C_MainSourceFiles.h"
#include "frame/C_ProductConfigs.h"
#include "frame/KX_FileStat.h"

void C_OrphanFileHandler::handleArg(C_CmdArgs& args, U_String const& word)
{
    // An empty word names no file (the empty name is the working directory): an empty argument
    // or the empty line after an argument that ends in a line feed.
    if (word.empty())
        return;
    KX_Filename const file = KX_Filename::create(KX_String::create(word));
    C_addMainSourceFile(file);
    // The output path in force when the word is read: a later "-op" applies to later files only.
    KX_String const directory = KX_FileStat::getRealPath(C_ProductConfigs::getOutputPath(args));
    auto const [entry, inserted] = m_files.emplace(file, directory);
    if (inserted) {
        m_order.push_back(entry);
    }
}

bool C_OrphanFileHandler::empty() const
{
    return m_files.empty();
}

int C_OrphanFileHandler::size() const
{
    return static_cast<int>(m_order.size());
}

C_OrphanFileHandler::const_iterator C_OrphanFileHandler::begin() const
{
    return const_iterator(m_order.begin());
}

C_OrphanFileHandler::const_iterator C_OrphanFileHandler::end() const
{
    return const_iterator(m_order.end());
}
