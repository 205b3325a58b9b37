// qel3d_render.cpp - renders charts of the example data to image and
// metafile files.
//
// Usage:
//   qel3d_render [--out DIR] [--formats LIST]        the standard set of pictures
//   qel3d_render [--out DIR] --data FILE [options]   one picture, DIR/NAME.EXT
//   qel3d_render --help                              every option, one sentence each
//
// Each picture is a graph in an engine window of its own size: the data
// file is loaded, the resources set with repainting held (the window is
// never shown, so nothing is drawn for it), and the chart written through
// the engine's exports in every format asked for; each file costs one
// drawing. The chart type follows the data unless --type says otherwise:
// point data makes a scatter chart, grids make surfaces. The standard set
// shows mesh, shaded, shaded+mesh, hidden-line, solid-with-hole, zoned and
// contoured surfaces and floor and ceiling projections at four rotations
// about the Z axis, flat zone and contour maps, scatter charts of point
// data in 3D and flat, and bar charts, with headers, axis titles, legends
// and TrueType text where a reader of the picture needs them. Data files
// are looked for as given, then under examples/data/ of the working folder
// and of the source tree beside the program.
#include "engine/qel3d.h"
#include "engine/qel3d_data.h"
#include "engine/qel3d_output.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kTypeAuto = -1;   // Picture::type: chosen by the data

// What one picture shows.
struct Picture {
    std::string name;            // file name without extension
    std::string data;            // data file
    int         mesh = 1;        // DRAW_MESH
    int         shaded = 0;      // DRAW_SHADED
    int         hidden = 0;      // DRAW_HIDDEN_LINES
    int         solid = 0;       // SOLID_SURFACE
    int         zones = 0;       // DRAW_ZONES
    int         contours = 0;    // DRAW_CONTOURS
    int         floor = 0;       // PROJECT_ZMIN: 1 contours, 2 zones
    int         ceiling = 0;     // PROJECT_ZMAX
    int         type = kTypeAuto;  // TYPE: 0 surface, 1 bar, 2 scatter
    int         drop_lines = -1;   // DRAW_DROP_LINES; -1: on for 3D scatter charts
    int         levels = 0;        // NUM_DISTN_LEVELS; 0 keeps the engine's default
    int         truetype = 0;      // USE_TRUETYPE
    std::string header;            // one header line; empty: none
    std::string axis_titles[3];    // X, Y, Z; empty: none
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

// {==== [SECTION] formats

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

// Splits s at commas.
std::vector<std::string> split(const std::string& s)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t end = s.find(',', start);
        parts.push_back(s.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos)
            return parts;
        start = end + 1;
    }
}
// }====

// {==== [SECTION] files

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

// Why a file could not be written at path: the system's reason for not
// creating a file in its folder, or for the path naming a folder; the
// engine's refusal when the folder takes new files.
std::string write_failure(const std::string& path)
{
    struct stat st;
    if (stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
        return strerror(EISDIR);
    size_t slash = path.rfind('/');
    std::string dir = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    std::string probe = dir + "/.qel3d_render-probe-" + std::to_string(getpid());
    int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0)
        return strerror(errno);
    close(fd);
    unlink(probe.c_str());
    return "the engine could not write it";
}
// }====

// {==== [SECTION] drawing

// The chart type for the data: point data can only be scattered.
int chart_type(const Picture& p, const Qel3dData* data)
{
    if (p.type != kTypeAuto)
        return p.type;
    return data->kind == QEL3D_POINT ? 2 : 0;
}

