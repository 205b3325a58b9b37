// legend.h - the legend: its labels, its grid of entries, its drawing and
// the scatter series under a pixel.
//
// One measurement (legend_measure) decides everything a pass needs: the
// kind, the number format, the entry labels split into alignment fields
// and the grid. The layout sizes the legend from it, and the drawing and
// the picking measure again before they use it, so no value of a pass
// outlives the pass. Labels may hold alignment escapes: a backslash and
// 'r', 'c' or 'l' start a field aligned right, centred or left.
//
// [SECTION] per-pass record   [SECTION] entry points
#pragma once

#include "core/graph.h"
#include "legend_size.h"

#include <cstdint>
#include <string>
#include <vector>

// {==== [SECTION] per-pass record
// One field of a label: text aligned in a column of the entry.
struct Qel3dLegendField {
    char        align;   // 'l', 'c' or 'r'
    std::string text;
};

// What a measurement finds. Entries are numbered as the label list: entry
// i (1 .. values.size() - 1) covers values[i - 1] .. values[i]; scatter
// charts number their series entries from 0.
struct Qel3dLegendPass {
    int     kind = QEL3D_LEGEND_NONE;
    int     line_height = 0;           // legend font height [pixels]
    int     char_width = 0;            // legend font average width [pixels]
    int     ascent = 0;                // legend font ascent [pixels]
    bool    table = false;             // levels come from the distribution table
    char    format[32] = "%.12G";      // printf format of one level value
    std::vector<double> values;        // the label list (level values)
    std::vector<std::vector<Qel3dLegendField>> labels;  // per entry; empty: no label
    std::vector<int> field_widths;     // widest field per field position [pixels]
    int     text_width = 0;            // sum of field_widths [pixels]
    int     non_empty = 0;             // entries with a label
    int     first = -1, last = -1;     // first and last entry with a label, -1 none
    int64_t entry_width = 0, entry_height = 0;   // E and H [pixels]
    int64_t margin_x = 0, margin_y = 0;          // px and py [pixels]
    int64_t rows = 0, columns = 0;
    int     title_offset = 0;          // entries start this much lower [pixels]
    int     width = 0, height = 0;     // the legend's size, 0 x 0 when none
};
// }====

// {==== [SECTION] entry points
// Measures the legend for the current resources, levels and data into
// pass; makes the legend font current. LEGEND_LABEL_FILTER 0 is stored
// back as 1. Answers 1 when there is a legend to draw (pass->width and
// height positive), else 0 with the sizes 0.
int  legend_measure(Qel3dGraph* graph, Qel3dLegendPass* pass);
// The number of current contour levels below value (0 .. level count):
// the band of a zone whose upper bound is value, and the index of a level
// equal to value.
int  levels_below(const Qel3dGraph* graph, double value);
// The scatter series whose legend entry holds (x, y): sets result's row to
// the series and its column to 0 and answers 1; else leaves result alone
// and answers 0. (Declared with the graph-area steps in graph_area.h.)
struct Qel3dIndexResult;
int  pick_legend_series(Qel3dGraph* graph, int x, int y, Qel3dIndexResult* result);
// draw_legend (core/region_seams.h) draws the legend in legend_rect.
// }====
