// testcard.cpp - draws a test card of the graphics layer's primitives into
// an 800x600 memory bitmap and writes it as DIR/testcard.png.
//
// Usage: testcard --out DIR. The card is a grid of labelled panels, one
// per topic (pen styles, caps and joins, fill modes, shapes, arcs, brushes,
// raster operations, a stretched DIB, clipping); each panel draws through
// the same calls the chart engine makes, in its own SaveDC/RestoreDC
// bracket with the viewport moved to the panel's corner.
#include "platform/gdi.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Four columns of 200 and four rows of 150 fill the 800x600 bitmap exactly, so a change to one
// pair of sizes needs a matching change to the other.
constexpr int kWidth = 800, kHeight = 600;
constexpr int kPanelW = 200, kPanelH = 150;   // 4 x 4 panels

// Leaves the DC with a transparent background mode and black text. Panels call it first, so
// colours they set afterwards are not overwritten, and the gaps of their hatch brushes stay
// unpainted.
void label(HDC dc, const char* text)
{
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(0, 0, 0));
    TextOutA(dc, 6, 4, text, (int)std::strlen(text));
}

// Selects a new object and deletes what the slot held before, unless stock.
void select_owned(HDC dc, HGDIOBJ obj)
{
    HGDIOBJ old = SelectObject(dc, obj);
    DeleteObject(old);
}

void pen_styles(HDC dc)
{
    label(dc, "pen styles");
    const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT, PS_INSIDEFRAME};
    int y = 28;
    for (int s : styles) {
        select_owned(dc, CreatePen(s, 0, RGB(0, 0, 160)));
        MoveToEx(dc, 10, y, nullptr);
        LineTo(dc, 190, y);
        y += 14;
    }
    // One logical brush serves both extended pens. The first is cosmetic, which requires width 1
    // and a solid brush.
    LOGBRUSH lb = {BS_SOLID, RGB(160, 0, 0), 0};
    select_owned(dc, ExtCreatePen(PS_COSMETIC | PS_ALTERNATE, 1, &lb, 0, nullptr));
    MoveToEx(dc, 10, y, nullptr);
    LineTo(dc, 190, y);
    // Lengths alternate between dash and gap: 12 on, 4 off, 2 on, 4 off, a period of 22 units.
    const DWORD dashes[] = {12, 4, 2, 4};
    select_owned(dc, ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT, 3, &lb, 4, dashes));
    MoveToEx(dc, 10, y + 14, nullptr);
    LineTo(dc, 190, y + 14);
    select_owned(dc, GetStockObject(BLACK_PEN));
}

void caps_and_joins(HDC dc)
{
    label(dc, "wide pens: caps x joins");
    const DWORD caps[] = {PS_ENDCAP_ROUND, PS_ENDCAP_SQUARE, PS_ENDCAP_FLAT};
    const DWORD joins[] = {PS_JOIN_ROUND, PS_JOIN_BEVEL, PS_JOIN_MITER};
    LOGBRUSH lb = {BS_SOLID, RGB(0, 120, 0), 0};
    // Cap and join advance together, giving three pairs: round with round, square with bevel, flat
    // with miter. The sharpest corner is about 19 degrees, a miter ratio near 6, which is under
    // GDI's default limit of 10, so the points are not cut off.
    for (int i = 0; i < 3; i++) {
        int x = 18 + i * 62;
        const POINT zig[] = {{x, 130}, {x + 15, 40}, {x + 30, 130}, {x + 45, 60}};
        select_owned(dc, ExtCreatePen(PS_GEOMETRIC | caps[i] | joins[i], 9, &lb, 0, nullptr));
        Polyline(dc, zig, 4);
        select_owned(dc, GetStockObject(WHITE_PEN));
        Polyline(dc, zig, 4);   // the path itself, to show where the pen sits
    }
    select_owned(dc, GetStockObject(BLACK_PEN));
}

