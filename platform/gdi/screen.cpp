// screen.cpp - the screen device: its depth and size setting and the
// surface that screen contexts draw on.
//
// The surface is shared by every screen context made under one setting;
// changing the setting lets go of it (contexts that hold it keep theirs)
// and the next screen context gets a fresh one. The table keeps one
// reference of its own.
#include "dc_p.h"
#include "bitmap_p.h"

namespace plat {

namespace {

struct ScreenSetting {
    int     depth = 32;
    int     width = 1280, height = 1024;
    Bitmap* surface = nullptr;   // referenced; made on first use
};

ScreenSetting& screen()
{
    static ScreenSetting s;
    return s;
}

void drop_surface()
{
    ScreenSetting& s = screen();
    obj_unref(s.surface);
    s.surface = nullptr;
}

}  // namespace

Bitmap* screen_surface()
{
    ScreenSetting& s = screen();
    if (!s.surface) {
        s.surface = bitmap_new(s.width, s.height, s.depth);
        obj_mark_internal(s.surface);
    }
    return s.surface;
}

}  // namespace plat

using namespace plat;

void platform_set_screen_depth(int bits_per_pixel)
{
    if (bits_per_pixel != 1 && bits_per_pixel != 8 && bits_per_pixel != 32)
        return;
    if (bits_per_pixel != screen().depth) {
        screen().depth = bits_per_pixel;
        drop_surface();
    }
}

int platform_screen_depth() { return screen().depth; }

void platform_set_screen_size(int width, int height)
{
    if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide)
        return;
    screen().width = width;
    screen().height = height;
    drop_surface();
}
