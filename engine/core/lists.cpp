// lists.cpp - copies of the list resources.
//
// The setters replace a list resource as a whole with a copy, so the caller
// keeps its own list. Copies are all-or-nothing: a failed allocation frees
// what was copied so far and answers NULL, and the setter then keeps the
// old list.
#include "lists.h"

#include "engine/qel3d_util.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

// Duplicates, frees and tidies NULL-terminated pointer arrays. The copy functions measure the
// source by walking to its NULL, allocate one zeroed slot more, and fill from the front, so a
// half-built copy is already a terminated list that the matching free function can release. Value
// labels own a second allocation, their text, and so have their own copy and free functions.
int list_length(void* const* list)
{
    int n = 0;
    if (list)
        while (list[n])
            n++;
    return n;
}

// Frees the elements themselves but nothing they point to, so value labels need free_value_labels
// or their text leaks.
void free_pointer_list(void* list)
{
    if (!list)
        return;
    void** items = (void**)list;
    for (int i = 0; items[i]; i++)
        free(items[i]);
    free(items);
}

char** copy_string_list(char* const* list, int* count)
{
    *count = 0;
    if (!list)
        return nullptr;
    int n = list_length((void* const*)list);
    char** copy = (char**)calloc((size_t)n + 1, sizeof(char*));
    if (!copy)
        return nullptr;
    for (int i = 0; i < n; i++) {
        copy[i] = str_dup(list[i]);
        if (!copy[i]) {
            free_pointer_list(copy);
            return nullptr;
        }
    }
    *count = n;
    return copy;
}

void** copy_record_list(void* const* list, size_t elem_size, int* count)
{
    *count = 0;
    if (!list)
        return nullptr;
    int n = list_length(list);
    void** copy = (void**)calloc((size_t)n + 1, sizeof(void*));
    if (!copy)
        return nullptr;
    for (int i = 0; i < n; i++) {
        copy[i] = malloc(elem_size);
        if (!copy[i]) {
            free_pointer_list(copy);
            return nullptr;
        }
        // The copy is bytewise: a pointer inside a record would be shared by both lists.
        memcpy(copy[i], list[i], elem_size);
    }
    *count = n;
    return copy;
}

void free_value_labels(Qel3dValueLabel** list)
{
    if (!list)
        return;
    for (int i = 0; list[i]; i++) {
        free(list[i]->text);
        free(list[i]);
    }
    free(list);
}

int tidy_value_labels(Qel3dValueLabel** list, int sort)
{
    if (!list)
        return 0;
    int n = 0;
    // Compacts in place; n never passes i, so no unread entry is overwritten. Texts "a", NULL, "b"
    // leave "a", "b" and n = 2.
    for (int i = 0; list[i]; i++) {
        if (list[i]->text) {
            list[n++] = list[i];
        } else {
            free(list[i]);
        }
    }
    list[n] = nullptr;
    if (!sort)
        return n;
    // Stable, so the first of equal values is the one kept.
    std::stable_sort(list, list + n, [](const Qel3dValueLabel* a, const Qel3dValueLabel* b) {
        return a->value < b->value;
    });
    int kept = 0;
    // Sorting made equal values neighbours, so comparing with the last kept label is enough.
    // Values 1, 1, 2 free the second 1 and end with kept = 2.
    for (int i = 0; i < n; i++) {
        if (kept > 0 && list[kept - 1]->value == list[i]->value) {
            free(list[i]->text);
            free(list[i]);
        } else {
            list[kept++] = list[i];
        }
    }
    list[kept] = nullptr;
    return kept;
}

Qel3dValueLabel** copy_value_labels(Qel3dValueLabel* const* list, int tidy, int* count)
{
    *count = 0;
    if (!list)
        return nullptr;
    int n = list_length((void* const*)list);
    Qel3dValueLabel** copy = (Qel3dValueLabel**)calloc((size_t)n + 1, sizeof(Qel3dValueLabel*));
    if (!copy) {
        *count = -1;
        return nullptr;
    }
    for (int i = 0; i < n; i++) {
        Qel3dValueLabel* label = (Qel3dValueLabel*)malloc(sizeof(Qel3dValueLabel));
        char* text = list[i]->text ? str_dup(list[i]->text) : nullptr;
        // The new label is not in copy yet, so it and its text are freed separately; free ignores
        // whichever is NULL.
        if (!label || (list[i]->text && !text)) {
            free(label);
            free(text);
            free_value_labels(copy);
            *count = -1;
            return nullptr;
        }
        label->value = list[i]->value;
        label->text = text;
        copy[i] = label;
    }
    if (!tidy) {
        *count = n;
        return copy;
    }
    n = tidy_value_labels(copy, 1);
    if (n == 0) {
        // Tidying has already freed the labels, so only the array remains. The count stays 0,
        // which tells an empty result from the -1 of failed memory.
        free(copy);
        return nullptr;
    }
    *count = n;
    return copy;
}
