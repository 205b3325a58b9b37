// actions_input_test.cpp - user actions driven by injected mouse and key
// input on a headless engine window: rotation in each mode, scale,
// translate, zoom, reset and cancel, the notices and the host's answers,
// and the two previews.
#include "actions_test_util.h"
#include "recording_device.h"

#include "render/action_bindings.h"
#include "render/actions.h"
#include "render/view.h"

#include "engine/qel3d_matrix.h"

#include <cmath>

using namespace actiontest;

namespace {

// Paint notices are dropped because their number depends on how often the window is redrawn. What
// remains is the strict order of start, view, viewport, end and properties notices, which callers
// can compare as a whole list.
const std::vector<UINT> interaction_messages(const HostLog& log)
{
    std::vector<UINT> m;
    for (UINT msg : log.messages())
        if (msg != QEL3D_MSG_PAINTED)
            m.push_back(msg);
    return m;
}

void expect_matrix_near(const Qel3dMatrix& a, const Qel3dMatrix& b, double tol)
{
    // Each of the sixteen entries is checked without stopping at the first miss, so a failure
    // shows the whole pattern. A tolerance of 0 demands exact equality, which is how a refused
    // drag is checked.
    for (int r = 0; r < 4; r++)
        for (int c = 0; c < 4; c++)
            EXPECT_NEAR(a.m[r][c], b.m[r][c], tol) << "entry " << r << "," << c;
}

// T.R for T a turn about one axis: what a drag in view space makes.
Qel3dMatrix turned(int axis, double degrees, const Qel3dMatrix& r)
{
    Qel3dMatrix t, q;
    matrix_identity(&t);
    matrix_rotate(&t, axis, degrees);
    // T has to stay the left factor. On the left it mixes the rows of R, a turn about a view axis;
    // on the right it would mix the columns, a turn about a data axis, which is what the axis
    // modes do.
    matrix_multiply(&t, &r, &q);
    return q;
}

// Device point of the plot cube's centre.
POINT cube_centre(const Qel3dGraph* g)
{
    Qel3dMatrix m;
    cube_matrix(g, &m);
    // The cube is centred on the origin of its own space, so projecting 0,0,0 gives its centre.
    // POINT holds whole pixels, so comparisons between two such points need about one pixel of
    // slack.
    return project_to_device(&m, 0, 0, 0);
}

// The visible window's pixel rectangle: the reference box through V at the
// current scale and translation.
RECT visible_pixels(const Qel3dGraph* g)
{
    // visible_box rewrites the array it is given, so it works on a copy and the graph's reference
    // box stays as it was. The four values are x, y, width and height.
    double b[4] = { g->reference_box[0], g->reference_box[1], g->reference_box[2],
                    g->reference_box[3] };
    visible_box(g, b, g->view_scale, g->view_xtranslate, g->view_ytranslate);
    const Qel3dMatrix& v = g->viewport;
    // Box y grows upwards while device rows grow downwards, so the top pixel comes from b[1] +
    // b[3] and the bottom pixel from b[1]. Swapping them would give callers a negative height.
    return { (LONG)std::lround(v.m[0][0] * b[0] + v.m[0][3]),
             (LONG)std::lround(v.m[1][1] * (b[1] + b[3]) + v.m[1][3]),
             (LONG)std::lround(v.m[0][0] * (b[0] + b[2]) + v.m[0][3]),
             (LONG)std::lround(v.m[1][1] * b[1] + v.m[1][3]) };
}

COLORREF window_pixel(HWND w, int x, int y)
{
    // The colour is read from the window's own DC, so it includes a preview or rubber band drawn
    // over the chart. The DC must be released on the same window before returning.
    HDC dc = GetDC(w);
    COLORREF c = GetPixel(dc, x, y);
    ReleaseDC(w, dc);
    return c;
}

}  // namespace

