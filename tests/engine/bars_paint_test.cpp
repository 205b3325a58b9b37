// bars_paint_test.cpp - how the draw modes paint a bar: per-cell colours,
// bands by zone, contour rings, zone data and the mesh, through the
// recording device.
#include "bars_test_util.h"

#include "core/messages.h"
#include "surface_test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

using namespace bartest;

namespace {

// The four colours differ from each other, so an equality check on one fill or outline tells
// growing up from hanging down and surface from mesh. Two equal values would let a test pass with
// the wrong one picked.
constexpr int kTop = 0x3050D0, kBottom = 0x20A040, kMeshTop = 0x101010, kMeshBottom = 0x808000;

void colour_bars(BarChart& v)
{
    v.g->surface_top_color = kTop, v.g->surface_bottom_color = kBottom;
    v.g->mesh_top_color = kMeshTop, v.g->mesh_bottom_color = kMeshBottom;
}

// A global, because the message hook is a plain function pointer with no room for a context
// argument. keep_message copies the text, so it can still be read after the call that reported it
// has returned.
std::string last_message;
void keep_message(const char* text) { last_message = text; }

// One band a banded bar must fill: zone and its lower and upper height.
struct Band {
    // n levels give zones 0 to n: zone k lies between level k - 1 and level k, the first and last
    // being open ended. lo may equal hi, for a band of no height.
    int    zone;
    double lo, hi;
};

}  // namespace

// Each case builds a fresh chart, draws one cell into the recording device and reads back the
// fills with the colour in force for each. A coordinate of -1 in an entry matches any row or
// column: with { 1, -1 } and { -1, 1 }, cell (1, 1) matches both and takes the second colour, (1,
// 0) matches the first alone, and (0, 0) matches neither and keeps the top colour.
TEST(BarsPaint, PerCellColoursLastMatchWins)
{
    struct Entry { int x, y, color; };
    struct Case {
        std::vector<Entry> entries;
        int                i, j;
        double             value;
        int                want;
        bool               message;
        const char*        what;
    };
    const Case cases[] = {
        { {}, 1, 1, 2, kTop, false, "no entries, growing up" },
        { {}, 1, 1, -2, kBottom, false, "no entries, hanging down" },
        { { { -1, -1, 0x0000FF } }, 2, 0, -2, 0x0000FF, false, "wildcard entry" },
        { { { 1, -1, 0x0000FF }, { -1, 1, 0x00FF00 } }, 1, 1, 2, 0x00FF00, false,
          "both match: the later wins" },
        { { { 1, -1, 0x0000FF }, { -1, 1, 0x00FF00 } }, 1, 0, 2, 0x0000FF, false,
          "only the row matches" },
        { { { 1, -1, 0x0000FF }, { -1, 1, 0x00FF00 } }, 0, 0, 2, kTop, false, "none matches" },
        { { { 0, 0, 0xFF0000 }, { 1, 1, -1 } }, 1, 1, -2, kBottom, true,
          "an entry without colour falls back" },
    };
    qel3d_set_message_hook(keep_message);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarChart v;
        colour_bars(v);
        v.g->debug = 1;
        std::vector<Qel3dXYColor> e;
        for (const Entry& x : c.entries)
            e.push_back({ x.x, x.y, x.color });
        // The pointers are taken in a second pass, once e is complete: a push_back may move the
        // vector's elements and leave earlier pointers dangling.
        std::vector<Qel3dXYColor*> list;
        for (Qel3dXYColor& x : e)
            list.push_back(&x);
        // A null pointer ends the list, so the case without entries passes a list that holds just
        // this terminator.
        list.push_back(nullptr);
        Qel3dSetValues(v.g, XY_COLORS, list.data(), 0);
        double value = c.value;
        v.bars(3, 3, [value](int, int) { return value; });
        // Cleared after the setup, so that only text reported from here on is judged.
        last_message.clear();
        RecordingDevice rec(v.g);
        draw_bar_cell(v.g, c.i, c.j, 6);
        std::vector<Fill> f = fills(rec);
        // Two side faces turned to the eye plus the top. The count is asserted first because the
        // colour loop would pass on an empty list.
        ASSERT_EQ(f.size(), 3u);
        for (const Fill& p : f)
            EXPECT_EQ(p.color, c.want);
        // Checked both ways: the message must appear for the entry whose colour is -1 and must be
        // absent in the other cases.
        EXPECT_EQ(last_message.find("Tried to use unallocated Qel3dXYColor") != std::string::npos,
                  c.message)
            << last_message;
    }
    qel3d_set_message_hook(nullptr);
}

