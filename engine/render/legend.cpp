// legend.cpp - what the legend says and how it is drawn: zone ranges,
// contour levels, a continuous colour scale or the series of a scatter
// chart, in a grid of equal entries.
//
// legend_measure builds the label list (level values), the label texts in
// the pass's number format and the grid; measure_legend (for the layout),
// draw_legend and pick_legend_series all start from a fresh measurement,
// so what they place always agrees. Invariant: every size of a pass is
// computed in 64 bits and the legend is 0 x 0 when it does not fit an int.
// Everything is drawn through the annotation group of the device slots,
// except the series symbols, which are the scatter chart's own shapes.
//
// [SECTION] number format and levels   [SECTION] labels
// [SECTION] measurement   [SECTION] drawing   [SECTION] picking
#include "legend.h"

#include "borders.h"
#include "core/device_ops.h"
#include "core/region_seams.h"
#include "graph_area.h"
#include "picking.h"
#include "scatter.h"
#include "symbols.h"
#include "view.h"
#include "zones.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Printed decimals are limited so that a format never asks printf for
// hundreds of digits of a value near the double range's ends.
constexpr int MAX_DECIMALS = 30;
// Upper value of the last entry of a level legend when no level lies
// above it.
constexpr double NO_LEVEL_ABOVE = 1e308;

// {==== [SECTION] number format and levels

// Decimal places down to the leading digit of x: 2 for 0.01, -2 for 100;
// a very large number for 0.
int decimal_position(double x)
{
    if (x == 0 || !std::isfinite(x))
        return 1073741823;
    return (int)-std::floor(std::log10(std::fabs(x)) + 1e-13);
}

bool uses_table(const Qel3dGraph* g)
{
    return g->distn_method == 1 && g->distn_table;
}

const double* levels_of(const Qel3dGraph* g, int* count)
{
    *count = g->contour.levels ? std::max(0, g->contour.level_count) : 0;
    return g->contour.levels;
}

int clamp_decimals(int64_t n)
{
    return (int)std::clamp<int64_t>(n, 0, MAX_DECIMALS);
}

// The pass's format for one level value.
void choose_format(const Qel3dGraph* g, Qel3dLegendPass* p)
{
    int count;
    const double* lv = levels_of(g, &count);
    if (p->table) {
        const char* probe = "%.12G";
        bool exponent = false;
        if (count > 0) {
            double s = (lv[count - 1] - lv[0]) / count;
            if (s == 0)
                s = lv[0];
            int e = decimal_position(s);
            exponent = e < -4 || e > 4;
            probe = exponent ? "%4G" : "%.12G";
        }
        // The most decimals any level prints with the probe format.
        int n = 0;
        for (int i = 0; i < count; i++) {
            char text[64];
            snprintf(text, sizeof text, probe, lv[i]);
            const char* dot = strchr(text, '.');
            if (!dot)
                continue;
            int d = (int)strcspn(dot + 1, "Ee");
            n = std::max(n, d);
        }
        snprintf(p->format, sizeof p->format, exponent ? "%%.%dE" : "%%.%df",
                 clamp_decimals(n));
        return;
    }
    const double low = g->contour_low, high = g->contour_high;
    double s = count == 1 ? (high - low) * 0.5 : count > 1 ? (high - low) / (count - 1) : 0;
    if (s == 0 || !std::isfinite(s)) {
        snprintf(p->format, sizeof p->format, "%%.%dlf", 1);
        return;
    }
    const int64_t m = decimal_position(s);
    const int64_t u = std::min(decimal_position(low), decimal_position(high));
    if (m < -5 || (m > 0 && u > 4))
        snprintf(p->format, sizeof p->format, "%%.%dlE", clamp_decimals(m - u + 1));
    else
        snprintf(p->format, sizeof p->format, "%%.%dlf", clamp_decimals(std::max<int64_t>(m + 1, 0)));
}

// Decimals of the pass's format ("%.3lf" -> 3).
int format_decimals(const char* format)
{
    const char* dot = strchr(format, '.');
    return dot ? clamp_decimals(atoi(dot + 1)) : 0;
}

int label_filter(Qel3dGraph* g)
{
    // A filter of 0 (or less) labels every level, and reads back so.
    if (g->legend_label_filter <= 0)
        g->legend_label_filter = 1;
    return g->legend_label_filter;
}