TEST_F(ActionsWindow, ActionsFreeDragOfGraphWidthDownTurnsHalfAboutTheScreenX) {
    first_paint();
    const Qel3dMatrix before = g->rot;
    const POINT c = centre();
    // A drag of one graph width is worth 180 degrees. With the fixture's 300-pixel width, that is
    // 0.6 degrees a pixel. The drag ends at y 400, below the 200-pixel window, so it relies on the
    // capture checked after the press.
    const int w = g->graph_rect.width;
    mouse(WM_MBUTTONDOWN, c.x, c.y, 0);
    EXPECT_EQ(g->interaction_state, QEL3D_INTERACTION_STARTED);
    EXPECT_EQ(GetCapture(), chart);
    mouse(WM_MOUSEMOVE, c.x, c.y + w, MK_MBUTTON);
    expect_matrix_near(g->rot, turned(0, 180, before), 1e-9);
    const Notice* view = host_log.last(QEL3D_MSG_VIEW3D);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->window, (WPARAM)chart);
    // The host procedure copies the record before any answer can edit it. These lines therefore
    // compare the angles proposed in the notice with the angles the graph stored, which must agree
    // when the host does not answer.
    EXPECT_DOUBLE_EQ(g->xrotation, view->values[0]);
    EXPECT_DOUBLE_EQ(g->yrotation, view->values[1]);
    EXPECT_DOUBLE_EQ(g->zrotation, view->values[2]);
    mouse(WM_MBUTTONUP, c.x, c.y + w, 0);
    // There is one view notice for one move: the release at the same point must not send a second.
    const std::vector<UINT> want = { QEL3D_MSG_MODIFY_START, QEL3D_MSG_VIEW3D,
                                     QEL3D_MSG_MODIFY_END };
    EXPECT_EQ(interaction_messages(host_log), want);
    EXPECT_EQ(g->interaction_state, QEL3D_INTERACTION_IDLE);
    // A coordinate of -1 marks that no drag is in progress; both the last point and the anchor
    // must return to it.
    EXPECT_EQ(g->interaction_point.x, -1);
    EXPECT_EQ(g->interaction_anchor.y, -1);
    // The end made negative angles positive and redrew the same view.
    for (double r : { g->xrotation, g->yrotation, g->zrotation }) {
        EXPECT_GE(r, 0);
        EXPECT_LT(r, 360);
    }
    // Making an angle positive adds whole turns, so the numbers may change here but the matrix may
    // not.
    expect_matrix_near(g->rot, turned(0, 180, before), 1e-9);
    EXPECT_GE(host_log.count(QEL3D_MSG_PAINTED), 1);
}

TEST_F(ActionsWindow, ActionsSidewaysDragPastTheLeftEdgeTurnsByTheShortWay) {
    first_paint();
    const Qel3dMatrix before = g->rot;
    // The press is 5 pixels inside the area, at x 15, and the move goes to x -15. That is 30
    // pixels to the left, or -30 * 180 / 300 = -18 degrees. Reading the coordinate as an unsigned
    // 16-bit value would give 65521 and a quite different angle.
    const int x0 = g->graph_rect.x + 5, y = centre().y;
    mouse(WM_MBUTTONDOWN, x0, y, 0);
    // Captured, the mouse left of the window has a negative x.
    mouse(WM_MOUSEMOVE, -15, y, MK_MBUTTON);
    double degrees = -(x0 + 15) * 180.0 / g->graph_rect.width;
    expect_matrix_near(g->rot, turned(1, degrees, before), 1e-9);
    mouse(WM_MBUTTONUP, -15, y, 0);
}

TEST_F(ActionsWindow, ActionsAxisModeTurnsAboutTheDataAxisAndKeepsIt) {
    first_paint();
    const POINT c = centre();
    struct Case { UINT vk; int mode; };
    // The mode numbers double as column indices into the rotation matrix, which the checks below
    // depend on.
    const Case cases[] = { { 'X', 0 }, { 'Y', 1 }, { 'Z', 2 } };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "key " << (char)k.vk);
        // The key has to follow the press, because a new interaction starts in free mode. It is
        // let go again before the move, so the mode must outlast the key. The rotation is not
        // reset between rounds; each starts from where the last one ended.
        mouse(WM_MBUTTONDOWN, c.x, c.y, 0);
        key(k.vk, true);
        key(k.vk, false);
        EXPECT_EQ(g->interaction_mode, k.mode);
        const Qel3dMatrix before = g->rot;
        mouse(WM_MOUSEMOVE, c.x + 17, c.y + 23, MK_MBUTTON);
        ASSERT_EQ(host_log.count(QEL3D_MSG_VIEW3D) > 0, true);
        double moved = 0;
        for (int r = 0; r < 3; r++) {
            // The axis turned about keeps its direction; the others move.
            EXPECT_NEAR(g->rot.m[r][k.mode], before.m[r][k.mode], 1e-9);
            // The next column, wrapping from Z back to X, must change. Without this sum, a drag
            // that did nothing would pass the check above.
            moved += std::fabs(g->rot.m[r][(k.mode + 1) % 3] - before.m[r][(k.mode + 1) % 3]);
        }
        EXPECT_GT(moved, 1e-3);
        mouse(WM_MBUTTONUP, c.x + 17, c.y + 23, 0);
        // Clearing the log makes the notice check at the top of the next round count that round's
        // notices alone.
        host_log.notices.clear();
    }
}

