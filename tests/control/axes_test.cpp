// axes_test.cpp - the axes, their grid lines and bounds on controls made
// in this process and through the dual interfaces: the collection's
// lookup, the origin's refusals and batching, the plane bits, the code
// each change writes (replayed to the same archive), the planes that do
// not count, and the archive slice's counts.
#include "model_aids.h"

#include "control_test_util.h"
#include "host/persist.h"
#include "model/chart_area.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

using ctltest::control_error;
using modeltest::ModelTest;


using modeltest::raised;

class AxesTest : public ModelTest {
protected:
    host::Dispatch axes() { return walk(chart_, "ChartArea.Axes"); }
    host::Dispatch axis(const host::Variant& index) { return host::Dispatch::from(axes().get("Item", { index })); }
    host::Dispatch axis(int n) { return axis(host::Variant::from_i4(n)); }
    CAxis& model_axis(int n) { return control_->m_chartArea.m_axes.m_axes[n - 1]; }
};

TEST_F(AxesTest, TheCollectionFindsEachAxisByNumberOrNameInAnyCase)
{
    EXPECT_EQ(axes().get("Count").as_i4(), 3);
    struct Case {
        host::Variant index;
        const char*   name;   // null: Nothing
    };
    const Case cases[] = {
        { host::Variant::from_i4(1), "X" },      { host::Variant::from_i2(2), "Y" },
        { host::Variant::from_i4(3), "Z" },      { host::Variant::from_utf8("x"), "X" },
        { host::Variant::from_utf8("Y"), "Y" },  { host::Variant::from_utf8("z"), "Z" },
        { host::Variant::from_utf8("W"), nullptr }, { host::Variant::from_utf8(""), nullptr },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name ? c.name : "Nothing");
        host::Variant found = axes().get("Item", { c.index });
        if (!c.name) {
            EXPECT_TRUE(found.vt == VT_DISPATCH && !found.pdispVal);
            continue;
        }
        EXPECT_EQ(host::Dispatch::from(found).get("Name").as_utf8(), c.name);
        EXPECT_EQ(host::Dispatch::from(found).get("Parent").pdispVal, axes().ptr());
    }
    for (int n : { 0, 4, -1 }) {
        SCOPED_TRACE(n);
        EXPECT_EQ(raised([&] { axis(n); }), control_error(vkErrorNoSuchItem));
    }
    EXPECT_EQ(raised([&] { axis(host::Variant::from_r8(1.0)); }), control_error(vkErrorInvalidValue));
    // The default member and the enumerator: X, Y, Z.
    EXPECT_EQ(host::Dispatch::from(axes().get("_Item", { host::Variant::from_i4(2) })).get("Name").as_utf8(), "Y");
    std::vector<std::string> names;
    for (const host::Variant& a : axes().items())
        names.push_back(host::Dispatch::from(a).get("Name").as_utf8());
    EXPECT_EQ(names, (std::vector<std::string>{ "X", "Y", "Z" }));
}

// X and Y have no origin: refused before anything changes, batching
// included, both ways. Z's put leaves the batching as it found it.
TEST_F(AxesTest, OnlyZHasAnOriginAndItsPutLeavesTheBatchingAsItWas)
{
    for (bool batched : { false, true }) {
        SCOPED_TRACE(batched ? "batched" : "not batched");
        chart_.put("IsBatched", host::Variant::from_bool(batched));
        for (int n : { 1, 2 }) {
            EXPECT_EQ(raised([&] { axis(n).get("Origin"); }), control_error(vkErrorNoSuchProperty));
            EXPECT_EQ(raised([&] { axis(n).put("Origin", host::Variant::from_r8(1)); }),
                      control_error(vkErrorNoSuchProperty));
            EXPECT_EQ(chart_.get("IsBatched").as_bool(), batched);
        }
        for (double bad : { std::nan(""), std::numeric_limits<double>::infinity() }) {
            EXPECT_EQ(raised([&] { axis(3).put("Origin", host::Variant::from_r8(bad)); }),
                      control_error(vkErrorInvalidValue));
            EXPECT_EQ(chart_.get("IsBatched").as_bool(), batched);
        }
        axis(3).put("Origin", host::Variant::from_r8(batched ? 2.5 : -4));
        EXPECT_EQ(axis(3).get("Origin").as_r8(), batched ? 2.5 : -4);
        EXPECT_EQ(engine_double(ZORIGIN), batched ? 2.5 : -4);
        EXPECT_EQ(chart_.get("IsBatched").as_bool(), batched);
    }
}

