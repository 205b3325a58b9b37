// panels.cpp - the shared editor panels of the pages: border, interior,
// font, label text, location, image, line style and symbol style.
//
// A panel edits the page's current object of its kind through the
// object's own dual interface, so a value goes through the same checks
// and engine writes as a script's; a value the object refuses raises,
// and the framework shows the object's message. Every handler writes at
// once and then reloads the panel (Update(true)), which shows a value the
// object corrected and marks the page changed. A panel without its object,
// or on a page whose object is not present, is disabled and its handlers
// do nothing.
//
// [SECTION] access   [SECTION] show, update, clear   [SECTION] handlers
#include "page_base.h"

#include "engine/qel3d.h"
#include "engine/qel3d_palette.h"
#include "font.h"
#include "model/image.h"
#include "model/label.h"
#include "model/line_style.h"
#include "model/location.h"

#include <cstring>

namespace {

// {==== [SECTION] access
template <class I> I* dual(CQelCmdTarget* object) { return static_cast<I*>(object->GetDualInterface()); }

// A failed call raises the object's own message.
void check(HRESULT hr)
{
    // Any success code counts as success, S_FALSE included. Everything below ends in a throw, so a
    // caller's next line runs only when the object took the call.
    if (SUCCEEDED(hr))
        return;
    CString text;
    IErrorInfo* info = nullptr;
    // GetErrorInfo takes the error object off the thread and hands over a reference, which is
    // released below. The description is copied before its BSTR is freed, and an empty one falls
    // back to the framework's general message.
    if (GetErrorInfo(0, &info) == S_OK && info) {
        BSTR b = nullptr;
        if (SUCCEEDED(info->GetDescription(&b)) && b)
            text = CString(b);
        SysFreeString(b);
        info->Release();
    }
    if (text.IsEmpty())
        text = AfxLoadFrameworkString(AFX_IDP_INTERNAL_FAILURE);
    AfxThrowOleDispatchException(0, text);
}

template <class I, class T> T get(CQelCmdTarget* o, HRESULT (STDMETHODCALLTYPE I::*fn)(T*))
{
    // T comes from the getter's out parameter, so the result has the property's exact type. The
    // object must not be null: callers test IsPanelPresent or HasSlot first.
    T v{};
    check((dual<I>(o)->*fn)(&v));
    return v;
}
template <class I, class T> void put(CQelCmdTarget* o, HRESULT (STDMETHODCALLTYPE I::*fn)(T), T v)
{
    // T is deduced both from the setter and from the value, so the two must agree exactly. That is
    // why the handlers read into a short or a LONG to suit the property.
    check((dual<I>(o)->*fn)(v));
}

template <class I> CString get_text(CQelCmdTarget* o, HRESULT (STDMETHODCALLTYPE I::*fn)(BSTR*))
{
    // The getter passes ownership of the string to the caller, so it is freed once copied. If the
    // call fails, get throws before there is anything to free.
    BSTR b = get<I>(o, fn);
    CString s(b);
    SysFreeString(b);
    return s;
}
template <class I> void put_text(CQelCmdTarget* o, HRESULT (STDMETHODCALLTYPE I::*fn)(BSTR), LPCTSTR text)
{
    BSTR b = CString(text).AllocSysString();
    // The result is kept and checked only after the string is freed; checking at once would leak
    // it whenever the object refuses the text.
    HRESULT hr = (dual<I>(o)->*fn)(b);
    SysFreeString(b);
    check(hr);
}

// The resource id shifted right by 8 is the type number of its name table; the two constants below
// are such type numbers given directly.
const Qel3dEnumName* border_names() { return Qel3dTypeEnumNames(GRAPH_BORDER >> 8); }
const Qel3dEnumName* layout_names() { return Qel3dTypeEnumNames(IMAGE_LAYOUT >> 8); }
constexpr int kLinePatternType = 73;
constexpr int kSymbolShapeType = 82;

// The location's sides, as the panel lays them out.
struct Side {
    // A pointer to member lets one loop serve all four sides, for loading the panel as well as for
    // its commands.
    CDerivedLong CLocation::*side;
    int edit, check;
};
// The edit ids do not follow the order of the sides: left is 183 and top 182. Keep each row in
// step with the table in qel_layout_panel.
constexpr Side kSides[] = {
    { &CLocation::m_left, 183, 187 },
    { &CLocation::m_top, 182, 188 },
    { &CLocation::m_width, 185, 189 },
    { &CLocation::m_height, 186, 190 },
};

// HandlePanelCommand treats an id from this list that is neither 480 nor 495 as the transparency
// box, so a new check box needs its own setter there.
constexpr int kImageChecks[] = { 480, 495, 490 };
// }====

}  // namespace