TEST_F(ActionsWindow, ActionsEyeModeTurnsOnTheScreenAboutTheCentre) {
    first_paint();
    const POINT c = centre();
    mouse(WM_MBUTTONDOWN, c.x, c.y, 0);
    key('E', true);
    EXPECT_EQ(g->interaction_mode, QEL3D_ROTATE_ABOUT_EYE);
    // The sweep is measured around the projected cube centre, not the centre of the graph area, so
    // both moves are placed relative to it. They go from straight right of it to 45 degrees below
    // that, at offsets 40,0 and 40,40.
    const POINT o = cube_centre(g);
    mouse(WM_MOUSEMOVE, o.x + 40, o.y, MK_MBUTTON);   // starts the sweep
    // Taken after the first move, so that only the sweep between the two positions is compared.
    const Qel3dMatrix before = g->rot;
    mouse(WM_MOUSEMOVE, o.x + 40, o.y + 40, MK_MBUTTON);
    // The turn is about the screen's Z axis (view space), so R's third
    // row (the depth of every point) stays.
    for (int col = 0; col < 3; col++)
        EXPECT_NEAR(g->rot.m[2][col], before.m[2][col], 1e-9);
    EXPECT_GT(std::fabs(g->rot.m[0][0] - before.m[0][0]) +
                  std::fabs(g->rot.m[0][1] - before.m[0][1]),
              1e-3);
    mouse(WM_MBUTTONUP, o.x + 40, o.y + 40, 0);
}

TEST_F(ActionsWindow, ActionsRefusedNoticesLeaveTheViewAlone) {
    first_paint();
    const POINT c = centre();
    const double rotations[3] = { g->xrotation, g->yrotation, g->zrotation };
    const Qel3dMatrix before = g->rot;

    host_log.answer = [](UINT m, void* rec) {
        if (m == QEL3D_MSG_VIEW3D)
            ((Qel3dView3dInfo*)rec)->allow = 0;
    };
    mouse(WM_MBUTTONDOWN, c.x, c.y, 0);
    mouse(WM_MOUSEMOVE, c.x + 30, c.y + 30, MK_MBUTTON);
    // The notice is logged before the answer clears allow, so a refused move still counts as one.
    EXPECT_EQ(host_log.count(QEL3D_MSG_VIEW3D), 1);
    EXPECT_EQ(g->xrotation, rotations[0]);
    EXPECT_EQ(g->yrotation, rotations[1]);
    EXPECT_EQ(g->zrotation, rotations[2]);
    expect_matrix_near(g->rot, before, 0);
    mouse(WM_MBUTTONUP, c.x + 30, c.y + 30, 0);

    // A refused start: nothing runs, nothing ends.
    host_log = HostLog();
    // Replacing the whole log also removed the earlier answer, so from here on only the start is
    // refused.
    host_log.answer = [](UINT m, void* rec) {
        if (m == QEL3D_MSG_MODIFY_START)
            ((Qel3dModifyStartInfo*)rec)->allow = 0;
    };
    mouse(WM_MBUTTONDOWN, c.x, c.y, 0);
    EXPECT_EQ(g->interaction_state, QEL3D_INTERACTION_IDLE);
    mouse(WM_MOUSEMOVE, c.x + 30, c.y + 30, MK_MBUTTON);
    mouse(WM_MBUTTONUP, c.x + 30, c.y + 30, 0);
    // A refused start gets no matching end notice, and the later move and release are ignored
    // because the state stayed idle.
    const std::vector<UINT> want = { QEL3D_MSG_MODIFY_START };
    EXPECT_EQ(interaction_messages(host_log), want);
    EXPECT_EQ(g->xrotation, rotations[0]);
}

TEST_F(ActionsWindow, ActionsHostAnswersReplaceTheProposedValues) {
    first_paint();
    host_log.answer = [](UINT m, void* rec) {
        if (m == QEL3D_MSG_VIEW3D) {
            Qel3dView3dInfo* v = (Qel3dView3dInfo*)rec;
            v->xrotation = 10, v->yrotation = -20, v->zrotation = 30;
        } else if (m == QEL3D_MSG_VIEWPORT) {
            Qel3dViewportInfo* v = (Qel3dViewportInfo*)rec;
            v->scale = 500, v->xtranslate = 0.25, v->ytranslate = -0.125;
        }
    };
    const POINT c = centre();
    mouse(WM_MBUTTONDOWN, c.x, c.y, 0);
    mouse(WM_MOUSEMOVE, c.x + 5, c.y + 9, MK_MBUTTON);
    // The answered angles are stored as given, even the negative one. Only the end of the
    // interaction brings them into 0 to 360, so -20 becomes -20 + 360 = 340 after the release.
    EXPECT_EQ(g->xrotation, 10);
    EXPECT_EQ(g->yrotation, -20);
    EXPECT_EQ(g->zrotation, 30);
    mouse(WM_MBUTTONUP, c.x + 5, c.y + 9, 0);
    EXPECT_EQ(g->yrotation, 340);

    // The answered scale is held to the limit again.
    mouse(WM_MBUTTONDOWN, c.x, c.y, MK_CONTROL);
    mouse(WM_MOUSEMOVE, c.x, c.y + 20, MK_MBUTTON | MK_CONTROL);
    EXPECT_EQ(g->view_scale, kMaxViewScale);
    EXPECT_EQ(g->view_xtranslate, 0.25);
    EXPECT_EQ(g->view_ytranslate, -0.125);
    EXPECT_EQ(g->view_normalized, 0);
    mouse(WM_MBUTTONUP, c.x, c.y + 20, MK_CONTROL);
}

