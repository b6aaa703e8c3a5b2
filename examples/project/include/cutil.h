/*
 * Declares the C interface of the example's utilities: a growable byte buffer, a checksum,
 * trimming and splitting of strings, a config parser and a singly linked list of ints. It also
 * declares an error counter that several of these functions increment.
 */
#ifndef CUTIL_H
#define CUTIL_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct buffer {
    char* data;
    size_t size;
    size_t capacity;
};

struct node {
    int value;
    struct node* next;
};

/* Defined in buffer.c; buffer_append, config_parse and main.cpp's run each add to it. */
extern int util_errors;

int buffer_init(struct buffer* b, size_t capacity);
int buffer_append(struct buffer* b, const char* text, size_t length);
void buffer_free(struct buffer* b);
unsigned checksum(const unsigned char* data, size_t length);
int str_trim(char* text);
int str_split(const char* text, char separator, char** parts, int max_parts);
int config_parse(const char* text, int* width, int* height);
struct node* list_push(struct node* head, int value);
int list_sum(const struct node* head);
void list_free(struct node* head);

#ifdef __cplusplus
}
#endif

#endif
