// background_image_fuzz.cpp - libFuzzer target for the engine's image
// loader: BMP (RLE8 too), placeable WMF, WMF and EMF files.
//
// The input is a background-image file; what loads is drawn into a small
// memory context in one of the seven layouts (chosen by the input's size),
// clipped, and transparent for every other size, so the drawing reads
// every header and row the loader let through. A bitmap that claims more
// than a million pixels is left out: the loader takes it as it takes a
// smaller one (a short file's missing rows are zero), only the drawing
// then spends seconds per input, which the bounded runs cannot afford.
#include "core/graph.h"
#include "core/graph_ops.h"
#include "core/win_device.h"
#include "engine/qel3d.h"
#include "platform/gdi.h"

#include "fuzz_input.h"

namespace {

constexpr int64_t kMaxPixels = 1 << 20;

int64_t le(const uint8_t* p, int bytes)
{
    int64_t v = 0;
    for (int i = bytes - 1; i >= 0; i--)
        v = v << 8 | p[i];
    return v;
}

// The pixels a BMP header claims (0 when it is none).
int64_t claimed_pixels(const uint8_t* data, size_t size)
{
    if (size < 26 || data[0] != 'B' || data[1] != 'M')
        return 0;
    bool core = le(data + 14, 4) == 12;   // the OS/2 header has 16-bit sides
    int64_t w = core ? le(data + 18, 2) : (int32_t)le(data + 18, 4);
    int64_t h = core ? le(data + 20, 2) : (int32_t)le(data + 22, 4);
    return (w < 0 ? -w : w) * (h < 0 ? -h : h);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (claimed_pixels(data, size) > kMaxPixels)
        return 0;
    static Qel3dGraph* graph = Qel3dCreateGraph();
    static HDC dc = [] {
        HDC d = CreateCompatibleDC(nullptr);
        SelectObject(d, CreateBitmap(48, 32, 1, 32, nullptr));
        return d;
    }();
    Qel3dImageBlock& block = graph->graph_image;
    Qel3dSetImageFile(graph, nullptr, GRAPH_IMAGE, fuzz_input_file(data, size));
    release_image(&block);
    block.layout = 1 + (int)(size % 7);
    block.transparent = (size / 7) % 2;
    setup_dc(graph, dc);
    qel3d_win_drawimage(graph, &block, 2, 2, 40, 28, 4, 0, 40, 30);
    release_image(&block);
    return 0;
}