TEST(BarsPaint, PerCellColoursOnlyWhenShaded)
{
    // A mesh bar hides what lies behind it in the background colour, not in
    // the cell's colour.
    BarChart v;
    colour_bars(v);
    v.g->draw_mesh = 1, v.g->draw_shaded = 0;
    // Both coordinates are wildcards, so this entry matches the drawn cell and a fill that used
    // cell colours would come out red.
    Qel3dXYColor red = { -1, -1, 0x0000FF };
    Qel3dXYColor* list[] = { &red, nullptr };
    Qel3dSetValues(v.g, XY_COLORS, list, 0);
    v.bars(3, 3, [](int, int) { return 2.0; });
    RecordingDevice rec(v.g);
    draw_bar_cell(v.g, 1, 1, 6);
    std::vector<Fill> f = fills(rec);
    ASSERT_EQ(f.size(), 3u);
    for (const Fill& p : f)
        EXPECT_NE(p.color, 0x0000FF);
}

// The levels are clipped to the span between zorigin and the value. With levels -5, -2, 1 and a
// bar from -3 to 0, only -2 cuts the bar: zone 1 fills -3 to -2 and zone 2 fills -2 to 0, while
// zones 0 and 3 get no fill at all.
TEST(BarsPaint, ZonedBarsAreFilledBandByBand)
{
    struct Case {
        std::vector<double> levels;
        double              zorigin, value;
        std::vector<Band>   bands;
        const char*         what;
    };
    const Case cases[] = {
        { { 2, 5, 8 }, 0, 10, { { 0, 0, 2 }, { 1, 2, 5 }, { 2, 5, 8 }, { 3, 8, 10 } },
          "every level inside the bar" },
        { { -5, -2, 1 }, 0, -3, { { 1, -3, -2 }, { 2, -2, 0 } }, "a bar hanging down" },
        { { 0, 5 }, 0, 10, { { 0, 0, 0 }, { 1, 0, 5 }, { 2, 5, 10 } },
          "a level at the lower end opens a band of no height" },
        { { 5, 10 }, 0, 10, { { 0, 0, 5 }, { 1, 5, 10 } }, "a level at the upper end: no ring" },
        { { 20, 30 }, 0, 10, { { 0, 0, 10 } }, "every level above the bar" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarChart v;
        v.g->draw_zones = 1;
        v.g->zorigin = c.zorigin;
        v.levels(c.levels);
        double value = c.value;
        v.bars(3, 3, [value](int, int) { return value; });
        // Confirms that the level table took effect before any colour is compared, since band_fill
        // picks its style using this count.
        ASSERT_EQ(v.g->contour.level_count, (int)c.levels.size());
        RecordingDevice rec(v.g);
        draw_bar_cell(v.g, 1, 1, 6);   // faces 0 and 3 toward the eye
        std::vector<Fill> f = fills(rec);
        // Seen from above: the quads of both side faces per band, then the top.
        ASSERT_EQ(f.size(), 2 * c.bands.size() + 1) << rec.dump();
        // n walks the fills in drawing order: bands from the bottom up and, within each band, face
        // 0 before face 3. same() compares point by point, so the starting corner and the
        // direction of each quad count too.
        size_t n = 0;
        for (const Band& b : c.bands) {
            Qel3dBarRing lo = v.ring(1, 1, b.lo), hi = v.ring(1, 1, b.hi);
            for (int face : { 0, 3 }) {
                EXPECT_EQ(f[n].color, v.band_fill(b.zone)) << "zone " << b.zone;
                EXPECT_TRUE(same(f[n].points, side(lo, hi, face))) << "zone " << b.zone;
                n++;
            }
        }
        // The top belongs to the highest band and lies at the upper end of the bar, which for a
        // bar hanging down is zorigin: value -3 gives a top at 0 in zone 2.
        EXPECT_EQ(f[n].color, v.band_fill(c.bands.back().zone));
        EXPECT_TRUE(same(f[n].points, quad(v.ring(1, 1, std::max(c.value, c.zorigin)).p)));
        EXPECT_EQ(rec.count(DevOp::plot_drawline) + rec.count(DevOp::plot_drawlines), 0)
            << "nothing is outlined";
    }
}

TEST(BarsPaint, ContourRingsAtTheLevelsInsideTheBar)
{
    // Shaded and contoured: the fill, then the edges of the visible faces at
    // each level strictly between the ends. With DRAW_HIDDEN_LINES a
    // contoured bar shows its whole rings.
    struct Case { int shaded, hidden; bool whole; const char* what; };
    const Case cases[] = {
        { 1, 0, false, "shaded, visible edges" },
        { 1, 1, false, "shaded ignores hidden lines" },
        { 0, 0, false, "contoured over a hidden bar" },
        { 0, 1, true, "contoured wire: whole rings" },
    };
    const std::vector<double> levels = { 0, 3, 6, 10, 12 };
    const double inside[] = { 3, 6 };   // 0 and 10 are the ends, 12 lies above
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarChart v;
        v.g->draw_shaded = c.shaded, v.g->draw_contours = 1;
        v.g->draw_hidden_lines = c.hidden;
        v.levels(levels);
        v.bars(3, 3, [](int, int) { return 10.0; });
        RecordingDevice rec(v.g);
        draw_bar_cell(v.g, 1, 1, 7);   // faces 0 and 1
        // Compared as multisets: the order of drawing is free, but a missing edge, an extra one or
        // one drawn twice fails. Two levels give 4 segments for the visible edges and 8 for whole
        // rings.
        std::multiset<surfacetest::Segment> want;
        for (double z : inside) {
            Qel3dBarRing r = v.ring(1, 1, z);
            // Edge k runs from p[k] to p[k + 1]. A whole ring therefore goes on to k = 3 and reads
            // p[4], the point that closes it.
            int from = c.whole ? 0 : 1, to = c.whole ? 4 : 3;   // faces 0 (1, 2), 1 (2, 3)
            for (int k = from; k < to; k++)
                want.insert(surfacetest::segment(r.p[k], r.p[k + 1]));
        }
        EXPECT_EQ(surfacetest::drawn_segments(rec), want);
    }
}

