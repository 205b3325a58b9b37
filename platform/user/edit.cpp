// edit.cpp - the EDIT class: one-line and multi-line text fields.
//
// The text lives in the control's record as one string (lines end in
// "\r\n"); the selection runs from an anchor to the caret. Display lines
// are laid out from it on demand - paragraphs, and with word wrap their
// parts - measured with the control's font, and every position question
// (caret, clicks, arrows, EM_LINE*) goes through that layout, so that
// what is drawn, clicked and asked about agree. Every change by the user
// passes one function (replace), which applies the read-only state, the
// limit, the undo record, the modify flag and the notifications.
#include "controls_p.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace plat {

namespace {

// The starting value of EditState::limit, until EM_LIMITTEXT replaces it.
constexpr int default_limit = 30000;
// One below the largest int. EM_LIMITTEXT stores it when asked for 0 and caps larger requests at
// it, so the limit stays a positive int.
constexpr int unlimited = 0x7FFFFFFE;

// Positions are byte offsets into `text`, from 0 to its size. Whatever stores a new text must set
// anchor and caret with it, as replace, undo and WM_SETTEXT do, because the layout and substr
// calls use them unchecked.
struct EditState : ControlBase {
    std::string text;
    // The caret is the end that moves when a selection is extended, and the anchor stays put. Code
    // that needs the selection in order takes the min and max of the two.
    int  anchor = 0, caret = 0;       // selection [chars], either order
    int  limit = default_limit;       // [chars] the user may reach
    bool modified = false;
    bool focused = false;
    // True from a button press until the release or the loss of the mouse capture; mouse moves
    // extend the selection only while it is set.
    bool dragging = false;
    // one level of undo: the state before the last change
    bool        can_undo = false;
    // undo swaps these fields with the live ones, so after an undo they hold the undone state and
    // a second undo brings it back.
    std::string undo_text;
    int         undo_anchor = 0, undo_caret = 0;
    bool        typing = false;       // the last change was typed; more typing joins it
    // scrolling
    int  scroll_x = 0;                // [pixels] one-line edits
    // An index into the lines that layout returns, not a pixel offset; show_caret moves it just
    // far enough to keep the caret's line visible.
    int  first_line = 0;              // multi-line edits
};

// Offsets between start + len and the next line's start belong to the line break: for "ab\r\ncd"
// the lines are {0, 2} and {4, 2}. Where a paragraph is merely wrapped there is no gap.
struct Line {
    int start, len;   // [chars] len without the line break
};

bool multiline(HWND wnd) { return (win_style(wnd) & ES_MULTILINE) != 0; }
bool readonly(HWND wnd) { return (win_style(wnd) & ES_READONLY) != 0; }
// The rectangle the text is drawn in.
RECT text_area(HWND wnd)
{
    // In a very small window the width or height can come out zero or negative, so code that
    // divides or wraps by it applies a minimum of 1.
    RECT rc = inside_border(wnd);
    InflateRect(&rc, -1, -1);
    return rc;
}

// A screen context with the control's font, for the measures of one
// operation.
struct Measure {
    HDC     dc;
    // The font selected before ours; it goes back before the context is released, since a shared
    // screen context must not keep the control's font.
    HGDIOBJ old;
    int     line_h;
    explicit Measure(HWND wnd) : dc(GetDC(nullptr))
    {
        old = SelectObject(dc, control_font(wnd));
        TEXTMETRICA tm = {};
        GetTextMetricsA(dc, &tm);
        // Callers divide by the line height, so it is kept at 1 or more even if the metrics call
        // fails and leaves tm zeroed.
        line_h = std::max<int>(tm.tmHeight, 1);
    }
    ~Measure()
    {
        SelectObject(dc, old);
        ReleaseDC(nullptr, dc);
    }
    int width(const char* s, int n) const
    {
        SIZE sz = {0, 0};
        if (n > 0)
            GetTextExtentPoint32A(dc, s, n, &sz);
        return sz.cx;
    }
};

// The display lines: paragraphs split at line breaks, and without
// ES_AUTOHSCROLL broken between words at the text area's width.
std::vector<Line> layout(HWND wnd, const EditState& st, const Measure& m)
{
    // At least one line comes back, even for an empty text, and the callers rely on that when they
    // index the result or clamp to size() - 1.
    const std::string& t = st.text;
    if (!multiline(wnd))
        return {Line{0, (int)t.size()}};
    bool wrap = !(win_style(wnd) & ES_AUTOHSCROLL);
    RECT area = text_area(wnd);
    int width = std::max<int>(area.right - area.left, 1);
    std::vector<Line> out;
    int start = 0;
    while (true) {
        // After a trailing line break `start` equals the text size; find then answers npos and the
        // pass adds one empty line, so the caret has a place after the break. "ab\r\n" gives {0,
        // 2} and {4, 0}.
        size_t nl = t.find('\n', (size_t)start);
        int end = nl == std::string::npos ? (int)t.size() : (int)nl;
        int para_end = end > start && t[(size_t)end - 1] == '\r' ? end - 1 : end;
        // the paragraph, cut into lines that fit
        int s = start;
        // The body runs before the test so that an empty paragraph still yields its line.
        do {
            int e = para_end;
            if (wrap && m.width(t.data() + s, para_end - s) > width) {
                int best = -1;
                // Looks for the last word end that fits. With 10-pixel characters and a width of
                // 50, "aaa bbb cc" fits up to offset 3 but not 7, so the first line ends after
                // "aaa" and its blank, {0, 4}; then come {4, 4} and {8, 2}.
                for (int i = s + 1; i <= para_end; i++) {
                    bool boundary = i == para_end || t[(size_t)i] == ' ';
                    if (!boundary)
                        continue;
                    // The first boundary is accepted even if it is too wide, so an overlong word
                    // gets a line of its own and each pass moves forward by at least one
                    // character.
                    if (m.width(t.data() + s, i - s) > width && best > 0)
                        break;
                    best = i;
                }
                e = best > s ? best : para_end;
                while (e < para_end && t[(size_t)e] == ' ')
                    e++;   // blanks at a break stay on the upper line
            }
            out.push_back(Line{s, e - s});
            s = e;
        } while (s < para_end);
        if (nl == std::string::npos)
            break;
        // Skips the line feed itself; a carriage return before it was already left out through
        // para_end.
        start = (int)nl + 1;
    }
    return out;
}

int line_of(const std::vector<Line>& lines, int pos)
{
    for (size_t i = 0; i + 1 < lines.size(); i++)
        if (pos < lines[i + 1].start)
            return (int)i;
    return (int)lines.size() - 1;
}

// The x of a line's start within the text area (alignment, scrolling).
int line_left(HWND wnd, const EditState& st, const Measure& m, const Line& l)
{
    RECT area = text_area(wnd);
    int w = m.width(st.text.data() + l.start, l.len), avail = area.right - area.left;
    DWORD align = win_style(wnd) & (ES_CENTER | ES_RIGHT);
    int x = area.left;
    if (align == ES_CENTER)
        x += (avail - w) / 2;
    else if (align == ES_RIGHT)
        x += avail - w;
    // Horizontal scrolling applies to one-line fields only; the drawing and the hit test both
    // start from this x, which keeps them in step.
    return x - (multiline(wnd) ? 0 : st.scroll_x);
}

// Gives the top left corner of the caret in client coordinates. The y lies outside the text area
// when the line is scrolled out of view, and paint clips for that.
POINT pos_point(HWND wnd, const EditState& st, const Measure& m, const std::vector<Line>& lines, int pos)
{
    int li = line_of(lines, pos);
    const Line& l = lines[(size_t)li];
    // An offset within the line break is held to the line's end, so the width does not include the
    // break characters.
    int col = std::min(pos - l.start, l.len);
    RECT area = text_area(wnd);
    return POINT{line_left(wnd, st, m, l) + m.width(st.text.data() + l.start, col),
                 area.top + (li - st.first_line) * m.line_h};
}

// The character boundary nearest to a client point.
int pos_at(HWND wnd, const EditState& st, const Measure& m, const std::vector<Line>& lines, POINT pt)
{
    RECT area = text_area(wnd);
    int li = st.first_line + (pt.y - area.top) / m.line_h;
    // Integer division rounds toward zero, so a point 5 pixels above the area with 16-pixel lines
    // would still count as the first visible line. Naming the line above instead lets a drag past
    // the top edge scroll upwards.
    if (pt.y < area.top)
        li = st.first_line - 1;
    li = std::clamp(li, 0, (int)lines.size() - 1);
    const Line& l = lines[(size_t)li];
    int x0 = line_left(wnd, st, m, l);
    int best = l.start, best_d = 1 << 30;
    // Measures each prefix, including the whole line, so the end can be hit too. On a tie the
    // earlier boundary wins: with a 10-pixel first character, a click 5 pixels in gives offset 0
    // and 6 pixels in gives 1.
    for (int c = 0; c <= l.len; c++) {
        int d = std::abs(x0 + m.width(st.text.data() + l.start, c) - pt.x);
        if (d < best_d) {
            best_d = d;
            best = l.start + c;
        }
    }
    return best;
}

// Scrolls so that the caret is in view.
void show_caret(HWND wnd, EditState& st)
{
    // Only the scroll fields change here; the callers follow with redraw to show the result.
    Measure m(wnd);
    std::vector<Line> lines = layout(wnd, st, m);
    RECT area = text_area(wnd);
    if (multiline(wnd)) {
        int visible = std::max<int>((area.bottom - area.top) / m.line_h, 1);
        int li = line_of(lines, st.caret);
        if (li < st.first_line)
            st.first_line = li;
        else if (li >= st.first_line + visible)
            st.first_line = li - visible + 1;
        st.first_line = std::clamp(st.first_line, 0, std::max(0, (int)lines.size() - 1));
        return;
    }
    int cx = m.width(st.text.data(), st.caret);
    int avail = area.right - area.left;
    // The caret is one pixel wide, so the last pixel of the area is kept for it. With 100 pixels
    // available and the caret at 130, scroll_x becomes 31 and the caret lands at 99.
    if (cx - st.scroll_x > avail - 1)
        st.scroll_x = cx - avail + 1;
    if (cx < st.scroll_x)
        st.scroll_x = cx;
    st.scroll_x = std::max(st.scroll_x, 0);
}

// Marks the whole client area as stale and leaves the drawing to a later WM_PAINT, so several
// changes can share one repaint.
void redraw(HWND wnd) { InvalidateRect(wnd, nullptr, TRUE); }

// A "\r\n" is one step for the caret and for deletion.
int step_left(const std::string& t, int pos)
{
    // Stopping between the two characters would let Backspace remove half of a line break.
    if (pos >= 2 && t[(size_t)pos - 1] == '\n' && t[(size_t)pos - 2] == '\r')
        return pos - 2;
    return std::max(pos - 1, 0);
}
int step_right(const std::string& t, int pos)
{
    if (pos + 1 < (int)t.size() && t[(size_t)pos] == '\r' && t[(size_t)pos + 1] == '\n')
        return pos + 2;
    return std::min(pos + 1, (int)t.size());
}

// isalnum is undefined for negative values other than EOF, hence the cast for characters above
// 0x7F where char is signed.
bool is_word(char c) { return isalnum((unsigned char)c) || c == '_'; }

// Skips separators first and then the word before them, so it lands on a word's start: in "foo
// bar", 7 goes to 4 and 4 goes to 0.
int word_left(const std::string& t, int pos)
{
    while (pos > 0 && !is_word(t[(size_t)pos - 1]))
        pos--;
    while (pos > 0 && is_word(t[(size_t)pos - 1]))
        pos--;
    return pos;
}
// Skips the rest of the word and then the separators, ending at the next word's start or the
// text's end: in "foo bar", 0 goes to 4.
int word_right(const std::string& t, int pos)
{
    int n = (int)t.size();
    while (pos < n && is_word(t[(size_t)pos]))
        pos++;
    while (pos < n && !is_word(t[(size_t)pos]))
        pos++;
    return pos;
}

// {==== changes
enum class Source { User, Typing, Message };

// The parent may destroy the control while handling the first notification, so the second is sent
// only if the window still exists. Callers must not touch the state after this returns.
void notify_change(HWND wnd)
{
    notify_command(wnd, EN_UPDATE);
    if (IsWindow(wnd))
        notify_command(wnd, EN_CHANGE);
}

// Replaces the selection with `in`, as the source may: the user is held to
// read-only, the limit and (without ES_AUTOHSCROLL) the width. Answers
// whether anything changed; the window may be gone afterwards.
bool replace(HWND wnd, std::string in, Source src, bool keep_undo = true)
{
    EditState* st = state_of<EditState>(wnd);
    if (!st)
        return false;
    // EM_REPLACESEL comes in as Source::Message and so passes a read-only field, whereas typing,
    // pasting and deleting do not.
    if (src != Source::Message && readonly(wnd))
        return false;
    if (!multiline(wnd)) {
        size_t brk = in.find_first_of("\r\n");
        if (brk != std::string::npos)
            in.resize(brk);   // one line holds one line
    }
    int s = std::min(st->anchor, st->caret), e = std::max(st->anchor, st->caret);
    // The selected characters are about to go, so they do not count: with a limit of 10, a text of
    // 9 and 2 selected there is room for 3. The result is negative if the limit was lowered below
    // the present text, hence the max with 0 below.
    int room = st->limit - ((int)st->text.size() - (e - s));
    bool cut = false;
    if ((int)in.size() > room) {
        in.resize((size_t)std::max(room, 0));
        cut = true;
    }
    std::string next = st->text.substr(0, (size_t)s) + in + st->text.substr((size_t)e);
    if (!multiline(wnd) && !(win_style(wnd) & ES_AUTOHSCROLL)) {
        // a field that does not scroll takes no more than it shows
        Measure m(wnd);
        RECT area = text_area(wnd);
        // Gives up characters from the end of the insertion until the line fits. It stops once
        // nothing is left to insert, so a deletion still goes through when the remaining text is
        // too wide.
        while (!in.empty() && m.width(next.data(), (int)next.size()) > area.right - area.left) {
            in.pop_back();
            next = st->text.substr(0, (size_t)s) + in + st->text.substr((size_t)e);
            cut = true;
        }
    }
    if (cut)
        notify_command(wnd, EN_MAXTEXT);
    // The parent's EN_MAXTEXT handler may have destroyed the window and its state, so the pointer
    // is fetched again before use.
    if (!(st = state_of<EditState>(wnd)))
        return false;
    // Nothing to insert and nothing selected: the undo record, the modify flag and the parent are
    // left alone.
    if (in.empty() && s == e)
        return false;
    // A run of typed characters shares one undo record, so typing "abc" and undoing removes all
    // three. Typing over a selection starts a new record, because that text must be recoverable.
    bool joins = src == Source::Typing && st->typing && s == e;
    if (keep_undo && !joins) {
        st->undo_text = st->text;
        st->undo_anchor = st->anchor;
        st->undo_caret = st->caret;
        st->can_undo = true;
    }
    st->typing = src == Source::Typing;
    st->text = next;
    // The selection collapses to a caret just after the inserted text.
    st->anchor = st->caret = s + (int)in.size();
    st->modified = true;
    show_caret(wnd, *st);
    redraw(wnd);
    // Comes last because the parent's handlers may destroy the window, and `st` with it.
    notify_change(wnd);
    return true;
}

// Swaps the current state with the record rather than discarding it, so can_undo stays set and the
// next undo acts as a redo. Read-only is not checked here; the Ctrl+Z path checks it before
// calling.
void undo(HWND wnd, EditState* st)
{
    if (!st->can_undo)
        return;
    std::swap(st->text, st->undo_text);
    std::swap(st->anchor, st->undo_anchor);
    std::swap(st->caret, st->undo_caret);
    st->typing = false;
    st->modified = true;
    show_caret(wnd, *st);
    redraw(wnd);
    notify_change(wnd);
}

std::string selected(const EditState& st)
{
    int s = std::min(st.anchor, st.caret), e = std::max(st.anchor, st.caret);
    return st.text.substr((size_t)s, (size_t)(e - s));
}

void copy(HWND wnd, const EditState& st)
{
    std::string sel = selected(st);
    // A password field gives nothing to the clipboard. The tests run before OpenClipboard, so an
    // empty selection leaves the clipboard's present contents in place.
    if (sel.empty() || (win_style(wnd) & ES_PASSWORD) || !OpenClipboard(wnd))
        return;
    EmptyClipboard();
    if (HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE, sel.size() + 1)) {
        memcpy(GlobalLock(mem), sel.c_str(), sel.size() + 1);
        GlobalUnlock(mem);
        // Once SetClipboardData accepts the block the system owns it, so it is not freed here.
        SetClipboardData(CF_TEXT, mem);
    }
    CloseClipboard();
}

