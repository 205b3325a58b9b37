// commdlg.cpp - the common dialogs: open and save file, font, colour.
//
// Each is a dialog of its own template (or the caller's, with the
// *_ENABLETEMPLATE flags) run by the one modal loop. One procedure serves
// all three: it fills the controls from the request, lets the caller's
// hook see every message first, and leaves the rest to the kind's own
// handler, which writes the answer into the request only when OK passes
// its checks. A driver that ends the dialog with IDOK itself has written
// the answer already. Requests are recorded as they came.
#include "controls_p.h"

#include "platform/commdlg.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>

namespace plat {

namespace {

// {==== shared
std::vector<PlatformCommonDialog>& records()
{
    // One list serves the whole process and is built on the first call. Because a reference is
    // returned, platform_clear_common_dialogs empties the same list that platform_common_dialogs
    // hands out.
    static std::vector<PlatformCommonDialog> v;
    return v;
}

// Kept per thread. begin() zeroes it for each request and a cancel leaves it at zero, so after a
// FALSE result zero means the user cancelled and anything else is a failure.
thread_local DWORD g_error = 0;

typedef UINT_PTR (CALLBACK* HookProc)(HWND, UINT, WPARAM, LPARAM);

// What a running common dialog knows; the dialog's DWLP_USER points here.
struct Context {
    int      kind;            // PLATFORM_MODAL_
    void*    request;
    HookProc hook;            // the caller's, or null
    Context(int k, void* r, HookProc h) : kind(k), request(r), hook(h) {}
    // file dialogs
    std::string folder;
    // Description first, pattern second, in the caller's order. The rows of cmb1 are added in the
    // same order, so a combo index is also an index here.
    std::vector<std::pair<std::string, std::string>> filter;
    std::string pattern;      // what the list shows now
    // font dialog
    HFONT    sample = nullptr;   // owned: the sample's font
    // colour dialog
    COLORREF current = 0;
    // A working copy of the caller's 16 colours. Add changes this copy, and the caller's array is
    // written back on OK, so a cancel loses the edits.
    std::vector<COLORREF> custom;
    // The cell that the next Add overwrites; it stays within 0 to 15.
    int      next_custom = 0;
    bool     open = false;
    ~Context()
    {
        // The context is a local of the function that calls run(), so the last sample font is
        // freed after the modal loop has returned.
        if (sample)
            DeleteObject(sample);
    }
};

// Gives null until WM_INITDIALOG has stored the pointer, and common_proc relies on that for the
// messages that come earlier.
Context* context_of(HWND dlg) { return (Context*)GetWindowLongPtrA(dlg, DWLP_USER); }

// Ids that the dialog lacks are skipped, because a caller's own template need not hold every
// control.
void show(HWND dlg, std::initializer_list<int> ids, bool visible)
{
    for (int id : ids)
        if (HWND c = GetDlgItem(dlg, id))
            ShowWindow(c, visible ? SW_SHOW : SW_HIDE);
}

std::string item_text(HWND dlg, int id) { return window_text(GetDlgItem(dlg, id)); }

// stat follows symbolic links, so a link to a regular file counts as a file; a folder or a device
// does not.
bool is_file(const std::string& p)
{
    struct stat s;
    return !p.empty() && stat(p.c_str(), &s) == 0 && S_ISREG(s.st_mode);
}

// An empty path stands for the current folder, which is what a bare file name is relative to.
bool is_folder(const std::string& p)
{
    struct stat s;
    return stat(p.empty() ? "." : p.c_str(), &s) == 0 && S_ISDIR(s.st_mode);
}

// Index of the first character after the last slash of either kind, or 0 without one: "/tmp/a.txt"
// gives 5 and "a.txt" gives 0. Callers also use 0 to mean that there is no folder part.
size_t name_start(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? 0 : slash + 1;
}

// Declared ahead because common_proc, which all kinds share, dispatches to these handlers before
// their definitions.
void init_file(HWND dlg, Context* c);
void init_font(HWND dlg, Context* c);
void font_from_controls(HWND dlg, const Context* c, LOGFONTA* lf);
void init_color(HWND dlg, Context* c);
bool file_command(HWND dlg, Context* c, int id, int code);
bool font_command(HWND dlg, Context* c, int id, int code);
bool color_command(HWND dlg, Context* c, int id, int code);

// At WM_INITDIALOG lp is the Context passed by run(). Every later message goes to the hook first,
// then to the steps all kinds share, and last to the command handler of the kind. The result says
// whether the message was handled.
INT_PTR CALLBACK common_proc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
    if (msg == WM_INITDIALOG) {
        auto* c = (Context*)lp;
        // Stored before the controls are filled, since filling them can send notifications back to
        // this procedure, and those need the context.
        SetWindowLongPtrA(dlg, DWLP_USER, lp);
        switch (c->kind) {
        case PLATFORM_MODAL_FONT: init_font(dlg, c); break;
        case PLATFORM_MODAL_COLOR: init_color(dlg, c); break;
        default: init_file(dlg, c); break;
        }
        // the hook comes after the dialog's own set-up and may change it
        if (c->hook)
            return (INT_PTR)c->hook(dlg, msg, wp, (LPARAM)c->request);
        return TRUE;
    }
    // Messages sent while the window is still being created arrive before WM_INITDIALOG and find
    // no context, so they get the default handling.
    Context* c = context_of(dlg);
    if (!c)
        return FALSE;
    // A nonzero answer from the hook ends the handling here, even for OK and Cancel; the hook then
    // has to end the dialog itself if it wants that.
    if (c->hook && c->hook(dlg, msg, wp, lp))
        return TRUE;
    // Lets a hook or another window ask for the font as the controls stand now, before OK. The
    // answer goes through DWLP_MSGRESULT because the return value of a dialog procedure tells just
    // whether the message was handled.
    if (msg == WM_CHOOSEFONT_GETLOGFONT && c->kind == PLATFORM_MODAL_FONT && lp) {
        font_from_controls(dlg, c, (LOGFONTA*)lp);
        SetWindowLongPtrA(dlg, DWLP_MSGRESULT, TRUE);
        return TRUE;
    }
    if (msg != WM_COMMAND)
        return FALSE;
    int id = LOWORD(wp), code = HIWORD(wp);
    // Cancel is the same for all kinds and ends the dialog without calling the kind's handler, so
    // no answer is written.
    if (id == IDCANCEL && code == BN_CLICKED) {
        EndDialog(dlg, IDCANCEL);
        return TRUE;
    }
    switch (c->kind) {
    case PLATFORM_MODAL_FONT: return font_command(dlg, c, id, code);
    case PLATFORM_MODAL_COLOR: return color_command(dlg, c, id, code);
    default: return file_command(dlg, c, id, code);
    }
}

// Runs a common dialog of the built-in template or the caller's; answers
// the call's result and sets the error.
BOOL run(Context& c, HWND owner, const DialogTemplate& builtin, bool custom_template, HINSTANCE module,
         LPCSTR template_name)
{
    // The built-in template is a local of the caller and stays alive for the whole modal run.
    const DialogTemplate* t = &builtin;
    if (custom_template) {
        // A template that can't be found ends the call before any window is made; the built-in one
        // is not used in its place.
        t = platform_find_dialog(module, template_name);
        if (!t) {
            g_error = CDERR_FINDRESFAILURE;
            return FALSE;
        }
    }
    HWND top = modal_owner(owner);
    HWND dlg = dialog_from_template(module, t, top, common_proc, (LPARAM)&c);
    if (!dlg) {
        g_error = CDERR_DIALOGFAILURE;
        return FALSE;
    }
    INT_PTR r = modal_run(dlg, c.kind, c.request, top, IDCANCEL);
    if (r == IDOK)
        return TRUE;
    // IDCANCEL is a plain cancel and leaves the error at zero. For other results an error that is
    // already set wins: accept_file sets FNERR_BUFFERTOOSMALL and ends with IDABORT, and that code
    // must reach the caller. A result without an error becomes CDERR_DIALOGFAILURE.
    if (r != IDCANCEL && g_error == 0)
        g_error = CDERR_DIALOGFAILURE;
    return FALSE;
}
// }====

// {==== file dialogs
std::vector<std::pair<std::string, std::string>> parse_filter(LPCSTR f)
{
    std::vector<std::pair<std::string, std::string>> out;
    // The filter is a run of zero-terminated strings closed by an empty one.
    // "Text\0*.txt\0All\0*.*\0\0" gives the pairs (Text, *.txt) and (All, *.*). Null gives an
    // empty list.
    while (f && *f) {
        std::string desc = f;
        f += desc.size() + 1;
        std::string pat = *f ? f : "";
        // A description with no pattern after it already stands on the closing zero. Not stepping
        // over that zero keeps the loop from reading past the end of the list.
        f += pat.size() + (*f ? 1 : 0);
        out.emplace_back(desc, pat);
    }
    return out;
}

// Tries each piece between semicolons, ignoring case. For "*.c; *.h" and the name "A.H" the first
// piece fails, the second loses its leading space and matches. Empty pieces match nothing.
bool matches(const std::string& pattern, const std::string& name)
{
    size_t start = 0;
    // start may equal the size after a trailing semicolon; substr then gives an empty piece and
    // the loop ends.
    while (start <= pattern.size()) {
        size_t semi = pattern.find(';', start);
        std::string p = pattern.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        while (!p.empty() && p.front() == ' ')
            p.erase(p.begin());
        if (p == "*.*")
            p = "*";   // every file, with a dot or not
        if (!p.empty() && fnmatch(p.c_str(), name.c_str(), FNM_CASEFOLD) == 0)
            return true;
        if (semi == std::string::npos)
            break;
        start = semi + 1;
    }
    return false;
}

// Rebuilds the list from c->folder and c->pattern, so callers set the pattern first. Only regular
// files are shown, not subfolders, and an empty pattern shows all of them.
void fill_files(HWND dlg, Context* c)
{
    HWND list = GetDlgItem(dlg, lst1);
    if (!list)
        return;
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    std::error_code ec;
    // With the error code passed in, a folder that can't be opened gives an empty range instead of
    // an exception, and the list stays empty.
    for (const auto& e : std::filesystem::directory_iterator(c->folder.empty() ? "." : c->folder, ec)) {
        std::string name = e.path().filename().string();
        if (e.is_regular_file(ec) && (c->pattern.empty() || matches(c->pattern, name)))
            SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)name.c_str());
    }
}