TEST(BarsPaint, ZoneDataGivesEachBarOneColour)
{
    // Levels cut through every bar, yet with zone data each bar takes the
    // one colour of the zone its zone value lies in.
    BarChart v;
    v.g->draw_zones = 1;
    // Cut at 1, 2 and 3, a bar of height 4 would have four bands and 2 * 4 + 1 = 9 fills, so the
    // three fills expected below show that no banding took place.
    v.levels({ 1, 2, 3 });
    Qel3dData* zone = Qel3dDataCreateGrid(3, 3, -999, 1, 1, 0, 0, 1);
    // The zone values depend on i alone: 0.5, 1.5 and 2.5 lie in zones 0, 1 and 2, so bar i must
    // show the fill of band i.
    for (int i = 0; i < 3; i++)
        for (int j = 0; j < 3; j++)
            zone->grid.values[i][j] = 0.5 + i;
    v.grid(3, 3, 0, 0, 1, 1, [](int, int) { return 4.0; });
    ASSERT_EQ(Qel3dSetValues(v.g, ZONE_DATA, zone, 0), 1);
    // Needed after the zone data is set, as grid() alone is not followed by the view and cache
    // setup that bars() includes.
    v.prepare();
    for (int i = 0; i < 3; i++) {
        SCOPED_TRACE(testing::Message() << "bar " << i << ",0");
        RecordingDevice rec(v.g);
        draw_bar_cell(v.g, i, 0, 6);
        std::vector<Fill> f = fills(rec);
        ASSERT_EQ(f.size(), 3u) << "the top and two sides, never banded";
        for (const Fill& p : f)
            EXPECT_EQ(p.color, v.band_fill(i));
    }
    // The order matters: v lives to the end of the test, so the zone data is taken off the graph
    // before its memory is freed.
    Qel3dSetValues(v.g, ZONE_DATA, (Qel3dData*)nullptr, 0);
    Qel3dDataFree(zone, 1);
}

