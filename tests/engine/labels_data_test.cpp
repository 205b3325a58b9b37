// labels_data_test.cpp - chart labels attached to data: the attach point
// by data coordinate and by grid index, the room they take on the Z axis,
// the leader line from the attach point to the label's foot, hiding, the
// sorted label lists, and the queues that release them during a drawing.
#include "recording_device.h"
#include "view_test_util.h"

#include "core/region_seams.h"
#include "render/graph_area.h"
#include "render/label_queues.h"
#include "render/labels.h"
#include "render/picking.h"
#include "render/point_cache.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using viewtest::ViewGraph;

// Checks where chart labels are placed, how much room they claim and what they draw. LabelGraph
// builds a small surface with one label; by_point and by_index attach it and run update(), which
// decides visibility and the Z range, and prepare_redraw or a drawing call then sets the anchor,
// foot, box and queues. Expected pixels come from data_to_pixel under that same layout, so they
// are read after it. Drawing is observed through a RecordingDevice, or as ink in a white bitmap.
// The list tests need no graph and work on bare label records.
double slope(int i, int j) { return 1 + 0.5 * i + 0.25 * j; }

// The Z axis's span as laid out, which the cube maps onto its height.
double z_span(const Qel3dGraph* g) { return g->axis[2].max - g->axis[2].min; }

// A 6 x 5 mesh surface over [0, 5] x [0, 4], seen from the default view,
// with one label "Top".
struct LabelGraph : ViewGraph {
    Qel3dText* t;
    LabelGraph()
    {
        g->draw_mesh = 1;
        // Six by five points from 0, 0 in steps of 1, so a grid index equals its data coordinate,
        // and heights run from slope(0, 0) = 1 to slope(5, 4) = 4.5.
        grid(6, 5, 0, 0, 1, 1, slope);
        t = Qel3dCreateText(g);
        const char* lines[] = { "Top", nullptr };
        Qel3dTextSetValues(t, TEXT_STRINGS, lines, 0);
    }
    // Attach method 2 places the label by data coordinates. The update at the end recomputes the
    // graph, so settings that affect the layout have to be made before this call.
    void by_point(double x, double y, double z)
    {
        // Names and values alternate up to a closing 0. Coordinates are passed as doubles and the
        // method as an int, and the types have to match what each name expects.
        Qel3dTextSetValues(t, TEXT_ATTACH_METHOD, 2, TEXT_ATTACH_POINT_X, x, TEXT_ATTACH_POINT_Y,
                           y, TEXT_ATTACH_POINT_Z, z, 0);
        update();
    }
    // Attach method 0 places the label by grid index, passed as ints; its height then comes from
    // the surface.
    void by_index(int i, int j)
    {
        Qel3dTextSetValues(t, TEXT_ATTACH_METHOD, 0, TEXT_ATTACH_INDEX_X, i, TEXT_ATTACH_INDEX_Y,
                           j, 0);
        update();
    }
    // Projects with the layout in force at the moment of the call, so it is meaningful only once
    // prepare_redraw or a drawing has settled the view.
    POINT pixel(double x, double y, double z)
    {
        Qel3dCoordResult r;
        data_to_pixel(g, x, y, z, &r);
        return { r.pixel_x, r.pixel_y };
    }
    // The label's foot height above the cube [data units].
    double foot_z() const
    {
        // The gap is proportional to the font's stroke size and measured on the normalised height
        // of the cube; z_span / zscale_norm turns it into data units. With a span of 5 and a
        // zscale_norm of 1, a gap of 0.1 is 0.5 above zmax.
        double s = t->title.font.stroke_size * QEL3D_LABEL_GAP;
        return g->zmax + s * z_span(g) / g->zscale_norm;
    }
};

bool same(POINT a, POINT b) { return a.x == b.x && a.y == b.y; }

