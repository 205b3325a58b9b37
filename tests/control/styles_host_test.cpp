// styles_host_test.cpp - the chart group's styles, contour and elevation
// and the chart area's bar as a compiled host reaches them: created
// through the registry and driven through the dual interfaces.
#include "control_test_util.h"

namespace {

using ctltest::ControlTest;
using ctltest::control_error;

// The chart group of a reset control (which shows the default surface).
host::ComPtr<IChartGroup_Dual> group_of(const host::ComPtr<IVirez3U_Dual>& control)
{
    EXPECT_EQ(control->Reset(), S_OK);
    host::ComPtr<IChartGroupCollection_Dual> groups;
    EXPECT_EQ(control->get_ChartGroups(groups.out()), S_OK);
    host::ComPtr<IChartGroup_Dual> group;
    EXPECT_EQ(groups->get_Item(host::Variant::from_i4(1), group.out()), S_OK);
    return group;
}

TEST_F(ControlTest, ChartStylesAndTheElevationThroughTheirDualInterfaces)
{
    auto control = make_control();
    auto group = group_of(control);
    host::ComPtr<IChartStyleCollection_Dual> styles;
    ASSERT_EQ(group->get_Styles(styles.out()), S_OK);
    host::ComPtr<IChartStyle_Dual> added;
    ASSERT_EQ(styles->Add(host::Variant::missing(), added.out()), S_OK);
    LONG count = 0;
    EXPECT_EQ(styles->get_Count(&count), S_OK);
    EXPECT_EQ(count, 2);
    host::ComPtr<ILineStyle_Dual> line;
    ASSERT_EQ(added->get_Line(line.out()), S_OK);
    OLE_COLOR color = 0;
    EXPECT_EQ(line->get_Color(&color), S_OK);
    EXPECT_EQ(color, 0x228B22u);
    EXPECT_EQ(line->put_Width(500), S_OK);
    LONG width = 0;
    EXPECT_EQ(line->get_Width(&width), S_OK);
    EXPECT_EQ(width, 100);
    EXPECT_EQ(line->put_Pattern(8), control_error(3));
    host::ComPtr<ISymbolStyle_Dual> symbol;
    ASSERT_EQ(added->get_Symbol(symbol.out()), S_OK);
    EXPECT_EQ(symbol->put_Size(40000), S_OK);
    LONG size = 0;
    EXPECT_EQ(symbol->get_Size(&size), S_OK);
    EXPECT_EQ(size, 32767);
    // An item by its object, then removed by it.
    host::ComPtr<IChartStyle_Dual> same;
    EXPECT_EQ(styles->get_Item(host::Variant::from_dispatch(added.get()), same.out()), S_OK);
    EXPECT_EQ(same.get(), added.get());
    VARIANT_BOOL removed = VARIANT_FALSE;
    EXPECT_EQ(styles->Remove(host::Variant::from_dispatch(added.get()), &removed), S_OK);
    EXPECT_EQ(removed, VARIANT_TRUE);
    EXPECT_EQ(styles->Remove(host::Variant::from_i4(1), &removed), S_OK);
    EXPECT_EQ(removed, VARIANT_FALSE);   // the one series keeps its style
    // The removed style is detached.
    EXPECT_EQ(line->get_Width(&width), ctltest::free_error(vkErrorNotConnected));

    host::ComPtr<IElevation_Dual> elevation;
    ASSERT_EQ(group->get_Elevation(elevation.out()), S_OK);
    EXPECT_EQ(elevation->put_ShadedTopColor((OLE_COLOR)-1), S_OK);
    EXPECT_EQ(elevation->get_ShadedTopColor(&color), S_OK);
    EXPECT_EQ(color, 0xD3D3D3u);
    EXPECT_EQ(elevation->put_HasDropLines(VARIANT_TRUE), S_OK);
    VARIANT_BOOL drop = 0;
    EXPECT_EQ(elevation->get_HasDropLines(&drop), S_OK);
    EXPECT_EQ(drop, VARIANT_TRUE);
}

}  // namespace