TEST_F(AxesTest, EachAxisStandsForItsOwnResources)
{
    struct Case {
        int  axis;
        WORD show, method, position, planes, style;
    };
    const Case cases[] = {
        { 1, XAXIS_SHOW, XANNO_METHOD, XANNO_POSITION, XGRID_LINES, XGRID_LINE_STYLE },
        { 2, YAXIS_SHOW, YANNO_METHOD, YANNO_POSITION, YGRID_LINES, YGRID_LINE_STYLE },
        { 3, ZAXIS_SHOW, ZANNO_METHOD, ZANNO_POSITION, ZGRID_LINES, ZGRID_LINE_STYLE },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.axis);
        host::Dispatch a = axis(c.axis);
        EXPECT_TRUE(a.get("IsShowing").as_bool());
        EXPECT_EQ(a.get("AnnotationMethod").as_i4(), 1);
        EXPECT_EQ(a.get("AnnotationPosition").as_i4(), 0);
        host::Dispatch grid = host::Dispatch::from(a.get("MajorGrid"));
        host::Dispatch style = host::Dispatch::from(grid.get("Style"));
        EXPECT_EQ(style.get("Pattern").as_i4(), 2);
        EXPECT_EQ(style.get("Color").as_i4(), -1);
        EXPECT_EQ(style.get("Width").as_i4(), 1);

        a.put("_IsShowing", host::Variant::from_bool(false));
        a.put("AnnotationMethod", host::Variant::from_i2(3));
        a.put("AnnotationPosition", host::Variant::from_i2(2));
        grid.put("IsOnXZPlane", host::Variant::from_bool(true));
        style.put("Width", host::Variant::from_i4(4));
        EXPECT_EQ(engine_int(c.show), 0);
        EXPECT_EQ(engine_int(c.method), 3);
        EXPECT_EQ(engine_int(c.position), 2);
        EXPECT_EQ(engine_int(c.planes), kQelPlaneXZ);
        EXPECT_EQ(static_cast<const Qel3dLineStyle*>(model_axis(c.axis).GetPointer(c.style))->width, 4);
        EXPECT_FALSE(a.get("IsShowing").as_bool());
        // Refused: the values stay.
        EXPECT_EQ(raised([&] { a.put("AnnotationMethod", host::Variant::from_i2(4)); }), control_error(vkErrorInvalidEnum));
        EXPECT_EQ(raised([&] { a.put("AnnotationPosition", host::Variant::from_i2(4)); }),
                  control_error(vkErrorInvalidEnum));
        EXPECT_EQ(engine_int(c.method), 3);
        EXPECT_EQ(engine_int(c.position), 2);
        EXPECT_NE(raised([&] { a.put("Name", host::Variant::from_utf8("W")); }), 0);
        // The next axis is still as a reset left it.
        if (c.axis < 3) {
            EXPECT_TRUE(model_axis(c.axis + 1).IsDefault());
        }
    }
}

// A plane put changes its bit only; the other bits read as they were.
TEST_F(AxesTest, APlanePutChangesItsBitAndLeavesTheOthers)
{
    host::Dispatch grid = host::Dispatch::from(axis(2).get("MajorGrid"));
    Qel3dSetValues(control_->GetGraph(), YGRID_LINES, kQelPlaneXY, 0);
    grid.put("IsOnYZPlane", host::Variant::from_bool(true));
    EXPECT_EQ(engine_int(YGRID_LINES), kQelPlaneXY | kQelPlaneYZ);
    EXPECT_TRUE(grid.get("IsOnXYPlane").as_bool());
    EXPECT_FALSE(grid.get("IsOnXZPlane").as_bool());
    grid.put("IsOnXYPlane", host::Variant::from_bool(false));
    grid.put("IsOnYZPlane", host::Variant::from_bool(true));   // already set: stays
    EXPECT_EQ(engine_int(YGRID_LINES), kQelPlaneYZ);
    EXPECT_EQ(engine_int(XGRID_LINES), 0);
    EXPECT_EQ(engine_int(ZGRID_LINES), 0);
}