void paste(HWND wnd)
{
    if (!OpenClipboard(wnd))
        return;
    std::string text;
    if (HGLOBAL mem = GetClipboardData(CF_TEXT)) {
        if (auto* p = (const char*)GlobalLock(mem)) {
            // The block's size bounds the scan, in case the data has no terminating zero.
            text.assign(p, strnlen(p, GlobalSize(mem)));
            GlobalUnlock(mem);
        }
    }
    // The text is already copied, and the clipboard is closed before replace sends notifications,
    // so the parent's handlers can open it themselves.
    CloseClipboard();
    if (!text.empty())
        replace(wnd, text, Source::User);
}
// }====

// Moves the caret (and the anchor unless extending).
void move_caret(HWND wnd, EditState* st, int pos, bool extend)
{
    st->caret = std::clamp(pos, 0, (int)st->text.size());
    if (!extend)
        st->anchor = st->caret;
    // Moving the caret ends a typing run, so the next typed character gets its own undo record.
    st->typing = false;
    show_caret(wnd, *st);
    redraw(wnd);
}

void key_down(HWND wnd, EditState* st, WPARAM vk)
{
    bool shift = GetKeyState(VK_SHIFT) < 0, ctrl = GetKeyState(VK_CONTROL) < 0;
    const std::string& t = st->text;
    int s = std::min(st->anchor, st->caret), e = std::max(st->anchor, st->caret);
    switch (vk) {
    case VK_LEFT:
        // Without Shift, an arrow key only collapses an existing selection to the edge on that
        // side; the caret takes no further step.
        if (!shift && s != e)
            move_caret(wnd, st, s, false);
        else
            move_caret(wnd, st, ctrl ? word_left(t, st->caret) : step_left(t, st->caret), shift);
        return;
    case VK_RIGHT:
        if (!shift && s != e)
            move_caret(wnd, st, e, false);
        else
            move_caret(wnd, st, ctrl ? word_right(t, st->caret) : step_right(t, st->caret), shift);
        return;
    case VK_HOME:
    case VK_END: {
        if (ctrl) {
            move_caret(wnd, st, vk == VK_HOME ? 0 : (int)t.size(), shift);
            return;
        }
        // Without Ctrl, Home and End work on the display line, so the wrapped layout is needed
        // rather than just the line breaks.
        Measure m(wnd);
        std::vector<Line> lines = layout(wnd, *st, m);
        const Line& l = lines[(size_t)line_of(lines, st->caret)];
        move_caret(wnd, st, vk == VK_HOME ? l.start : l.start + l.len, shift);
        return;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
        // In a one-line field Up and Down step like Left and Right, and the page keys do nothing.
        if (!multiline(wnd)) {
            if (vk == VK_UP || vk == VK_DOWN)
                move_caret(wnd, st, vk == VK_UP ? step_left(t, st->caret) : step_right(t, st->caret), shift);
            return;
        }
        Measure m(wnd);
        std::vector<Line> lines = layout(wnd, *st, m);
        RECT area = text_area(wnd);
        int page = std::max<int>((area.bottom - area.top) / m.line_h, 1);
        int step = vk == VK_UP ? -1 : vk == VK_DOWN ? 1 : vk == VK_PRIOR ? -page : page;
        int li = std::clamp(line_of(lines, st->caret) + step, 0, (int)lines.size() - 1);
        // Keeps the caret's x and swaps in the target line's y, then lets pos_at find the nearest
        // character there, so vertical moves follow pixels rather than column numbers.
        POINT at = pos_point(wnd, *st, m, lines, st->caret);
        at.y = area.top + (li - st->first_line) * m.line_h;
        move_caret(wnd, st, pos_at(wnd, *st, m, lines, at), shift);
        return;
    }
    case VK_DELETE:
        if (shift) {
            copy(wnd, *st);
            replace(wnd, "", Source::User);
            return;
        }
        if (s == e) {
            // Tested before the anchor moves: replace would refuse the deletion and leave one
            // character selected.
            if (readonly(wnd))
                return;
            // Selects the next step so that replace deletes it, a whole "\r\n" at once. At the
            // text's end the anchor stays on the caret and replace does nothing.
            st->anchor = step_right(t, st->caret);
        }
        replace(wnd, "", Source::User);
        return;
    case VK_INSERT:
        if (ctrl)
            copy(wnd, *st);
        else if (shift)
            paste(wnd);
        return;
    }
}

