// data_code_test.cpp - the chart group's and its data objects' generated
// code, on controls made in this process: what each layout of the
// elevation data (12) and the contour data (13) writes, and that the code
// replayed into a fresh control rebuilds the same chart archive.
#include "model_aids.h"

#include "common/temp_path.h"

#include <algorithm>
#include <functional>

namespace {

using modeltest::ModelTest;

host::Variant i4(LONG v) { return host::Variant::from_i4(v); }
host::Variant r8(double v) { return host::Variant::from_r8(v); }

// The statements between the control's two IsBatched puts.
std::vector<std::string> inner(std::vector<std::string> code)
{
    EXPECT_GE(code.size(), 2u);
    if (code.size() < 2)
        return code;
    EXPECT_EQ(code.front(), "IsBatched = True");
    EXPECT_EQ(code.back(), "IsBatched = False");
    return std::vector<std::string>(code.begin() + 1, code.end() - 1);
}

size_t count_starting(const std::vector<std::string>& lines, const std::string& start)
{
    return (size_t)std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

class DataCodeTest : public ModelTest {
public:   // for the cases' changes
    host::Dispatch group(CQel3dCtrl* c)
    {
        return host::Dispatch::from(walk(dispatch_of(c), "ChartGroups").get("Item", { i4(1) }));
    }
    host::Dispatch data(CQel3dCtrl* c, const char* slot) { return host::Dispatch::from(group(c).get(slot)); }
};

const std::vector<std::string> kGroup = { "aChartGroupCollection = ChartGroups",
                                          "aChartGroup = aChartGroupCollection.Item(1)" };

}  // namespace

// Each case changes a reset chart's group or data: the code it writes
// (its first lines, and how many Value and Add lines follow), then that
// code replayed into a fresh control gives the same archive.
TEST_F(DataCodeTest, EachLayoutOfEitherSlotWritesCodeThatReplaysToTheSameArchive)
{
    const std::string data_file = test_temp_path("contour.dat");
    struct Case {
        const char*                           name;
        std::function<void(DataCodeTest&, CQel3dCtrl*)> change;
        std::vector<std::string>              begins;   // the first lines after the group's two
        size_t                                values;   // "….Value(" lines
        size_t                                adds;     // "….Add(" lines
    };
    const Case cases[] = {
        { "chart type",
          [](DataCodeTest& t, CQel3dCtrl* c) { t.group(c).put("ChartType", host::Variant::from_i2(1)); },
          { "aChartGroup.ChartType = vk3dTypeBar" }, 0, 0 },
        { "one value of the default surface",
          [](DataCodeTest& t, CQel3dCtrl* c) { t.data(c, "ElevationData").put("Value", r8(9.5), { i4(3), i4(4) }); },
          { "aData = aChartGroup.ElevationData", "aData.IsBatched = True", "aData.Value(1, 1) = 1.3260799999999999" }, 400, 0 },
        { "a delta of the default surface",
          [](DataCodeTest& t, CQel3dCtrl* c) { t.data(c, "ElevationData").put("RowDelta", r8(0.25), { i4(1) }); },
          { "aData = aChartGroup.ElevationData", "aData.RowDelta(1) = 0.25" }, 0, 0 },
        { "a smaller elevation grid",
          [](DataCodeTest& t, CQel3dCtrl* c) {
              host::Dispatch d = t.data(c, "ElevationData");
              d.put("RowCount", i4(3));
              d.put("ColumnCount", i4(2));
              d.put("RowOrigin", r8(-1));
              d.put("HoleValue", r8(-99));
              d.put("Value", r8(-99), { i4(2), i4(2) });
          },
          { "aData = aChartGroup.ElevationData", "aData.RowCount = 3", "aData.ColumnCount = 2",
            "aData.RowOrigin = -1", "aData.HoleValue = -99" }, 6, 0 },
        { "an irregular elevation grid",
          [](DataCodeTest& t, CQel3dCtrl* c) {
              host::Dispatch d = t.data(c, "ElevationData");
              d.put("Layout", host::Variant::from_i2(2));
              d.put("RowCount", i4(3));
              d.put("ColumnCount", i4(2));
              d.put("RowDelta", r8(0.5), { i4(2) });
              d.put("ColumnDelta", r8(4), { i4(1) });
              d.put("Value", r8(7), { i4(3), i4(1) });
          },
          { "aData = aChartGroup.ElevationData", "aData.Layout = vk3dDataIrregularGrid", "aData.RowCount = 3",
            "aData.ColumnCount = 2" }, 6, 0 },
        { "point series, one with a point at the origin",
          [](DataCodeTest& t, CQel3dCtrl* c) {
              host::Dispatch d = t.data(c, "ElevationData");
              d.put("Layout", host::Variant::from_i2(3));
              d.put("NumSeries", i4(3));
              host::Dispatch one = host::Dispatch::from(d.get("PointSeries", { i4(1) }));
              one.call("Add", { r8(1), r8(2), r8(3) });
              host::Dispatch three = host::Dispatch::from(d.get("PointSeries", { i4(3) }));
              for (double x : { 0.0, 4.0, 5.0 })
                  three.call("Add", { r8(x), r8(0), r8(0) });
          },
          { "aData = aChartGroup.ElevationData", "aData.Layout = vk3dDataPoint", "aData.NumSeries = 3" }, 0, 4 },
        { "a contour grid",
          [](DataCodeTest& t, CQel3dCtrl* c) {
              host::Dispatch d = t.data(c, "ContourData");
              d.put("RowCount", i4(2));
              d.put("ColumnCount", i4(3));
              d.put("ColumnOrigin", r8(5));
              d.put("ColumnDelta", r8(2), { i4(1) });
              d.put("Value", r8(1.5), { i4(1), i4(3) });
          },
          { "aData = aChartGroup.ContourData", "aData.RowCount = 2", "aData.ColumnCount = 3",
            "aData.ColumnOrigin = 5", "aData.ColumnDelta(1) = 2", "aData.IsBatched = True" }, 6, 0 },
        // The elevation data's counts and origin, which contour data must
        // still write: they are not its defaults.
        { "a contour irregular grid of 20 rows from 1.571",
          [](DataCodeTest& t, CQel3dCtrl* c) {
              host::Dispatch d = t.data(c, "ContourData");
              d.put("Layout", host::Variant::from_i2(2));
              d.put("RowCount", i4(20));
              d.put("ColumnCount", i4(1));
              d.put("RowOrigin", r8(1.571));
              d.put("Value", r8(2), { i4(20), i4(1) });
          },
          { "aData = aChartGroup.ContourData", "aData.Layout = vk3dDataIrregularGrid", "aData.RowCount = 20",
            "aData.ColumnCount = 1", "aData.RowOrigin = 1.571" }, 20, 0 },
        { "contour data kept in a file of its own",
          [&](DataCodeTest& t, CQel3dCtrl* c) {
              host::Dispatch d = t.data(c, "ContourData");
              d.put("RowCount", i4(2));
              d.put("ColumnCount", i4(2));
              d.put("FileName", host::Variant::from_utf8(data_file));
              d.put("IsSaved", host::Variant::from_bool(false));
          },
          { "aData = aChartGroup.ContourData", "aData.RowCount = 2", "aData.ColumnCount = 2",
            "aData.FileName = \"" + data_file + "\"", "aData.IsSaved = False" }, 4, 0 },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        CQel3dCtrl* changed = make_control();
        k.change(*this, changed);
        std::vector<std::string> code = inner(modeltest::lines(modeltest::record_code(changed)));
        ASSERT_GE(code.size(), kGroup.size() + k.begins.size());
        EXPECT_EQ(std::vector<std::string>(code.begin(), code.begin() + 2), kGroup);
        EXPECT_EQ(std::vector<std::string>(code.begin() + 2, code.begin() + 2 + (long)k.begins.size()), k.begins);
        EXPECT_EQ(count_starting(code, "aData.Value("), k.values);
        EXPECT_EQ(count_starting(code, "aDataCoordCollection.Add("), k.adds);
        // Values come batched, so that the replay rebuilds once.
        EXPECT_EQ(count_starting(code, "aData.IsBatched = True"), k.values ? 1u : 0u);

        CQel3dCtrl* replayed = make_control();
        modeltest::replay(modeltest::record_code(changed), dispatch_of(replayed));
        std::string archive = modeltest::save_chart(changed);
        EXPECT_EQ(modeltest::save_chart(replayed), archive);
        EXPECT_NE(archive, modeltest::save_chart(control_));
    }
}

// A reset chart's group and data are default: nothing is written for them.
TEST_F(DataCodeTest, AResetChartWritesNothingForItsGroup)
{
    EXPECT_TRUE(inner(modeltest::lines(modeltest::record_code(control_))).empty());
    // Contour data count only their columns: rows alone change nothing.
    data(control_, "ContourData").put("RowCount", i4(4));
    EXPECT_TRUE(inner(modeltest::lines(modeltest::record_code(control_))).empty());
}