// A plane that does not contain its axis is saved, but the grid lines stay
// default and write no code.
TEST_F(AxesTest, APlaneOutsideItsAxisIsSavedButCountsForNothingElse)
{
    const struct {
        int         axis;
        const char* plane;
    } cases[] = { { 1, "IsOnYZPlane" }, { 2, "IsOnXZPlane" }, { 3, "IsOnXYPlane" } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.plane);
        CQel3dCtrl* changed = make_control();
        host::Dispatch a = host::Dispatch::from(
            walk(dispatch_of(changed), "ChartArea.Axes").get("Item", { host::Variant::from_i4(c.axis) }));
        host::Dispatch::from(a.get("MajorGrid")).put(c.plane, host::Variant::from_bool(true));
        EXPECT_TRUE(changed->m_chartArea.m_axes.m_axes[c.axis - 1].m_grid.IsDefault());
        EXPECT_TRUE(changed->m_chartArea.IsDefault());
        EXPECT_EQ(modeltest::lines(modeltest::record_code(changed)),
                  (std::vector<std::string>{ "IsBatched = True", "IsBatched = False" }));
        std::string archive = modeltest::save_chart(changed);
        EXPECT_NE(archive, modeltest::save_chart(control_));
        CQel3dCtrl* loaded = make_control();
        modeltest::load_chart(loaded, archive);
        EXPECT_EQ(modeltest::save_chart(loaded), archive);
    }
}

// Each row changes one value of one axis from the reset state: its code
// is one Item block of that axis, and replayed into a fresh control it
// gives the same archive, which loads back to the same bytes.
TEST_F(AxesTest, EachChangeAloneWritesOneItemBlockAndReplaysToTheSameArchive)
{
    const std::vector<std::string> area = { "aChartArea = ChartArea", "aAxisCollection = aChartArea.Axes" };
    auto block = [&](int n, std::vector<std::string> more) {
        std::vector<std::string> out = area;
        out.push_back("aAxis = aAxisCollection.Item(" + std::to_string(n) + ")");
        out.insert(out.end(), more.begin(), more.end());
        return out;
    };
    struct Case {
        int                      axis;
        const char*              path;   // below the axis; "" the axis
        const char*              name;
        host::Variant            value;
        std::vector<std::string> code;   // after the Item get
        int                      block = 0;   // the axis whose Item block holds it; 0: `axis`
    };
    const Case cases[] = {
        { 2, "", "IsShowing", host::Variant::from_bool(false), { "aAxis.IsShowing = False" } },
        { 1, "", "AnnotationMethod", host::Variant::from_i2(3), { "aAxis.AnnotationMethod = vk3dAnnotateValueLabels" } },
        { 3, "", "AnnotationPosition", host::Variant::from_i2(1),
          { "aAxis.AnnotationPosition = vk3dAnnotationPositionNear" } },
        { 3, "", "Origin", host::Variant::from_r8(2.5), { "aAxis.Origin = 2.5" } },
        { 2, "Min", "Value", host::Variant::from_r8(5), { "aDerivedDouble = aAxis.Min", "aDerivedDouble.Value = 5" } },
        { 3, "Max", "Value", host::Variant::from_r8(-1.5),
          { "aDerivedDouble = aAxis.Max", "aDerivedDouble.Value = -1.5" } },
        { 1, "MajorGrid", "IsOnXYPlane", host::Variant::from_bool(true),
          { "aGridLines = aAxis.MajorGrid", "aGridLines.IsOnXYPlane = True" } },
        { 1, "MajorGrid", "IsOnXZPlane", host::Variant::from_bool(true),
          { "aGridLines = aAxis.MajorGrid", "aGridLines.IsOnXZPlane = True" } },
        { 2, "MajorGrid", "IsOnYZPlane", host::Variant::from_bool(true),
          { "aGridLines = aAxis.MajorGrid", "aGridLines.IsOnYZPlane = True" } },
        { 3, "MajorGrid", "IsOnXZPlane", host::Variant::from_bool(true),
          { "aGridLines = aAxis.MajorGrid", "aGridLines.IsOnXZPlane = True" } },
        { 2, "MajorGrid.Style", "Pattern", host::Variant::from_i2(4),
          { "aGridLines = aAxis.MajorGrid", "aLineStyle = aGridLines.Style", "aLineStyle.Pattern = vk3dLineDotted" } },
        { 3, "MajorGrid.Style", "Color", host::Variant::from_i4(0x0000FF),
          { "aGridLines = aAxis.MajorGrid", "aLineStyle = aGridLines.Style", "aLineStyle.Color = 255" } },
        { 1, "MajorGrid.Style", "Width", host::Variant::from_i4(3),
          { "aGridLines = aAxis.MajorGrid", "aLineStyle = aGridLines.Style", "aLineStyle.Width = 3" } },
        { 3, "Title", "Text", host::Variant::from_utf8("Height"), { "aLabel = aAxis.Title", "aLabel.Text = \"Height\"" } },
        // The fonts are one pair: whichever axis changes them, X's block writes them.
        { 2, "AnnotationFont", "Size", host::Variant::from_i4(200),
          { "aCubeFont = aAxis.AnnotationFont", "aCubeFont.Size = 200" }, 1 },
        { 3, "TitleFont", "Type", host::Variant::from_i2(3),
          { "aCubeFont = aAxis.TitleFont", "aCubeFont.Stroke = vk3dGothicItalian" }, 1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.axis << " " << c.path << "." << c.name);
        CQel3dCtrl* changed = make_control();
        host::Dispatch a = host::Dispatch::from(
            walk(dispatch_of(changed), "ChartArea.Axes").get("Item", { host::Variant::from_i4(c.axis) }));
        (*c.path ? walk(a, c.path) : a).put(c.name, c.value);
        std::vector<std::string> code = modeltest::lines(modeltest::record_code(changed));
        ASSERT_GE(code.size(), 2u);
        EXPECT_EQ(std::vector<std::string>(code.begin() + 1, code.end() - 1), block(c.block ? c.block : c.axis, c.code));
        expect_replays_and_round_trips(changed);
    }
}