// Inclusive bounds of the pixels that are not white in the 400 x 300
// canvas; left > right when there are none.
void ink_box(HDC dc, int* left, int* top, int* right, int* bottom)
{
    *left = 400, *right = -1, *top = 300, *bottom = -1;
    // The bounds start reversed, so the first ink pixel sets all four, and an empty canvas leaves
    // left at 400 and right at -1. Callers assert left <= right before using them. The mask
    // ignores the high byte, which carries no colour.
    for (int y = 0; y < 300; y++)
        for (int x = 0; x < 400; x++)
            if ((GetPixel(dc, x, y) & 0xFFFFFF) != 0xFFFFFF) {
                *left = std::min(*left, x);
                *right = std::max(*right, x);
                *top = std::min(*top, y);
                *bottom = std::max(*bottom, y);
            }
}

}  // namespace

TEST(LabelsData, DataCoordinateLabelAnchorsAtItsProjectedPoint) {
    // Above the surface (2.625 there): the label stands over the cube.
    LabelGraph lg;
    // slope(2.5, 1.5) = 1 + 1.25 + 0.375 = 2.625, so a point at 3.5 is above the surface and below
    // the data's top of 4.5.
    lg.by_point(2.5, 1.5, 3.5);
    ASSERT_TRUE(lg.t->visible);
    EXPECT_FALSE(lg.t->below);
    prepare_redraw(lg.g);
    POINT want = lg.pixel(2.5, 1.5, 3.5);
    EXPECT_EQ(lg.t->anchor.x, want.x);
    EXPECT_EQ(lg.t->anchor.y, want.y);
    POINT foot = lg.pixel(2.5, 1.5, lg.foot_z());
    EXPECT_TRUE(same(lg.t->foot, foot)) << lg.t->foot.x << "," << lg.t->foot.y;
    // The box stands above the foot: its lower edge through the foot's level.
    EXPECT_TRUE(same(lg.t->box[0], lg.t->box[4]));
    // Pixel y grows downwards, so a value no greater than the foot's means at or above it.
    EXPECT_LE(std::min(lg.t->box[1].y, lg.t->box[2].y), foot.y);
}

TEST(LabelsData, PointUnderTheSurfaceStandsBelowUnlessTheSurfaceIsSolid) {
    LabelGraph lg;
    // ZMIN may move only while it is left to its default; a fixed one would leave no room to be
    // made under the cube.
    lg.g->zmin_use_default = 1;
    lg.by_point(2.5, 1.5, 2.0);
    ASSERT_TRUE(lg.t->visible);
    EXPECT_TRUE(lg.t->below);
    EXPECT_LT(lg.g->zmin, lg.g->zmin_derived) << "room made under the cube";
    prepare_redraw(lg.g);
    double s = lg.t->title.font.stroke_size * QEL3D_LABEL_GAP;
    // This mirrors foot_z: the same gap, taken downwards from zmin.
    double h = lg.g->zmin - s * z_span(lg.g) / lg.g->zscale_norm;
    EXPECT_TRUE(same(lg.t->foot, lg.pixel(2.5, 1.5, h)));
    // With a solid surface a label under it is not shown at all. The flag takes effect through
    // update(), which decides visibility anew.
    lg.g->solid_surface = 1;
    lg.update();
    EXPECT_FALSE(lg.t->visible);
}

TEST(LabelsData, IndexLabelAnchorsAtItsGridPoint) {
    LabelGraph lg;
    lg.by_index(3, 2);
    ASSERT_TRUE(lg.t->visible);
    prepare_redraw(lg.g);
    // The height comes from the surface at that index: slope(3, 2) = 1 + 1.5 + 0.5 = 3.
    POINT want = lg.pixel(3, 2, slope(3, 2));
    EXPECT_TRUE(same(lg.t->anchor, want)) << lg.t->anchor.x << "," << lg.t->anchor.y;
    Qel3dIndexResult r;
    // index_to_pixel is a second route to the same point, allowed to differ by a pixel of
    // rounding.
    index_to_pixel(lg.g, 3, 2, &r);
    EXPECT_NEAR(r.pixel_x, want.x, 1);
    EXPECT_NEAR(r.pixel_y, want.y, 1);
    EXPECT_EQ(lg.t->attach_row, 3);
    EXPECT_EQ(lg.t->attach_column, 2);
}

