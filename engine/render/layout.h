// layout.h - placing the header, footer, legend and graph area in the
// window, and the rectangle arithmetic that finds the free space.
//
// The header, footer and legend take the size of their contents and sit
// at their anchors unless the user fixed their positions; the graph area
// takes the largest free rectangle the other three leave, less a margin of
// 1/24 on each side, unless the user fixed it. The layout writes the
// positions it used back into the position resources, so reading HEADER_X
// or GRAPH_WIDTH answers what is on screen. Invariant: every rectangle
// list made here is freed before the function that made it returns.
//
// [SECTION] rectangles   [SECTION] rectangle lists   [SECTION] layout
#pragma once

#include "core/graph.h"

// {==== [SECTION] rectangles
// A rectangle is empty when its width or height is 0.
bool rect_is_empty(const Qel3dRect& r);
// The bounding rectangle of a and b; an empty a gives b, else an empty b
// gives a (so two empty ones give b). result may alias a or b.
void rect_union(Qel3dRect* result, const Qel3dRect& a, const Qel3dRect& b);
// }====

// {==== [SECTION] rectangle lists
// A singly linked list of rectangles. The nodes are owned by the list and
// freed by rect_list_free; an empty list has head and tail NULL.
struct Qel3dRectNode {
    Qel3dRect      rect;
    Qel3dRectNode* next;   // owned by the list
};
struct Qel3dRectList {
    Qel3dRectNode* head;    // owned
    Qel3dRectNode* tail;    // borrowed: the last node of head's chain
    int            count;   // nodes in the chain
};

// A list holding one copy of r; an empty list when memory runs out (check
// count).
Qel3dRectList rect_list_new(const Qel3dRect& r);
// Frees every node and leaves the list empty.
void rect_list_free(Qel3dRectList* list);
// Appends a copy of r; 0 when memory runs out (the list is unchanged).
int  rect_list_append(Qel3dRectList* list, const Qel3dRect& r);
// Appends to list the parts of the free rectangle n that the occupied
// rectangle r leaves: nothing when r covers n, n itself when they do not
// overlap, else the parts above, below, left and right of r that have a
// positive extent. 0 when memory runs out.
int  rect_subtract(const Qel3dRect& r, const Qel3dRect& n, Qel3dRectList* list);
// Replaces every rectangle of list by what rect_subtract leaves of it; the
// old nodes are freed. 0 when memory runs out (list is then empty).
int  rect_list_subtract(Qel3dRectList* list, const Qel3dRect& occupied);
// Sorts by x (by_y false) or by y (by_y true), ascending. 0 when memory
// for the sort runs out (the list is unchanged).
int  rect_list_sort(Qel3dRectList* list, bool by_y);
// Rows of a list sorted by y: runs of equal y, each sorted by x. The rows
// array and the row lists are owned by the record (rect_rows_free); the
// source list is left as it was.
struct Qel3dRectRows {
    Qel3dRectList* rows;    // owned array of owned lists
    int            count;   // rows, top to bottom
};
Qel3dRectRows rect_list_rows(const Qel3dRectList* list);
void rect_rows_free(Qel3dRectRows* rows);
// Joins candidate c with s when s starts on the pixel row below c (their
// x ranges overlapping) or on the pixel column right of c (y ranges
// overlapping), to the largest rectangle both cover; else answers c.
Qel3dRect rect_extend(const Qel3dRect& c, const Qel3dRect& s);
// The largest rectangle made by joining touching rectangles of the list,
// sizes compared by (w - 1) * (h - 1); the first of equal ones wins. A
// rectangle of negative width or height counts with its extent flipped.
// An empty list gives the empty rectangle at the origin.
Qel3dRect rect_list_largest(const Qel3dRectList* list);
// }====

// {==== [SECTION] layout
// Lays out the four regions for the current WIDTH, HEIGHT and contents,
// sets the current region rectangles and writes the positions back into
// HEADER_X ... GRAPH_HEIGHT. Called by every recompute, after the data,
// levels and fonts are current.
void layout_regions(Qel3dGraph* graph);
// }====