TEST_F(ActionsWindow, ActionsNonFiniteAnswersCountAsRefused) {
    first_paint();
    // One bad field is enough to refuse the whole answer. The same answer serves both drags: the
    // plain one sends the view notice, the Shift one the viewport notice.
    host_log.answer = [](UINT m, void* rec) {
        if (m == QEL3D_MSG_VIEW3D)
            ((Qel3dView3dInfo*)rec)->yrotation = NAN;
        if (m == QEL3D_MSG_VIEWPORT)
            ((Qel3dViewportInfo*)rec)->xtranslate = INFINITY;
    };
    const double y = g->yrotation, xt = g->view_xtranslate;
    const POINT c = centre();
    mouse(WM_MBUTTONDOWN, c.x, c.y, 0);
    mouse(WM_MOUSEMOVE, c.x + 5, c.y + 9, MK_MBUTTON);
    mouse(WM_MBUTTONUP, c.x + 5, c.y + 9, 0);
    mouse(WM_MBUTTONDOWN, c.x, c.y, MK_SHIFT);
    mouse(WM_MOUSEMOVE, c.x + 5, c.y + 9, MK_MBUTTON | MK_SHIFT);
    mouse(WM_MBUTTONUP, c.x + 5, c.y + 9, MK_SHIFT);
    // A stored NaN would fail this comparison, as NaN equals nothing, not even itself.
    EXPECT_EQ(g->yrotation, y);
    EXPECT_EQ(g->view_xtranslate, xt);
    // The matrix is checked as well as the stored translation, since an infinite value could have
    // reached the viewport even if the field had been put back.
    for (const double& v : g->viewport.m[0])
        EXPECT_TRUE(std::isfinite(v));
}

TEST_F(ActionsWindow, ActionsControlDragScalesAboutTheCentreOfTheVisibleWindow) {
    first_paint();
    const POINT c = centre();
    auto visible_centre = [this] {
        // The centre is worked out afresh from the graph's current scale and translation on each
        // call, so it can be compared before and after a step.
        double b[4] = { g->reference_box[0], g->reference_box[1], g->reference_box[2],
                        g->reference_box[3] };
        visible_box(g, b, g->view_scale, g->view_xtranslate, g->view_ytranslate);
        return std::make_pair(b[0] + b[2] / 2, b[1] + b[3] / 2);
    };
    const auto middle = visible_centre();
    mouse(WM_MBUTTONDOWN, c.x, c.y, MK_CONTROL);
    // Down by the window height: ten times the scale.
    mouse(WM_MOUSEMOVE, c.x + 7, c.y + g->height, MK_MBUTTON | MK_CONTROL);
    const Notice* port = host_log.last(QEL3D_MSG_VIEWPORT);
    ASSERT_NE(port, nullptr);
    // The scale is multiplied by 10 to the power of (vertical move / window height), so one height
    // gives 10. The 7 pixels sideways have no effect.
    EXPECT_NEAR(port->values[0], 10, 1e-9);
    EXPECT_NEAR(g->view_scale, 10, 1e-9);
    EXPECT_EQ(g->view_normalized, 0);
    EXPECT_NEAR(visible_centre().first, middle.first, 1e-9);
    EXPECT_NEAR(visible_centre().second, middle.second, 1e-9);
    // Twice the height further: 1000 is sent as the limit.
    mouse(WM_MOUSEMOVE, c.x + 7, c.y + 3 * g->height, MK_MBUTTON | MK_CONTROL);
    // The limit is applied before the notice goes out, so the host never sees the 10 * 100 = 1000
    // that the drag asked for.
    EXPECT_EQ(host_log.last(QEL3D_MSG_VIEWPORT)->values[0], kMaxViewScale);
    EXPECT_EQ(g->view_scale, kMaxViewScale);
    // Back up to where it began: scale 1 and no translation again.
    mouse(WM_MOUSEMOVE, c.x, c.y + 3 * g->height - std::lround(std::log10(30.0) * g->height),
          MK_MBUTTON | MK_CONTROL);
    // Steps build on the current scale, not on the press point, so the way back starts from the
    // held limit. With a limit of 30 and a height of 200 it is 295 pixels, giving 30 / 10^1.475,
    // about 1.005. The mouse is then still well below its start, and the release at c.y must not
    // add another step.
    mouse(WM_MBUTTONUP, c.x, c.y, MK_CONTROL);
    EXPECT_NEAR(g->view_scale, 1, 0.02);
    EXPECT_NEAR(visible_centre().first, middle.first, 1e-9);
}

