// qel3d_render.cpp - renders surface charts of the example data to PNG files.
//
// Usage:
//   qel3d_render --out DIR                      the standard set of pictures
//   qel3d_render --out DIR --data FILE [options] one picture, DIR/NAME.png
// Options: --name NAME, --mode mesh|shaded|shaded+mesh, --hidden-lines 0|1,
// --solid 0|1, --xrot DEG, --yrot DEG, --zrot DEG, --size WxH.
//
// Each picture is a graph in an engine window of its own size: the data
// file is loaded, the resources set, and the chart written through the
// engine's PNG export, which draws it into a memory context. The standard
// set shows mesh, shaded, shaded+mesh, hidden-line, solid-with-hole, zoned
// and contoured surfaces and floor and ceiling projections at four rotations
// about the Z axis, and flat zone and contour maps. Data files are looked for as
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
    double      xrot = 45, yrot = 0, zrot = 45;   // [degrees]
    int         width = 640, height = 480;        // [pixels]
};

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

// Renders one picture into dir; 0 on success, with a message otherwise.
int render(const Picture& p, const std::string& dir)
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
                       XROTATION, p.xrot, YROTATION, p.yrot, ZROTATION, p.zrot, 0);
        std::string out = dir + "/" + p.name + ".png";
        if (Qel3dSavePng(g, out.c_str(), 0) == 1) {
            printf("%s\n", out.c_str());
            status = 0;
        } else {
            fprintf(stderr, "qel3d_render: %s could not be written\n", out.c_str());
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
// flat zone and contour maps, which no rotation changes, once.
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
    return set;
}

int usage()
{
    fprintf(stderr,
            "usage: qel3d_render --out DIR [--data FILE [--name NAME] [--mode "
            "mesh|shaded|shaded+mesh]\n"
            "       [--hidden-lines 0|1] [--solid 0|1] [--xrot DEG] [--yrot DEG] [--zrot DEG]"
            " [--size WxH]]\n");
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
        } else {
            return usage();
        }
    }
    mkdir(dir.c_str(), 0777);
    if (Qel3dInitialize(GetModuleHandleA(nullptr)) != 1) {
        fprintf(stderr, "qel3d_render: the engine did not start\n");
        return 1;
    }
    int failures = 0;
    if (single)
        failures += render(one, dir);
    else
        for (const Picture& p : standard_set())
            failures += render(p, dir);
    return failures ? 1 : 0;
}