// A colour of a panel: which object holds it and its three controls.
struct CQelOlePropertyPage::ColorSlot {
    // The kind picks the object and property in SlotColor and SetSlotColor; the panel alone is not
    // enough, as the interior has two colours.
    enum Kind { Background, Foreground, Line, Symbol };
    QelPanel panel;
    Kind     kind;
    // The RGB edit, the "..." button and the name box, in that order. FindColorSlot recognises the
    // slot by any of the three.
    int      rgb, chooser, name;
};
namespace {
using Slot = CQelOlePropertyPage::ColorSlot;
// One row gives a colour its list filling, display, commands and button drawing. An id may appear
// in one row only, since the search stops at the first match.
constexpr Slot kColorSlots[] = {
    { QelPanel::Interior, Slot::Background, 171, 172, 173 },
    { QelPanel::Interior, Slot::Foreground, 159, 161, 165 },
    { QelPanel::LineStyle, Slot::Line, 512, 513, 514 },
    { QelPanel::SymbolStyle, Slot::Symbol, 502, 503, 504 },
};
}  // namespace

OLE_COLOR CQelOlePropertyPage::SlotColor(const ColorSlot& slot)
{
    // The object is used without a test, so HasSlot must have been true. The -1 at the end stands
    // for no particular colour, as it does in ShowColorIn.
    switch (slot.kind) {
    case ColorSlot::Background: return get<IInterior_Dual>(m_interior, &IInterior_Dual::get_BackgroundColor);
    case ColorSlot::Foreground: return get<IInterior_Dual>(m_interior, &IInterior_Dual::get_ForegroundColor);
    case ColorSlot::Line: return get<ILineStyle_Dual>(m_lineStyle, &ILineStyle_Dual::get_Color);
    case ColorSlot::Symbol: return get<ISymbolStyle_Dual>(m_symbolStyle, &ISymbolStyle_Dual::get_Color);
    }
    return (OLE_COLOR)-1;
}

void CQelOlePropertyPage::SetSlotColor(const ColorSlot& slot, OLE_COLOR color)
{
    // A colour the object refuses leaves by an exception, so the palette rebuild and the reload in
    // OnColorEvent are then skipped.
    switch (slot.kind) {
    case ColorSlot::Background: put<IInterior_Dual>(m_interior, &IInterior_Dual::put_BackgroundColor, color); break;
    case ColorSlot::Foreground: put<IInterior_Dual>(m_interior, &IInterior_Dual::put_ForegroundColor, color); break;
    case ColorSlot::Line: put<ILineStyle_Dual>(m_lineStyle, &ILineStyle_Dual::put_Color, color); break;
    case ColorSlot::Symbol: put<ISymbolStyle_Dual>(m_symbolStyle, &ISymbolStyle_Dual::put_Color, color); break;
    }
}

// Whether the slot's colour exists for the object edited (the plot
// cube's data area has no foreground).
bool CQelOlePropertyPage::HasSlot(const ColorSlot& slot) const
{
    // The order of the tests matters: IsPanelPresent has shown that m_interior is not null before
    // HasForeground is asked.
    return IsPanelPresent(slot.panel) && (slot.kind != ColorSlot::Foreground || m_interior->HasForeground());
}

// {==== [SECTION] show, update, clear
bool CQelOlePropertyPage::IsPanelPresent(QelPanel panel) const
{
    // This test goes first, so a page without its object reports every panel absent, whatever the
    // pointers hold.
    if (!m_objectPresent)
        return false;
    switch (panel) {
    case QelPanel::Border: return m_border != nullptr;
    case QelPanel::Interior: return m_interior != nullptr;
    case QelPanel::Location: return m_location != nullptr;
    // An image object alone is not enough; HasImage must agree too, or the panel is disabled like
    // one without its object.
    case QelPanel::Image: return m_image != nullptr && m_image->HasImage();
    // the font, label and style objects come with their own panels
    case QelPanel::Font: return m_font != nullptr;
    case QelPanel::Label: return m_label != nullptr;
    case QelPanel::LineStyle: return m_lineStyle != nullptr;
    case QelPanel::SymbolStyle: return m_symbolStyle != nullptr;
    }
    return false;
}