// Sets the picture's resources on g, which holds its repaints.
void set_resources(Qel3dGraph* g, const Picture& p, Qel3dData* data)
{
    int type = chart_type(p, data);
    bool flat = !p.mesh && !p.shaded;
    int drop = p.drop_lines >= 0 ? p.drop_lines : type == 2 && !flat;
    Qel3dSetValues(g, SURFACE_DATA, data, DRAW_MESH, p.mesh, DRAW_SHADED, p.shaded,
                   DRAW_HIDDEN_LINES, p.hidden, SOLID_SURFACE, p.solid, DRAW_ZONES, p.zones,
                   DRAW_CONTOURS, p.contours, PROJECT_ZMIN, p.floor, PROJECT_ZMAX, p.ceiling,
                   XROTATION, p.xrot, YROTATION, p.yrot, ZROTATION, p.zrot, TYPE, type,
                   DRAW_DROP_LINES, drop, USE_TRUETYPE, p.truetype, 0);
    if (p.levels > 0)
        Qel3dSetValues(g, NUM_DISTN_LEVELS, p.levels, 0);
    if (!p.header.empty()) {
        const char* lines[] = { p.header.c_str(), nullptr };
        Qel3dSetValues(g, HEADER_STRINGS, lines, 0);
    }
    const int title_ids[3] = { XAXIS_TITLE, YAXIS_TITLE, ZAXIS_TITLE };
    for (int a = 0; a < 3; a++)
        if (!p.axis_titles[a].empty())
            Qel3dSetValues(g, title_ids[a], p.axis_titles[a].c_str(), 0);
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
    if (g)
        Qel3dHoldRepaint(g, 1);
    if (window && g && Qel3dAttachWindow(g, window) == 1) {
        set_resources(g, p, data);
        status = 0;
        for (const std::string& name : o.formats) {
            const Format* f = find_format(name);
            std::string out = dir + "/" + p.name + "." + f->ext;
            if (f->write(g, out.c_str(), o) == 1) {
                printf("%s\n", out.c_str());
            } else {
                fprintf(stderr, "qel3d_render: %s could not be written: %s\n", out.c_str(),
                        write_failure(out).c_str());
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
// }====

// {==== [SECTION] the standard set

// Mesh, shaded, shaded+mesh, hidden-line, solid-with-hole, zoned and
// contoured surfaces and floor and ceiling projections at four rotations;
// flat zone and contour maps, which no rotation changes, once; scatter
// charts of point data at four rotations and flat; bar charts of the small
// grid at four rotations. Zones and contours get a legend of their levels
// (the engine shows it whenever there are levels to show), the shaded
// pictures a header and axis titles, half of them in TrueType.
std::vector<Picture> standard_set()
{
    struct Kind {
        const char* name;
        const char* data;
        int mesh, shaded, hidden, solid, zones, contours, floor, ceiling;
        int turned;           // drawn at the four rotations
        const char* header;   // nullptr: none
        int titled;           // axis titles X, Y, Z
        int truetype;
    };
    const Kind kinds[] = {
        { "mesh", "peaks.dat", 1, 0, 1, 0, 0, 0, 0, 0, 1, nullptr, 0, 0 },
        { "shaded", "peaks.dat", 0, 1, 0, 0, 0, 0, 0, 0, 1, "Peaks and hollows", 1, 1 },
        { "shaded-mesh", "ripple.dat", 1, 1, 0, 0, 0, 0, 0, 0, 1, "Ripple", 1, 0 },
        { "hidden-line", "peaks.dat", 1, 0, 0, 0, 0, 0, 0, 0, 1, nullptr, 0, 0 },
        { "solid-hole", "holes.dat", 1, 1, 0, 1, 0, 0, 0, 0, 1, "Surface with holes", 1, 1 },
        { "zoned", "peaks.dat", 1, 1, 0, 0, 1, 0, 0, 0, 1, "Height zones", 1, 1 },
        { "zoned-mesh", "ripple.dat", 1, 0, 0, 0, 1, 0, 0, 0, 1, nullptr, 0, 0 },
        { "contoured", "peaks.dat", 1, 1, 0, 0, 0, 1, 0, 0, 1, "Contour lines", 1, 0 },
        { "floor", "peaks.dat", 1, 0, 0, 0, 0, 0, 3, 0, 1, nullptr, 0, 0 },
        { "ceiling", "ripple.dat", 1, 0, 0, 0, 0, 0, 0, 3, 1, nullptr, 0, 0 },
        { "zone-map", "peaks.dat", 0, 0, 0, 0, 1, 0, 0, 0, 0, "Zone map", 1, 1 },
        { "contour-map", "peaks.dat", 0, 0, 0, 0, 0, 1, 0, 0, 0, "Contour map", 1, 0 },
        { "zone-contour-map", "holes.dat", 0, 0, 0, 0, 1, 1, 0, 0, 0, "Zones and contours", 1, 1 },
    };
    const double zrots[4] = { 45, 135, 225, 315 };
    auto titles = [](Picture& p, const char* x, const char* y, const char* z) {
        p.axis_titles[0] = x, p.axis_titles[1] = y, p.axis_titles[2] = z;
    };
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
            p.header = k.header ? k.header : "";
            if (k.titled)
                titles(p, "X", "Y", "Height");
            p.truetype = k.truetype;
            set.push_back(p);
            if (!k.turned)
                break;
        }
    // Scatter charts of point data (the type follows the data), in 3D with
    // drop lines at the four rotations and flat (a flat chart needs
    // contours or zones to draw).
    for (double z : zrots) {
        Picture p;
        p.name = "scatter-points-z" + std::to_string(int(z));
        p.data = "points.dat";
        p.zrot = z;
        p.header = "Three series of points";
        titles(p, "X", "Y", "Z");
        p.truetype = 1;
        set.push_back(p);
    }
    // Bar charts of the small grid, shaded and outlined, at the four
    // rotations.
    for (double z : zrots) {
        Picture p;
        p.name = "bars-small-z" + std::to_string(int(z));
        p.data = "small.dat";
        p.type = 1, p.mesh = 1, p.shaded = 1, p.zrot = z;
        p.header = "Bars";
        titles(p, "Row", "Column", "Value");
        set.push_back(p);
    }
    Picture flat;
    flat.name = "scatter-points-flat";
    flat.data = "points.dat";
    flat.mesh = 0, flat.contours = 1;
    flat.header = "Points seen from above";
    titles(flat, "X", "Y", "");
    set.push_back(flat);
    return set;
}
// }====

// {==== [SECTION] options

// What the command line asked for.
struct Request {
    std::string dir = "out";
    Picture     one;             // the --data picture
    bool        single = false;  // --data given
    Output      output;
    bool        formats_given = false;
    bool        help = false;
};

bool number(const char* s, double* v)
{
    char* end = nullptr;
    errno = 0;
    *v = strtod(s, &end);
    return end != s && *end == 0 && errno != ERANGE;
}

bool integer(const char* s, int lo, int hi, int* v)
{
    double x = 0;
    if (!number(s, &x) || x != (int)x || x < lo || x > hi)
        return false;
    *v = (int)x;
    return true;
}

bool boolean(const char* s, int* v) { return integer(s, 0, 1, v); }

// One option: its name, the form of its value (nullptr for a flag), the
// sentence --help prints, and what it does with the value (false: the
// value is refused; `why` may then say what a good one is).
struct Option {
    const char* name;
    const char* value;
    const char* help;
    bool (*apply)(Request& r, const char* v, std::string* why);
};

bool apply_mode(Request& r, const char* v, std::string*)
{
    struct Mode { const char* name; int mesh, shaded; };
    const Mode modes[] = { { "mesh", 1, 0 }, { "shaded", 0, 1 }, { "shaded+mesh", 1, 1 } };
    for (const Mode& m : modes)
        if (!strcmp(v, m.name)) {
            r.one.mesh = m.mesh, r.one.shaded = m.shaded;
            return true;
        }
    return false;
}

bool apply_type(Request& r, const char* v, std::string*)
{
    const char* names[] = { "surface", "bar", "scatter" };
    for (int t = 0; t < 3; t++)
        if (!strcmp(v, names[t])) {
            r.one.type = t;
            return true;
        }
    return false;
}

bool apply_size(Request& r, const char* v, std::string*)
{
    int w = 0, h = 0;
    char end = 0;
    if (sscanf(v, "%dx%d%c", &w, &h, &end) != 2 || w < 16 || h < 16 || w > 8192 || h > 8192)
        return false;
    r.one.width = w, r.one.height = h;
    return true;
}

bool apply_formats(Request& r, const char* v, std::string* why)
{
    std::vector<std::string> names = split(v);
    for (const std::string& n : names)
        if (!find_format(n)) {
            *why = "no format '" + n + "'";
            return false;
        }
    r.output.formats = names;
    r.formats_given = true;
    return true;
}

bool apply_titles(Request& r, const char* v, std::string*)
{
    std::vector<std::string> t = split(v);
    if (t.size() != 3)
        return false;
    for (int a = 0; a < 3; a++)
        r.one.axis_titles[a] = t[(size_t)a];
    return true;
}

bool apply_angle(double* to, const char* v) { return number(v, to); }

const Option option_table[] = {
    { "--out", "DIR", "Folder the pictures are written to, made when missing (default out).",
      [](Request& r, const char* v, std::string*) { r.dir = v; return *v != 0; } },
    { "--data", "FILE", "Draw one picture of this data file instead of the standard set.",
      [](Request& r, const char* v, std::string*) { r.one.data = v, r.single = true; return *v != 0; } },
    { "--name", "NAME", "File name of the one picture, without extension (default surface).",
      [](Request& r, const char* v, std::string*) { r.one.name = v; return *v != 0; } },
    { "--type", "surface|bar|scatter",
      "Chart type (default: scatter for point data, surface for grids).", apply_type },
    { "--mode", "mesh|shaded|shaded+mesh", "How surfaces and bars are drawn (default mesh).",
      apply_mode },
    { "--hidden-lines", "0|1", "1 shows the mesh lines a surface hides.",
      [](Request& r, const char* v, std::string*) { return boolean(v, &r.one.hidden); } },
    { "--solid", "0|1", "1 hangs walls below the edges of holes in the surface.",
      [](Request& r, const char* v, std::string*) { return boolean(v, &r.one.solid); } },
    { "--zones", nullptr, "Colour the surface in bands between the levels, with a legend.",
      [](Request& r, const char*, std::string*) { r.one.zones = 1; return true; } },
    { "--contours", nullptr, "Draw contour lines at the levels, with a legend.",
      [](Request& r, const char*, std::string*) { r.one.contours = 1; return true; } },
    { "--levels", "N", "Number of zone and contour levels, 1 to 100 (default 10).",
      [](Request& r, const char* v, std::string*) { return integer(v, 1, 100, &r.one.levels); } },
    { "--header", "TEXT", "A title line above the chart.",
      [](Request& r, const char* v, std::string*) { r.one.header = v; return true; } },
    { "--axis-titles", "X,Y,Z", "Titles of the three axes, separated by commas (one may be empty).",
      apply_titles },
    { "--truetype", nullptr, "Write titles and axis labels in a TrueType font instead of strokes.",
      [](Request& r, const char*, std::string*) { r.one.truetype = 1; return true; } },
    { "--xrot", "DEG", "Rotation about the X axis in degrees (default 45).",
      [](Request& r, const char* v, std::string*) { return apply_angle(&r.one.xrot, v); } },
    { "--yrot", "DEG", "Rotation about the Y axis in degrees (default 0).",
      [](Request& r, const char* v, std::string*) { return apply_angle(&r.one.yrot, v); } },
    { "--zrot", "DEG", "Rotation about the Z axis in degrees (default 45).",
      [](Request& r, const char* v, std::string*) { return apply_angle(&r.one.zrot, v); } },
    { "--size", "WxH", "Picture size in pixels, 16 to 8192 each way (default 640x480).",
      apply_size },
    { "--formats", "LIST",
      "Comma-separated formats of png, jpeg, bmp, wmf (placeable), emf and plain-wmf (default png "
      "for one picture, png,jpeg,bmp,wmf,emf for the standard set).",
      apply_formats },
    { "--quality", "1..100", "JPEG quality (default 85).",
      [](Request& r, const char* v, std::string*) { return integer(v, 1, 100, &r.output.quality); } },
    { "--grayscale", "0|1", "1 writes JPEG files in shades of grey.",
      [](Request& r, const char* v, std::string*) { return boolean(v, &r.output.grayscale); } },
    { "--progressive", "0|1", "1 writes progressive JPEG files.",
      [](Request& r, const char* v, std::string*) { return boolean(v, &r.output.progressive); } },
    { "--interlace", "0|1", "1 writes interlaced (Adam7) PNG files.",
      [](Request& r, const char* v, std::string*) { return boolean(v, &r.output.interlace); } },
    { "--help", nullptr, "Print this list and exit.",
      [](Request& r, const char*, std::string*) { r.help = true; return true; } },
};

void print_help()
{
    printf("usage: qel3d_render [--out DIR] [--formats LIST]             the standard set\n"
           "       qel3d_render [--out DIR] --data FILE [options]        one picture, DIR/NAME.EXT\n"
           "\noptions:\n");
    for (const Option& o : option_table) {
        std::string left = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
        printf("  %-30s %s\n", left.c_str(), o.help);
    }
}

// Reads argv into r; false with a message naming the option and value.
bool parse(int argc, char** argv, Request* r)
{
    for (int a = 1; a < argc; a++) {
        const Option* opt = nullptr;
        for (const Option& o : option_table)
            if (!strcmp(argv[a], o.name))
                opt = &o;
        if (!opt) {
            fprintf(stderr, "qel3d_render: unknown option '%s' (--help lists them)\n", argv[a]);
            return false;
        }
        const char* v = "";
        if (opt->value) {
            if (a + 1 >= argc) {
                fprintf(stderr, "qel3d_render: %s needs a value: %s\n", opt->name, opt->value);
                return false;
            }
            v = argv[++a];
        }
        std::string why;
        if (!opt->apply(*r, v, &why)) {
            fprintf(stderr, "qel3d_render: %s: bad value '%s' (%s)\n", opt->name, v,
                    why.empty() ? opt->value : why.c_str());
            return false;
        }
    }
    return true;
}
// }====

}  // namespace

int main(int argc, char** argv)
{
    Request r;
    r.one.name = "surface";
    if (!parse(argc, argv, &r))
        return 2;
    if (r.help) {
        print_help();
        return 0;
    }
    if (mkdir(r.dir.c_str(), 0777) != 0 && errno != EEXIST) {
        fprintf(stderr, "qel3d_render: cannot make the folder %s: %s\n", r.dir.c_str(),
                strerror(errno));
        return 1;
    }
    if (Qel3dInitialize(GetModuleHandleA(nullptr)) != 1) {
        fprintf(stderr, "qel3d_render: the engine did not start\n");
        return 1;
    }
    if (!r.formats_given)
        r.output.formats = r.single ? std::vector<std::string>{ "png" }
                                    : std::vector<std::string>{ "png", "jpeg", "bmp", "wmf", "emf" };
    int failures = 0;
    if (r.single)
        failures += render(r.one, r.dir, r.output);
    else
        for (const Picture& p : standard_set())
            failures += render(p, r.dir, r.output);
    return failures ? 1 : 0;
}