bool wildcard(const std::string& s) { return s.find_first_of("*?") != std::string::npos; }

// Fills the dialog from the request. The pattern comes from the chosen filter row, but a wildcard
// in the initial file name overrides it, and both must be settled before fill_files runs.
void init_file(HWND dlg, Context* c)
{
    auto* ofn = (OPENFILENAMEA*)c->request;
    std::string initial = ofn->lpstrFile ? ofn->lpstrFile : "";
    SetDlgItemTextA(dlg, stc1, c->folder.c_str());
    HWND types = GetDlgItem(dlg, cmb1);
    for (const auto& f : c->filter)
        SendMessageA(types, CB_ADDSTRING, 0, (LPARAM)f.first.c_str());
    // nFilterIndex counts from 1 and 0 means none given. With two filters, 2 picks row 1, while 0
    // and 3 both end up on row 0.
    int index = ofn->nFilterIndex ? (int)ofn->nFilterIndex - 1 : 0;
    if (index >= (int)c->filter.size())
        index = 0;
    SendMessageA(types, CB_SETCURSEL, (WPARAM)index, 0);
    c->pattern = c->filter.empty() ? "" : c->filter[(size_t)index].second;
    std::string name = initial.substr(name_start(initial));
    // An initial name such as "*.log" acts as a filter. It stays in the edit as well, and pressing
    // OK on it filters again instead of closing.
    if (wildcard(name))
        c->pattern = name;
    SetDlgItemTextA(dlg, edt1, name.c_str());
    fill_files(dlg, c);
    bool save = c->kind == PLATFORM_MODAL_SAVE_FILE;
    SetDlgItemTextA(dlg, IDOK, save ? "&Save" : "&Open");
    // A title given by the caller is already the caption of the built-in template, so here just
    // the default one is set.
    if (!ofn->lpstrTitle)
        SetWindowTextA(dlg, save ? "Save As" : "Open");
    show(dlg, {chx1}, !(ofn->Flags & OFN_HIDEREADONLY));
    CheckDlgButton(dlg, chx1, (ofn->Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
    show(dlg, {pshHelp}, (ofn->Flags & OFN_SHOWHELP) != 0);
}

// Checks the name in the edit and writes the answer; false keeps the
// dialog open (a message said why, or the name was a filter).
bool accept_file(HWND dlg, Context* c)
{
    auto* ofn = (OPENFILENAMEA*)c->request;
    std::string name = item_text(dlg, edt1);
    // Spaces at both ends are dropped before any test, so a name of nothing but spaces counts as
    // empty and the dialog stays open without a message.
    while (!name.empty() && name.back() == ' ')
        name.pop_back();
    while (!name.empty() && name.front() == ' ')
        name.erase(name.begin());
    if (name.empty())
        return false;
    // A typed wildcard changes what the list shows and is not taken as an answer. The choice in
    // the type combo stays as it was.
    if (wildcard(name)) {
        c->pattern = name;
        fill_files(dlg, c);
        return false;
    }
    // A leading slash of either kind or a colon in second place means the name stands by itself;
    // any other name is put under the dialog's folder.
    bool absolute = name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':');
    std::string path = absolute || c->folder.empty() ? name : c->folder + "/" + name;
    // This index stays valid below: the extension is added at the end, and native differs from
    // path in the slashes but not in length.
    size_t start = name_start(path);
    // Any dot in the name part counts as an extension. With the default "txt", "report" becomes
    // "report.txt", while "report.v2" and "report." stay as typed. Dots in folder names are
    // ignored because the search begins at start.
    bool has_ext = path.find('.', start) != std::string::npos;
    if (!has_ext && ofn->lpstrDefExt && *ofn->lpstrDefExt)
        path += std::string(".") + ofn->lpstrDefExt;
    // The file system is asked with forward slashes, while the messages and the answer keep the
    // path as it was typed.
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    // Cuts before the last slash: "/tmp/a.txt" has its name at 5, so the folder is the first 4
    // characters, "/tmp".
    std::string folder = start ? native.substr(0, name_start(native) - 1) : "";
    std::string title = ofn->lpstrTitle ? ofn->lpstrTitle : (c->kind == PLATFORM_MODAL_SAVE_FILE ? "Save As" : "Open");
    if ((ofn->Flags & OFN_PATHMUSTEXIST) && !is_folder(folder)) {
        MessageBoxA(dlg, (path + "\nPath does not exist.\nCheck the path and try again.").c_str(), title.c_str(),
                    MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Just a regular file counts as existing, so a folder of that name brings up neither the
    // overwrite question nor a pass for OFN_FILEMUSTEXIST.
    bool exists = is_file(native);
    if (c->kind == PLATFORM_MODAL_OPEN_FILE && (ofn->Flags & OFN_FILEMUSTEXIST) && !exists) {
        MessageBoxA(dlg, (path + "\nFile not found.\nCheck the file name and try again.").c_str(), title.c_str(),
                    MB_OK | MB_ICONEXCLAMATION);
        return false;
    }
    // Any answer but Yes returns to the open dialog, where the user can type another name.
    if (c->kind == PLATFORM_MODAL_SAVE_FILE && (ofn->Flags & OFN_OVERWRITEPROMPT) && exists) {
        std::string q = path + " already exists.\nDo you want to replace it?";
        if (MessageBoxA(dlg, q.c_str(), title.c_str(), MB_YESNO | MB_ICONEXCLAMATION) != IDYES)
            return false;
    }
    // The extra 1 is for the closing zero: a path of 10 characters needs nMaxFile of at least 11.
    // A missing buffer takes the same way out.
    if (!ofn->lpstrFile || path.size() + 1 > ofn->nMaxFile) {
        // the platform's answer: the size needed in the buffer's first two bytes
        if (ofn->lpstrFile && ofn->nMaxFile >= 2) {
            // The size must fit in a WORD, so longer needs are reported as 0xFFFF.
            WORD need = (WORD)std::min<size_t>(path.size() + 1, 0xFFFF);
            memcpy(ofn->lpstrFile, &need, sizeof need);
        }
        g_error = FNERR_BUFFERTOOSMALL;
        // The dialog is ended here with IDABORT, and false is returned so that file_command does
        // not end it with IDOK as well.
        EndDialog(dlg, IDABORT);
        return false;
    }
    // Every check has passed by now, so the answer fields are written together from here on.
    memcpy(ofn->lpstrFile, path.c_str(), path.size() + 1);
    // Both offsets count from the start of the path: "/tmp/a.txt" gives 5 for the name and 7 for
    // the extension. Without a dot in the name the extension offset is the path's length, which
    // points at the closing zero; "/tmp.d/abc" gives 10, as its dot belongs to the folder.
    ofn->nFileOffset = (WORD)start;
    size_t dot = path.find_last_of('.');
    ofn->nFileExtension = (WORD)(dot != std::string::npos && dot >= start ? dot + 1 : path.size());
    if (ofn->lpstrFileTitle && ofn->nMaxFileTitle)
        copy_text(path.substr(start), ofn->lpstrFileTitle, ofn->nMaxFileTitle);
    // Turns the row back into the count from 1 that init_file read. Without a filter list the
    // caller's value is left alone.
    if (!c->filter.empty())
        ofn->nFilterIndex = (DWORD)SendDlgItemMessageA(dlg, cmb1, CB_GETCURSEL, 0, 0) + 1;
    std::string ext = path.substr(ofn->nFileExtension);
    // The comparison ignores case, so "TXT" equals "txt". Without a default extension the flag
    // stays clear.
    bool differs = ofn->lpstrDefExt && strcasecmp(ext.c_str(), ofn->lpstrDefExt) != 0;
    // The two answer flags are cleared first, so that values left from an earlier call don't
    // survive; all other flags are kept. A hidden read-only box counts as unchecked.
    ofn->Flags = (ofn->Flags & ~(DWORD)(OFN_READONLY | OFN_EXTENSIONDIFFERENT)) |
                 (IsDlgButtonChecked(dlg, chx1) == BST_CHECKED && !(ofn->Flags & OFN_HIDEREADONLY) ? OFN_READONLY : 0) |
                 (differs ? OFN_EXTENSIONDIFFERENT : 0);
    return true;
}

bool file_command(HWND dlg, Context* c, int id, int code)
{
    // OK and a double click on a file both end through accept_file, so the same checks hold for
    // either way. The dialog is closed here only when it returns true.
    if (id == IDOK && code == BN_CLICKED) {
        if (accept_file(dlg, c))
            EndDialog(dlg, IDOK);
        return true;
    }
    if (id == cmb1 && code == CBN_SELCHANGE) {
        int i = (int)SendDlgItemMessageA(dlg, cmb1, CB_GETCURSEL, 0, 0);
        // CB_GETCURSEL gives -1 without a selection, and the range check also protects c->filter
        // if a hook has added rows of its own.
        if (i >= 0 && i < (int)c->filter.size()) {
            c->pattern = c->filter[(size_t)i].second;
            fill_files(dlg, c);
        }
        return true;
    }
    if (id == lst1 && (code == LBN_SELCHANGE || code == LBN_DBLCLK)) {
        HWND list = GetDlgItem(dlg, lst1);
        int i = (int)SendMessageA(list, LB_GETCURSEL, 0, 0);
        if (i < 0)
            return true;
        // LB_GETTEXTLEN leaves out the closing zero that LB_GETTEXT writes, hence one more
        // character. c_str() below stops at that zero.
        std::string name((size_t)SendMessageA(list, LB_GETTEXTLEN, (WPARAM)i, 0) + 1, '\0');
        SendMessageA(list, LB_GETTEXT, (WPARAM)i, (LPARAM)name.data());
        // The edit must hold the name before accept_file runs, because that is where it reads the
        // name from.
        SetDlgItemTextA(dlg, edt1, name.c_str());
        if (code == LBN_DBLCLK && accept_file(dlg, c))
            EndDialog(dlg, IDOK);
        return true;
    }
    return false;
}

// Each label stands right before its control, so that the label's access key moves the focus
// there. cmb1 must stay unsorted, since its rows are used as indexes into the filter list; the
// file list is sorted because a folder is read in no fixed order.
const DialogItemTemplate file_items[] = {
    {"STATIC", "", stc1, WS_VISIBLE | SS_LEFTNOWORDWRAP | SS_NOPREFIX, 7, 7, 266, 9},
    {"LISTBOX", nullptr, lst1, WS_VISIBLE | WS_BORDER | WS_VSCROLL | WS_TABSTOP | LBS_NOTIFY | LBS_SORT, 7, 18, 266, 80},
    {"STATIC", "File &name:", stc3, WS_VISIBLE, 7, 104, 52, 9},
    {"EDIT", "", edt1, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, 62, 102, 150, 12},
    {"STATIC", "Files of &type:", stc2, WS_VISIBLE, 7, 121, 52, 9},
    {"COMBOBOX", nullptr, cmb1, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 62, 119, 150, 80},
    {"BUTTON", "Open as &read-only", chx1, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 62, 136, 100, 10},
    {"BUTTON", "&Open", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 222, 102, 50, 14},
    {"BUTTON", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 222, 119, 50, 14},
    {"BUTTON", "&Help", pshHelp, WS_VISIBLE | WS_TABSTOP, 222, 136, 50, 14},
};
// }====

// {==== font dialog
struct FaceRow {
    const char* face;
    bool        fixed;   // fixed pitch
};
// With CF_FIXEDPITCHONLY only the rows marked fixed are offered, which leaves Courier New.
const FaceRow faces[] = {
    {"Arial", false},          {"Courier New", true},  {"MS Sans Serif", false},
    {"MS Serif", false},       {"Times New Roman", false},
};
// The order matters: init_font computes the row as 2 for bold plus 1 for italic, so bold and
// italic together pick row 3. font_from_controls looks for the words "Bold" and "Italic" in the
// text, so these must stay in the names.
const char* styles[] = {"Regular", "Italic", "Bold", "Bold Italic"};
const int sizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
struct NamedColor {
    const char* name;
    COLORREF    color;
};
const NamedColor font_colors[] = {
    {"Black", RGB(0, 0, 0)},        {"Maroon", RGB(128, 0, 0)},   {"Green", RGB(0, 128, 0)},
    {"Olive", RGB(128, 128, 0)},    {"Navy", RGB(0, 0, 128)},     {"Purple", RGB(128, 0, 128)},
    {"Teal", RGB(0, 128, 128)},     {"Gray", RGB(128, 128, 128)}, {"Silver", RGB(192, 192, 192)},
    {"Red", RGB(255, 0, 0)},        {"Lime", RGB(0, 255, 0)},     {"Yellow", RGB(255, 255, 0)},
    {"Blue", RGB(0, 0, 255)},       {"Fuchsia", RGB(255, 0, 255)}, {"Aqua", RGB(0, 255, 255)},
    {"White", RGB(255, 255, 255)},
};

// The screen's device context is borrowed and has to be released again. A driver that reports no
// resolution counts as 96 dots per inch.
int screen_dpi()
{
    HDC dc = GetDC(nullptr);
    int dpi = GetDeviceCaps(dc, LOGPIXELSY);
    ReleaseDC(nullptr, dc);
    return dpi > 0 ? dpi : 96;
}

// Turns a font height in pixels into points, rounded to the nearest; the sign is ignored. At 96
// dpi a height of -13 gives (936 + 48) / 96 = 10.
int points_of(const LOGFONTA& lf)
{
    int h = lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight;
    return (h * 72 + screen_dpi() / 2) / screen_dpi();
}

// Starts from the caller's font, so that fields without a control keep their values, and then lays
// the controls over it. The sample, OK and WM_CHOOSEFONT_GETLOGFONT all get their font here and so
// agree with each other.
void font_from_controls(HWND dlg, const Context* c, LOGFONTA* lf)
{
    auto* cf = (const CHOOSEFONTA*)c->request;
    *lf = cf->lpLogFont ? *cf->lpLogFont : LOGFONTA{};
    std::string face = item_text(dlg, cmb1), style = item_text(dlg, cmb2);
    if (!face.empty())
        copy_text(face, lf->lfFaceName, LF_FACESIZE);
    if (!style.empty()) {
        lf->lfWeight = style.find("Bold") != std::string::npos ? FW_BOLD : FW_NORMAL;
        lf->lfItalic = style.find("Italic") != std::string::npos;
    }
    // Text that is no number gives 0 and keeps the old height, which lets the sample follow
    // half-typed input; font_command does the strict check on OK.
    int pt = atoi(item_text(dlg, cmb3).c_str());
    if (pt > 0)
        lf->lfHeight = -((pt * screen_dpi() + 36) / 72);
    // Width 0 lets the font mapper choose the width that goes with the height; the caller's old
    // width would distort a new size.
    lf->lfWidth = 0;
    lf->lfStrikeOut = IsDlgButtonChecked(dlg, chx1) == BST_CHECKED;
    lf->lfUnderline = IsDlgButtonChecked(dlg, chx2) == BST_CHECKED;
    // Zero is ANSI_CHARSET and also what a cleared structure holds; both become DEFAULT_CHARSET.
    if (!lf->lfCharSet)
        lf->lfCharSet = DEFAULT_CHARSET;
}

void update_sample(HWND dlg, Context* c)
{
    LOGFONTA lf;
    font_from_controls(dlg, c, &lf);
    HFONT f = CreateFontIndirectA(&lf);
    // The control gets the new font before the old one is deleted, so it does not hold a deleted
    // font in between.
    SendDlgItemMessageA(dlg, stc5, WM_SETFONT, (WPARAM)f, TRUE);
    if (c->sample)
        DeleteObject(c->sample);
    c->sample = f;
}

// Fills the lists first and selects afterwards, since a row must exist before it can be chosen.
// The caller's font is used for the selections only when its flag is set and the pointer is not
// null.
void init_font(HWND dlg, Context* c)
{
    auto* cf = (CHOOSEFONTA*)c->request;
    LOGFONTA lf = {};
    bool from = (cf->Flags & CF_INITTOLOGFONTSTRUCT) && cf->lpLogFont;
    if (from)
        lf = *cf->lpLogFont;
    HWND face = GetDlgItem(dlg, cmb1), style = GetDlgItem(dlg, cmb2), size = GetDlgItem(dlg, cmb3);
    for (const FaceRow& f : faces)
        if (!(cf->Flags & CF_FIXEDPITCHONLY) || f.fixed)
            SendMessageA(face, CB_ADDSTRING, 0, (LPARAM)f.face);
    for (const char* s : styles)
        SendMessageA(style, CB_ADDSTRING, 0, (LPARAM)s);
    bool limit = (cf->Flags & CF_LIMITSIZE) != 0;
    for (int pt : sizes)
        if (!limit || (pt >= cf->nSizeMin && pt <= cf->nSizeMax))
            SendMessageA(size, CB_ADDSTRING, 0, (LPARAM)std::to_string(pt).c_str());
    HWND colors = GetDlgItem(dlg, cmb4);
    for (const NamedColor& nc : font_colors) {
        int i = (int)SendMessageA(colors, CB_ADDSTRING, 0, (LPARAM)nc.name);
        // The colour travels as item data, so that OK can read it from the chosen row without
        // looking up the name.
        SendMessageA(colors, CB_SETITEMDATA, (WPARAM)i, (LPARAM)nc.color);
        if (nc.color == cf->rgbColors)
            SendMessageA(colors, CB_SETCURSEL, (WPARAM)i, 0);
    }
    // A colour that is not in the table selects the first row, Black, so the combo has a
    // selection.
    if (SendMessageA(colors, CB_GETCURSEL, 0, 0) < 0)
        SendMessageA(colors, CB_SETCURSEL, 0, 0);
    if (from && !(cf->Flags & CF_NOFACESEL)) {
        // -1 starts the search at the top. A face that is not in the list is added so that it can
        // be selected, even with CF_FIXEDPITCHONLY; an empty face name leaves nothing selected.
        int at = (int)SendMessageA(face, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)lf.lfFaceName);
        if (at < 0 && lf.lfFaceName[0])
            at = (int)SendMessageA(face, CB_ADDSTRING, 0, (LPARAM)lf.lfFaceName);
        SendMessageA(face, CB_SETCURSEL, (WPARAM)at, 0);
    }
    if (!(cf->Flags & CF_NOSTYLESEL)) {
        // Weight 600 and up counts as bold, the same border that font_command uses for nFontType.
        // Without an initial font the row is 0, Regular.
        bool bold = from && lf.lfWeight >= 600, italic = from && lf.lfItalic;
        SendMessageA(style, CB_SETCURSEL, (WPARAM)((bold ? 2 : 0) + (italic ? 1 : 0)), 0);
    }
    // Set as text instead of a selection, because a size such as 13 is not in the list.
    if (from && !(cf->Flags & CF_NOSIZESEL) && lf.lfHeight)
        SetWindowTextA(size, std::to_string(points_of(lf)).c_str());
    // The boxes are set even when CF_EFFECTS is missing and they are hidden, because
    // font_from_controls reads them either way and would otherwise clear the caller's strikeout
    // and underline.
    CheckDlgButton(dlg, chx1, from && lf.lfStrikeOut ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dlg, chx2, from && lf.lfUnderline ? BST_CHECKED : BST_UNCHECKED);
    bool effects = (cf->Flags & CF_EFFECTS) != 0;
    show(dlg, {grp1, chx1, chx2, stc4, cmb4}, effects);
    // font_command has no case for the Apply button, so a press on it is left to the caller's
    // hook.
    show(dlg, {psh3}, (cf->Flags & CF_APPLY) != 0);
    show(dlg, {pshHelp}, (cf->Flags & CF_SHOWHELP) != 0);
    // Comes last because the sample is built from what the controls now hold.
    update_sample(dlg, c);
}

bool font_command(HWND dlg, Context* c, int id, int code)
{
    auto* cf = (CHOOSEFONTA*)c->request;
    if (id == IDOK && code == BN_CLICKED) {
        std::string size = item_text(dlg, cmb3);
        char* end = nullptr;
        // The whole text must be a number from 1 to 1638, with spaces allowed behind it: "12 "
        // passes, while "12pt", "0" and an empty text bring the message and keep the dialog open.
        long pt = strtol(size.c_str(), &end, 10);
        while (end && *end == ' ')
            end++;
        if (size.empty() || !end || *end || pt <= 0 || pt > 1638) {
            MessageBoxA(dlg, "Size must be a number.", "Font", MB_OK | MB_ICONEXCLAMATION);
            return true;
        }
        LOGFONTA lf;
        font_from_controls(dlg, c, &lf);
        if (cf->lpLogFont)
            *cf->lpLogFont = lf;
        // Given in tenths of a point, so 12 points become 120.
        cf->iPointSize = (INT)pt * 10;
        std::string style = item_text(dlg, cmb2);
        if ((cf->Flags & CF_USESTYLE) && cf->lpszStyle)
            copy_text(style, cf->lpszStyle, LF_FACESIZE);
        // Without effects the colour combo is hidden, and the caller's colour stays untouched.
        if (cf->Flags & CF_EFFECTS) {
            int i = (int)SendDlgItemMessageA(dlg, cmb4, CB_GETCURSEL, 0, 0);
            if (i >= 0)
                cf->rgbColors = (COLORREF)SendDlgItemMessageA(dlg, cmb4, CB_GETITEMDATA, (WPARAM)i, 0);
        }
        cf->nFontType = (WORD)(SCREEN_FONTTYPE | (lf.lfWeight >= 600 ? BOLD_FONTTYPE : REGULAR_FONTTYPE) |
                               (lf.lfItalic ? ITALIC_FONTTYPE : 0));
        EndDialog(dlg, IDOK);
        return true;
    }
    // These are the controls the sample depends on. The colour combo is not among them, as the
    // sample shows the shape of the font but not its colour.
    bool changes = ((id == cmb1 || id == cmb2 || id == cmb3) && (code == CBN_SELCHANGE || code == CBN_EDITCHANGE)) ||
                   ((id == chx1 || id == chx2) && code == BN_CLICKED);
    if (changes)
        update_sample(dlg, c);
    return changes;
}

// Only the face combo is sorted, which is why init_font finds faces by text. Styles, sizes and
// colours keep the order of their tables, and the row computed for the style depends on it. The
// simple combos have an edit part, so a size or face outside the list can be typed.
const DialogItemTemplate font_items[] = {
    {"STATIC", "&Font:", stc1, WS_VISIBLE, 7, 7, 98, 9},
    {"COMBOBOX", nullptr, cmb1, WS_VISIBLE | WS_TABSTOP | CBS_SIMPLE | CBS_SORT | CBS_AUTOHSCROLL, 7, 16, 98, 76},
    {"STATIC", "Font st&yle:", stc2, WS_VISIBLE, 110, 7, 74, 9},
    {"COMBOBOX", nullptr, cmb2, WS_VISIBLE | WS_TABSTOP | CBS_SIMPLE, 110, 16, 74, 76},
    {"STATIC", "&Size:", stc3, WS_VISIBLE, 189, 7, 36, 9},
    {"COMBOBOX", nullptr, cmb3, WS_VISIBLE | WS_TABSTOP | CBS_SIMPLE, 189, 16, 36, 76},
    {"BUTTON", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 231, 16, 45, 14},
    {"BUTTON", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 231, 33, 45, 14},
    {"BUTTON", "&Apply", psh3, WS_VISIBLE | WS_TABSTOP, 231, 50, 45, 14},
    {"BUTTON", "&Help", pshHelp, WS_VISIBLE | WS_TABSTOP, 231, 67, 45, 14},
    {"BUTTON", "Effects", grp1, WS_VISIBLE | BS_GROUPBOX, 7, 97, 98, 74},
    {"BUTTON", "Stri&keout", chx1, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 13, 109, 60, 10},
    {"BUTTON", "&Underline", chx2, WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 13, 122, 60, 10},
    {"STATIC", "&Color:", stc4, WS_VISIBLE, 13, 136, 40, 9},
    {"COMBOBOX", nullptr, cmb4, WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, 13, 146, 82, 100},
    {"BUTTON", "Sample", grp2, WS_VISIBLE | BS_GROUPBOX, 110, 97, 166, 50},
    {"STATIC", "AaBbYyZz", stc5, WS_VISIBLE | SS_CENTER | SS_CENTERIMAGE | SS_NOPREFIX, 116, 107, 154, 34},
};
// }====

// {==== colour swatches: the cells share the client area evenly, row by row
struct GridState : ControlBase {
    // A copy made by color_grid_set, so a change in the source array shows up only after another
    // call.
    std::vector<COLORREF> colors;
    int  cols = 1;
    // -1 means that no cell is selected.
    int  sel = -1;
    bool focused = false;
};

RECT cell_rect(HWND grid, const GridState* st, int i)
{
    RECT rc;
    GetClientRect(grid, &rc);
    // At least one cell and one column are assumed, so that neither division below is by zero.
    int count = std::max((int)st->colors.size(), 1), cols = std::max(st->cols, 1);
    // Rounds up, so a part-filled last row gets its space. 48 colours in 8 columns give 6 rows; in
    // a client area of 280 by 172 a cell is 35 by 28, and cell 10 is column 2 of row 1, at (70,
    // 28). The 4 pixels left at the bottom belong to no cell.
    int rows = (count + cols - 1) / cols;
    int w = rc.right / cols, h = rc.bottom / rows;
    int x = (i % cols) * w, y = (i / cols) * h;
    return RECT{x, y, x + w, y + h};
}

void paint_grid(HWND grid, GridState* st)
{
    ControlPaint p(grid);
    if (!p.dc)
        return;
    fill_sys(p.dc, p.rc, COLOR_BTNFACE);
    for (int i = 0; i < (int)st->colors.size(); i++) {
        RECT cell = cell_rect(grid, st, i), swatch = cell;
        InflateRect(&swatch, -2, -2);
        if (i == st->sel)
            frame_color(p.dc, cell, GetSysColor(COLOR_WINDOWFRAME));
        // BF_ADJUST shrinks swatch to the inside of the sunken edge, so the fill after it leaves
        // the edge visible.
        DrawEdge(p.dc, &swatch, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
        fill_color(p.dc, swatch, st->colors[(size_t)i]);
        if (i == st->sel && st->focused) {
            RECT f = cell;
            InflateRect(&f, -1, -1);
            DrawFocusRect(p.dc, &f);
        }
    }
}

void grid_choose(HWND grid, GridState* st, int i)
{
    // An index outside the colours is ignored, without a repaint or a notification.
    if (i < 0 || i >= (int)st->colors.size())
        return;
    // The selection is stored before the parent is notified, because color_command answers by
    // reading it with color_grid_selected.
    st->sel = i;
    InvalidateRect(grid, nullptr, TRUE);
    notify_command(grid, BN_CLICKED);
}

// {==== colour dialog
// 48 basic colours, row by row (6 rows of 8).
const COLORREF basic_colors[48] = {
    RGB(255, 128, 128), RGB(255, 255, 128), RGB(128, 255, 128), RGB(0, 255, 128),
    RGB(128, 255, 255), RGB(0, 128, 255),   RGB(255, 128, 192), RGB(255, 128, 255),
    RGB(255, 0, 0),     RGB(255, 255, 0),   RGB(128, 255, 0),   RGB(0, 255, 64),
    RGB(0, 255, 255),   RGB(0, 128, 192),   RGB(128, 128, 192), RGB(255, 0, 255),
    RGB(128, 64, 64),   RGB(255, 128, 64),  RGB(0, 255, 0),     RGB(0, 128, 128),
    RGB(0, 64, 128),    RGB(128, 128, 255), RGB(128, 0, 64),    RGB(255, 0, 128),
    RGB(128, 0, 0),     RGB(255, 128, 0),   RGB(0, 128, 0),     RGB(0, 128, 64),
    RGB(0, 0, 255),     RGB(0, 0, 160),     RGB(128, 0, 128),   RGB(128, 0, 255),
    RGB(64, 0, 0),      RGB(128, 64, 0),    RGB(0, 64, 0),      RGB(0, 64, 64),
    RGB(0, 0, 128),     RGB(0, 0, 64),      RGB(64, 0, 64),     RGB(64, 0, 128),
    RGB(0, 0, 0),       RGB(128, 128, 0),   RGB(128, 128, 64),  RGB(128, 128, 128),
    RGB(64, 128, 128),  RGB(192, 192, 192), RGB(64, 0, 64),     RGB(255, 255, 255),
};

// The controls of the right-hand part, hidden while the dialog is narrow. 730 to 732 are the
// labels of the red, green and blue edits and must match color_items.
const int open_part[] = {COLOR_CURRENT, COLOR_RED, COLOR_GREEN, COLOR_BLUE, COLOR_ADD, 730, 731, 732};
constexpr int closed_width = 148, open_width = 298;   // [dialog units]

// Makes a colour the current one and shows it in the single-cell grid. edits is false when the
// change came from the edits themselves, so that the text is not rewritten under the user's
// typing.
void set_current(HWND dlg, Context* c, COLORREF color, bool edits)
{
    c->current = color;
    color_grid_set(GetDlgItem(dlg, COLOR_CURRENT), &c->current, 1, 1, -1);
    if (!edits)
        return;
    const int ids[3] = {COLOR_RED, COLOR_GREEN, COLOR_BLUE};
    // Split up before any edit is written. Each SetDlgItemInt can raise EN_CHANGE, and
    // color_command then sets a mix of new and old parts as current. That nested call passes edits
    // as false and goes no deeper, and after the third edit the mix is the full colour again.
    const int parts[3] = {GetRValue(color), GetGValue(color), GetBValue(color)};
    for (int i = 0; i < 3; i++)
        SetDlgItemInt(dlg, ids[i], (UINT)parts[i], FALSE);
}

// Shows or hides the right-hand part and sets the width to suit. Once open, the dialog has no
// command that narrows it again, so the button that opens it is disabled, as it is with
// CC_PREVENTFULLOPEN.
void open_dialog(HWND dlg, Context* c, bool open)
{
    c->open = open;
    for (int id : open_part)
        if (HWND w = GetDlgItem(dlg, id))
            ShowWindow(w, open ? SW_SHOW : SW_HIDE);
    RECT r = {0, 0, open ? open_width : closed_width, 184};
    // The template is laid out in dialog units, which depend on the dialog's font, so the size
    // must be mapped to pixels first.
    MapDialogRect(dlg, &r);
    SetWindowPos(dlg, nullptr, 0, 0, r.right, r.bottom, SWP_NOMOVE | SWP_NOZORDER);
    EnableWindow(GetDlgItem(dlg, COLOR_MIX), !open && !(((CHOOSECOLORA*)c->request)->Flags & CC_PREVENTFULLOPEN));
}

void init_color(HWND dlg, Context* c)
{
    auto* cc = (CHOOSECOLORA*)c->request;
    // The caller's array must hold 16 colours; ChooseColorA has already refused a null pointer.
    c->custom.assign(cc->lpCustColors, cc->lpCustColors + 16);
    // The mask keeps the red, green and blue bytes, since a set top byte would match no basic
    // colour. Without CC_RGBINIT the start is black.
    COLORREF start = (cc->Flags & CC_RGBINIT) ? cc->rgbResult & 0xFFFFFF : 0;
    int sel = -1;
    for (int i = 0; i < 48; i++)
        if (basic_colors[i] == start)
            sel = i;
    color_grid_set(GetDlgItem(dlg, COLOR_BOX1), basic_colors, 48, 8, sel);
    color_grid_set(GetDlgItem(dlg, COLOR_CUSTOM1), c->custom.data(), 16, 8, -1);
    set_current(dlg, c, start, true);
    show(dlg, {pshHelp}, (cc->Flags & CC_SHOWHELP) != 0);
    open_dialog(dlg, c, (cc->Flags & CC_FULLOPEN) && !(cc->Flags & CC_PREVENTFULLOPEN));
}

bool color_command(HWND dlg, Context* c, int id, int code)
{
    auto* cc = (CHOOSECOLORA*)c->request;
    switch (id) {
    case IDOK:
        if (code != BN_CLICKED)
            return false;
        // The answer is written before the dialog is ended, and this is the one place where the
        // caller's custom colours change.
        cc->rgbResult = c->current;
        std::copy(c->custom.begin(), c->custom.end(), cc->lpCustColors);
        EndDialog(dlg, IDOK);
        return true;
    case COLOR_MIX:
        if (code == BN_CLICKED)
            open_dialog(dlg, c, true);
        return true;
    case COLOR_BOX1:
    case COLOR_CUSTOM1: {
        int i = color_grid_selected(GetDlgItem(dlg, id));
        if (code == BN_CLICKED && i >= 0) {
            set_current(dlg, c, id == COLOR_BOX1 ? basic_colors[i] : c->custom[(size_t)i], true);
            // Picking a custom cell also makes it the target of the next Add, so the user can
            // choose which one to replace.
            if (id == COLOR_CUSTOM1)
                c->next_custom = i;
        }
        return true;
    }
    case COLOR_ADD:
        if (code == BN_CLICKED) {
            c->custom[(size_t)c->next_custom] = c->current;
            // The grid keeps its own copy of the colours and has to be given the changed set
            // again.
            color_grid_set(GetDlgItem(dlg, COLOR_CUSTOM1), c->custom.data(), 16, 8, c->next_custom);
            // After the last cell the target wraps around: 15 is followed by 0.
            c->next_custom = (c->next_custom + 1) % 16;
        }
        return true;
    case COLOR_RED:
    case COLOR_GREEN:
    case COLOR_BLUE: {
        if (code != EN_CHANGE)
            return false;
        BOOL ok;
        // An empty edit reads as 0, so a value can be cleared and typed anew without a message.
        // Values over 255 are cut down: "300" counts as 255.
        int r = (int)GetDlgItemInt(dlg, COLOR_RED, &ok, FALSE);
        int g = (int)GetDlgItemInt(dlg, COLOR_GREEN, &ok, FALSE);
        int b = (int)GetDlgItemInt(dlg, COLOR_BLUE, &ok, FALSE);
        set_current(dlg, c, RGB(std::min(r, 255), std::min(g, 255), std::min(b, 255)), false);
        return true;
    }
    }
    return false;
}

// Whatever starts at x 152 or beyond lies outside the closed width of 148 and belongs to
// open_part. The grid of the current colour has no WS_TABSTOP, so it takes no focus on a click,
// and color_command has no case for its notifications.
const DialogItemTemplate color_items[] = {
    {"STATIC", "&Basic colors:", 65, WS_VISIBLE, 4, 4, 140, 9},
    {"#ColorGrid", nullptr, COLOR_BOX1, WS_VISIBLE | WS_TABSTOP, 4, 14, 140, 86},
    {"STATIC", "&Custom colors:", 66, WS_VISIBLE, 4, 106, 140, 9},
    {"#ColorGrid", nullptr, COLOR_CUSTOM1, WS_VISIBLE | WS_TABSTOP, 4, 116, 140, 28},
    {"BUTTON", "&Define Custom Colors >>", COLOR_MIX, WS_VISIBLE | WS_TABSTOP, 4, 150, 140, 14},
    {"BUTTON", "OK", IDOK, WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 4, 166, 44, 14},
    {"BUTTON", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 52, 166, 44, 14},
    {"BUTTON", "&Help", pshHelp, WS_VISIBLE | WS_TABSTOP, 100, 166, 44, 14},
    {"#ColorGrid", nullptr, COLOR_CURRENT, WS_VISIBLE, 152, 4, 66, 40},
    {"STATIC", "&Red:", 730, WS_VISIBLE, 152, 52, 30, 9},
    {"EDIT", "0", COLOR_RED, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER, 186, 50, 26, 12},
    {"STATIC", "&Green:", 731, WS_VISIBLE, 152, 68, 30, 9},
    {"EDIT", "0", COLOR_GREEN, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER, 186, 66, 26, 12},
    {"STATIC", "Bl&ue:", 732, WS_VISIBLE, 152, 84, 30, 9},
    {"EDIT", "0", COLOR_BLUE, WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_NUMBER, 186, 82, 26, 12},
    {"BUTTON", "&Add to Custom Colors", COLOR_ADD, WS_VISIBLE | WS_TABSTOP, 152, 150, 142, 14},
};
// }====

template <size_t N> DialogTemplate common_template(const char* caption, int cx, int cy, const DialogItemTemplate (&items)[N])
{
    // The item count comes from the array's type, so a table can grow without a number to keep in
    // step. The position can stay 0, 0 because DS_CENTER places the dialog.
    return DialogTemplate{caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 0, 0, cx, cy,
                          items, (int)N};
}

// The checks and the record every request starts with; false (with the
// error set) for a record of the wrong size.
template <class R> bool begin(const R* r, int kind, PlatformCommonDialog* rec)
{
    g_error = 0;
    // The size is checked before other fields are read, since a structure of another size may not
    // hold them where this code expects them.
    if (!r || r->lStructSize != sizeof(R)) {
        g_error = CDERR_STRUCTSIZE;
        return false;
    }
    *rec = PlatformCommonDialog{};
    rec->kind = kind;
    rec->owner = r->hwndOwner;
    rec->flags = r->Flags;
    return true;
}

BOOL file_dialog(LPOPENFILENAMEA ofn, int kind)
{
    PlatformCommonDialog rec;
    if (!begin(ofn, kind, &rec))
        return FALSE;
    rec.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
    rec.filter = parse_filter(ofn->lpstrFilter);
    rec.filter_index = ofn->nFilterIndex;
    rec.file = ofn->lpstrFile ? ofn->lpstrFile : "";
    rec.initial_dir = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
    rec.default_ext = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
    // Recorded before the dialog runs, so a request that is cancelled or whose template is not
    // found is in the list too.
    records().push_back(rec);
    // The hook pointer counts only together with its flag; without the flag the field may hold
    // anything.
    Context c(kind, ofn, (ofn->Flags & OFN_ENABLEHOOK) ? ofn->lpfnHook : nullptr);
    c.filter = rec.filter;
    size_t cut = name_start(rec.file);
    // The caller's initial folder wins over the folder in the file name; "/tmp/a.txt" gives
    // "/tmp". With neither, the current folder is taken below, so relative names get a full path.
    c.folder = !rec.initial_dir.empty() ? rec.initial_dir : cut ? rec.file.substr(0, cut - 1) : "";
    if (c.folder.empty()) {
        std::error_code ec;
        c.folder = std::filesystem::current_path(ec).string();
    }
    DialogTemplate t = common_template(ofn->lpstrTitle ? ofn->lpstrTitle : "", 280, 155, file_items);
    return run(c, ofn->hwndOwner, t, (ofn->Flags & OFN_ENABLETEMPLATE) != 0, ofn->hInstance, ofn->lpTemplateName);
}

}  // namespace


// Replaces colours, layout and selection together, and sends no notification, so color_command can
// call it while handling one without being called again.
void color_grid_set(HWND grid, const COLORREF* colors, int count, int cols, int sel)
{
    GridState* st = state_of<GridState>(grid);
    if (!st)
        return;
    st->colors.assign(colors, colors + count);
    st->cols = cols;
    st->sel = sel;
    InvalidateRect(grid, nullptr, TRUE);
}

// Gives -1 both for an empty selection and for a window without grid state, so one check by the
// caller covers the two.
int color_grid_selected(HWND grid)
{
    GridState* st = state_of<GridState>(grid);
    return st ? st->sel : -1;
}

LRESULT CALLBACK color_grid_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    GridState* st = state_of<GridState>(wnd);
    if (!st)
        return DefWindowProcA(wnd, msg, wp, lp);
    switch (msg) {
    case WM_GETDLGCODE:
        // Without this the dialog would take the arrow keys to move between controls, and
        // WM_KEYDOWN below would not see them.
        return DLGC_WANTARROWS;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Taking the focus runs other windows' code, which may destroy this grid, so the state is
        // fetched again before it is used.
        if ((win_style(wnd) & WS_TABSTOP) && (!click_focus(wnd) || !(st = state_of<GridState>(wnd))))
            return 0;
        POINT pt = {GET_X_LPARAM(lp), GET_Y_LPARAM(lp)};
        for (int i = 0; i < (int)st->colors.size(); i++) {
            RECT r = cell_rect(wnd, st, i);
            if (PtInRect(&r, pt))
                grid_choose(wnd, st, i);
        }
        return 0;
    }
    case WM_KEYDOWN: {
        // Left and right move by one cell, up and down by a whole row. The target is held within
        // the grid: with 48 cells in 8 columns, down from 45 would be 53 and ends at 47. With
        // nothing selected, right goes from -1 to 0.
        int step = wp == VK_LEFT ? -1 : wp == VK_RIGHT ? 1 : wp == VK_UP ? -st->cols : wp == VK_DOWN ? st->cols : 0;
        if (step)
            grid_choose(wnd, st, std::clamp(st->sel + step, 0, (int)st->colors.size() - 1));
        return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        st->focused = msg == WM_SETFOCUS;
        InvalidateRect(wnd, nullptr, TRUE);
        return 0;
    case WM_PAINT:
        paint_grid(wnd, st);
        return 0;
    }
    return control_default(wnd, st, msg, wp, lp);
}

}  // namespace plat