TEST(LabelsData, LabelsOutsideTheDataAreNotPlaced) {
    struct Case { const char* name; int method; double x, y, z; };
    // For method 0 the x and y columns are grid indices and z is unused. The point cases stay
    // inside the data on the other axes, so a single limit is crossed in each.
    const Case cases[] = {
        { "index past the grid", 0, 9, 1, 0 },
        { "negative index", 0, -1, 1, 0 },
        { "point left of XMIN", 2, -1, 1, 2 },
        { "point above ZMAX in 3D", 2, 1, 1, 99 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelGraph lg;
        double zmax = lg.g->zmax_derived;
        if (c.method == 0) {
            lg.by_index((int)c.x, (int)c.y);
        } else {
            lg.by_point(c.x, c.y, c.z);
        }
        EXPECT_FALSE(lg.t->visible);
        // The derived maximum was noted before attaching. Had the label been counted, the default
        // ZMAX would now lie above it.
        EXPECT_EQ(lg.g->zmax, zmax) << "a label not drawn takes no room";
    }
}

TEST(LabelsData, UpperLabelsWidenDefaultZmaxByTheTallestShare) {
    LabelGraph lg;
    lg.by_index(1, 1);
    double zmax0 = lg.g->zmax_derived, zmin0 = lg.g->zmin;
    EXPECT_EQ(zmin0, lg.g->zmin_derived) << "no label below: ZMIN stays";
    double one_line = lg.g->zmax;
    EXPECT_GT(one_line, zmax0);
    // Recomputing the graph area alone keeps the widened range.
    recompute(lg.g, QEL3D_CHANGED_GRAPH);
    EXPECT_EQ(lg.g->zmax, one_line);
    // A second label of three lines: the share is the three-line one's.
    Qel3dText* t2 = Qel3dCreateText(lg.g);
    const char* lines[] = { "a", "b", "c", nullptr };
    Qel3dTextSetValues(t2, TEXT_STRINGS, lines, TEXT_ATTACH_METHOD, 0, TEXT_ATTACH_INDEX_X, 2,
                       TEXT_ATTACH_INDEX_Y, 2, 0);
    lg.update();
    double s = lg.t->title.font.stroke_size;
    // The share is the part of the final cube height that the three-line label needs, as a
    // fraction. Shares are not added up: the tallest label decides, and the one-line label fits in
    // the same room.
    double share = (s * QEL3D_LABEL_GAP * 7 + s * QEL3D_LABEL_FRAME * 3) / (2 * lg.g->zscale_norm);
    // The share is of the widened range, not of the old one, so the new range is old / (1 - share)
    // and the addition is share * old / (1 - share). With a share of 0.2 and a range of 4, 1 is
    // added, which is 0.2 of the new 5.
    EXPECT_NEAR(lg.g->zmax, zmax0 + share * (zmax0 - zmin0) / (1 - share), 1e-9);
    // With ZMAX fixed the range stays.
    lg.g->zmax_use_default = 0;
    lg.g->zmax = zmax0;
    lg.update();
    EXPECT_EQ(lg.g->zmax, zmax0);
}

TEST(LabelsData, LabelNearAnAxisEndKeepsItsBoxInsideTheCube) {
    // A wide label at either end of X (XZ plane) or Y (YZ plane): the 3D
    // layout grows the data range so that the box ends at the cube's face.
    struct Case { const char* name; int plane; double x, y; };
    // Plane 2 is tested along X and plane 4 along Y, with the label at the very end of that axis,
    // where half its width would stick out.
    const Case cases[] = {
        { "at XMAX", 2, 5, 2 },   { "at XMIN", 2, 0, 2 },
        { "at YMAX", 4, 2.5, 4 }, { "at YMIN", 4, 2.5, 0 },
    };
    for (int type : { 0, 1 })
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (type ? " bars" : " surface"));
            LabelGraph lg;
            lg.g->type = type;
            const char* lines[] = { "A rather wide marker", nullptr };
            Qel3dTextSetValues(lg.t, TEXT_STRINGS, lines, TEXT_PLANE, c.plane, 0);
            // 4.2 is above the surface at all four points, the highest being slope(5, 2) = 4, and
            // below the data's top of 4.5. The label is therefore placed, and on the upper side,
            // where foot_z applies.
            lg.by_point(c.x, c.y, 4.2);
            ASSERT_TRUE(lg.t->visible);
            prepare_redraw(lg.g);
            // The cube's edge at the label's foot level, through its point.
            const Qel3dAxisState& ax = lg.g->axis[c.plane == 4 ? 1 : 0];
            double h = lg.foot_z();
            // lo and hi are the projected ends of the axis as laid out. The cube is seen at an
            // angle, so the edge is a slanted line on screen and plain x limits would not do.
            POINT lo = c.plane == 4 ? lg.pixel(c.x, ax.min, h) : lg.pixel(ax.min, c.y, h);
            POINT hi = c.plane == 4 ? lg.pixel(c.x, ax.max, h) : lg.pixel(ax.max, c.y, h);
            double dx = hi.x - lo.x, dy = hi.y - lo.y, len2 = dx * dx + dy * dy;
            ASSERT_GT(len2, 0);
            // The tolerance is a fraction of the edge length, matching the ratio it is compared
            // with: on an edge 150 pixels long it is 0.01.
            double slack = 1.5 / std::sqrt(len2);   // a pixel and a half of rounding
            // The box's lower corners, lo and hi along its axis, at that level.
            for (int k : { 0, 3 }) {
                POINT b = lg.t->box[k];
                // This projects the corner onto the edge: 0 is the axis minimum, 1 the maximum.
                // With lo at 0,0 and hi at 100,0 a corner at 98,5 gives 0.98, inside. The
                // assertion on len2 keeps the division from zero.
                double at = ((b.x - lo.x) * dx + (b.y - lo.y) * dy) / len2;
                EXPECT_GE(at, -slack) << "corner " << k;
                EXPECT_LE(at, 1 + slack) << "corner " << k;
            }
        }
}