// The label list: the levels to label, each with whether it carries a
// label. Stepped and contour legends list only the labelled levels; a
// continuous scale keeps every level, so that its band has no gap where
// the filter leaves a label out.
void legend_levels(Qel3dGraph* g, Qel3dLegendPass* p, std::vector<char>* labelled)
{
    int count;
    const double* lv = levels_of(g, &count);
    int b = 0, end = count;
    if (p->table && g->legend_distn_range == 1 && count > 0) {
        // Cut to the data: from the last level at or below its low value
        // to the first at or above its high one.
        for (int i = 0; i < count; i++)
            if (lv[i] <= g->contour_low)
                b = i;
        for (int i = count - 1; i >= 0; i--)
            if (lv[i] >= g->contour_high)
                end = i + 1;
        end = std::max(end, b + 1);
    }
    const int filter = label_filter(g);
    const bool band = p->kind == QEL3D_LEGEND_BAND_H || p->kind == QEL3D_LEGEND_BAND_V;
    int last_kept = -1;
    for (int i = b; i < end; i++) {
        bool keep = i % filter == 0 || (p->table && (i == b || i == end - 1));
        if (!p->table && p->kind == QEL3D_LEGEND_CONTOURS && i == 0)
            keep = false;
        if (!keep && !band)
            continue;
        p->values.push_back(lv[i]);
        labelled->push_back(keep);
        if (keep)
            last_kept = i;
    }
    if (p->kind == QEL3D_LEGEND_CONTOURS || band) {
        // The scale closes at the first level above the last labelled one.
        if (band) {
            // Levels past the last labelled one carry no label and close nothing.
            while (!p->values.empty() && !labelled->back()) {
                p->values.pop_back();
                labelled->pop_back();
            }
        }
        p->values.push_back(last_kept >= 0 && last_kept + 1 < count ? lv[last_kept + 1]
                                                                    : NO_LEVEL_ABOVE);
        labelled->push_back(false);
    }
}

// }====

// {==== [SECTION] labels

// The label text of label-list index i, before the label function.
std::string proposed_label(const Qel3dLegendPass* p, int i, double low,
                           double high)
{
    if (p->table && (i <= 0 || i >= (int)p->values.size())) {
        // The outer bound is rounded outward to the printed decimals, so
        // that the printed range holds every value of the data.
        const double scale = std::pow(10.0, format_decimals(p->format));
        if (i <= 0)
            low = std::floor(low * scale + 1e-13) / scale;
        else
            high = std::ceil(high * scale - 1e-13) / scale;
        if (i == 0 && low > high)
            return std::string();
    }
    char lo[512], hi[512];
    snprintf(lo, sizeof lo, p->format, low);
    snprintf(hi, sizeof hi, p->format, high);
    switch (p->kind) {
    case QEL3D_LEGEND_STEPPED:
    case QEL3D_LEGEND_MESH_ZONES:
        return std::string("\\r") + lo + "\\c .. \\r" + hi;
    case QEL3D_LEGEND_CONTOURS:
        // The level the line is drawn at: the upper end of index i's range.
        return std::string("\\r") + hi;
    case QEL3D_LEGEND_BAND_H:
        return std::string("\\c") + lo;
    default:
        return std::string("\\r") + lo;
    }
}

// The label of label-list index i (LEGEND_STRINGS, or the level values),
// after LEGEND_LABEL_FUNC; "" for none, a blank on a continuous legend.
std::string legend_label(Qel3dGraph* g, const Qel3dLegendPass* p, int i, bool labelled)
{
    const int count = (int)p->values.size();
    double low = g->contour_low, high = g->contour_high;
    if (count > 0) {
        if (i >= count) {
            low = p->values[count - 1];
        } else if (i > 0) {
            low = p->values[i - 1];
            high = p->values[i];
        } else {
            high = p->values[0];
            low = std::min(low, high);
        }
    }
    std::string text;
    if (g->legend_strings) {
        if (i >= 0 && i < g->legend_string_count && g->legend_strings[i])
            text = g->legend_strings[i];
    } else if (labelled) {
        text = proposed_label(p, i, low, high);
    }
    if (g->legend_label_func && (labelled || g->legend_strings)) {
        const char* s = g->legend_label_func(g, i, low, high, text.c_str());
        text = s ? s : "";
    }
    if (text.empty() && g->legend_style == 2)
        text = " ";
    return text;
}

