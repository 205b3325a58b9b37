// text_host_test.cpp - chart labels and titles as a compiled host meets
// them: a label and its text held across Remove and across the control's
// release (nothing of the chart is reached afterwards, nothing is freed
// twice), and what a hosted chart draws for a label attached by pixel and
// for a title's alignment, checked where the Locations say.
#include "window_test_util.h"

#include "ctrl.h"

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using ctltest::ControlTest;
using ctltest::Picture;

// The error a detached object raises (it has no control for the base).
constexpr HRESULT kDetached = ctltest::free_error(vkErrorNotConnected);

// A BSTR owned for a scope.
struct Text {
    BSTR b = nullptr;
    Text() = default;
    explicit Text(const char16_t* s) : b(SysAllocString(s)) {}
    ~Text() { SysFreeString(b); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    BSTR* out()
    {
        SysFreeString(b);
        b = nullptr;
        return &b;
    }
};

template <class I, class O, class F> host::ComPtr<I> child(const host::ComPtr<O>& of, F getter)
{
    host::ComPtr<I> c;
    EXPECT_EQ(((*of.get()).*getter)(c.out()), S_OK);
    EXPECT_TRUE(c);
    return c;
}

TEST_F(ControlTest, AHeldChartLabelOutlivesItsRemovalAndItsControl)
{
    auto c = make_control();
    auto labels = child<IChartLabelCollection_Dual>(c, &IVirez3U_Dual::get_ChartLabels);
    host::ComPtr<IChartLabel_Dual> label, other;
    ASSERT_EQ(labels->Add(label.out()), S_OK);
    ASSERT_EQ(labels->Add(other.out()), S_OK);
    auto text = child<ILabel_Dual>(label, &IChartLabel_Dual::get_Text);
    auto font = child<ICubeFont_Dual>(label, &IChartLabel_Dual::get_CubeFont);
    Text name(u"Held");
    ASSERT_EQ(label->put_Name(name.b), S_OK);
    Text words(u"Before");
    ASSERT_EQ(text->put_Text(words.b), S_OK);

    VARIANT first;
    VariantInit(&first);
    first.vt = VT_I4;
    first.lVal = 1;
    ASSERT_EQ(labels->Remove(first), S_OK);
    LONG count = -1;
    EXPECT_EQ(labels->get_Count(&count), S_OK);
    EXPECT_EQ(count, 1);
    // Detached: what needs the chart is refused, what it keeps answers.
    EXPECT_EQ(text->put_Text(words.b), kDetached);
    EXPECT_EQ(label->put_Adjust(vk3dAdjustLeft), kDetached);
    EXPECT_EQ(font->put_Size(100), kDetached);
    Text kept;
    EXPECT_EQ(label->get_Name(kept.out()), S_OK);
    EXPECT_EQ(std::u16string(kept.b), u"Held");

    // The control goes while the host still holds a removed label, a
    // label still in the collection and the collection itself.
    auto other_text = child<ILabel_Dual>(other, &IChartLabel_Dual::get_Text);
    c = host::ComPtr<IVirez3U_Dual>();
    EXPECT_EQ(text->put_Text(words.b), kDetached);
    EXPECT_EQ(label->get_Name(kept.out()), S_OK);
    EXPECT_EQ(other_text->put_Text(words.b), S_OK) << "the collection's label lives on with its control";
    labels = host::ComPtr<IChartLabelCollection_Dual>();
    other = host::ComPtr<IChartLabel_Dual>();
    other_text = host::ComPtr<ILabel_Dual>();
    VARIANT_BOOL batched = VARIANT_TRUE;
    EXPECT_EQ(label->get_IsBatched(&batched), S_OK);
    EXPECT_EQ(batched, VARIANT_FALSE);
}

// {==== pictures
struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;   // right and bottom exclusive
    bool found() const { return right > left; }
    bool near(int x, int y, int by) const
    {
        return x >= left - by && x < right + by && y >= top - by && y < bottom + by;
    }
};

Box box_where(const Picture& p, const std::function<bool(int, int)>& pick)
{
    Box b;
    for (int y = 0; y < p.height; y++)
        for (int x = 0; x < p.width; x++)
            if (pick(x, y))
                b = { std::min(b.left, x), std::min(b.top, y), std::max(b.right, x + 1), std::max(b.bottom, y + 1) };
    return b;
}

class TextPictureTest : public ctltest::PictureTest {
protected:
    TextPictureTest() : PictureTest(false) {}
    Box location(const host::Dispatch& of)
    {
        host::Dispatch l = at(of, "Location");
        auto side = [&](const char* name) { return host::Dispatch::from(l.get(name)).get("Value").as_i4(); };
        return { side("Left"), side("Top"), side("Left") + side("Width"), side("Top") + side("Height") };
    }
};

TEST_F(TextPictureTest, ALabelAttachedByPixelStandsAtItsOffsetWithALineToThePoint)
{
    host::Dispatch label = host::Dispatch::from(at("ChartLabels").call("Add"));
    at(label, "Text").put("Text", host::Variant::from_utf8("Peak"));
    at(label, "Interior").put("BackgroundColor", host::Variant::from_i4(0x00FF00));
    label.put("AttachMethod", host::Variant::from_i2(vk3dAttachCoord));
    at(label, "AttachCoord").put("X", host::Variant::from_i4(100));
    at(label, "AttachCoord").put("Y", host::Variant::from_i4(180));
    label.put("HorizontalOffset", host::Variant::from_i4(80));
    label.put("VerticalOffset", host::Variant::from_i4(-60));
    Picture connected = shot();
    const uint32_t green = 0x00FF00;   // the same in either byte order
    Box box = box_where(connected, [&](int x, int y) { return connected.at(x, y) == green; });
    ASSERT_TRUE(box.found());
    EXPECT_TRUE(box.near(180, 120, 2)) << "the box stands at the point plus the offsets";
    EXPECT_FALSE(box.near(100, 180, 10));
    label.put("IsConnected", host::Variant::from_bool(false));
    Picture loose = shot();
    Box line = box_where(loose, [&](int x, int y) { return loose.at(x, y) != connected.at(x, y); });
    ASSERT_TRUE(line.found());
    EXPECT_TRUE(line.near(100, 180, 2)) << "the line starts at the point";
    EXPECT_TRUE(line.near(box.left, box.bottom - 1, 3)) << "and ends at the box";
}

TEST_F(TextPictureTest, AHeadersAlignmentMovesItsShorterLine)
{
    host::Dispatch header = at("Header");
    at(header, "Text").put("Text", host::Variant::from_utf8("A much wider first line\r\nX"));
    double middle[4] = {};
    for (short adjust : { vk3dAdjustLeft, vk3dAdjustRight, vk3dAdjustCenter }) {
        header.put("Adjust", host::Variant::from_i2(adjust));
        Picture p = shot();
        Box b = location(header);
        const int half = (b.top + b.bottom) / 2;
        Box dark = box_where(p, [&](int x, int y) {
            uint32_t c = p.at(x, y);
            return x >= b.left && x < b.right && y >= half && y < b.bottom &&
                   (c & 0xFF) + (c >> 8 & 0xFF) + (c >> 16 & 0xFF) < 300;
        });
        ASSERT_TRUE(dark.found()) << adjust;
        middle[adjust] = ((dark.left + dark.right) / 2.0 - b.left) / (b.right - b.left);
    }
    EXPECT_LT(middle[vk3dAdjustLeft], 0.25);
    EXPECT_GT(middle[vk3dAdjustRight], 0.75);
    EXPECT_NEAR(middle[vk3dAdjustCenter], 0.5, 0.1);
}
// }====

}  // namespace
