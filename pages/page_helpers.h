// page_helpers.h - what the property pages share besides their base: the
// enumeration lists, the colour-name boxes, texts of the module's string
// table, and the font chooser that can hide its size or colour controls.
//
// Enumeration tables are the engine's (qel3d_names.h): the internal names
// of every value, then, from the first entry after entry 0 whose value is
// entry 0's again, the names users see, in the same order, then an entry
// with an empty name. The lists show the second section; an index means
// the same entry in both. A table without a second section lists nothing.
//
// The colour-name boxes list the engine's colour table: "(Automatic)"
// (-1) and the 227 named colours, or the named colours alone.
#pragma once

#include "engine/qel3d_names.h"
#include "platform/framework/commdlgs.h"
#include "platform/framework/stdctrls.h"

#include <initializer_list>

// {==== texts
// The module's string `id` (empty when missing).
CString LoadText(UINT id);
// One argument of FormatText: a long for "%ld", a double for "%lg".
struct QelTextArg {
    QelTextArg(long v) : is_long(true), l(v) {}
    QelTextArg(int v) : is_long(true), l(v) {}
    QelTextArg(double v) : is_long(false), d(v) {}
    bool   is_long;
    long   l = 0;
    double d = 0;
};
// String `id` formatted with `args` ("%ld" takes a long, "%lg" a double,
// "%%" is a "%"). The loaded text is used only when its conversions are
// exactly those of `builtin`, the text the code was written for, and the
// arguments fit them; otherwise (a translation that lost, added or
// reordered one) `builtin` is formatted. Empty when `builtin` and the
// arguments do not fit either.
CString FormatText(UINT id, LPCTSTR builtin, std::initializer_list<QelTextArg> args);
// }====

// {==== enumeration lists
struct QelEnumSections {
    const Qel3dEnumName* first = nullptr;     // the internal names
    int                  count = 0;           // entries of the first section
    const Qel3dEnumName* display = nullptr;   // the user names; null when the table has none
};
QelEnumSections qel_enum_sections(const Qel3dEnumName* table);

// Empties the box and adds the display section's names (or the first
// section's when `display_section` is false).
void FillEnumBox(CComboBox* box, const Qel3dEnumName* table, bool display_section = true);
// When the box is empty: its height becomes the item height times (the
// first section's entries plus 2); width and place stay.
void SizeEnumDropDown(CWnd* dialog, const Qel3dEnumName* table, int id);
void FillEnumBoxById(CWnd* dialog, const Qel3dEnumName* table, int id, bool resize);
// The value of entry `index` of the first section (the table's fallback
// past its end).
int EnumValueAt(const Qel3dEnumName* table, int index);
// The index of the first entry of the first section with `value`; 0 when none has it.
int EnumIndexOf(const Qel3dEnumName* table, int value);
int EnumIndexOfType(int type, int value);
// }====

// {==== colour-name boxes
constexpr int kQelColorNames = 228;   // "(Automatic)" and the 227 named colours
// When the box is empty: the 228 names (with "(Automatic)") or the 227 others.
void FillColorNameBox(CComboBox* box, bool with_automatic);
// The table entry of box index `index` (one further on without
// "(Automatic)"): its name (copied, at most size - 1 characters) and its
// colour. False for an index outside the box's entries: 0..227 with
// "(Automatic)", 0..226 without.
bool GetColorNameEntry(int index, char* buffer, int size, bool with_automatic, int* color = nullptr);
// }====

// {==== the font sample
class CQelFont;
// The font panel's sample (control 242): "AaBbYyZz" in the font object's
// font, centred; the button face without one. The font is borrowed.
class CEditDisplay : public CEdit {
public:
    void SetFont(CQelFont* font);
    CQelFont* GetFontObject() const { return m_font; }
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    CQelFont* m_font = nullptr;
};
// }====

// {==== the font chooser
// Hide flags: 1 the size label and box, 2 the colour label and box.
class CFontDialogEx : public CFontDialog {
public:
    static constexpr int kHideSize = 1;
    static constexpr int kHideColor = 2;
    CFontDialogEx(const LOGFONTA* font, DWORD flags, int hide, CWnd* parent = nullptr)
        : CFontDialog(font, flags, nullptr, parent), m_hide(hide) {}
    BOOL OnInitDialog() override;

private:
    int m_hide;   // kHide... bits
};
// }====
