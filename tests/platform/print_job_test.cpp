// print_job_test.cpp - printing: the print dialog's answers, the printer
// context, and jobs that become PDF files, checked with poppler's pdfinfo
// and pdftoppm.
#include "metafile_scene.h"
#include "platform/kernel.h"
#include "platform/print.h"

#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// At 72 dots per inch one device pixel is one PDF point, so page sizes in points and rendered
// pixels can be compared with these numbers directly.
constexpr int kPageW = 200, kPageH = 100, kDpi = 72;

// Points the platform's printer settings at a file of the test's own and puts them back
// afterwards. The settings are global to the process, so a test may change them freely, but must
// not count on values left by another.
class PrintJob : public testing::Test {
protected:
    std::string target;   // one per test: tests run side by side
    void SetUp() override
    {
        target = scratch_path((std::string("print_job_") +
                               testing::UnitTest::GetInstance()->current_test_info()->name() + ".pdf").c_str());
        // A PDF left by an earlier run would make the existence checks meaningless.
        unlink(target.c_str());
        platform_set_printer(target.c_str(), kPageW, kPageH, kDpi);
        platform_set_printer_cancel(FALSE);
    }
    void TearDown() override
    {
        platform_set_printer(nullptr, 0, 0, 0);
        platform_set_printer_cancel(FALSE);
    }
    // Gets a context the way a program does, through the dialog. The two global blocks are freed
    // here because callers need only the context, which they must release with DeleteDC.
    HDC printer_dc()
    {
        PRINTDLGA pd = {};
        pd.lStructSize = sizeof pd;
        pd.Flags = PD_RETURNDC;
        EXPECT_TRUE(PrintDlgA(&pd));
        GlobalFree(pd.hDevMode);
        GlobalFree(pd.hDevNames);
        return pd.hDC;
    }
};

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

std::string pdfinfo(const std::string& path)
{
    std::string out;
    EXPECT_EQ(run_tool("pdfinfo '" + path + "'", &out), 0) << out;
    return out;
}

// The value of one "Name:   value" line of pdfinfo's report.
std::string info_field(const std::string& info, const std::string& name)
{
    std::istringstream in(info);
    // Only a line that begins with the name and a colon counts. For "Pages:   3" the search for
    // the value starts at index 6, skips the blanks and returns "3"; a missing field gives an
    // empty string.
    for (std::string line; std::getline(in, line);)
        if (line.rfind(name + ":", 0) == 0) {
            size_t v = line.find_first_not_of(' ', name.size() + 1);
            return v == std::string::npos ? "" : line.substr(v);
        }
    return "";
}

// The colour at (x, y) of page `page` rendered at the printer's resolution.
COLORREF pdf_pixel(const std::string& path, int page, int x, int y)
{
    // With -singlefile pdftoppm adds just ".ppm" to this base and no page number, so each call
    // overwrites the picture of the one before.
    std::string base = path + ".page", out;
    std::string cmd = "pdftoppm -f " + std::to_string(page) + " -l " + std::to_string(page) + " -r " +
                      std::to_string(kDpi) + " -singlefile '" + path + "' '" + base + "'";
    // CLR_INVALID is no colour that RGB can make, so a failed rendering can never match an
    // expected pixel.
    if (run_tool(cmd, &out) != 0)
        return CLR_INVALID;
    std::ifstream f(base + ".ppm", std::ios::binary);
    std::string magic;
    int w, h, maxv;
    f >> magic >> w >> h >> maxv;
    // Exactly one whitespace byte separates the header from the binary samples. Formatted reading
    // leaves it in the stream, and without this step each colour would be shifted by a byte.
    f.get();
    if (magic != "P6" || x >= w || y >= h)
        return CLR_INVALID;
    std::vector<unsigned char> px((size_t)w * h * 3);
    f.read(reinterpret_cast<char*>(px.data()), (std::streamsize)px.size());
    // Rows run from the top with three bytes a pixel. On a page 200 wide, (50, 50) starts at (50 *
    // 200 + 50) * 3 = 30150.
    const unsigned char* p = &px[((size_t)y * w + x) * 3];
    return RGB(p[0], p[1], p[2]);
}

void fill(HDC dc, RECT r, COLORREF c)
{
    HBRUSH b = CreateSolidBrush(c);
    FillRect(dc, &r, b);
    DeleteObject(b);
}

TEST_F(PrintJob, DialogCancelsWhenTheSettingSaysSo)
{
    platform_set_printer_cancel(TRUE);
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDC;
    EXPECT_FALSE(PrintDlgA(&pd));
    EXPECT_EQ(pd.hDC, nullptr);
    // A cancelled dialog must leave no block behind, as a caller that sees FALSE has no reason to
    // free one.
    EXPECT_EQ(pd.hDevMode, nullptr);
}

