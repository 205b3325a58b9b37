// default_styles.cpp - the module's default line style and data styles.
//
// Series without a style of their own are drawn in one of eight default
// styles, by position modulo 8. Colours tell series apart on a colour
// device; on a one-bit device they would all come out black, so there the
// line patterns and symbols differ instead. The choice is made once per
// module, by the first graph's device.
#include "graph_ops.h"

namespace {

enum { DOT = 2, BOX = 3, TRI = 4, DIAMOND = 5, STAR = 6, INVERT_TRI = 12, DIAG_CROSS = 13 };
constexpr int SOLID = QEL3D_LPAT_SOLID, LSL = QEL3D_LPAT_LSLDASH, DASH_DOT = QEL3D_LPAT_DASHDOT,
              LONG_DASH = QEL3D_LPAT_LONGDASH;

const Qel3dDataStyle colour_styles[8] = {
    { SOLID, 0x507FFF, 1, DOT, 0xCD0000, 7 },
    { SOLID, 0x228B22, 1, DIAMOND, 0x0000FF, 7 },
    { SOLID, 0x00FF32, 1, STAR, 0x00A5FF, 7 },
    { SOLID, 0xE16941, 1, TRI, 0xFF00FF, 7 },
    { SOLID, 0x8CB4D2, 1, BOX, 0x00FF00, 7 },
    { SOLID, 0xFF00FF, 1, DIAG_CROSS, 0xCD0000, 7 },
    { SOLID, 0x4F4F2F, 1, DOT, 0xFACE87, 7 },
    { SOLID, 0xCD0000, 1, INVERT_TRI, 0x00D7FF, 7 },
};

const Qel3dDataStyle mono_styles[8] = {
    { LSL, 0, 1, DOT, 0, 7 },
    { SOLID, 0, 1, DIAMOND, 0, 7 },
    { LSL, 0, 1, STAR, 0, 7 },
    { DASH_DOT, 0, 1, TRI, 0, 7 },
    { SOLID, 0, 1, BOX, 0, 7 },
    { DASH_DOT, 0, 1, DIAG_CROSS, 0, 7 },
    { SOLID, 0, 1, INVERT_TRI, 0, 7 },
    { LONG_DASH, 0, 1, DOT, 0, 7 },
};

Qel3dLineStyle default_line = { SOLID, -1, 1 };
const Qel3dDataStyle* default_data = nullptr;   // chosen by the first graph

}  // namespace

void choose_default_styles(Qel3dGraph* graph)
{
    if (!default_data) {
        default_line = { SOLID, -1, 1 };
        default_data = graph->color_depth <= 1 ? mono_styles : colour_styles;
    }
    graph->data_styles.defaults = default_data;
}

const Qel3dLineStyle* default_line_style() { return &default_line; }
