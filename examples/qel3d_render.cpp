// qel3d_render.cpp - renders surface charts of the example data to image
// and metafile files.
//
// Usage:
//   qel3d_render --out DIR [--formats LIST]       the standard set of pictures
//   qel3d_render --out DIR --data FILE [options] one picture, DIR/NAME.EXT
// Options: --name NAME, --mode mesh|shaded|shaded+mesh, --hidden-lines 0|1,
// --solid 0|1, --xrot DEG, --yrot DEG, --zrot DEG, --size WxH,
// --formats png,jpeg,bmp,wmf,emf,plain-wmf (default png for one picture,
// png,jpeg,bmp,wmf,emf for the standard set), --quality 1..100 (JPEG),
// --grayscale 0|1, --progressive 0|1 (JPEG), --interlace 0|1 (PNG). wmf is
// the placeable metafile other programs open, plain-wmf the metafile
// without that header.
//
// Each picture is a graph in an engine window of its own size: the data
// file is loaded, the resources set, and the chart written through the
// engine's exports in every format asked for. The standard
// set shows mesh, shaded, shaded+mesh, hidden-line, solid-with-hole, zoned
// and contoured surfaces and floor and ceiling projections at four rotations
// about the Z axis, flat zone and contour maps, and scatter charts of point
// data in 3D (with drop lines, at the four rotations) and flat. Data files are looked for as
// given, then under examples/data/ of the working folder and of the source
// tree beside the program.
#include "engine/qel3d.h"
#include "engine/qel3d_data.h"
#include "engine/qel3d_output.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

// The graph record, read only to give the chart a graph area while no
// layout places one.
#include "../engine/core/graph.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What one picture shows.
struct Picture {
    std::string name;            // file name without .png
    std::string data;            // data file
    int         mesh = 1;        // DRAW_MESH
    int         shaded = 0;      // DRAW_SHADED
    int         hidden = 0;      // DRAW_HIDDEN_LINES
    int         solid = 0;       // SOLID_SURFACE
    int         zones = 0;       // DRAW_ZONES
    int         contours = 0;    // DRAW_CONTOURS
    int         floor = 0;       // PROJECT_ZMIN: 1 contours, 2 zones
    int         ceiling = 0;     // PROJECT_ZMAX
    int         type = 0;        // TYPE: 0 surface, 1 bar, 2 scatter
    int         drop_lines = 0;  // DRAW_DROP_LINES
    double      xrot = 45, yrot = 0, zrot = 45;   // [degrees]
    int         width = 640, height = 480;        // [pixels]
};

// How the files of a picture are written.
struct Output {
    std::vector<std::string> formats;   // names of format_table rows
    int quality = 85;                   // JPEG, 1..100
    int grayscale = 0, progressive = 0; // JPEG
    int interlace = 0;                  // PNG
};

// The output formats: file extension and the engine call that writes it.
struct Format {
    const char* name;
    const char* ext;
    int (*write)(Qel3dGraph* g, const char* file, const Output& o);
};
const Format format_table[] = {
    { "png", "png", [](Qel3dGraph* g, const char* f, const Output& o) {
          return Qel3dSavePng(g, f, o.interlace); } },
    { "jpeg", "jpg", [](Qel3dGraph* g, const char* f, const Output& o) {
          return Qel3dSaveJpeg(g, f, o.quality, o.grayscale, 1, o.progressive); } },
    { "bmp", "bmp", [](Qel3dGraph* g, const char* f, const Output&) {
          return Qel3dDrawToFile(g, f, QEL3D_FORMAT_BITMAP); } },
    { "wmf", "wmf", [](Qel3dGraph* g, const char* f, const Output&) {
          return Qel3dDrawToFile(g, f, QEL3D_FORMAT_METAFILE); } },
    { "emf", "emf", [](Qel3dGraph* g, const char* f, const Output&) {
          return Qel3dDrawToFile(g, f, QEL3D_FORMAT_ENHANCED); } },
    { "plain-wmf", "plain.wmf", [](Qel3dGraph* g, const char* f, const Output&) {
          return Qel3dDrawToFile(g, f, QEL3D_FORMAT_STANDARD); } },
};

const Format* find_format(const std::string& name)
{
    for (const Format& f : format_table)
        if (name == f.name)
            return &f;
    return nullptr;
}

