// draw.cpp - the window layer's drawing helpers: rectangle arithmetic,
// system metrics, DrawTextA, DrawEdge and DrawFocusRect.
//
// DrawTextA lays the text out first (lines, word breaks, the access-key
// prefix, tabs, the ellipsis) into a list of display lines measured with
// the context's font in logical units, then either reports their box
// (DT_CALCRECT) or draws them; the controls and the layout check use the
// same layout, so a text measured as fitting is drawn fitting.
#include "window_p.h"

#include "platform/gdi.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

using namespace plat;

// {==== rectangles
BOOL SetRect(LPRECT rc, int left, int top, int right, int bottom)
{
    if (!rc)
        return FALSE;
    *rc = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rc) { return SetRect(rc, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dst, const RECT* src)
{
    if (!dst || !src)
        return FALSE;
    *dst = *src;
    return TRUE;
}

BOOL OffsetRect(LPRECT rc, int dx, int dy)
{
    if (!rc)
        return FALSE;
    rc->left += dx;
    rc->right += dx;
    rc->top += dy;
    rc->bottom += dy;
    return TRUE;
}

BOOL InflateRect(LPRECT rc, int dx, int dy)
{
    if (!rc)
        return FALSE;
    rc->left -= dx;
    rc->right += dx;
    rc->top -= dy;
    rc->bottom += dy;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rc) { return !rc || rc->right <= rc->left || rc->bottom <= rc->top; }

BOOL EqualRect(const RECT* a, const RECT* b)
{
    return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
           a->bottom == b->bottom;
}

BOOL PtInRect(const RECT* rc, POINT pt)
{
    return rc && pt.x >= rc->left && pt.x < rc->right && pt.y >= rc->top && pt.y < rc->bottom;
}

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    RECT r = {std::max(a->left, b->left), std::max(a->top, b->top), std::min(a->right, b->right),
              std::min(a->bottom, b->bottom)};
    if (IsRectEmpty(&r)) {
        *dst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    *dst = r;
    return TRUE;
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    bool ea = IsRectEmpty(a), eb = IsRectEmpty(b);
    if (ea && eb) {
        *dst = RECT{0, 0, 0, 0};
        return FALSE;
    }
    if (ea || eb) {
        *dst = ea ? *b : *a;
        return TRUE;
    }
    *dst = RECT{std::min(a->left, b->left), std::min(a->top, b->top), std::max(a->right, b->right),
                std::max(a->bottom, b->bottom)};
    return TRUE;
}

BOOL SubtractRect(LPRECT dst, const RECT* a, const RECT* b)
{
    if (!dst || !a || !b)
        return FALSE;
    // only a cut that leaves one rectangle takes anything away
    RECT r = *a, i;
    if (IntersectRect(&i, a, b)) {
        bool full_w = i.left <= a->left && i.right >= a->right;
        bool full_h = i.top <= a->top && i.bottom >= a->bottom;
        if (full_w && full_h)
            r = RECT{0, 0, 0, 0};
        else if (full_w && i.top <= a->top)
            r.top = i.bottom;
        else if (full_w && i.bottom >= a->bottom)
            r.bottom = i.top;
        else if (full_h && i.left <= a->left)
            r.left = i.right;
        else if (full_h && i.right >= a->right)
            r.right = i.left;
    }
    *dst = r;
    return !IsRectEmpty(&r);
}
// }====

// {==== system metrics
int GetSystemMetrics(int index)
{
    struct Metric {
        int index, value;
    };
    static const Metric fixed[] = {
        {SM_CXVSCROLL, 17},  {SM_CYHSCROLL, 17},   {SM_CYCAPTION, 23},   {SM_CXBORDER, 1},
        {SM_CYBORDER, 1},    {SM_CXDLGFRAME, 3},   {SM_CYDLGFRAME, 3},   {SM_CYVTHUMB, 17},
        {SM_CXHTHUMB, 17},   {SM_CXICON, 32},      {SM_CYICON, 32},      {SM_CXCURSOR, 32},
        {SM_CYCURSOR, 32},   {SM_CYMENU, 20},      {SM_CYVSCROLL, 17},   {SM_CXHSCROLL, 17},
        {SM_CXMIN, 112},     {SM_CYMIN, 27},       {SM_CXSIZE, 36},      {SM_CYSIZE, 22},
        {SM_CXFRAME, 4},     {SM_CYFRAME, 4},      {SM_CXDOUBLECLK, 4},  {SM_CYDOUBLECLK, 4},
        {SM_CXEDGE, 2},      {SM_CYEDGE, 2},       {SM_CXSMICON, 16},    {SM_CYSMICON, 16},
        {SM_CYSMCAPTION, 19}, {SM_CXMENUCHECK, 13}, {SM_CYMENUCHECK, 13}, {SM_CMONITORS, 1},
        {SM_CXFOCUSBORDER, 1}, {SM_CYFOCUSBORDER, 1},
    };
    for (const Metric& m : fixed)
        if (m.index == index)
            return m.value;
    // the rest follow the screen device
    bool wide = index == SM_CXSCREEN || index == SM_CXFULLSCREEN || index == SM_CXVIRTUALSCREEN;
    bool tall = index == SM_CYSCREEN || index == SM_CYFULLSCREEN || index == SM_CYVIRTUALSCREEN;
    if (!wide && !tall)
        return 0;
    HDC dc = GetDC(nullptr);
    int v = GetDeviceCaps(dc, wide ? HORZRES : VERTRES);
    ReleaseDC(nullptr, dc);
    if (index == SM_CYFULLSCREEN)
        v -= 23;   // less a caption, as a maximised window's client area
    return v;
}
// }====

// {==== DrawTextA
namespace {

// One line as it is drawn: the text without prefix marks, and which of
// its characters the access key underlines (-1: none).
struct TextLine {
    std::string text;
    int         underline = -1;
};

struct TextLayout {
    HDC  dc;
    UINT format;
    int  tab_width;   // [logical units]

    // The width of `s` with tabs expanded from x = 0.
    int width(const std::string& s, size_t n = std::string::npos) const
    {
        n = std::min(n, s.size());
        int x = 0;
        size_t start = 0;
        for (size_t i = 0; i <= n; i++) {
            if (i < n && s[i] != '\t')
                continue;
            SIZE sz = {0, 0};
            if (i > start)
                GetTextExtentPoint32A(dc, s.data() + start, (int)(i - start), &sz);
            x += sz.cx;
            if (i < n && (format & DT_EXPANDTABS) && tab_width > 0)
                x = (x / tab_width + 1) * tab_width;
            start = i + 1;
        }
        return x;
    }
};

// Splits the text into paragraphs at line breaks (or none for one line)
// and strips "&" marks, remembering the first marked character.
std::vector<TextLine> paragraphs(const std::string& text, UINT format)
{
    std::vector<TextLine> out(1);
    bool prefix = !(format & DT_NOPREFIX);
    bool single = (format & DT_SINGLELINE) != 0;
    for (size_t i = 0; i < text.size(); i++) {
        char c = text[i];
        if ((c == '\r' || c == '\n') && !single) {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                i++;
            out.emplace_back();
            continue;
        }
        if (c == '\r' || c == '\n')
            c = ' ';
        if (c == '&' && prefix) {
            if (i + 1 < text.size() && text[i + 1] == '&') {
                out.back().text += '&';
                i++;
                continue;
            }
            if (i + 1 < text.size() && out.back().underline < 0 && !(format & DT_HIDEPREFIX))
                out.back().underline = (int)out.back().text.size();
            continue;
        }
        out.back().text += c;
    }
    return out;
}

// Breaks one paragraph between words so that each line fits `width`
// (a word wider than that stands alone on its line).
void wrap(const TextLayout& lay, const TextLine& para, int width, std::vector<TextLine>& out)
{
    const std::string& s = para.text;
    size_t start = 0;
    while (true) {
        // the longest run of whole words from `start` that fits
        size_t end = start, best = std::string::npos;
        while (end < s.size()) {
            size_t word_end = end;
            while (word_end < s.size() && s[word_end] == ' ')
                word_end++;
            while (word_end < s.size() && s[word_end] != ' ')
                word_end++;
            if (lay.width(s.substr(start, word_end - start)) > width && best != std::string::npos)
                break;
            best = word_end;
            end = word_end;
        }
        if (best == std::string::npos)
            best = s.size();
        TextLine line;
        line.text = s.substr(start, best - start);
        if (para.underline >= (int)start && para.underline < (int)best)
            line.underline = para.underline - (int)start;
        // blanks at a break belong to neither line
        while (!line.text.empty() && line.text.back() == ' ' && best < s.size())
            line.text.pop_back();
        out.push_back(line);
        start = best;
        while (start < s.size() && s[start] == ' ')
            start++;
        if (start >= s.size())
            break;
    }
}

// Cuts a line that is wider than `width` so that it ends in "...".
void end_ellipsis(const TextLayout& lay, TextLine& line, int width)
{
    if (lay.width(line.text) <= width)
        return;
    std::string t = line.text;
    while (!t.empty() && lay.width(t + "...") > width)
        t.pop_back();
    line.text = t + "...";
    if (line.underline >= (int)t.size())
        line.underline = -1;
}

// Draws `s` from (x, y), segment by segment when tabs are expanded.
void draw_segments(const TextLayout& lay, int x, int y, const std::string& s, const RECT* clip)
{
    UINT options = clip ? ETO_CLIPPED : 0;
    size_t start = 0;
    for (size_t i = 0; i <= s.size(); i++) {
        if (i < s.size() && s[i] != '\t')
            continue;
        if (i > start) {
            int sx = x + lay.width(s, start);
            ExtTextOutA(lay.dc, sx, y, options, clip, s.data() + start, (UINT)(i - start), nullptr);
        }
        start = i + 1;
    }
}

}  // namespace

int DrawTextA(HDC dc, LPCSTR text, int len, LPRECT rc, UINT format)
{
    if (!dc || !text || !rc)
        return user_fail(ERROR_INVALID_PARAMETER, 0);
    TEXTMETRICA tm;
    if (!GetTextMetricsA(dc, &tm))
        return 0;
    std::string s(text, len < 0 ? strlen(text) : (size_t)len);
    TextLayout lay{dc, format, 8 * std::max<int>(tm.tmAveCharWidth, 1)};
    int line_h = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    int width = rc->right - rc->left;

    std::vector<TextLine> lines;
    for (const TextLine& p : paragraphs(s, format)) {
        if ((format & DT_WORDBREAK) && !(format & DT_SINGLELINE))
            wrap(lay, p, width, lines);
        else
            lines.push_back(p);
    }
    if (format & DT_END_ELLIPSIS)
        for (TextLine& l : lines)
            end_ellipsis(lay, l, width);
    int widest = 0;
    for (const TextLine& l : lines)
        widest = std::max(widest, lay.width(l.text));
    int height = line_h * (int)lines.size();

    if (format & DT_CALCRECT) {
        rc->right = rc->left + widest;
        rc->bottom = rc->top + height;
        return height;
    }
    int y = rc->top;
    bool single = (format & DT_SINGLELINE) != 0;
    if (single && (format & DT_VCENTER))
        y = rc->top + (rc->bottom - rc->top - line_h) / 2;
    else if (single && (format & DT_BOTTOM))
        y = rc->bottom - line_h;
    int first_y = y;
    UINT old_align = SetTextAlign(dc, TA_LEFT | TA_TOP | TA_NOUPDATECP);
    const RECT* clip = (format & DT_NOCLIP) ? nullptr : rc;
    for (const TextLine& l : lines) {
        int lw = lay.width(l.text);
        int x = (format & DT_CENTER)  ? rc->left + (width - lw) / 2
                : (format & DT_RIGHT) ? rc->right - lw
                                      : rc->left;
        draw_segments(lay, x, y, l.text, clip);
        if (l.underline >= 0 && l.underline < (int)l.text.size()) {
            // the access key's line, one pixel under the baseline
            int ux = x + lay.width(l.text, (size_t)l.underline);
            int uw = lay.width(l.text.substr((size_t)l.underline, 1));
            RECT u = {ux, y + tm.tmAscent + 1, ux + uw, y + tm.tmAscent + 2};
            if (clip)
                IntersectRect(&u, &u, clip);
            HBRUSH b = CreateSolidBrush(GetTextColor(dc));
            FillRect(dc, &u, b);
            DeleteObject(b);
        }
        y += line_h;
    }
    SetTextAlign(dc, old_align);
    if (single && (format & (DT_VCENTER | DT_BOTTOM)))
        return first_y - rc->top + line_h;
    return height;
}
// }====

// {==== edges and focus
namespace {

// One ring of an edge: top and left in one colour, bottom and right in
// the other, along the sides asked for; the ring's sides come off `rc`.
void edge_ring(HDC dc, RECT& rc, COLORREF top_left, COLORREF bottom_right, UINT sides)
{
    HBRUSH tl = CreateSolidBrush(top_left), br = CreateSolidBrush(bottom_right);
    if (sides & BF_TOP) {
        RECT r = {rc.left, rc.top, rc.right, rc.top + 1};
        FillRect(dc, &r, tl);
    }
    if (sides & BF_LEFT) {
        RECT r = {rc.left, rc.top, rc.left + 1, rc.bottom};
        FillRect(dc, &r, tl);
    }
    if (sides & BF_BOTTOM) {
        RECT r = {rc.left, rc.bottom - 1, rc.right, rc.bottom};
        FillRect(dc, &r, br);
    }
    if (sides & BF_RIGHT) {
        RECT r = {rc.right - 1, rc.top, rc.right, rc.bottom};
        FillRect(dc, &r, br);
    }
    DeleteObject(tl);
    DeleteObject(br);
    rc.left += (sides & BF_LEFT) ? 1 : 0;
    rc.top += (sides & BF_TOP) ? 1 : 0;
    rc.right -= (sides & BF_RIGHT) ? 1 : 0;
    rc.bottom -= (sides & BF_BOTTOM) ? 1 : 0;
}

}  // namespace

BOOL DrawEdge(HDC dc, LPRECT rc, UINT edge, UINT flags)
{
    if (!dc || !rc)
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    RECT r = *rc;
    UINT sides = flags & BF_RECT;
    struct Ring {
        UINT raised, sunken;   // the BDR_ bit of each look
        int  raised_tl, raised_br, sunken_tl, sunken_br;   // COLOR_ indexes
    };
    static const Ring rings[] = {
        {BDR_RAISEDOUTER, BDR_SUNKENOUTER, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DSHADOW,
         COLOR_3DHIGHLIGHT},   // outer
        {BDR_RAISEDINNER, BDR_SUNKENINNER, COLOR_3DHIGHLIGHT, COLOR_3DSHADOW, COLOR_3DDKSHADOW,
         COLOR_3DLIGHT},       // inner
    };
    for (int i = 0; i < 2; i++) {
        const Ring& g = rings[i];
        if (!(edge & (g.raised | g.sunken)))
            continue;
        COLORREF tl, br;
        if (flags & BF_MONO) {
            tl = br = GetSysColor(i == 0 ? COLOR_WINDOWFRAME : COLOR_WINDOW);
        } else if (flags & BF_FLAT) {
            tl = br = GetSysColor(i == 0 ? COLOR_3DSHADOW : COLOR_3DFACE);
        } else {
            bool raised = (edge & g.raised) != 0;
            tl = GetSysColor(raised ? g.raised_tl : g.sunken_tl);
            br = GetSysColor(raised ? g.raised_br : g.sunken_br);
        }
        edge_ring(dc, r, tl, br, sides);
    }
    if (flags & BF_MIDDLE)
        FillRect(dc, &r, GetSysColorBrush((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
    if (flags & BF_ADJUST)
        *rc = r;
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rc)
{
    if (!dc || !rc)
        return user_fail(ERROR_INVALID_PARAMETER, FALSE);
    if (IsRectEmpty(rc))
        return TRUE;
    // every other pixel: a checker pattern whose set bits take the white
    // background colour, so PATINVERT inverts them and leaves the others
    static const WORD checker[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};
    HBITMAP bm = CreateBitmap(8, 8, 1, 1, checker);
    HBRUSH brush = CreatePatternBrush(bm);
    COLORREF old_text = SetTextColor(dc, RGB(0, 0, 0)), old_bk = SetBkColor(dc, RGB(255, 255, 255));
    HGDIOBJ old = SelectObject(dc, brush);
    int w = rc->right - rc->left, h = rc->bottom - rc->top;
    PatBlt(dc, rc->left, rc->top, w, 1, PATINVERT);
    if (h > 1)
        PatBlt(dc, rc->left, rc->bottom - 1, w, 1, PATINVERT);
    if (h > 2) {
        PatBlt(dc, rc->left, rc->top + 1, 1, h - 2, PATINVERT);
        if (w > 1)
            PatBlt(dc, rc->right - 1, rc->top + 1, 1, h - 2, PATINVERT);
    }
    SelectObject(dc, old);
    SetTextColor(dc, old_text);
    SetBkColor(dc, old_bk);
    DeleteObject(brush);
    DeleteObject(bm);
    return TRUE;
}
// }====
