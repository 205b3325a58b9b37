// legend_size.cpp - the legend's kind and its size for the layout.
//
// The size is a grid of equal entries: the entry is as wide as the widest
// label plus room for its colour sample, and the grid is fitted to the
// window's height for a legend at the east or west side and to its width
// otherwise. The entry labels here are the plain ones (LEGEND_STRINGS, or
// the level values printed with %g); the legend drawing builds the real
// labels with their number format and alignment fields, and replaces
// legend_entry_summary when it lands, so that both measure the same text.
#include "legend_size.h"

#include "core/device_ops.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>

namespace {

bool zones_shown(const Qel3dGraph* g)
{
    return g->draw_zones || (g->type == 0 && ((g->project_zmin | g->project_zmax) & 2));
}

bool zones_projected(const Qel3dGraph* g)
{
    return g->type == 0 && ((g->project_zmin | g->project_zmax) & 2);
}

bool contours_shown(const Qel3dGraph* g)
{
    return g->draw_contours || (g->type == 0 && ((g->project_zmin | g->project_zmax) & 1));
}

// The labels the grid is sized for: how many are not empty and how wide
// the widest is [pixels].
struct EntrySummary {
    int non_empty;
    int text_width;
};

void count_label(Qel3dGraph* g, const char* s, EntrySummary* sum)
{
    if (!s || !s[0])
        return;
    sum->non_empty++;
    sum->text_width = std::max(sum->text_width, qel3d_ops.textwidth(g, s));
}

int series_count(const Qel3dGraph* g)
{
    const Qel3dData* d = g->surface_data;
    return d && d->kind == QEL3D_POINT ? d->point.nseries : 1;
}

EntrySummary legend_entry_summary(Qel3dGraph* g, int kind)
{
    EntrySummary sum = { 0, 0 };
    if (g->type == 2) {
        int n = std::min(g->legend_string_count, series_count(g));
        for (int i = 0; i < n && g->legend_strings; i++)
            count_label(g, g->legend_strings[i], &sum);
        return sum;
    }
    const int levels = g->contour.levels ? g->contour.level_count : 0;
    const int filter = g->legend_label_filter > 0 ? g->legend_label_filter : 1;
    // Ranges lie between levels (one more than the levels); contour and
    // band entries sit on the levels.
    const int entries = kind == QEL3D_LEGEND_CONTOURS ? levels : levels + 1;
    for (int i = 0; i < entries; i++) {
        if (g->legend_strings) {
            count_label(g, i < g->legend_string_count ? g->legend_strings[i] : nullptr, &sum);
            continue;
        }
        if (i % filter)
            continue;
        char text[64];
        double v = g->contour.levels ? g->contour.levels[std::min(i, levels - 1)] : 0;
        if (kind == QEL3D_LEGEND_STEPPED || kind == QEL3D_LEGEND_MESH_ZONES)
            snprintf(text, sizeof text, "%g .. %g", v, v);
        else
            snprintf(text, sizeof text, "%g", v);
        count_label(g, text, &sum);
    }
    return sum;
}

}  // namespace

int legend_kind(const Qel3dGraph* g)
{
    if (!g || !g->legend_show || !g->surface_data)
        return QEL3D_LEGEND_NONE;
    bool point_data = g->surface_data->kind == QEL3D_POINT;
    bool drawn = g->draw_mesh || g->draw_shaded || g->draw_contours || g->draw_zones;
    if (!drawn || (point_data && g->type != 2))
        return QEL3D_LEGEND_NONE;
    if (!zones_shown(g) && !contours_shown(g) && g->type != 2)
        return QEL3D_LEGEND_NONE;
    if (g->type == 2)
        return QEL3D_LEGEND_STEPPED;
    bool zone_map = (g->draw_zones && (g->draw_shaded || !g->draw_mesh)) || zones_projected(g);
    if (zone_map) {
        if (g->legend_style != 2)
            return QEL3D_LEGEND_STEPPED;
        // One level makes no scale to show.
        if (g->contour.levels && g->contour.level_count == 1)
            return QEL3D_LEGEND_NONE;
        return g->legend_orientation == 2 ? QEL3D_LEGEND_BAND_H : QEL3D_LEGEND_BAND_V;
    }
    if (g->draw_zones)
        return QEL3D_LEGEND_MESH_ZONES;
    return contours_shown(g) ? QEL3D_LEGEND_CONTOURS : QEL3D_LEGEND_NONE;
}

void measure_legend(Qel3dGraph* g, int* line_height, int* width, int* height)
{
    int lh = 0;
    int64_t w = 0, h = 0;
    int kind = legend_kind(g);
    if (kind != QEL3D_LEGEND_NONE) {
        qel3d_ops.setfont(g, &g->legend_font);
        lh = g->legend_font.height;
        const int cw = g->legend_font.char_width;
        const bool scatter = g->type == 2;
        // Without a line height there is no entry height to fit a grid to.
        if (lh > 0) {
            EntrySummary sum = legend_entry_summary(g, kind);
            int64_t T = sum.text_width, E, H, px, py;
            if (kind == QEL3D_LEGEND_BAND_H) {
                E = T + (scatter ? 0 : 2 * cw);
                H = 2 * lh;
                px = E / 2 + 2 * cw;
                py = lh;
            } else {
                E = T + (scatter ? 4 : 6) * cw;
                H = lh;
                px = 0;
                py = kind == QEL3D_LEGEND_BAND_V ? lh + lh / 2 : lh;
            }
            const int b = std::max(0, g->legend_border_width);
            const int t = g->legend_border;
            if (t == 1 || t == 2 || (t >= 4 && t <= 9)) {
                px += 2 * b;
                py += 2 * b;
            } else if (t == 3) {
                px += b;
                py += b;
            }
            const bool vertical = g->legend_orientation != 2;
            const int64_t min_rows = vertical ? 3 : 1, min_cols = vertical ? 1 : 2;
            const int64_t k = sum.non_empty - 1;
            int64_t rows, cols;
            if (E <= 0 || k < 0) {
                rows = cols = 0;   // no entry, or nothing to lay out in a row
            } else if (g->legend_anchor & 0x0F) {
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
            if (kind == QEL3D_LEGEND_BAND_V && cols == 1)
                py -= lh / 2;
            if (kind == QEL3D_LEGEND_BAND_H && rows == 1)
                px -= E / 2;
            w = cols * E + px;
            h = rows * H + py;
            if (g->legend_title && g->legend_title[0]) {
                h += lh + lh / 2;
                w = std::max<int64_t>(w, px + qel3d_ops.textwidth(g, g->legend_title) + cw / 2);
            }
            if (rows <= 0 || cols <= 0)
                w = h = 0;
        }
    }
    if (w <= 0 || h <= 0 || w > INT_MAX || h > INT_MAX)
        lh = 0, w = h = 0;
    if (line_height)
        *line_height = lh;
    if (width)
        *width = (int)w;
    if (height)
        *height = (int)h;
}
