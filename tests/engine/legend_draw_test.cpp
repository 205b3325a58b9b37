// legend_draw_test.cpp - the legend through the recording device: zone
// ranges and the continuous scale, contour levels, scatter series, the two
// orientations, the title, the label function and filter, and picking.
#include "recording_device.h"
#include "zones_test_util.h"

#include "core/region_seams.h"
#include "render/legend.h"
#include "render/picking.h"
#include "render/symbols.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using zonetest::ZoneChart;

// The legend font every recording test measures with: 10 pixels high,
// ascent 8, 6 wide on average; the recorder answers 8 pixels a character.
constexpr int kLh = 10, kAscent = 8, kCw = 6, kTextCw = 8;

// Distinct fills and lines for bands and levels 0 .. 4.
std::vector<Qel3dContourStyle> distinct_styles()
{
    // Fill and line colours both change with k, from RGB(0, 200, 90) to RGB(160, 80, 90) for the
    // fills, so a test that finds one of these colours can tell which style it came from.
    std::vector<Qel3dContourStyle> v;
    for (int k = 0; k < 5; k++)
        v.push_back({ (int)RGB(40 * k, 200 - 30 * k, 90), (int)RGB(10 + 50 * k, 0, 200 - 40 * k),
                      2, QEL3D_LPAT_SOLID });
    return v;
}

// A zoned surface over values from 0 to 1 with `levels` linear levels,
// its legend at the window's origin, drawn through a recorder.
struct LegendChart : ZoneChart {
    // The default of three linear levels gives 0, 0.5 and 1, hence two ranges; n levels give n - 1
    // ranges between them.
    explicit LegendChart(int levels = 3)
    {
        g->draw_shaded = 1;
        g->legend_show = 1;
        g->legend_style = 1;
        g->legend_orientation = 1;
        g->legend_anchor = 1;
        g->width = 400;
        g->height = 300;
        Qel3dSetValues(g, NUM_DISTN_LEVELS, levels, 0);
        styles(distinct_styles());
        // On the 3 x 3 grid i + j runs from 0 to 4, so the values reach exactly 0 and 1 and the
        // levels fall on round numbers.
        grid(3, 3, 0, 0, 1, 1, [](int i, int j) { return (i + j) / 4.0; });
        g->legend_font.height = kLh;
        g->legend_font.ascent = kAscent;
        g->legend_font.char_width = kCw;
    }
    // Contour lines on a mesh, no zones.
    void contours_only()
    {
        // Zones have to go off along with shading, since zones on a mesh without shading still
        // produce a zone legend.
        g->draw_zones = g->draw_shaded = 0;
        g->draw_mesh = g->draw_contours = 1;
    }
    // A horizontal legend at the top.
    void across()
    {
        g->legend_orientation = 2;
        g->legend_anchor = 16;
    }
    Qel3dLegendPass measure()
    {
        // The recorder has to exist before the measuring starts, because the text widths expected
        // in these tests are its 8 pixels a character. It goes away on return, so nothing it
        // recorded reaches the caller.
        RecordingDevice rec(g);
        Qel3dLegendPass p;
        legend_measure(g, &p);
        return p;
    }
    // The calls drawing the legend at (x, y) make, in its measured size.
    std::vector<DeviceCall> draw(int x = 0, int y = 0)
    {
        // Measuring runs under its own recorder, which is gone before the one below is made. The
        // returned list therefore holds the drawing calls alone.
        Qel3dLegendPass p = measure();
        // Placing the legend is the caller's job here: the rectangle combines the wanted corner
        // with the measured size, and it must be set before draw_legend.
        g->legend_rect = { x, y, p.width, p.height };
        RecordingDevice rec(g);
        draw_legend(g);
        return rec.calls();
    }
};

// The result points into the vector passed in, so that vector must outlive it and stay unchanged.
// Given a temporary, the result is good for its size and no more. The pointers also let a test
// recover a call's index by subtracting calls.data().
std::vector<const DeviceCall*> of(const std::vector<DeviceCall>& calls, DevOp op)
{
    std::vector<const DeviceCall*> out;
    for (const DeviceCall& c : calls)
        if (c.op == op)
            out.push_back(&c);
    return out;
}