// The engine has one annotation and one title font for the three axes:
// every axis answers the same two objects, whose parent is X; a TrueType
// change made through Z is written once, in X's block, and replays.
TEST_F(AxesTest, TheAxesShareOnePairOfFonts)
{
    for (const char* font : { "AnnotationFont", "TitleFont" }) {
        SCOPED_TRACE(font);
        host::Variant x = axis(1).get(font);
        for (int n : { 2, 3 })
            EXPECT_EQ(axis(n).get(font).pdispVal, x.pdispVal);
        EXPECT_EQ(host::Dispatch::from(x).get("Parent").pdispVal, axis(1).ptr());
    }
    EXPECT_NE(axis(1).get("AnnotationFont").pdispVal, axis(1).get("TitleFont").pdispVal);

    CQel3dCtrl* changed = make_control();
    host::Dispatch z = host::Dispatch::from(
        walk(dispatch_of(changed), "ChartArea.Axes").get("Item", { host::Variant::from_utf8("Z") }));
    walk(z, "TitleFont.TrueType").put("Bold", host::Variant::from_bool(true));
    std::vector<std::string> code = modeltest::lines(modeltest::record_code(changed));
    ASSERT_GE(code.size(), 6u);
    EXPECT_EQ(code[3], "aAxis = aAxisCollection.Item(1)");
    EXPECT_EQ(code[4], "aCubeFont = aAxis.TitleFont");
    EXPECT_EQ(std::count_if(code.begin(), code.end(), [](const std::string& l) { return l.find("Item(") != std::string::npos; }),
              1);
    EXPECT_FALSE(changed->m_chartArea.m_axes.m_axes[0].IsDefault());
    EXPECT_TRUE(changed->m_chartArea.m_axes.m_axes[2].IsDefault());
    expect_replays_and_round_trips(changed);
}

// The face of the engine's font `resource` of `c`.
std::string engine_face(CQel3dCtrl* c, int resource)
{
    void* f = nullptr;
    Qel3dGetValues(c->GetGraph(), resource, &f, 0);
    LOGFONTA lf = {};
    if (!f || GetObjectA(static_cast<HFONT>(f), (int)sizeof lf, &lf) != (int)sizeof lf)
        return "";
    return std::string(lf.lfFaceName, strnlen(lf.lfFaceName, LF_FACESIZE));
}

// A TrueType font given through any axis is the engine's after the
// control's fonts are applied again, and after its code is replayed: no
// axis holds another font that could take its place.
TEST_F(AxesTest, TheSharedTrueTypeFontsSurviveTheFontRebuildAndTheCode)
{
    walk(axis(2), "AnnotationFont.TrueType").put("Name", host::Variant::from_utf8("Times New Roman"));
    walk(axis(3), "TitleFont.TrueType").put("Name", host::Variant::from_utf8("Courier New"));
    control_->OnFontChanged();
    EXPECT_EQ(engine_face(control_, AXIS_FONT), "Times New Roman");
    EXPECT_EQ(engine_face(control_, AXIS_TITLE_FONT), "Courier New");
    CQel3dCtrl* replayed = make_control();
    modeltest::replay(modeltest::record_code(control_), dispatch_of(replayed));
    replayed->OnFontChanged();
    EXPECT_EQ(engine_face(replayed, AXIS_FONT), "Times New Roman");
    EXPECT_EQ(engine_face(replayed, AXIS_TITLE_FONT), "Courier New");
    EXPECT_EQ(modeltest::save_chart(replayed), modeltest::save_chart(control_));
}

