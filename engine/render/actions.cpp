// actions.cpp - performing user actions: the interaction state, the view
// changes of rotate, scale, translate and zoom, their previews and the
// notices to the notify window.
//
// Every change is proposed first: the notify window gets the values in a
// record it may edit or refuse, and only an allowed answer is stored. The
// seven view values as the interaction found them are saved at its start,
// so a cancel can put them back. Invariant: outside an interaction the
// anchor and the current point are (-1, -1) and the state is idle.
#include "actions.h"

#include "action_bindings.h"
#include "plot_cube.h"
#include "point_cache.h"
#include "view.h"
#include "core/device_ops.h"
#include "core/graph_ops.h"
#include "core/palette.h"
#include "core/redraw.h"
#include "core/region_seams.h"
#include "platform/user.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kDegrees = 180 / kPi;

double clamp_scale(double s)
{
    return std::min(std::max(s, kMinViewScale), kMaxViewScale);
}

// Sends an interaction notice; without a notify window nobody objects.
void notify(Qel3dGraph* g, UINT message, void* record)
{
    if (g->notify_window)
        SendMessageA(g->notify_window, message, (WPARAM)g->window, (LPARAM)record);
}

bool inside_graph_area(const Qel3dGraph* g, int x, int y)
{
    const Qel3dRect& r = g->graph_rect;
    return x >= r.x && x < r.x + r.width && y >= r.y && y < r.y + r.height;
}

void forget_points(Qel3dGraph* g)
{
    g->interaction_anchor = g->interaction_point = { -1, -1 };
}

Qel3dSavedView current_view(const Qel3dGraph* g)
{
    return { g->view_normalized, g->view_scale, g->view_xtranslate, g->view_ytranslate,
             g->xrotation, g->yrotation, g->zrotation };
}

void restore_view(Qel3dGraph* g, const Qel3dSavedView& v)
{
    g->view_normalized = v.view_normalized;
    g->view_scale = v.view_scale;
    g->view_xtranslate = v.view_xtranslate;
    g->view_ytranslate = v.view_ytranslate;
    g->xrotation = v.xrotation;
    g->yrotation = v.yrotation;
    g->zrotation = v.zrotation;
}

// A reference box the viewport arithmetic can divide by: taken by a view
// set-up, finite, with a non-zero width and height.
bool usable_reference(const Qel3dGraph* g)
{
    const double* r = g->reference_box;
    for (int i = 0; i < 4; i++)
        if (!std::isfinite(r[i]) || r[i] == QEL3D_UNSET_BOUND)
            return false;
    return r[2] != 0 && r[3] != 0;
}

// Proposes a viewport; 1 when the (possibly changed) answer was stored.
// Answers that are not finite count as refused: stored, they would make
// every later view set-up produce NaN matrices.
int propose_viewport(Qel3dGraph* g, double scale, double xt, double yt)
{
    Qel3dViewportInfo info = { clamp_scale(scale), xt, yt, 1 };
    notify(g, QEL3D_MSG_VIEWPORT, &info);
    if (!info.allow || !std::isfinite(info.scale) || !std::isfinite(info.xtranslate) ||
        !std::isfinite(info.ytranslate))
        return 0;
    g->view_scale = clamp_scale(info.scale);
    g->view_xtranslate = info.xtranslate;
    g->view_ytranslate = info.ytranslate;
    g->view_normalized = g->view_scale == 1 && g->view_xtranslate == 0 &&
                         g->view_ytranslate == 0;
    return 1;
}

// Proposes the rotation angles that rebuild the rotation matrix q (the
// view set-up makes Rx(XROTATION - 90).Ry(YROTATION).Rz(ZROTATION)) and
// sets the view up with the answer.
void propose_rotation(Qel3dGraph* g, const Qel3dMatrix& q)
{
    // A product of rotations can drift just past 1.
    double b = std::asin(std::min(std::max(q.m[0][2], -1.0), 1.0));
    double a, c;
    if (std::cos(b) + 1 == 1) {   // b = +-90 degrees: X and Z turn about the same axis
        a = std::atan2(q.m[1][0], q.m[1][1]);
        c = 0;
    } else {
        a = std::atan2(-q.m[1][2], q.m[2][2]);
        c = std::atan2(-q.m[0][1], q.m[0][0]);
    }
    Qel3dView3dInfo info = { a * kDegrees + 90, b * kDegrees, c * kDegrees, 1 };
    notify(g, QEL3D_MSG_VIEW3D, &info);
    if (!info.allow || !std::isfinite(info.xrotation) || !std::isfinite(info.yrotation) ||
        !std::isfinite(info.zrotation))
        return;
    g->xrotation = info.xrotation;
    g->yrotation = info.yrotation;
    g->zrotation = info.zrotation;
    setup_view(g);
}