// Gathers aligned and plain strings alike in drawing order, so a comparison checks the order of
// the entries as well as their text.
std::vector<std::string> texts(const std::vector<DeviceCall>& calls)
{
    std::vector<std::string> out;
    for (const DeviceCall& c : calls)
        if (c.op == DevOp::drawstring_aligned || c.op == DevOp::drawstring)
            out.push_back(c.text);
    return out;
}

// The colour of the last call of op before calls[at].
int last_colour(const std::vector<DeviceCall>& calls, size_t at, DevOp op)
{
    // The index is unsigned, so it is tested before it is decremented: the search starts at at -
    // 1, still visits 0, and does nothing when at is 0.
    for (size_t k = at; k-- > 0;)
        if (calls[k].op == op)
            return calls[k].ints[0];
    // Colours made by RGB are not negative, so -2 cannot match an expected colour and a missing
    // colour call fails the test.
    return -2;
}

}  // namespace

// {==== zone ranges and the continuous scale

TEST(LegendZones, StepsReadAsRangesHighestFirstInTheirBandColours)
{
    LegendChart c;
    // The expected texts below rest on these three levels, so a different count stops the test
    // here.
    ASSERT_EQ(c.g->contour.level_count, 3);
    Qel3dLegendPass p = c.measure();
    EXPECT_EQ(p.kind, QEL3D_LEGEND_STEPPED);
    EXPECT_STREQ(p.format, "%.2lf");
    std::vector<DeviceCall> calls = c.draw();
    EXPECT_EQ(texts(calls), (std::vector<std::string>{ "0.50", " .. ", "1.00", "0.00", " .. ",
                                                       "0.50" }));
    // Fields: right-aligned low, centred " .. ", right-aligned high, each
    // column as wide as its widest field; the text starts 4 widths in.
    auto strings = of(calls, DevOp::drawstring_aligned);
    // In numbers: x = 6 + 24 = 30, fw = 4 characters * 8 = 32 and baseline = 5 + 8 = 13. The low
    // value ends at 62, the separator is centred on 78 and the high value ends at 126.
    const int x = kCw + 4 * kCw, fw = 4 * kTextCw, baseline = kLh / 2 + kAscent;
    EXPECT_EQ(strings[0]->ints, (std::vector<int>{ x + fw, baseline, 2 }));
    EXPECT_EQ(strings[1]->ints, (std::vector<int>{ x + fw + fw / 2, baseline, 3 }));
    EXPECT_EQ(strings[2]->ints, (std::vector<int>{ x + 3 * fw, baseline, 2 }));
    EXPECT_EQ(strings[3]->ints[1], baseline + kLh);
    // One box per range: the upper range in band 2's colour, then band 1's.
    std::vector<int> fills, boxes;
    for (size_t k = 0; k < calls.size(); k++) {
        if (calls[k].op == DevOp::fillrectangle) {
            // The fill colour is a separate call made before the box, so it is looked up backwards
            // from the box's own position.
            fills.push_back(last_colour(calls, k, DevOp::setsolidfill));
            // boxes.size() is still the number of boxes before this one, which makes it the row:
            // the tops are 5 and 15, each box 18 wide and 8 high.
            EXPECT_EQ(calls[k].ints, (std::vector<int>{ kCw, baseline - kAscent + kLh * (int)boxes.size(),
                                                        3 * kCw, kAscent }));
            boxes.push_back(k);
        }
    }
    EXPECT_EQ(fills, (std::vector<int>{ c.band_fill(2), c.band_fill(1) }));
    // Each filled box also gets an outline.
    EXPECT_EQ(of(calls, DevOp::drawrectangle).size(), 2u);
}

