// chart_structure_host_test.cpp - the chart area's objects as a compiled
// host reaches them: created through the registry, walked through the
// dual interfaces, their refusals with the control's codes and error
// objects, and what an object the host keeps after the control holds.
#include "control_test_util.h"

#include <cmath>
#include <functional>

namespace {

using ctltest::ControlTest;
using ctltest::control_error;

// The object behind a dual getter, failing the test when there is none.
template <class I, class O, class F> host::ComPtr<I> child(const host::ComPtr<O>& of, F getter)
{
    host::ComPtr<I> c;
    EXPECT_EQ(((*of.get()).*getter)(c.out()), S_OK);
    // Checked apart from the result, because a getter could return S_OK and still hand back no
    // object.
    EXPECT_TRUE(c);
    return c;
}

// Walks down from the control one getter at a time and writes through the leaf objects, covering
// values stored as given, a flag cleared by a write and a value brought into range.
TEST_F(ControlTest, TheChartAreaTreeAnswersThroughItsDualInterfaces)
{
    auto c = make_control();
    auto area = child<IChartArea_Dual>(c, &IVirez3U_Dual::get_ChartArea);
    auto cube = child<IPlotCube_Dual>(area, &IChartArea_Dual::get_PlotCube);
    auto floor = child<IFloor_Dual>(cube, &IPlotCube_Dual::get_Floor);
    auto projection = child<IProjection_Dual>(floor, &IFloor_Dual::get_Projection);
    EXPECT_EQ(projection->put_IsZoned(VARIANT_TRUE), S_OK);
    // Each variable starts at the opposite of the value expected below, so a getter that returns
    // S_OK without writing its result fails the test.
    VARIANT_BOOL zoned = 0, contoured = 1;
    EXPECT_EQ(projection->get_IsZoned(&zoned), S_OK);
    EXPECT_EQ(projection->get_IsContoured(&contoured), S_OK);
    EXPECT_EQ(zoned, VARIANT_TRUE);
    // Zoning and contouring are separate flags: setting IsZoned leaves IsContoured off.
    EXPECT_EQ(contoured, VARIANT_FALSE);
    // The same object late-bound.
    host::Dispatch late(host::ComPtr<IDispatch>::share(projection.get()));
    EXPECT_TRUE(late.get("IsZoned").as_bool());

    auto view = child<IView3D_Dual>(area, &IChartArea_Dual::get_View3D);
    // More than two full turns, yet it must read back as -725.5 and not wrapped to -5.5. The
    // number is exact in binary, so comparing doubles for equality is sound.
    EXPECT_EQ(view->put_XRotation(-725.5), S_OK);
    double rotation = 0;
    EXPECT_EQ(view->get_XRotation(&rotation), S_OK);
    EXPECT_EQ(rotation, -725.5);
    auto viewport = child<IViewport_Dual>(area, &IChartArea_Dual::get_Viewport);
    EXPECT_EQ(viewport->put_ScaleFactor(1.0 / 30), S_OK);
    auto location = child<ILocation_Dual>(area, &IChartArea_Dual::get_Location);
    auto left = child<IDerivedLong_Dual>(location, &ILocation_Dual::get_Left);
    // Writing a side's Value also clears its IsDefault flag, which is why computed starts at 1 and
    // must come back false.
    EXPECT_EQ(left->put_Value(12), S_OK);
    VARIANT_BOOL computed = 1;
    EXPECT_EQ(left->get_IsDefault(&computed), S_OK);
    EXPECT_EQ(computed, VARIANT_FALSE);
    auto interior = child<IInterior_Dual>(area, &IChartArea_Dual::get_Interior);
    auto image = child<IImage_Dual>(interior, &IInterior_Dual::get_Image);
    EXPECT_EQ(image->put_Layout(vk3dImageTiled), S_OK);
    auto bar = child<IBar_Dual>(area, &IChartArea_Dual::get_Bar);
    // Too large a spacing is not refused: the put returns S_OK and 150 is stored as 100.
    // Perspective in the next test behaves differently, failing when out of range.
    EXPECT_EQ(bar->put_RowSpacing(150), S_OK);
    double spacing = 0;
    EXPECT_EQ(bar->get_RowSpacing(&spacing), S_OK);
    EXPECT_EQ(spacing, 100);
}

// Each refusal through the dual interface: the control's code, the error
// object of the interface, and the value left as it was.
TEST_F(ControlTest, DualRefusalsCarryTheControlsCodes)
{
    auto c = make_control();
    auto area = child<IChartArea_Dual>(c, &IVirez3U_Dual::get_ChartArea);
    auto view = child<IView3D_Dual>(area, &IChartArea_Dual::get_View3D);
    auto border = child<IBorder_Dual>(area, &IChartArea_Dual::get_Border);
    auto cube = child<IPlotCube_Dual>(area, &IChartArea_Dual::get_PlotCube);
    auto data_area = child<IInterior_Dual>(cube, &IPlotCube_Dual::get_Interior);
    auto header = child<ITitle_Dual>(c, &IVirez3U_Dual::get_Header);
    auto header_location = child<ILocation_Dual>(header, &ITitle_Dual::get_Location);
    // The header's size is laid out by the control, so both Value and IsDefault of this side are
    // refused, while the chart area's Left above accepts a value.
    auto width = child<IDerivedLong_Dual>(header_location, &ILocation_Dual::get_Width);
    struct Case {
        const char* what;
        // Deferred so that each refusal happens inside the loop, directly before its error object
        // is read.
        std::function<HRESULT()> call;
        int         code;
        const IID*  source;
        const char* description;
    };
    // The lambdas capture these by reference, so both must be declared before the table and
    // outlive the loop.
    OLE_COLOR colour = 0;
    VARIANT_BOOL flag = 0;
    const Case cases[] = {
        { "Perspective below 1", [&] { return view->put_Perspective(0.999); }, vkErrorOutOfRange, &IID_IView3D_Dual,
          "Value is not within allowable range." },
        { "a NaN rotation", [&] { return view->put_YRotation(std::nan("")); }, vkErrorInvalidValue, &IID_IView3D_Dual,
          "Argument is invalid." },
        { "border type 10", [&] { return border->put_Type(10); }, vkErrorInvalidEnum, &IID_IBorder_Dual,
          "Enumerated value not within range." },
        { "the data area's foreground", [&] { return data_area->get_ForegroundColor(&colour); },
          vkErrorNoSuchProperty, &IID_IInterior_Dual, "Property does not exist." },
        { "an untranslatable colour", [&] { return data_area->put_BackgroundColor(0x05000000); },
          vkErrorInvalidValue, &IID_IInterior_Dual, "Argument is invalid." },
        { "a laid-out width", [&] { return width->put_Value(100); }, vkErrorNoSuchProperty, &IID_IDerivedLong_Dual,
          "Property does not exist." },
        { "a laid-out width's flag", [&] { return width->get_IsDefault(&flag); }, vkErrorNoSuchProperty,
          &IID_IDerivedLong_Dual, "Property does not exist." },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(k.call(), control_error(k.code));
        // Taken straight after the call, since COM keeps one error object per thread and a later
        // call may replace it.
        ctltest::ErrorObject e = ctltest::take_error_object();
        EXPECT_TRUE(e.present);
        EXPECT_TRUE(IsEqualGUID(e.guid, *k.source));
        EXPECT_EQ(e.description, k.description);
    }
    // The start values differ from the expected 2.5, 0 and 0, so a getter that wrote nothing would
    // show up even though these results are not checked.
    double perspective = 0, rotation = 1;
    short type = -1;
    view->get_Perspective(&perspective);
    view->get_YRotation(&rotation);
    border->get_Type(&type);
    EXPECT_EQ(perspective, 2.5);
    EXPECT_EQ(rotation, 0);
    EXPECT_EQ(type, 0);
    EXPECT_EQ(data_area->get_BackgroundColor(&colour), S_OK);
    // Still the reset colour, all bits set in the unsigned type, so the refused 0x05000000 was not
    // stored.
    EXPECT_EQ(colour, (OLE_COLOR)-1);
    // Clears the thread's error object so that none is left over for a later test.
    SetErrorInfo(0, nullptr);
}

// A sub-object held after the host lets go of the control keeps the
// control working; letting go of it too frees everything (the fixture's
// leak check).
TEST_F(ControlTest, ASubObjectHeldPastTheControlKeepsItWorking)
{
    // Declared outside the block so that it alone survives when the control, legend and interior
    // pointers are released at the closing brace.
    host::ComPtr<IImage_Dual> image;
    {
        auto c = make_control();
        auto legend = child<ILegend_Dual>(c, &IVirez3U_Dual::get_Legend);
        auto interior = child<IInterior_Dual>(legend, &ILegend_Dual::get_Interior);
        image = child<IImage_Dual>(interior, &IInterior_Dual::get_Image);
    }
    EXPECT_EQ(image->put_IsTransparent(VARIANT_TRUE), S_OK);
    VARIANT_BOOL transparent = 0;
    EXPECT_EQ(image->get_IsTransparent(&transparent), S_OK);
    EXPECT_EQ(transparent, VARIANT_TRUE);
    host::Dispatch late(host::ComPtr<IDispatch>::share(image.get()));
    host::Dispatch control = host::Dispatch::from(host::Dispatch::from(host::Dispatch::from(late.get("Parent")).get("Parent")).get("Parent"));
    // The three Parent steps lead from image to interior to legend to control, so this answer
    // comes from the control itself, still alive through the image.
    EXPECT_EQ(control.get("ErrorOffset").as_i4(), 10000);
}

}  // namespace
