// palette.cpp - the graph's logical palette: gathering the chart's
// colours, choosing at most 256, replacing the palette in force only when
// the choice differs, and the host's entry points.
//
// The gathered colours live in a vector that grows as they come (an
// estimate sizes it, nothing trusts it). When more than 256 distinct
// colours are used, the sort order decides which stay: the pure colours
// (components of 0x00, 0x80, 0xFF only) go first, since the display's own
// static colours cover them, then the largest blue, green, red values.
// Invariant: graph->palette is NULL or the one palette the graph owns, and
// it is the palette selected into the graph's window and memory contexts.
#include "palette.h"

#include "engine/qel3d_palette.h"
#include "graph_ops.h"
#include "redraw.h"
#include "render/shades.h"
#include "win_device.h"

#include "platform/kernel.h"
#include "platform/user.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

bool pure_component(BYTE c) { return c == 0x00 || c == 0x80 || c == 0xFF; }
bool pure(const PALETTEENTRY& e)
{
    return pure_component(e.peRed) && pure_component(e.peGreen) && pure_component(e.peBlue);
}
long key(const PALETTEENTRY& e) { return e.peRed + 256L * e.peGreen + 65536L * e.peBlue; }
bool same_rgb(const PALETTEENTRY& a, const PALETTEENTRY& b)
{
    return a.peRed == b.peRed && a.peGreen == b.peGreen && a.peBlue == b.peBlue;
}
bool entry_less(const PALETTEENTRY& a, const PALETTEENTRY& b)
{
    return compare_palette_entries(a, b) < 0;
}

// Collects colours, skipping the unset ones.
struct Gatherer {
    std::vector<PALETTEENTRY>& out;
    void add(int c)
    {
        if (c == -1)
            return;
        out.push_back({ (BYTE)(c & 0xFF), (BYTE)((c >> 8) & 0xFF), (BYTE)((c >> 16) & 0xFF), 0 });
    }
    void add_record(Qel3dGraph* graph, Qel3dColorRecord* r, bool shade)
    {
        if (shade)
            compute_shades(graph, r);
        add(r->color);
        add(r->light);
        add(r->dark);
    }
};

// The chart shows contour lines or zones, so its contour styles are used.
bool contour_styles_shown(const Qel3dGraph* g)
{
    int projected = g->project_zmin | g->project_zmax;
    bool lines = g->draw_contours || (projected & 1);
    bool zones = g->draw_zones || (projected & 2);
    return g->contour_styles && g->contour_style_count > 0 && (lines || zones);
}

void gather_chart_colours(Qel3dGraph* g, std::vector<PALETTEENTRY>& work)
{
    Gatherer c{ work };
    c.add(g->palette_first_color);   // the sample colour
    c.add(0xFFFFFF);
    c.add(0);
    c.add_record(g, &g->background, true);
    c.add(g->foreground);
    for (int fg : { g->graph_foreground, g->header.foreground, g->footer.foreground,
                    g->legend_foreground })
        c.add(fg);
    for (Qel3dColorRecord* r : { &g->graph_background, &g->header.background,
                                 &g->footer.background, &g->legend_background })
        if (r->color != -1)
            c.add_record(g, r, true);
    for (int col : { g->data_area_background.color, g->mesh_top_color, g->mesh_bottom_color,
                     g->surface_top_color, g->surface_bottom_color })
        c.add(col);
    if (contour_styles_shown(g)) {
        int levels = g->effective_levels > 0 ? g->effective_levels : 0;
        int styles = g->contour_style_count;
        for (int i = 0; i <= levels; i++) {
            // The same spread of styles over levels as the contour drawing,
            // in single precision like it.
            int k = levels == 0 ? 0 : (int)((float)(styles - 1) * (float)i / (float)levels + 0.5f);
            k = std::clamp(k, 0, styles - 1);
            const Qel3dContourStyle* s = g->contour_styles[k];
            if (!s)
                continue;
            c.add(s->fill_color);
            c.add(s->line_color);
        }
    }
    for (int i = 0; i < g->data_styles.count && g->data_styles.list; i++) {
        const Qel3dDataStyle* s = g->data_styles.list[i];
        if (!s)
            break;
        c.add(s->line_color);
        c.add(s->symbol_color);
    }
    for (int i = 0; i < g->xy_color_count && g->xy_colors; i++) {
        const Qel3dXYColor* xy = g->xy_colors[i];
        if (!xy)
            break;
        if (xy->color != 0)
            c.add(xy->color);
    }
    for (int i = 0; i < g->label_count; i++) {
        Qel3dTitleBlock& t = g->labels[i]->title;
        c.add_record(g, &t.background, false);   // only shades already made
        c.add(t.foreground);
    }
    for (const Qel3dGridStyle* gs : { &g->xgrid_style, &g->ygrid_style, &g->zgrid_style })
        c.add(gs->value ? gs->value->color : gs->current.color);
    for (const Qel3dImageBlock* b : { &g->image, &g->graph_image, &g->header.image,
                                      &g->footer.image, &g->legend_image })
        add_image_colours(b, work);
    for (int i = 0; i < g->label_count; i++)
        add_image_colours(&g->labels[i]->title.image, work);
}

