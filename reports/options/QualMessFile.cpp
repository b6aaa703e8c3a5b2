#include "reports/options/ReportOptions.h"

#include "foundation/U_BlockCopy.h"
#include "foundation/U_Descriptor.h"
#include "foundation/U_Exception.h"
#include "foundation/U_RegularFile.h"

#include <fcntl.h>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <iostream>
#include <new>

namespace {

// One line of the file, taken a byte at a time so that no line is ever held in memory.
class NumberLine {
public:
    void add(unsigned char byte)
    {
        ++m_length;
        if (byte < '0' || byte > '9') {
            m_digitsOnly = false;
            return;
        }
        if (m_value <= INT_MAX)
            m_value = m_value * 10 + (byte - '0');
    }
    bool empty() const { return m_length == 0; }
    // A line of digits only whose value fits an int; a longer number adds nothing rather than a
    // value it does not spell.
    bool isNumber() const { return m_length > 0 && m_digitsOnly && m_value <= INT_MAX; }
    int value() const { return static_cast<int>(m_value); }
    void reset() { *this = NumberLine(); }

private:
    std::size_t m_length = 0;
    bool m_digitsOnly = true;
    std::int64_t m_value = 0;
};

}  // namespace

bool ReportOptions::RepOpt::readQualMess()
{
    if (m_qualMessFile.empty())
        return true;

    U_Descriptor file(U_openRegularFile(m_qualMessFile.c_str(), O_RDONLY));
    if (file.get() < 0)
        return false;

    bool result = false;
    bool read = false;
    try {
        NumberLine line;
        auto endLine = [&] {
            if (line.isNumber()) {
                m_qualMessages.push_back(line.value());
                m_qualified.insert(line.value());
                result = true;
            }
            line.reset();
        };
        read = U_copyBytes(file.get(), [&](char const* bytes, std::size_t size) {
            for (char const* at = bytes; at != bytes + size; ++at) {
                if (*at == '\n')
                    endLine();
                else
                    line.add(static_cast<unsigned char>(*at));
            }
            return true;
        });
        if (read && !line.empty())
            endLine();
    } catch (std::bad_alloc const&) {
        m_qualMessages.clear();
        m_qualified.clear();
        return false;
    }
    if (!read) {
        // Half a list would count some messages and not others for no reason the user can see:
        // a file that fails part way qualifies nothing, as one that cannot be opened.
        std::cerr << U_StatusException::cannotReadText(m_qualMessFile, errno) << '\n';
        m_qualMessages.clear();
        m_qualified.clear();
        return false;
    }
    return result;
}