void char_typed(HWND wnd, EditState* st, char c)
{
    switch (c) {
    case 0x01:   // Ctrl+A
        // The anchor is set first because move_caret, when extending, keeps it and moves just the
        // caret.
        st->anchor = 0;
        move_caret(wnd, st, (int)st->text.size(), true);
        return;
    case 0x03:   // Ctrl+C
        copy(wnd, *st);
        return;
    case 0x18:   // Ctrl+X
        copy(wnd, *st);
        replace(wnd, "", Source::User);
        return;
    case 0x16:   // Ctrl+V
        paste(wnd);
        return;
    case 0x1A:   // Ctrl+Z
        // undo does not pass through replace, so the read-only state has to be tested here.
        if (!readonly(wnd))
            undo(wnd, st);
        return;
    case 0x08: {  // Backspace
        // As with Delete, a read-only field must return before the anchor is moved to form the
        // selection.
        if (readonly(wnd))
            return;
        if (st->anchor == st->caret)
            st->anchor = step_left(st->text, st->caret);
        replace(wnd, "", Source::User);
        return;
    }
    case '\r':
        // Stored as a pair, as the rest of the text handling expects. Source::User ends the typing
        // run, so each new line is an undo step of its own.
        if (multiline(wnd))
            replace(wnd, "\r\n", Source::User);
        return;
    case '\t':
        if (multiline(wnd))
            replace(wnd, "\t", Source::Typing);
        return;
    }
    // Drops the remaining control codes, such as those from other Ctrl+letter keys, so that they
    // do not end up in the text.
    if ((unsigned char)c < 0x20)
        return;
    DWORD style = win_style(wnd);
    if ((style & ES_NUMBER) && !isdigit((unsigned char)c)) {
        MessageBeep(0);
        return;
    }
    if (style & ES_UPPERCASE)
        c = (char)toupper((unsigned char)c);
    else if (style & ES_LOWERCASE)
        c = (char)tolower((unsigned char)c);
    replace(wnd, std::string(1, c), Source::Typing);
}

