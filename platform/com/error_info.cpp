// error_info.cpp - error objects and the thread's current one
// (CreateErrorInfo, SetErrorInfo, GetErrorInfo).
//
// One object implements both the writer's ICreateErrorInfo and the
// reader's IErrorInfo. Each thread holds at most one current error object
// (one reference), released when replaced, taken, or when the thread ends.
#include "com/com_p.h"

using namespace plat;

namespace {

class ErrorInfo final : public IErrorInfo, public ICreateErrorInfo, private ComRefCounted {
public:
    ~ErrorInfo() override
    {
        SysFreeString(source_);
        SysFreeString(description_);
        SysFreeString(help_file_);
    }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        return query_table(static_cast<IErrorInfo*>(this), riid, ppv,
                           { { &IID_IUnknown, static_cast<IErrorInfo*>(this) },
                             { &IID_IErrorInfo, static_cast<IErrorInfo*>(this) },
                             { &IID_ICreateErrorInfo, static_cast<ICreateErrorInfo*>(this) } });
    }
    PLATFORM_COM_REFCOUNT

    HRESULT STDMETHODCALLTYPE GetGUID(GUID* guid) override { return guid ? (*guid = guid_, S_OK) : E_INVALIDARG; }
    HRESULT STDMETHODCALLTYPE GetSource(BSTR* s) override { return copy_out(source_, s); }
    HRESULT STDMETHODCALLTYPE GetDescription(BSTR* s) override { return copy_out(description_, s); }
    HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* s) override { return copy_out(help_file_, s); }
    HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* c) override { return c ? (*c = context_, S_OK) : E_INVALIDARG; }

    HRESULT STDMETHODCALLTYPE SetGUID(REFGUID guid) override { guid_ = guid; return S_OK; }
    HRESULT STDMETHODCALLTYPE SetSource(LPOLESTR s) override { return copy_in(s, &source_); }
    HRESULT STDMETHODCALLTYPE SetDescription(LPOLESTR s) override { return copy_in(s, &description_); }
    HRESULT STDMETHODCALLTYPE SetHelpFile(LPOLESTR s) override { return copy_in(s, &help_file_); }
    HRESULT STDMETHODCALLTYPE SetHelpContext(DWORD c) override { context_ = c; return S_OK; }

private:
    static HRESULT copy_out(BSTR from, BSTR* to)
    {
        if (!to)
            return E_INVALIDARG;
        *to = from ? SysAllocStringLen(from, SysStringLen(from)) : nullptr;
        return from && !*to ? E_OUTOFMEMORY : S_OK;
    }
    static HRESULT copy_in(LPOLESTR from, BSTR* to)
    {
        BSTR b = from ? SysAllocString(from) : nullptr;
        if (from && !b)
            return E_OUTOFMEMORY;
        SysFreeString(*to);
        *to = b;
        return S_OK;
    }
    GUID  guid_ = GUID_NULL;     // the interface that raised the error
    BSTR  source_ = nullptr;     // owned
    BSTR  description_ = nullptr;
    BSTR  help_file_ = nullptr;
    DWORD context_ = 0;
};

// The thread's current error object, released when the thread ends.
struct CurrentError {
    IErrorInfo* info = nullptr;   // one reference
    ~CurrentError()
    {
        if (info)
            info->Release();
    }
};
thread_local CurrentError t_current;

}  // namespace

HRESULT CreateErrorInfo(ICreateErrorInfo** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    return com_guard([&] {
        *out = static_cast<ICreateErrorInfo*>(new ErrorInfo);
        return S_OK;
    });
}

HRESULT SetErrorInfo(ULONG, IErrorInfo* info)
{
    if (info)
        info->AddRef();
    IErrorInfo* old = t_current.info;
    t_current.info = info;
    if (old)
        old->Release();
    return S_OK;
}

HRESULT GetErrorInfo(ULONG, IErrorInfo** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = t_current.info;   // the reference passes to the caller
    t_current.info = nullptr;
    return *out ? S_OK : S_FALSE;
}
