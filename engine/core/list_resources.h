// list_resources.h - item-level edits of the list resources.
//
// The control edits one legend string, value label, data style or cell
// colour at a time; these operations do it in place on the graph's own
// lists. Every list stays NULL-terminated with its count beside it, and
// an edit that cannot get its memory leaves the list as it was.
#pragma once

#include "graph.h"

// {==== string lists (list_resources.cpp)
// Puts a copy of text at index, growing the list with "" entries when index
// is at or past the end. Nothing happens for a negative count, a positive
// count without a list, a negative index, no text, or when memory runs out.
void set_string_list_item(char*** list, int* count, int index, const char* text);
// }====

// {==== data styles (data_styles.cpp)
// Styles a chart needs for the surface data: one per series of usable point
// data, one for a usable grid, else none.
int  data_styles_needed(const Qel3dDerivedData* surface);
// Inserts a copy of style (the default of that position when NULL) at index,
// 0 <= index <= count. 1 on success, 0 when refused or out of memory.
int  insert_data_style(int index, const Qel3dDataStyle* style, Qel3dDataStyles* block);
// Removes the style at index unless fewer than the surface needs would stay.
int  remove_data_style(int index, const Qel3dDerivedData* surface, Qel3dDataStyles* block);
// Overwrites the style at index, growing the list with default styles.
void set_data_style(int index, const Qel3dDataStyle* style, Qel3dDataStyles* block);
// The style at index (the default of its position past the end) in a
// module-wide record the next call overwrites; NULL for a negative index.
Qel3dDataStyle* get_data_style(int index, const Qel3dDataStyles* block);
// }====

// {==== per-cell colours (xy_colors.cpp)
// Copy of a colour list and its count; with tidy set one entry per (x, y)
// remains and an empty result is NULL. NULL with *count -1 when memory runs
// out (nothing stays allocated).
Qel3dXYColor** copy_xy_colors(Qel3dXYColor* const* list, int tidy, int* count);
// Keeps the last entry of each (x, y), in the order of those last entries;
// answers the new count.
int  tidy_xy_colors(Qel3dXYColor** list);
void free_xy_colors(Qel3dXYColor** list);
// }====
