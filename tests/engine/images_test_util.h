// images_test_util.h - background-image files built byte by byte for the
// loading and drawing tests, and a graph drawing into a memory canvas.
#pragma once

#include "common/temp_path.h"
#include "core/graph.h"
#include "core/graph_ops.h"
#include "core/device_ops.h"
#include "core/image_block.h"
#include "core/win_device.h"
#include "engine/qel3d.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/metafile.h"
#include "render/image_load.h"
#include "../platform/gdi_canvas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace images_test {

using Bytes = std::vector<uint8_t>;

inline std::string tmp_path(const std::string& name) { return test_temp_path("images_" + name); }

inline void put16(Bytes& b, size_t at, uint32_t v)
{
    if (b.size() < at + 2)
        b.resize(at + 2);
    b[at] = (uint8_t)v;
    b[at + 1] = (uint8_t)(v >> 8);
}
inline void put32(Bytes& b, size_t at, uint32_t v)
{
    put16(b, at, v & 0xFFFF);
    put16(b, at + 2, v >> 16);
}

inline void write_file(const std::string& path, const Bytes& b)
{
    FILE* f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    if (!b.empty())
        fwrite(b.data(), 1, b.size(), f);
    fclose(f);
}

// A BMP file: file header, a 40-byte info header, `table` (BGR0 entries)
// and `pixels` as given (rows already padded, or RLE codes).
inline Bytes bmp_file(int w, int h, int bits, const std::vector<uint32_t>& table,
                      const Bytes& pixels, int compression = 0, uint32_t clr_used = 0)
{
    Bytes b;
    size_t offset = 54 + 4 * table.size();
    b.resize(offset);
    b[0] = 'B';
    b[1] = 'M';
    put32(b, 2, (uint32_t)(offset + pixels.size()));
    put32(b, 10, (uint32_t)offset);
    put32(b, 14, 40);
    put32(b, 18, (uint32_t)w);
    put32(b, 22, (uint32_t)h);
    put16(b, 26, 1);
    put16(b, 28, (uint32_t)bits);
    put32(b, 30, (uint32_t)compression);
    put32(b, 46, clr_used);
    for (size_t i = 0; i < table.size(); i++)   // 0x00RRGGBB -> B, G, R, 0
        put32(b, 54 + 4 * i, table[i]);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// A 24-bit BMP of w x h whose pixel (x, y) (y from the top) is colour(x, y),
// a COLORREF.
template <class F>
Bytes bmp24(int w, int h, F colour)
{
    int row = (w * 3 + 3) / 4 * 4;
    Bytes px((size_t)row * h);
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++) {
            COLORREF c = colour(x, y);
            uint8_t* p = &px[(size_t)(h - 1 - y) * row + 3 * x];   // bottom-up
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    return bmp_file(w, h, 24, {}, px);
}

// A block naming `path`, loaded into `g`'s graph-area image.
struct Loaded {
    Qel3dGraph*      g = Qel3dCreateGraph();
    Qel3dImageBlock& block = g->graph_image;
    explicit Loaded(const std::string& path)
    {
        Qel3dSetImageFile(g, nullptr, GRAPH_IMAGE, path.c_str());
    }
    ~Loaded() { Qel3dDestroyGraph(g); }
    int load() { return load_image(g, &block); }
};

// An inclusive bounding box of the pixels of one colour.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool operator==(const Box& o) const
    {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
};
inline std::ostream& operator<<(std::ostream& os, const Box& b)
{
    return os << "[" << b.left << ".." << b.right << "] x [" << b.top << ".." << b.bottom << "]";
}
inline Box box_of(const GdiCanvas& c, int w, int h, COLORREF colour)
{
    Box b;
    for (int y = 0; y < h; y++)
        for (int x = 0; x < w; x++)
            if (c.at(x, y) == colour) {
                b.left = std::min(b.left, x);
                b.top = std::min(b.top, y);
                b.right = std::max(b.right, x);
                b.bottom = std::max(b.bottom, y);
            }
    return b;
}

}  // namespace images_test