TEST(LegendZones, MeshOnlyZonesShowLineSamples)
{
    LegendChart c;
    // Zones stay on while the shading goes off, so the bands show as coloured mesh lines and the
    // legend has to sample lines instead of boxes.
    c.g->draw_shaded = 0;
    c.g->draw_mesh = 1;
    std::vector<DeviceCall> calls = c.draw();
    auto lines = of(calls, DevOp::drawline);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(of(calls, DevOp::fillrectangle).size(), 0u);
    // The sample runs through the middle of the ascent: 5 + 8 - 4 = 9. It spans x from 6 to 24,
    // the same 18 pixels a box would take.
    const int y = kLh / 2 + kAscent - kAscent / 2;
    EXPECT_EQ(lines[0]->ints, (std::vector<int>{ kCw, y, 4 * kCw, y }));
    // The lines point into calls, so the difference is the call's index there, which last_colour
    // needs.
    size_t at = lines[0] - calls.data();
    // The sample takes the band's fill colour, not the line colour of its style, because that is
    // how the mesh is coloured by zone.
    EXPECT_EQ(last_colour(calls, at, DevOp::setlinecolor), c.band_fill(2));
}

TEST(LegendZones, ContinuousScaleKeepsACellForEveryLevel)
{
    // Five levels 0, 0.25 .. 1 labelled every second one: the blanks keep
    // their cells, so the four bands touch.
    LegendChart c(5);
    c.g->legend_style = 2;
    c.g->legend_label_filter = 2;
    Qel3dLegendPass p = c.measure();
    // The layout kind decides what the rest of the test can expect, so a wrong one ends it here.
    ASSERT_EQ(p.kind, QEL3D_LEGEND_BAND_V);
    std::vector<DeviceCall> calls = c.draw();
    EXPECT_EQ(texts(calls), (std::vector<std::string>{ "1.00", " ", "0.50", " ", "0.00" }));
    std::vector<int> tops, fills;
    for (size_t k = 0; k < calls.size(); k++)
        if (calls[k].op == DevOp::fillrectangle) {
            tops.push_back(calls[k].ints[1]);
            // These bands take the full line height of 10, where a stepped box takes the ascent of
            // 8. That leaves no gap between neighbours.
            EXPECT_EQ(calls[k].ints[3], kLh);
            fills.push_back(last_colour(calls, k, DevOp::setsolidfill));
        }
    // Five labels mark the ends of four bands.
    ASSERT_EQ(tops.size(), 4u);
    for (size_t k = 1; k < tops.size(); k++)
        EXPECT_EQ(tops[k], tops[k - 1] + kLh);
    // Band k lies between levels k - 1 and k, so from the top come band 4 for 0.75 to 1 down to
    // band 1 for 0 to 0.25.
    EXPECT_EQ(fills, (std::vector<int>{ c.band_fill(4), c.band_fill(3), c.band_fill(2),
                                        c.band_fill(1) }));
    // The label sits half a line under its entry's baseline: at the foot
    // of the band above the value.
    auto strings = of(calls, DevOp::drawstring_aligned);
    // strings[1] is the blank standing for 0.75, which still has a position of its own: 8 + 5 = 13
    // pixels below the top of the first band.
    EXPECT_EQ(strings[1]->ints[1], tops[0] + kAscent + kLh / 2);
}

TEST(LegendZones, HorizontalScaleRunsAlongOneRow)
{
    LegendChart c(5);
    c.g->legend_style = 2;
    c.across();
    Qel3dLegendPass p = c.measure();
    ASSERT_EQ(p.kind, QEL3D_LEGEND_BAND_H);
    EXPECT_EQ(p.rows, 1);
    std::vector<DeviceCall> calls = c.draw();
    std::vector<int> lefts;
    for (const DeviceCall* f : of(calls, DevOp::fillrectangle)) {
        lefts.push_back(f->ints[0]);
        // A band as wide as its entry is what makes neighbours touch, as the steps between the
        // left edges confirm below.
        EXPECT_EQ(f->ints[2], p.entry_width);
    }
    ASSERT_EQ(lefts.size(), 4u);
    for (size_t k = 1; k < lefts.size(); k++)
        EXPECT_EQ(lefts[k], lefts[k - 1] + p.entry_width);
}

