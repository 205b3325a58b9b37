// layout.cpp - the layout of header, footer, legend and graph area, and
// the rectangle lists that find the graph area's free space.
//
// The free space is the available area (the window inside its outer
// border) minus the legend, header and footer, kept as a list of disjoint
// rectangles; the graph area is the largest rectangle that can be made by
// joining touching pieces. The lists stay a handful of rectangles long,
// so the exhaustive search over chains of pieces costs nothing worth
// optimising. User positions may be any int: every sum that involves one
// is done in 64 bits and brought back into int range, and the pieces of a
// subtraction always lie inside the rectangle they were cut from.
#include "layout.h"

#include "legend_size.h"
#include "title_block.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

// Widths and heights above this are not drawable (16-bit device extents).
constexpr int kMaxExtent = 32767;

int to_int(int64_t v)
{
    return (int)std::clamp<int64_t>(v, INT_MIN, INT_MAX);
}

int64_t right_of(const Qel3dRect& r) { return (int64_t)r.x + r.width; }
int64_t bottom_of(const Qel3dRect& r) { return (int64_t)r.y + r.height; }

// Sums of measured sizes may pass int range; they are limited in 64 bits.
int limit(int64_t v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : (int)v); }

// (a * f) in double, truncated toward zero: the 0.75 and 1.5 factors.
int64_t scaled(int a, double f) { return (int64_t)(a * f); }

}  // namespace

// {==== rectangles

bool rect_is_empty(const Qel3dRect& r)
{
    return r.width == 0 || r.height == 0;
}

void rect_union(Qel3dRect* result, const Qel3dRect& a, const Qel3dRect& b)
{
    if (!result)
        return;
    if (rect_is_empty(a)) {
        *result = b;
        return;
    }
    if (rect_is_empty(b)) {
        *result = a;
        return;
    }
    int64_t x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    int64_t r = std::max(right_of(a), right_of(b)), bt = std::max(bottom_of(a), bottom_of(b));
    *result = { (int)x, (int)y, to_int(r - x), to_int(bt - y) };
}
// }====

// {==== rectangle lists

Qel3dRectList rect_list_new(const Qel3dRect& r)
{
    Qel3dRectList list = { nullptr, nullptr, 0 };
    rect_list_append(&list, r);
    return list;
}

void rect_list_free(Qel3dRectList* list)
{
    if (!list)
        return;
    for (Qel3dRectNode* n = list->head; n;) {
        Qel3dRectNode* next = n->next;
        free(n);
        n = next;
    }
    *list = { nullptr, nullptr, 0 };
}

int rect_list_append(Qel3dRectList* list, const Qel3dRect& r)
{
    if (!list)
        return 0;
    Qel3dRectNode* n = (Qel3dRectNode*)malloc(sizeof(Qel3dRectNode));
    if (!n)
        return 0;
    n->rect = r;
    n->next = nullptr;
    if (list->tail)
        list->tail->next = n;
    else
        list->head = n;
    list->tail = n;
    list->count++;
    return 1;
}

int rect_subtract(const Qel3dRect& r, const Qel3dRect& n, Qel3dRectList* list)
{
    int64_t rr = right_of(r), rb = bottom_of(r), nr = right_of(n), nb = bottom_of(n);
    // n lies inside r: nothing of it is free.
    if (r.x <= n.x && r.y <= n.y && rr >= nr && rb >= nb)
        return 1;
    // Strict comparisons, so a zero-size r strictly inside n still splits
    // it: an empty header leaves a seam that the search joins again.
    bool overlap = r.x < nr && r.y < nb && n.x < rr && n.y < rb;
    if (!overlap)
        return rect_list_append(list, n);
    // The band of n beside r, between the parts above and below.
    int64_t top = std::max<int64_t>(n.y, r.y), bottom = std::min(nb, rb);
    const Qel3dRect parts[4] = {
        { n.x, n.y, n.width, (int)(r.y - (int64_t)n.y) },                      // above
        { n.x, (int)rb, n.width, (int)(nb - rb) },                             // below
        { n.x, (int)top, (int)(r.x - (int64_t)n.x), (int)(bottom - top) },     // left
        { (int)rr, (int)top, (int)(nr - rr), (int)(bottom - top) },            // right
    };
    // The casts above are only read when the part has a positive extent,
    // and such a part lies inside n.
    const bool positive[4] = {
        r.y > n.y,
        nb > rb,
        r.x > n.x && bottom > top,
        nr > rr && bottom > top,
    };
    for (int i = 0; i < 4; i++)
        if (positive[i] && !rect_list_append(list, parts[i]))
            return 0;
    return 1;
}

