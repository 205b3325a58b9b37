// print.h - printing: the print dialog, printer contexts and print jobs.
//
// There is one printer, described by a layer setting: PrintDlgA answers
// from it (or cancels), and its context draws each page into a raster of
// the page's size. A job becomes a PDF file (one page per StartPage /
// EndPage, titled with the document name) written to the printer's target
// when EndDoc succeeds; an aborted or failed job leaves no file. Job calls
// answer SP_ERROR (or 0) on failure, as the platform does.
//
// [SECTION] records   [SECTION] calls   [SECTION] layer settings
#pragma once

#include "platform/gdi.h"

// {==== [SECTION] records
#define PD_RETURNDC      0x00000100
#define PD_RETURNDEFAULT 0x00000400
#define SP_ERROR         (-1)

struct PRINTDLGA {
    DWORD     lStructSize;     // sizeof(PRINTDLGA)
    HWND      hwndOwner;
    HGLOBAL   hDevMode;        // in/out; made (moveable) when NULL, freed by the caller
    HGLOBAL   hDevNames;       // in/out; made (moveable) when NULL, freed by the caller
    HDC       hDC;             // out, with PD_RETURNDC; deleted by the caller
    DWORD     Flags;
    WORD      nFromPage, nToPage, nMinPage, nMaxPage, nCopies;
    HINSTANCE hInstance;
    LPARAM    lCustData;
    void*     lpfnPrintHook;
    void*     lpfnSetupHook;
    LPCSTR    lpPrintTemplateName;
    LPCSTR    lpSetupTemplateName;
    HGLOBAL   hPrintTemplate;
    HGLOBAL   hSetupTemplate;
};

// What hDevNames holds: offsets (in characters from the block's start) of
// the driver, device and output names that follow.
struct DEVNAMES {
    WORD wDriverOffset;
    WORD wDeviceOffset;
    WORD wOutputOffset;
    WORD wDefault;             // 1: the default printer
};

struct DOCINFOA {
    int    cbSize;             // sizeof(DOCINFOA)
    LPCSTR lpszDocName;        // the PDF's title
    LPCSTR lpszOutput;         // a file to print to instead of the printer's target; may be NULL
    LPCSTR lpszDatatype;
    DWORD  fwType;
};

// Called between pages with the printer context; FALSE abandons the job.
typedef BOOL (*ABORTPROC)(HDC dc, int code);
// }====

// {==== [SECTION] calls
// TRUE with the printer (and its context with PD_RETURNDC); FALSE when the
// setting says cancel, or for a bad record (no size, wrong size).
BOOL     PrintDlgA(PRINTDLGA* pd);
int      StartDocA(HDC dc, const DOCINFOA* di);   // job id > 0, or SP_ERROR
int      StartPage(HDC dc);                        // > 0, or SP_ERROR
int      EndPage(HDC dc);                          // > 0, or SP_ERROR (the job is then abandoned)
int      EndDoc(HDC dc);                           // > 0 once the file is written, or SP_ERROR
int      AbortDoc(HDC dc);                         // > 0, or SP_ERROR without a job
int      SetAbortProc(HDC dc, ABORTPROC proc);     // > 0, or SP_ERROR
// }====

// {==== [SECTION] layer settings (not platform calls)
// The printer: its PDF target (NULL: $QEL3D_PRINT_DIR/print.pdf, else
// out/print.pdf), printable page size [pixels] and resolution [dots per
// inch]. Defaults: A4 at 300 dpi (2480 x 3508).
void     platform_set_printer(const char* target, int page_width, int page_height, int dpi);
// TRUE: PrintDlgA answers as if the user cancelled.
void     platform_set_printer_cancel(BOOL cancel);
// The file the next job is written to when the job names none.
const char* platform_printer_target();
// }====