TEST(LabelsData, DrawingDrawsTheLeaderLineOnceAndCompletesTheLabel) {
    for (int line_show : { 1, 0 }) {
        SCOPED_TRACE(line_show ? "line shown" : "line hidden");
        LabelGraph lg;
        Qel3dTextSetValues(lg.t, TEXT_LINE_SHOW, line_show, 0);
        lg.by_point(2.5, 1.5, 2.0);
        // The recorder is created after the layout and before the drawing, so the calls it holds
        // are those of this one drawing.
        RecordingDevice rec(lg.g);
        draw_graph_area(lg.g);
        // Both flags are set even when the line is hidden: they say that the label is finished
        // with, not that a line was put on the canvas.
        EXPECT_TRUE(lg.t->line_drawn && lg.t->text_drawn);
        POINT a = lg.t->anchor, f = lg.t->foot;
        int leader = 0;
        for (const DeviceCall& c : rec.calls(DevOp::plot_drawline))
            leader += c.ints == std::vector<int>{ (int)a.x, (int)a.y, (int)f.x, (int)f.y };
        // The wanted count is line_show itself: exactly one line from anchor to foot when shown,
        // none when hidden. Other lines in the drawing do not match these four coordinates.
        EXPECT_EQ(leader, line_show);
    }
}

TEST(LabelsData, BackgroundFillsTheBoxOutlineOnce) {
    LabelGraph lg;
    Qel3dTextSetValues(lg.t, TEXT_BACKGROUND_COLOR, RGB(0, 200, 0), 0);
    lg.by_index(2, 2);
    RecordingDevice rec(lg.g);
    draw_graph_area(lg.g);
    int fills = 0;
    // A closed outline has five points, the last repeating the first. Comparing two opposite
    // corners picks the label's box out from the other polygons of the drawing.
    for (const DeviceCall& c : rec.calls(DevOp::plot_fillpolygon))
        if (c.points.size() == 5 && same(c.points[0], lg.t->box[0]) &&
            same(c.points[2], lg.t->box[2]))
            fills++;
    EXPECT_EQ(fills, 1) << rec.dump();
    const DeviceCall* colour = rec.first(DevOp::setsolidfill);
    ASSERT_NE(colour, nullptr);
}