int rect_list_subtract(Qel3dRectList* list, const Qel3dRect& occupied)
{
    if (!list)
        return 0;
    Qel3dRectList out = { nullptr, nullptr, 0 };
    int ok = 1;
    for (Qel3dRectNode* n = list->head; n && ok; n = n->next)
        ok = rect_subtract(occupied, n->rect, &out);
    rect_list_free(list);
    if (!ok) {
        rect_list_free(&out);
        return 0;
    }
    *list = out;
    return 1;
}

namespace {

int compare_x(const void* a, const void* b)
{
    const Qel3dRectNode* p = *(const Qel3dRectNode* const*)a;
    const Qel3dRectNode* q = *(const Qel3dRectNode* const*)b;
    return (p->rect.x > q->rect.x) - (p->rect.x < q->rect.x);
}

int compare_y(const void* a, const void* b)
{
    const Qel3dRectNode* p = *(const Qel3dRectNode* const*)a;
    const Qel3dRectNode* q = *(const Qel3dRectNode* const*)b;
    return (p->rect.y > q->rect.y) - (p->rect.y < q->rect.y);
}

}  // namespace

int rect_list_sort(Qel3dRectList* list, bool by_y)
{
    if (!list || list->count < 2)
        return 1;
    Qel3dRectNode** nodes = (Qel3dRectNode**)malloc(sizeof(Qel3dRectNode*) * list->count);
    if (!nodes)
        return 0;
    int n = 0;
    for (Qel3dRectNode* p = list->head; p; p = p->next)
        nodes[n++] = p;
    qsort(nodes, n, sizeof(*nodes), by_y ? compare_y : compare_x);
    for (int i = 0; i + 1 < n; i++)
        nodes[i]->next = nodes[i + 1];
    nodes[n - 1]->next = nullptr;
    list->head = nodes[0];
    list->tail = nodes[n - 1];
    free(nodes);
    return 1;
}

void rect_rows_free(Qel3dRectRows* rows)
{
    if (!rows)
        return;
    for (int i = 0; i < rows->count; i++)
        rect_list_free(&rows->rows[i]);
    free(rows->rows);
    *rows = { nullptr, 0 };
}

Qel3dRectRows rect_list_rows(const Qel3dRectList* list)
{
    Qel3dRectRows out = { nullptr, 0 };
    if (!list || !list->count)
        return out;
    // No more rows than rectangles.
    out.rows = (Qel3dRectList*)calloc((size_t)list->count, sizeof(Qel3dRectList));
    if (!out.rows)
        return out;
    for (const Qel3dRectNode* p = list->head; p; p = p->next) {
        Qel3dRectList* row = out.count ? &out.rows[out.count - 1] : nullptr;
        if (!row || row->head->rect.y != p->rect.y)
            row = &out.rows[out.count++];
        if (!rect_list_append(row, p->rect)) {
            rect_rows_free(&out);
            return out;
        }
    }
    for (int i = 0; i < out.count; i++)
        if (!rect_list_sort(&out.rows[i], false)) {
            rect_rows_free(&out);
            return out;
        }
    return out;
}

Qel3dRect rect_extend(const Qel3dRect& c, const Qel3dRect& s)
{
    if (c.x == s.x && c.y == s.y && c.width == s.width && c.height == s.height)
        return c;
    // Inclusive pixel edges.
    int64_t cl = c.x, ct = c.y, cr = right_of(c) - 1, cb = bottom_of(c) - 1;
    int64_t sl = s.x, st = s.y, sr = right_of(s) - 1, sb = bottom_of(s) - 1;
    if (std::llabs(cb - st) == 1) {   // s starts on the row below c?
        int64_t lo = std::max(cl, sl), hi = std::min(cr, sr);
        if (lo <= hi)
            return { (int)lo, c.y, to_int(hi - lo + 1), to_int(sb - ct + 1) };
    } else if (std::llabs(cr - sl) == 1) {   // on the column right of c?
        int64_t lo = std::max(ct, st), hi = std::min(cb, sb);
        if (lo <= hi)
            return { c.x, (int)lo, to_int(sr - cl + 1), to_int(hi - lo + 1) };
    }
    return c;
}