using namespace plat;

// Open and save differ just in the kind, which selects the captions and which existence check
// accept_file makes.
BOOL GetOpenFileNameA(LPOPENFILENAMEA ofn) { return file_dialog(ofn, PLATFORM_MODAL_OPEN_FILE); }
BOOL GetSaveFileNameA(LPOPENFILENAMEA ofn) { return file_dialog(ofn, PLATFORM_MODAL_SAVE_FILE); }

BOOL ChooseFontA(LPCHOOSEFONTA cf)
{
    PlatformCommonDialog rec;
    if (!begin(cf, PLATFORM_MODAL_FONT, &rec))
        return FALSE;
    // Equal limits are allowed and offer at most one size. A request refused here is not recorded.
    if ((cf->Flags & CF_LIMITSIZE) && cf->nSizeMax < cf->nSizeMin) {
        g_error = CFERR_MAXLESSTHANMIN;
        return FALSE;
    }
    if (cf->lpLogFont)
        rec.font = *cf->lpLogFont;
    rec.size_min = cf->nSizeMin;
    rec.size_max = cf->nSizeMax;
    rec.color = cf->rgbColors;
    records().push_back(rec);
    Context c(PLATFORM_MODAL_FONT, cf, (cf->Flags & CF_ENABLEHOOK) ? cf->lpfnHook : nullptr);
    DialogTemplate t = common_template("Font", 283, 178, font_items);
    return run(c, cf->hwndOwner, t, (cf->Flags & CF_ENABLETEMPLATE) != 0, cf->hInstance, cf->lpTemplateName);
}