TEST(LegendZones, OneLevelMakesNoContinuousScale)
{
    // A continuous scale needs two levels to bound a band. With one, measuring gives width 0 and
    // drawing makes no calls at all.
    LegendChart c(1);
    c.g->legend_style = 2;
    EXPECT_EQ(c.measure().width, 0);
    EXPECT_TRUE(c.draw().empty());
}

// }====
// {==== contour levels

TEST(LegendContours, OneEntryPerLevelInItsLineStyle)
{
    LegendChart c;
    c.contours_only();
    ASSERT_EQ(c.measure().kind, QEL3D_LEGEND_CONTOURS);
    std::vector<DeviceCall> calls = c.draw();
    // Level 0 lies at the data's low end and is not listed.
    EXPECT_EQ(texts(calls), (std::vector<std::string>{ "1.00", "0.50" }));
    std::vector<int> colours;
    // Contour samples take their colour from setforeground, unlike the mesh samples, which use
    // setlinecolor.
    for (size_t k = 0; k < calls.size(); k++)
        if (calls[k].op == DevOp::drawline)
            colours.push_back(last_colour(calls, k, DevOp::setforeground));
    auto line = [&](int level) {
        // There are five styles for three levels, so a level's number need not be its style's
        // index. The lookup goes through contour_style_index with the graph's own counts.
        int k = contour_style_index(level, c.g->contour.level_count, c.g->contour_style_count);
        return c.g->contour_styles[k]->line_color;
    };
    // Highest level first, in step with the texts: level 2 is 1.00 and level 1 is 0.50.
    EXPECT_EQ(colours, (std::vector<int>{ line(2), line(1) }));
}

TEST(LegendContours, AStyleWithoutALineDrawsNoSample)
{
    LegendChart c;
    c.contours_only();
    // Changing the pattern alone keeps the colours valid, so the missing samples can only come
    // from the pattern.
    std::vector<Qel3dContourStyle> s = distinct_styles();
    for (auto& st : s)
        st.line_pattern = QEL3D_LPAT_NONE;
    c.styles(s);
    std::vector<DeviceCall> calls = c.draw();
    // The entries keep their labels; a style without a line costs them just the sample.
    EXPECT_EQ(texts(calls).size(), 2u);
    EXPECT_EQ(of(calls, DevOp::drawline).size(), 0u);
}

// }====
// {==== number formats