// The start every drag action shares: false when there is nothing to do,
// else the movement since the last point (old minus new), the current
// point having moved on.
bool take_motion(Qel3dGraph* g, int x, int y, int* dx, int* dy)
{
    if (!has_surface_data(g))
        return false;
    if (g->interaction_state == QEL3D_INTERACTION_IDLE ||
        g->interaction_state == QEL3D_INTERACTION_ZOOMING)
        return false;
    g->interaction_state = QEL3D_INTERACTION_MODIFYING;
    *dx = g->interaction_point.x - x;
    *dy = g->interaction_point.y - y;
    if (!*dx && !*dy)
        return false;
    g->interaction_point = { x, y };
    return true;
}

// {==== view actions
void action_rotate(Qel3dGraph* g, int x, int y)
{
    int dx, dy;
    if (!take_motion(g, x, y, &dx, &dy))
        return;
    Qel3dMatrix t, q, cube;
    matrix_identity(&t);
    cube_matrix(g, &cube);
    int mode = g->interaction_mode;
    if (mode >= QEL3D_ROTATE_ABOUT_X && mode <= QEL3D_ROTATE_ABOUT_Z) {
        // Turn about the data axis itself, by the part of the movement
        // across the axis as it lies on the screen.
        static const double unit[3][3] = { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } };
        const double* e = unit[mode];
        Qel3dPoint p1 = { -e[0], -e[1], -e[2], 1 }, p2 = { e[0], e[1], e[2], 1 };
        transform_point_sparse(&cube, &p1, &p1);
        transform_point_sparse(&cube, &p2, &p2);
        double ax = p1.x - p2.x, ay = p2.y - p1.y, m = ax * ax + ay * ay;
        if (!(m >= 100)) {   // shorter than 10 pixels on screen (or not finite)
            ax = 0;
            ay = 10;
            m = 100;
        }
        matrix_rotate_in_place(&t, mode, (dy * ax + dx * ay) * 100 / m);
        matrix_multiply(&g->rot, &t, &q);
    } else if (mode == QEL3D_ROTATE_ABOUT_EYE) {
        // Turn on the screen about the cube centre by the angle the mouse
        // swept around it.
        Qel3dPoint c = { 0, 0, 0, 1 };
        transform_point_sparse(&cube, &c, &c);
        double now = std::atan2(y - c.y, x - c.x);
        double ahead = std::atan2(y - dy - c.y, x - dx - c.x);
        matrix_rotate_in_place(&t, 2, (now - ahead) * kDegrees);
        matrix_multiply(&t, &g->rot, &q);
    } else {
        // Free: a drag across the whole graph width turns half a turn.
        double d = std::sqrt((double)dx * dx + (double)dy * dy);
        double c = d * 180 / std::max(g->graph_rect.width, 1);
        matrix_rotate_in_place(&t, 0, -(dy * c / d));
        matrix_rotate_in_place(&t, 1, -(dx * c / d));
        matrix_multiply(&t, &g->rot, &q);
    }
    propose_rotation(g, q);
}

// Only the vertical movement scales; the centre of the visible window
// stays where it is.
void action_scale(Qel3dGraph* g, int x, int y)
{
    int dx, dy;
    if (!take_motion(g, x, y, &dx, &dy) || !usable_reference(g))
        return;
    const double* ref = g->reference_box;
    double a[4] = { ref[0], ref[1], ref[2], ref[3] };
    visible_box(g, a, g->view_scale, g->view_xtranslate, g->view_ytranslate);
    double s = clamp_scale(std::pow(10.0, -(double)dy / std::max(g->height, 1)) * g->view_scale);
    double b[4] = { ref[0], ref[1], ref[2], ref[3] };
    visible_box(g, b, s, g->view_xtranslate, g->view_ytranslate);
    b[0] += (a[2] - b[2]) * 0.5;
    b[1] += (a[3] - b[3]) * 0.5;
    if (propose_viewport(g, s, (b[0] - ref[0]) / ref[2], (b[1] - ref[1]) / ref[3]))
        setup_view(g);
}