TEST_F(ActionsWindow, ActionsShiftDragMovesTheChartWithTheMouse) {
    first_paint();
    const POINT c = centre();
    const POINT before = cube_centre(g);
    mouse(WM_MBUTTONDOWN, c.x, c.y, MK_SHIFT);
    mouse(WM_MOUSEMOVE, c.x + 20, c.y - 12, MK_MBUTTON | MK_SHIFT);
    const POINT after = cube_centre(g);
    // Both centres are rounded to whole pixels, hence the tolerance of 1.
    EXPECT_NEAR(after.x - before.x, 20, 1);
    EXPECT_NEAR(after.y - before.y, -12, 1);
    EXPECT_EQ(g->view_normalized, 0);
    EXPECT_EQ(host_log.count(QEL3D_MSG_VIEWPORT), 1);
    mouse(WM_MBUTTONUP, c.x + 20, c.y - 12, MK_SHIFT);
}

TEST_F(ActionsWindow, ActionsRubberBandOfHalfTheVisibleWindowDoublesTheScale) {
    first_paint();
    ASSERT_EQ(g->view_normalized, 1);
    const RECT v = visible_pixels(g);
    const int w = v.right - v.left, h = v.bottom - v.top;
    // The band leaves a quarter of the window on each side and covers half of it each way, so
    // filling the view with it needs a scale of 2. Integer division makes this slightly inexact.
    const POINT a = { v.left + w / 4, v.top + h / 4 };
    const POINT b = { a.x + w / 2, a.y + h / 2 };
    const POINT probe = { (a.x + b.x) / 2, b.y };   // on the band's lower edge
    // The colour must be read before the band exists, as it is the reference for both the inverted
    // and the restored pixel.
    const COLORREF under = window_pixel(chart, probe.x, probe.y);

    mouse(WM_LBUTTONDOWN, a.x, a.y, MK_CONTROL);
    EXPECT_EQ(g->interaction_state, QEL3D_INTERACTION_STARTED);
    // The band's bottom row lies one above the mouse. Moving to b.y + 1 puts it on the probe, and
    // moving to b.y lifts it off again.
    mouse(WM_MOUSEMOVE, b.x, b.y + 1, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(g->interaction_state, QEL3D_INTERACTION_ZOOMING);
    // The band's edge shows inverted; moving the band puts it back.
    EXPECT_EQ(window_pixel(chart, probe.x, probe.y), (~under) & 0xFFFFFF);
    mouse(WM_MOUSEMOVE, b.x, b.y, MK_LBUTTON | MK_CONTROL);
    EXPECT_EQ(window_pixel(chart, probe.x, probe.y), under);

    const double ref_w = g->reference_box[2];
    mouse(WM_LBUTTONUP, b.x, b.y, MK_CONTROL);
    // The moves only draw the band; the single viewport notice comes with the release.
    const std::vector<UINT> want = { QEL3D_MSG_MODIFY_START, QEL3D_MSG_VIEWPORT,
                                     QEL3D_MSG_MODIFY_END };
    EXPECT_EQ(interaction_messages(host_log), want);
    EXPECT_NEAR(g->view_scale, 2, 0.05);
    EXPECT_EQ(g->view_normalized, 0);
    // Zoomed, the reference box is kept and the band fills the view.
    EXPECT_EQ(g->reference_box[2], ref_w);
    const RECT shown = visible_pixels(g);
    EXPECT_NEAR(shown.right - shown.left, w, 3);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ActionsWindow, ActionsTinyRubberBandIsSentAtTheScaleLimit) {
    first_paint();
    const POINT c = centre();
    mouse(WM_LBUTTONDOWN, c.x, c.y, MK_CONTROL);
    mouse(WM_MOUSEMOVE, c.x + 2, c.y + 2, MK_LBUTTON | MK_CONTROL);
    mouse(WM_LBUTTONUP, c.x + 2, c.y + 2, MK_CONTROL);
    const Notice* port = host_log.last(QEL3D_MSG_VIEWPORT);
    ASSERT_NE(port, nullptr);
    // A band two pixels wide asks for a scale far beyond the limit, and the notice must already
    // carry the held value.
    EXPECT_EQ(port->values[0], kMaxViewScale);
}

TEST_F(ActionsWindow, ActionsLettingGoOfControlCancelsTheZoom) {
    first_paint();
    const POINT c = centre();
    // A point halfway along the bottom row, clear of the band's sides and corners.
    const POINT edge = { c.x + 20, c.y + 29 };   // the band's bottom row
    const COLORREF under = window_pixel(chart, edge.x, edge.y);
    mouse(WM_LBUTTONDOWN, c.x, c.y, MK_CONTROL);
    mouse(WM_MOUSEMOVE, c.x + 40, c.y + 30, MK_LBUTTON | MK_CONTROL);
    ASSERT_EQ(window_pixel(chart, edge.x, edge.y), (~under) & 0xFFFFFF);
    key(VK_CONTROL, false);
    EXPECT_EQ(g->interaction_state, QEL3D_INTERACTION_IDLE);
    EXPECT_EQ(window_pixel(chart, edge.x, edge.y), under);   // band erased
    // The button is still down when the zoom is cancelled, so its release arrives late and must
    // find nothing left to finish.
    mouse(WM_LBUTTONUP, c.x + 40, c.y + 30, 0);
    // Silently: no viewport notice, no end notice.
    const std::vector<UINT> want = { QEL3D_MSG_MODIFY_START };
    EXPECT_EQ(interaction_messages(host_log), want);
    EXPECT_EQ(g->view_scale, 1);
}

TEST_F(ActionsWindow, ActionsResetKeyNormalisesAndRedraws) {
    first_paint();
    // The zoomed state is written straight into the graph, so no notices precede those of the
    // reset.
    g->view_scale = 3;
    g->view_xtranslate = 0.2;
    g->view_normalized = 0;
    key('R', true);
    // A reset is a complete interaction of its own, so the host gets a start and an end around the
    // viewport notice although no drag took place.
    const std::vector<UINT> want = { QEL3D_MSG_MODIFY_START, QEL3D_MSG_VIEWPORT,
                                     QEL3D_MSG_MODIFY_END };
    EXPECT_EQ(interaction_messages(host_log), want);
    const Notice* port = host_log.last(QEL3D_MSG_VIEWPORT);
    EXPECT_EQ(port->values[0], 1);
    EXPECT_EQ(port->values[1], 0);
    EXPECT_EQ(port->values[2], 0);
    EXPECT_EQ(g->view_scale, 1);
    EXPECT_EQ(g->view_xtranslate, 0);
    EXPECT_EQ(g->view_normalized, 1);
    EXPECT_GE(host_log.count(QEL3D_MSG_PAINTED), 1);
    EXPECT_EQ(GetFocus(), chart);
}

TEST_F(ActionsWindow, ActionsEscapeWhileDraggingPutsTheViewBack) {
    first_paint();
    const POINT c = centre();
    const double x = g->xrotation, y = g->yrotation, z = g->zrotation;
    mouse(WM_MBUTTONDOWN, c.x, c.y, 0);
    mouse(WM_MOUSEMOVE, c.x + 50, c.y + 20, MK_MBUTTON);
    // Guards the checks below: if the drag had not turned the view, they would pass without Escape
    // restoring anything.
    ASSERT_NE(g->yrotation, y);
    key(VK_ESCAPE, true);
    // Exact equality is expected because the saved angles are put back, not reached by turning the
    // other way.
    EXPECT_EQ(g->xrotation, x);
    EXPECT_EQ(g->yrotation, y);
    EXPECT_EQ(g->zrotation, z);
    EXPECT_EQ(g->interaction_state, QEL3D_INTERACTION_IDLE);
    // Escape sends the end notice itself, unlike a zoom cancelled by letting go of Control. The
    // later button release must not send a second one.
    EXPECT_EQ(host_log.count(QEL3D_MSG_MODIFY_END), 1);
    mouse(WM_MBUTTONUP, c.x + 50, c.y + 20, 0);
    EXPECT_EQ(host_log.count(QEL3D_MSG_MODIFY_END), 1);
}

TEST_F(ActionsWindow, ActionsEscapeWithoutAnInteractionChangesNothing) {
    first_paint();
    // If Escape restored saved angles without checking for an interaction, it would overwrite this
    // value.
    g->yrotation = 33;   // differs from anything saved earlier
    mouse(WM_MBUTTONDOWN, g->graph_rect.x - 5, 2, 0);   // outside: nothing starts
    key(VK_ESCAPE, true);
    mouse(WM_MBUTTONUP, g->graph_rect.x - 5, 2, 0);
    EXPECT_EQ(g->yrotation, 33);
    EXPECT_TRUE(interaction_messages(host_log).empty());
}

TEST_F(ActionsWindow, ActionsMiddlePressOutsideTheGraphAreaStartsNothing) {
    first_paint();
    const double y = g->yrotation;
    // This is x 312, outside the graph area but still inside the 320-pixel window, so the chart
    // does receive the press. The move then enters the area at x 232, and still nothing may start:
    // the press position decides.
    const int x = g->graph_rect.x + g->graph_rect.width + 2;   // right of the area
    mouse(WM_MBUTTONDOWN, x, g->graph_rect.y + 5, 0);
    EXPECT_EQ(g->interaction_state, QEL3D_INTERACTION_IDLE);
    mouse(WM_MOUSEMOVE, x - 80, g->graph_rect.y + 40, MK_MBUTTON);
    mouse(WM_MBUTTONUP, x - 80, g->graph_rect.y + 40, 0);
    EXPECT_EQ(g->yrotation, y);
    EXPECT_TRUE(interaction_messages(host_log).empty());
}

TEST_F(ActionsWindow, ActionsLeftAndRightTogetherRotateLikeTheMiddleButton) {
    first_paint();
    const POINT c = centre();
    const Qel3dMatrix before = g->rot;
    mouse(WM_LBUTTONDOWN, c.x, c.y, 0);
    // The second button starts the rotation because the first is reported as held. The list at the
    // end also shows that this right press asks for no properties.
    mouse(WM_RBUTTONDOWN, c.x, c.y, MK_LBUTTON);
    EXPECT_EQ(g->interaction_state, QEL3D_INTERACTION_STARTED);
    mouse(WM_MOUSEMOVE, c.x, c.y + g->graph_rect.width, MK_LBUTTON | MK_RBUTTON);
    expect_matrix_near(g->rot, turned(0, 180, before), 1e-9);
    // Letting go of either button ends the rotation. The release is a full graph width away from
    // the last move, yet it adds no further turn, and the right button's release adds no notice.
    mouse(WM_LBUTTONUP, c.x, c.y, MK_RBUTTON);
    EXPECT_EQ(g->interaction_state, QEL3D_INTERACTION_IDLE);
    mouse(WM_RBUTTONUP, c.x, c.y, 0);
    const std::vector<UINT> want = { QEL3D_MSG_MODIFY_START, QEL3D_MSG_VIEW3D,
                                     QEL3D_MSG_MODIFY_END };
    EXPECT_EQ(interaction_messages(host_log), want);
}

TEST_F(ActionsWindow, ActionsRightClickAsksForPropertiesAtThePoint) {
    first_paint();
    mouse(WM_RBUTTONDOWN, 42, 57, 0);
    // The request comes with the press, not the release, and carries the window coordinates
    // unchanged.
    const Notice* p = host_log.last(QEL3D_MSG_PROPERTIES);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x, 42);
    EXPECT_EQ(p->y, 57);
    mouse(WM_RBUTTONUP, 42, 57, 0);
}

