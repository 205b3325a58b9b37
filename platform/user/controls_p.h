// controls_p.h - what the built-in controls share: their state records,
// notifications to the parent, fonts, painting and the measures their
// drawing and the layout check both use. Private to platform/user.
//
// A control's state is a ControlState of its own kind owned by the window
// record, made when the window first needs it. A control procedure may
// lose its window to any message it sends (a parent's handler can destroy
// the dialog), so state pointers are looked up again after every send.
#pragma once

#include "window_p.h"

#include "platform/controls.h"
#include "platform/dialogs.h"
#include "platform/gdi.h"

#include <string>

namespace plat {

// The state of kind T of a window, made on first use; null for a bad
// window or one whose state is of another kind.
template <class T> T* state_of(HWND wnd)
{
    Window* w = win_get(wnd);
    if (!w)
        return nullptr;
    if (!w->state)
        w->state = std::make_unique<T>();
    return dynamic_cast<T*>(w->state.get());
}

// What every control keeps: the font WM_SETFONT gave (borrowed).
struct ControlBase : ControlState {
    HFONT font = nullptr;
};

// What every built-in control does with a message its own procedure left
// alone: WM_SETFONT and WM_GETFONT kept in its record, a repaint when it
// is enabled, disabled, sized or given a text, no erasing (its paint
// covers all), then DefWindowProcA.
LRESULT control_default(HWND wnd, ControlBase* st, UINT msg, WPARAM wp, LPARAM lp);
// WS_BORDER (or WS_EX_CLIENTEDGE) controls draw a sunken 2-pixel edge:
// whether it has one, and its client area inside it.
bool    has_border(HWND wnd);
RECT    inside_border(HWND wnd);
// Draws the edge when the control has one.
void    paint_border(HWND wnd, HDC dc);
// A click takes the focus to the control unless it has it; answers
// whether the control still exists afterwards.
bool    click_focus(HWND wnd);
// Copies `text` into a buffer of `size` characters, cut and terminated;
// answers the characters copied (0 for no buffer).
LRESULT copy_text(const std::string& text, char* buf, size_t size);
// The font a control draws with: its own, else the system font.
HFONT control_font(HWND wnd);

// WM_COMMAND (id, code) to the parent; 0 without one.
LRESULT notify_command(HWND control, WORD code);
// WM_NOTIFY to the parent with hdr filled in (hwndFrom, idFrom, code).
LRESULT notify_parent(HWND control, NMHDR* hdr, UINT code);

// Style bits and class questions.
DWORD   win_style(HWND wnd);
bool    has_class(HWND wnd, const char* name);   // compared without case
int     button_kind(HWND wnd);                   // BS_TYPEMASK bits, -1 for a non-button
std::string window_text(HWND wnd);

// A paint of a control: BeginPaint, the control's font selected, text
// drawn transparently; undone by the destructor. `rc` is the client area.
struct ControlPaint {
    HWND        wnd;
    PAINTSTRUCT ps;
    HDC         dc = nullptr;
    RECT        rc = {};
    HGDIOBJ     old_font = nullptr;
    explicit ControlPaint(HWND w);
    ~ControlPaint();
    ControlPaint(const ControlPaint&) = delete;
    ControlPaint& operator=(const ControlPaint&) = delete;
};

void    fill_color(HDC dc, const RECT& rc, COLORREF color);
void    fill_sys(HDC dc, const RECT& rc, int color_index);
void    frame_color(HDC dc, const RECT& rc, COLORREF color);   // one pixel inside rc
// Text in the system text colour, grey when disabled.
void    draw_label(HDC dc, const std::string& text, RECT rc, UINT format, bool enabled);
// A filled triangle pointing up, down, left or right, centred in rc.
enum class Arrow { Up, Down, Left, Right };
void    draw_arrow(HDC dc, const RECT& rc, Arrow dir, bool enabled);
// A push-button face: raised (or sunken when pressed) over the face colour.
void    draw_button_face(HDC dc, RECT rc, bool pressed);

// Measures with a font on the screen context.
SIZE    text_size(HFONT font, const std::string& text);          // one line, no prefixes
int     font_height(HFONT font);                                 // tmHeight
// DrawTextA's box for the text with DT_CALCRECT in a rectangle `width`
// wide (0: unbounded).
SIZE    text_box(HFONT font, const std::string& text, int width, UINT format);

// Measures the controls draw by (and the layout check holds them to).
constexpr int check_box_size = 13;   // [pixels] check box and radio circle
constexpr int check_text_gap = 4;    // [pixels] between the box and its text
constexpr int push_margin_x = 6;     // [pixels] text to a push button's sides
constexpr int push_margin_y = 2;     // [pixels] text to a push button's top and bottom
constexpr int group_margin = 8;      // [pixels] a group box caption's indent (and right margin)
constexpr int edit_margin = 3;       // [pixels] text to a bordered edit's sides
constexpr int combo_button_width = 17;   // [pixels] the drop arrow
constexpr int scroll_size = 17;      // [pixels] scroll bar width and arrow length

// The rectangle a button's text is drawn in, by kind; the layout check
// measures the text against it.
RECT    button_text_rect(HWND wnd, const RECT& client);
// The DrawTextA format a text static of this style draws with; whether the
// style is one of the text kinds.
UINT    static_text_format(DWORD style);
bool    static_has_text(DWORD style);

// {==== dialogs (dialog.cpp, dialog_template.cpp)
struct DialogState : ControlBase {
    HFONT own_font = nullptr;   // the font the dialog made, freed with it
    SIZE  base = {};            // base units [pixels]
    int   def_id = 0;           // DM_SETDEFID; 0 for none
    HWND  last_focus = nullptr; // the control to give the focus back to
    ~DialogState() override;
};
// The record of a dialog window, null for other windows.
DialogState* dialog_state(HWND dlg);
HWND    dialog_from_name(HINSTANCE instance, LPCSTR name, HWND owner, DLGPROC proc, LPARAM param);
HWND    dialog_from_template(HINSTANCE instance, LPCDLGTEMPLATEA t, HWND owner, DLGPROC proc,
                             LPARAM param);
bool    is_dialog(HWND wnd);
// Whether the window is a dialog inside another (DS_CONTROL, or
// WS_EX_CONTROLPARENT) that navigation walks into.
bool    is_control_parent(HWND wnd);
// The dialog navigation runs in: climbs from `dlg` out of DS_CONTROL
// dialogs to the top one.
HWND    navigation_root(HWND dlg);
// The dialog's font (its own or the default dialog font).
HFONT   dialog_font(HWND dlg);
// Focuses a control as the dialog manager does: edits get all their text
// selected.
void    dialog_focus(HWND ctl);
// }====

// {==== modal loops (modal.cpp)
// Ends the modal loop running over `wnd` (dialog or menu window).
void    modal_end(HWND wnd, INT_PTR result);
bool    modal_ended(HWND wnd);
// Runs the modal loop over `wnd` (made hidden or shown, not yet run):
// disables `owner`, shows and focuses the window, loops until modal_end
// or its destruction, destroys it, enables the owner again and gives the
// focus back. Answers the result, `cancel_result` when it ended without
// one.
INT_PTR modal_run(HWND wnd, int kind, void* request, HWND owner, INT_PTR cancel_result);
bool    modal_driver_installed();
// The top-level window a modal loop disables for `wnd` (its own top-level
// ancestor), or null.
HWND    modal_owner(HWND wnd);
// }====

// {==== lists (listbox.cpp), shared by list boxes and combo boxes
struct ListItem {
    std::string text;
    LPARAM      data = 0;
    bool        selected = false;   // multiple-selection lists
};

// Items, selection and scrolling of a list, and its look.
struct ListCore {
    std::vector<ListItem> items;
    int  cur = -1;        // the selection (single), the caret item (multiple)
    int  top = 0;         // first item shown
    int  item_h = 0;      // [pixels] 0: from the font
    bool sorted = false;  // *_SORT: added items go in order, without case

