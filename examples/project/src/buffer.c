/*
 * Implements the growable buffer and defines the shared error counter.
 */
#include "cutil.h"

#include <stdlib.h>
#include <string.h>

int util_errors = 0;

int buffer_init(struct buffer* b, size_t capacity)
{
    b->data = malloc(capacity);
    b->size = 0;
    /* When the allocation fails, capacity is zero and an error is reported as -1. */
    b->capacity = b->data ? capacity : 0;
    return b->data ? 0 : -1;
}

int buffer_append(struct buffer* b, const char* text, size_t length)
{
    if (b->size + length > b->capacity) {
        /* Growth doubles the capacity and adds the length, e.g. capacity 8, size 6 and an append
           of 5 asks for 21 bytes. A failed realloc keeps the old data and counts an error. */
        size_t wanted = b->capacity * 2 + length;
        char* grown = realloc(b->data, wanted);
        if (!grown) {
            util_errors++;
            return -1;
        }
        b->data = grown;
        b->capacity = wanted;
    }
    memcpy(b->data + b->size, text, length);
    b->size += length;
    return 0;
}

void buffer_free(struct buffer* b)
{
    free(b->data);
    /* With data reset to null, a second buffer_free frees a null pointer, which does nothing. */
    b->data = 0;
    b->size = b->capacity = 0;
}
