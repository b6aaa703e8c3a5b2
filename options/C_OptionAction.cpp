#include "options/C_OptionAction.h"

#include <iostream>

#include "frame/C_CmdArgExceptions.h"
#include "frame/C_CmdArgStreamBuffer.h"
#include "frame/C_CmdArgs.h"
#include "frame/C_ExpectArg.h"
#include "frame/C_ProcessArguments.h"
#include "frame/KX_FileStat.h"
#include "frame/productTable.h"
#include "options/C_OptionMapping.h"

U_String C_OptionEcho::getValueRepresentation() const
{
    return U_String();
}

bool C_OptionEcho::doHandleArgument(std::istream& in, U_StrongType<bool, HAS_SUFFIX> const&)
{
    std::cout << expectArg(getName(), in) << std::endl;
    return true;
}

C_OptionForget& C_OptionForget::operator=(C_OptionForget other)
{
    C_OptionBase::swap(*this, other);
    return *this;
}

U_String C_OptionForget::getValueRepresentation() const
{
    return U_String();
}

// Any word that begins with a table word names that option: "tabstops" forgets "tabstop".
bool C_OptionForget::doHandleArgument(std::istream& in, U_StrongType<bool, HAS_SUFFIX> const&)
{
    U_String const word = expectArg(getName(), in);
    C_OptionBase* option = nullptr;
    // A copied option set (the global command line's) has no command line to look the word up
    // in; it is never given words, but if it were, the word names nothing.
    if (m_cmdArgs != nullptr && m_cmdArgs->isValidProduct()) {
        sProductDef const& product = productTable[m_cmdArgs->getProductIndex()];
        int matchedLength = 0;
        option = matchArg(*m_cmdArgs, word.c_str(), matchedLength, product.optionTable,
                          product.optionTableSize);
    }
    if (option == nullptr) {
        throw C_InvalidArgValueException(getName(), word);
    }
    option->resetOption();
    return true;
}

U_String C_OptionVia::getValueRepresentation() const
{
    return U_String();
}

bool C_OptionVia::doHandleArgument(std::istream& in, U_StrongType<bool, HAS_SUFFIX> const&)
{
    return openViaFile(expectArg(getName(), in).c_str(), in);
}

// A relative name is taken from the current directory, not from the file that named it.
bool C_OptionVia::openViaFile(char const* name, std::istream const& in)
{
    KX_String const file = KX_FileStat::getNormalisedFilename(KX_String::create(U_String(name)));
    auto* buffer = dynamic_cast<C_CmdArgStreamBuffer*>(in.rdbuf());
    if (buffer == nullptr || !KX_FileStat::isRegularFile(file) || !KX_FileStat::canRead(file)) {
        throw C_InvalidViaException(file.get());
    }
    buffer->openViaFile(file.get());
    return true;
}