void paint(HWND wnd, EditState* st)
{
    ControlPaint p(wnd);
    if (!p.dc)
        return;
    bool enabled = IsWindowEnabled(wnd) != 0;
    bool ro = readonly(wnd);
    fill_sys(p.dc, p.rc, enabled && !ro ? COLOR_WINDOW : COLOR_BTNFACE);
    paint_border(wnd, p.dc);
    Measure m(wnd);
    std::vector<Line> lines = layout(wnd, *st, m);
    RECT area = text_area(wnd);
    bool show_sel = st->focused || (win_style(wnd) & ES_NOHIDESEL);
    int s = std::min(st->anchor, st->caret), e = std::max(st->anchor, st->caret);
    COLORREF ink = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
    bool password = (win_style(wnd) & ES_PASSWORD) && !multiline(wnd);
    for (int li = st->first_line; li < (int)lines.size(); li++) {
        const Line& l = lines[(size_t)li];
        int y = area.top + (li - st->first_line) * m.line_h;
        // A line that starts inside the area but runs past its bottom is still drawn, clipped; the
        // first one that starts below it ends the loop.
        if (y >= area.bottom)
            break;
        std::string shown = password ? std::string((size_t)l.len, '*') : st->text.substr((size_t)l.start, (size_t)l.len);
        int x0 = line_left(wnd, *st, m, l);
        // three runs: before, inside and after the selection
        int cuts[4] = {0, std::clamp(s - l.start, 0, l.len), std::clamp(e - l.start, 0, l.len), l.len};
        // For a line at offset 4 of length 5 and a selection from 6 to 20, the cuts are 0, 2, 5,
        // 5: two plain characters, three highlighted ones and an empty last run that is skipped.
        for (int run = 0; run < 3; run++) {
            int a = cuts[run], b = cuts[run + 1];
            if (b <= a)
                continue;
            // Measured from the line's start rather than by adding up the runs, so the text does
            // not shift as the selection changes.
            int x = x0 + m.width(shown.data(), a);
            bool hl = run == 1 && show_sel;
            if (hl) {
                RECT r = {x, y, x0 + m.width(shown.data(), b), y + m.line_h};
                IntersectRect(&r, &r, &area);
                fill_sys(p.dc, r, COLOR_HIGHLIGHT);
            }
            SetTextColor(p.dc, hl ? GetSysColor(COLOR_HIGHLIGHTTEXT) : ink);
            ExtTextOutA(p.dc, x, y, ETO_CLIPPED, &area, shown.data() + a, (UINT)(b - a), nullptr);
        }
    }
    // The caret is drawn as part of the control's own painting, so moving it needs a redraw; the
    // intersection hides it when it is scrolled out of the area.
    if (st->focused) {
        POINT c = pos_point(wnd, *st, m, lines, st->caret);
        RECT caret = {c.x, c.y, c.x + 1, c.y + m.line_h};
        IntersectRect(&caret, &caret, &area);
        fill_color(p.dc, caret, GetSysColor(COLOR_WINDOWTEXT));
    }
}