TEST_F(PrintJob, DialogRefusesABadRecord)
{
    PRINTDLGA pd = {};
    // The size field tells the dialog which layout the caller has, so a record shorter than
    // PRINTDLGA must be refused.
    pd.lStructSize = sizeof pd - 8;
    EXPECT_FALSE(PrintDlgA(&pd));
    EXPECT_FALSE(PrintDlgA(nullptr));
}

TEST_F(PrintJob, DialogGivesThePrinterAndItsContext)
{
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDC;
    ASSERT_TRUE(PrintDlgA(&pd));
    ASSERT_NE(pd.hDC, nullptr);
    EXPECT_EQ(GetObjectType(pd.hDC), (DWORD)OBJ_DC);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, TECHNOLOGY), DT_RASPRINTER);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, HORZRES), kPageW);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, VERTRES), kPageH);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSX), kDpi);
    EXPECT_EQ(GetDeviceCaps(pd.hDC, LOGPIXELSY), kDpi);
    ASSERT_NE(pd.hDevNames, nullptr);
    ASSERT_NE(pd.hDevMode, nullptr);
    EXPECT_GT(GlobalSize(pd.hDevMode), 32u);
    auto* dn = static_cast<const DEVNAMES*>(GlobalLock(pd.hDevNames));
    ASSERT_NE(dn, nullptr);
    // DEVNAMES holds offsets from its own start instead of pointers, so the strings are found by
    // adding them to the block's address.
    const char* base = reinterpret_cast<const char*>(dn);
    EXPECT_STREQ(base + dn->wOutputOffset, target.c_str());
    EXPECT_GT(std::strlen(base + dn->wDeviceOffset), 0u);
    GlobalUnlock(pd.hDevNames);
    // without PD_RETURNDC no context; blocks given in are kept
    HGLOBAL mode = pd.hDevMode;
    // The copy shares both global handles with pd, which is why they are freed once only, through
    // pd. Clearing the copy's hDC makes a null afterwards mean that no context was made.
    PRINTDLGA again = pd;
    again.Flags = 0;
    again.hDC = nullptr;
    ASSERT_TRUE(PrintDlgA(&again));
    EXPECT_EQ(again.hDC, nullptr);
    EXPECT_EQ(again.hDevMode, mode);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
    DeleteDC(pd.hDC);
}

TEST_F(PrintJob, EachPageBecomesAPdfPageTitledWithTheDocument)
{
    HDC dc = printer_dc();
    ASSERT_NE(dc, nullptr);
    // The null output name leaves the choice of file to the printer's setting, here the test's
    // target.
    DOCINFOA di = {sizeof di, "Stock graphs", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &di), 0);
    const COLORREF colors[3] = {RGB(200, 0, 0), RGB(0, 160, 0), RGB(0, 0, 220)};
    for (int page = 0; page < 3; page++) {
        ASSERT_GT(StartPage(dc), 0);
        fill(dc, {20, 20, 80, 80}, colors[page]);
        ASSERT_GT(EndPage(dc), 0);
    }
    EXPECT_FALSE(exists(target));   // written only when the job ends
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    ASSERT_TRUE(exists(target));
    // No partial file may remain beside the finished one.
    EXPECT_FALSE(exists(target + ".part"));
    std::string info = pdfinfo(target);
    EXPECT_EQ(info_field(info, "Title"), "Stock graphs") << info;
    EXPECT_EQ(info_field(info, "Pages"), "3") << info;
    EXPECT_EQ(info_field(info, "Page size"), "200 x 100 pts") << info;
    for (int page = 0; page < 3; page++) {
        SCOPED_TRACE(page);
        // pdftoppm counts pages from 1. The point (50, 50) lies inside the filled square from 20
        // to 80, and (150, 50) well outside it.
        EXPECT_EQ(pdf_pixel(target, page + 1, 50, 50), colors[page]);
        EXPECT_EQ(pdf_pixel(target, page + 1, 150, 50), RGB(255, 255, 255));   // each page starts white
    }
}

TEST_F(PrintJob, OutputNamedByTheDocumentWins)
{
    std::string other = scratch_path("print_job_other.pdf");
    unlink(other.c_str());
    HDC dc = printer_dc();
    // The third field is the output name; when given, it takes precedence over the printer's own
    // target.
    DOCINFOA di = {sizeof di, "Other", other.c_str(), nullptr, 0};
    ASSERT_GT(StartDocA(dc, &di), 0);
    StartPage(dc);
    EndPage(dc);
    ASSERT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    EXPECT_TRUE(exists(other));
    EXPECT_FALSE(exists(target));
}

int g_abort_calls = 0;
// Answers TRUE to the first call and FALSE from the second on. The counter is global because the
// callback has no argument for user data, so it must be reset before each use.
BOOL abort_on_second(HDC, int) { return ++g_abort_calls < 2; }