void CQelOlePropertyPage::FillPanelLists(QelPanel panel)
{
    // ShowPanel runs this before UpdatePanel, because a value can be selected only when its entry
    // is already in the list.
    switch (panel) {
    case QelPanel::Border:
        FillEnumBoxById(this, border_names(), 149, true);
        break;
    case QelPanel::Image:
        FillEnumBoxById(this, layout_names(), 479, true);
        break;
    case QelPanel::LineStyle:
        FillEnumBoxById(this, Qel3dTypeEnumNames(kLinePatternType), 510, true);
        break;
    case QelPanel::SymbolStyle:
        FillEnumBoxById(this, Qel3dTypeEnumNames(kSymbolShapeType), 500, true);
        break;
    // The panel can be shown many times but the sample is subclassed once, when m_display has no
    // window yet. Pages without control 242 skip it.
    case QelPanel::Font:
        // the sample is this page's own, pointed at the font edited
        if (!m_display.m_hWnd && GetDlgItem(242))
            m_display.SubclassDlgItem(242, this);
        break;
    default:
        break;
    }
    for (const ColorSlot& s : kColorSlots)
        if (s.panel == panel)
            FillColorNameBox(GetDlgItemAs<CComboBox>(s.name), true);
}

void CQelOlePropertyPage::ShowPanel(QelPanel panel, bool show)
{
    bool present = IsPanelPresent(panel);
    // Lists are filled and values loaded while the controls may still be hidden, and only for a
    // panel with its object. The false tells UpdatePanel that this is no edit, so the page is not
    // marked changed.
    if (show && present) {
        FillPanelLists(panel);
        UpdatePanel(panel, false);
    }
    // A panel without its object is still shown, but disabled. All its ids get the same state
    // here, so the exceptions in ApplyPanelEnableRules have to come last or they would be
    // overwritten.
    ShowAndEnableControls(qel_panel_ids(panel), show, present);
    if (panel == QelPanel::Font)
        ShowAndEnableControl(242, show, false);   // the sample is shown, never used
    if (show && present)
        ApplyPanelEnableRules(panel);
}

void CQelOlePropertyPage::ApplyPanelEnableRules(QelPanel panel)
{
    switch (panel) {
    case QelPanel::Interior:
        // the plot cube's data area has a background colour only
        if (!m_interior->HasForeground())
            ShowAndEnableControls(qel_interior_foreground_ids(), false, false);
        break;
    case QelPanel::Location: {
        int owner = m_location->GetObjectId();
        // only the chart area's size is the user's; a chart label's place
        // comes from its attachment
        EnableControls({ 185, 189, 186, 190 }, owner == 5);
        // These are left and top with their check boxes, the pair before them width and height.
        // For an owner other than the chart area, object id 5, only the position can stay enabled.
        EnableControls({ 183, 187, 182, 188 }, owner != kQelTextObjectId);
        break;
    }
    case QelPanel::Image:
        EnableControl(495, m_image->TakesMinimumSize());
        break;
    default:
        break;
    }
}

void CQelOlePropertyPage::ShowColor(const ColorSlot& slot)
{
    // a style's colour gets its own entry in the chart's palette
    ShowColorIn(slot.rgb, slot.name, slot.chooser, SlotColor(slot),
                slot.kind == ColorSlot::Line || slot.kind == ColorSlot::Symbol);
}

void CQelOlePropertyPage::ShowColorIn(int rgb_id, int name_id, int chooser_id, OLE_COLOR color, bool sample)
{
    // For the colour -1 this stays empty, so the RGB edit shows nothing and only the name tells
    // the user what is set.
    char hex[8] = "";
    CString name;
    if (color == (OLE_COLOR)-1) {
        name = Qel3dColorToName(-1);
    } else {
        COLORREF rgb = 0;
        // The translation turns system colours into plain RGB, which the hex text and the name
        // lookup need. One that cannot be translated is shown as 0, black.
        if (FAILED(OleTranslateColor(color, nullptr, &rgb)))
            rgb = 0;
        if (sample)
            Qel3dSetSampleColor(m_control->GetGraph(), (int)rgb);
        Qel3dColorToHex((int)rgb, hex);
        name = Qel3dColorToName((int)rgb);
        // A colour without a name of its own still gets a text, so the box does not keep the
        // previous colour's name.
        if (name.IsEmpty())
            name = LoadText(kQelUndefinedColor);
    }
    SetDlgItemText(rgb_id, hex);
    if (auto* box = GetDlgItemAs<CComboBox>(name_id)) {
        // Only a whole-name match selects an entry. Without one the index is -1, which clears the
        // selection, and the name is then written into the box's edit field.
        int at = box->FindStringExact(-1, name);
        box->SetCurSel(at);
        if (at < 0)
            box->SetWindowText(name);
    }
    // The button is owner-drawn and keeps no colour; repainting makes OnDrawItem ask the object
    // again.
    if (CWnd* b = GetDlgItem(chooser_id))
        b->Invalidate(FALSE);
}

