// ddx.cpp - dialog data exchange and checks, and the number reader they
// share with the pages.
//
// The reader is std::from_chars, so text reads the same in every locale;
// around it only blanks and tabs may stand. Every failure follows one
// path: the prompt in a message box, then CDataExchange::Fail.
#include "platform/framework/dialog.h"

#include "platform/framework/stdctrls.h"

#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>

// {==== numbers
namespace {

bool blank(char c) { return c == ' ' || c == '\t'; }

// The text without the blanks and tabs around it, as [*first, *last).
void trim(LPCTSTR text, const char** first, const char** last)
{
    const char* b = text ? text : "";
    const char* e = b + strlen(b);
    while (b < e && blank(*b))
        b++;
    while (e > b && blank(e[-1]))
        e--;
    *first = b;
    *last = e;
}

}  // namespace

AfxNumberResult AfxParseInteger(LPCTSTR text, long long min, long long max, long long* out)
{
    const char *b, *e;
    trim(text, &b, &e);
    if (b < e && *b == '+' && e - b > 1 && b[1] != '-')
        b++;   // from_chars takes no plus sign
    long long v = 0;
    auto [end, ec] = std::from_chars(b, e, v, 10);
    if (b == e || end != e || ec == std::errc::invalid_argument)
        return afxNumberBad;
    if (ec == std::errc::result_out_of_range || v < min || v > max)
        return afxNumberRange;   // digits alone, but too many for the type
    *out = v;
    return afxNumberOk;
}

AfxNumberResult AfxParseReal(LPCTSTR text, double max_abs, double* out)
{
    const char *b, *e;
    trim(text, &b, &e);
    if (b < e && *b == '+' && e - b > 1 && b[1] != '-')
        b++;
    double v = 0;
    auto [end, ec] = std::from_chars(b, e, v, std::chars_format::general);
    if (b == e || end != e || (ec != std::errc() && ec != std::errc::result_out_of_range))
        return afxNumberBad;
    if (ec == std::errc::result_out_of_range || !std::isfinite(v) || std::fabs(v) > max_abs)
        return afxNumberRange;
    *out = v;
    return afxNumberOk;
}
// }====

// {==== the exchange
HWND CDataExchange::PrepareCtrl(int id)
{
    m_idLastControl = id;
    m_bEditLastControl = FALSE;
    HWND c = ::GetDlgItem(m_pDlgWnd->m_hWnd, id);
    if (!c)
        Fail();
    return c;
}

HWND CDataExchange::PrepareEditCtrl(int id)
{
    HWND c = PrepareCtrl(id);
    m_bEditLastControl = TRUE;
    return c;
}

void CDataExchange::Fail()
{
    if (m_bSaveAndValidate && m_idLastControl) {
        if (HWND c = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl)) {
            ::SetFocus(c);
            if (m_bEditLastControl)
                SendMessageA(c, EM_SETSEL, 0, -1);
        }
    }
    AfxThrowUserException();
}

namespace {

// One failure path: the prompt, then the control focused and the exchange ended.
[[noreturn]] void refuse(CDataExchange* dx, const CString& prompt, UINT help_id)
{
    AfxMessageBox(prompt, MB_OK | MB_ICONEXCLAMATION, help_id);
    dx->Fail();
}

[[noreturn]] void refuse_id(CDataExchange* dx, UINT id) { refuse(dx, AfxLoadFrameworkString(id), id); }

CString window_text(HWND c)
{
    CString s;
    CWnd::FromHandle(c)->GetWindowText(s);
    return s;
}

template <class T> void ddx_integer(CDataExchange* dx, int id, T& value)
{
    HWND c = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        SetWindowTextA(c, std::to_string(value).c_str());
        return;
    }
    long long v = 0;
    if (AfxParseInteger(window_text(c), (long long)std::numeric_limits<T>::min(),
                        (long long)std::numeric_limits<T>::max(), &v) != afxNumberOk)
        refuse_id(dx, AFX_IDP_PARSE_INT);
    value = (T)v;
}