// The fields of a label, split at its alignment escapes.
std::vector<Qel3dLegendField> split_fields(const std::string& s)
{
    std::vector<Qel3dLegendField> fields;
    Qel3dLegendField cur = { 'l', std::string() };
    bool started = false;
    for (size_t k = 0; k < s.size(); k++) {
        char c = k + 1 < s.size() ? s[k + 1] : 0;
        if (s[k] == '\\' && (c == 'r' || c == 'c' || c == 'l')) {
            if (started)
                fields.push_back(cur);
            cur = { c, std::string() };
            started = true;
            k++;
            continue;
        }
        cur.text += s[k];
        started = true;
    }
    if (started)
        fields.push_back(cur);
    return fields;
}

// Adds one entry's label to the pass: its fields and their widths.
void add_entry(Qel3dGraph* g, Qel3dLegendPass* p, int entry, const std::string& text)
{
    std::vector<Qel3dLegendField> fields = split_fields(text);
    if (!text.empty()) {
        p->non_empty++;
        if (p->first < 0)
            p->first = entry;
        p->last = entry;
        if (p->field_widths.size() < fields.size())
            p->field_widths.resize(fields.size(), 0);
        for (size_t f = 0; f < fields.size(); f++)
            p->field_widths[f] = std::max(p->field_widths[f],
                                          qel3d_ops.textwidth(g, fields[f].text.c_str()));
    }
    p->labels.push_back(std::move(fields));
}

int series_entry_count(const Qel3dGraph* g)
{
    const Qel3dData* d = g->surface_data;
    int series = d && d->kind == QEL3D_POINT ? d->point.nseries : 1;
    return g->legend_strings ? std::max(0, std::min(g->legend_string_count, series)) : 0;
}

void build_labels(Qel3dGraph* g, Qel3dLegendPass* p)
{
    if (g->type == 2) {
        const int n = series_entry_count(g);
        for (int i = 0; i < n; i++) {
            const char* s = g->legend_strings[i];
            std::string text = s ? s : "";
            // A series string is shown as it is: no fields.
            if (!text.empty()) {
                p->non_empty++;
                if (p->first < 0)
                    p->first = i;
                p->last = i;
                p->text_width = std::max(p->text_width, qel3d_ops.textwidth(g, s));
            }
            p->labels.push_back({ { 'l', text } });
        }
        return;
    }
    p->table = uses_table(g);
    choose_format(g, p);
    std::vector<char> labelled;
    legend_levels(g, p, &labelled);
    // Entry 0 of the list stands for nothing; entries start at 1.
    p->labels.emplace_back();
    const int n = (int)p->values.size();
    for (int i = 1; i < n; i++) {
        int index = p->kind == QEL3D_LEGEND_CONTOURS ? i - 1 : i;
        // Ranges lie between labelled levels; a level entry carries a
        // label when its level (the entry's lower value) does.
        bool ranges = p->kind == QEL3D_LEGEND_STEPPED || p->kind == QEL3D_LEGEND_MESH_ZONES;
        bool has = ranges || labelled[i - 1];
        add_entry(g, p, i, legend_label(g, p, index, has));
    }
    for (int w : p->field_widths)
        p->text_width += w;
}

// }====

// Room a border takes from the entries' margins: twice its width, once
// for the shadow style (it has no left or top side).
int border_room(int style, int width)
{
    if (style == 1 || style == 2 || (style >= 4 && style <= 9))
        return 2 * width;
    return style == 3 ? width : 0;
}

}  // namespace

int levels_below(const Qel3dGraph* g, double value)
{
    int count;
    const double* lv = levels_of(g, &count);
    int k = 0;
    while (k < count && lv[k] < value)
        k++;
    return k;
}

// {==== [SECTION] measurement