namespace {

float rect_size(const Qel3dRect& r)
{
    return (float)(r.width - 1) * (float)(r.height - 1);
}

void keep_if_larger(const Qel3dRect& c, Qel3dRect* best)
{
    if (rect_size(c) > rect_size(*best))
        *best = c;
}

}  // namespace

// Grows candidate c over the rectangles of row `row` from node `from` on,
// then on into every later row from each of its rectangles; every
// candidate formed is offered to best.
static void rect_search(const Qel3dRectRows& rows, int row, const Qel3dRectNode* from,
                        Qel3dRect c, Qel3dRect* best)
{
    for (const Qel3dRectNode* s = from; s; s = s->next) {
        c = rect_extend(c, s->rect);
        keep_if_larger(c, best);
    }
    for (int r = row + 1; r < rows.count; r++)
        for (const Qel3dRectNode* s = rows.rows[r].head; s; s = s->next)
            rect_search(rows, r, s, c, best);
}

Qel3dRect rect_list_largest(const Qel3dRectList* list)
{
    Qel3dRect best = { 0, 0, 0, 0 };
    if (!list || !list->count)
        return best;
    Qel3dRectList work = { nullptr, nullptr, 0 };
    for (const Qel3dRectNode* p = list->head; p; p = p->next) {
        Qel3dRect r = p->rect;
        if (r.width < 0) {
            r.x = to_int((int64_t)r.x + r.width);
            r.width = to_int(-(int64_t)r.width);
        }
        if (r.height < 0) {
            r.y = to_int((int64_t)r.y + r.height);
            r.height = to_int(-(int64_t)r.height);
        }
        if (!rect_list_append(&work, r)) {
            rect_list_free(&work);
            return best;
        }
    }
    Qel3dRectRows rows = { nullptr, 0 };
    if (rect_list_sort(&work, true))
        rows = rect_list_rows(&work);
    if (rows.count) {
        best = rows.rows[0].head->rect;
        for (int r = 0; r < rows.count; r++)
            for (const Qel3dRectNode* s = rows.rows[r].head; s; s = s->next)
                rect_search(rows, r, s, s->rect, &best);
    }
    rect_rows_free(&rows);
    rect_list_free(&work);
    return best;
}
// }====

// {==== layout

namespace {

// A region whose sizes come from its contents.
struct Measured {
    int line_height, width, height;
};

// The graph area before the user's fixed values: the largest free
// rectangle less a margin of 1/24 on every side.
Qel3dRect free_graph_area(const Qel3dGraph* g, const Qel3dRect& available,
                          const Qel3dRect& header, const Qel3dRect& footer)
{
    Qel3dRectList free_list = rect_list_new(available);
    bool ok = free_list.count == 1 && rect_list_subtract(&free_list, g->legend_rect);
    // A centred header or footer claims its whole band, so the graph area
    // never ends beside it.
    auto band = [&](Qel3dRect r, bool centred) {
        if (centred)
            r = { 0, r.y, available.width, r.height };
        return r;
    };
    ok = ok && rect_list_subtract(&free_list, band(header, g->header.x_use_default));
    ok = ok && rect_list_subtract(&free_list, band(footer, g->footer.x_use_default));
    Qel3dRect r = { 0, 0, 0, 0 };
    if (ok && free_list.count)
        r = rect_list_largest(&free_list);
    rect_list_free(&free_list);
    int mx = r.width / 24, my = r.height / 24;
    return { r.x + mx, r.y + my, r.width - 2 * mx, r.height - 2 * my };
}

// The user's fixed values win over the computed ones; a fixed left or top
// edge with a computed size keeps the computed right or bottom edge.
Qel3dRect apply_fixed_graph_values(const Qel3dGraph* g, Qel3dRect r)
{
    int64_t w = r.width, h = r.height;
    if (!g->graph_x_use_default) {
        if (g->graph_width_use_default)
            w = std::max<int64_t>(0, w + ((int64_t)r.x - g->graph_x));
        r.x = g->graph_x;
    }
    if (!g->graph_y_use_default) {
        if (g->graph_height_use_default)
            h = std::max<int64_t>(0, h + ((int64_t)r.y - g->graph_y));
        r.y = g->graph_y;
    }
    if (!g->graph_height_use_default)
        h = g->graph_height;
    if (!g->graph_width_use_default)
        w = g->graph_width;
    // Sizes the device cannot draw, and negative ones, leave the area empty.
    r.width = (w < 0 || w > kMaxExtent) ? 0 : (int)w;
    r.height = (h < 0 || h > kMaxExtent) ? 0 : (int)h;
    return r;
}

// x of a centred header or footer of width w over the graph area.
int centred_over(const Qel3dRect& area, int w)
{
    return to_int(std::max<int64_t>(0, (int64_t)area.x + ((int64_t)area.width - w) / 2));
}

}  // namespace

