// container_test.cpp - the test server hosted in the C++ container: the
// ambients it sees, keys offered to it before dispatch, its painted
// window as a PNG, and nothing left once the container goes.
#include "hosts_test_util.h"
#include "host/container.h"
#include "hosts/testserver/testserver.h"

#include <cstdio>

namespace {

using host::Container;
using host::Dispatch;
using host::Variant;
using hosttest::ServerTest;

class HostContainer : public ServerTest {};

TEST_F(HostContainer, ControlSeesTheAmbients)
{
    Container c(200, 100);
    Dispatch ctl = c.create(QEL3D_TESTSERVER_PROGID);
    ASSERT_NE(c.control_window(), nullptr);
    EXPECT_GE(c.notices("OnInPlaceActivate"), 1);
    EXPECT_TRUE(ctl.get("UserMode").as_bool());
    EXPECT_EQ(ctl.get("LocaleID").as_i4(), 0x0409);
    EXPECT_EQ(ctl.get("AmbientFontName").as_utf8(), "Arial");
    c.set_ambient(DISPID_AMBIENT_USERMODE, Variant::from_bool(false));
    c.set_ambient(DISPID_AMBIENT_LOCALEID, Variant::from_i4(0x0407));
    EXPECT_FALSE(ctl.get("UserMode").as_bool());
    EXPECT_EQ(ctl.get("LocaleID").as_i4(), 0x0407);
}

TEST_F(HostContainer, KeysGoThroughTranslateAcceleratorFirst)
{
    Container c;
    Dispatch ctl = c.create(QEL3D_TESTSERVER_PROGID);
    ASSERT_NE(c.active_object(), nullptr);
    const UINT keys[] = { 'A', VK_TAB, VK_RETURN, VK_F1 };
    for (UINT vk : keys) {
        SCOPED_TRACE(vk);
        c.key(vk);
        EXPECT_EQ(ctl.get("LastKey").as_i4(), static_cast<LONG>(vk));
    }
    EXPECT_EQ(ctl.get("KeysSeen").as_i4(), 4);
    EXPECT_GE(c.accelerator_keys(), 8);   // downs and ups
}

TEST_F(HostContainer, WindowPictureShowsWhatTheControlPainted)
{
    Container c(120, 80);
    Dispatch ctl = c.create(QEL3D_TESTSERVER_PROGID);
    ctl.put("Color", Variant::from_i4(0x00FF00));   // green, as a COLORREF
    std::string png = test_temp_path("control.png");
    ASSERT_TRUE(c.save_png(png));
    // The surface holds the control's colour, and the file is a PNG of the
    // window's size (its IHDR); the Python tests decode such files.
    HBITMAP surface = platform_window_surface(c.control_window());
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, surface);
    EXPECT_EQ(GetPixel(dc, 60, 40), static_cast<COLORREF>(0x00FF00));
    SelectObject(dc, old);
    DeleteDC(dc);
    std::string bytes = hosttest::read_file(png);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        return (unsigned char)bytes[at] << 24 | (unsigned char)bytes[at + 1] << 16 | (unsigned char)bytes[at + 2] << 8 |
               (unsigned char)bytes[at + 3];
    };
    EXPECT_EQ(be32(16), 120u);
    EXPECT_EQ(be32(20), 80u);
}

TEST_F(HostContainer, ClosingLetsGoOfTheControlAndItsWindow)
{
    int gdi = platform_live_gdi_objects();
    HWND control_window = nullptr;
    {
        Container c;
        c.create(QEL3D_TESTSERVER_PROGID);
        control_window = c.control_window();
        ASSERT_TRUE(IsWindow(control_window));
        c.close();
        EXPECT_FALSE(IsWindow(control_window));
        EXPECT_EQ(c.control(), nullptr);
        c.create(QEL3D_TESTSERVER_PROGID);   // a container can host again
    }
    EXPECT_EQ(platform_live_gdi_objects(), gdi);
}

}  // namespace