TEST_F(PrintJob, AbortLeavesNoFile)
{
    HDC dc = printer_dc();
    DOCINFOA di = {sizeof di, "Stock graphs", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &di), 0);
    StartPage(dc);
    EndPage(dc);
    EXPECT_GT(AbortDoc(dc), 0);
    // After an abort the context is still alive but idle, which lets the same one start a new job
    // below.
    EXPECT_EQ(EndDoc(dc), SP_ERROR);   // no job any more
    EXPECT_FALSE(exists(target));
    EXPECT_FALSE(exists(target + ".part"));

    // the abort procedure answering FALSE abandons the job at that page
    g_abort_calls = 0;
    ASSERT_GT(SetAbortProc(dc, abort_on_second), 0);
    ASSERT_GT(StartDocA(dc, &di), 0);
    StartPage(dc);
    EXPECT_GT(EndPage(dc), 0);
    StartPage(dc);
    // The first page asked the procedure once and went on. The second gets FALSE, so EndPage
    // fails, and the count of 2 confirms one question per page.
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    EXPECT_EQ(g_abort_calls, 2);
    // The refusal has already ended the job, so there is nothing left to finish.
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    EXPECT_FALSE(exists(target));

    // a context deleted mid-job takes the job with it
    SetAbortProc(dc, nullptr);
    ASSERT_GT(StartDocA(dc, &di), 0);
    StartPage(dc);
    DeleteDC(dc);
    EXPECT_FALSE(exists(target + ".part"));
    EXPECT_FALSE(exists(target));
}

TEST_F(PrintJob, CallsOutOfOrderOrOnOtherContextsFail)
{
    HDC dc = printer_dc();
    DOCINFOA di = {sizeof di, "Stock graphs", nullptr, nullptr, 0};
    // With no job open, each page and job call has to report an error instead of starting one by
    // itself.
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    EXPECT_EQ(EndPage(dc), SP_ERROR);
    EXPECT_EQ(EndDoc(dc), SP_ERROR);
    EXPECT_EQ(AbortDoc(dc), SP_ERROR);
    EXPECT_EQ(StartDocA(dc, nullptr), SP_ERROR);
    ASSERT_GT(StartDocA(dc, &di), 0);
    EXPECT_EQ(StartDocA(dc, &di), SP_ERROR);   // one job at a time
    EXPECT_EQ(EndPage(dc), SP_ERROR);          // no page started
    AbortDoc(dc);
    DeleteDC(dc);
    // A memory context is a valid device context but not a printer's, so the printing calls must
    // turn it down.
    HDC mem = CreateCompatibleDC(nullptr);
    EXPECT_EQ(StartDocA(mem, &di), SP_ERROR);
    EXPECT_EQ(SetAbortProc(mem, abort_on_second), SP_ERROR);
    DeleteDC(mem);
    EXPECT_EQ(StartDocA(dc, &di), SP_ERROR);   // deleted
}

TEST_F(PrintJob, UnwritableTargetFailsWithoutAFile)
{
    platform_set_printer("/nonexistent-dir/print.pdf", kPageW, kPageH, kDpi);
    HDC dc = printer_dc();
    DOCINFOA di = {sizeof di, "Stock graphs", nullptr, nullptr, 0};
    // The target is tried when the job starts, so a program learns of the failure before it draws
    // any page.
    EXPECT_EQ(StartDocA(dc, &di), SP_ERROR);
    EXPECT_EQ(StartPage(dc), SP_ERROR);
    DeleteDC(dc);
}

TEST_F(PrintJob, DefaultTargetFollowsThePrintFolder)
{
    // A null path clears the target that SetUp chose, so the default one applies.
    platform_set_printer(nullptr, kPageW, kPageH, kDpi);
    std::string dir = scratch_path("print_dir");
    // The environment belongs to the whole process, so the variable is removed again at the end of
    // the test.
    setenv("QEL3D_PRINT_DIR", dir.c_str(), 1);
    EXPECT_EQ(std::string(platform_printer_target()), dir + "/print.pdf");
    HDC dc = printer_dc();
    DOCINFOA di = {sizeof di, "Stock graphs", nullptr, nullptr, 0};
    ASSERT_GT(StartDocA(dc, &di), 0);
    StartPage(dc);
    EndPage(dc);
    EXPECT_GT(EndDoc(dc), 0);
    DeleteDC(dc);
    EXPECT_TRUE(exists(dir + "/print.pdf"));
    unsetenv("QEL3D_PRINT_DIR");
}

TEST_F(PrintJob, NothingStaysAllocated)
{
    // Counted before the context exists, so the context itself and whatever the job or the scene
    // creates must all be gone for the numbers to agree.
    int live = platform_live_gdi_objects();
    HDC dc = printer_dc();
    DOCINFOA di = {sizeof di, "Stock graphs", nullptr, nullptr, 0};
    StartDocA(dc, &di);
    StartPage(dc);
    draw_scene(dc);
    EndPage(dc);
    EndDoc(dc);
    DeleteDC(dc);
    EXPECT_EQ(platform_live_gdi_objects(), live);
}

}  // namespace
