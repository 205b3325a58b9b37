// layout_check.cpp - what a dialog template's author must fix, read from
// the live dialog: controls outside it, controls overlapping, texts that
// do not fit.
//
// Texts are measured with each control's own font and against the same
// rectangle the control draws its text in (button_text_rect, the static
// formats, the edit's inside), so a text reported as fitting is drawn
// whole. Containers - group boxes, tab controls, frame statics - may hold
// controls that lie wholly inside them.
#include "controls_p.h"

#include "platform/jxcontrols.h"

#include <cstdio>

namespace plat {

namespace {

// The control's rectangle measured from the dialog's top left corner: a control at 110,90 on the
// screen in a dialog at 100,80 gives 10,10.
RECT rect_in(HWND dlg, HWND c)
{
    RECT r, d;
    GetWindowRect(c, &r);
    GetWindowRect(dlg, &d);
    OffsetRect(&r, -d.left, -d.top);
    return r;
}

bool is_container(HWND c)
{
    if (button_kind(c) == BS_GROUPBOX || has_class(c, JXTABS_CLASSA))
        return true;
    if (!has_class(c, "STATIC"))
        return false;
    // Static types are numbers within the mask, not single bits, so they are compared as values
    // after masking; the plain frames form one contiguous range.
    DWORD type = win_style(c) & SS_TYPEMASK;
    return (type >= SS_BLACKFRAME && type <= SS_WHITEFRAME) || type == SS_ETCHEDFRAME;
}

// Shared edges count as inside, so a control may fill its container exactly.
bool inside(const RECT& in, const RECT& out)
{
    return in.left >= out.left && in.top >= out.top && in.right <= out.right && in.bottom <= out.bottom;
}

std::string size_text(const char* what, SIZE need, int w, int h)
{
    char buf[96];
    // The casts make the arguments match %ld whatever integer type the SIZE fields have.
    snprintf(buf, sizeof buf, "%s needs %ld x %ld, has %d x %d", what, (long)need.cx, (long)need.cy, w, h);
    return buf;
}

// Why the control's text does not fit, or "" when it does.
std::string text_misfit(HWND c)
{
    // The class decides what is measured, and the first misfit found ends the test, so a control
    // yields one text problem at most. Classes not handled here answer as fitting.
    RECT client;
    GetClientRect(c, &client);
    HFONT font = control_font(c);
    std::string text = window_text(c);
    if (has_class(c, "STATIC")) {
        DWORD style = win_style(c);
        if (!static_has_text(style) || text.empty())
            return "";
        UINT f = static_text_format(style);
        int w = client.right, h = client.bottom;
        // Only a wrapping label is given its width to wrap in. The ellipsis flag is taken out so
        // that the whole text is measured, not a shortened one.
        SIZE need = text_box(font, text, (f & DT_WORDBREAK) ? w : 0, f & ~DT_END_ELLIPSIS);
        if (need.cx > w || need.cy > h)
            return size_text("the label", need, w, h);
        return "";
    }
    int kind = button_kind(c);
    // A negative kind is not a button. An owner-drawn button is left out, since its parent decides
    // what appears in it.
    if (kind >= 0 && kind != BS_OWNERDRAW) {
        if (text.empty())
            return "";
        RECT tr = button_text_rect(c, client);
        int w = tr.right - tr.left, h = tr.bottom - tr.top;
        // The caption of a group box is measured as one line even if the multi-line style is set.
        bool wrap = (win_style(c) & BS_MULTILINE) && kind != BS_GROUPBOX;
        SIZE need = text_box(font, text, wrap ? w : 0, wrap ? DT_WORDBREAK : DT_SINGLELINE);
        if (need.cx > w || need.cy > h)
            return size_text("the caption", need, w, h);
        // Check boxes and radio buttons also need height for their box, which can be more than a
        // small font's line takes.
        if (kind != BS_GROUPBOX && kind != BS_PUSHBUTTON && kind != BS_DEFPUSHBUTTON &&
            client.bottom < check_box_size)
            return size_text("the box", SIZE{check_box_size, check_box_size}, client.right, client.bottom);
        return "";
    }
    if (has_class(c, "EDIT")) {
        RECT in = inside_border(c);
        // Only the height is tested, with 2 pixels held back: a font 13 high needs 15 inside the
        // border. The width is passed on for the message alone.
        int h = in.bottom - in.top - 2, need = font_height(font);
        if (h < need)
            return size_text("a line", SIZE{0, need}, in.right - in.left - 2, h);
        return "";
    }
    if (has_class(c, "LISTBOX")) {
        // The list is asked for its height, so one set with LB_SETITEMHEIGHT counts as well. One
        // whole item has to fit.
        int need = (int)SendMessageA(c, LB_GETITEMHEIGHT, 0, 0);
        RECT in = inside_border(c);
        if (in.bottom - in.top < need)
            return size_text("an item", SIZE{0, need}, in.right - in.left, in.bottom - in.top);
        return "";
    }
    if (has_class(c, JXTABS_CLASSA)) {
        JXTABS_INFO info = {};
        info.size = sizeof info;
        SendMessageA(c, JXTABS_GETINFO, 0, (LPARAM)&info);
        RECT last;
        // `last` is filled by the message, so it may be read only after a non-zero answer; with no
        // tabs it is not asked for.
        if (info.count > 0 && SendMessageA(c, JXTABS_GETITEMRECT, (WPARAM)(info.count - 1), (LPARAM)&last) &&
            last.right > client.right)
            return size_text("the tabs", SIZE{last.right, last.bottom}, client.right, client.bottom);
    }
    return "";
}

}  // namespace

}  // namespace plat