// The chart follows the mouse: the movement in view units, as a share of
// the reference box.
void action_translate(Qel3dGraph* g, int x, int y)
{
    int dx, dy;
    if (!take_motion(g, x, y, &dx, &dy) || !usable_reference(g))
        return;
    const double* ref = g->reference_box;
    double xt = g->view_xtranslate + dx * g->viewport_inv.m[0][0] / ref[2];
    double yt = g->view_ytranslate + dy * g->viewport_inv.m[1][1] / ref[3];
    if (propose_viewport(g, g->view_scale, xt, yt))
        setup_view(g);
}

void action_reset(Qel3dGraph* g)
{
    propose_viewport(g, 1, 0, 0);
}
// }====

// {==== zoom rectangle
bool band_visible(const Qel3dGraph* g)
{
    return g->interaction_anchor.x != g->interaction_point.x &&
           g->interaction_anchor.y != g->interaction_point.y;
}

void xor_band(Qel3dGraph* g)
{
    xor_rectangle(g, g->interaction_anchor.x, g->interaction_anchor.y, g->interaction_point.x,
                  g->interaction_point.y);
}

void action_zoom_update(Qel3dGraph* g, int x, int y)
{
    if (g->interaction_state == QEL3D_INTERACTION_STARTED)
        g->interaction_state = QEL3D_INTERACTION_ZOOMING;
    if (g->interaction_state != QEL3D_INTERACTION_ZOOMING)
        return;
    if (band_visible(g))
        xor_band(g);
    const Qel3dRect& r = g->graph_rect;
    g->interaction_point = { std::max(r.x, std::min(x, r.x + r.width)),
                             std::max(r.y, std::min(y, r.y + r.height)) };
    if (band_visible(g))
        xor_band(g);
}

// The rubber band becomes the visible window; the following modify end
// redraws with it.
void action_zoom_end(Qel3dGraph* g)
{
    if (g->interaction_state != QEL3D_INTERACTION_ZOOMING || !band_visible(g))
        return;
    xor_band(g);
    if (!usable_reference(g))
        return;
    const POINT& p0 = g->interaction_anchor;
    const POINT& p1 = g->interaction_point;
    int left = std::min(p0.x, p1.x), top = std::min(p0.y, p1.y);
    int w = std::abs(p1.x - p0.x), h = std::abs(p1.y - p0.y);
    const Qel3dMatrix& vi = g->viewport_inv;
    const double* ref = g->reference_box;
    double xt = (left * vi.m[0][0] + vi.m[0][3] - ref[0]) / ref[2];
    double yt = ((top + h) * vi.m[1][1] + vi.m[1][3] - ref[1]) / ref[3];
    double scale = std::min(ref[2] / (w * vi.m[0][0]), ref[3] / (-vi.m[1][1] * h));
    propose_viewport(g, scale, xt, yt);
}

void action_zoom_cancel(Qel3dGraph* g)
{
    if (g->interaction_state != QEL3D_INTERACTION_ZOOMING)
        return;
    if (band_visible(g))
        xor_band(g);
    forget_points(g);
    g->interaction_state = QEL3D_INTERACTION_IDLE;
    restore_view(g, g->saved_view);
}
// }====

// {==== interaction start, end and preview
void action_modify_start(Qel3dGraph* g, int x, int y)
{
    if (g->window)
        SetFocus(g->window);
    if (!inside_graph_area(g, x, y))
        return;
    Qel3dModifyStartInfo info = { 1 };
    notify(g, QEL3D_MSG_MODIFY_START, &info);
    if (!info.allow)
        return;
    g->interaction_anchor = g->interaction_point = { x, y };
    g->saved_view = current_view(g);
    g->interaction_state = QEL3D_INTERACTION_STARTED;
    g->interaction_mode = QEL3D_ROTATE_FREE;
}

