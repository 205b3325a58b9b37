// Printing the chart: the PDF a job writes (page count and title), the
// cancelled dialog, Cancel in the abort dialog, failing jobs and a print
// asked for while one runs.
#include "output_test_util.h"

#include "engine/qel3d_output.h"

#include "platform/print.h"

#include <gtest/gtest.h>

using namespace outtest;

namespace {

// What pdfinfo says a field of a PDF is, "" when it cannot tell.
std::string pdf_field(const std::string& path, const std::string& field)
{
    std::istringstream out(output_of("pdfinfo '" + path + "' 2>/dev/null"));
    std::string line;
    while (std::getline(out, line)) {
        if (line.rfind(field + ":", 0) == 0) {
            size_t v = line.find_first_not_of(' ', field.size() + 1);
            return v == std::string::npos ? "" : line.substr(v);
        }
    }
    return "";
}

// A print asked for from a message the abort procedure dispatches; its
// answer is kept in the window's user data.
struct Nested {
    Qel3dGraph* g;
    int         answer = -1;
};
constexpr UINT nested_message = WM_USER + 40;

LRESULT CALLBACK nested_host_proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == nested_message) {
        Nested* n = (Nested*)lp;
        n->answer = Qel3dPrint(n->g, 1, QEL3D_SCALE_FIT, 0, 0, 0, 0);
        return 0;
    }
    return DefWindowProcA(w, m, wp, lp);
}

// A control of the abort dialog that presses Cancel as soon as it exists:
// the press waits in the queue for the abort procedure.
LRESULT CALLBACK press_cancel_proc(HWND w, UINT m, WPARAM wp, LPARAM lp)
{
    if (m == WM_CREATE)
        PostMessageA(GetParent(w), WM_COMMAND, IDCANCEL, 0);
    return DefWindowProcA(w, m, wp, lp);
}

class OutputPrint : public testing::Test {
protected:
    void SetUp() override
    {
        cw.reset(new ChartWindow(400, 300));
        ASSERT_TRUE(cw->g);
        target = tmp_path("job.pdf");
        platform_set_printer(target.c_str(), 1240, 1754, 150);
        platform_set_printer_cancel(FALSE);
    }
    void TearDown() override
    {
        cw.reset();
        std::remove(target.c_str());
        platform_set_printer(nullptr, 2480, 3508, 300);
    }
    std::unique_ptr<ChartWindow> cw;
    std::string target;
};

}  // namespace

TEST_F(OutputPrint, AJobWritesOnePageTitledStockGraphs) {
    OUTTEST_NEED_TOOL(have_tool("pdfinfo"), "pdfinfo (poppler-utils)");
    for (int format : { 1, 2, 3, 4 }) {
        SCOPED_TRACE(testing::Message() << "format=" << format);
        std::remove(target.c_str());
        ASSERT_EQ(Qel3dPrint(cw->g, format, QEL3D_SCALE_FIT, 0, 0, 0, 0), 1);
        ASSERT_TRUE(file_exists(target));
        EXPECT_EQ(pdf_field(target, "Pages"), "1");
        EXPECT_EQ(pdf_field(target, "Title"), QEL3D_PRINT_JOB_NAME);
    }
    EXPECT_EQ(cw->g->dc, nullptr);
}

TEST_F(OutputPrint, JobsReleaseEverythingTheyMade) {
    Qel3dPrint(cw->g, 1, QEL3D_SCALE_FIT, 0, 0, 0, 0);   // fonts and caches exist
    int objects = platform_live_gdi_objects(), blocks = platform_live_global_blocks();
    EXPECT_EQ(Qel3dPrint(cw->g, 1, QEL3D_SCALE_NONE, 10, 10, 0, 0), 1);
    EXPECT_EQ(platform_live_gdi_objects(), objects);
    EXPECT_EQ(platform_live_global_blocks(), blocks);
    // A target that cannot be written fails the job: 0, no file, nothing kept.
    std::string nowhere = tmp_path("no-folder") + "/job.pdf";
    platform_set_printer(nowhere.c_str(), 1240, 1754, 150);
    EXPECT_EQ(Qel3dPrint(cw->g, 1, QEL3D_SCALE_FIT, 0, 0, 0, 0), 0);
    EXPECT_FALSE(file_exists(nowhere));
    EXPECT_EQ(platform_live_gdi_objects(), objects);
    EXPECT_EQ(platform_live_global_blocks(), blocks);
}