TEST_F(ActionsWindow, ActionsNothingHappensBeforeTheFirstDrawing) {
    // The fixture holds repainting and has not painted yet, so the graph is still undrawn here.
    ASSERT_EQ(g->drawn_once, 0);
    const POINT c = centre();
    Qel3dCallAction(g, QEL3D_ACTION_MODIFY_START, c.x, c.y);
    Qel3dCallAction(g, QEL3D_ACTION_RESET, c.x, c.y);
    EXPECT_EQ(g->interaction_state, QEL3D_INTERACTION_IDLE);
    EXPECT_TRUE(host_log.notices.empty());
    // Unknown codes and no graph are ignored once drawn, too.
    first_paint();
    for (int code : { -1, 13, 99, 105, 1000 })
        Qel3dCallAction(g, code, c.x, c.y);
    Qel3dCallAction(nullptr, QEL3D_ACTION_RESET, c.x, c.y);
    EXPECT_TRUE(interaction_messages(host_log).empty());
}

TEST_F(ActionsWindow, ActionsCubePreviewDrawsOnlyTheFeedback) {
    first_paint();
    ASSERT_EQ(g->preview_method, 0);
    const POINT c = centre();
    // Created after the first paint, so the chart's own drawing is not recorded, and before the
    // press, so the first preview is. Forwarding still lets the calls reach the window, which the
    // pixel count below needs.
    RecordingDevice rec(g, RecordingDevice::Forward);
    mouse(WM_MBUTTONDOWN, c.x, c.y, 0);
    // The first preview clears the inner graph area and draws the cube.
    const Qel3dRect in = inner_graph_area(g);
    const DeviceCall* fill = rec.first(DevOp::fillrectangle);
    ASSERT_NE(fill, nullptr) << rec.dump();
    EXPECT_EQ(fill->ints, (std::vector<int>{ in.x, in.y, in.width, in.height }));
    // A cube has 12 edges, so one preview draws at least 12 lines. A later one draws at least 24:
    // 12 to paint the old cube over and 12 for the new.
    EXPECT_GE(rec.count(DevOp::drawline), 12);
    rec.clear();
    mouse(WM_MOUSEMOVE, c.x + 10, c.y + 10, MK_MBUTTON);
    // Later previews paint the old cube over and draw the new one, and
    // draw nothing of the chart itself.
    EXPECT_EQ(rec.count(DevOp::fillrectangle), 0);
    EXPECT_GE(rec.count(DevOp::drawline), 24);
    EXPECT_EQ(rec.count(DevOp::plot_fillpolygon), 0);
    EXPECT_EQ(host_log.count(QEL3D_MSG_PAINTED), 0);
    // Feedback lines in the foreground colour inside the area on screen.
    HBITMAP surface = platform_window_surface(chart);
    ASSERT_NE(surface, nullptr);
    int dark = 0;
    // The first preview cleared this area, so black pixels found in it come from the feedback and
    // not from the chart.
    for (int y = in.y; y < in.y + in.height; y++)
        for (int x = in.x; x < in.x + in.width; x++)
            dark += window_pixel(chart, x, y) == 0;
    EXPECT_GT(dark, 100);
    mouse(WM_MBUTTONUP, c.x + 10, c.y + 10, 0);
}

