// page_helpers.cpp - enumeration lists, colour-name boxes, texts and the
// font chooser of the pages.
#include "page_helpers.h"

#include "font.h"
#include "platform/framework/app.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// {==== texts
CString LoadText(UINT id)
{
    CString s;
    s.LoadString(id);
    return s;
}

namespace {

// The conversions of a text ('d' for "%ld", 'g' for "%lg"); false when it
// has one of another kind.
bool conversions_of(const char* text, std::string* out)
{
    // "%ld of %lg" gives "dg"; "%%" adds nothing. A lone "%" at the end meets the terminator in
    // p[1] and returns false without reading further.
    for (const char* p = text; *p; p++) {
        if (*p != '%')
            continue;
        if (p[1] == '%') {
            p++;
            continue;
        }
        if (p[1] == 'l' && (p[2] == 'd' || p[2] == 'g')) {
            out->push_back(p[2]);
            p += 2;
            continue;
        }
        return false;
    }
    return true;
}

// Count and order must both match: "dg" takes a long, then a double. This check is what lets
// format_checked step through the arguments without testing for their end.
bool fits(const std::string& conv, std::initializer_list<QelTextArg> args)
{
    if (conv.size() != args.size())
        return false;
    size_t i = 0;
    for (const QelTextArg& a : args)
        if ((conv[i++] == 'd') != a.is_long)
            return false;
    return true;
}

// Needs a text that conversions_of accepted with arguments that fit it; only then is p[2] sure to
// be the conversion letter and `a` sure to point at an argument.
std::string format_checked(const char* text, std::initializer_list<QelTextArg> args)
{
    std::string out;
    auto a = args.begin();
    for (const char* p = text; *p; p++) {
        if (*p != '%') {
            out.push_back(*p);
            continue;
        }
        if (p[1] == '%') {
            out.push_back('%');
            p++;
            continue;
        }
        char buf[64];
        if (p[2] == 'd')
            snprintf(buf, sizeof buf, "%ld", a->l);
        else
            snprintf(buf, sizeof buf, "%g", a->d);
        out += buf;
        ++a;
        // With the loop's own step this passes the three characters of "%ld" or "%lg".
        p += 2;
    }
    return out;
}

}  // namespace

CString FormatText(UINT id, LPCTSTR builtin, std::initializer_list<QelTextArg> args)
{
    std::string want, have;
    // The built-in text is checked first, since it is both the pattern for the loaded one and the
    // fallback.
    if (!builtin || !conversions_of(builtin, &want) || !fits(want, args))
        return CString();
    CString loaded = LoadText(id);
    // If the built-in text gives "dg", a loaded text giving "gd" or "d" is refused, because its
    // conversions would read the wrong arguments.
    bool use_loaded = !loaded.IsEmpty() && conversions_of(loaded, &have) && have == want;
    return CString(format_checked(use_loaded ? (LPCTSTR)loaded : builtin, args).c_str());
}
// }====

// {==== enumeration lists
QelEnumSections qel_enum_sections(const Qel3dEnumName* table)
{
    QelEnumSections s;
    if (!table || !table[0].name || !table[0].name[0])
        return s;
    s.first = table;
    int i = 1;
    // For values 1, 2, 3, 1, 2, 3 and the empty name, the scan stops at entry 3: `count` is 3 and
    // `display` points there. Entry 0's value must therefore not occur twice among the internal
    // names, or the section would be cut short.
    while (table[i].name && table[i].name[0] && table[i].value != table[0].value)
        i++;
    s.count = i;
    if (table[i].name && table[i].name[0])
        s.display = table + i;
    return s;
}

void FillEnumBox(CComboBox* box, const Qel3dEnumName* table, bool display_section)
{
    if (!box)
        return;
    box->ResetContent();
    QelEnumSections s = qel_enum_sections(table);
    const Qel3dEnumName* names = display_section ? s.display : s.first;
    if (!names)
        return;
    // Bounded by the first section's count and by the empty name, so a shorter display section
    // ends the list early.
    for (int i = 0; i < s.count && names[i].name && names[i].name[0]; i++)
        box->AddString(names[i].name);
}

void SizeEnumDropDown(CWnd* dialog, const Qel3dEnumName* table, int id)
{
    auto* box = dialog->GetDlgItemAs<CComboBox>(id);
    // A filled box is left alone, so sizing has to come before filling.
    if (!box || box->GetCount() > 0)
        return;
    RECT rc;
    box->GetWindowRect(&rc);
    dialog->ScreenToClient(&rc);
    // Three entries with items 16 high give 16 * (3 + 2) = 80.
    int height = box->GetItemHeight(0) * (qel_enum_sections(table).count + 2);
    box->SetWindowPos(nullptr, 0, 0, rc.right - rc.left, height, SWP_NOMOVE | SWP_NOZORDER);
}