void fill_modes(HDC dc)
{
    label(dc, "ALTERNATE | WINDING");
    select_owned(dc, CreateSolidBrush(RGB(240, 180, 0)));
    for (int i = 0; i < 2; i++) {
        int cx = 50 + i * 100, cy = 85;
        // The corners are listed in pentagram order, so the edges cross and wind twice around the
        // middle. ALTERNATE leaves the central pentagon empty; WINDING fills it. Polygon closes
        // the last edge itself.
        const POINT star[] = {{cx, cy - 50}, {cx + 30, cy + 45}, {cx - 45, cy - 15}, {cx + 45, cy - 15}, {cx - 30, cy + 45}};
        SetPolyFillMode(dc, i == 0 ? ALTERNATE : WINDING);
        Polygon(dc, star, 5);
    }
    select_owned(dc, GetStockObject(WHITE_BRUSH));
}

void shapes(HDC dc)
{
    label(dc, "rectangles, ellipses");
    select_owned(dc, CreateSolidBrush(RGB(120, 170, 255)));
    Rectangle(dc, 10, 30, 60, 80);
    select_owned(dc, GetStockObject(NULL_PEN));
    Rectangle(dc, 70, 30, 120, 80);
    // An inside-frame pen keeps its 6 units within the box, where an ordinary wide pen would
    // straddle the edge.
    select_owned(dc, CreatePen(PS_INSIDEFRAME, 6, RGB(0, 0, 120)));
    Rectangle(dc, 130, 30, 190, 80);
    select_owned(dc, CreatePen(PS_SOLID, 0, RGB(0, 0, 0)));
    Ellipse(dc, 10, 90, 90, 140);
    RoundRect(dc, 100, 90, 190, 140, 24, 24);
    select_owned(dc, GetStockObject(WHITE_BRUSH));
    select_owned(dc, GetStockObject(BLACK_PEN));
}

void arcs(HDC dc)
{
    label(dc, "arc, pie, chord");
    select_owned(dc, CreatePen(PS_SOLID, 3, RGB(150, 0, 150)));
    // The last four arguments are two points that fix the start and end directions from the
    // centre. Here the centre is (40,70), so the arc runs from three o'clock to twelve o'clock, a
    // quarter turn counterclockwise, the default direction.
    Arc(dc, 10, 40, 70, 100, 70, 70, 40, 40);
    select_owned(dc, CreateSolidBrush(RGB(255, 150, 200)));
    Pie(dc, 70, 40, 130, 100, 130, 70, 100, 40);
    Chord(dc, 130, 40, 190, 100, 190, 70, 160, 40);
    SetArcDirection(dc, AD_CLOCKWISE);
    // The same directions drawn clockwise take the long way round, through the bottom, and give
    // three quarters of a pie.
    Pie(dc, 70, 95, 130, 145, 130, 120, 100, 95);
    SetArcDirection(dc, AD_COUNTERCLOCKWISE);
    select_owned(dc, GetStockObject(WHITE_BRUSH));
    select_owned(dc, GetStockObject(BLACK_PEN));
}

void brushes(HDC dc)
{
    label(dc, "pattern and hatch brushes");
    // Rows of a monochrome bitmap are aligned to 16 bits, hence one WORD for a row of 8 pixels.
    const WORD checker[8] = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
    HBITMAP pat = CreateBitmap(8, 8, 1, 1, checker);
    select_owned(dc, CreatePatternBrush(pat));
    DeleteObject(pat);
    // A monochrome pattern brush has no colours of its own: 0 bits take the text colour and 1 bits
    // the background colour when it paints.
    SetTextColor(dc, RGB(200, 0, 0));
    SetBkColor(dc, RGB(255, 255, 200));
    Rectangle(dc, 10, 30, 60, 140);
    for (int h = HS_HORIZONTAL; h <= HS_DIAGCROSS; h++) {
        select_owned(dc, CreateHatchBrush(h, RGB(0, 0, 160)));
        Rectangle(dc, 70 + (h % 3) * 40, 30 + (h / 3) * 55, 106 + (h % 3) * 40, 80 + (h / 3) * 55);
    }
    select_owned(dc, GetStockObject(WHITE_BRUSH));
}