TEST(LegendFormat, FollowsTheStepAndTheTable)
{
    struct Case {
        const char*         what;
        std::vector<double> table;   // empty: linear levels over 0 .. 1 scaled
        double              scale;
        const char*         format;
    };
    // Linear levels take their format from the step: 0.5 needs decimals, 500 needs none and 5e-8
    // needs an exponent. Tables take as many decimals as their values need, so 1.125 gets three
    // and 4.5e-7 gets one. The strings are compared exactly, hence lf and lE for linear levels but
    // f and E for tables.
    const Case cases[] = {
        { "linear 0..1", {}, 1, "%.2lf" },
        { "linear 0..1000", {}, 1000, "%.0lf" },
        { "linear tiny", {}, 1e-7, "%.2lE" },
        { "table", { 0.25, 0.5, 1.125 }, 1, "%.3f" },
        { "table tiny", { 1e-7, 2e-7, 4.5e-7 }, 1, "%.1E" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh chart for each case keeps one case's table from reaching the next.
        LegendChart c;
        if (!k.table.empty())
            c.levels(k.table);
        double scale = k.scale;
        // The table cases keep data from 0 to 1, even the tiny one, so its exponent format follows
        // from the table and not from the data.
        c.grid(3, 3, 0, 0, 1, 1, [scale](int i, int j) { return scale * (i + j) / 4.0; });
        c.g->legend_font.height = kLh;
        EXPECT_STREQ(c.measure().format, k.format);
    }
}

TEST(LegendFormat, TableEndsAreRoundedOutward)
{
    LegendChart c;
    c.levels({ 0.25, 0.5, 0.75 });
    // The data runs from 0.1 to 0.9 and so passes the table's 0.25 and 0.75 at both ends. The
    // expected ranges still stop at the table's own values.
    c.grid(3, 3, 0, 0, 1, 1, [](int i, int j) { return 0.1 + (i + j) / 5.0; });
    c.g->legend_font.height = kLh;
    c.g->legend_distn_range = 2;
    std::vector<DeviceCall> calls = c.draw();
    EXPECT_EQ(texts(calls), (std::vector<std::string>{ "0.50", " .. ", "0.75", "0.25", " .. ",
                                                       "0.50" }));
}

// }====
// {==== title, label function and filter, orientation

TEST(LegendText, TitleIsCentredAboveTheEntries)
{
    LegendChart c;
    Qel3dSetValues(c.g, LEGEND_TITLE, "Heights", 0);
    Qel3dLegendPass p = c.measure();
    // The title takes a line and a half: 10 + 5 = 15 pixels, by which the entries move down.
    EXPECT_EQ(p.title_offset, kLh + kLh / 2);
    std::vector<DeviceCall> calls = c.draw(20, 30);
    auto strings = of(calls, DevOp::drawstring_aligned);
    ASSERT_GE(strings.size(), 2u);
    EXPECT_EQ(strings[0]->text, "Heights");
    // The title is drawn first, centred on half the measured width, with its y at 30 + 10 = 40.
    // The nonzero corner (20, 30) shows that positions follow the legend's rectangle.
    EXPECT_EQ(strings[0]->ints, (std::vector<int>{ 20 + p.width / 2, 30 + kLh, 3 }));
    // The first entry's baseline is 30 + 5 + 15 + 8 = 58; without a title it would be 43.
    EXPECT_EQ(strings[1]->ints[1], 30 + kLh / 2 + kLh + kLh / 2 + kAscent);
}

// bracket_label appends here on every call and does not clear it, so a test must empty it before
// the pass it wants to examine.
std::vector<std::string> proposed_labels;

const char* bracket_label(Qel3dGraph*, int index, double low, double high, const char* proposed)
{
    // Static, so the returned pointer stays valid after the return. The next call overwrites the
    // text.
    static std::string s;
    proposed_labels.push_back(proposed);
    if (index == 1)
        return nullptr;   // no label: the entry takes no cell
    // The casts truncate, so 2/3 itself would give 66. The expected 67 comes out because the
    // function is handed the limits as rounded for display, 0.67 here.
    s = "[" + std::to_string(index) + ":" + std::to_string((int)(low * 100)) + "-" +
        std::to_string((int)(high * 100)) + "]";
    return s.c_str();
}

TEST(LegendText, LabelFunctionReplacesOrDropsLabels)
{
    LegendChart c(4);   // levels 0, 1/3, 2/3, 1
    Qel3dSetValues(c.g, LEGEND_LABEL_FUNC, bracket_label, 0);
    proposed_labels.clear();
    Qel3dLegendPass p = c.measure();
    // Four levels make three ranges, and the function drops the one with index 1.
    EXPECT_EQ(p.non_empty, 2);
    // Checked before draw(), which measures again and would let the function append more. The
    // proposals come lowest range first, though drawing goes highest first. Backslash r and
    // backslash c mark the right-aligned and centred fields.
    EXPECT_EQ(proposed_labels, (std::vector<std::string>{ "\\r0.00\\c .. \\r0.33",
                                                          "\\r0.33\\c .. \\r0.67",
                                                          "\\r0.67\\c .. \\r1.00" }));
    EXPECT_EQ(texts(c.draw()), (std::vector<std::string>{ "[3:67-100]", "[2:33-67]" }));
}

TEST(LegendText, FilterLabelsEveryNthLevelAndZeroReadsBackAsOne)
{
    LegendChart c(5);
    c.g->legend_label_filter = 0;
    // A filter of 0 counts as 1, so five levels keep their four ranges. Measuring writes the
    // corrected value back into the graph, which is why the next check comes after it.
    EXPECT_EQ(c.measure().non_empty, 4);
    EXPECT_EQ(c.g->legend_label_filter, 1);
    // In a stepped legend a skipped level merges its neighbours into one wider range, where the
    // continuous scale would keep a blank cell.
    c.g->legend_label_filter = 2;
    // Levels 0, 0.5 and 1 remain: two ranges.
    EXPECT_EQ(texts(c.draw()), (std::vector<std::string>{ "0.50", " .. ", "1.00", "0.00", " .. ",
                                                          "0.50" }));
}

TEST(LegendText, LegendStringsNameTheEntries)
{
    LegendChart c;
    // A null pointer ends the list. The names replace the numbers and go by band: "high" is index
    // 2 and "middle" is index 1, while "low" at index 0 has no range to name.
    const char* names[] = { "low", "middle", "high", nullptr };
    Qel3dSetValues(c.g, LEGEND_STRINGS, names, 0);
    EXPECT_EQ(texts(c.draw()), (std::vector<std::string>{ "high", "middle" }));
}

TEST(LegendLayout, OrientationPlacesEntriesDownOrAcross)
{
    struct Case { int orientation, anchor; bool across; };
    const Case cases[] = { { 1, 1, false }, { 2, 16, true } };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "orientation " << k.orientation);
        LegendChart c(6);
        c.g->legend_orientation = k.orientation;
        c.g->legend_anchor = k.anchor;
        c.g->width = 1000;   // room for a row of every entry
        Qel3dLegendPass p = c.measure();
        std::vector<DeviceCall> calls = c.draw();
        auto boxes = of(calls, DevOp::drawrectangle);
        // Six levels give five ranges, each with one outlined box to compare positions by.
        ASSERT_EQ(boxes.size(), 5u);
        // Positions are taken relative to the first box, so margins do not matter: across, entry i
        // lies i entry widths to the right; down, i * 10 pixels lower.
        for (size_t i = 1; i < boxes.size(); i++) {
            int dx = boxes[i]->ints[0] - boxes[0]->ints[0];
            int dy = boxes[i]->ints[1] - boxes[0]->ints[1];
            if (k.across) {
                EXPECT_EQ(dy, 0);
                EXPECT_EQ(dx, (int)i * p.entry_width);
            } else {
                EXPECT_EQ(dx, 0);
                EXPECT_EQ(dy, (int)i * kLh);
            }
        }
        if (k.across)
            EXPECT_EQ(p.rows, 1);
        else
            EXPECT_EQ(p.columns, 1);
    }
}

