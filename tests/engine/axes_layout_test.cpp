// axes_layout_test.cpp - which cube edges carry annotation for a view and
// an annotation position, what the layouts measure (label lengths, titles,
// the projected box) and what the drawings tick for each method.
#include "view_test_util.h"
#include "recording_device.h"

#include "render/axes.h"
#include "render/axis_annotation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using viewtest::ViewGraph;

// Over a 5 x 5 grid this runs from 0 at (0, 0) to 6 at (4, 4), and no two neighbours are equal.
double ramp(int i, int j) { return i + j * 0.5; }

// Reads the flags as they stand, so the graph needs its data and view first. Edges come out in
// ascending order, which lets callers compare the result with a literal list.
std::vector<int> annotated_edges(const Qel3dGraph* g)
{
    std::vector<int> out;
    for (int e = 0; e < 12; e++)
        if (g->edge_flags[e][1])
            out.push_back(e);
    return out;
}

TEST(AxesEdges, AnnotatedEdgesFollowTheView)
{
    struct Case { const char* what; double xrot, zrot; int xpos; std::vector<int> edges; };
    const Case cases[] = {
        // R = identity: the eye straight above, only the ceiling is seen.
        { "from above", 90, 0, 0, { 1, 3, 5, 7 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ViewGraph v;
        // The view and the annotation position go in before grid(), because the edge flags are
        // read straight after it with no further call in between.
        v.g->xrotation = c.xrot, v.g->yrotation = 0, v.g->zrotation = c.zrot;
        v.g->xanno_position = c.xpos;
        v.grid(5, 5, 0, 0, 1, 1, ramp);
        EXPECT_EQ(annotated_edges(v.g), c.edges);
    }
    // Three faces seen: the outline edges, two per axis, none at the
    // corner nearest to the eye or the one farthest from it.
    ViewGraph v;
    v.grid(5, 5, 0, 0, 1, 1, ramp);
    // Both searches start at corner 0. A larger z in cube_corners is nearer to the eye, and the
    // strict comparisons keep the lower index on a tie.
    int nearest = 0, farthest = 0;
    for (int c = 1; c < 8; c++) {
        nearest = v.g->cube_corners[c].z > v.g->cube_corners[nearest].z ? c : nearest;
        farthest = v.g->cube_corners[c].z < v.g->cube_corners[farthest].z ? c : farthest;
    }
    std::vector<int> edges = annotated_edges(v.g);
    // The nearest and the farthest corner are opposite and touch three edges each, so 12 - 3 - 3 =
    // 6 edges are left for the outline.
    ASSERT_EQ(edges.size(), 6u);
    // Edges are numbered in fours by axis: 0 to 3 run along X, 4 to 7 along Y and 8 to 11 along Z,
    // so e / 4 is the axis.
    for (int a = 0; a < 3; a++)
        EXPECT_EQ(std::count_if(edges.begin(), edges.end(), [a](int e) { return e / 4 == a; }), 2);
    for (int e : edges)
        for (int k = 0; k < 2; k++)
            EXPECT_TRUE(qel3d_cube_edges[e][k] != nearest && qel3d_cube_edges[e][k] != farthest)
                << "edge " << e;
    ViewGraph top;
    top.g->xrotation = 90, top.g->yrotation = 0, top.g->zrotation = 0;
    top.grid(5, 5, 0, 0, 1, 1, ramp);
    // Just the ceiling, face 5, is flagged 1. The four sides get 2 like the floor, although the
    // eye stands neither before nor behind them.
    for (int f = 0; f < 6; f++)
        EXPECT_EQ(top.g->face_flags[f], f == 5 ? 1 : 2) << "face " << f;
}

// Squared distance from the eye (unit cube) to the middle of edge e.
double eye_distance(const Qel3dGraph* g, int e)
{
    const signed char* a = qel3d_cube_corners[qel3d_cube_edges[e][0]];
    const signed char* b = qel3d_cube_corners[qel3d_cube_edges[e][1]];
    // The corners are at -1 and +1 while the eye is held in scaled units, so each coordinate is
    // divided by its scale first. Without this a stretched axis would distort which edge counts as
    // nearer.
    const double eye[3] = { g->eye.x / g->xscale_norm, g->eye.y / g->yscale_norm,
                            g->eye.z / g->zscale_norm };
    double d = 0;
    // The midpoint is the mean of the two ends: along the edge's own axis -1 and +1 give 0, across
    // it the shared coordinate stays. The root is left out because the distances are only
    // compared.
    for (int k = 0; k < 3; k++)
        d += ((a[k] + b[k]) * 0.5 - eye[k]) * ((a[k] + b[k]) * 0.5 - eye[k]);
    return d;
}

TEST(AxesEdges, PositionsKeepTheNearOrFarEdgeOrNone)
{
    // A graph with the default position supplies both X edges. Which one is near is worked out
    // from the geometry, so the expected lists do not depend on fixed edge numbers.
    ViewGraph both;
    both.grid(5, 5, 0, 0, 1, 1, ramp);
    std::vector<int> x_edges;
    for (int e : annotated_edges(both.g))
        if (e < 4)
            x_edges.push_back(e);
    ASSERT_EQ(x_edges.size(), 2u);
    bool first_nearer = eye_distance(both.g, x_edges[0]) < eye_distance(both.g, x_edges[1]);
    int near_edge = first_nearer ? x_edges[0] : x_edges[1];
    int far_edge = first_nearer ? x_edges[1] : x_edges[0];
    struct Case { int position; std::vector<int> x; };
    // Position 1 keeps the near edge, 2 the far one, 3 neither and 0 both.
    const Case cases[] = { { 1, { near_edge } }, { 2, { far_edge } }, { 3, {} }, { 0, x_edges } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        ViewGraph v;
        v.g->xanno_position = c.position;
        v.grid(5, 5, 0, 0, 1, 1, ramp);
        std::vector<int> x;
        for (int e : annotated_edges(v.g))
            if (e < 4)
                x.push_back(e);
        EXPECT_EQ(x, c.x);
        int others = int(annotated_edges(v.g).size() - x.size());
        EXPECT_EQ(others, 4);   // Y and Z keep theirs
    }
}

TEST(AxesEdges, NearAndFarKeepBothEdgesAtOneDistance)
{
    ViewGraph v;
    v.grid(5, 5, 0, 0, 1, 1, ramp);
    for (int position = 1; position <= 2; position++) {
        SCOPED_TRACE(position);
        // Clears what the view chose and marks just two edges by hand, so that the eye position
        // passed below alone decides the outcome.
        for (auto& f : v.g->edge_flags)
            f[1] = 0;
        v.g->edge_flags[0][1] = v.g->edge_flags[1][1] = 1;   // at z = -1 and z = +1
        // With its last coordinate at 0 the eye is as far from z = -1 as from z = +1, and a tie
        // must drop neither edge. Both flags have to survive this call, since the next one starts
        // from them.
        apply_annotation_position(v.g, position, 0, 3, 0, -5, 0);
        EXPECT_EQ(annotated_edges(v.g), (std::vector<int>{ 0, 1 }));
        apply_annotation_position(v.g, position, 0, 3, 0, -5, 3);   // nearer to edge 1
        EXPECT_EQ(annotated_edges(v.g), (std::vector<int>{ position == 1 ? 1 : 0 }));
    }
}

// Ticks of the X axis alone on its annotated edges (stroke text draws
// polylines, so the single lines are the ticks).
int x_ticks(Qel3dGraph* g)
{
    // The recorder has to exist before the drawing starts. Callers set the Y and Z positions to 3
    // first, otherwise the ticks of those axes would be counted too.
    RecordingDevice rec(g);
    draw_axes_3d(g);
    return rec.count(DevOp::plot_drawline);
}

TEST(AxesMethods, ValueLabelsOutsideTheAxisAreNeitherDrawnNorMeasured)
{
    ViewGraph v;
    v.g->yanno_position = v.g->zanno_position = 3;
    Qel3dValueLabel a = { 1.5, (char*)"" }, b = { 2.5, (char*)"bb" },
                    far_out = { 99, (char*)"far beyond the axis" };
    // The null pointer ends the list. X runs from 0 to 4, so 1.5 and 2.5 lie on the axis and 99
    // does not.
    Qel3dValueLabel* list[] = { &a, &b, &far_out, nullptr };
    Qel3dSetValues(v.g, XVALUE_LABELS, list, XANNO_METHOD, 3, 0);
    v.grid(5, 5, 0, 0, 1, 1, ramp);
    int lengths[3];
    axis_label_lengths(v.g, lengths);
    // The longest text on the axis is "bb". Had the label at 99 been measured, its 19 characters
    // would have been the result.
    EXPECT_EQ(lengths[0], 2);
    int edges = int(annotated_edges(v.g).size());
    ASSERT_EQ(edges, 2);
    EXPECT_EQ(x_ticks(v.g), 2 * edges);   // the empty text still gets its tick
    EXPECT_EQ(v.g->axis[0].first_value, 1.5);
}

TEST(AxesMethods, DataLabelsTickTheVisibleColumns)
{
    ViewGraph v;
    v.g->yanno_position = v.g->zanno_position = 3;
    const char* names[] = { "one", "two", "three", nullptr };   // fewer than the columns
    Qel3dSetValues(v.g, XDATA_LABELS, names, XANNO_METHOD, 2, 0);
    v.grid(5, 5, 0, 0, 1, 1, ramp);
    int lengths[3];
    axis_label_lengths(v.g, lengths);
    // "three" is the longest name. With five columns and three names, the last two columns get
    // neither label nor tick.
    EXPECT_EQ(lengths[0], 5);
    EXPECT_EQ(x_ticks(v.g), 3 * int(annotated_edges(v.g).size()));
}

TEST(AxesMethods, DataLabelsOfPointDataAnnotateNothing)
{
    ViewGraph v;
    v.g->yanno_position = v.g->zanno_position = 3;
    const char* names[] = { "one", "two", nullptr };
    Qel3dSetValues(v.g, XDATA_LABELS, names, XANNO_METHOD, 2, 0);
    Qel3dData* d = Qel3dDataCreatePoint(1, 3, -999, 1);
    ASSERT_NE(d, nullptr);
    for (int k = 0; k < 3; k++)
        d->point.series[0].points[k] = { double(k), double(k % 2), k + 1.0 };
    v.take(d);
    int lengths[3];
    axis_label_lengths(v.g, lengths);
    // The names have three characters each, so a 0 here shows that they were ignored rather than
    // measured.
    EXPECT_EQ(lengths[0], 0);
    EXPECT_EQ(x_ticks(v.g), 0);
}

TEST(AxesMethods, ValuesAlternateLabelledAndMinorTicks)
{
    ViewGraph v;
    v.g->yanno_position = v.g->zanno_position = 3;
    v.grid(5, 5, 0, 0, 1, 1, ramp);   // x from 0 to 4
    const Qel3dAxisState& x = v.g->axis[0];
    ASSERT_GT(x.step, 0);
    // Ticks sit at the multiples of half a step. With a step of 1 on 0 to 4, b is 0.5 and the
    // multiples 0 to 8 give 9 ticks per edge. The 1e-9 keeps an end that rounding has pushed just
    // past its multiple.
    double b = x.step / 2;
    int per_edge = int(std::floor(x.max / b + 1e-9) - std::ceil(x.min / b - 1e-9)) + 1;
    EXPECT_EQ(x_ticks(v.g), per_edge * int(annotated_edges(v.g).size()));
    EXPECT_LE(x.first_value - x.min, x.step / 2);
}

TEST(AxesLayout, TitleTakesRoomBeyondTheLabels)
{
    double plain[4], titled[4], data[6];
    ViewGraph v;
    v.grid(5, 5, 0, 0, 1, 1, ramp);
    // The box is filled as left, top, width and height. The same graph is measured again after the
    // title is set, so the title is the one difference between the two results.
    layout_axes_3d(v.g, plain, data);
    Qel3dSetValues(v.g, XAXIS_TITLE, "Distance along the field", 0);
    layout_axes_3d(v.g, titled, data);
    // The factor 0.002 turns a stroke size into cube units: 80 becomes 0.16.
    EXPECT_GT(v.g->axis[0].title_offset, v.g->axis_title_font.stroke_size * 0.002);
    EXPECT_GT(titled[2] * titled[3], plain[2] * plain[3] * 1.01);
    // Every corner of the cube still lies in the box.
    for (const Qel3dPoint& p : v.g->cube_corners) {
        EXPECT_GE(p.x, titled[0] - 1e-9);
        EXPECT_LE(p.x, titled[0] + titled[2] + 1e-9);
        // The corners have y upward and the box has it downward, hence the changed sign.
        EXPECT_GE(-p.y, titled[1] - 1e-9);
        EXPECT_LE(-p.y, titled[1] + titled[3] + 1e-9);
    }
}

TEST(AxesLayout, BarChartZAxisEndsAtTheData)
{
    ViewGraph v;
    v.g->type = 1;
    v.g->draw_mesh = 0;
    // The values run from 0.3 to 0.3 + 3.3 + 2.1 = 5.7. Neither is a round number, so an axis
    // rounded outward would no longer match the data.
    v.grid(4, 4, 0, 0, 1, 1, [](int i, int j) { return 0.3 + i * 1.1 + j * 0.7; });
    double lo[3], hi[3];
    axis_data_ranges(v.g, lo, hi);
    EXPECT_DOUBLE_EQ(v.g->axis[2].min, lo[2]);
    EXPECT_DOUBLE_EQ(v.g->axis[2].max, hi[2]);
}

TEST(AxesLayout, FlatLabelsAndTitlesWidenTheFrame)
{
    ViewGraph v({ 0, 0, 300, 300 });
    // Contours without the mesh make the chart flat, which is what layout_axes_flat measures.
    v.g->draw_mesh = 0;
    v.g->draw_contours = 1;
    Qel3dSetValues(v.g, XAXIS_TITLE, "x", YAXIS_TITLE, "y", 0);
    v.grid(5, 5, 0, 0, 1, 1, ramp);
    double box[4], data[6];
    layout_axes_flat(v.g, box, data);
    double hx = v.g->xscale_norm, hy = v.g->yscale_norm;
    double s = v.g->axis_font.stroke_size * 0.002;
    EXPECT_LT(box[0], -hx - 0.65 * s);             // Y labels and title on the left
    EXPECT_LT(box[1], -hy - 1.65 * s);             // X labels and title below
    EXPECT_GT(v.g->axis[0].step, 0);
    EXPECT_GT(v.g->axis[1].step, 0);
    // A level label reaches 1.65 s from the axis, a gap of 0.65 s plus its height s. The title
    // follows after another 0.25 s, so with s = 0.16 its offset is 0.304.
    EXPECT_NEAR(v.g->axis[0].title_offset, 0.25 * s + 1.65 * s, 1e-12);
}

}  // namespace

namespace {

TEST(AxesContext, DrawingThroughAMappedContextPutsItBack)
{
    ViewGraph v;
    v.grid(5, 5, 0, 0, 1, 1, ramp);
    HFONT font = CreateFontA(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Sans");
    HGDIOBJ old_font = SelectObject(v.dc, font);
    // The mode comes first, because GDI ignores extents set while a fixed mapping mode is in
    // force.
    SetMapMode(v.dc, MM_ANISOTROPIC);
    SetWindowExtEx(v.dc, 200, 100, nullptr);
    SetViewportExtEx(v.dc, 400, 300, nullptr);
    SetWindowOrgEx(v.dc, 5, 6, nullptr);
    SetViewportOrgEx(v.dc, 7, 8, nullptr);
    // Kept outside the block so that the count is still there once the recorder is gone and the
    // context is checked.
    int ticks = 0;
    {
        RecordingDevice rec(v.g);
        draw_axes_3d(v.g);
        ticks = rec.count(DevOp::plot_drawline);
    }
    // Without any drawing the context would be unchanged anyway and the checks below would prove
    // nothing.
    EXPECT_GT(ticks, 0);
    EXPECT_EQ(GetMapMode(v.dc), MM_ANISOTROPIC);
    SIZE we, ve;
    POINT wo, vo;
    GetWindowExtEx(v.dc, &we);
    GetViewportExtEx(v.dc, &ve);
    GetWindowOrgEx(v.dc, &wo);
    GetViewportOrgEx(v.dc, &vo);
    EXPECT_EQ(we.cx, 200);
    EXPECT_EQ(we.cy, 100);
    EXPECT_EQ(ve.cx, 400);
    EXPECT_EQ(ve.cy, 300);
    EXPECT_EQ(wo.x, 5);
    EXPECT_EQ(wo.y, 6);
    EXPECT_EQ(vo.x, 7);
    EXPECT_EQ(vo.y, 8);
    EXPECT_EQ(GetCurrentObject(v.dc, OBJ_FONT), (HGDIOBJ)font);
    // A font must not be deleted while it is selected into a context, so the old one goes back
    // first.
    SelectObject(v.dc, old_font);
    DeleteObject(font);
}

}  // namespace

namespace {

TEST(AxesPlacement, LabelOffsetsAndReachPerTurn)
{
    // s is the text height and w its width. The quarter turn is stored from bit 2 of the flags.
    // Level text reaches 0.65 s + s = 0.165 from the axis, upright text 0.65 s + w = 0.465.
    const double s = 0.1, w = 0.4;
    struct Case { int flags; double x, y, reach; };
    const Case cases[] = {
        { 0 << 2, -0.5 * w, 1.15 * s, 1.65 * s },
        { 1 << 2, 0, 0.65 * s, 0.65 * s + w },
        { 2 << 2, 0.5 * w, 1.15 * s, 1.65 * s },
        { 3 << 2, 0, w + 0.65 * s, 0.65 * s + w },
        { 0 << 2 | QEL3D_ANNO_NEGATIVE, -0.5 * w, -1.15 * s, 1.65 * s },
        { 1 << 2 | QEL3D_ANNO_NEGATIVE, 0, -w - 0.65 * s, 0.65 * s + w },
        { 3 << 2 | QEL3D_ANNO_NEGATIVE, 0, -0.65 * s, 0.65 * s + w },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "flags " << c.flags);
        Qel3dMatrix m;
        EXPECT_NEAR(label_placement(&m, s, w, c.flags), c.reach, 1e-12);
        Qel3dPoint o = { 0, 0, 0, 1 };
        // Sending the origin through the matrix leaves just its translation, which is where the
        // text starts.
        transform_point(&m, &o, &o);
        EXPECT_NEAR(o.x, c.x, 1e-12);
        EXPECT_NEAR(o.y, c.y, 1e-12);
    }
}

TEST(AxesTitles, FontRotationZeroDrawsTitlesAsFlatText)
{
    for (int rotation : { 0, 2 }) {
        SCOPED_TRACE(rotation);
        ViewGraph v;
        v.g->use_truetype = 1;
        v.g->xanno_method = v.g->yanno_method = v.g->zanno_method = 0;   // titles alone
        v.g->font_rotation = rotation;
        Qel3dSetValues(v.g, XAXIS_TITLE, "Width", 0);
        v.grid(5, 5, 0, 0, 1, 1, ramp);
        v.g->font_rotation = rotation;
        RecordingDevice rec(v.g);
        draw_axes_3d(v.g);
        int edges = 0;
        // Only the X axis has a title, so its four edges are the ones to count: one string is
        // expected for each that is annotated.
        for (int e = 0; e < 4; e++)
            edges += v.g->edge_flags[e][1];
        ASSERT_GT(edges, 0);
        if (rotation == 0) {
            EXPECT_EQ(rec.count(DevOp::drawstring) + rec.count(DevOp::drawstring_aligned), edges);
        } else {
            // Outline text turned into the cube face, no flat string.
            EXPECT_EQ(rec.count(DevOp::drawstring) + rec.count(DevOp::drawstring_aligned), 0);
        }
    }
}

}  // namespace

namespace {

TEST(AxesFlat, TicksStayWithinTheFrameWhenAnEndKeepsItsData)
{
    // Ends a quarter step or more from a half-step multiple stay at the
    // data (5 here); the ticks must still stop at the frame's ends.
    struct Case { double x0, xstep; int nx; };
    // The X data run from 5 to 100, from 0 to 93 and from -7 to 7.
    const Case cases[] = { { 5, 5, 20 }, { 0, 4.65, 21 }, { -7, 1, 15 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x0 << " step " << c.xstep);
        ViewGraph v({ 0, 0, 300, 300 });
        v.g->draw_mesh = 0;
        v.g->draw_contours = 1;
        // With the Y axis hidden, the single lines recorded are X ticks alone and can be held
        // against the left and right ends.
        v.g->yaxis_show = 0;
        v.grid(c.nx, 5, c.x0, 0, c.xstep, 1, ramp);
        ASSERT_TRUE(is_flat_chart(v.g));
        Qel3dMatrix m;
        cube_matrix(v.g, &m);
        // The frame's lower corners go through the same cube matrix as the chart, which gives the
        // limits in device pixels.
        POINT left = project_to_device(&m, -1, -1, 0), right = project_to_device(&m, 1, -1, 0);
        RecordingDevice rec(v.g);
        draw_axes_flat(v.g);
        std::vector<DeviceCall> ticks = rec.calls(DevOp::plot_drawline);
        // Guards the loop below, which would pass without checking anything if no tick had been
        // drawn.
        ASSERT_GE(ticks.size(), 3u);
        for (const DeviceCall& t : ticks) {
            EXPECT_GE(t.ints[0], left.x) << t.str();
            EXPECT_LE(t.ints[0], right.x) << t.str();
        }
    }
}

}  // namespace