TEST_F(ActionsWindow, ActionsFullPreviewRedrawsTheChartOnEveryMove) {
    // The argument list ends with a 0 after the last name and value pair.
    Qel3dSetValues(g, PREVIEW_METHOD, 100, 0);
    first_paint();
    const POINT c = centre();
    mouse(WM_MBUTTONDOWN, c.x, c.y, 0);
    // The press may already have painted a preview, so the move is measured against the count at
    // this point.
    int painted = host_log.count(QEL3D_MSG_PAINTED);
    RecordingDevice rec(g, RecordingDevice::Forward);
    mouse(WM_MOUSEMOVE, c.x + 10, c.y + 10, MK_MBUTTON);
    EXPECT_EQ(host_log.count(QEL3D_MSG_PAINTED), painted + 1);
    EXPECT_GT(rec.count(DevOp::plot_fillpolygon), 0);
    mouse(WM_MBUTTONUP, c.x + 10, c.y + 10, 0);
}

TEST_F(ActionsWindow, ActionsChangingTheRotationModePreviewsOnlyWhenItChanges) {
    first_paint();
    const POINT c = centre();
    mouse(WM_MBUTTONDOWN, c.x, c.y, 0);
    ASSERT_EQ(g->interaction_mode, QEL3D_ROTATE_FREE);
    // Created after the press, so the preview that the press draws is not counted.
    RecordingDevice rec(g, RecordingDevice::Forward);
    key('N', true);   // free already
    EXPECT_EQ(rec.count(DevOp::drawline), 0);
    key('Z', true);
    EXPECT_EQ(g->interaction_mode, QEL3D_ROTATE_ABOUT_Z);
    EXPECT_GE(rec.count(DevOp::drawline), 12);
    mouse(WM_MBUTTONUP, c.x, c.y, 0);
    // A new interaction starts in free mode again.
    mouse(WM_MBUTTONDOWN, c.x, c.y, 0);
    EXPECT_EQ(g->interaction_mode, QEL3D_ROTATE_FREE);
    mouse(WM_MBUTTONUP, c.x, c.y, 0);
}

