// output_test_util.h - helpers of the output tests: packed DIBs made to
// order, scratch files, and the independent decoders (Pillow, pngcheck,
// djpeg) run as external programs.
#pragma once

#include "common/temp_path.h"
#include "core/graph.h"
#include "engine/qel3d.h"

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/gdi_canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace outtest {

using Bytes = std::vector<uint8_t>;

// A scratch file name unique to this process and call.
inline std::string tmp_path(const std::string& name)
{
    static int serial = 0;
    return test_temp_path("output-" + std::to_string(serial++) + "-" + name);
}

inline bool file_exists(const std::string& path)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (f)
        std::fclose(f);
    return f != nullptr;
}

inline Bytes read_file(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void write_file(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out.write((const char*)bytes.data(), (std::streamsize)bytes.size());
}

// Files left in the scratch folder whose names start with prefix (the
// temporary names of the writers start with the target's name).
inline int files_starting_with(const std::string& prefix)
{
    std::string cmd = "ls -1d '" + prefix + "'* 2>/dev/null | wc -l";
    FILE* p = popen(cmd.c_str(), "r");
    int n = 0;
    if (p) {
        if (std::fscanf(p, "%d", &n) != 1)
            n = 0;
        pclose(p);
    }
    return n;
}

// The exit status of a shell command, -1 when it could not run.
inline int run(const std::string& cmd)
{
    int status = std::system(cmd.c_str());
    return status == -1 ? -1 : WEXITSTATUS(status);
}

inline std::string output_of(const std::string& cmd)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p)
        return out;
    char buf[4096];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
        out.append(buf, n);
    pclose(p);
    return out;
}

inline bool have_tool(const std::string& name)
{
    return run("command -v " + name + " >/dev/null 2>&1") == 0;
}

// A Python interpreter that has Pillow, or "" when none does.
inline const std::string& pillow_python()
{
    static const std::string found = [] {
        for (const char* py : { "/usr/bin/python3", "python3" })
            if (run(std::string(py) + " -c 'import PIL.Image' >/dev/null 2>&1") == 0)
                return std::string(py);
        return std::string();
    }();
    return found;
}

#define OUTTEST_NEED_TOOL(ok, what)                                                         \
    do {                                                                                    \
        if (!(ok))                                                                          \
            GTEST_SKIP() << what << " is not installed (scripts/install-deps installs it)"; \
    } while (0)
#define OUTTEST_NEED_PILLOW() OUTTEST_NEED_TOOL(!pillow_python().empty(), "Python 3 with Pillow")

// What Pillow read from an image file.
struct Decoded {
    std::string format;    // "PNG", "JPEG", "BMP"
    std::string mode;      // "RGB", "P", "L"
    int         width = 0, height = 0;
    int         palette = 0;   // PLTE entries of a palette image
    Bytes       rgb;       // the pixels converted to RGB, top row first
};

inline bool pillow_decode(const std::string& path, Decoded* d)
{
    std::string raw = path + ".rgb";
    std::string script =
        "import sys\nfrom PIL import Image\nim = Image.open(sys.argv[1]); im.load()\n"
        "pal = im.getpalette() if im.mode == 'P' else None\n"
        "print(im.format, im.mode, im.size[0], im.size[1], len(pal) // 3 if pal else 0)\n"
        "open(sys.argv[2], 'wb').write(im.convert('RGB').tobytes())\n";
    std::string cmd = pillow_python() + " -c \"" + script + "\" '" + path + "' '" + raw + "'";
    std::istringstream out(output_of(cmd));
    if (!(out >> d->format >> d->mode >> d->width >> d->height >> d->palette))
        return false;
    d->rgb = read_file(raw);
    std::remove(raw.c_str());
    return d->rgb.size() == (size_t)d->width * d->height * 3;
}

// Peak signal-to-noise ratio of two RGB images of equal size [dB].
inline double psnr(const Bytes& a, const Bytes& b)
{
    if (a.size() != b.size() || a.empty())
        return 0;
    double sum = 0;
    for (size_t i = 0; i < a.size(); i++) {
        double e = (double)a[i] - b[i];
        sum += e * e;
    }
    if (sum == 0)
        return 99;
    return 10 * std::log10(255.0 * 255.0 / (sum / a.size()));
}

// A packed DIB made to order and the RGB picture it holds, top row first.
struct TestDib {
    Bytes block;
    Bytes rgb;
    int   width = 0, height = 0;
};

// The colour a test picture has at (x, y): smooth gradients with a few
// hard edges, so lossless decoders must match exactly and JPEG closely.
inline void test_color(int x, int y, int w, int h, uint8_t out[3])
{
    out[0] = (uint8_t)(x * 255 / (w > 1 ? w - 1 : 1));
    out[1] = (uint8_t)(y * 255 / (h > 1 ? h - 1 : 1));
    out[2] = (x / 16 + y / 16) % 2 ? 200 : 40;
}

