#pragma once

#include <cstdint>

// The encodings the system converts between. Each value is a single bit and values are never
// combined; the fixed underlying type lets any int travel through, so callers can name values
// that are no encoding (they are reported as unknown rather than being undefined).
enum ExtendedCharEncoding : std::int32_t {
    eceInvalid = 1,
    eceNone = 2,
    eceEUC = 4,
    eceSJIS = 8,
    eceOldJIS = 16,
    eceNewJIS = 32,
    eceNECJIS = 64,
    eceUTF = 128
};

// Value of the `encoding` option ("ASC", "EUC", ...); null means the option was never given.
ExtendedCharEncoding GetArgEncodingExtendedCharEncoding(char const* value);

// Sets the process locale from LANG; with LANG unset the locale is only queried.
char* SetLocaleToLocalEncoding();

char const* GetExtendedCharEncodingName(ExtendedCharEncoding encoding);