// A bound is computed until a value is written; the unset value (1e308)
// leaves the flag as it is; setting the flag computes it again.
TEST_F(AxesTest, ABoundIsFixedByAValueAndComputedAgainByItsFlag)
{
    host::Dispatch min = walk(axis(1), "Min");
    EXPECT_TRUE(min.get("IsDefault").as_bool());
    min.put("Value", host::Variant::from_r8(1e308));
    EXPECT_TRUE(min.get("IsDefault").as_bool());
    min.put("Value", host::Variant::from_r8(5));
    EXPECT_FALSE(min.get("IsDefault").as_bool());
    EXPECT_EQ(engine_double(XMIN), 5);
    min.put("Value", host::Variant::from_r8(1e308));
    EXPECT_FALSE(min.get("IsDefault").as_bool());
    min.put("IsDefault", host::Variant::from_bool(true));
    EXPECT_TRUE(min.get("IsDefault").as_bool());
    EXPECT_TRUE(model_axis(1).IsDefault());
}

// "AxisCount" is always 3 when saved; a description of fewer axes reads
// those and gives the others their defaults; one of more than three, or a
// negative count, is a bad one and changes nothing.
TEST_F(AxesTest, TheAxisCountBoundsWhatALoadReads)
{
    CAxisCollection& collection = control_->m_chartArea.m_axes;
    axis(1).put("AnnotationMethod", host::Variant::from_i2(2));
    axis(2).put("IsShowing", host::Variant::from_bool(false));
    const std::string slice = modeltest::save_object(collection);
    LONG saved = 0;
    memcpy(&saved, slice.data(), sizeof saved);
    EXPECT_EQ(saved, 3);
    const std::string x_only = std::string("\x01\x00\x00\x00", 4) + slice.substr(4, slice.size() - 4);

    for (LONG bad : { 4, -1, 1000 }) {
        SCOPED_TRACE(bad);
        std::string b = slice;
        memcpy(b.data(), &bad, sizeof bad);
        EXPECT_THROW(modeltest::load_object(collection, b), CArchiveException);
    }
    // X's slice alone (the rest of the bytes are left unread): Y takes its default.
    modeltest::load_object(collection, x_only);
    EXPECT_EQ(axis(1).get("AnnotationMethod").as_i4(), 2);
    EXPECT_TRUE(axis(2).get("IsShowing").as_bool());
    // None: every axis default.
    modeltest::load_object(collection, std::string(4, '\0'));
    EXPECT_TRUE(collection.IsDefault());
}

// By name, the annotation position is saved as "AnnotationPosition" and
// loaded from "AnnotationPostion", the key its first writers read it by.
TEST_F(AxesTest, ThePositionIsLoadedByNameFromItsOlderKey)
{
    CAxis& z = model_axis(3);
    axis(3).put("AnnotationPosition", host::Variant::from_i2(2));
    host::ComPtr<IPropertyBag> bag = host::new_property_bag();
    {
        CPropbagPropExchange px(bag.get(), nullptr, FALSE, TRUE);
        z.ExchangePosition(&px);
    }
    EXPECT_EQ(host::bag_read(bag.get(), "AnnotationPosition").as_i4(), 2);
    host::bag_write(bag.get(), "AnnotationPostion", host::Variant::from_i2(1));
    CPropbagPropExchange in(bag.get(), nullptr, TRUE);
    z.ExchangePosition(&in);
    EXPECT_EQ(engine_int(ZANNO_POSITION), 1);
    // A value no put takes is a bad description.
    host::bag_write(bag.get(), "AnnotationPostion", host::Variant::from_i2(7));
    EXPECT_THROW(z.ExchangePosition(&in), CArchiveException);
    EXPECT_EQ(engine_int(ZANNO_POSITION), 1);
}