void raster_ops(HDC dc)
{
    label(dc, "BitBlt raster operations");
    // source: a red disc on white; destination cells: a blue bar
    HDC src = CreateCompatibleDC(dc);
    // Made from dc, not src: a new memory DC holds a monochrome bitmap, and a bitmap compatible
    // with that would lose the red.
    HBITMAP sbm = CreateCompatibleBitmap(dc, 40, 40);
    HGDIOBJ old = SelectObject(src, sbm);
    PatBlt(src, 0, 0, 40, 40, WHITENESS);
    HBRUSH red = CreateSolidBrush(RGB(230, 0, 0));
    HGDIOBJ oldb = SelectObject(src, red);
    Ellipse(src, 4, 4, 36, 36);
    SelectObject(src, oldb);
    DeleteObject(red);
    const DWORD rops[] = {SRCCOPY, SRCAND, SRCPAINT, SRCINVERT, NOTSRCCOPY, DSTINVERT, PATCOPY, 0x00A000C9};
    // PATCOPY paints with this brush and ignores the source.
    select_owned(dc, CreateSolidBrush(RGB(0, 200, 0)));
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 200));
    for (int i = 0; i < 8; i++) {
        int x = 6 + (i % 4) * 48, y = 28 + (i / 4) * 58;
        // The bar crosses the middle of the 40-pixel cell, so operations that combine with the
        // destination show their effect both on blue and on white.
        RECT bar = {x, y + 12, x + 40, y + 28};
        FillRect(dc, &bar, blue);
        BitBlt(dc, x, y, 40, 40, src, 0, 0, rops[i]);
    }
    DeleteObject(blue);
    select_owned(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(src, old);
    DeleteObject(sbm);
    DeleteDC(src);
}

void stretched_dib(HDC dc)
{
    label(dc, "StretchDIBits 8x6 -> 180x110");
    // a bottom-up 24-bit DIB: red grows to the right, green upwards
    constexpr int w = 8, h = 6, stride = (w * 3 + 3) / 4 * 4;
    std::vector<unsigned char> bits(stride * h);
    for (int row = 0; row < h; row++)
        for (int x = 0; x < w; x++) {
            unsigned char* p = &bits[(size_t)row * stride + 3 * x];
            // Bytes run blue, green, red. The largest values, 5 * 50 = 250 and 7 * 36 = 252, still
            // fit in a byte.
            p[0] = 128;
            p[1] = (unsigned char)(row * 50);
            p[2] = (unsigned char)(x * 36);
        }
    BITMAPINFO bi = {};
    bi.bmiHeader = {sizeof(BITMAPINFOHEADER), w, h, 1, 24, BI_RGB, 0, 0, 0, 0, 0};
    // Enlarging repeats source pixels without blending, so the 8x6 blocks keep hard edges.
    SetStretchBltMode(dc, COLORONCOLOR);
    StretchDIBits(dc, 10, 30, 180, 110, 0, 0, w, h, bits.data(), &bi, DIB_RGB_COLORS, SRCCOPY);
}

void clipping(HDC dc)
{
    label(dc, "clipping: rect - hole, region");
    SaveDC(dc);
    IntersectClipRect(dc, 20, 30, 180, 140);
    ExcludeClipRect(dc, 70, 60, 130, 110);
    select_owned(dc, CreateSolidBrush(RGB(0, 160, 160)));
    Ellipse(dc, 0, 20, 200, 160);
    select_owned(dc, GetStockObject(WHITE_BRUSH));   // RestoreDC would only deselect it
    // Drops the hole from the clip region, so the outline below is drawn whole; its null brush
    // leaves the ellipse visible.
    RestoreDC(dc, -1);
    select_owned(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, 20, 30, 180, 140);
    select_owned(dc, GetStockObject(WHITE_BRUSH));
}

