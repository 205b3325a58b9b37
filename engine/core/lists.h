// lists.h - copies of the list resources.
//
// Every list resource is an owned, NULL-terminated array of owned
// elements, with its count kept beside it in the record. A copy either
// succeeds whole or returns NULL with nothing left allocated.
#pragma once

#include "engine/qel3d.h"

// Entries of a NULL-terminated array before its NULL; 0 for NULL.
int list_length(void* const* list);
// Copy of a NULL-terminated string list (every string duplicated) and its
// count. NULL in gives NULL and 0; NULL when memory runs out.
char** copy_string_list(char* const* list, int* count);
// Frees every element of a NULL-terminated array, then the array. NULL is
// ignored. Serves string lists, data styles, per-cell colours and contour
// styles alike.
void free_pointer_list(void* list);
// Copy of a list of fixed-size records (elem_size bytes each), every
// element duplicated, and its count.
void** copy_record_list(void* const* list, size_t elem_size, int* count);

// Copy of a value-label list; with tidy set, labels without text are
// dropped, the rest sorted by value with one label per value, and an empty
// result becomes NULL. NULL with *count -1 when memory runs out.
Qel3dValueLabel** copy_value_labels(Qel3dValueLabel* const* list, int tidy, int* count);
// Drops labels without text; with sort set, sorts by value keeping the first
// label of equal values. Answers the new count.
int  tidy_value_labels(Qel3dValueLabel** list, int sort);
void free_value_labels(Qel3dValueLabel** list);
