/*
 * String helpers: trimming white space in place, and splitting at a separator into buffers the
 * caller supplies.
 */
#include "cutil.h"

#include <ctype.h>
#include <string.h>

int str_trim(char* text)
{
    size_t length = strlen(text);
    size_t start = 0;
    /* The unsigned char cast keeps negative chars valid for isspace. E.g. "  ab " gives start 2
       and length 4, so "ab" moves to the front and 2 is returned. */
    while (start < length && isspace((unsigned char)text[start]))
        start++;
    while (length > start && isspace((unsigned char)text[length - 1]))
        length--;
    /* memmove is needed because the source and destination overlap. */
    memmove(text, text + start, length - start);
    text[length - start] = '\0';
    return (int)(length - start);
}

int str_split(const char* text, char separator, char** parts, int max_parts)
{
    int count = 0;
    const char* start = text;
    const char* p;
    for (p = text;; p++) {
        /* A separator or the terminator closes a part, and each part buffer must hold the part
           plus its terminator. E.g. "a,b" split at ',' gives "a" and "b" and count 2; once
           max_parts are filled, the rest is ignored. */
        if (*p == separator || *p == '\0') {
            if (count < max_parts) {
                size_t n = (size_t)(p - start);
                memcpy(parts[count], start, n);
                parts[count][n] = '\0';
                count++;
            } else {
                goto done;
            }
            if (*p == '\0')
                break;
            start = p + 1;
        }
    }
done:
    return count;
}