int legend_measure(Qel3dGraph* g, Qel3dLegendPass* p)
{
    *p = Qel3dLegendPass();
    if (!g)
        return 0;
    p->kind = legend_kind(g);
    if (p->kind == QEL3D_LEGEND_NONE)
        return 0;
    qel3d_ops.setfont(g, &g->legend_font);
    const int64_t lh = g->legend_font.height, cw = g->legend_font.char_width;
    p->line_height = (int)lh;
    p->char_width = (int)cw;
    p->ascent = g->legend_font.ascent;
    if (lh <= 0)
        return 0;
    build_labels(g, p);
    const bool scatter = g->type == 2;
    const int64_t T = p->text_width;
    int64_t E, H, px, py;
    if (p->kind == QEL3D_LEGEND_BAND_H) {
        E = T + (scatter ? 0 : 2 * cw);
        H = 2 * lh;
        px = E / 2 + 2 * cw;
        py = lh;
    } else {
        E = T + (scatter ? 4 : 6) * cw;
        H = lh;
        px = 0;
        py = p->kind == QEL3D_LEGEND_BAND_V ? lh + lh / 2 : lh;
    }
    const int room = border_room(g->legend_border, std::max(0, g->legend_border_width));
    px += room;
    py += room;

    const bool vertical = g->legend_orientation != 2;
    const int64_t min_rows = vertical ? 3 : 1, min_cols = vertical ? 1 : 2;
    const int64_t k = p->non_empty - 1;
    int64_t rows = 0, cols = 0;
    if (E > 0 && k >= 0) {   // no entry: nothing to lay out in a row
        if (g->legend_anchor & 0x0F) {
            rows = std::max(min_rows, (g->height - lh - py) / H);
            cols = std::max(min_cols, k / rows + 1);
            rows = k / cols + 1;
            cols = k / rows + 1;
        } else {
            cols = std::max(min_cols, (g->width - lh - px) / E);
            rows = std::max(min_rows, k / cols + 1);
            cols = k / rows + 1;
            rows = k / cols + 1;
        }
    }
    if (p->kind == QEL3D_LEGEND_BAND_V && cols == 1)
        py -= lh / 2;
    if (p->kind == QEL3D_LEGEND_BAND_H && rows == 1)
        px -= E / 2;
    int64_t w = cols * E + px, h = rows * H + py;
    if (g->legend_title && g->legend_title[0]) {
        h += lh + lh / 2;
        p->title_offset = (int)(lh + lh / 2);
        w = std::max<int64_t>(w, px + qel3d_ops.textwidth(g, g->legend_title) + cw / 2);
    }
    p->entry_width = E;
    p->entry_height = H;
    p->margin_x = px;
    p->margin_y = py;
    p->rows = rows;
    p->columns = cols;
    if (rows <= 0 || cols <= 0 || w <= 0 || h <= 0 || w > INT_MAX || h > INT_MAX)
        return 0;
    p->width = (int)w;
    p->height = (int)h;
    return 1;
}

void measure_legend(Qel3dGraph* g, int* line_height, int* width, int* height)
{
    Qel3dLegendPass p;
    bool shown = legend_measure(g, &p);
    if (line_height)
        *line_height = shown ? p.line_height : 0;
    if (width)
        *width = shown ? p.width : 0;
    if (height)
        *height = shown ? p.height : 0;
}

// }====

// {==== [SECTION] drawing