void redraw_graph_area(Qel3dGraph* g)
{
    g->interaction_redraw = 1;
    repaint(g, QEL3D_CHANGED_GRAPH);
    g->interaction_redraw = 0;
}

void action_modify_end(Qel3dGraph* g)
{
    if (g->interaction_state != QEL3D_INTERACTION_IDLE) {
        g->interaction_state = QEL3D_INTERACTION_IDLE;
        for (double* r : { &g->xrotation, &g->yrotation, &g->zrotation })
            if (*r < 0)
                *r += 360;
        redraw_graph_area(g);
        notify(g, QEL3D_MSG_MODIFY_END, nullptr);
    }
    forget_points(g);
    draw_feedback_cube(g, 0, 1);
}

bool has_image(const Qel3dImageBlock& b)
{
    return b.image || (b.file_name && b.file_name[0]);
}

// The feedback cube drawn straight onto the window over the graph area's
// background (filled on the first preview of an interaction only).
void preview_cube(Qel3dGraph* g)
{
    bool obtained = false;
    if (!g->dc) {
        if (!g->window || !get_dc(g))
            return;
        obtained = true;
    }
    Qel3dRect in = inner_graph_area(g);
    if (g->palette) {
        SelectPalette(g->dc, g->palette, TRUE);
        RealizePalette(g->dc);
    } else {
        build_palette(g);
    }
    if (g->interaction_state == QEL3D_INTERACTION_STARTED) {
        qel3d_ops.setfillstyle(g, 1);
        set_fill_and_background(g, graph_background(g)->color);
        qel3d_ops.fillrectangle(g, in.x, in.y, in.width, in.height);
    }
    // A loaded image painted the old feedback over already.
    int painted_over = 0;
    if (has_image(g->image)) {
        qel3d_ops.drawimage(g, &g->image, 0, 0, g->width, g->height, in.x, in.y, in.width,
                            in.height);
        painted_over = g->image.image != nullptr;
    }
    if (has_image(g->graph_image)) {
        qel3d_ops.drawimage(g, &g->graph_image, in.x, in.y, in.width, in.height, in.x, in.y,
                            in.width, in.height);
        painted_over = g->graph_image.image != nullptr;
    }
    qel3d_ops.setclip(g, &in);
    draw_feedback(g, painted_over);
    qel3d_ops.setclip(g, nullptr);
    if (obtained)
        release_dc(g);
}

void preview(Qel3dGraph* g)
{
    if (g->interaction_state == QEL3D_INTERACTION_IDLE)
        return;
    if (g->preview_method == 0)
        preview_cube(g);
    else if (g->preview_method == 100)
        redraw_graph_area(g);
}

// The rotation mode each of the codes 100..104 selects.
const int rotation_modes[] = {
    QEL3D_ROTATE_ABOUT_X,     // 100
    QEL3D_ROTATE_ABOUT_Y,     // 101
    QEL3D_ROTATE_ABOUT_Z,     // 102
    QEL3D_ROTATE_ABOUT_EYE,   // 103
    QEL3D_ROTATE_FREE,        // 104
};
// }====

}  // namespace

void xor_rectangle(Qel3dGraph* g, int left, int top, int right, int bottom)
{
    if (!g->window)
        return;
    HDC dc = GetDC(g->window);
    if (!dc)
        return;
    int old = SetROP2(dc, R2_NOTXORPEN);
    Rectangle(dc, left, top, right, bottom);
    SetROP2(dc, old);
    ReleaseDC(g->window, dc);
}