BOOL ChooseColorA(LPCHOOSECOLORA cc)
{
    PlatformCommonDialog rec;
    if (!begin(cc, PLATFORM_MODAL_COLOR, &rec))
        return FALSE;
    // init_color reads 16 colours through this pointer and OK writes them back, so the call can't
    // go on without it.
    if (!cc->lpCustColors) {
        g_error = CDERR_INITIALIZATION;
        return FALSE;
    }
    rec.color = cc->rgbResult;
    rec.custom.assign(cc->lpCustColors, cc->lpCustColors + 16);
    records().push_back(rec);
    Context c(PLATFORM_MODAL_COLOR, cc, (cc->Flags & CC_ENABLEHOOK) ? cc->lpfnHook : nullptr);
    // Created at the closed width; init_color then widens it if the flags ask for the full dialog.
    DialogTemplate t = common_template("Color", closed_width, 184, color_items);
    return run(c, cc->hwndOwner, t, (cc->Flags & CC_ENABLETEMPLATE) != 0, (HINSTANCE)cc->hInstance,
               cc->lpTemplateName);
}

// Reports on the calling thread's latest request; reading the value does not clear it.
DWORD CommDlgExtendedError() { return g_error; }

// The reference shows the live list, so a later request or a clear can invalidate pointers and
// iterators into it.
const std::vector<PlatformCommonDialog>& platform_common_dialogs() { return records(); }

void platform_clear_common_dialogs() { records().clear(); }