void layout_regions(Qel3dGraph* g)
{
    if (!g)
        return;
    const int inset = g->border_width > 0 ? g->border_width : 0;
    const int left = inset, top = inset;
    // A window smaller than its border has no available area.
    const int W = std::max(0, g->width - 2 * inset), H = std::max(0, g->height - 2 * inset);

    Measured hm, fm, lm;
    measure_text_block(g, &g->header, &hm.line_height, &hm.width, &hm.height);
    measure_text_block(g, &g->footer, &fm.line_height, &fm.width, &fm.height);
    measure_legend(g, &lm.line_height, &lm.width, &lm.height);
    const int hh = hm.line_height, fh = fm.line_height, lh = lm.line_height;

    Qel3dRect header = { g->header.x, g->header.y, hm.width, hm.height };
    Qel3dRect footer = { g->footer.x, g->footer.y, fm.width, fm.height };
    Qel3dRect legend = { g->legend_x, g->legend_y, lm.width, lm.height };
    Qel3dRect graph = { g->graph_x, g->graph_y, g->graph_width, g->graph_height };

    const int anchor = g->legend_anchor;
    const bool north = (anchor & 0xF0) == 16, south = (anchor & 0xF0) == 32;
    const bool east = (anchor & 0x0F) == 1, west = (anchor & 0x0F) == 2;
    if (g->legend_y_use_default) {
        int64_t y;
        if (north && (east || west))
            y = top + scaled(lh, 0.75);
        else if (north)   // below the header
            y = scaled(hh, 1.5) + top + scaled(lh, 0.75) + hm.height;
        else if (south && (east || west))
            y = ((int64_t)H + top) - (scaled(lh, 0.75) + lm.height);
        else if (south)   // above the footer
            y = ((int64_t)H + top) -
                (scaled(lh, 0.75) + scaled(fh, 1.5) + lm.height + fm.height);
        else
            y = ((int64_t)H - lm.height) / 2;
        legend.y = limit(y, 0, H);
    }
    if (g->legend_x_use_default) {
        int64_t x;
        if (east)
            x = ((int64_t)W + left) - (scaled(lh, 0.75) + lm.width);
        else if (west)
            x = scaled(lh, 0.75) + left;
        else
            x = ((int64_t)W - lm.width) / 2;
        legend.x = limit(x, 0, W);
    }
    if (g->header.x_use_default)
        header.x = limit(((int64_t)W - hm.width) / 2, 0, W);
    if (g->header.y_use_default)
        header.y = limit((int16_t)(top + scaled(hh, 0.75)), 0, H);
    if (g->footer.x_use_default)
        footer.x = limit(((int64_t)W - fm.width) / 2, 0, W);
    if (g->footer.y_use_default)
        footer.y = limit(((int64_t)H - fm.height + top) - scaled(fh, 0.75), 0, H);
    g->legend_rect = legend;

    if (g->graph_x_use_default || g->graph_y_use_default || g->graph_width_use_default ||
        g->graph_height_use_default)
        graph = free_graph_area(g, Qel3dRect{ left, top, W, H }, header, footer);
    graph = apply_fixed_graph_values(g, graph);

    if (g->header.x_use_default)
        header.x = centred_over(graph, hm.width);
    if (g->footer.x_use_default)
        footer.x = centred_over(graph, fm.width);

    g->graph_rect = graph;
    g->header.rect = header;
    g->footer.rect = footer;
    g->header.x = header.x;
    g->header.y = header.y;
    g->footer.x = footer.x;
    g->footer.y = footer.y;
    g->legend_x = legend.x;
    g->legend_y = legend.y;
    g->graph_x = graph.x;
    g->graph_y = graph.y;
    g->graph_width = graph.width;
    g->graph_height = graph.height;
}
// }====
