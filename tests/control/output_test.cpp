// output_test.cpp - the control's output methods through its dual
// interface, as a C++ host calls them: the printer, the clipboard, what a
// control marked safe for scripting refuses, and the byte arrays.
#include "window_test_util.h"

#include "common/run_command.h"
#include "platform/print.h"

#include <cstdio>
#include <fstream>
#include <sys/stat.h>

namespace {

using ctltest::ControlTest;
using host::ComPtr;
using host::Container;
using host::Dispatch;
using host::Variant;

class OutputTest : public ControlTest {
protected:
    // A painted control in a container of 400 x 300.
    void SetUp() override
    {
        ControlTest::SetUp();
        container_ = std::make_unique<Container>(400, 300);
        container_->create(QEL3D_CONTROL_PROGID);
        host::pump_messages();
        ASSERT_EQ(container_->control()->QueryInterface(IID_IVirez3U_Dual, dual_.out_void()), S_OK);
    }
    void TearDown() override
    {
        // The test's own interface pointer goes before the container that holds the control, and
        // the messages still queued are handled before the base class tears down.
        dual_.reset();
        container_.reset();
        host::pump_messages();
        ControlTest::TearDown();
    }
    std::unique_ptr<Container> container_;
    ComPtr<IVirez3U_Dual> dual_;
};

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// Returns what pdfinfo prints after "field:", without the padding: a line "Pages:   1" gives "1".
// A failed command and a field that is not there both give "", which no caller can tell apart. The
// search takes the first match anywhere in the output.
std::string pdf_field(const std::string& path, const std::string& field)
{
    std::string out;
    if (run_command("pdfinfo '" + path + "'", &out) != 0)
        return "";
    size_t at = out.find(field + ":");
    if (at == std::string::npos)
        return "";
    size_t from = out.find_first_not_of(' ', at + field.size() + 1);
    // Without a closing newline the length becomes a huge number, which substr cuts to the end of
    // the text.
    return out.substr(from, out.find('\n', from) - from);
}

// Copies the string because the Variant is a temporary that ends with this statement. The caller
// owns the copy and has to pass it to SysFreeString.
BSTR text(const char* s) { return SysAllocString(host::Variant::from_utf8(s).bstrVal); }

TEST_F(OutputTest, PrintsOnePageOrAnswersFalseWhenTheDialogIsCancelled)
{
    std::string target = test_temp_path("print.pdf");
    platform_set_printer(target.c_str(), 1240, 1754, 150);
    struct Case { BOOL cancel; VARIANT_BOOL answer; bool printed; };
    const Case cases[] = { { FALSE, VARIANT_TRUE, true }, { TRUE, VARIANT_FALSE, false } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cancel);
        // The first case leaves a file at this path; if it stayed, the cancelled case would seem
        // to have printed.
        std::remove(target.c_str());
        platform_set_printer_cancel(c.cancel);
        // 7 is neither VARIANT_TRUE (-1) nor VARIANT_FALSE (0), so a match with the answer proves
        // that the call wrote it.
        VARIANT_BOOL ok = 7;
        EXPECT_EQ(dual_->PrintChart(1, 4, 0, 0, 0, 0, &ok), S_OK);
        EXPECT_EQ(ok, c.answer);
        EXPECT_EQ(exists(target), c.printed);
        if (c.printed) {
            EXPECT_EQ(pdf_field(target, "Pages"), "1");
        }
    }
    // The last case left the dialog set to cancel, so this has to be undone before the next call.
    platform_set_printer_cancel(FALSE);
    platform_set_printer(nullptr, 2480, 3508, 300);
    VARIANT_BOOL ok = 7;
    EXPECT_NE(dual_->PrintChart(1, 6, 0, 0, 0, 0, &ok), S_OK);   // no ScaleConstants value
    EXPECT_EQ(ok, 7);
    ctltest::take_error_object();
}

TEST_F(OutputTest, CopiesEachFormatToTheClipboard)
{
    struct Case { short format; UINT clip; };
    const Case cases[] = { { 1, CF_DIB }, { 2, CF_METAFILEPICT }, { 3, CF_ENHMETAFILE }, { 4, CF_METAFILEPICT } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        VARIANT_BOOL ok = VARIANT_FALSE;
        ASSERT_EQ(dual_->CopyToClipboard(c.format, &ok), S_OK);
        EXPECT_EQ(ok, VARIANT_TRUE);
        ASSERT_TRUE(OpenClipboard(nullptr));
        EXPECT_TRUE(IsClipboardFormatAvailable(c.clip));
        // The handle belongs to the clipboard: it is locked only for reading, never freed here,
        // and has to be used before EmptyClipboard.
        HANDLE data = GetClipboardData(c.clip);
        EXPECT_NE(data, nullptr);
        if (c.clip == CF_DIB) {
            auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
            ASSERT_NE(header, nullptr);
            EXPECT_EQ(header->biWidth, 400);
            EXPECT_EQ(header->biHeight, 300);
            GlobalUnlock(data);
        }
        // Formats 2 and 4 both expect CF_METAFILEPICT, so data left from one case could let a
        // later one pass without copying anything.
        EmptyClipboard();
        CloseClipboard();
    }
}