using namespace plat;

std::vector<PlatformLayoutProblem> platform_check_dialog_layout(HWND dlg, const int* ids, int count)
{
    // Problems come in a fixed order: ids not found, then each control's position and text, then
    // the overlapping pairs. An empty result means nothing was found.
    std::vector<PlatformLayoutProblem> out;
    Window* w = win_get(dlg);
    if (!w)
        return {PlatformLayoutProblem{0, 0, "outside", "no dialog"}};
    std::vector<HWND> controls;
    // Controls named by id are checked even when hidden. Without ids, the dialog's direct children
    // that have the visible style are taken.
    if (ids) {
        for (int i = 0; i < count; i++) {
            HWND c = GetDlgItem(dlg, ids[i]);
            // The second id is 0 in every problem that concerns one control only. A missing
            // control is reported and the rest are still checked.
            if (!c)
                out.push_back(PlatformLayoutProblem{ids[i], 0, "outside", "no such control"});
            else
                controls.push_back(c);
        }
    } else {
        for (HWND c : w->children)
            if (win_style(c) & WS_VISIBLE)
                controls.push_back(c);
    }
    RECT client;
    GetClientRect(dlg, &client);
    for (HWND c : controls) {
        RECT r = rect_in(dlg, c);
        if (!inside(r, client)) {
            char buf[96];
            snprintf(buf, sizeof buf, "at %ld,%ld-%ld,%ld in %ld x %ld", (long)r.left, (long)r.top, (long)r.right,
                     (long)r.bottom, (long)client.right, (long)client.bottom);
            out.push_back(PlatformLayoutProblem{GetDlgCtrlID(c), 0, "outside", buf});
        }
        std::string misfit = text_misfit(c);
        if (!misfit.empty())
            out.push_back(PlatformLayoutProblem{GetDlgCtrlID(c), 0, "text", misfit});
    }
    // Starting at i + 1 takes each pair once and no control against itself; 4 controls make 6
    // pairs.
    for (size_t i = 0; i < controls.size(); i++)
        for (size_t j = i + 1; j < controls.size(); j++) {
            RECT a = rect_in(dlg, controls[i]), b = rect_in(dlg, controls[j]), both;
            // Right and bottom edges are exclusive, so controls that merely touch, such as 0-50
            // and 50-100, do not overlap.
            if (!IntersectRect(&both, &a, &b))
                continue;
            // Tried both ways round because either may be the container. A control sticking out of
            // its container is still reported.
            if ((is_container(controls[i]) && inside(b, a)) || (is_container(controls[j]) && inside(a, b)))
                continue;
            char buf[64];
            snprintf(buf, sizeof buf, "sharing %ld x %ld", (long)(both.right - both.left), (long)(both.bottom - both.top));
            out.push_back(PlatformLayoutProblem{GetDlgCtrlID(controls[i]), GetDlgCtrlID(controls[j]), "overlaps", buf});
        }
    return out;
}