LRESULT line_message(HWND wnd, EditState* st, UINT msg, WPARAM wp, LPARAM lp)
{
    Measure m(wnd);
    std::vector<Line> lines = layout(wnd, *st, m);
    int count = (int)lines.size();
    int caret_line = line_of(lines, st->caret);
    switch (msg) {
    case EM_GETLINECOUNT:
        return count;
    case EM_LINEINDEX: {
        // A line number of -1 stands for the line the caret is on.
        int li = (int)wp == -1 ? caret_line : (int)wp;
        return li >= 0 && li < count ? lines[(size_t)li].start : -1;
    }
    case EM_LINELENGTH: {
        int pos = (int)wp;
        if (pos < 0)
            return lines[(size_t)caret_line].len;
        return pos <= (int)st->text.size() ? lines[(size_t)line_of(lines, pos)].len : 0;
    }
    case EM_LINEFROMCHAR: {
        int pos = (int)wp;
        return pos < 0 ? caret_line : line_of(lines, std::min(pos, (int)st->text.size()));
    }
    case EM_GETLINE: {
        int li = (int)wp;
        if (li < 0 || li >= count || !lp)
            return 0;
        // The caller puts the buffer's capacity in its first WORD, so it must be read before the
        // text overwrites it; memcpy copes with an unaligned buffer. The copied text gets no
        // terminating zero, and the count is the answer.
        WORD size;
        memcpy(&size, (const void*)lp, sizeof size);
        int n = std::min<int>(size, lines[(size_t)li].len);
        memcpy((void*)lp, st->text.data() + lines[(size_t)li].start, (size_t)n);
        return n;
    }
    case EM_GETFIRSTVISIBLELINE:
        return multiline(wnd) ? st->first_line : 0;
    }
    return 0;
}

}  // namespace

