// stock.cpp - the stock objects: pens, brushes, fonts, the default palette
// and the 1x1 monochrome bitmap of new memory contexts.
//
// All of them are made together on first use, registered without injected
// failures and marked stock, so DeleteObject leaves them alone and
// reference counting never frees them. One table row per stock index.
#include "objects_p.h"

#include <cstring>

namespace plat {

const PALETTEENTRY kStaticColors[20] = {
    {0, 0, 0, 0},       {128, 0, 0, 0},     {0, 128, 0, 0},     {128, 128, 0, 0},   // slots 0-3
    {0, 0, 128, 0},     {128, 0, 128, 0},   {0, 128, 128, 0},   {192, 192, 192, 0}, // slots 4-7
    {192, 220, 192, 0}, {166, 202, 240, 0},                                         // slots 8-9
    {255, 251, 240, 0}, {160, 160, 164, 0}, {128, 128, 128, 0}, {255, 0, 0, 0},     // slots 246-249
    {0, 255, 0, 0},     {255, 255, 0, 0},   {0, 0, 255, 0},     {255, 0, 255, 0},   // slots 250-253
    {0, 255, 255, 0},   {255, 255, 255, 0},                                         // slots 254-255
};

// Maps a position in kStaticColors, 0 to 19, to its slot at either end of a 256-entry palette: 9
// stays 9, 10 gives 246 and 19 gives 255.
int static_color_slot(int i) { return i < 10 ? i : 236 + i; }

namespace {

struct StockFont {
    int         index;
    // As usual for lfHeight, a positive value is the cell height and a negative one the character
    // height, so the -11 row is measured differently from the others.
    LONG        height;     // [logical units], as LOGFONTA's lfHeight
    LONG        weight;
    BYTE        pitch;
    const char* face;
};

// Row order is free, as make_stock files each font under its index. SYSTEM_FONT and
// DEVICE_DEFAULT_FONT share their values but become separate objects.
const StockFont kStockFonts[] = {
    {OEM_FIXED_FONT, 12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Terminal"},
    {ANSI_FIXED_FONT, 12, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Courier"},
    {ANSI_VAR_FONT, 12, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Sans Serif"},
    {SYSTEM_FONT, 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"},
    {DEVICE_DEFAULT_FONT, 16, FW_BOLD, VARIABLE_PITCH | FF_SWISS, "System"},
    {SYSTEM_FIXED_FONT, 15, FW_NORMAL, FIXED_PITCH | FF_MODERN, "Fixedsys"},
    {DEFAULT_GUI_FONT, -11, FW_NORMAL, VARIABLE_PITCH | FF_SWISS, "MS Shell Dlg"},
};

// The array relies on DEFAULT_GUI_FONT being the highest index served. An index that make_stock
// does not fill stays null. The bitmap is kept apart because it has no stock index and is reached
// through stock_bitmap.
struct StockSet {
    GdiObject* by_index[DEFAULT_GUI_FONT + 1] = {};
    Bitmap*    mono_bitmap = nullptr;
};

// Also makes the NULL_BRUSH object, with style BS_NULL, despite its name.
Brush* solid_brush(UINT style, COLORREF c)
{
    auto* b = new Brush;
    b->style = style;
    b->color = c;
    return b;
}

Pen* stock_pen(int style, COLORREF c)
{
    auto* p = new Pen;
    p->style = (DWORD)style;
    p->color = c;
    return p;
}

// Allocates and registers a full set on each call, so it should be reached only through stock(),
// which runs it once.
StockSet make_stock()
{
    StockSet s;
    struct BrushRow { int index; UINT style; COLORREF color; };
    const BrushRow brushes[] = {
        {WHITE_BRUSH, BS_SOLID, RGB(255, 255, 255)}, {LTGRAY_BRUSH, BS_SOLID, RGB(192, 192, 192)},
        {GRAY_BRUSH, BS_SOLID, RGB(128, 128, 128)},  {DKGRAY_BRUSH, BS_SOLID, RGB(64, 64, 64)},
        {BLACK_BRUSH, BS_SOLID, RGB(0, 0, 0)},       {NULL_BRUSH, BS_NULL, 0},
    };
    for (const BrushRow& r : brushes)
        s.by_index[r.index] = stock_register(solid_brush(r.style, r.color));
    s.by_index[WHITE_PEN] = stock_register(stock_pen(PS_SOLID, RGB(255, 255, 255)));
    s.by_index[BLACK_PEN] = stock_register(stock_pen(PS_SOLID, 0));
    s.by_index[NULL_PEN] = stock_register(stock_pen(PS_NULL, 0));
    for (const StockFont& f : kStockFonts) {
        auto* font = new Font;
        font->lf.lfHeight = f.height;
        font->lf.lfWeight = f.weight;
        font->lf.lfCharSet = ANSI_CHARSET;
        font->lf.lfPitchAndFamily = f.pitch;
        // The face names are shorter than the limit, so strncpy fills the rest with zeros and the
        // name is terminated.
        std::strncpy(font->lf.lfFaceName, f.face, LF_FACESIZE - 1);
        s.by_index[f.index] = stock_register(font);
    }
    auto* pal = new Palette;
    pal->entries.assign(kStaticColors, kStaticColors + 20);
    // system_index runs parallel to `entries`: entry 10, {255, 251, 240}, is paired with slot 246.
    // Both must keep the same length and order.
    for (int i = 0; i < 20; i++)
        pal->system_index.push_back((uint8_t)static_color_slot(i));
    s.by_index[DEFAULT_PALETTE] = stock_register(pal);

    auto* bm = new Bitmap;
    bm->width = bm->height = 1;
    bm->bpp = 1;
    // One pixel needs one bit, but rows are padded to 4 bytes, so the single row takes the 4 bytes
    // assigned below.
    bm->stride = 4;
    bm->bits.assign(4, 0);
    // Bit 0 is black and bit 1 white; with zeroed bits the pixel starts out black.
    bm->colors = {{0, 0, 0, 0}, {255, 255, 255, 0}};
    s.mono_bitmap = static_cast<Bitmap*>(stock_register(bm));
    return s;
}

// The local static is built on the first call, so the set does not depend on the order in which
// globals are initialised, and later calls share the same objects.
StockSet& stock()
{
    static StockSet s = make_stock();
    return s;
}

}  // namespace

// The range check must come before the array access. Null means either out of range or an index
// with no object, and GetStockObject reports both as the same failure.
GdiObject* stock_object(int index)
{
    if (index < 0 || index > DEFAULT_GUI_FONT)
        return nullptr;
    return stock().by_index[index];
}

Bitmap* stock_bitmap() { return stock().mono_bitmap; }

}  // namespace plat

HGDIOBJ GetStockObject(int index)
{
    plat::GdiObject* o = plat::stock_object(index);
    return o ? plat::obj_handle(o) : plat::platform_fail(HGDIOBJ(nullptr));
}