TEST(LabelsData, HiddenLabelDrawsNothingAndIsNotQueued) {
    LabelGraph lg;
    Qel3dTextSetValues(lg.t, TEXT_SHOW, 0, TEXT_BACKGROUND_COLOR, RGB(0, 200, 0), 0);
    lg.by_point(2.5, 1.5, 2.0);
    EXPECT_FALSE(lg.t->visible);
    prepare_redraw(lg.g);
    // The queue grid exists even with nothing to release, so the loops below can index it; its
    // first dimension is the 6 grid points in X.
    ASSERT_NE(lg.g->label_queues, nullptr);
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < lg.g->label_queue_ny; j++)
            EXPECT_EQ(lg.g->label_queues[i][j].queue, nullptr);
    RecordingDevice rec(lg.g);
    // Asks directly for both line and text, which shows that the hidden label is also stopped at
    // the drawing step and not just kept out of the queues.
    draw_queued_label(lg.g, lg.t, 1, 1);
    EXPECT_TRUE(rec.calls().empty()) << rec.dump();
}

TEST(LabelsData, QueuedLabelIsReleasedAtOneGridPointByDepth) {
    LabelGraph lg;
    lg.by_point(2.5, 1.5, 2.0);
    // A second label 0.1 away in X and also below the surface, so that the queues of both cover
    // much the same area and the order by depth can matter.
    Qel3dText* near_one = Qel3dCreateText(lg.g);
    const char* lines[] = { "b", nullptr };
    Qel3dTextSetValues(near_one, TEXT_STRINGS, lines, TEXT_ATTACH_METHOD, 2,
                       TEXT_ATTACH_POINT_X, 2.6, TEXT_ATTACH_POINT_Y, 1.5, TEXT_ATTACH_POINT_Z,
                       2.0, 0);
    lg.update();
    prepare_redraw(lg.g);
    ASSERT_GT(lg.t->cell_count, 0);
    // Every queue keeps decreasing depth.
    int entries = 0;
    // Grid points without labels have a null queue and are passed over; the others hold an array
    // ended by a null pointer, which makes q[k + 1] readable for the last entry.
    for (int i = 0; i < 6; i++)
        for (int j = 0; j < lg.g->label_queue_ny; j++)
            if (Qel3dText** q = lg.g->label_queues[i][j].queue)
                for (int k = 0; q[k]; k++) {
                    entries++;
                    if (q[k + 1]) {
                        EXPECT_GE(q[k]->sort_depth, q[k + 1]->sort_depth);
                    }
                }
    // cell_count must agree with the queues: a label has as many entries as cells it counts, with
    // none lost or left over.
    EXPECT_EQ(entries, lg.t->cell_count + near_one->cell_count);
}

TEST(LabelsData, EyeDistanceOfAHoleIsFar) {
    LabelGraph lg;
    prepare_redraw(lg.g);
    double hole = lg.g->surface_derived.hole;
    // A hole value in a coordinate gives exactly 1e308 instead of a distance computed from the
    // marker, so it compares as farther than a real point.
    EXPECT_EQ(eye_distance(lg.g, hole, 1, 1), 1e308);
    EXPECT_EQ(eye_distance(lg.g, 1, 1, hole), 1e308);
    EXPECT_LT(eye_distance(lg.g, 1, 1, 1), 1e308);
}