void CQelOlePropertyPage::UpdatePanel(QelPanel panel, bool by_user)
{
    // Repeating the presence test lets handlers call this without one of their own, and the window
    // test covers a page not yet created or already gone.
    if (!IsPanelPresent(panel) || !m_hWnd)
        return;
    switch (panel) {
    case QelPanel::Border: {
        short type = get<IBorder_Dual>(m_border, &IBorder_Dual::get_Type);
        SetEnumChoice(149, Qel3dResourceEnumNames(GRAPH_BORDER), type);
        SetEditLong(153, get<IBorder_Dual>(m_border, &IBorder_Dual::get_Width));
        break;
    }
    // The interior has nothing but colours, and the loop after the switch shows those.
    case QelPanel::Interior:
        break;
    case QelPanel::Font:
        SetDlgItemText(239, m_font->GetFontText(true));
        // The text describes the font in words while the sample is pointed at the font object
        // itself, so both follow the same edit.
        m_display.SetFont(m_font);
        break;
    case QelPanel::Label:
        SetDlgItemText(170, get_text<ILabel_Dual>(m_label, &ILabel_Dual::get_Text));
        break;
    case QelPanel::LineStyle:
        SetEnumChoice(510, Qel3dTypeEnumNames(kLinePatternType),
                      get<ILineStyle_Dual>(m_lineStyle, &ILineStyle_Dual::get_Pattern));
        SetEditLong(511, get<ILineStyle_Dual>(m_lineStyle, &ILineStyle_Dual::get_Width));
        break;
    case QelPanel::SymbolStyle:
        SetEnumChoice(500, Qel3dTypeEnumNames(kSymbolShapeType),
                      get<ISymbolStyle_Dual>(m_symbolStyle, &ISymbolStyle_Dual::get_Shape));
        SetEditLong(501, get<ISymbolStyle_Dual>(m_symbolStyle, &ISymbolStyle_Dual::get_Size));
        break;
    case QelPanel::Location: {
        bool chart_area = m_location->GetObjectId() == 5;
        for (const Side& s : kSides) {
            CDerivedLong* side = &(m_location->*s.side);
            SetEditLong(s.edit, get<IDerivedLong_Dual>(side, &IDerivedLong_Dual::get_Value));
            // laid-out sizes of the others count as default
            bool size = s.edit == 185 || s.edit == 186;
            // For an owner other than the chart area, width and height are ticked without asking
            // the object, while left and top show their real flag. For the chart area all four
            // flags are read.
            bool is_default = size && !chart_area ? true : get<IDerivedLong_Dual>(side, &IDerivedLong_Dual::get_IsDefault) != 0;
            SetCheck(s.check, is_default);
        }
        break;
    }
    case QelPanel::Image: {
        SetDlgItemText(476, get_text(m_image, &IImage_Dual::get_FileName));
        short layout = get<IImage_Dual>(m_image, &IImage_Dual::get_Layout);
        SetEnumChoice(479, Qel3dResourceEnumNames(IMAGE_LAYOUT), layout);
        SetCheck(480, get<IImage_Dual>(m_image, &IImage_Dual::get_IsEmbedded));
        SetCheck(495, get<IImage_Dual>(m_image, &IImage_Dual::get_HasMinimumSize));
        SetCheck(490, get<IImage_Dual>(m_image, &IImage_Dual::get_IsTransparent));
        break;
    }
    }
    // HasSlot skips a foreground the interior does not have, which SlotColor could not read.
    for (const ColorSlot& s : kColorSlots)
        if (s.panel == panel && HasSlot(s))
            ShowColor(s);
    // Only a reload after a user's action marks the page changed; merely showing a tab does not.
    if (by_user)
        SetChanged();
}