HPALETTE create_palette(const std::vector<PALETTEENTRY>& entries)
{
    size_t n = std::min<size_t>(entries.size(), kMaxPaletteEntries);
    size_t bytes = sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * (n ? n - 1 : 0);
    LOGPALETTE* lp = (LOGPALETTE*)calloc(1, bytes);
    if (!lp)
        return nullptr;
    lp->palVersion = 0x300;
    lp->palNumEntries = (WORD)n;
    if (n)
        memcpy(lp->palPalEntry, entries.data(), n * sizeof(PALETTEENTRY));
    HPALETTE pal = CreatePalette(lp);
    free(lp);
    return pal;
}

// The contexts the palette is kept selected in.
void select_into_contexts(Qel3dGraph* g, HPALETTE pal)
{
    for (HDC dc : { g->window_dc, g->mem_dc }) {
        if (!dc)
            continue;
        SelectPalette(dc, pal, TRUE);
        RealizePalette(dc);
    }
}

// A context for an entry point called outside a redraw: the window's, or
// the screen's when no window is attached. Released by the destructor.
struct TemporaryContext {
    Qel3dGraph* g;
    bool        obtained;
    explicit TemporaryContext(Qel3dGraph* graph) : g(graph), obtained(!graph->dc && get_dc(graph)) {}
    ~TemporaryContext()
    {
        if (obtained)
            release_dc(g);
    }
};

}  // namespace

int compare_palette_entries(const PALETTEENTRY& a, const PALETTEENTRY& b)
{
    bool pa = pure(a), pb = pure(b);
    if (pa != pb)
        return pa ? 1 : -1;
    long ka = key(a), kb = key(b);
    return ka < kb ? -1 : ka > kb ? 1 : 0;
}

int same_palette(HPALETTE p, HPALETTE q)
{
    if (!p || !q)
        return !p && !q;
    UINT n = GetPaletteEntries(p, 0, 0, nullptr);
    if (n == 0 || n != GetPaletteEntries(q, 0, 0, nullptr))
        return 0;
    std::vector<PALETTEENTRY> a(n), b(n);
    if (GetPaletteEntries(p, 0, n, a.data()) != n || GetPaletteEntries(q, 0, n, b.data()) != n)
        return 0;
    for (UINT i = 0; i < n; i++)
        if (!same_rgb(a[i], b[i]) || a[i].peFlags != b[i].peFlags)
            return 0;
    return 1;
}

void sort_palette_entries(std::vector<PALETTEENTRY>& entries)
{
    std::stable_sort(entries.begin(), entries.end(), entry_less);
    entries.erase(std::unique(entries.begin(), entries.end(), same_rgb), entries.end());
}