TEST(LegendLayout, HorizontalLegendWrapsIntoRows)
{
    LegendChart c(40);
    c.across();
    c.g->width = 200;
    Qel3dLegendPass p = c.measure();
    // Makes sure there are enough entries for a 200 pixel window to force wrapping; otherwise the
    // checks below would prove little.
    ASSERT_GT(p.non_empty, 10);
    EXPECT_GE(p.columns, 2);
    EXPECT_GT(p.rows, 1);
    // The last row may be partly empty, so the cells can outnumber the entries.
    EXPECT_GE(p.rows * p.columns, p.non_empty);
    // The fit is not exact: the total may pass the window's width by up to one entry.
    EXPECT_LE(p.width, 200 + p.entry_width);
}

TEST(LegendLayout, BorderWidensTheMarginsAndInsetsTheEntries)
{
    LegendChart c;
    // Measured before the border is set, as the base for the differences below.
    Qel3dLegendPass plain = c.measure();
    c.g->legend_border = 4;
    c.g->legend_border_width = 3;
    Qel3dLegendPass framed = c.measure();
    // A border of 3 counts on both sides, so each dimension grows by 6.
    EXPECT_EQ(framed.width, plain.width + 6);
    EXPECT_EQ(framed.height, plain.height + 6);
    std::vector<DeviceCall> calls = c.draw();
    auto boxes = of(calls, DevOp::fillrectangle);
    ASSERT_FALSE(boxes.empty());
    // The first box moves in by the border: 3 + 6 = 9 instead of 6.
    EXPECT_EQ(boxes[0]->ints[0], 3 + kCw);
}

