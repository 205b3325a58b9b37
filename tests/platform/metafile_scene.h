// metafile_scene.h - one scene drawn through every call a recording context
// takes, for comparing direct drawing with recorded-then-played drawing,
// and helpers that run the independent decoders on metafile files.
#pragma once

#include "common/temp_path.h"
#include "platform/gdi.h"
#include "platform/metafile.h"

#include <cstdio>
#include <cstdlib>
#include <string>

constexpr int kSceneW = 160, kSceneH = 120;

// Draws the scene into [0, kSceneW) x [0, kSceneH). `metafile_pens` uses
// only pens a Windows metafile can carry (no ExtCreatePen).
inline void draw_scene(HDC dc, bool metafile_pens = false)
{
    RECT all = {0, 0, kSceneW, kSceneH};
    HBRUSH bg = CreateSolidBrush(RGB(250, 250, 240));
    FillRect(dc, &all, bg);
    DeleteObject(bg);

    HPEN red = CreatePen(PS_SOLID, 1, RGB(200, 0, 0));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
    HGDIOBJ old_pen = SelectObject(dc, red);
    HGDIOBJ old_brush = SelectObject(dc, blue);
    Rectangle(dc, 10, 10, 50, 40);
    Ellipse(dc, 60, 10, 100, 40);
    POINT tri[3] = {{110, 40}, {130, 10}, {150, 40}};
    Polygon(dc, tri, 3);

    HBRUSH hatch = CreateHatchBrush(HS_CROSS, RGB(0, 120, 0));
    SelectObject(dc, hatch);
    Pie(dc, 10, 50, 50, 90, 50, 70, 30, 50);
    SelectObject(dc, blue);
    DeleteObject(hatch);

    int save = SaveDC(dc);
    HPEN wide = metafile_pens ? CreatePen(PS_SOLID, 3, RGB(0, 150, 150))
                              : [] {
                                    LOGBRUSH lb = {BS_SOLID, RGB(0, 150, 150), 0};
                                    DWORD dashes[2] = {6, 3};
                                    return ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 3, &lb, 2,
                                                        dashes);
                                }();
    SelectObject(dc, wide);
    POINT zig[4] = {{60, 60}, {80, 80}, {100, 60}, {120, 80}};
    Polyline(dc, zig, 4);
    MoveToEx(dc, 60, 90, nullptr);
    LineTo(dc, 150, 90);
    RestoreDC(dc, save);
    DeleteObject(wide);

    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(90, 0, 90));
    HFONT font = CreateFontA(-14, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Liberation Sans");
    HGDIOBJ old_font = SelectObject(dc, font);
    TextOutA(dc, 12, 96, "Chart 42", 8);
    SelectObject(dc, old_font);
    DeleteObject(font);

    // a 4 x 2 DIB stretched to 16 x 8
    BITMAPINFO bi = {};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = 4;
    bi.bmiHeader.biHeight = 2;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    uint32_t px[8] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFF00, 0x00FFFF, 0xFF00FF, 0x000000, 0xFFFFFF};
    StretchDIBits(dc, 130, 100, 16, 8, 0, 0, 4, 2, px, &bi, DIB_RGB_COLORS, SRCCOPY);

    SelectObject(dc, old_pen);
    SelectObject(dc, old_brush);
    DeleteObject(red);
    DeleteObject(blue);
}

// Two pattern brushes (monochrome, in the text and background colours,
// and colour) filling rectangles, in [0, kSceneW) x [0, kSceneH).
inline void draw_patterns(HDC dc)
{
    const WORD mono_rows[8] = {0xF0, 0xE1, 0xC3, 0x87, 0x0F, 0x1E, 0x3C, 0x78};
    HBITMAP mono = CreateBitmap(8, 8, 1, 1, mono_rows);
    uint32_t px[64];
    for (int i = 0; i < 64; i++)
        px[i] = (i % 8 + i / 8) % 3 == 0 ? 0x00C08040u : 0x00203040u;
    HBITMAP color = CreateBitmap(8, 8, 1, 32, px);
    HBRUSH bm = CreatePatternBrush(mono), bc = CreatePatternBrush(color);
    SetTextColor(dc, RGB(200, 0, 0));
    SetBkColor(dc, RGB(0, 0, 160));
    RECT a = {0, 0, kSceneW / 2, kSceneH}, b = {kSceneW / 2, 0, kSceneW, kSceneH};
    FillRect(dc, &a, bm);
    HGDIOBJ old = SelectObject(dc, bc);
    HGDIOBJ pen = SelectObject(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, b.left, b.top, b.right + 1, b.bottom + 1);
    SelectObject(dc, pen);
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteObject(bc);
    DeleteObject(mono);
    DeleteObject(color);
}

inline std::string scratch_path(const std::string& name) { return test_temp_path(name); }

// Runs a shell command; answers its exit status and what it printed.
inline int run_tool(const std::string& cmd, std::string* out)
{
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p)
        return -1;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0)
        out->append(buf, n);
    return pclose(p);
}

inline bool have_tool(const char* name)
{
    std::string cmd = std::string("command -v ") + name + " >/dev/null";
    return std::system(cmd.c_str()) == 0;
}
