// chart_structure_test.cpp - the chart area and everything below it, with
// the borders, interiors, images and locations of the control, the titles
// and the legend, on controls made in this process: what each object
// exchanges and in which order, that a reset makes every object default,
// that each change alone makes exactly its objects write code and that the
// code replayed into a fresh control gives the same archive, and that an
// archive reads back to the same bytes.
#include "model_aids.h"

#include "model/chart_area.h"
#include "model/derived_double.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using modeltest::ModelTest;

std::vector<std::string> keys_of(const std::vector<modeltest::Exchanged>& values)
{
    std::vector<std::string> out;
    for (const auto& v : values)
        out.push_back(v.key + ":" + v.type);
    return out;
}

// {==== what each object exchanges
// A projection, an image (without picture), a location side with a flag.
#define PROJECTION "IsContoured:PX_Bool", "IsZoned:PX_Bool"
#define IMAGE "IsEmbedded:PX_Bool", "Layout:PX_Short", "FileName:PX_String", "HasMinimumSize:PX_Bool", \
              "IsTransparent:PX_Bool"
#define SIDE "Value:PX_Long", "IsDefault:PX_Bool"
// An axis: the shared fonts, its title, its bounds, its value labels, its
// grid lines' style and planes, its own values.
#define BOUND "Value:PX_Double", "IsDefault:PX_Bool"
#define CUBE_FONT "IsAmbientFont:PX_Bool", "Type:PX_Short", "Size:PX_Long"
#define AXIS CUBE_FONT, CUBE_FONT, "Text:PX_String", BOUND, BOUND, "ValueLabelCount:PX_Long", "Pattern:PX_Short", \
             "Color:PX_Long", "Width:PX_Long", "PlaneMask:PX_Short", "IsShowing:PX_Bool", "AnnotationMethod:PX_Short"