TEST(LabelsList, SortedInsertKeepsDecreasingDepthAndOrderOfEqualOnes) {
    Qel3dText a = {}, b = {}, c = {}, d = {};
    a.sort_depth = 5;
    b.sort_depth = 9;
    c.sort_depth = 5;
    d.sort_depth = 1;
    Qel3dText** list = nullptr;
    // The list grows as a, then b a, then b a c, then b a c d: c has the same depth as a and goes
    // behind it. The returned pointer must be taken each time, because the array may have moved.
    for (Qel3dText* t : { &a, &b, &c, &d })
        list = label_list_insert(list, t, true);
    ASSERT_NE(list, nullptr);
    Qel3dText* want[] = { &b, &a, &c, &d, nullptr };
    for (int k = 0; k < 5; k++)
        EXPECT_EQ(list[k], want[k]) << k;
    // Only the array is allocated; the labels are on the stack and are not the list's to release.
    free(list);
    list = nullptr;
    // Without sorting, entries are appended, so d stays ahead of b although b is deeper.
    for (Qel3dText* t : { &d, &b })
        list = label_list_insert(list, t, false);
    EXPECT_EQ(list[0], &d);
    EXPECT_EQ(list[1], &b);
    EXPECT_EQ(list[2], nullptr);
    free(list);
}

TEST(LabelsList, RemoveTakesOneEntryOutAndTheLastOneFreesTheList) {
    Qel3dText a = {}, b = {}, c = {}, stranger = {};
    struct Step { Qel3dText* remove; std::vector<Qel3dText*> left; };
    // The steps run on one list, each starting from what the previous one left, so their order
    // matters.
    const Step steps[] = {
        { &stranger, { &a, &b, &c } },   // not in the list: unchanged
        { &b, { &a, &c } },               // later entries move up
        { &c, { &a } },
        { &a, {} },                       // the only entry: no list
    };
    Qel3dText** list = nullptr;
    for (Qel3dText* t : { &a, &b, &c })
        list = label_list_insert(list, t, false);
    for (const Step& s : steps) {
        list = label_list_remove(list, s.remove);
        if (s.left.empty()) {
            EXPECT_EQ(list, nullptr);
            continue;
        }
        ASSERT_NE(list, nullptr);
        // The loop runs one past the last label to check that the closing null moved up as well.
        for (size_t k = 0; k <= s.left.size(); k++)
            EXPECT_EQ(list[k], k < s.left.size() ? s.left[k] : nullptr) << k;
    }
    EXPECT_EQ(label_list_remove(nullptr, &a), nullptr);   // the empty list
    label_list_free(nullptr, false);
}

TEST(LabelsFlat, FlatLabelBoxShiftsByTheOffsetAndTheLineLeavesTheAttachPixel) {
    LabelGraph lg;
    // Without the mesh and with contours the graph is drawn flat, and the label goes beside its
    // point instead of over a cube.
    lg.g->draw_mesh = 0;
    lg.g->draw_contours = 1;
    Qel3dTextSetValues(lg.t, TEXT_BACKGROUND_COLOR, RGB(0, 200, 0), TEXT_OFFSET_X, 60, 0);
    lg.by_point(2.5, 1.5, 2.0);
    ASSERT_TRUE(lg.t->visible);
    RecordingDevice rec(lg.g);
    draw_graph_area(lg.g);
    std::vector<DeviceCall> fills = rec.calls(DevOp::plot_fillpolygon);
    bool shifted = false;
    // The box itself is kept without the offset, which is added when drawing: the filled outline
    // is expected 60 pixels to the right of box[0], at the same height.
    for (const DeviceCall& c : fills)
        shifted = shifted || (c.points.size() == 5 && c.points[0].x == lg.t->box[0].x + 60 &&
                              c.points[0].y == lg.t->box[0].y);
    EXPECT_TRUE(shifted) << rec.dump();
    // In the flat view the attach point lies on the base plane, so it is projected at zmin and not
    // at its own Z of 2.0.
    POINT a = lg.pixel(2.5, 1.5, lg.g->zmin);
    // The leader is the last line drawn. It starts at the attach pixel and, with an offset in X
    // alone, runs level to the right.
    const DeviceCall* line = rec.last(DevOp::drawline);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->ints[0], a.x);
    EXPECT_EQ(line->ints[1], a.y);
    EXPECT_GT(line->ints[2], a.x);
    EXPECT_EQ(line->ints[3], a.y);
}

