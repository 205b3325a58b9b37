// print.cpp - printing the chart through the print dialog.
//
// A job is one page of vector drawing, named "Stock graphs". While the
// printer works, the abort procedure pumps the thread's messages so the
// host stays live; a modeless dialog with a Cancel button (when the
// module has its template) lets the user drop the job. Invariant: the
// abort state is module-wide and belongs to one job at a time; a print
// asked for while one runs (from a message the abort procedure pumped) is
// refused, and every path out of a job releases the printer context, the
// dialog and the dialog's device blocks.
#include "draw_to_dc.h"

#include "engine/qel3d_output.h"
#include "platform/kernel.h"
#include "platform/print.h"
#include "platform/user.h"

namespace {

// {==== abort state (module-wide, one job at a time)
struct PrintAbortState {
    int  active;    // a job is between start_print_job and its end
    int  aborted;   // the user pressed Cancel
    HWND dialog;    // the abort dialog, NULL when none or destroyed
};
PrintAbortState print_abort = {};

void destroy_abort_dialog()
{
    if (print_abort.dialog)
        DestroyWindow(print_abort.dialog);
    print_abort.dialog = nullptr;
}
// }====

INT_PTR CALLBACK abort_dialog_proc(HWND dialog, UINT message, WPARAM wparam, LPARAM)
{
    if (message == WM_INITDIALOG) {
        EnableMenuItem(GetSystemMenu(dialog, FALSE), SC_CLOSE, MF_GRAYED);
        return 0;
    }
    if (message == WM_COMMAND && LOWORD(wparam) == IDCANCEL) {
        print_abort.aborted = 1;
        destroy_abort_dialog();
        return 1;
    }
    return 0;
}

// Keeps the thread's windows live while the printer works; FALSE drops
// the job once Cancel was pressed.
BOOL CALLBACK abort_proc(HDC, int)
{
    if (print_abort.aborted)
        return FALSE;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (!print_abort.dialog || !IsDialogMessageA(print_abort.dialog, &msg)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        if (print_abort.aborted)
            return FALSE;
    }
    return !print_abort.aborted;
}

void free_dialog_blocks(PRINTDLGA* pd)
{
    if (pd->hDevMode)
        GlobalFree(pd->hDevMode);
    if (pd->hDevNames)
        GlobalFree(pd->hDevNames);
    pd->hDevMode = pd->hDevNames = nullptr;
}

// Opens the job and its first page: the printer context, or NULL with
// everything released (cancelled dialog, refused document or page).
HDC start_print_job(Qel3dGraph* graph)
{
    if (!graph->window)
        return nullptr;
    PRINTDLGA pd = {};
    pd.lStructSize = sizeof pd;
    pd.Flags = PD_RETURNDC;
    BOOL chosen = PrintDlgA(&pd);
    // The job needs only the context; the device blocks are the caller's.
    free_dialog_blocks(&pd);
    if (!chosen || !pd.hDC)
        return nullptr;
    HDC dc = pd.hDC;
    print_abort.aborted = 0;
    HINSTANCE module = graph->instance ? graph->instance : GetModuleHandleA(nullptr);
    print_abort.dialog =
        CreateDialogParamA(module, "Abort", graph->window, abort_dialog_proc, 0);
    SetAbortProc(dc, abort_proc);
    DOCINFOA doc = {};
    doc.cbSize = sizeof doc;
    doc.lpszDocName = QEL3D_PRINT_JOB_NAME;
    if (StartDocA(dc, &doc) <= 0) {
        DeleteDC(dc);
        destroy_abort_dialog();
        return nullptr;
    }
    if (StartPage(dc) <= 0) {
        AbortDoc(dc);
        DeleteDC(dc);
        destroy_abort_dialog();
        return nullptr;
    }
    return dc;
}

}  // namespace

int Qel3dPrint(Qel3dGraph* graph, int format, int scale, int left, int top, int width,
               int height)
{
    if (!graph || print_abort.active)
        return 0;
    print_abort.active = 1;
    int ok = 0;
    if (HDC dc = start_print_job(graph)) {
        bool printed =
            draw_to_dc(graph, QEL3D_DEST_PRINTER, dc, format, scale, left, top, width, height) &&
            EndPage(dc) > 0 && EndDoc(dc) > 0;
        if (!printed)
            AbortDoc(dc);
        // Cancel from the abort dialog dropped the job on purpose.
        ok = printed || print_abort.aborted;
        DeleteDC(dc);
    }
    destroy_abort_dialog();
    print_abort.aborted = 0;
    print_abort.active = 0;
    return ok;
}