TEST_F(ActionsWindow, ActionsAltHeldJoinsTheMouseModifiers) {
    first_paint();
    // The first modifier, 16, is MK_MBUTTON; 32 is the bit that a held Alt key adds. The injected
    // move carries only MK_MBUTTON, so the engine must add the Alt bit itself for this binding to
    // match instead of the plain rotation.
    ASSERT_EQ(Qel3dSetAction(g, WM_MOUSEMOVE, 16 | 32, 0, QEL3D_ACTION_SCALE), 1);
    const POINT c = centre();
    mouse(WM_MBUTTONDOWN, c.x, c.y, 0);
    key(VK_MENU, true);
    mouse(WM_MOUSEMOVE, c.x, c.y + 30, MK_MBUTTON);
    key(VK_MENU, false);
    EXPECT_EQ(host_log.count(QEL3D_MSG_VIEWPORT), 1);
    EXPECT_EQ(host_log.count(QEL3D_MSG_VIEW3D), 0);
    mouse(WM_MBUTTONUP, c.x, c.y + 30, 0);
}

TEST_F(ActionsWindow, ActionsCubePreviewOverALoadedImageDrawsOnlyTheNewCube) {
    // A 1 x 1 bitmap as the graph area's loaded image.
    HGLOBAL dib = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(BITMAPINFOHEADER) + 4);
    BITMAPINFOHEADER* h = (BITMAPINFOHEADER*)GlobalLock(dib);
    h->biSize = sizeof(BITMAPINFOHEADER);
    h->biWidth = h->biHeight = 1;
    h->biPlanes = 1;
    h->biBitCount = 24;
    GlobalUnlock(dib);
    ASSERT_EQ(set_loaded_image_dib(&g->graph_image, dib), 1);
    first_paint();
    const POINT c = centre();
    mouse(WM_MBUTTONDOWN, c.x, c.y, 0);
    RecordingDevice rec(g, RecordingDevice::Forward);
    mouse(WM_MOUSEMOVE, c.x + 10, c.y + 10, MK_MBUTTON);
    ASSERT_EQ(rec.count(DevOp::drawimage), 1);
    EXPECT_EQ(rec.first(DevOp::drawimage)->object, &g->graph_image);
    // The image painted the old cube over: only the new one is drawn.
    EXPECT_GE(rec.count(DevOp::drawline), 12);
    // Fewer than 24 lines proves that the old cube was not drawn over as well; the room above 12
    // allows a few extra feedback lines.
    EXPECT_LE(rec.count(DevOp::drawline), 15);
    mouse(WM_MBUTTONUP, c.x + 10, c.y + 10, 0);
}