TEST_F(OutputPrint, ACancelledDialogPrintsNothing) {
    platform_set_printer_cancel(TRUE);
    EXPECT_EQ(Qel3dPrint(cw->g, 1, QEL3D_SCALE_FIT, 0, 0, 0, 0), 0);
    platform_set_printer_cancel(FALSE);
    EXPECT_FALSE(file_exists(target));
    Qel3dGraph* windowless = Qel3dCreateGraph();
    EXPECT_EQ(Qel3dPrint(windowless, 1, QEL3D_SCALE_FIT, 0, 0, 0, 0), 0);
    Qel3dDestroyGraph(windowless);
    EXPECT_EQ(Qel3dPrint(nullptr, 1, QEL3D_SCALE_FIT, 0, 0, 0, 0), 0);
    EXPECT_FALSE(file_exists(target));
}

TEST_F(OutputPrint, CancelInTheAbortDialogDropsTheJobAndAnswersOne) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = press_cancel_proc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "OutputPrintPressCancel";
    RegisterClassA(&wc);
    const PlatformDialogItem items[] = {
        { "OutputPrintPressCancel", "Cancel", IDCANCEL, WS_VISIBLE, 10, 10, 60, 20 },
    };
    const PlatformDialogTemplate abort_dialog = { "Printing", WS_VISIBLE, 0, 0, 200, 80, items, 1 };
    HINSTANCE module = GetModuleHandleA(nullptr);
    ASSERT_TRUE(platform_register_dialog(module, "Abort", &abort_dialog));
    int objects = platform_live_gdi_objects();
    EXPECT_EQ(Qel3dPrint(cw->g, 1, QEL3D_SCALE_FIT, 0, 0, 0, 0), 1);
    platform_unregister_dialog(module, "Abort");
    EXPECT_FALSE(file_exists(target));   // the job was abandoned
    EXPECT_LE(platform_live_gdi_objects(), objects + 2);   // caches of the first print at most
    // The next job, without the dialog, prints again.
    EXPECT_EQ(Qel3dPrint(cw->g, 1, QEL3D_SCALE_FIT, 0, 0, 0, 0), 1);
    EXPECT_TRUE(file_exists(target));
}

TEST_F(OutputPrint, APrintAskedForDuringAJobIsRefused) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = nested_host_proc;
    wc.lpszClassName = "OutputPrintNestedHost";
    RegisterClassA(&wc);
    HWND host = CreateWindowExA(0, "OutputPrintNestedHost", "host", WS_OVERLAPPED, 0, 0, 100, 100,
                                nullptr, nullptr, nullptr, nullptr);
    ASSERT_TRUE(host);
    Nested nested = { cw->g };
    // Waits in the queue until the abort procedure pumps it mid-job.
    PostMessageA(host, nested_message, 0, (LPARAM)&nested);
    EXPECT_EQ(Qel3dPrint(cw->g, 1, QEL3D_SCALE_FIT, 0, 0, 0, 0), 1);
    EXPECT_EQ(nested.answer, 0);
    EXPECT_TRUE(file_exists(target));
    // Once the job is over printing works again.
    PostMessageA(host, nested_message, 0, (LPARAM)&nested);
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_EQ(nested.answer, 1);
    DestroyWindow(host);
}

TEST_F(OutputPrint, AZeroSizeTargetIsThePageScaledByTheMode) {
    OUTTEST_NEED_TOOL(have_tool("pdftoppm"), "pdftoppm (poppler-utils)");
    struct Case { int scale; double colored_rows; };   // share of the page's height
    const Case cases[] = {
        { QEL3D_SCALE_FIT, 930.0 / 1754 },      // 1240 wide, 3:4 of it high
        { QEL3D_SCALE_MAXIMUM, 1.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale=" << c.scale);
        ASSERT_EQ(Qel3dPrint(cw->g, 1, c.scale, 0, 0, 0, 0), 1);
        // The page at a tenth of its resolution, as binary PPM.
        std::string ppm = output_of("pdftoppm -r 15 '" + target + "' 2>/dev/null");
        std::istringstream in(ppm);
        std::string magic;
        int w = 0, h = 0, max = 0;
        in >> magic >> w >> h >> max;
        in.get();
        ASSERT_EQ(magic, "P6");
        ASSERT_GT(w * h, 0);
        std::string px(std::istreambuf_iterator<char>(in), {});
        ASSERT_EQ(px.size(), (size_t)w * h * 3);
        auto background_at = [&](int x, int y) {   // the chart's 0x4080C0, within smoothing
            const unsigned char* p = (const unsigned char*)&px[((size_t)y * w + x) * 3];
            return std::abs(p[0] - 0x40) < 24 && std::abs(p[1] - 0x80) < 24 &&
                   std::abs(p[2] - 0xC0) < 24;
        };
        int edge = (int)(c.colored_rows * h);
        EXPECT_TRUE(background_at(2, 2));
        EXPECT_TRUE(background_at(w - 3, edge - 3));
        if (edge < h - 3) {
            EXPECT_FALSE(background_at(w / 2, edge + 3));
        }
    }
}