void CQelOlePropertyPage::ClearPanel(QelPanel panel) { ClearControls(qel_panel_ids(panel)); }

void CQelOlePropertyPage::ClearControls(std::span<const int> ids)
{
    for (int id : ids) {
        // An id the page does not have is skipped, so the full panel list can be used on any page.
        HWND c = ::GetDlgItem(m_hWnd, id);
        if (!c)
            continue;
        char cls[16] = {};
        GetClassNameA(c, cls, sizeof cls);
        // Windows reports these classes in mixed case, such as "Edit", hence the comparison
        // without case. Setting text or a check state from code sends none of the notifications
        // the handlers act on, so clearing writes nothing to the object.
        if (!strcasecmp(cls, "EDIT")) {
            ::SetWindowTextA(c, "");
        } else if (!strcasecmp(cls, "COMBOBOX")) {
            // Dropping the selection empties a plain list; a box with an edit field can hold typed
            // text as well, so that is cleared separately.
            SendMessageA(c, CB_SETCURSEL, (WPARAM)-1, 0);
            ::SetWindowTextA(c, "");
        } else if (!strcasecmp(cls, "BUTTON") && (GetWindowLongA(c, GWL_STYLE) & 0xF) == BS_AUTOCHECKBOX) {
            // Only check boxes are reset. Push buttons, group boxes and labels match no branch and
            // keep their captions.
            SendMessageA(c, BM_SETCHECK, BST_UNCHECKED, 0);
        }
    }
}
// }====

// {==== [SECTION] handlers
const CQelOlePropertyPage::ColorSlot* CQelOlePropertyPage::FindColorSlot(int id) const
{
    for (const ColorSlot& s : kColorSlots)
        if (s.rgb == id || s.chooser == id || s.name == id)
            return &s;
    return nullptr;
}

void CQelOlePropertyPage::OnColorEvent(const ColorSlot& slot, int id, UINT code)
{
    // The current colour is the starting point: the chooser opens on it, and the comparison
    // afterwards needs it.
    OLE_COLOR color = SlotColor(slot);
    bool changed;
    bool always_update;
    if (id == slot.chooser && code == BN_CLICKED) {
        OLE_COLOR old = color;
        // Confirming the dialog with the same colour counts as no change, so nothing is written.
        changed = ChooseColor(color) && color != old;
        always_update = false;
    } else if (id == slot.name && code == CBN_SELENDOK) {
        changed = ReadColorListById(id, color, true);
        always_update = false;
    } else if (id == slot.name && code == CBN_KILLFOCUS) {
        changed = ReadColorNameById(id, color);
        // Leaving a text field reloads the panel even without a change, so unusable or half-typed
        // text gives way to the object's real colour. The chooser and the list leave no such text
        // behind and reload only after a change.
        always_update = true;
    } else if (id == slot.rgb && code == EN_KILLFOCUS) {
        changed = ReadRgbEditById(id, color);
        always_update = true;
    } else {
        return;
    }
    if (changed) {
        // Write first, rebuild the palette next and reload last, so that the controls are drawn
        // with the new colour already in place.
        SetSlotColor(slot, color);
        RebuildPalette();
    }
    if (changed || always_update)
        UpdatePanel(slot.panel, true);
}

void CQelOlePropertyPage::OnImageFilePrompt()
{
    CFileDialog dialog(TRUE, nullptr, "*.bmp", OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                       "Bitmap Files (*.bmp) |*.bmp|Metafile Files (*.wmf) |*.wmf|Enhanced Metafile Files (*.emf) "
                       "|*.emf|All Files (*.*) |*.*||",
                       GetParent());
    if (DoModalDialog(dialog) != IDOK)
        return;
    // A path the object refuses raises here, before the reload. Cancelling the dialog leaves both
    // object and panel as they were.
    put_text(m_image, &IImage_Dual::put_FileName, dialog.GetPathName());
    UpdatePanel(QelPanel::Image, true);
}

void CQelOlePropertyPage::RunFontChooser(int hide)
{
    LOGFONTA lf = {};
    HFONT current = m_font->GetEngineFont();
    // The dialog starts from the font in use. If there is none, or it cannot be read, the
    // structure is cleared again so that no partly filled values reach the dialog.
    if (!current || !GetObjectA(current, sizeof lf, &lf))
        lf = LOGFONTA{};
    CFontDialogEx dialog(&lf, CF_EFFECTS | CF_SCREENFONTS | CF_PRINTERFONTS, hide, GetParent());
    if (DoModalDialog(dialog) != IDCANCEL)
        m_font->SetFromLogFont(dialog.m_lf);
}

