// frame_test.cpp - the control's property pages: the list a design
// environment gets, and the frame the user asks for at run time (the
// properties action), as the platform's property frame records it.
#include "window_test_util.h"

#include "platform/framework/propframe.h"

namespace {

using ctltest::ControlTest;
using host::ComPtr;
using host::Container;
using host::Dispatch;
using host::Variant;

constexpr short kPropertiesAction = 12;

class FrameTest : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        platform_clear_property_frames();
        container_ = std::make_unique<Container>(400, 300);
        chart_ = container_->create(QEL3D_CONTROL_PROGID);
        host::pump_messages();   // the properties action waits for the first paint
    }
    void TearDown() override
    {
        chart_ = Dispatch();
        container_.reset();
        platform_clear_property_frames();
        host::pump_messages();
        ControlTest::TearDown();
    }
    // The user's request for the frame, as the properties action makes it.
    void request_frame()
    {
        chart_.call("CallAction",
                    { Variant::from_i2(kPropertiesAction), Variant::from_i4(200), Variant::from_i4(150) });
    }
    void show(std::initializer_list<short> elements, bool on)
    {
        for (short e : elements)
            chart_.call("ShowChartEditorElement", { Variant::from_i2(e), Variant::from_bool(on) });
    }
    std::unique_ptr<Container> container_;
    Dispatch chart_;
};

#define QEL_PAGE_ID(name, progid, bit, ...) CLSID_##name,
const CLSID kAllPages[] = { QEL3D_PROPERTY_PAGES(QEL_PAGE_ID) };
#undef QEL_PAGE_ID

std::vector<CLSID> design_pages(IUnknown* control)
{
    auto specify = ComPtr<IUnknown>::share(control).query<ISpecifyPropertyPages>(IID_ISpecifyPropertyPages);
    CAUUID pages = {};
    if (!specify || FAILED(specify->GetPages(&pages)))
        return {};
    std::vector<CLSID> ids(pages.pElems, pages.pElems + pages.cElems);
    CoTaskMemFree(pages.pElems);
    return ids;
}

TEST_F(FrameTest, RunTimeFrameAsksForTheVisiblePagesAndTheDesignListStaysWhole)
{
    ASSERT_EQ(design_pages(container_->control()), std::vector<CLSID>(std::begin(kAllPages), std::end(kAllPages)));
    show({ 1, 2 }, false);
    request_frame();
    ASSERT_EQ(platform_property_frames().size(), 1u);
    const PlatformPropertyFrame& f = platform_property_frames()[0];
    ASSERT_EQ(f.asked.size(), 10u);
    EXPECT_EQ(f.asked[0], CLSID_ChartGroupPage);   // {5D427C0D-4265-4754-8D48-FF2551EEA8CC}
    EXPECT_EQ(f.asked.back(), CLSID_ChartStylePage);
    EXPECT_EQ(f.caption, "3D Chart Control");
    EXPECT_EQ(f.lcid, 0x0409u);                    // the container's LocaleID
    EXPECT_EQ(f.owner, container_->window());      // the top-level window above the control
    EXPECT_EQ(f.objects, 1u);
    EXPECT_EQ(f.x, 0);                             // the control's parent is that window itself
    EXPECT_EQ(f.y, 0);
    EXPECT_EQ(design_pages(container_->control()).size(), 12u);
}

TEST_F(FrameTest, NothingIsAskedForWithoutUserChangesOrVisiblePages)
{
    chart_.put("AllowUserChanges", Variant::from_bool(false));
    request_frame();
    EXPECT_TRUE(platform_property_frames().empty());
    chart_.put("AllowUserChanges", Variant::from_bool(true));
    show({ 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14 }, false);
    request_frame();
    EXPECT_TRUE(platform_property_frames().empty());
    show({ 13 }, true);
    request_frame();
    ASSERT_EQ(platform_property_frames().size(), 1u);
    EXPECT_EQ(platform_property_frames()[0].asked, std::vector<CLSID>{ CLSID_ContourLevelsPage });
}

}  // namespace
