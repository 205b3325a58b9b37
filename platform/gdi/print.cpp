// print.cpp - the printer: PrintDlgA, printer contexts and their jobs
// (StartDocA, StartPage, EndPage, EndDoc, AbortDoc, SetAbortProc).
//
// A printer context draws on a page raster (a 32-bit Bitmap of the
// printable area, white at each StartPage) like any context; its
// capabilities are the printer setting's. A job is a cairo PDF surface
// writing to a temporary file beside the target: EndPage paints the raster
// onto a PDF page at the printer's resolution, EndDoc finishes the file and
// renames it into place, AbortDoc and every failure remove it. Jobs live in
// a table by context; deleting the context abandons its job. While an
// abort procedure runs, no other job can start (it may pump messages that
// ask to print again).
#include "print_p.h"
#include "bitmap_p.h"
#include "platform/kernel.h"
#include "platform/print.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace plat {

namespace {

struct PrinterSetting {
    std::string target;         // empty: the default under the output folder
    int  width = 2480, height = 3508;   // printable page [pixels]
    int  dpi = 300;
    bool cancel = false;        // PrintDlgA answers cancel
};

PrinterSetting& printer()
{
    static PrinterSetting p;
    return p;
}

constexpr const char* kPrinterName = "Qel3d PDF Printer";
static_assert(sizeof(PRINTDLGA) == 120 && sizeof(DOCINFOA) == 40, "the platform's record layouts");

struct PrintJob {
    ABORTPROC abort = nullptr;
    bool      started = false;
    bool      in_page = false;
    std::string path, part;     // the file and its temporary while writing
    cairo_surface_t* pdf = nullptr;   // owned while started
    int       pages = 0;
};

std::map<HDC, PrintJob>& jobs()
{
    static auto* m = new std::map<HDC, PrintJob>;   // outlives static destruction
    return *m;
}

bool in_abort_proc = false;     // an abort procedure is running

// The job of a printer context (made on first use); null for other contexts.
PrintJob* job_of(HDC dc)
{
    DC* d = dc_get(dc);
    if (!d || d->type != DcType::Printer)
        return nullptr;
    return &jobs()[dc];
}

void discard(PrintJob& j)
{
    if (j.pdf) {
        cairo_surface_destroy(j.pdf);
        j.pdf = nullptr;
    }
    if (!j.part.empty())
        unlink(j.part.c_str());
    j.started = j.in_page = false;
    j.pages = 0;
    j.part.clear();
}

void clear_page(DC* d)
{
    Bitmap* page = d->target();
    std::fill(page->bits.begin(), page->bits.end(), 0xFF);
}

// Calls the abort procedure; false when it abandons the job.
bool keep_going(HDC dc, PrintJob& j)
{
    if (!j.abort)
        return true;
    in_abort_proc = true;
    BOOL go = j.abort(dc, 0);
    in_abort_proc = false;
    return go != FALSE;
}

// Paints the page raster onto a new PDF page.
bool emit_page(DC* d, PrintJob& j)
{
    Bitmap* page = d->target();
    // 32-bit pixels are 0x00RRGGBB words, cairo's RGB24 layout
    cairo_surface_t* img = cairo_image_surface_create_for_data(page->bits.data(), CAIRO_FORMAT_RGB24, page->width,
                                                               page->height, page->stride);
    cairo_t* cr = cairo_create(j.pdf);
    double s = 72.0 / printer().dpi;
    cairo_scale(cr, s, s);
    cairo_set_source_surface(cr, img, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_show_page(cr);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    cairo_surface_destroy(img);
    if (ok)
        j.pages++;
    return ok;
}

// A moveable global block holding `n` bytes of `data`.
HGLOBAL global_copy(const void* data, size_t n)
{
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, n);
    if (!h)
        return nullptr;
    if (void* p = GlobalLock(h)) {
        std::memcpy(p, data, n);
        GlobalUnlock(h);
        return h;
    }
    GlobalFree(h);
    return nullptr;
}

HDC new_printer_dc()
{
    const PrinterSetting& p = printer();
    Bitmap* page = bitmap_new(p.width, p.height, 32);
    if (!page)
        return platform_fail(HDC(nullptr), ERROR_NOT_ENOUGH_MEMORY);
    obj_mark_internal(page);
    DC* d = dc_alloc(DcType::Printer, page, 32);
    obj_unref(page);   // the context holds its own reference
    clear_page(d);
    return dc_new(d);
}

}  // namespace

bool printer_caps(DC* d, int index, int* value)
{
    (void)d;
    const PrinterSetting& p = printer();
    switch (index) {
    case HORZRES: case PHYSICALWIDTH:   *value = p.width; return true;
    case VERTRES: case PHYSICALHEIGHT:  *value = p.height; return true;
    case LOGPIXELSX: case LOGPIXELSY:   *value = p.dpi; return true;
    case HORZSIZE: *value = (int)std::lround(p.width * 25.4 / p.dpi); return true;
    case VERTSIZE: *value = (int)std::lround(p.height * 25.4 / p.dpi); return true;
    case PHYSICALOFFSETX: case PHYSICALOFFSETY: *value = 0; return true;
    default: return false;
    }
}

void printer_dc_deleted(HDC dc)
{
    auto it = jobs().find(dc);
    if (it == jobs().end())
        return;
    discard(it->second);
    jobs().erase(it);
}

}  // namespace plat

using namespace plat;

void platform_set_printer(const char* target, int page_width, int page_height, int dpi)
{
    PrinterSetting& p = printer();
    p.target = target ? target : "";
    p.width = page_width > 0 ? page_width : 2480;
    p.height = page_height > 0 ? page_height : 3508;
    p.dpi = dpi > 0 ? dpi : 300;
}