void CQelOlePropertyPage::OnFontChooser(int hide)
{
    // RunFontChooser only sets the font; the reload here brings the text and the sample up to
    // date.
    RunFontChooser(hide);
    UpdatePanel(QelPanel::Font, true);
}

// True means the command belonged to a panel, even when nothing was written; false leaves it to
// the caller. A value the object refuses leaves by an exception instead, before the panel is
// reloaded.
bool CQelOlePropertyPage::HandlePanelCommand(UINT uid, UINT code)
{
    int id = (int)uid;
    auto clicked = [&](int want) { return id == want && code == BN_CLICKED; };
    // Edits are taken when the focus leaves them, not at each key, so a half-typed number is never
    // written.
    auto left = [&](int want) { return id == want && code == EN_KILLFOCUS; };
    auto chosen = [&](int want) { return id == want && code == CBN_SELENDOK; };

    // {== border
    if (chosen(149) || left(153)) {
        // The command is still claimed when the object is absent, so no other handler takes it up.
        if (!IsPanelPresent(QelPanel::Border))
            return true;
        if (id == 149) {
            short type = 0;
            // With no usable choice in the list the object is left alone, and the panel is not
            // reloaded either.
            if (!ReadEnumChoice(149, Qel3dResourceEnumNames(GRAPH_BORDER), type))
                return true;
            put<IBorder_Dual>(m_border, &IBorder_Dual::put_Type, type);
        } else {
            LONG width = 0;
            if (!ReadEditLong(153, width))
                return true;
            put<IBorder_Dual>(m_border, &IBorder_Dual::put_Width, width);
        }
        UpdatePanel(QelPanel::Border, true);
        return true;
    }
    // }==
    // {== colours
    if (const ColorSlot* slot = FindColorSlot(id)) {
        // Other notifications from a colour's controls, such as those sent while typing, are
        // passed back as not handled.
        if (code != BN_CLICKED && code != CBN_SELENDOK && code != CBN_KILLFOCUS && code != EN_KILLFOCUS)
            return false;
        if (HasSlot(*slot))
            OnColorEvent(*slot, id, code);
        return true;
    }
    // }==
    // {== location
    for (const Side& s : kSides) {
        if (!left(s.edit) && !clicked(s.check))
            continue;
        if (!IsPanelPresent(QelPanel::Location))
            return true;
        // Each side is an object of its own inside the location, with its own interface, so the
        // value and the default flag are written to the side and not to the location.
        CDerivedLong* side = &(m_location->*s.side);
        if (id == s.edit) {
            LONG value = 0;
            if (!ReadEditLong(s.edit, value))
                return true;
            put<IDerivedLong_Dual>(side, &IDerivedLong_Dual::put_Value, value);
        } else {
            // An automatic check box has already switched when the click arrives, so its state is
            // the one the user wants.
            put<IDerivedLong_Dual>(side, &IDerivedLong_Dual::put_IsDefault,
                                   (VARIANT_BOOL)(IsDlgButtonChecked(s.check) == BST_CHECKED ? VARIANT_TRUE : VARIANT_FALSE));
        }
        // All four sides are reloaded, not just the edited one, so the value and the check box of
        // a side stay in step after either is changed.
        UpdatePanel(QelPanel::Location, true);
        return true;
    }
    // }==
    // {== image
    bool image_check = std::find(std::begin(kImageChecks), std::end(kImageChecks), id) != std::end(kImageChecks);
    if (left(476) || clicked(477) || chosen(479) || clicked(481) || (image_check && code == BN_CLICKED)) {
        if (!IsPanelPresent(QelPanel::Image))
            return true;
        if (id == 476) {
            CString text;
            if (!ReadEditText(476, text))
                return true;
            put_text(m_image, &IImage_Dual::put_FileName, text);
        } else if (id == 477) {
            // The prompt reloads the panel itself after a successful choice, so this returns at
            // once instead of falling through to the common reload.
            OnImageFilePrompt();
            return true;
        } else if (id == 479) {
            short layout = 0;
            if (!ReadEnumChoice(479, Qel3dResourceEnumNames(IMAGE_LAYOUT), layout))
                return true;
            put<IImage_Dual>(m_image, &IImage_Dual::put_Layout, layout);
        } else if (id == 481) {
            put_text(m_image, &IImage_Dual::put_FileName, "");
        } else {
            VARIANT_BOOL on = IsDlgButtonChecked(id) == BST_CHECKED ? VARIANT_TRUE : VARIANT_FALSE;
            // The three setters have the same signature, so one variable can hold whichever fits
            // and a single put serves them all.
            auto setter = id == 480 ? &IImage_Dual::put_IsEmbedded
                                    : id == 495 ? &IImage_Dual::put_HasMinimumSize : &IImage_Dual::put_IsTransparent;
            put<IImage_Dual>(m_image, setter, on);
        }
        UpdatePanel(QelPanel::Image, true);
        return true;
    }
    // }==
    // {== font and label text
    if (clicked(240)) {
        if (IsPanelPresent(QelPanel::Font))
            OnFontChooser();
        return true;
    }
    if (left(170)) {
        CString text;
        // An absent label is ruled out before the text is read, and the write happens only if both
        // tests pass.
        if (IsPanelPresent(QelPanel::Label) && ReadEditText(170, text)) {
            put_text<ILabel_Dual>(m_label, &ILabel_Dual::put_Text, text);
            UpdatePanel(QelPanel::Label, true);
        }
        return true;
    }
    // }==
    // {== line and symbol styles: the list, then the width or size (a negative one is 0)
    struct StyleIds {
        QelPanel panel;
        int list, edit, type;
    };
    // Each row ties a style's list and edit to the name table its list was filled from. Reading
    // with another table would turn the chosen name into the wrong value.
    const StyleIds styles[] = { { QelPanel::LineStyle, 510, 511, kLinePatternType },
                                { QelPanel::SymbolStyle, 500, 501, kSymbolShapeType } };
    for (const StyleIds& st : styles) {
        if (!chosen(st.list) && !left(st.edit))
            continue;
        if (!IsPanelPresent(st.panel))
            return true;
        bool line = st.panel == QelPanel::LineStyle;
        if (id == st.list) {
            short value = 0;
            if (!ReadEnumChoice(st.list, Qel3dTypeEnumNames(st.type), value))
                return true;
            if (line)
                put<ILineStyle_Dual>(m_lineStyle, &ILineStyle_Dual::put_Pattern, value);
            else
                put<ISymbolStyle_Dual>(m_symbolStyle, &ISymbolStyle_Dual::put_Shape, value);
        } else {
            LONG value = 0;
            if (!ReadEditLong(st.edit, value))
                return true;
            // Typing -3 writes 0, and the reload then shows the 0. The border's width above has no
            // such limit here; it goes to the object as typed.
            value = std::max<LONG>(value, 0);
            if (line)
                put<ILineStyle_Dual>(m_lineStyle, &ILineStyle_Dual::put_Width, value);
            else
                put<ISymbolStyle_Dual>(m_symbolStyle, &ISymbolStyle_Dual::put_Size, value);
        }
        UpdatePanel(st.panel, true);
        return true;
    }
    // }==
    return false;
}