void mapping(HDC dc)
{
    label(dc, "MM_ANISOTROPIC, y up");
    SaveDC(dc);
    // SetViewportOrgEx takes absolute device coordinates, so the panel's corner must be read and
    // added back.
    POINT org;
    GetViewportOrgEx(dc, &org);
    // The mode comes first because extents are ignored in the default MM_TEXT mode. The negative
    // extent turns y upwards: with the panel at (200,300) the origin lands on (210,440), and
    // logical (50,25) on (300,415).
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 180, -100, nullptr);
    SetViewportOrgEx(dc, org.x + 10, org.y + 140, nullptr);
    select_owned(dc, CreatePen(PS_SOLID, 0, RGB(0, 0, 0)));
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 100, 0);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 0, 100);
    select_owned(dc, CreatePen(PS_SOLID, 2, RGB(200, 80, 0)));
    std::vector<POINT> curve;
    for (int x = 0; x <= 100; x += 5)
        curve.push_back({x, x * x / 100});
    Polyline(dc, curve.data(), (int)curve.size());
    select_owned(dc, GetStockObject(BLACK_PEN));
    RestoreDC(dc, -1);
}

void rop2_panel(HDC dc)
{
    label(dc, "SetROP2 over a grey bar");
    RECT bar = {10, 30, 190, 140};
    FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(GRAY_BRUSH)));
    select_owned(dc, CreatePen(PS_SOLID, 5, RGB(255, 255, 0)));
    // The mix modes are consecutive from 1 to 16, which places the lines from x = 14 to x = 179.
    for (int r = R2_BLACK; r <= R2_WHITE; r++) {
        SetROP2(dc, r);
        int x = 14 + (r - 1) * 11;
        MoveToEx(dc, x, 36, nullptr);
        LineTo(dc, x, 134);
    }
    SetROP2(dc, R2_COPYPEN);
    select_owned(dc, GetStockObject(BLACK_PEN));
}

struct Panel {
    void (*draw)(HDC dc);
};

// Position in this table decides the cell, counted along the rows. The grid has 16 cells; a
// seventeenth entry would start at y = 600, below the bitmap.
const Panel kPanels[] = {
    {pen_styles}, {caps_and_joins}, {fill_modes}, {shapes},
    {arcs}, {brushes}, {raster_ops}, {stretched_dib},
    {clipping}, {mapping}, {rop2_panel},
};

}  // namespace

int main(int argc, char** argv)
{
    std::string out = "out";
    // Stopping one short of the end guarantees a value after --out; a trailing --out is ignored,
    // and the last of several wins.
    for (int i = 1; i + 1 < argc; i++)
        if (std::strcmp(argv[i], "--out") == 0)
            out = argv[i + 1];
    HDC screen = CreateDCA("DISPLAY", nullptr, nullptr, nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bm = CreateCompatibleBitmap(screen, kWidth, kHeight);
    if (!screen || !dc || !bm) {
        std::fprintf(stderr, "testcard: cannot make the drawing surface\n");
        return 1;
    }
    HGDIOBJ old = SelectObject(dc, bm);
    // A new bitmap's contents are undefined, so it is cleared first. The font is selected before
    // any SaveDC, so RestoreDC keeps it for later panels.
    PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    int i = 0;
    for (const Panel& p : kPanels) {
        int x = (i % 4) * kPanelW, y = (i / 4) * kPanelH;
        SaveDC(dc);
        // The origin moves before clipping because the clip rectangle is in logical coordinates.
        // Panel 6, for example, gets corner (400,150) and cannot draw outside its own cell.
        SetViewportOrgEx(dc, x, y, nullptr);
        IntersectClipRect(dc, 0, 0, kPanelW, kPanelH);
        p.draw(dc);
        RestoreDC(dc, -1);
        RECT frame = {x, y, x + kPanelW, y + kPanelH};
        FrameRect(dc, &frame, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
        i++;
    }
    std::string path = out + "/testcard.png";
    // The image is saved while the bitmap is still selected; the result is kept so that cleanup
    // runs on failure too.
    BOOL ok = platform_save_dc_png(dc, path.c_str());
    SelectObject(dc, old);
    DeleteObject(bm);
    DeleteDC(dc);
    DeleteDC(screen);
    if (!ok) {
        std::fprintf(stderr, "testcard: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("testcard: wrote %s\n", path.c_str());
    return 0;
}