// Through the dual interfaces, as a compiled host calls them.
using AxesHostTest = ctltest::ControlTest;
TEST_F(AxesHostTest, TheAxesAnswerThroughTheirDualInterfaces)
{
    auto c = make_control();
    host::ComPtr<IChartArea_Dual> area;
    ASSERT_EQ(c->get_ChartArea(area.out()), S_OK);
    host::ComPtr<IAxisCollection_Dual> axes;
    ASSERT_EQ(area->get_Axes(axes.out()), S_OK);
    LONG count = 0;
    EXPECT_EQ(axes->get_Count(&count), S_OK);
    EXPECT_EQ(count, 3);
    host::Variant z = host::Variant::from_utf8("z");
    host::ComPtr<IAxis_Dual> axis;
    ASSERT_EQ(axes->get_Item(z, axis.out()), S_OK);
    host::Variant name;
    name.vt = VT_BSTR;
    EXPECT_EQ(axis->get_Name(&name.bstrVal), S_OK);
    EXPECT_EQ(name.as_utf8(), "Z");
    EXPECT_EQ(axis->put_Origin(3.25), S_OK);
    double origin = 0;
    EXPECT_EQ(axis->get_Origin(&origin), S_OK);
    EXPECT_EQ(origin, 3.25);
    host::ComPtr<IGridLines_Dual> grid;
    ASSERT_EQ(axis->get_MajorGrid(grid.out()), S_OK);
    EXPECT_EQ(grid->put_IsOnYZPlane(VARIANT_TRUE), S_OK);
    VARIANT_BOOL on = 0;
    EXPECT_EQ(grid->get_IsOnYZPlane(&on), S_OK);
    EXPECT_EQ(on, VARIANT_TRUE);
    host::ComPtr<ILineStyle_Dual> style;
    ASSERT_EQ(grid->get_Style(style.out()), S_OK);
    EXPECT_EQ(style->put_Width(250), S_OK);
    LONG width = 0;
    EXPECT_EQ(style->get_Width(&width), S_OK);
    EXPECT_EQ(width, 100);
    host::ComPtr<IDerivedDouble_Dual> max;
    ASSERT_EQ(axis->get_Max(max.out()), S_OK);
    EXPECT_EQ(max->put_Value(9), S_OK);
    // X has no origin: the control's code and the interface's error object.
    host::ComPtr<IAxis_Dual> x;
    ASSERT_EQ(axes->get_Item(host::Variant::from_i4(1), x.out()), S_OK);
    EXPECT_EQ(x->put_Origin(1), control_error(vkErrorNoSuchProperty));
    EXPECT_EQ(x->put_AnnotationMethod(0), control_error(vkErrorInvalidEnum));
    // Axes(4): none.
    host::ComPtr<IAxis_Dual> none;
    EXPECT_EQ(axes->get_Item(host::Variant::from_i4(4), none.out()), control_error(vkErrorNoSuchItem));
    EXPECT_FALSE(none);

    // Z's value labels.
    host::ComPtr<IValueLabelCollection_Dual> labels;
    ASSERT_EQ(axis->get_ValueLabels(labels.out()), S_OK);
    host::Variant text = host::Variant::from_utf8("half");
    host::ComPtr<IValueLabel_Dual> half;
    ASSERT_EQ(labels->Add(0.5, text.bstrVal, half.out()), S_OK);
    host::ComPtr<IValueLabel_Dual> found;
    ASSERT_EQ(labels->get_Item(host::Variant::from_r8(0.5), found.out()), S_OK);
    EXPECT_EQ(found.get(), half.get());
    host::ComPtr<ILabel_Dual> label;
    ASSERT_EQ(half->get_Label(label.out()), S_OK);
    host::Variant read;
    read.vt = VT_BSTR;
    EXPECT_EQ(label->get_Text(&read.bstrVal), S_OK);
    EXPECT_EQ(read.as_utf8(), "half");
    EXPECT_EQ(half->put_Value(std::nan("")), control_error(vkErrorInvalidValue));
    EXPECT_EQ(half->put_Value(0.75), S_OK);
    EXPECT_EQ(labels->Remove(host::Variant::from_r8(0.5)), control_error(vkErrorNoSuchItem));
    EXPECT_EQ(labels->Remove(host::Variant::from_r8(0.75)), S_OK);
    LONG left = -1;
    EXPECT_EQ(labels->get_Count(&left), S_OK);
    EXPECT_EQ(left, 0);
    double kept = 0;
    EXPECT_EQ(half->get_Value(&kept), S_OK);   // removed: its value stays, its text is out of reach
    EXPECT_EQ(kept, 0.75);
    host::Variant gone;
    gone.vt = VT_BSTR;
    EXPECT_EQ(label->get_Text(&gone.bstrVal), ctltest::free_error(vkErrorNotConnected));
}

}  // namespace