void CQelOlePropertyPage::OnDrawItem(int id, LPDRAWITEMSTRUCT item)
{
    switch (id) {
    case 172:
    case 161:
    case 513:
    case 403:
    case 503: {
        // 403 is the line-style button some pages place beside their own controls
        const ColorSlot* slot = FindColorSlot(id == 403 ? 513 : id);
        OLE_COLOR color = (OLE_COLOR)-1;   // the button face when there is nothing to show
        // Drawing can be asked for at any time, also while the panel has no object, so HasSlot
        // must pass before the colour is read. Otherwise -1 is drawn.
        if (slot && HasSlot(*slot))
            color = SlotColor(*slot);
        DrawColorButtonById(id, item, color);
        return;
    }
    // The fill style has no row in kColorSlots, so its object is tested and read right here.
    case 385:
        DrawColorButtonById(id, item,
                            m_fillStyle ? get<IFillStyle_Dual>(m_fillStyle, &IFillStyle_Dual::get_Color) : (OLE_COLOR)-1);
        return;
    // These two buttons show a colour held by the page itself, so no object has to be present.
    case 278:
    case 325:
        DrawColorButtonById(id, item, m_colorValue);
        return;
    default:
        COlePropertyPage::OnDrawItem(id, item);
    }
}
// }====