void FillEnumBoxById(CWnd* dialog, const Qel3dEnumName* table, int id, bool resize)
{
    // Sizing goes first because SizeEnumDropDown does nothing once the box has entries.
    if (resize)
        SizeEnumDropDown(dialog, table, id);
    FillEnumBox(dialog->GetDlgItemAs<CComboBox>(id), table, true);
}

int EnumValueAt(const Qel3dEnumName* table, int index)
{
    QelEnumSections s = qel_enum_sections(table);
    if (!s.first)
        return 0;
    // An index of -1, which a combo box reports for no selection, also lands here. The scan runs
    // over both sections to the entry with the empty name and returns its value.
    if (index < 0 || index >= s.count) {
        // the terminator carries the table's fallback
        const Qel3dEnumName* e = table;
        while (e->name && e->name[0])
            e++;
        return e->value;
    }
    return s.first[index].value;
}

int EnumIndexOf(const Qel3dEnumName* table, int value)
{
    QelEnumSections s = qel_enum_sections(table);
    // A null or empty table has a count of 0 and gives 0, the same answer as a match at entry 0;
    // callers cannot tell them apart.
    for (int i = 0; i < s.count; i++)
        if (s.first[i].value == value)
            return i;
    return 0;
}

int EnumIndexOfType(int type, int value) { return EnumIndexOf(Qel3dTypeEnumNames(type), value); }
// }====

// {==== colour-name boxes
void FillColorNameBox(CComboBox* box, bool with_automatic)
{
    if (!box || box->GetCount() > 0)
        return;
    box->ResetContent();
    // Starting at 1 leaves out "(Automatic)"; the loop ends when the table returns no name.
    for (int i = with_automatic ? 0 : 1; const char* name = Qel3dColorTableEntry(i, nullptr); i++)
        box->AddString(name);
}

bool GetColorNameEntry(int index, char* buffer, int size, bool with_automatic, int* color)
{
    // The last index is 227 with "(Automatic)" and 226 without, where box index 226 reads table
    // entry 227.
    int last = with_automatic ? kQelColorNames - 1 : kQelColorNames - 2;
    if (index < 0 || index > last)
        return false;
    int c = 0;
    const char* name = Qel3dColorTableEntry(with_automatic ? index : index + 1, &c);
    if (!name)
        return false;
    if (buffer && size > 0) {
        strncpy(buffer, name, (size_t)size - 1);
        // strncpy writes no terminator when the name fills the space, so one is set here.
        buffer[size - 1] = 0;
    }
    if (color)
        *color = c;
    return true;
}
// }====

// {==== the font chooser
BOOL CFontDialogEx::OnInitDialog()
{
    // The base class runs first, so the dialog is set up before its controls are hidden.
    CFontDialog::OnInitDialog();
    struct Hide {
        int bit, label, box;
    };
    const Hide hides[] = { { kHideSize, stc3, cmb3 }, { kHideColor, stc4, cmb4 } };
    for (const Hide& h : hides) {
        if (!(m_hide & h.bit))
            continue;
        // The controls are hidden, not destroyed, so the common dialog can still find them by id.
        // A template that lacks one is passed over.
        for (int id : { h.label, h.box })
            if (CWnd* c = GetDlgItem(id))
                c->ShowWindow(SW_HIDE);
    }
    return TRUE;
}
// }====

// {==== the font sample
BEGIN_MESSAGE_MAP(CEditDisplay, CEdit)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CEditDisplay::SetFont(CQelFont* font)
{
    // Only the pointer is kept, so the font object must outlive its use here or be replaced with
    // null. Setting the same pointer again still repaints, which shows a font changed in place.
    m_font = font;
    if (m_hWnd)
        Invalidate(TRUE);
}

void CEditDisplay::OnPaint()
{
    PAINTSTRUCT ps;
    // BeginPaint validates the update region; without it and the matching EndPaint, WM_PAINT would
    // keep coming.
    HDC dc = BeginPaint(m_hWnd, &ps);
    RECT rc;
    GetClientRect(&rc);
    HFONT font = m_font && m_font->IsConnected() ? m_font->GetEngineFont() : nullptr;
    if (font) {
        static const char kSample[] = "AaBbYyZz";
        HGDIOBJ old = SelectObject(dc, font);
        SIZE size = {};
        GetTextExtentPoint32A(dc, kSample, (int)sizeof kSample - 1, &size);
        SetBkColor(dc, GetSysColor(COLOR_WINDOW));
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
        // ETO_OPAQUE fills the whole client area with the background colour, so nothing is erased
        // separately. A client width of 200 and a text width of 80 start the text at 60.
        ExtTextOutA(dc, (rc.right - size.cx) / 2, (rc.bottom - size.cy) / 2, ETO_OPAQUE | ETO_CLIPPED, &rc, kSample,
                    (UINT)sizeof kSample - 1, nullptr);
        // The engine's font must not stay selected in the DC after painting; it is not deleted
        // here.
        SelectObject(dc, old);
    } else {
        FillRect(dc, &rc, GetSysColorBrush(COLOR_BTNFACE));
    }
    EndPaint(m_hWnd, &ps);
}
// }====
