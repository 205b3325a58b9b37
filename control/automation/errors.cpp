// errors.cpp - the error table, the error base and the raise path of the
// automation objects, and the dual interfaces' exception handler.
//
// Both ways an error leaves an object go through qel_raise_error, which
// builds the framework's dispatch exception; the framework's IDispatch
// turns that into EXCEPINFO, the dual glue into an HRESULT and an error
// object by qel_dual_handle_exception. The 16-bit number is formed once
// (error_number) so the two paths cannot disagree.
#include "automation/errors.h"

#include <atomic>
#include <iterator>
#include <new>

namespace {

// One row per ErrorConstants value, in code order.
constexpr QelErrorRow kErrors[] = {
    { 0, 101 },    // vkErrorInvalidIndex       "Invalid index is used."
    { 1, 102 },    // vkErrorReadOnly           "Property is readonly."
    { 2, 103 },    // vkErrorOutOfRange         "Value is not within allowable range."
    { 3, 110 },    // vkErrorInvalidEnum        "Enumerated value not within range."
    { 4, 104 },    // vkErrorInvalidValue       "Argument is invalid."
    { 5, 105 },    // vkErrorNoSuchProperty     "Property does not exist."
    { 6, 106 },    // vkErrorDuplicateValue     "Duplicate entry found."
    { 7, 108 },    // vkErrorNoSuchItem         "No item found."
    { 8, 109 },    // vkErrorCannotCreateObject "Failed to create object"
    { 9, 111 },    // vkErrorTypeMismatch       "Object type mismatch."
    { 10, 191 },   // vkErrorReadOnlyWhenBound  "Bound data item cannot be set"
    { 11, 192 },   // vkErrorBadArrayDimensions "Incorrect array dimensions"
    { 12, 193 },   // vkErrorNotConnected       "The object has been disconnected from its parent."
    { 13, 206 },   // vkErrorInvalidFormat      "Format is not valid."
    { 14, 207 },   // vkErrorDllNotCompatible   "Wrong version of ZEMB3Dxx.DLL is loaded."
    { 15, 209 },   // vkErrorSeriesArrayNotOne  "Series index must have value of 1 for Array layout"
};

// The module's error base; ErrorOffset of any control sets it.
std::atomic<LONG> g_error_base{ 10000 };

// (base + code) within 16 bits.
WORD error_number(int code) { return (WORD)((ULONG)g_error_base.load() + (ULONG)code); }

constexpr HRESULT kControlFacility = (HRESULT)0x800A0000;   // status codes of a control's errors
constexpr HRESULT kNoControlBase = (HRESULT)0x80040200;     // errors reported by their 16-bit code

// A description of at most 255 characters, as the framework loads them.
CString description_of(UINT id)
{
    CString text;
    text.LoadString(id);
    return text.GetLength() > 255 ? text.Left(255) : text;
}

BSTR bstr_or_null(const CString& s)
{
    return s.IsEmpty() ? nullptr : platform_bstr_from_text(s, s.GetLength());
}

}  // namespace

const QelErrorRow* qel_error_table(int* count)
{
    *count = (int)std::size(kErrors);
    return kErrors;
}

UINT qel_error_string(int code)
{
    return code >= 0 && code < (int)std::size(kErrors) ? kErrors[code].string_id : 0;
}

LONG qel_error_base() { return g_error_base.load(); }
void qel_set_error_base(LONG base) { g_error_base.store(base); }

HRESULT qel_error_hresult(int code, bool with_control)
{
    WORD n = error_number(code);
    return with_control ? (HRESULT)(kControlFacility | n) : (HRESULT)((ULONG)kNoControlBase + n);
}

void qel_raise_error(int code, bool with_control)
{
    UINT id = qel_error_string(code);
    WORD n = error_number(code);
    COleDispatchException e(description_of(id), id, with_control ? 0 : n);
    // A status code where the 16-bit code cannot carry the error: always
    // with a control, and without one when the number wrapped to 0.
    if (with_control || n == 0)
        e.m_scError = qel_error_hresult(code, with_control);
    throw e;
}

HRESULT qel_dual_handle_exception(REFIID source) noexcept
{
    ICreateErrorInfo* create = nullptr;
    HRESULT made = CreateErrorInfo(&create);
    if (FAILED(made) || !create)
        return FAILED(made) ? made : E_FAIL;
    HRESULT hr = E_UNEXPECTED;
    CString description, help_file, app_source;
    DWORD help_context = 0;
    try {
        try {
            throw;
        } catch (COleDispatchException& e) {
            hr = e.m_wCode ? (HRESULT)((ULONG)kNoControlBase + e.m_wCode)
                           : (FAILED(e.m_scError) ? e.m_scError : E_UNEXPECTED);
            description = e.m_strDescription;
            help_context = e.m_dwHelpContext;
            help_file = e.m_strHelpFile;
            app_source = e.m_strSource;
        } catch (COleException& e) {
            hr = FAILED(e.m_sc) ? e.m_sc : E_UNEXPECTED;
            description = e.GetErrorText();
        } catch (CMemoryException&) {
            hr = E_OUTOFMEMORY;
            description = description_of(QEL_IDS_MEMORY_ERROR);
        } catch (std::bad_alloc&) {
            hr = E_OUTOFMEMORY;
            description = description_of(QEL_IDS_MEMORY_ERROR);
        } catch (...) {
            hr = E_UNEXPECTED;
            description = description_of(QEL_IDS_INTERNAL_ERROR);
        }
        CWinApp* app = AfxGetApp();
        if (help_file.IsEmpty() && help_context && app && app->m_pszHelpFilePath)
            help_file = app->m_pszHelpFilePath;
        if (app_source.IsEmpty())
            app_source = AfxGetAppName();
    } catch (...) {
        // Building the texts ran out of memory: report the failure bare.
    }
    BSTR d = bstr_or_null(description), f = bstr_or_null(help_file), s = bstr_or_null(app_source);
    create->SetGUID(source);
    create->SetDescription(d);
    create->SetHelpContext(help_context);
    create->SetHelpFile(f);
    create->SetSource(s);
    SysFreeString(d);
    SysFreeString(f);
    SysFreeString(s);
    IErrorInfo* info = nullptr;
    if (SUCCEEDED(create->QueryInterface(IID_IErrorInfo, (void**)&info)) && info) {
        SetErrorInfo(0, info);
        info->Release();
    }
    create->Release();
    return hr;
}