TEST(BarsPaint, MeshOutlinesInTheBarsMeshColour)
{
    // polylines counts plot_drawlines calls and lines counts plot_drawline calls, so the two ways
    // of drawing an outline are checked apart.
    struct Case { double value; int hidden; int fills, polylines, lines, color; const char* what; };
    const Case cases[] = {
        // Hidden-line removal: background fills of the top and two sides,
        // then their outlines.
        { 2, 0, 3, 3, 0, kMeshTop, "growing up, hidden lines removed" },
        { -2, 0, 3, 3, 0, kMeshBottom, "hanging down, hidden lines removed" },
        // Wire box: both ends closed and the four vertical edges.
        { 2, 1, 0, 2, 4, kMeshTop, "wire box" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarChart v;
        colour_bars(v);
        v.g->draw_mesh = 1, v.g->draw_shaded = 0, v.g->draw_hidden_lines = c.hidden;
        double value = c.value;
        v.bars(3, 3, [value](int, int) { return value; });
        RecordingDevice rec(v.g);
        draw_bar_cell(v.g, 1, 1, 6);
        std::vector<Fill> f = fills(rec);
        EXPECT_EQ((int)f.size(), c.fills);
        // The graph's own background is expected unless it is -1, which stands for no colour; then
        // the outer background applies.
        int background = v.g->graph_background.color != -1 ? v.g->graph_background.color
                                                            : v.g->background.color;
        for (const Fill& p : f)
            EXPECT_EQ(p.color, background);
        EXPECT_EQ(rec.count(DevOp::plot_drawlines), c.polylines);
        EXPECT_EQ(rec.count(DevOp::plot_drawline), c.lines);
        // Finds the first polyline, then replays the calls before it: the last line colour set
        // there is the one it is drawn in. Each case expects at least two polylines, so a missing
        // one is a failure.
        int outline = rec.find(DevOp::plot_drawlines);
        ASSERT_GE(outline, 0);
        int colour = -1;
        for (int k = 0; k < outline; k++)
            if (rec.calls()[k].op == DevOp::setforeground || rec.calls()[k].op == DevOp::setlinecolor)
                colour = rec.calls()[k].ints[0];
        EXPECT_EQ(colour, c.color);
        if (c.hidden) {
            // The wire box holds all twelve edges of the box.
            std::multiset<surfacetest::Segment> s = surfacetest::drawn_segments(rec);
            // Two closed ends of four edges each, plus four vertical edges. An edge drawn twice
            // would raise the count.
            EXPECT_EQ(s.size(), 12u);
        }
    }
}

TEST(BarsPaint, EveryModeDrawsInsideTheBar)
{
    // Whatever the draw mode and DRAW_HIDDEN_LINES, a bar draws only within
    // its own projected box, and every colour it sets is one the graph
    // holds (no stale or uninitialised value).
    for (int mode = 1; mode < 16; mode++) {
        for (int hidden = 0; hidden <= 1; hidden++) {
            SCOPED_TRACE(testing::Message() << "mode " << mode << " hidden " << hidden);
            BarChart v;
            colour_bars(v);
            v.g->draw_mesh = mode & 1, v.g->draw_shaded = (mode >> 1) & 1;
            v.g->draw_zones = (mode >> 2) & 1, v.g->draw_contours = (mode >> 3) & 1;
            v.g->draw_hidden_lines = hidden;
            // Level -1 cuts the bars from -3 to 0, and 2, 5 and 8 cut the bar from 0 to 10, so
            // zones and contours have work to do in each bar.
            v.levels({ -1, 2, 5, 8 });
            v.bars(3, 3, [](int i, int) { return i == 1 ? 10.0 : -3.0; });
            for (int i = 0; i < 3; i++) {
                Qel3dBarRing lo = v.ring(i, 1, std::min(0.0, i == 1 ? 10.0 : -3.0));
                Qel3dBarRing hi = v.ring(i, 1, std::max(0.0, i == 1 ? 10.0 : -3.0));
                int x0 = INT32_MAX, y0 = INT32_MAX, x1 = INT32_MIN, y1 = INT32_MIN;
                // A projected box lies within the hull of its eight projected corners, so the
                // rectangle around both rings bounds whatever the bar may draw.
                for (const Qel3dBarRing* r : { &lo, &hi })
                    for (int k = 0; k < 4; k++) {
                        x0 = std::min(x0, (int)r->p[k].x), x1 = std::max(x1, (int)r->p[k].x);
                        y0 = std::min(y0, (int)r->p[k].y), y1 = std::max(y1, (int)r->p[k].y);
                    }
                RecordingDevice rec(v.g);
                // Steps through the eye cells 1 to 9 instead of using the one the view gives: mode
                // 1 draws bars 0, 1 and 2 from cells 2, 6 and 1. Over the modes, each bar is seen
                // from all nine.
                draw_bar_cell(v.g, i, 1, 1 + (i * 4 + mode) % 9);
                EXPECT_TRUE(v.g->point_cache[i][1].drawn);
                ASSERT_FALSE(rec.calls().empty());
                for (const DeviceCall& c : rec.calls()) {
                    // Stays empty for calls that draw no line or polygon, so those pass the bounds
                    // check without being tested.
                    std::vector<POINT> pts;
                    if (c.op == DevOp::plot_drawline)
                        pts = { { c.ints[0], c.ints[1] }, { c.ints[2], c.ints[3] } };
                    else if (c.op == DevOp::plot_drawlines || c.op == DevOp::plot_fillpolygon)
                        pts = c.absolute_points();
                    for (POINT p : pts)
                        EXPECT_TRUE(p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1)
                            << c.str();
                    if (c.op == DevOp::setsolidfill || c.op == DevOp::setlinecolor ||
                        c.op == DevOp::setforeground) {
                        // Colours are 0x00BBGGRR and so not negative; a -1 here would be an unset
                        // colour that reached the device.
                        EXPECT_GE(c.ints[0], 0) << c.str();
                    }
                }
            }
        }
    }
}

namespace {

// Every line piece drawn with the line colour in force for it (the last
// setlinecolor or setforeground before it).
std::multimap<surfacetest::Segment, int> coloured_segments(const RecordingDevice& rec)
{
    // A multimap, so that a piece drawn twice keeps both of its colours and can be counted.
    std::multimap<surfacetest::Segment, int> out;
    // Marks a line drawn before any colour was set; it differs from -1, which already stands for
    // no colour.
    int color = -2;
    for (const DeviceCall& c : rec.calls()) {
        if (c.op == DevOp::setlinecolor || c.op == DevOp::setforeground) {
            color = c.ints[0];
        } else if (c.op == DevOp::plot_drawline) {
            out.insert({ surfacetest::segment({ c.ints[0], c.ints[1] }, { c.ints[2], c.ints[3] }),
                         color });
        } else if (c.op == DevOp::plot_drawlines) {
            std::vector<POINT> p = c.absolute_points();
            // Starts at 1 because n points make n - 1 pieces; an empty list or a single point adds
            // none.
            for (size_t k = 1; k < p.size(); k++)
                out.insert({ surfacetest::segment(p[k - 1], p[k]), color });
        }
    }
    return out;
}

}  // namespace

TEST(BarsPaint, ZonedMeshColoursEachPieceOfAnEdgeByItsBand)
{
    // Mesh and zones: the vertical edges of the visible sides are cut at
    // the levels, each piece in its band's colour; with DRAW_HIDDEN_LINES
    // all four vertical edges are drawn.
    for (int hidden = 0; hidden <= 1; hidden++) {
        SCOPED_TRACE(hidden ? "hidden lines shown" : "hidden lines removed");
        BarChart v;
        v.g->draw_mesh = 1, v.g->draw_shaded = 0, v.g->draw_zones = 1;
        v.g->draw_hidden_lines = hidden;
        v.levels({ 2.5, 5, 7.5 });
        v.bars(3, 3, [](int, int) { return 10.0; });
        ASSERT_GT(v.g->color_depth, 1) << "band colours need a colour device";
        RecordingDevice rec(v.g);
        draw_bar_cell(v.g, 1, 1, 6);   // faces 0 (corners 1, 2) and 3 (0, 1)
        std::multimap<surfacetest::Segment, int> drawn = coloured_segments(rec);
        const double ends[5] = { 0, 2.5, 5, 7.5, 10 };
        // Faces 0 and 3 share corner 1, so together they show the vertical edges at corners 0, 1
        // and 2. Corner 3 lies behind and appears only with hidden lines shown.
        std::vector<int> corners = hidden ? std::vector<int>{ 0, 1, 2, 3 }
                                          : std::vector<int>{ 0, 1, 2 };
        for (int band = 0; band < 4; band++) {
            Qel3dBarRing lo = v.ring(1, 1, ends[band]), hi = v.ring(1, 1, ends[band + 1]);
            for (int c : corners) {
                // Looks at every drawing of the piece, not just one, since an edge shared by two
                // faces may be drawn for both; each must have the band's colour. The range is
                // first checked not to be empty, or the loop would prove nothing.
                auto range = drawn.equal_range(surfacetest::segment(lo.p[c], hi.p[c]));
                ASSERT_NE(range.first, range.second) << "band " << band << " corner " << c;
                for (auto it = range.first; it != range.second; ++it)
                    EXPECT_EQ(it->second, v.band_fill(band)) << "band " << band << " corner " << c;
            }
        }
    }
}

TEST(BarsPaint, ZonedContouredRingsLieOverTheBandAbove)
{
    // Zones and contours: each ring between the ends is drawn once, in its
    // level's line colour, after the band above it has been filled.
    BarChart v;
    v.g->draw_zones = 1, v.g->draw_contours = 1, v.g->draw_shaded = 1;
    v.levels({ 2.5, 5, 7.5 });
    // Three levels make four bands, hence four styles: style k gives the line colour of level k
    // and the fill of band k. The last one is needed for the band above the top level, styles[k +
    // 1] with k = 2.
    std::vector<Qel3dContourStyle> styles = {
        { 0x0000FF, 0x111111, 1, QEL3D_LPAT_SOLID },
        { 0x00FF00, 0x222222, 1, QEL3D_LPAT_SOLID },
        { 0xFF0000, 0x333333, 1, QEL3D_LPAT_SOLID },
        { 0x00FFFF, 0x444444, 1, QEL3D_LPAT_SOLID },
    };
    std::vector<Qel3dContourStyle*> list;
    for (Qel3dContourStyle& s : styles)
        list.push_back(&s);
    list.push_back(nullptr);
    Qel3dSetValues(v.g, CONTOUR_STYLES, list.data(), 0);
    v.bars(3, 3, [](int, int) { return 10.0; });
    RecordingDevice rec(v.g);
    draw_bar_cell(v.g, 1, 1, 6);
    std::multimap<surfacetest::Segment, int> drawn = coloured_segments(rec);
    const double levels[3] = { 2.5, 5, 7.5 };
    for (int k = 0; k < 3; k++) {
        SCOPED_TRACE(testing::Message() << "level " << k);
        Qel3dBarRing r = v.ring(1, 1, levels[k]);
        // Faces 0 and 3: edges p1-p2 and p0-p1 of the ring.
        for (auto e : { std::make_pair(1, 2), std::make_pair(0, 1) }) {
            auto seg = surfacetest::segment(r.p[e.first], r.p[e.second]);
            // Exactly once, and asserted, because the find() below is dereferenced.
            ASSERT_EQ(drawn.count(seg), 1u);
            EXPECT_EQ(drawn.find(seg)->second, styles[k].line_color);
        }
        // The ring comes after the fill of the band above it.
        int band_above = -1, ring_line = -1;
        // Notes positions in the call list: the first time the fill colour of band k + 1 is set,
        // and the ring's p0-p1 edge on face 3. Later painting covers earlier, so a ring drawn
        // first could be partly hidden by that fill.
        for (int n = 0; n < (int)rec.calls().size(); n++) {
            const DeviceCall& c = rec.calls()[n];
            if (c.op == DevOp::setsolidfill && c.ints[0] == styles[k + 1].fill_color &&
                band_above < 0)
                band_above = n;
            if (c.op == DevOp::plot_drawline &&
                surfacetest::segment({ c.ints[0], c.ints[1] }, { c.ints[2], c.ints[3] }) ==
                    surfacetest::segment(r.p[0], r.p[1]))
                ring_line = n;
        }
        ASSERT_GE(band_above, 0);
        // Also fails if the edge was never found as a single line, as ring_line is then still -1.
        EXPECT_GT(ring_line, band_above);
    }
}