TEST_F(OutputTest, ASafeForScriptingControlWritesNoFile)
{
    ComPtr<IObjectSafety> safety =
        ComPtr<IUnknown>::share(container_->control()).query<IObjectSafety>(IID_IObjectSafety);
    ASSERT_TRUE(safety);
    ASSERT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, INTERFACESAFE_FOR_UNTRUSTED_CALLER,
                                                INTERFACESAFE_FOR_UNTRUSTED_CALLER),
              S_OK);
    std::string base = test_temp_path("refused");
    struct Case { const char* name; HRESULT (*call)(IVirez3U_Dual*, BSTR, VARIANT_BOOL*); };
    // The lambdas capture nothing and so convert to plain function pointers, which lets one loop
    // call methods that take different arguments.
    const Case cases[] = {
        { "DrawToFile", [](IVirez3U_Dual* d, BSTR f, VARIANT_BOOL* ok) { return d->DrawToFile(f, 1, ok); } },
        // the gate comes before the check of Format
        { "DrawToFile, no format", [](IVirez3U_Dual* d, BSTR f, VARIANT_BOOL* ok) { return d->DrawToFile(f, 9, ok); } },
        { "SaveImageAsJpeg", [](IVirez3U_Dual* d, BSTR f, VARIANT_BOOL* ok) {
              return d->SaveImageAsJpeg(f, 75, VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE, ok);
          } },
        { "SaveImageAsPng",
          [](IVirez3U_Dual* d, BSTR f, VARIANT_BOOL* ok) { return d->SaveImageAsPng(f, VARIANT_FALSE, ok); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = base + "." + c.name;
        BSTR file = text(path.c_str());
        // Starts as true so that the false below must come from the call. A refusal is no error:
        // the method returns S_OK and reports it through this value alone, whereas the bad scale
        // given to PrintChart fails the call.
        VARIANT_BOOL ok = VARIANT_TRUE;
        EXPECT_EQ(c.call(dual_.get(), file, &ok), S_OK);
        EXPECT_EQ(ok, VARIANT_FALSE);
        EXPECT_FALSE(exists(path));
        SysFreeString(file);
    }
    // What writes no file still works.
    VARIANT bytes;
    VariantInit(&bytes);
    ASSERT_EQ(dual_->SaveImageAsPngBytes(VARIANT_FALSE, &bytes), S_OK);
    EXPECT_EQ(bytes.vt, VT_ARRAY | VT_UI1);
    VariantClear(&bytes);
}

TEST_F(OutputTest, ByteArraysHoldExactlyTheImageFromIndexZero)
{
    struct Case { const char* name; HRESULT (*call)(IVirez3U_Dual*, VARIANT*); const char* magic; };
    const Case cases[] = {
        { "dib", [](IVirez3U_Dual* d, VARIANT* v) { return d->SaveImageAsDibBytes(v); }, "BM" },
        { "png", [](IVirez3U_Dual* d, VARIANT* v) { return d->SaveImageAsPngBytes(VARIANT_TRUE, v); }, "\x89PNG" },
        { "jpeg",
          [](IVirez3U_Dual* d, VARIANT* v) {
              return d->SaveImageAsJpegBytes(0, VARIANT_FALSE, VARIANT_TRUE, VARIANT_FALSE, v);
          },
          "\xFF\xD8\xFF" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VARIANT v;
        VariantInit(&v);
        ASSERT_EQ(c.call(dual_.get(), &v), S_OK);
        ASSERT_EQ(v.vt, VT_ARRAY | VT_UI1);
        EXPECT_EQ(SafeArrayGetDim(v.parray), 1u);
        LONG lo = -1, hi = -1;
        SafeArrayGetLBound(v.parray, 1, &lo);
        SafeArrayGetUBound(v.parray, 1, &hi);
        EXPECT_EQ(lo, 0);
        void* data = nullptr;
        ASSERT_EQ(SafeArrayAccessData(v.parray, &data), S_OK);
        // The upper bound is inclusive and the lower one is 0, so an array with bounds 0 to 9
        // holds 10 bytes. The copy lets the checks below run after the array's data is released.
        std::string bytes(static_cast<const char*>(data), (size_t)(hi + 1));
        SafeArrayUnaccessData(v.parray);
        EXPECT_EQ(bytes.compare(0, strlen(c.magic), c.magic), 0);
        if (std::string(c.name) == "dib") {
            // the file size in the header is the array's size
            uint32_t size = (uint8_t)bytes[2] | (uint8_t)bytes[3] << 8 | (uint8_t)bytes[4] << 16 |
                            (uint32_t)(uint8_t)bytes[5] << 24;
            EXPECT_EQ(size, bytes.size());
        }
        VariantClear(&v);
    }
    // Memory running out at any of the allocations on the way (the
    // engine's captures and the control's block): the empty VARIANT or the
    // whole image, never an error, and nothing left behind (TearDown).
    VARIANT whole;
    VariantInit(&whole);
    ASSERT_EQ(dual_->SaveImageAsDibBytes(&whole), S_OK);
    // Taken while no allocation fails, as the size that each whole image in the loop below must
    // match.
    ULONG size = whole.parray->rgsabound[0].cElements;
    VariantClear(&whole);
    int empty = 0;
    for (int n = 1; n <= 8; n++) {
        SCOPED_TRACE(n);
        VARIANT v;
        VariantInit(&v);
        // Lets the n-th allocation from here fail. The setting is cleared right after the call, so
        // that the test's own allocations are not hit.
        platform_fail_nth_alloc(n);
        EXPECT_EQ(dual_->SaveImageAsDibBytes(&v), S_OK);
        platform_fail_nth_alloc(0);
        // The count shows that failures really reached the method: if none did, each round would
        // give a whole image and the loop alone would still pass.
        if (v.vt == VT_EMPTY)
            empty++;
        else
            EXPECT_EQ(v.parray->rgsabound[0].cElements, size);
        VariantClear(&v);
    }
    EXPECT_GE(empty, 3);   // the two captures' blocks and the control's own
}

}  // namespace