// }====
// {==== scatter series

namespace {

struct SeriesChart : viewtest::ViewGraph {
    SeriesChart()
    {
        g->type = 2;
        g->legend_show = 1;
        g->legend_anchor = 1;
        g->width = 400;
        g->height = 300;
        Qel3dData* d = Qel3dDataCreatePoint(3, 2, -999, 1);
        for (int s = 0; s < 3; s++)
            for (int k = 0; k < 2; k++)
                d->point.series[s].points[k] = { 1.0 * k, 1.0 * s, 0.5 * (s + k) };
        take(d);
        // The sizes 9 and 30 both exceed what a 10 pixel entry allows, so the symbols have to be
        // reduced. The second style has no line and the third no symbol, to tell drop lines and
        // symbols apart.
        std::vector<Qel3dDataStyle> list = {
            { QEL3D_LPAT_SOLID, 0x0000C8, 1, QEL3D_SYMBOL_BOX, 0xC80000, 9 },
            { QEL3D_LPAT_NONE, 0x00C800, 1, QEL3D_SYMBOL_DOT, 0x009600, 30 },
            { QEL3D_LPAT_SOLID, 0x000000, 1, QEL3D_SYMBOL_NONE, 0x000000, 5 },
        };
        // Addresses are taken once the list is complete, as growing it could move its elements.
        // The null pointer added at the end closes the array.
        std::vector<Qel3dDataStyle*> ptrs;
        for (Qel3dDataStyle& s : list)
            ptrs.push_back(&s);
        ptrs.push_back(nullptr);
        Qel3dSetValues(g, DATA_STYLES, ptrs.data(), 0);
        // Two names for three series: the third gets no legend entry.
        const char* names[] = { "North", "South", nullptr };
        Qel3dSetValues(g, LEGEND_STRINGS, names, 0);
        g->legend_font.height = kLh;
        g->legend_font.ascent = kAscent;
        g->legend_font.char_width = kCw;
    }
    std::vector<DeviceCall> draw(Qel3dLegendPass* p)
    {
        {
            // The inner block ends this recorder before the drawing one is made, so the measuring
            // calls stay out of the result. The caller gets the measured sizes through p.
            RecordingDevice rec(g);
            legend_measure(g, p);
        }
        g->legend_rect = { 0, 0, p->width, p->height };
        RecordingDevice rec(g);
        draw_legend(g);
        return rec.calls();
    }
};

}  // namespace

TEST(LegendSeries, OneSymbolAndStringPerNamedSeries)
{
    SeriesChart c;
    c.g->draw_drop_lines = 1;
    Qel3dLegendPass p;
    std::vector<DeviceCall> calls = c.draw(&p);
    // Three series, two strings: two entries.
    EXPECT_EQ(texts(calls), (std::vector<std::string>{ "North", "South" }));
    auto strings = of(calls, DevOp::drawstring);
    const int baseline = kLh / 2 + kAscent;
    EXPECT_EQ(strings[0]->ints, (std::vector<int>{ kCw + 2 * kCw, baseline }));
    EXPECT_EQ(strings[1]->ints, (std::vector<int>{ kCw + 2 * kCw, baseline + kLh }));
    // The widest name has five characters: 5 * 8 + 4 * 6 = 64.
    EXPECT_EQ(p.entry_width, 5 * kTextCw + 4 * kCw);
    // The first series' box around (x + cw/2, baseline - ascent/2), its
    // size of 9 held to two thirds of the entry height, 6; so is the
    // second's dot of 30.
    auto box = of(calls, DevOp::plot_fillrectangle);
    ASSERT_EQ(box.size(), 1u);
    const int cx = kCw + kCw / 2, cy = baseline - kAscent / 2;
    // The centre is (9, 9), so a 6 pixel box starts at (6, 6).
    EXPECT_EQ(box[0]->ints, (std::vector<int>{ cx - 3, cy - 3, 6, 6 }));
    auto dot = of(calls, DevOp::plot_fillarc);
    ASSERT_EQ(dot.size(), 1u);
    // The limit is 20 / 3 + 1 = 7, one pixel more than the reduced size, to allow for rounding of
    // the arc.
    EXPECT_LE(dot[0]->ints[2], 2 * kLh / 3 + 1);
    // Only the first has a drop line: down from the symbol's centre.
    auto lines = of(calls, DevOp::drawline);
    // The second series has a style without a line and the third has no entry, which leaves one
    // line, from (9, 9) to (9, 13).
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->ints, (std::vector<int>{ cx, cy, cx, baseline }));
}

