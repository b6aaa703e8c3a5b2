/*
 * Parses space-separated width= and height= words into two ints. It returns 0 only when both
 * settings were seen and -1 otherwise.
 */
#include "cutil.h"

#include <stdlib.h>
#include <string.h>

int config_parse(const char* text, int* width, int* height)
{
    const char* p = text;
    int seen = 0;
    while (*p) {
        if (strncmp(p, "width=", 6) == 0) {
            *width = atoi(p + 6);
            seen |= 1;
        } else if (strncmp(p, "height=", 7) == 0) {
            *height = atoi(p + 7);
            seen |= 2;
        } else if (*p != ' ') {
            /* Any other word counts an error and is skipped; a word starting with # ends parsing
               as if the text ended there. */
            switch (*p) {
            case '#':
                return seen == 3 ? 0 : -1;
            default:
                util_errors++;
                break;
            }
        }
        /* These two loops move p to the start of the next word, e.g. from "width=3 height=4" on to
           "height=4". */
        while (*p && *p != ' ')
            p++;
        while (*p == ' ')
            p++;
    }
    return seen == 3 ? 0 : -1;
}