TEST_F(ModelTest, EachObjectExchangesItsValuesInTheArchiveOrder)
{
    auto* dd = new CDerivedDouble;
    dd->Init(control_, &control_->m_chartArea, control_->GetGraph(), 9, 5);
    struct Case {
        const char*              name;
        CQelCmdTarget*           object;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        { "ChartArea",
          &control_->m_chartArea,
          {
              PROJECTION, PROJECTION,   // ceiling, floor
              "BackgroundColor:PX_Long", "XScale:PX_Double", "YScale:PX_Double",   // data area, scales
              "Type:PX_Short", "Width:PX_Long",                                   // border
              "BackgroundColor:PX_Long", "ForegroundColor:PX_Long", IMAGE,         // interior
              SIDE, SIDE, SIDE, SIDE,                                             // location
              "AxisCount:PX_Long", AXIS, "AnnotationPosition:PX_Short", AXIS,
              "AnnotationPosition:PX_Short", AXIS, "Origin:PX_Double", "AnnotationPosition:PX_Short",   // axes
              "DataColorCount:PX_Long", "RowFormat:PX_Short", "ColumnFormat:PX_Short", "RowSpacing:PX_Double",
              "ColumnSpacing:PX_Double",   // bar
              "IsSolid:PX_Bool", "IsRowMeshShowing:PX_Bool", "IsColumnMeshShowing:PX_Bool",
              "RowMeshFilter:PX_Long", "ColumnMeshFilter:PX_Long",   // surface
              "IsNormalized:PX_Bool", "Scale:PX_Double", "HorizontalShift:PX_Double",
              "VerticalShift:PX_Double",   // viewport
              "Perspective:PX_Double", "XRotation:PX_Double", "YRotation:PX_Double", "ZRotation:PX_Double",
          } },
        { "control Border", &control_->m_border, { "Type:PX_Short", "Width:PX_Long" } },
        { "control Interior", &control_->m_interior, { "BackgroundColor:PX_Long", "ForegroundColor:PX_Long", IMAGE } },
        // A title's and the legend's sizes are laid out: only Left and Top.
        { "Header",
          &control_->m_header,
          { "Type:PX_Short", "Width:PX_Long", "BackgroundColor:PX_Long", "ForegroundColor:PX_Long", IMAGE, SIDE,
            SIDE, "Text:PX_String", "IsAmbientFont:PX_Bool", "IsShowing:PX_Bool", "Adjust:PX_Short" } },
        { "Legend",
          &control_->m_legend,
          { "Type:PX_Short", "Width:PX_Long", "BackgroundColor:PX_Long", "ForegroundColor:PX_Long", IMAGE, SIDE,
            SIDE, "LabelCount:PX_Long", "IsAmbientFont:PX_Bool", "Text:PX_String", "IsShowing:PX_Bool",
            "Anchor:PX_Short", "Orientation:PX_Short", "Type:PX_Short", "LabelFilter:PX_Short",
            "DistributionRange:PX_Short" } },
        { "Legend Location", &control_->m_legend.m_location, { SIDE, SIDE } },
        { "data area Interior", &control_->m_chartArea.m_plotCube.m_interior, { "BackgroundColor:PX_Long" } },
        { "Min", dd, { "Value:PX_Double", "IsDefault:PX_Bool" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(keys_of(modeltest::record_saving(*c.object)), c.keys);
    }
    dd->InternalRelease();
}

// The reset values, as the archive of a reset chart area records them.
#define RESET_FONT "IsAmbientFont=1", "Type=13", "Size=80"
#define RESET_AXIS RESET_FONT, RESET_FONT, "Text=", "Value=0", "IsDefault=1", "Value=0", "IsDefault=1", \
                   "ValueLabelCount=0", "Pattern=2", "Color=-1", "Width=1", "PlaneMask=0", "IsShowing=1", \
                   "AnnotationMethod=1"
TEST_F(ModelTest, AResetChartAreaSavesTheDefaults)
{
    std::vector<std::string> values;
    for (const auto& v : modeltest::record_saving(control_->m_chartArea))
        values.push_back(v.key + "=" + v.value);
    const std::vector<std::string> expected = {
        "IsContoured=0", "IsZoned=0", "IsContoured=0", "IsZoned=0", "BackgroundColor=-1", "XScale=100",
        "YScale=100", "Type=0", "Width=2", "BackgroundColor=-1", "ForegroundColor=-1", "IsEmbedded=0", "Layout=1",
        "FileName=", "HasMinimumSize=0", "IsTransparent=0",
        // Location sides: computed, the value the engine holds before any layout.
        "Value=0", "IsDefault=1", "Value=0", "IsDefault=1", "Value=0", "IsDefault=1", "Value=0", "IsDefault=1",
        // Axes: the ambient font and stroke font 13 of size 80, no title, bounds computed (from no
        // data), no value labels, solid grid lines in no colour of their own on no plane.
        "AxisCount=3",
        RESET_AXIS, "AnnotationPosition=0", RESET_AXIS, "AnnotationPosition=0", RESET_AXIS, "Origin=0",
        "AnnotationPosition=0",
        "DataColorCount=0", "RowFormat=0", "ColumnFormat=0", "RowSpacing=80", "ColumnSpacing=80",   // bar
        "IsSolid=0", "IsRowMeshShowing=1", "IsColumnMeshShowing=1", "RowMeshFilter=1", "ColumnMeshFilter=1",
        "IsNormalized=1", "Scale=1", "HorizontalShift=0", "VerticalShift=0", "Perspective=2.5", "XRotation=45",
        "YRotation=0", "ZRotation=45",
    };
    EXPECT_EQ(values, expected);
    // The control's own interior: white on black.
    auto interior = modeltest::record_saving(control_->m_interior);
    EXPECT_EQ(interior[0].value, std::to_string(0xFFFFFF));
    EXPECT_EQ(interior[1].value, "0");
    // The engine starts the control's border at width 0; the reset gives 2.
    EXPECT_EQ(engine_int(BORDER_WIDTH), 2);
    CQel3dCtrl* fresh = new CQel3dCtrl;
    EXPECT_EQ(engine_int(BORDER_WIDTH, fresh), 0);
    fresh->InternalRelease();
}
// }====

// {==== defaults, code, replay and round trip
const std::vector<std::string> kArea = { "aChartArea = ChartArea" };
std::vector<std::string> operator+(std::vector<std::string> a, const char* b)
{
    a.push_back(b);
    return a;
}

TEST_F(ModelTest, AResetChartIsDefaultAndWritesOnlyTheBatchFrame)
{
    for (CQelCmdTarget* o : std::initializer_list<CQelCmdTarget*>{
             &control_->m_chartArea, &control_->m_border, &control_->m_interior, &control_->m_header,
             &control_->m_footer, &control_->m_legend })
        EXPECT_TRUE(o->IsDefault()) << (LPCTSTR)o->GetTypeName();
    EXPECT_EQ(modeltest::lines(modeltest::record_code(control_)),
              (std::vector<std::string>{ "IsBatched = True", "IsBatched = False" }));
}

// Each row changes one property from the reset state: the code written,
// then that code replayed into a fresh control gives the same archive, and
// the archive loaded into a third reads back to the same bytes.
TEST_F(ModelTest, EachChangeAloneWritesItsCodeAndReplaysToTheSameArchive)
{
    const auto view3d = kArea + "aView3D = aChartArea.View3D";
    const auto viewport = kArea + "aViewport = aChartArea.ViewPort";
    const auto surface = kArea + "aSurface = aChartArea.Surface";
    const auto cube = kArea + "aPlotCube = aChartArea.PlotCube";
    const auto floor = cube + "aFloor = aPlotCube.Floor" + "aProjection = aFloor.Projection";
    const auto ceiling = cube + "aCeiling = aPlotCube.Ceiling" + "aProjection = aCeiling.Projection";
    const auto data_area = cube + "aInterior = aPlotCube.Interior";
    const auto border = kArea + "aBorder = aChartArea.Border";
    const auto interior = kArea + "aInterior = aChartArea.Interior";
    const auto image = interior + "aImage = aInterior.Image";
    const auto location = kArea + "aLocation = aChartArea.Location";
    const std::vector<std::string> header = { "aTitle = Header" };
    const std::vector<std::string> legend = { "aLegend = Legend" };
    struct Case {
        const char*              path;   // from the control
        const char*              name;
        host::Variant            value;
        std::vector<std::string> code;   // between the IsBatched puts; empty: none (the object stays default)
    };
    const Case cases[] = {
        { "ChartArea.View3D", "Perspective", host::Variant::from_r8(3.5), view3d + "aView3D.Perspective = 3.5" },
        { "ChartArea.View3D", "XRotation", host::Variant::from_r8(10), view3d + "aView3D.XRotation = 10" },
        { "ChartArea.View3D", "YRotation", host::Variant::from_r8(-30), view3d + "aView3D.YRotation = -30" },
        { "ChartArea.View3D", "ZRotation", host::Variant::from_r8(400), view3d + "aView3D.ZRotation = 400" },
        { "ChartArea.Viewport", "IsNormalized", host::Variant::from_bool(false),
          viewport + "aViewport.IsNormalized = False" },
        { "ChartArea.Viewport", "ScaleFactor", host::Variant::from_r8(2), viewport + "aViewport.ScaleFactor = 2" },
        { "ChartArea.Viewport", "HorizontalShift", host::Variant::from_r8(0.25),
          viewport + "aViewport.HorizontalShift = 0.25" },
        { "ChartArea.Viewport", "VerticalShift", host::Variant::from_r8(-0.5),
          viewport + "aViewport.VerticalShift = -0.5" },
        { "ChartArea.PlotCube", "XScale", host::Variant::from_r8(50), cube + "aPlotCube.XScale = 50" },
        { "ChartArea.PlotCube", "YScale", host::Variant::from_r8(200), cube + "aPlotCube.YScale = 200" },
        { "ChartArea.PlotCube.Floor.Projection", "IsContoured", host::Variant::from_bool(true),
          floor + "aProjection.IsContoured = True" },
        { "ChartArea.PlotCube.Floor.Projection", "IsZoned", host::Variant::from_bool(true),
          floor + "aProjection.IsZoned = True" },
        { "ChartArea.PlotCube.Ceiling.Projection", "IsContoured", host::Variant::from_bool(true),
          ceiling + "aProjection.IsContoured = True" },
        { "ChartArea.PlotCube.Ceiling.Projection", "IsZoned", host::Variant::from_bool(true),
          ceiling + "aProjection.IsZoned = True" },
        { "ChartArea.PlotCube.Interior", "BackgroundColor", host::Variant::from_i4(0x00FF00),
          data_area + "aInterior.BackgroundColor = 65280" },
        { "ChartArea.Surface", "IsSolid", host::Variant::from_bool(true), surface + "aSurface.IsSolid = True" },
        { "ChartArea.Surface", "IsRowMeshShowing", host::Variant::from_bool(false),
          surface + "aSurface.IsRowMeshShowing = False" },
        { "ChartArea.Surface", "IsColumnMeshShowing", host::Variant::from_bool(false),
          surface + "aSurface.IsColumnMeshShowing = False" },
        { "ChartArea.Surface", "RowMeshFilter", host::Variant::from_i4(3), surface + "aSurface.RowMeshFilter = 3" },
        { "ChartArea.Surface", "ColumnMeshFilter", host::Variant::from_i4(0),
          surface + "aSurface.ColumnMeshFilter = 0" },
        { "ChartArea.Border", "Type", host::Variant::from_i2(4), border + "aBorder.Type = vk3dBorderPlain" },
        { "ChartArea.Border", "Width", host::Variant::from_i4(5), border + "aBorder.Width = 5" },
        { "ChartArea.Interior", "BackgroundColor", host::Variant::from_i4(0x0000FF),
          interior + "aInterior.BackgroundColor = 255" },
        { "ChartArea.Interior", "ForegroundColor", host::Variant::from_i4(0xFF0000),
          interior + "aInterior.ForegroundColor = 16711680" },
        { "ChartArea.Interior.Image", "FileName", host::Variant::from_utf8("missing.bmp"),
          image + "aImage.FileName = \"missing.bmp\"" },
        { "ChartArea.Interior.Image", "Layout", host::Variant::from_i2(3), image + "aImage.Layout = vk3dImageFitted" },
        { "ChartArea.Interior.Image", "IsEmbedded", host::Variant::from_bool(true), image + "aImage.IsEmbedded = True" },
        { "ChartArea.Interior.Image", "IsTransparent", host::Variant::from_bool(true),
          image + "aImage.IsTransparent = True" },
        { "ChartArea.Location.Left", "Value", host::Variant::from_i4(10),
          location + "aDerivedLong = aLocation.Left" + "aDerivedLong.Value = 10" },
        { "ChartArea.Location.Height", "IsDefault", host::Variant::from_bool(false),
          location + "aDerivedLong = aLocation.Height" + "aDerivedLong.Value = 0" },
        { "Border", "Type", host::Variant::from_i2(9), { "aBorder = Border", "aBorder.Type = vk3dBorderBevel" } },
        { "Border", "Width", host::Variant::from_i4(3), { "aBorder = Border", "aBorder.Width = 3" } },
        { "Interior", "BackgroundColor", host::Variant::from_i4(0x00FFFF),
          { "aInterior = Interior", "aInterior.BackgroundColor = 65535" } },
        { "Interior", "ForegroundColor", host::Variant::from_i4(0x123456),
          { "aInterior = Interior", "aInterior.ForegroundColor = 1193046" } },
        { "Header.Border", "Type", host::Variant::from_i2(1),
          header + "aBorder = aTitle.Border" + "aBorder.Type = vk3dBorder3DOut" },
        { "Header.Interior.Image", "HasMinimumSize", host::Variant::from_bool(true),
          header + "aInterior = aTitle.Interior" + "aImage = aInterior.Image" + "aImage.HasMinimumSize = True" },
        { "Header.Location.Top", "Value", host::Variant::from_i4(5),
          header + "aLocation = aTitle.Location" + "aDerivedLong = aLocation.Top" + "aDerivedLong.Value = 5" },
        { "Legend.Location.Left", "Value", host::Variant::from_i4(7),
          legend + "aLocation = aLegend.Location" + "aDerivedLong = aLocation.Left" + "aDerivedLong.Value = 7" },
        { "Legend.Interior", "BackgroundColor", host::Variant::from_i4(0x808080),
          legend + "aInterior = aLegend.Interior" + "aInterior.BackgroundColor = 8421504" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << "." << c.name);
        CQel3dCtrl* changed = make_control();
        walk(dispatch_of(changed), c.path).put(c.name, c.value);
        std::vector<std::string> code = modeltest::lines(modeltest::record_code(changed));
        ASSERT_GE(code.size(), 2u);
        EXPECT_EQ(code.front(), "IsBatched = True");
        EXPECT_EQ(code.back(), "IsBatched = False");
        EXPECT_EQ(std::vector<std::string>(code.begin() + 1, code.end() - 1), c.code);
        expect_replays_and_round_trips(changed);
    }
}

// Stored and saved, but no code: the chart area's and the legend's
// pictures give no text box a minimum size.
TEST_F(ModelTest, MinimumSizeOfAPictureWithoutTextIsSavedButWritesNoCode)
{
    for (const char* path : { "ChartArea.Interior.Image", "Legend.Interior.Image", "Interior.Image" }) {
        SCOPED_TRACE(path);
        CQel3dCtrl* c = make_control();
        host::Dispatch image = walk(dispatch_of(c), path);
        image.put("HasMinimumSize", host::Variant::from_bool(true));
        EXPECT_TRUE(image.get("HasMinimumSize").as_bool());
        EXPECT_EQ(modeltest::lines(modeltest::record_code(c)).size(), 2u);
        EXPECT_NE(modeltest::save_chart(c), modeltest::save_chart(control_));
    }
}
// }====

// {==== doubles that are no numbers, and derived bounds
// A stored NaN or infinity is passed over on loading: the value stays as
// it was, and the description is no bad one for it (the Perspective
// check would refuse a NaN).
TEST_F(ModelTest, AStoredDoubleThatIsNoNumberIsPassedOver)
{
    host::Dispatch view = walk(chart_, "ChartArea.View3D");
    view.put("Perspective", host::Variant::from_r8(3));
    view.put("XRotation", host::Variant::from_r8(10));
    std::string slice;
    {
        CMemFile f;
        CArchive ar(&f, CArchive::store);
        for (double d : { std::nan(""), std::numeric_limits<double>::infinity(), 20.0, -45.0 })
            ar << d;
        ar.Close();
        slice.resize((size_t)f.GetLength());
        f.Seek(0, CFile::begin);
        f.Read(slice.data(), (UINT)slice.size());
    }
    modeltest::load_object(control_->m_chartArea.m_view3d, slice);
    EXPECT_EQ(view.get("Perspective").as_r8(), 3);
    EXPECT_EQ(view.get("XRotation").as_r8(), 10);
    EXPECT_EQ(view.get("YRotation").as_r8(), 20);
    EXPECT_EQ(view.get("ZRotation").as_r8(), -45);
}

// An axis bound: computed while its flag is set; a written value clears
// the flag when it changes the value; NaN and infinities refused. (Y's
// minimum, as the Y axis will hold it.)
TEST_F(ModelTest, ADerivedBoundIsComputedUntilAValueIsWritten)
{
    auto* min = new CDerivedDouble;
    min->Init(control_, &control_->m_chartArea, control_->GetGraph(), 10, 5);
    host::Dispatch d = dispatch_of(min);
    EXPECT_TRUE(d.get("IsDefault").as_bool());
    EXPECT_TRUE(min->IsDefault());
    double computed = d.get("Value").as_r8();
    EXPECT_EQ(engine_double(YMIN), computed);
    d.put("Value", host::Variant::from_r8(computed));   // the value the engine holds
    EXPECT_TRUE(d.get("IsDefault").as_bool());
    for (double bad : { std::nan(""), std::numeric_limits<double>::infinity() }) {
        try {
            d.put("Value", host::Variant::from_r8(bad));
            ADD_FAILURE() << bad;
        } catch (const host::ComError& e) {
            EXPECT_EQ(e.hresult, (HRESULT)(0x800A0000 + 10000 + vkErrorInvalidValue));
        }
    }
    d.put("Value", host::Variant::from_r8(5));
    EXPECT_FALSE(d.get("IsDefault").as_bool());
    EXPECT_EQ(d.value().as_r8(), 5);   // the default member
    EXPECT_EQ(modeltest::lines(modeltest::record_code_of(*min)), std::vector<std::string>{ "Value = 5" });
    d.put("IsDefault", host::Variant::from_bool(true));   // computed again at the next layout
    EXPECT_TRUE(min->IsDefault());
    EXPECT_EQ(engine_int(YMIN_USE_DEFAULT), 1);
    min->Detach();
    min->InternalRelease();
}
// }====

}  // namespace