// A bottom-up DIB of bits 16, 24 or 32 holding test_color (16 bits keep
// the top five bits of each channel, and rgb the 5-5-5 expansion), or
// of 8 bits with a 256-entry table of 6 x 6 x 6 colours indexed from the
// test picture.
inline TestDib make_dib(int w, int h, int bits)
{
    TestDib d;
    d.width = w;
    d.height = h;
    int colors = bits == 8 ? 256 : 0;
    size_t stride = (size_t)((bits * w + 31) / 32 * 4);
    d.block.assign(40 + 4 * colors + stride * h, 0);
    d.rgb.assign((size_t)w * h * 3, 0);
    BITMAPINFOHEADER hd = {};
    hd.biSize = 40;
    hd.biWidth = w;
    hd.biHeight = h;
    hd.biPlanes = 1;
    hd.biBitCount = (WORD)bits;
    hd.biSizeImage = (DWORD)(stride * h);
    std::memcpy(d.block.data(), &hd, 40);
    uint8_t* table = d.block.data() + 40;
    for (int i = 0; i < colors; i++) {
        table[4 * i + 2] = (uint8_t)((i % 6) * 51);
        table[4 * i + 1] = (uint8_t)((i / 6 % 6) * 51);
        table[4 * i + 0] = (uint8_t)((i / 36 % 6) * 51);
    }
    uint8_t* rows = table + 4 * colors;
    for (int y = 0; y < h; y++) {
        uint8_t* row = rows + (size_t)(h - 1 - y) * stride;
        for (int x = 0; x < w; x++) {
            uint8_t c[3];
            test_color(x, y, w, h, c);
            uint8_t* want = &d.rgb[((size_t)y * w + x) * 3];
            if (bits == 8) {
                int i = c[0] / 51 + 6 * (c[1] / 51) + 36 * (c[2] / 51);
                row[x] = (uint8_t)i;
                want[0] = table[4 * i + 2];
                want[1] = table[4 * i + 1];
                want[2] = table[4 * i + 0];
            } else if (bits == 16) {
                unsigned v = (c[0] >> 3) << 10 | (c[1] >> 3) << 5 | c[2] >> 3;
                row[2 * x] = (uint8_t)v;
                row[2 * x + 1] = (uint8_t)(v >> 8);
                for (int k = 0; k < 3; k++)
                    want[k] = (uint8_t)((c[k] >> 3) * 255 / 31);
            } else {
                int step = bits / 8;
                row[step * x + 0] = c[2];
                row[step * x + 1] = c[1];
                row[step * x + 2] = c[0];
                std::memcpy(want, c, 3);
            }
        }
    }
    return d;
}

inline BITMAPINFOHEADER* header_of(TestDib& d)
{
    return (BITMAPINFOHEADER*)d.block.data();
}

}  // namespace outtest

namespace outtest {

// A 32-bit memory context filled with one colour, as a host hands it over,
// read back whole.
struct Canvas : GdiCanvas {
    int width, height;
    Canvas(int w, int h, COLORREF fill) : GdiCanvas(w, h, 32, fill), width(w), height(h) {}
    // The pixels as 0x00RRGGBB, top row first.
    std::vector<uint32_t> pixels() const
    {
        BITMAPINFO bi = {};
        bi.bmiHeader = { sizeof(BITMAPINFOHEADER), width, -height, 1, 32, BI_RGB, 0, 0, 0, 0, 0 };
        std::vector<uint32_t> px((size_t)width * height);
        GetDIBits(dc, bm, 0, height, px.data(), &bi, DIB_RGB_COLORS);
        for (uint32_t& p : px)
            p &= 0xFFFFFF;
        return px;
    }
    // The box of pixels other than `fill` (an empty box when none).
    RECT box_unlike(COLORREF fill) const
    {
        uint32_t f = GetRValue(fill) << 16 | GetGValue(fill) << 8 | GetBValue(fill);
        std::vector<uint32_t> px = pixels();
        RECT r = { width, height, 0, 0 };
        for (int y = 0; y < height; y++)
            for (int x = 0; x < width; x++)
                if (px[(size_t)y * width + x] != f) {
                    r.left = std::min<LONG>(r.left, x);
                    r.top = std::min<LONG>(r.top, y);
                    r.right = std::max<LONG>(r.right, x + 1);
                    r.bottom = std::max<LONG>(r.bottom, y + 1);
                }
        return r;
    }
};

}  // namespace outtest

namespace outtest {

// The colours the test charts are drawn in.
constexpr COLORREF chart_background = 0x00C08040;
constexpr COLORREF chart_graph_background = 0x00206010;

// A chart in an engine window of the given client size, on a screen of
// the given depth (restored when it goes).
struct ChartWindow {
    HWND        window = nullptr;
    Qel3dGraph* g = nullptr;
    ChartWindow(int width, int height, int depth = 32)
    {
        platform_set_screen_depth(depth);
        if (Qel3dInitialize(GetModuleHandleA(nullptr)) != 1)
            return;
        window = CreateWindowExA(0, "QvVirez3US8", "Chart", WS_OVERLAPPED, 0, 0, width, height,
                                 nullptr, nullptr, nullptr, nullptr);
        g = Qel3dCreateGraph();
        if (!window || Qel3dAttachWindow(g, window) != 1)
            return;
        Qel3dSetValues(g, BACKGROUND_COLOR, chart_background, GRAPH_BACKGROUND_COLOR,
                       chart_graph_background, 0);
        // A graph area of its own colour inside the background, in case no
        // layout places one.
        if (g->graph_rect.width < 1)
            g->graph_rect = { width / 8, height / 8, width / 2, height / 2 };
    }
    ~ChartWindow()
    {
        if (g)
            Qel3dDestroyGraph(g);
        platform_set_screen_depth(32);
    }
    ChartWindow(const ChartWindow&) = delete;
    ChartWindow& operator=(const ChartWindow&) = delete;
};

}  // namespace outtest