// A comma-separated list of format names; false for an unknown one.
bool parse_formats(const char* s, Output* o)
{
    o->formats.clear();
    std::string list = s;
    size_t start = 0;
    for (;;) {
        size_t end = list.find(',', start);
        std::string name = list.substr(start, end == std::string::npos ? end : end - start);
        if (!find_format(name))
            return false;
        o->formats.push_back(name);
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

bool file_exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// The data file as given, or found in an examples/data folder.
std::string find_data(const std::string& name)
{
    if (file_exists(name))
        return name;
    std::vector<std::string> dirs = { "examples/data/" };
    char exe[4096];
    ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    if (n > 0) {
        exe[n] = 0;
        std::string dir(exe);
        dir = dir.substr(0, dir.rfind('/'));
        dirs.push_back(dir + "/../../examples/data/");   // build/examples/<program>
        dirs.push_back(dir + "/../examples/data/");
    }
    for (const std::string& d : dirs)
        if (file_exists(d + name))
            return d + name;
    return name;
}

bool parse_mode(const char* s, Picture* p)
{
    struct Mode { const char* name; int mesh, shaded; };
    const Mode modes[] = { { "mesh", 1, 0 }, { "shaded", 0, 1 }, { "shaded+mesh", 1, 1 } };
    for (const Mode& m : modes)
        if (!strcmp(s, m.name)) {
            p->mesh = m.mesh, p->shaded = m.shaded;
            return true;
        }
    return false;
}

// Renders one picture into dir in every format of o; the number of files
// that failed (1 when the chart could not be made), with a message for
// each.
int render(const Picture& p, const std::string& dir, const Output& o)
{
    char message[256] = "";
    std::string path = find_data(p.data);
    Qel3dData* data = Qel3dDataLoad(path.c_str(), message, sizeof message);
    if (!data) {
        fprintf(stderr, "qel3d_render: %s: %s\n", path.c_str(), message[0] ? message : "not read");
        return 1;
    }
    HWND window = CreateWindowExA(0, "QvVirez3US8", p.name.c_str(), WS_OVERLAPPED, 0, 0, p.width,
                                  p.height, nullptr, nullptr, nullptr, nullptr);
    Qel3dGraph* g = Qel3dCreateGraph();
    int status = 1;
    if (window && g && Qel3dAttachWindow(g, window) == 1) {
        // The layout, once it places the graph area, overrides this.
        if (g->graph_rect.width < 1 || g->graph_rect.height < 1)
            g->graph_rect = { 0, 0, p.width, p.height };
        Qel3dSetValues(g, SURFACE_DATA, data, DRAW_MESH, p.mesh, DRAW_SHADED, p.shaded,
                       DRAW_HIDDEN_LINES, p.hidden, SOLID_SURFACE, p.solid, DRAW_ZONES, p.zones,
                       DRAW_CONTOURS, p.contours, PROJECT_ZMIN, p.floor, PROJECT_ZMAX, p.ceiling,
                       XROTATION, p.xrot, YROTATION, p.yrot, ZROTATION, p.zrot, TYPE, p.type,
                       DRAW_DROP_LINES, p.drop_lines, 0);
        status = 0;
        for (const std::string& name : o.formats) {
            const Format* f = find_format(name);
            std::string out = dir + "/" + p.name + "." + f->ext;
            if (f->write(g, out.c_str(), o) == 1) {
                printf("%s\n", out.c_str());
            } else {
                fprintf(stderr, "qel3d_render: %s could not be written\n", out.c_str());
                status++;
            }
        }
    } else {
        fprintf(stderr, "qel3d_render: no chart window for %s\n", p.name.c_str());
    }
    if (g) {
        Qel3dSetValues(g, SURFACE_DATA, nullptr, 0);
        Qel3dDestroyGraph(g);
    }
    if (window)
        DestroyWindow(window);
    Qel3dDataFree(data, 1);
    return status;
}

// Mesh, shaded, shaded+mesh, hidden-line, solid-with-hole, zoned and
// contoured surfaces and floor and ceiling projections at four rotations;
// flat zone and contour maps, which no rotation changes, once; scatter
// charts of point data at four rotations and flat; bar charts of the small
// grid at four rotations.
std::vector<Picture> standard_set()
{
    struct Kind {
        const char* name;
        const char* data;
        int mesh, shaded, hidden, solid, zones, contours, floor, ceiling;
        int turned;   // drawn at the four rotations
    };
    const Kind kinds[] = {
        { "mesh", "peaks.dat", 1, 0, 1, 0, 0, 0, 0, 0, 1 },
        { "shaded", "peaks.dat", 0, 1, 0, 0, 0, 0, 0, 0, 1 },
        { "shaded-mesh", "ripple.dat", 1, 1, 0, 0, 0, 0, 0, 0, 1 },
        { "hidden-line", "peaks.dat", 1, 0, 0, 0, 0, 0, 0, 0, 1 },
        { "solid-hole", "holes.dat", 1, 1, 0, 1, 0, 0, 0, 0, 1 },
        { "zoned", "peaks.dat", 1, 1, 0, 0, 1, 0, 0, 0, 1 },
        { "zoned-mesh", "ripple.dat", 1, 0, 0, 0, 1, 0, 0, 0, 1 },
        { "contoured", "peaks.dat", 1, 1, 0, 0, 0, 1, 0, 0, 1 },
        { "floor", "peaks.dat", 1, 0, 0, 0, 0, 0, 3, 0, 1 },
        { "ceiling", "ripple.dat", 1, 0, 0, 0, 0, 0, 0, 3, 1 },
        { "zone-map", "peaks.dat", 0, 0, 0, 0, 1, 0, 0, 0, 0 },
        { "contour-map", "peaks.dat", 0, 0, 0, 0, 0, 1, 0, 0, 0 },
        { "zone-contour-map", "holes.dat", 0, 0, 0, 0, 1, 1, 0, 0, 0 },
    };
    const double zrots[4] = { 45, 135, 225, 315 };
    std::vector<Picture> set;
    for (const Kind& k : kinds)
        for (double z : zrots) {
            Picture p;
            p.name = std::string("surface-") + k.name;
            if (k.turned)
                p.name += "-z" + std::to_string(int(z));
            p.data = k.data;
            p.mesh = k.mesh, p.shaded = k.shaded, p.hidden = k.hidden, p.solid = k.solid;
            p.zones = k.zones, p.contours = k.contours, p.floor = k.floor, p.ceiling = k.ceiling;
            p.zrot = z;
            set.push_back(p);
            if (!k.turned)
                break;
        }
    // Scatter charts of point data, in 3D with drop lines at the four
    // rotations and flat (a flat chart needs contours or zones to draw).
    for (double z : zrots) {
        Picture p;
        p.name = "scatter-points-z" + std::to_string(int(z));
        p.data = "points.dat";
        p.type = 2, p.drop_lines = 1, p.zrot = z;
        set.push_back(p);
    }
    // Bar charts of the small grid, shaded and outlined, at the four
    // rotations.
    for (double z : zrots) {
        Picture p;
        p.name = "bars-small-z" + std::to_string(int(z));
        p.data = "small.dat";
        p.type = 1, p.mesh = 1, p.shaded = 1, p.zrot = z;
        set.push_back(p);
    }
    Picture flat;
    flat.name = "scatter-points-flat";
    flat.data = "points.dat";
    flat.type = 2, flat.mesh = 0, flat.contours = 1;
    set.push_back(flat);
    return set;
}

int usage()
{
    fprintf(stderr,
            "usage: qel3d_render --out DIR [--data FILE [--name NAME] [--mode "
            "mesh|shaded|shaded+mesh]\n"
            "       [--hidden-lines 0|1] [--solid 0|1] [--xrot DEG] [--yrot DEG] [--zrot DEG]"
            " [--size WxH]]\n"
            "       [--formats png,jpeg,bmp,wmf,emf,plain-wmf] [--quality 1..100] [--grayscale 0|1]\n"
            "       [--progressive 0|1] [--interlace 0|1]\n");
    return 2;
}

bool number(const char* s, double* v)
{
    char* end = nullptr;
    *v = strtod(s, &end);
    return end != s && *end == 0;
}

}  // namespace

int main(int argc, char** argv)
{
    std::string dir = "out";
    Picture one;
    one.name = "surface";
    bool single = false;
    Output output;
    bool formats_given = false;
    for (int a = 1; a < argc; a++) {
        std::string opt = argv[a];
        if (a + 1 >= argc)
            return usage();
        const char* v = argv[++a];
        double x = 0;
        if (opt == "--out") {
            dir = v;
        } else if (opt == "--data") {
            one.data = v, single = true;
        } else if (opt == "--name") {
            one.name = v;
        } else if (opt == "--mode") {
            if (!parse_mode(v, &one))
                return usage();
        } else if (opt == "--size") {
            if (sscanf(v, "%dx%d", &one.width, &one.height) != 2 || one.width < 16 ||
                one.height < 16 || one.width > 8192 || one.height > 8192)
                return usage();
        } else if (number(v, &x) && (opt == "--xrot" || opt == "--yrot" || opt == "--zrot")) {
            (opt == "--xrot" ? one.xrot : opt == "--yrot" ? one.yrot : one.zrot) = x;
        } else if (number(v, &x) && (opt == "--hidden-lines" || opt == "--solid")) {
            (opt == "--solid" ? one.solid : one.hidden) = x != 0;
        } else if (opt == "--formats") {
            if (!parse_formats(v, &output))
                return usage();
            formats_given = true;
        } else if (number(v, &x) && opt == "--quality" && x >= 1 && x <= 100) {
            output.quality = (int)x;
        } else if (number(v, &x) &&
                   (opt == "--grayscale" || opt == "--progressive" || opt == "--interlace")) {
            (opt == "--grayscale" ? output.grayscale
             : opt == "--progressive" ? output.progressive : output.interlace) = x != 0;
        } else {
            return usage();
        }
    }
    mkdir(dir.c_str(), 0777);
    if (Qel3dInitialize(GetModuleHandleA(nullptr)) != 1) {
        fprintf(stderr, "qel3d_render: the engine did not start\n");
        return 1;
    }
    if (!formats_given)
        output.formats = single ? std::vector<std::string>{ "png" }
                                : std::vector<std::string>{ "png", "jpeg", "bmp", "wmf", "emf" };
    int failures = 0;
    if (single)
        failures += render(one, dir, output);
    else
        for (const Picture& p : standard_set())
            failures += render(p, dir, output);
    return failures ? 1 : 0;
}
