#pragma once

#include "foundation/U_Exception.h"
#include "foundation/U_String.h"
#include "frame/C_ConfigurationException.h"

class xstring;

// Failures of the file translators; the driver ends the run on them as on any configuration
// error (status 10).
class KX_TranslateException : public C_ConfigurationException {
public:
    explicit KX_TranslateException(U_String const& text);
    ~KX_TranslateException() override;
};

// A file to be translated, or its translated copy, could not be opened or written. That is no
// failure of the command line: the run ends as when a report file cannot be written, with the
// cause and without the usage. The name and the cause are class-wide: what() of any object
// reports those of the most recent construction.
class KX_TranslateFileOpenException : public U_StatusException {
public:
    // The cause is the errno of the call that failed, taken there: the reading and writing done
    // since may have changed errno. 0 when it is not known.
    KX_TranslateFileOpenException(U_String const& name, int errorNumber);
    KX_TranslateFileOpenException(xstring const& name, int errorNumber);
    ~KX_TranslateFileOpenException() override;

    char const* what() const noexcept override;

private:
    static U_String m_filename;
    static int m_errorNumber;
};

class KX_InvalidEncodingException : public KX_TranslateException {
public:
    KX_InvalidEncodingException();
    ~KX_InvalidEncodingException() override;
};
