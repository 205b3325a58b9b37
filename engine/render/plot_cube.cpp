// plot_cube.cpp - drawing the plot cube, the flat frame and the rotation
// feedback.
//
// Corners are taken through the cube matrix V.P.R.S (unit cube to device)
// and rounded the device way. The cube and the frame draw through the plot
// group of the device operations, the feedback through the annotation
// group. The feedback segments of the last preview stay in the graph
// until the interaction ends, so each preview can paint them over in the
// background colour before drawing the new ones.
#include "plot_cube.h"

#include "axes.h"
#include "point_cache.h"
#include "view.h"
#include "core/device_ops.h"

namespace {

// Feedback segments: the 12 edges, the two strokes of the corner mark at
// the minimum of all axes on the floor, and the rotation marker.
constexpr int CORNER_MARK = 12;
constexpr int MARKER = 14;

const DWORD feedback_dashes[] = { 2, 4 };

POINT corner(const Qel3dMatrix& m, int c)
{
    return project_to_device(&m, qel3d_cube_corners[c][0], qel3d_cube_corners[c][1],
                             qel3d_cube_corners[c][2]);
}

void draw_edge(Qel3dGraph* g, const Qel3dMatrix& m, int e)
{
    POINT a = corner(m, qel3d_cube_edges[e][0]), b = corner(m, qel3d_cube_edges[e][1]);
    qel3d_ops.setlineattributes(g, 0, 1, 2, 3);
    qel3d_ops.plot_drawline(g, a.x, a.y, b.x, b.y);
}

bool axis_shown(const Qel3dGraph* g, int edge)
{
    const int shown[3] = { g->xaxis_show, g->yaxis_show, g->zaxis_show };
    return shown[edge / 4] != 0;
}

void set_segment(Qel3dFeedbackSegment* s, POINT a, POINT b, int style)
{
    *s = { 1, a.x, a.y, b.x, b.y, style, 0 };
}

void draw_segments(Qel3dGraph* g)
{
    for (const Qel3dFeedbackSegment& s : g->feedback) {
        if (!s.drawn)
            continue;
        qel3d_ops.setlineattributes(g, s.width, s.style, 2, 3);
        if (s.style == 2)
            qel3d_ops.setdashes(g, 4, 0, feedback_dashes, 2);
        qel3d_ops.drawline(g, s.x1, s.y1, s.x2, s.y2);
    }
}

}  // namespace

int graph_foreground(const Qel3dGraph* g)
{
    return g->graph_foreground != -1 ? g->graph_foreground : g->foreground;
}

Qel3dColorRecord* graph_background(Qel3dGraph* g)
{
    return g->graph_background.color != -1 ? &g->graph_background : &g->background;
}

void draw_plot_cube(Qel3dGraph* g)
{
    Qel3dMatrix m;
    cube_matrix(g, &m);
    POINT p[8];
    for (int c = 0; c < 8; c++)
        p[c] = corner(m, c);
    int fill = g->data_area_background.color;
    if (fill != -1)
        for (int f = 0; f < 6; f++) {
            if (g->face_flags[f] != 2)
                continue;
            POINT face[4];
            for (int k = 0; k < 4; k++)
                face[k] = p[qel3d_cube_faces[f][k]];
            qel3d_ops.setfillstyle(g, 1);
            set_fill_and_background(g, fill);
            qel3d_ops.plot_fillpolygon(g, face, 4, 0, 1);
        }
    qel3d_ops.setlinecolor(g, graph_foreground(g));
    for (int e = 0; e < 12; e++)
        if (g->edge_flags[e][0])
            draw_edge(g, m, e);
}

void draw_front_edges(Qel3dGraph* g)
{
    if (!g->contours_needed)
        return;
    Qel3dMatrix m;
    cube_matrix(g, &m);
    qel3d_ops.setlinecolor(g, graph_foreground(g));
    for (int e = 0; e < 12; e++)
        if (!g->edge_flags[e][0] && axis_shown(g, e))
            draw_edge(g, m, e);
}

void draw_frame_2d(Qel3dGraph* g, int fill)
{
    if (!fill) {
        qel3d_ops.setlinecolor(g, graph_foreground(g));
        qel3d_ops.plot_drawlines(g, g->frame, 5, 1);
        return;
    }
    // The frame lies in the plane of the map, so no perspective.
    Qel3dMatrix m;
    matrix_multiply_to(&g->viewport, &g->rot, &m);
    matrix_scale(&m, g->xscale_norm, g->yscale_norm, g->zscale_norm);
    static const signed char frame_corners[4][2] = { { -1, -1 }, { -1, 1 }, { 1, 1 }, { 1, -1 } };
    for (int k = 0; k < 4; k++)
        g->frame[k] = project_to_device(&m, frame_corners[k][0], frame_corners[k][1], 0);
    g->frame[4] = g->frame[0];
    int color = g->data_area_background.color;
    if (color != -1) {
        qel3d_ops.setfillstyle(g, 1);
        set_fill_and_background(g, color);
        qel3d_ops.plot_fillpolygon(g, g->frame, 4, 0, 1);
    }
}

void draw_feedback_cube(Qel3dGraph* g, int painted_over, int reset)
{
    if (reset) {
        for (Qel3dFeedbackSegment& s : g->feedback)
            s.drawn = 0;
        return;
    }
    qel3d_ops.setlinecolor(g, graph_background(g)->color);
    if (!painted_over)
        draw_segments(g);
    Qel3dMatrix m;
    cube_matrix(g, &m);
    bool flat = is_flat_chart(g);
    for (int e = 0; e < 12; e++)
        set_segment(&g->feedback[e], corner(m, qel3d_cube_edges[e][0]),
                    corner(m, qel3d_cube_edges[e][1]), flat || g->edge_flags[e][0] ? 1 : 2);
    POINT mark = project_to_device(&m, -0.8, -0.8, -1);
    set_segment(&g->feedback[CORNER_MARK], mark, project_to_device(&m, -0.8, -1, -1), 1);
    set_segment(&g->feedback[CORNER_MARK + 1], mark, project_to_device(&m, -1, -0.8, -1), 1);
    // The marker runs along the axis being turned about, 1.5 half-lengths
    // each way; about the eye it points from the centre to the mouse.
    static const signed char marker_axis[3][3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
    int mode = g->interaction_mode;
    Qel3dFeedbackSegment& marker = g->feedback[MARKER];
    if (mode >= 0 && mode <= 2) {
        const signed char* a = marker_axis[mode];
        set_segment(&marker, project_to_device(&m, -1.5 * a[0], -1.5 * a[1], -1.5 * a[2]),
                    project_to_device(&m, 1.5 * a[0], 1.5 * a[1], 1.5 * a[2]), 1);
    } else if (mode == 4) {
        set_segment(&marker, project_to_device(&m, 0, 0, 0), g->interaction_point, 1);
    } else {
        marker = g->feedback[CORNER_MARK + 1];
    }
    qel3d_ops.setlinecolor(g, graph_foreground(g));
    draw_segments(g);
}

void draw_feedback(Qel3dGraph* g, int painted_over)
{
    if (has_surface_data(g))
        draw_feedback_cube(g, painted_over, 0);
}