LRESULT CALLBACK edit_window_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    EditState* st = state_of<EditState>(wnd);
    if (!st)
        return DefWindowProcA(wnd, msg, wp, lp);
    switch (msg) {
    case WM_CREATE: {
        auto* cs = (const CREATESTRUCTA*)lp;
        // The initial text is stored directly, so neither the limit nor the modify flag is
        // involved and no notification goes out. A name that is a resource ordinal is not a
        // pointer and must not be read as a string.
        st->text = cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName) ? cs->lpszName : "";
        return 0;
    }
    case WM_GETDLGCODE: {
        UINT code = DLGC_WANTCHARS | DLGC_HASSETSEL | DLGC_WANTARROWS;
        auto* m = (const MSG*)lp;
        // The dialog manager passes the message it is asking about. Enter is claimed only by a
        // multi-line field with ES_WANTRETURN; otherwise it stays available for the default
        // button.
        if (m && m->message == WM_KEYDOWN && m->wParam == VK_RETURN && multiline(wnd) &&
            (win_style(wnd) & ES_WANTRETURN))
            code |= DLGC_WANTMESSAGE;
        return code;
    }
    case WM_SETTEXT:
        // Bypasses replace: read-only and the limit do not apply, and the undo record is dropped
        // because its offsets belong to the old text.
        st->text = lp ? (LPCSTR)lp : "";
        st->anchor = st->caret = 0;
        st->modified = st->can_undo = st->typing = false;
        st->scroll_x = st->first_line = 0;
        redraw(wnd);
        if (!multiline(wnd))
            notify_change(wnd);
        return TRUE;
    case WM_GETTEXT:
        return copy_text(st->text, (char*)lp, wp);
    case WM_GETTEXTLENGTH:
        return (LRESULT)st->text.size();
    case EM_GETSEL: {
        DWORD s = (DWORD)std::min(st->anchor, st->caret), e = (DWORD)std::max(st->anchor, st->caret);
        if (wp)
            *(DWORD*)wp = s;
        if (lp)
            *(DWORD*)lp = e;
        // The two offsets fit the packed result only up to 0xFFFF each; beyond that the answer is
        // -1 and the caller has to use the pointers.
        return s > 0xFFFF || e > 0xFFFF ? -1 : MAKELONG(s, e);
    }
    case EM_SETSEL: {
        int n = (int)st->text.size();
        int s = (int)wp, e = (int)lp;
        if (s == -1) {
            st->anchor = st->caret;   // no selection, the caret stays
        } else {
            st->anchor = std::clamp(s, 0, n);
            // A negative end means the end of the text, so (0, -1) selects everything. The caret
            // goes to the second position, even when that is the smaller one.
            st->caret = e < 0 ? n : std::clamp(e, 0, n);
        }
        st->typing = false;
        show_caret(wnd, *st);
        redraw(wnd);
        return 0;
    }
    case EM_REPLACESEL:
        replace(wnd, lp ? (LPCSTR)lp : "", Source::Message, wp != 0);
        return 0;
    case EM_GETMODIFY:
        return st->modified;
    case EM_SETMODIFY:
        st->modified = wp != 0;
        return 0;
    case EM_LIMITTEXT:
        // The comparison is made in WPARAM, before the cast, so a huge value cannot turn negative.
        // Text already longer than the new limit is kept.
        st->limit = wp ? (int)std::min<WPARAM>(wp, unlimited) : unlimited;
        return 0;
    case EM_GETLIMITTEXT:
        return st->limit;
    case EM_CANUNDO:
        return st->can_undo;
    case EM_UNDO:
    case WM_UNDO:
        undo(wnd, st);
        return TRUE;
    case EM_EMPTYUNDOBUFFER:
        st->can_undo = st->typing = false;
        return 0;
    case EM_SETREADONLY: {
        Window* w = win_get(wnd);
        // readonly() reads this style bit afresh on each call, so the change holds from the next
        // operation on.
        w->style = wp ? w->style | ES_READONLY : w->style & ~(DWORD)ES_READONLY;
        redraw(wnd);
        return TRUE;
    }
    case EM_SCROLLCARET:
        show_caret(wnd, *st);
        redraw(wnd);
        return TRUE;
    case EM_GETLINECOUNT:
    case EM_LINEINDEX:
    case EM_LINELENGTH:
    case EM_LINEFROMCHAR:
    case EM_GETLINE:
    case EM_GETFIRSTVISIBLELINE:
        return line_message(wnd, st, msg, wp, lp);
    case WM_COPY:
        copy(wnd, *st);
        return 0;
    case WM_CUT:
        if (!readonly(wnd)) {
            copy(wnd, *st);
            replace(wnd, "", Source::User);
        }
        return 0;
    case WM_CLEAR:
        replace(wnd, "", Source::User);
        return 0;
    case WM_PASTE:
        paste(wnd);
        return 0;
    case WM_KEYDOWN:
        key_down(wnd, st, wp);
        return 0;
    case WM_CHAR:
        char_typed(wnd, st, (char)wp);
        return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
        // Taking the focus sends notifications, and a handler may destroy the control, so the
        // state is looked up again.
        if (!click_focus(wnd) || !(st = state_of<EditState>(wnd)))
            return 0;
        Measure m(wnd);
        std::vector<Line> lines = layout(wnd, *st, m);
        int pos = pos_at(wnd, *st, m, lines, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)});
        if (msg == WM_LBUTTONDBLCLK) {
            // Starting one character further on keeps a click at a word's start within that word:
            // in "foo bar" at 4, word_left(5) gives 4 where word_left(4) would give 0. The end
            // then runs on to 7.
            st->anchor = word_left(st->text, std::min(pos + 1, (int)st->text.size()));
            int e = pos;
            while (e < (int)st->text.size() && is_word(st->text[(size_t)e]))
                e++;
            move_caret(wnd, st, e, true);
            return 0;
        }
        move_caret(wnd, st, pos, (wp & MK_SHIFT) != 0);
        st->dragging = true;
        // With the capture held, moves outside the window still arrive, so the selection can be
        // dragged beyond the visible text.
        SetCapture(wnd);
        return 0;
    }
    case WM_MOUSEMOVE:
        if (st->dragging) {
            Measure m(wnd);
            std::vector<Line> lines = layout(wnd, *st, m);
            move_caret(wnd, st, pos_at(wnd, *st, m, lines, POINT{GET_X_LPARAM(lp), GET_Y_LPARAM(lp)}), true);
        }
        return 0;
    case WM_LBUTTONUP:
        if (st->dragging) {
            // Cleared before ReleaseCapture, which itself sends WM_CAPTURECHANGED to this window.
            st->dragging = false;
            if (GetCapture() == wnd)
                ReleaseCapture();
        }
        return 0;
    case WM_CAPTURECHANGED:
        st->dragging = false;
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        // Both the caret and, without ES_NOHIDESEL, the highlight depend on the focus, hence the
        // repaint. The parent is told last, since its handler may destroy the window.
        st->focused = msg == WM_SETFOCUS;
        st->typing = false;
        redraw(wnd);
        notify_command(wnd, msg == WM_SETFOCUS ? EN_SETFOCUS : EN_KILLFOCUS);
        return 0;
    case WM_PAINT:
        paint(wnd, st);
        return 0;
    }
    return control_default(wnd, st, msg, wp, lp);
}

}  // namespace plat