TEST(LabelsData, TextStandsOverTheFootInEitherPlane) {
    // Half a turn about Z shows each plane from its back, where the text
    // is turned round to read from left to right. Bars widen their axes
    // beyond the data, and the box follows the axes as laid out.
    struct Case { int plane; double turn; int type; };
    const Case cases[] = { { 2, 0, 0 }, { 4, 0, 0 }, { 1, 0, 0 }, { 2, 180, 0 }, { 4, 180, 0 },
                           { 2, 0, 1 }, { 4, 0, 1 } };
    for (const Case& c : cases) {
        const int plane = c.plane;
        SCOPED_TRACE(testing::Message() << "plane " << plane << " turn " << c.turn << " type "
                                        << c.type);
        LabelGraph lg;
        // The turn and the type are set ahead of by_point, whose update lays out the axes from
        // them.
        lg.g->zrotation += c.turn;
        lg.g->type = c.type;
        HBITMAP bm = CreateBitmap(400, 300, 1, 32, nullptr);
        HGDIOBJ old = SelectObject(lg.dc, bm);
        const char* lines[] = { "Summit", nullptr };
        Qel3dTextSetValues(lg.t, TEXT_STRINGS, lines, TEXT_PLANE, plane, 0);
        lg.by_point(2.5, 1.5, 3.5);
        prepare_redraw(lg.g);
        RECT all = { 0, 0, 400, 300 };
        // Ink is whatever is not white, so the fresh bitmap has to be filled before drawing into
        // it.
        FillRect(lg.dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
        // The 0 leaves out the leader line and the 1 asks for the text, so the ink measured below
        // is text alone.
        draw_queued_label(lg.g, lg.t, 0, 1);
        EXPECT_TRUE(lg.t->text_drawn);
        EXPECT_FALSE(lg.t->line_drawn);
        int left, right, top, bottom;
        ink_box(lg.dc, &left, &top, &right, &bottom);
        ASSERT_LE(left, right) << "no text drawn";
        // Centred over the foot, inside the box with its margin on both
        // sides.
        POINT f = lg.t->foot;
        EXPECT_LT((top + bottom) / 2, f.y);
        // The box may be slanted or turned, so its horizontal extent is taken over its four
        // corners, without assuming which one is leftmost.
        int bx0 = 400, bx1 = -1;
        for (int c = 0; c < 4; c++) {
            bx0 = std::min<int>(bx0, lg.t->box[c].x);
            bx1 = std::max<int>(bx1, lg.t->box[c].x);
        }
        EXPECT_LT(bx0, left);
        EXPECT_GT(bx1, right);
        EXPECT_NEAR((left + right) / 2, f.x, (bx1 - bx0) / 4);
        // A bitmap cannot be deleted while it is selected into a context, so the old one goes back
        // first.
        SelectObject(lg.dc, old);
        DeleteObject(bm);
    }
}

TEST(LabelsFlat, LabelPushedOutOfTheGraphAreaChangesTheWholeWindow) {
    struct Case { const char* name; int offset; bool whole; };
    const Case cases[] = { { "beside its point", 10, false }, { "far right", 1000, true } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelGraph lg;
        lg.g->draw_mesh = 0;
        lg.g->draw_contours = 1;
        lg.g->width = 1600;
        lg.g->height = 400;
        // The graph area is 400 wide in a window of 1600. An offset of 1000 puts the label far
        // past its right edge but still in the window, where repainting the graph area would not
        // reach it.
        lg.g->graph_rect = { 0, 0, 400, 300 };
        Qel3dTextSetValues(lg.t, TEXT_OFFSET_X, c.offset, 0);
        lg.by_point(2.5, 1.5, 2.0);
        prepare_redraw(lg.g);
        ASSERT_GT(lg.t->title.rect.width, 0);
        // Set after the layout, so that the footer is the one pending change. A whole-window
        // answer can then come only from the label's position.
        lg.g->changed = QEL3D_CHANGED_FOOTER;
        RECT area = {};
        ASSERT_TRUE(Qel3dChangedArea(lg.g, &area));
        bool whole = area.left == 0 && area.top == 0 && area.right == 1600 && area.bottom == 400;
        EXPECT_EQ(whole, c.whole) << area.left << "," << area.top << "," << area.right << ","
                                  << area.bottom;
    }
}

TEST(LabelsData, PointDataLabelIsDrawnByTheScatterWithoutCells) {
    // Scatter data has no grid, hence no cells to queue a label at: the queues stay null and the
    // label is drawn along with the points.
    ViewGraph v;
    v.g->type = 2;
    v.g->draw_mesh = 1;
    Qel3dData* d = Qel3dDataCreatePoint(1, 3, -999, 1);
    const Qel3dTriple pts[] = { { 0, 0, 0 }, { 1, 2, 3 }, { 2, 1, 1 } };
    for (int k = 0; k < 3; k++)
        d->point.series[0].points[k] = pts[k];
    Qel3dText* t = Qel3dCreateText(v.g);
    const char* lines[] = { "P1", nullptr };
    // Series 0, point 1 is the triple 1, 2, 3, which gives the anchor expected below.
    Qel3dTextSetValues(t, TEXT_STRINGS, lines, TEXT_ATTACH_METHOD, 0, TEXT_ATTACH_INDEX_SERIES, 0,
                       TEXT_ATTACH_INDEX_POINT, 1, 0);
    // The data goes in after the label is attached, so its visibility is settled by the
    // computation that follows from taking the data.
    v.take(d);
    ASSERT_TRUE(t->visible);
    RecordingDevice rec(v.g);
    draw_graph_area(v.g);
    EXPECT_EQ(t->cell_count, 0);
    EXPECT_EQ(v.g->label_queues, nullptr);
    EXPECT_TRUE(t->line_drawn && t->text_drawn);
    Qel3dCoordResult r;
    data_to_pixel(v.g, 1, 2, 3, &r);
    EXPECT_EQ(t->anchor.x, r.pixel_x);
    EXPECT_EQ(t->anchor.y, r.pixel_y);
    // Depth at the label's level, not at the point.
    double s = t->title.font.stroke_size * QEL3D_LABEL_GAP;
    double h = v.g->zmax + s * z_span(v.g) / v.g->zscale_norm;
    // The depth is taken at the foot's height h over the point, so the label sorts by where its
    // text stands.
    EXPECT_DOUBLE_EQ(t->sort_depth, eye_distance(v.g, 1, 2, h));
}

TEST(LabelsFlat, FlatTextIsCentredOnThePointPlusItsOffset) {
    struct Case { const char* name; int dx, dy; };
    const Case cases[] = { { "no offset", 0, 0 }, { "right and down", 40, 25 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LabelGraph lg;
        lg.g->draw_mesh = 0;
        lg.g->draw_contours = 1;
        HBITMAP bm = CreateBitmap(400, 300, 1, 32, nullptr);
        HGDIOBJ old = SelectObject(lg.dc, bm);
        const char* lines[] = { "Well", nullptr };
        // Hiding the leader line leaves the text as the only ink, so the centre of the ink is the
        // centre of the text.
        Qel3dTextSetValues(lg.t, TEXT_STRINGS, lines, TEXT_LINE_SHOW, 0, TEXT_OFFSET_X, c.dx,
                           TEXT_OFFSET_Y, c.dy, 0);
        lg.by_point(2.5, 1.5, 2.0);
        prepare_redraw(lg.g);
        RECT all = { 0, 0, 400, 300 };
        FillRect(lg.dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
        draw_data_labels(lg.g);
        int left, right, top, bottom;
        ink_box(lg.dc, &left, &top, &right, &bottom);
        ASSERT_LE(left, right) << "no text drawn";
        POINT a = lg.pixel(2.5, 1.5, lg.g->zmin);
        // The few pixels of tolerance allow for the uneven margins that letters leave inside their
        // cells; the offset of 40, 25 is well beyond it and cannot pass unnoticed.
        EXPECT_NEAR((left + right) / 2.0, a.x + c.dx, 3);
        EXPECT_NEAR((top + bottom) / 2.0, a.y + c.dy, 4);
        SelectObject(lg.dc, old);
        DeleteObject(bm);
    }
}
