// legend_size.cpp - the legend's kind, chosen from the drawing switches.
//
// The kind depends only on the resources and on whether data and levels
// exist, so it is chosen anew at every measurement; the size itself is
// measured from the real labels in legend.cpp (measure_legend), so that
// the layout and the drawing place the same text.
#include "legend_size.h"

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
