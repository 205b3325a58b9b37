// render_host_test.cpp - the example host as a user runs it: its help, its
// answers to bad values and unwritable paths, and what its pictures show
// (decoded by Pillow, never compared byte for byte).
#include "common/temp_path.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct HostRun {
    int         status = -1;   // exit status; -1 when the program did not run or was killed
    std::string out, err;
};

std::string slurp(const std::string& path)
{
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs the host with `args` (already quoted for the shell).
HostRun host(const std::string& args)
{
    std::string out = test_temp_path("stdout"), err = test_temp_path("stderr");
    std::string cmd = std::string("'") + QEL3D_RENDER_PROGRAM + "' " + args + " >'" + out +
                      "' 2>'" + err + "' </dev/null";
    int s = std::system(cmd.c_str());
    HostRun r;
    r.status = s != -1 && WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
}

bool have_pillow()
{
    return std::system("/usr/bin/python3 -c 'import PIL.Image' >/dev/null 2>&1") == 0;
}

// What a picture shows, counted by Pillow: its size, the strongly
// coloured pixels (the chart's own colours, not grey axes or text), and
// the dark pixels in the top 12% of rows (where a header goes).
struct Picture {
    int  width = 0, height = 0;
    long coloured = 0;
    long top_ink = 0;
};

Picture look_at(const std::string& png)
{
    const char* script =
        "import sys\n"
        "from PIL import Image\n"
        "im = Image.open(sys.argv[1]).convert('RGB')\n"
        "w, h = im.size\n"
        "px = im.load()\n"
        "col = top = 0\n"
        "for y in range(h):\n"
        "    for x in range(w):\n"
        "        r, g, b = px[x, y]\n"
        "        if max(r, g, b) - min(r, g, b) > 80: col += 1\n"
        "        if y < h * 12 // 100 and max(r, g, b) < 128: top += 1\n"
        "print(w, h, col, top)\n";
    std::string py = test_temp_path("look.py");
    std::ofstream(py) << script;
    std::string cmd = "/usr/bin/python3 '" + py + "' '" + png + "'";
    Picture p;
    FILE* f = popen(cmd.c_str(), "r");
    if (f) {
        if (fscanf(f, "%d %d %ld %ld", &p.width, &p.height, &p.coloured, &p.top_ink) != 4)
            p = Picture{};
        pclose(f);
    }
    return p;
}

TEST(RenderHost, HelpListsEveryOptionWithASentence)
{
    HostRun r = host("--help");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const char* options[] = { "--out",       "--data",         "--name",    "--type",
                              "--mode",      "--hidden-lines", "--solid",   "--zones",
                              "--contours",  "--levels",       "--header",  "--axis-titles",
                              "--truetype",  "--xrot",         "--yrot",    "--zrot",
                              "--size",      "--formats",      "--quality", "--grayscale",
                              "--progressive", "--interlace",  "--help" };
    for (const char* o : options) {
        size_t at = r.out.find(std::string("  ") + o + " ");
        ASSERT_NE(at, std::string::npos) << o;
        std::string line = r.out.substr(at, r.out.find('\n', at) - at);
        EXPECT_EQ(line.back(), '.') << line;   // a sentence follows the option
    }
}

TEST(RenderHost, BadValuesNameTheOptionAndTheValue)
{
    struct Case { const char* args; const char* option; const char* value; };
    const Case cases[] = {
        { "--zrot north", "--zrot", "north" },
        { "--levels 0", "--levels", "0" },
        { "--levels 2.5", "--levels", "2.5" },
        { "--type pie", "--type", "pie" },
        { "--size 10x10", "--size", "10x10" },
        { "--formats png,gif", "--formats", "gif" },
        { "--axis-titles X,Y", "--axis-titles", "X,Y" },
        { "--quality 101", "--quality", "101" },
        { "--colour red", "--colour", "" },   // no such option
        { "--data", "--data", "" },           // value missing
    };
    for (const Case& c : cases) {
        HostRun r = host(std::string("--out '") + test_temp_path("bad") + "' " + c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_NE(r.err.find(c.option), std::string::npos) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.value), std::string::npos) << c.args << ": " << r.err;
        EXPECT_EQ(r.out, "") << c.args;
    }
}

TEST(RenderHost, UnwritablePathsSayWhy)
{
    // A regular file where a folder should be, and a folder where the
    // picture should be.
    std::string file = test_temp_path("plain-file");
    std::ofstream(file) << "x";
    std::string dir = test_temp_path("pictures");
    ASSERT_EQ(mkdir(dir.c_str(), 0777), 0);
    ASSERT_EQ(mkdir((dir + "/taken.png").c_str(), 0777), 0);
    struct Case { std::string args; const char* reason; };
    const Case cases[] = {
        { "--out '" + file + "/sub' --data peaks.dat", "Not a directory" },
        { "--out '" + file + "' --data peaks.dat", "Not a directory" },
        { "--out '" + dir + "' --data peaks.dat --name taken", "Is a directory" },
    };
    for (const Case& c : cases) {
        HostRun r = host(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.args << ": " << r.err;
    }
}

TEST(RenderHost, PointDataDrawsAScatterChart)
{
    if (!have_pillow())
        GTEST_SKIP() << "Pillow is not installed (scripts/install-deps installs it)";
    std::string dir = test_temp_path("scatter");
    HostRun r = host("--out '" + dir + "' --data points.dat --name points --size 400x300");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, dir + "/points.png\n");
    Picture p = look_at(dir + "/points.png");
    EXPECT_EQ(p.width, 400);
    EXPECT_EQ(p.height, 300);
    // The symbols and drop lines of three series: many coloured pixels in
    // the cube, where a surface of point data would leave it empty.
    EXPECT_GT(p.coloured, 500);

    // Asked for as a surface, the same data shows nothing of its own.
    r = host("--out '" + dir + "' --data points.dat --name surface --type surface --size 400x300");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_LT(look_at(dir + "/surface.png").coloured, p.coloured / 10);
}

TEST(RenderHost, HeaderGoesAboveTheChart)
{
    if (!have_pillow())
        GTEST_SKIP() << "Pillow is not installed (scripts/install-deps installs it)";
    std::string dir = test_temp_path("header");
    const char* common = " --data peaks.dat --mode shaded --zones --levels 5 --truetype"
                         " --axis-titles X,Y,Height --size 400x300";
    ASSERT_EQ(host("--out '" + dir + "' --name plain" + common).status, 0);
    ASSERT_EQ(host("--out '" + dir + "' --name titled --header 'Hills and hollows'" + common).status, 0);
    Picture plain = look_at(dir + "/plain.png"), titled = look_at(dir + "/titled.png");
    EXPECT_GT(titled.top_ink, plain.top_ink + 50);
    EXPECT_GT(titled.coloured, 1000);   // zones and their legend
}

}  // namespace