namespace {

// Where the pass's c-th drawn entry goes: its x and its baseline.
struct LegendGrid {
    int64_t x0, y0;   // first entry's x and baseline
    Qel3dRect inner;  // the legend rectangle less its border
};

LegendGrid grid_origin(const Qel3dGraph* g, const Qel3dLegendPass& p)
{
    LegendGrid o;
    o.inner = inset_for_border(g->legend_rect, g->legend_border, std::max(0, g->legend_border_width));
    o.x0 = (int64_t)o.inner.x + p.char_width;
    o.y0 = (int64_t)o.inner.y + p.line_height / 2 + p.title_offset + p.ascent;
    if (p.kind == QEL3D_LEGEND_BAND_H && p.rows == 1)
        o.x0 -= p.entry_width / 2;
    if (p.kind == QEL3D_LEGEND_BAND_V && p.columns == 1)
        o.y0 -= p.line_height / 2;
    return o;
}

void cell_of(const Qel3dGraph* g, const Qel3dLegendPass& p, const LegendGrid& o, int64_t c,
             int64_t* x, int64_t* baseline)
{
    int64_t row, col;
    if (g->legend_orientation != 2) {
        row = c % p.rows;
        col = c / p.rows;
    } else {
        row = c / p.columns;
        col = c % p.columns;
    }
    *x = o.x0 + col * p.entry_width;
    *baseline = o.y0 + row * p.entry_height;
}

int to_int(int64_t v)
{
    return (int)std::clamp<int64_t>(v, INT_MIN / 2, INT_MAX / 2);
}

// The label's fields from x on, each aligned in its column.
void draw_fields(Qel3dGraph* g, const Qel3dLegendPass& p,
                 const std::vector<Qel3dLegendField>& fields, int64_t x, int64_t y)
{
    for (size_t f = 0; f < fields.size() && f < p.field_widths.size(); f++) {
        const int64_t fw = p.field_widths[f];
        const char* s = fields[f].text.c_str();
        switch (fields[f].align) {
        case 'r': qel3d_ops.drawstring_aligned(g, to_int(x + fw), to_int(y), s, 2); break;
        case 'c': qel3d_ops.drawstring_aligned(g, to_int(x + fw / 2), to_int(y), s, 3); break;
        default:  qel3d_ops.drawstring_aligned(g, to_int(x), to_int(y), s, 1); break;
        }
        x += fw;
    }
}

// The colour sample of entry i at (x, baseline).
void draw_sample(Qel3dGraph* g, const Qel3dLegendPass& p, int i, int64_t x, int64_t baseline,
                 int foreground)
{
    int count;
    levels_of(g, &count);
    const int cw = p.char_width, asc = p.ascent;
    int pos;
    if (g->legend_distn_range == 2)
        pos = i;
    else if (p.kind == QEL3D_LEGEND_CONTOURS)
        pos = levels_below(g, p.values[i - 1]) + 1;
    else
        pos = levels_below(g, p.values[i]);
    pos = std::clamp(pos, 0, count);
    const int sx = to_int(x), top = to_int(baseline - asc);
    switch (p.kind) {
    case QEL3D_LEGEND_STEPPED:
        if (set_zone_fill(g, pos))
            qel3d_ops.fillrectangle(g, sx, top, 3 * cw, asc);
        qel3d_ops.setlinecolor(g, foreground);
        qel3d_ops.drawrectangle(g, sx, top, 3 * cw, asc);
        break;
    case QEL3D_LEGEND_MESH_ZONES:
        if (const Qel3dContourStyle* s = contour_style_of(g, pos)) {
            qel3d_ops.setlinecolor(g, s->fill_color);
            int y = to_int(baseline - asc / 2);
            qel3d_ops.drawline(g, sx, y, sx + 3 * cw, y);
        }
        break;
    case QEL3D_LEGEND_CONTOURS:
        if (set_contour_line_style(g, pos > 0 ? pos - 1 : 0)) {
            int y = to_int(baseline - asc / 2);
            qel3d_ops.drawline(g, sx, y, sx + 3 * cw, y);
        }
        break;
    default: {
        // The scale's last label closes it and has no band of its own.
        if (i < p.first || i >= p.last)
            break;
        int64_t w = p.kind == QEL3D_LEGEND_BAND_H ? p.entry_width : 3 * cw;
        if (set_zone_fill(g, pos))
            qel3d_ops.fillrectangle(g, sx, top, to_int(w), p.line_height);
        break;
    }
    }
}

void draw_level_entries(Qel3dGraph* g, const Qel3dLegendPass& p, const LegendGrid& o,
                        int foreground)
{
    const bool band = p.kind == QEL3D_LEGEND_BAND_H || p.kind == QEL3D_LEGEND_BAND_V;
    // Without a table a continuous scale keeps a cell for every entry.
    const bool every_cell = band && !p.table;
    const int cw = p.char_width;
    int64_t c = 0;
    for (int i = (int)p.labels.size() - 1; i >= 1; i--) {
        const auto& fields = p.labels[i];
        if (fields.empty() && !every_cell)
            continue;
        int64_t x, baseline;
        cell_of(g, p, o, c++, &x, &baseline);
        int64_t tx = x + 4 * cw, ty = baseline;
        if (p.kind == QEL3D_LEGEND_BAND_H) {
            tx = x + cw + p.entry_width / 2;
            ty = baseline + p.line_height;
        } else if (p.kind == QEL3D_LEGEND_BAND_V) {
            ty = baseline + p.line_height / 2;
        }
        set_region_foreground(g, QEL3D_FG_LEGEND, -1);
        draw_fields(g, p, fields, tx, ty);
        draw_sample(g, p, i, x, baseline, foreground);
    }
}

void draw_series_legend(Qel3dGraph* g, const Qel3dLegendPass& p, const LegendGrid& o)
{
    const int cw = p.char_width, asc = p.ascent;
    const int64_t scale = view_coordinate_scale();
    int64_t c = 0;
    for (int i = 0; i < (int)p.labels.size(); i++) {
        const std::string& text = p.labels[i][0].text;
        const Qel3dDataStyle* s = series_data_style(g, i);
        if (!s || text.empty())
            continue;
        int64_t x, baseline;
        cell_of(g, p, o, c++, &x, &baseline);
        const int cx = to_int(x + cw / 2), cy = to_int(baseline - asc / 2);
        if (g->draw_drop_lines && s->line_pattern != QEL3D_LPAT_NONE) {
            const Qel3dLineStyle line = { s->line_pattern, s->line_color, s->line_width };
            apply_line_style(g, &line, -1);
            qel3d_ops.drawline(g, cx, cy, cx, to_int(baseline));
        }
        if (s->symbol_size > 0 && s->symbol_shape != QEL3D_SYMBOL_NONE) {
            qel3d_ops.setlinecolor(g, s->symbol_color);
            qel3d_ops.setsolidfill(g, s->symbol_color);
            int64_t size = std::min<int64_t>(s->symbol_size, 2 * p.entry_height / 3) * scale;
            size = std::min<int64_t>(size, QEL3D_SYMBOL_MAX_SIZE);
            Qel3dSymbolFunc f = symbol_function(g, s->symbol_shape, s->symbol_size);
            f(g, (int)size, to_int(cx * scale), to_int(cy * scale));
        }
        set_region_foreground(g, QEL3D_FG_LEGEND, -1);
        qel3d_ops.drawstring(g, to_int(x + 2 * cw), to_int(baseline), text.c_str());
    }
}

bool has_image(const Qel3dImageBlock& b)
{
    return b.image || (b.file_name && b.file_name[0]);
}

}  // namespace

