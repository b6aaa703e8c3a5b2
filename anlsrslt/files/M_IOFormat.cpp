/*
 * Seven format tags, indexed by M_IOFormat values; four entries are zero.
 */
#include "M_IOFormat.h"

int const M_IOFormatTag[7] = {0, 0, 0x7900, 0x9300, 0, 0, 0x8100};
