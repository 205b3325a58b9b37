// background_image_fuzz.cpp - libFuzzer target for the engine's image
// loader: BMP (RLE8 too), placeable WMF, WMF and EMF files.
//
// The input is a background-image file; what loads is drawn into a small
// memory context in one of the seven layouts (chosen by the input's size),
// clipped, and transparent for every other size, so the drawing reads
// every header and row the loader let through.
#include "core/graph.h"
#include "core/graph_ops.h"
#include "core/win_device.h"
#include "engine/qel3d.h"
#include "platform/gdi.h"

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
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
