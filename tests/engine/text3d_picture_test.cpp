// text3d_picture_test.cpp - a picture of a line in each stroke font, drawn
// through the standard device and saved as PNG; each line's ink must lie
// in the box its width and the font's extent give it, and nowhere else.
#include "common/temp_path.h"
#include "text3d_test_util.h"

#include "core/device_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

using text3dtest::CanvasGraph;
using text3dtest::frame_matrix;
using text3dtest::Ink;
using text3dtest::use_stroke_font;

namespace {

constexpr int kRow = 40;            // pixels per line of the picture
constexpr int kLeft = 10;           // frame origin of every line [pixels]
constexpr double kPixels = 100;     // pixels per frame unit
constexpr int kSize = 150;          // 0.3 frame units: 30 pixels of font extent
const char* const kLine = "AaBb 0123 Hershey!";

std::string scratch_png(const char* name)
{
    return test_temp_path(std::string("text3d-") + name);
}

}  // namespace

TEST(Text3dPicture, EachStrokeFontInkStaysInItsBox)
{
    CanvasGraph cg(720, kRow * QEL3D_STROKE_FONT_COUNT);
    Qel3dGraph* g = cg.g;
    qel3d_ops.setlinecolor(g, 0);
    for (int f = 0; f < QEL3D_STROKE_FONT_COUNT; f++) {
        use_stroke_font(g, f, kSize);
        Qel3dMatrix m = frame_matrix(kPixels, kPixels, kLeft, kRow * f + kRow / 2);
        draw_text(g, &m, kLine);
    }
    std::string path = scratch_png("stroke-fonts.png");
    ASSERT_TRUE(platform_save_dc_png(cg.dc, path.c_str()));
    FILE* file = std::fopen(path.c_str(), "rb");
    ASSERT_NE(file, nullptr);
    unsigned char sig[8] = {};
    EXPECT_EQ(std::fread(sig, 1, 8, file), 8u);
    std::fclose(file);
    EXPECT_EQ(std::string((const char*)sig, 8), std::string("\x89PNG\r\n\x1a\n", 8));
    std::remove(path.c_str());

    for (int f = 0; f < QEL3D_STROKE_FONT_COUNT; f++) {
        SCOPED_TRACE(stroke_font(f)->name);
        use_stroke_font(g, f, kSize);
        const Qel3dStrokeFont* font = stroke_font(f);
        double unit = kSize * 0.002 * kPixels / (font->max_y - font->min_y);   // pixels per font unit
        int mid = kRow * f + kRow / 2;
        int top = mid + (int)std::floor((font->min_y + 2) * unit) - 1;
        int bottom = mid + (int)std::ceil((font->max_y - 2) * unit) + 1;
        int right = kLeft + (int)std::ceil(text_width(g, kLine) * 0.002 * kPixels) + 1;
        Ink row = cg.ink(0, kRow * f, cg.w, kRow * (f + 1));
        ASSERT_FALSE(row.empty());
        EXPECT_GE(row.top, top);
        EXPECT_LE(row.bottom, bottom);
        EXPECT_GE(row.left, kLeft - 4);   // italic capitals lean past their bearing
        EXPECT_LE(row.right, right);
        // The line fills its box: ink near both ends and above and below the axis.
        EXPECT_LE(row.left, kLeft + 6);
        EXPECT_GE(row.right, right - 8);
        EXPECT_LE(row.top, mid - 6);
        EXPECT_GE(row.bottom, mid + 5);
    }
}