void draw_legend(Qel3dGraph* g)
{
    Qel3dLegendPass p;
    if (!g || !legend_measure(g, &p) || p.line_height <= 0)
        return;
    const LegendGrid o = grid_origin(g, p);
    const Qel3dRect& in = o.inner;
    const int fg = g->legend_foreground != -1 ? g->legend_foreground : g->foreground;
    Qel3dColorRecord* bg = g->legend_background.color != -1 ? &g->legend_background
                                                            : &g->background;
    if (g->legend_background.color != -1) {
        set_fill_and_background(g, g->legend_background.color);
        qel3d_ops.setsolidfill(g, g->legend_background.color);
        qel3d_ops.fillrectangle(g, in.x, in.y, in.width, in.height);
    }
    if (has_image(g->legend_image))
        qel3d_ops.drawimage(g, &g->legend_image, in.x, in.y, in.width, in.height, in.x, in.y,
                            in.width, in.height);
    if (g->legend_border != 0)
        draw_border(g, g->legend_rect, g->legend_border, g->legend_border_width, bg, fg);

    qel3d_ops.setfont(g, &g->legend_font);
    if (g->legend_title && g->legend_title[0]) {
        set_region_foreground(g, QEL3D_FG_LEGEND, -1);
        qel3d_ops.drawstring_aligned(g, in.x + in.width / 2, to_int((int64_t)in.y + p.line_height),
                                     g->legend_title, 3);
    }
    if (g->type == 2)
        draw_series_legend(g, p, o);
    else
        draw_level_entries(g, p, o, fg);
}

// }====

// {==== [SECTION] picking

int pick_legend_series(Qel3dGraph* g, int x, int y, Qel3dIndexResult* result)
{
    Qel3dLegendPass p;
    if (!g || !result || g->type != 2 || !legend_measure(g, &p))
        return 0;
    const LegendGrid o = grid_origin(g, p);
    int64_t c = 0;
    for (int i = 0; i < (int)p.labels.size(); i++) {
        if (p.labels[i][0].text.empty() || !series_data_style(g, i))
            continue;
        int64_t ex, baseline;
        cell_of(g, p, o, c++, &ex, &baseline);
        if (x > ex && x < ex + p.entry_width && y > baseline - p.entry_height && y < baseline) {
            result->row = i;
            result->column = 0;
            return 1;
        }
    }
    return 0;
}

// }====
