// error.cpp - ComError and where its details come from.
#include "host/error.h"

#include "host/variant.h"

#include <cstdio>

namespace host {

namespace {

struct NamedResult {
    HRESULT     hr;
    const char* name;
};
#define HOST_RESULT(x) { x, #x }
const NamedResult kNames[] = {
    HOST_RESULT(E_NOTIMPL), HOST_RESULT(E_NOINTERFACE), HOST_RESULT(E_POINTER), HOST_RESULT(E_ABORT),
    HOST_RESULT(E_FAIL), HOST_RESULT(E_UNEXPECTED), HOST_RESULT(E_ACCESSDENIED), HOST_RESULT(E_HANDLE),
    HOST_RESULT(E_OUTOFMEMORY), HOST_RESULT(E_INVALIDARG), HOST_RESULT(CLASS_E_NOAGGREGATION),
    HOST_RESULT(CLASS_E_CLASSNOTAVAILABLE), HOST_RESULT(REGDB_E_CLASSNOTREG), HOST_RESULT(CO_E_CLASSSTRING),
    HOST_RESULT(CO_E_DLLNOTFOUND), HOST_RESULT(CO_E_ERRORINDLL), HOST_RESULT(DISP_E_UNKNOWNINTERFACE),
    HOST_RESULT(DISP_E_MEMBERNOTFOUND), HOST_RESULT(DISP_E_PARAMNOTFOUND), HOST_RESULT(DISP_E_TYPEMISMATCH),
    HOST_RESULT(DISP_E_UNKNOWNNAME), HOST_RESULT(DISP_E_NONAMEDARGS), HOST_RESULT(DISP_E_BADVARTYPE),
    HOST_RESULT(DISP_E_EXCEPTION), HOST_RESULT(DISP_E_OVERFLOW), HOST_RESULT(DISP_E_BADINDEX),
    HOST_RESULT(DISP_E_ARRAYISLOCKED), HOST_RESULT(DISP_E_BADPARAMCOUNT), HOST_RESULT(DISP_E_PARAMNOTOPTIONAL),
    HOST_RESULT(DISP_E_NOTACOLLECTION), HOST_RESULT(STG_E_FILENOTFOUND), HOST_RESULT(STG_E_ACCESSDENIED),
    HOST_RESULT(STG_E_INVALIDHEADER), HOST_RESULT(CONNECT_E_NOCONNECTION), HOST_RESULT(CONNECT_E_CANNOTCONNECT),
};
#undef HOST_RESULT

std::string message(HRESULT hr, const std::string& description)
{
    std::string m = hresult_name(hr);
    if (!description.empty())
        m += ": " + description;
    return m;
}

// The thread's error object as a ComError for `hr`; false when none.
bool take_error_info(HRESULT hr, ComError* out)
{
    IErrorInfo* raw = nullptr;
    if (GetErrorInfo(0, &raw) != S_OK || !raw)
        return false;
    ComPtr<IErrorInfo> info = ComPtr<IErrorInfo>::adopt(raw);
    BSTR description = nullptr, source = nullptr, help_file = nullptr;
    DWORD help_context = 0;
    info->GetDescription(&description);
    info->GetSource(&source);
    info->GetHelpFile(&help_file);
    info->GetHelpContext(&help_context);
    *out = ComError(hr, utf8(description), utf8(source), utf8(help_file), help_context);
    SysFreeString(description);
    SysFreeString(source);
    SysFreeString(help_file);
    return true;
}

}  // namespace

ComError::ComError(HRESULT hr, std::string d, std::string s, std::string h, DWORD c)
    : std::runtime_error(message(hr, d)), hresult(hr), description(std::move(d)), source(std::move(s)),
      help_file(std::move(h)), help_context(c)
{
}

std::string hresult_name(HRESULT hr)
{
    for (const NamedResult& n : kNames)
        if (n.hr == hr)
            return n.name;
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%08X", static_cast<unsigned>(hr));
    return buf;
}

void check(HRESULT hr, const char* what)
{
    if (SUCCEEDED(hr))
        return;
    ComError e(hr);
    if (take_error_info(hr, &e))
        throw e;
    throw ComError(hr, what);
}

ComError invoke_error(HRESULT hr, EXCEPINFO* info)
{
    if (hr == DISP_E_EXCEPTION && info) {
        if (info->pfnDeferredFillIn)
            info->pfnDeferredFillIn(info);
        // a 16-bit application code counts from 0x80040200, as the
        // framework that raises it counts
        HRESULT code = info->scode   ? info->scode
                       : info->wCode ? static_cast<HRESULT>(0x80040200u + info->wCode)
                                     : DISP_E_EXCEPTION;
        ComError e(code, utf8(info->bstrDescription), utf8(info->bstrSource), utf8(info->bstrHelpFile),
                   info->dwHelpContext);
        platform_clear_excepinfo(info);
        return e;
    }
    ComError e(hr);
    take_error_info(hr, &e);
    return e;
}

}  // namespace host