    int  count() const { return (int)items.size(); }
    // An item's text into `buf` (NULL: only measured): its length, -1 for a bad index.
    LRESULT text(int i, LPSTR buf) const;
    bool valid(int i) const { return i >= 0 && i < count(); }
    int  add(const std::string& text);             // answers the index
    int  insert(int at, const std::string& text);  // -1: at the end
    bool remove(int i);
    // The first item from after `start` (wrapping) whose text begins with
    // (or, exact, equals) `text` without case; -1 for none.
    int  find(int start, const std::string& text, bool exact) const;
    int  height(HFONT font) const;                 // an item's [pixels]
    int  visible(const RECT& area, HFONT font) const;   // whole items that fit
    void show(int i, const RECT& area, HFONT font);     // scrolls `i` into view
    int  at(const RECT& area, HFONT font, POINT pt) const;   // -1 outside the items
};

// Paints the items in `area`; with `bar` a vertical scroll bar at its
// right when the items do not all fit (the area answers without it).
void    paint_list(HDC dc, RECT area, const ListCore& list, HFONT font, bool focused, bool enabled,
                   bool multiple, bool bar);
RECT    list_items_area(RECT area, const ListCore& list, HFONT font, bool bar);
// }====

// {==== scroll bars (scrollbar.cpp), also drawn inside lists
// The SB_ request a point of a bar asks for (SB_THUMBTRACK on the
// thumb), -1 outside.
int     scroll_hit(const RECT& bar, bool vertical, const ScrollValues& v, POINT pt);
void    paint_scroll(HDC dc, const RECT& bar, bool vertical, const ScrollValues& v, bool enabled);
// The position a thumb dragged to `pt` stands for.
int     scroll_track(const RECT& bar, bool vertical, const ScrollValues& v, POINT pt, int grab);
int     scroll_clamp(const ScrollValues& v, int pos);
// }====

// {==== combo boxes (combobox.cpp): the dropped list calls back
ListCore* combo_list(HWND combo);
void    combo_list_choice(HWND combo, int index, bool close);
// }====

// {==== class procedures
LRESULT CALLBACK static_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK edit_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK listbox_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK combo_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK combo_list_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK scrollbar_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK updown_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK menu_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK color_grid_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
// The colour dialog's swatches ("#ColorGrid"): `count` colours in rows
// of `cols`, `sel` chosen (-1: none); a click chooses a cell and sends
// BN_CLICKED.
void    color_grid_set(HWND grid, const COLORREF* colors, int count, int cols, int sel);
int     color_grid_selected(HWND grid);
// }====

}  // namespace plat
