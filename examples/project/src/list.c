/*
 * A singly linked list of ints built by pushing at the head, summed recursively and freed
 * iteratively.
 */
#include "cutil.h"

#include <stdlib.h>

struct node* list_push(struct node* head, int value)
{
    struct node* n = malloc(sizeof *n);
    /* When allocation fails, the list comes back unchanged and the value is lost. */
    if (!n)
        return head;
    n->value = value;
    n->next = head;
    return n;
}

int list_sum(const struct node* head)
{
    return head ? head->value + list_sum(head->next) : 0;
}

void list_free(struct node* head)
{
    while (head) {
        /* next is read before the node is freed, since the node's memory is gone afterwards. */
        struct node* next = head->next;
        free(head);
        head = next;
    }
}