template <class T> void ddx_real(CDataExchange* dx, int id, T& value, int digits, double max_abs)
{
    HWND c = dx->PrepareEditCtrl(id);
    if (!dx->m_bSaveAndValidate) {
        char buf[64];
        snprintf(buf, sizeof buf, "%.*g", digits, (double)value);
        SetWindowTextA(c, buf);
        return;
    }
    double v = 0;
    if (AfxParseReal(window_text(c), max_abs, &v) != afxNumberOk)
        refuse_id(dx, AFX_IDP_PARSE_REAL);
    value = (T)v;
}

}  // namespace

void DDX_Text(CDataExchange* dx, int id, int& value) { ddx_integer(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, UINT& value) { ddx_integer(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, short& value) { ddx_integer(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, long& value) { ddx_integer(dx, id, value); }
void DDX_Text(CDataExchange* dx, int id, double& value) { ddx_real(dx, id, value, 15, DBL_MAX); }
void DDX_Text(CDataExchange* dx, int id, float& value) { ddx_real(dx, id, value, 7, FLT_MAX); }

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND c = dx->PrepareEditCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = window_text(c);
    else
        SetWindowTextA(c, value);
}

void DDX_Check(CDataExchange* dx, int id, int& value)
{
    HWND c = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = (int)SendMessageA(c, BM_GETCHECK, 0, 0);
    else
        SendMessageA(c, BM_SETCHECK, (WPARAM)value, 0);
}

void DDX_Radio(CDataExchange* dx, int id, int& value)
{
    HWND c = dx->PrepareCtrl(id);
    if (dx->m_bSaveAndValidate)
        value = -1;
    // the group: this button and the siblings after it up to the next WS_GROUP
    int index = 0;
    for (HWND b = c; b && (b == c || !(GetWindowLongA(b, GWL_STYLE) & WS_GROUP)); b = GetWindow(b, GW_HWNDNEXT)) {
        DWORD kind = (DWORD)GetWindowLongA(b, GWL_STYLE) & BS_TYPEMASK;
        if (kind != BS_RADIOBUTTON && kind != BS_AUTORADIOBUTTON)
            continue;
        if (dx->m_bSaveAndValidate) {
            if (value < 0 && SendMessageA(b, BM_GETCHECK, 0, 0) == BST_CHECKED)
                value = index;
        } else {
            SendMessageA(b, BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED, 0);
        }
        index++;
    }
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.m_hWnd)
        return;
    HWND c = dx->PrepareCtrl(id);
    if (!control.SubclassWindow(c))
        dx->Fail();   // the control is tied to another object already
}

namespace {

template <class T> void ddv_range(CDataExchange* dx, T value, T min, T max, UINT prompt, const char* format)
{
    if (!dx->m_bSaveAndValidate || (value >= min && value <= max))
        return;
    char lo[64], hi[64];
    snprintf(lo, sizeof lo, format, min);
    snprintf(hi, sizeof hi, format, max);
    CString text;
    AfxFormatString2(text, prompt, lo, hi);
    refuse(dx, text, prompt);
}

}  // namespace

void DDV_MinMaxInt(CDataExchange* dx, int value, int min, int max)
{
    ddv_range(dx, value, min, max, AFX_IDP_PARSE_INT_RANGE, "%d");
}

void DDV_MinMaxLong(CDataExchange* dx, long value, long min, long max)
{
    ddv_range(dx, value, min, max, AFX_IDP_PARSE_INT_RANGE, "%ld");
}

void DDV_MinMaxDouble(CDataExchange* dx, double const& value, double min, double max)
{
    ddv_range(dx, value, min, max, AFX_IDP_PARSE_REAL_RANGE, "%.15g");
}

void DDV_MaxChars(CDataExchange* dx, CString const& value, int max_chars)
{
    if (!dx->m_bSaveAndValidate) {
        if (dx->m_bEditLastControl && dx->m_idLastControl)
            SendDlgItemMessageA(dx->m_pDlgWnd->m_hWnd, dx->m_idLastControl, EM_LIMITTEXT, (WPARAM)max_chars, 0);
        return;
    }
    if (value.GetLength() <= max_chars)
        return;
    CString text;
    AfxFormatString1(text, AFX_IDP_PARSE_STRING_SIZE, std::to_string(max_chars).c_str());
    refuse(dx, text, AFX_IDP_PARSE_STRING_SIZE);
}
// }====