TEST(LegendSeries, NoDropLinesWithoutTheSwitch)
{
    SeriesChart c;
    c.g->draw_drop_lines = 0;
    Qel3dLegendPass p;
    EXPECT_EQ(of(c.draw(&p), DevOp::drawline).size(), 0u);
}

TEST(LegendSeries, PickingFindsTheSeriesUnderThePixel)
{
    SeriesChart c;
    Qel3dLegendPass p;
    // Drawing first leaves the legend's rectangle in the graph, so that picking works on the same
    // layout. The recorded calls are not needed.
    c.draw(&p);
    const int baseline = kLh / 2 + kAscent;
    struct Case { int x, y, row; };
    // With baselines at 13 and 23, the hits are (7, 12) in row 0 and (16, 21) in row 1. The misses
    // test the edges, then a point below both entries.
    const Case cases[] = {
        { kCw + 1, baseline - 1, 0 },
        { kCw + 10, baseline + kLh - 2, 1 },
        { kCw, baseline - 1, -1 },          // the left edge is outside
        { kCw + 5, baseline, -1 },          // so is the baseline itself
        { kCw + 5, baseline + 3 * kLh, -1 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.x << "," << k.y);
        // Row and column start at -1, so after a miss the checks below also show that no stale
        // index was reported.
        Qel3dIndexResult r = { 0, 0, -1, -1, 0 };
        RecordingDevice rec(c.g);
        EXPECT_EQ(pick_legend_series(c.g, k.x, k.y, &r), k.row >= 0);
        EXPECT_EQ(r.row, k.row);
        // A legend entry stands for a whole series, so a hit gives column 0 and not a particular
        // point.
        EXPECT_EQ(r.column, k.row >= 0 ? 0 : -1);
    }
}

// }====
// {==== awkward input

TEST(LegendBadInput, ExtremeTablesAndLongLabelsStayInRange)
{
    struct Case {
        const char*         what;
        std::vector<double> table;
        int                 filter;
    };
    std::vector<double> many;
    // A thousand levels from 0 to 0.999; a filter of 7 leaves about 143 of them to label.
    for (int k = 0; k < 1000; k++)
        many.push_back(k * 0.001);
    const Case cases[] = {
        { "huge magnitudes", { -1e300, 0, 1e300 }, 1 },
        { "tiny steps", { 1e-300, 2e-300, 3e-300 }, 1 },
        { "a thousand levels", many, 7 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        LegendChart c;
        c.levels(k.table);
        c.grid(3, 3, 0, 0, 1, 1, [](int i, int j) { return (i + j) / 4.0; });
        c.g->legend_font.height = kLh;
        c.g->legend_label_filter = k.filter;
        c.g->legend_distn_range = 2;
        Qel3dLegendPass p = c.measure();
        ASSERT_GT(p.width, 0);
        ASSERT_GT(p.height, 0);
        // A bound on the width catches a runaway or overflowing sum; the check above it catches
        // one that wrapped to a negative number.
        EXPECT_LE(p.width, 1 << 20);
        std::vector<DeviceCall> calls = c.draw();
        EXPECT_FALSE(texts(calls).empty());
        // Written out without an exponent, 1e300 has 301 digits before the point, so the limit of
        // 400 leaves room for one such number while still catching unbounded text.
        for (const std::string& t : texts(calls))
            EXPECT_LT(t.size(), 400u);
    }
}

// }====
