/*
 * Hashes the bytes into an unsigned value: each step multiplies the sum by 33 and adds the byte,
 * and a sum with its top bit set is XORed with a fixed constant.
 */
#include "cutil.h"

unsigned checksum(const unsigned char* data, size_t length)
{
    unsigned sum = 0;
    size_t i;
    for (i = 0; i < length; i++) {
        sum = (sum << 5) + sum + data[i];
        if (sum & 0x80000000u)
            sum ^= 0x04C11DB7u;
    }
    return sum;
}
