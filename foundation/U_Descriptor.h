#pragma once

#include <unistd.h>

// Owns an open file descriptor and closes it on every way out, an exception included; -1 owns
// nothing.
class U_Descriptor {
public:
    explicit U_Descriptor(int descriptor) : m_descriptor(descriptor) {}
    ~U_Descriptor()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }
    U_Descriptor(U_Descriptor const&) = delete;
    U_Descriptor& operator=(U_Descriptor const&) = delete;
    int get() const { return m_descriptor; }

private:
    int m_descriptor;
};