void Qel3dCallAction(Qel3dGraph* g, int action, int x, int y)
{
    if (!g || !g->drawn_once)
        return;
    switch (action) {
    case QEL3D_ACTION_MODIFY_START:
        action_modify_start(g, x, y);
        preview(g);
        break;
    case QEL3D_ACTION_MODIFY_END:
        action_modify_end(g);
        break;
    case QEL3D_ACTION_MODIFY_CANCEL:
        // Idle, nothing was saved: the saved values are stale.
        if (g->interaction_state != QEL3D_INTERACTION_IDLE)
            restore_view(g, g->saved_view);
        action_modify_end(g);
        break;
    case QEL3D_ACTION_ROTATE:
        action_rotate(g, x, y);
        preview(g);
        break;
    case QEL3D_ACTION_SCALE:
        action_scale(g, x, y);
        preview(g);
        break;
    case QEL3D_ACTION_TRANSLATE:
        action_translate(g, x, y);
        preview(g);
        break;
    case QEL3D_ACTION_ZOOM_START:
        action_modify_start(g, x, y);
        break;
    case QEL3D_ACTION_ZOOM_UPDATE:
        action_zoom_update(g, x, y);
        break;
    case QEL3D_ACTION_ZOOM_END:
        action_zoom_end(g);
        action_modify_end(g);
        break;
    case QEL3D_ACTION_ZOOM_CANCEL:
        action_zoom_cancel(g);
        action_modify_end(g);
        break;
    case QEL3D_ACTION_RESET:
        action_modify_start(g, g->graph_rect.x, g->graph_rect.y);
        action_reset(g);
        action_modify_end(g);
        break;
    case QEL3D_ACTION_PROPERTIES: {
        Qel3dPropertiesInfo where = { x, y };
        notify(g, QEL3D_MSG_PROPERTIES, &where);
        break;
    }
    case QEL3D_ACTION_ROTATE_X:
    case QEL3D_ACTION_ROTATE_Y:
    case QEL3D_ACTION_ROTATE_Z:
    case QEL3D_ACTION_ROTATE_EYE:
    case QEL3D_ACTION_ROTATE_FREE: {
        int mode = rotation_modes[action - QEL3D_ACTION_ROTATE_X];
        if (mode != g->interaction_mode) {
            g->interaction_mode = mode;
            preview(g);
        }
        break;
    }
    default:
        break;
    }
}

namespace {

// Chords: the left and right buttons together act as the middle button.
// Rewrites the message and its key bits as the middle button would give.
void fold_chord(UINT* message, WPARAM* wparam)
{
    bool left = GetKeyState(VK_LBUTTON) < 0, right = GetKeyState(VK_RBUTTON) < 0;
    WPARAM middle = (*wparam & ~(WPARAM)3) | MK_MBUTTON;
    switch (*message) {
    case WM_MOUSEMOVE:
        if (left && right)
            *wparam = middle;
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: {
        bool left_down = *message == WM_LBUTTONDOWN || *message == WM_LBUTTONDBLCLK;
        if (left_down ? right : left) {
            bool dbl = *message == WM_LBUTTONDBLCLK || *message == WM_RBUTTONDBLCLK;
            *message = dbl ? WM_MBUTTONDBLCLK : WM_MBUTTONDOWN;
            *wparam = middle;
        }
        break;
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
        if (*message == WM_LBUTTONUP ? right : left) {
            *message = WM_MBUTTONUP;
            *wparam &= ~(WPARAM)3;
        }
        break;
    case WM_MBUTTONUP:
        if (left || right)
            *wparam &= ~(WPARAM)3;
        break;
    default:
        break;
    }
}

}  // namespace

void handle_input(Qel3dGraph* g, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (!g)
        return;
    fold_chord(&message, &wparam);
    bool key = message == WM_KEYDOWN || message == WM_KEYUP;
    int action = 0;
    if (key)
        action = action_for_input(g, (int)message, held_buttons() | modifier_keys(),
                                  (int)wparam);
    else if (message >= WM_MOUSEMOVE && message <= WM_MBUTTONDBLCLK)
        action = action_for_input(g, (int)message,
                                  (int)(wparam & 0xFFFF) | (modifier_keys() & QEL3D_MOD_ALT), 0);
    int x = 0, y = 0;
    if (message >= WM_MOUSEMOVE && message <= WM_MOUSELAST) {
        // Signed: with the mouse captured, a drag past the left or top edge
        // gives negative coordinates, which must not read as 65535.
        x = GET_X_LPARAM(lparam);
        y = GET_Y_LPARAM(lparam);
    } else if (key) {
        x = g->graph_rect.x + g->graph_rect.width / 2;
        y = g->graph_rect.y + g->graph_rect.height / 2;
    }
    Qel3dCallAction(g, action, x, y);
}