void add_image_colours(const Qel3dImageBlock* block, std::vector<PALETTEENTRY>& entries)
{
    // An enhanced metafile brings its palette, a bitmap its colour table.
    std::vector<PALETTEENTRY> colours;
    const PALETTEENTRY* pal = nullptr;
    int pal_count = loaded_image_palette(block, &pal);
    colours.assign(pal, pal + pal_count);
    HGLOBAL dib = loaded_image_dib(block);
    const BITMAPINFOHEADER* h = dib ? (const BITMAPINFOHEADER*)GlobalLock(dib) : nullptr;
    if (h) {
        SIZE_T size = GlobalSize(dib);
        // The table a packed DIB carries: biClrUsed entries, or the full
        // table of a depth of 8 bits or less when that is 0; never read past
        // the block.
        size_t n = h->biClrUsed ? h->biClrUsed : h->biBitCount <= 8 ? (size_t)1 << h->biBitCount : 0;
        if (size < h->biSize || h->biSize < sizeof(BITMAPINFOHEADER))
            n = 0;
        else
            n = std::min(n, (size_t)(size - h->biSize) / sizeof(RGBQUAD));
        const RGBQUAD* table = (const RGBQUAD*)((const BYTE*)h + h->biSize);
        for (size_t i = 0; i < n; i++)
            colours.push_back({ table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, 0 });
        GlobalUnlock(dib);
    }
    if (colours.empty())
        return;
    sort_palette_entries(entries);
    size_t present = entries.size();
    for (size_t i = 0; i < colours.size() && entries.size() < (size_t)kMaxPaletteEntries; i++) {
        PALETTEENTRY e = { colours[i].peRed, colours[i].peGreen, colours[i].peBlue, 0 };
        if (!std::binary_search(entries.begin(), entries.begin() + (long)present, e, entry_less))
            entries.push_back(e);
    }
}

int build_palette(Qel3dGraph* graph)
{
    if (!graph || !graph->dc)
        return 0;
    HDC dc = graph->dc;
    bool palette_device = (GetDeviceCaps(dc, RASTERCAPS) & RC_PALETTE) && graph->color_depth > 1;
    if (!is_metafile_dc(dc) && !palette_device)
        return 0;

    std::vector<PALETTEENTRY> work;
    work.reserve((size_t)std::max(kMaxPaletteEntries, palette_size_estimate(graph)));
    gather_chart_colours(graph, work);
    sort_palette_entries(work);

    HPALETTE made = create_palette(work);
    if (!made) {
        // No palette for this build: the device's default one is used.
        if (graph->palette) {
            select_into_contexts(graph, (HPALETTE)GetStockObject(DEFAULT_PALETTE));
            DeleteObject(graph->palette);
            graph->palette = nullptr;
        }
        return 0;
    }
    HPALETTE drop = made;
    int replaced = 0;
    if (!same_palette(graph->palette, made)) {
        drop = graph->palette;
        graph->palette = made;
        // Pens and brushes map their colours through the palette they were
        // made under.
        discard_device_objects(graph);
        if (graph->palette_first_color == -1)
            graph->changed |= QEL3D_CHANGED_ALL;
        if (graph->window)
            SendMessageA(graph->notify_window, QEL3D_MSG_PALETTE, (WPARAM)graph->window, 0);
        replaced = 1;
    }
    select_into_contexts(graph, graph->palette);
    if (drop)
        DeleteObject(drop);
    return replaced;
}

HPALETTE Qel3dGetPalette(Qel3dGraph* graph)
{
    if (!graph)
        return nullptr;
    if (!graph->palette) {
        TemporaryContext temp(graph);
        build_palette(graph);
    }
    return graph->palette;
}

void Qel3dSetSampleColor(Qel3dGraph* graph, int color)
{
    if (!graph)
        return;
    graph->palette_first_color = color;
    if (color == -1)
        return;   // the sample's entry stays until the next build
    TemporaryContext temp(graph);
    build_palette(graph);
}

int Qel3dRealizePalette(Qel3dGraph* graph)
{
    return realize_palette(graph, 0);
}

void Qel3dUpdatePalette(Qel3dGraph* graph)
{
    if (!graph)
        return;
    TemporaryContext temp(graph);
    build_palette(graph);
}