void platform_set_printer_cancel(BOOL cancel) { printer().cancel = cancel != FALSE; }

const char* platform_printer_target()
{
    static std::string path;
    const PrinterSetting& p = printer();
    if (!p.target.empty())
        return p.target.c_str();
    const char* dir = std::getenv("QEL3D_PRINT_DIR");
    path = std::string(dir && *dir ? dir : "out") + "/print.pdf";
    return path.c_str();
}

BOOL PrintDlgA(PRINTDLGA* pd)
{
    if (!pd || pd->lStructSize != sizeof(PRINTDLGA))
        return platform_fail(FALSE);
    if (printer().cancel)
        return FALSE;
    HGLOBAL mode = nullptr, names = nullptr;
    if (!pd->hDevMode) {
        // the device mode's leading fields: the device name, then the
        // specification version and this record's size
        uint8_t dm[156] = {};
        std::strncpy(reinterpret_cast<char*>(dm), kPrinterName, 31);
        uint16_t fields[3] = {0x401, 0, (uint16_t)sizeof dm};
        std::memcpy(dm + 32, fields, sizeof fields);
        if (!(mode = global_copy(dm, sizeof dm)))
            return platform_fail(FALSE, ERROR_NOT_ENOUGH_MEMORY);
    }
    if (!pd->hDevNames) {
        std::string strings = std::string("winspool") + '\0' + kPrinterName + '\0' + platform_printer_target() + '\0';
        std::vector<uint8_t> block(sizeof(DEVNAMES) + strings.size());
        DEVNAMES dn = {sizeof(DEVNAMES), (WORD)(sizeof(DEVNAMES) + 9), (WORD)(sizeof(DEVNAMES) + 9 + std::strlen(kPrinterName) + 1), 1};
        std::memcpy(block.data(), &dn, sizeof dn);
        std::memcpy(block.data() + sizeof dn, strings.data(), strings.size());
        if (!(names = global_copy(block.data(), block.size()))) {
            GlobalFree(mode);
            return platform_fail(FALSE, ERROR_NOT_ENOUGH_MEMORY);
        }
    }
    HDC dc = nullptr;
    if (pd->Flags & PD_RETURNDC) {
        if (!(dc = new_printer_dc())) {
            GlobalFree(mode);
            GlobalFree(names);
            return FALSE;
        }
    }
    if (mode)
        pd->hDevMode = mode;
    if (names)
        pd->hDevNames = names;
    if (dc)
        pd->hDC = dc;
    return TRUE;
}

int SetAbortProc(HDC dc, ABORTPROC proc)
{
    PrintJob* j = job_of(dc);
    if (!j)
        return platform_fail(SP_ERROR, ERROR_INVALID_HANDLE);
    j->abort = proc;
    return 1;
}

int StartDocA(HDC dc, const DOCINFOA* di)
{
    PrintJob* j = job_of(dc);
    if (!j || !di || di->cbSize < (int)sizeof(int))
        return platform_fail(SP_ERROR, ERROR_INVALID_HANDLE);
    if (j->started || in_abort_proc)
        return platform_fail(SP_ERROR);   // one job at a time, none from inside an abort procedure
    const PrinterSetting& p = printer();
    j->path = di->lpszOutput && *di->lpszOutput ? di->lpszOutput : platform_printer_target();
    size_t slash = j->path.rfind('/');
    if (!di->lpszOutput && p.target.empty() && slash != std::string::npos && slash > 0)
        mkdir(j->path.substr(0, slash).c_str(), 0777);   // the default folder may be new
    j->part = j->path + ".part";
    double s = 72.0 / p.dpi;
    j->pdf = cairo_pdf_surface_create(j->part.c_str(), p.width * s, p.height * s);
    if (cairo_surface_status(j->pdf) != CAIRO_STATUS_SUCCESS) {
        discard(*j);
        return platform_fail(SP_ERROR, ERROR_WRITE_FAULT);
    }
    if (di->lpszDocName)
        cairo_pdf_surface_set_metadata(j->pdf, CAIRO_PDF_METADATA_TITLE, di->lpszDocName);
    j->started = true;
    j->pages = 0;
    return 1;
}

int StartPage(HDC dc)
{
    PrintJob* j = job_of(dc);
    if (!j || !j->started || j->in_page)
        return platform_fail(SP_ERROR);
    clear_page(dc_get(dc));
    j->in_page = true;
    return 1;
}

int EndPage(HDC dc)
{
    PrintJob* j = job_of(dc);
    if (!j || !j->started || !j->in_page)
        return platform_fail(SP_ERROR);
    j->in_page = false;
    if (!keep_going(dc, *j) || !emit_page(dc_get(dc), *j)) {
        discard(*j);
        return platform_fail(SP_ERROR);
    }
    return 1;
}

int EndDoc(HDC dc)
{
    PrintJob* j = job_of(dc);
    if (!j || !j->started)
        return platform_fail(SP_ERROR);
    if (j->in_page && EndPage(dc) == SP_ERROR)
        return SP_ERROR;
    cairo_surface_finish(j->pdf);
    bool ok = cairo_surface_status(j->pdf) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(j->pdf);
    j->pdf = nullptr;
    ok = ok && std::rename(j->part.c_str(), j->path.c_str()) == 0;
    if (ok)
        j->part.clear();
    discard(*j);
    return ok ? 1 : platform_fail(SP_ERROR, ERROR_WRITE_FAULT);
}

int AbortDoc(HDC dc)
{
    PrintJob* j = job_of(dc);
    if (!j || !j->started)
        return platform_fail(SP_ERROR);
    discard(*j);
    return 1;
}
