// code_recorder.cpp - the recording code generator: the host interface,
// its variables and the text of each call.
#include "host/code_recorder.h"

#include "host/variant.h"

#include <atomic>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <map>

namespace host {

namespace {

// IUnknown of the recorder's objects: counted, answering IUnknown alone
// (the control asks them for nothing else).
template <class I> struct Counted : I {
    // Starts at one, the reference that whoever calls new owns and must hand on or release.
    std::atomic<ULONG> refs{1};
    // Release deletes through this base, so the destructor has to be virtual for a derived
    // object's own members to go too.
    virtual ~Counted() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        *ppv = IsEqualIID(riid, IID_IUnknown) ? static_cast<IUnknown*>(this) : nullptr;
        if (!*ppv)
            return E_NOINTERFACE;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The new count is kept in a local because refs is gone once the object has deleted
        // itself.
        ULONG n = --refs;
        if (n == 0)
            delete this;
        return n;
    }
};

// A declared variable: an object of the recorder's standing for it.
struct Variable : Counted<IUnknown> {};

// Seventeen significant digits are enough for any double to read back exactly, so 0.1 shows as
// 0.10000000000000001. NaN is spelled out first, since the C library may print it with a sign or
// otherwise.
std::string number_text(double d)
{
    if (std::isnan(d))
        return "nan";
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", d);
    return buf;
}

}  // namespace

// The side the control calls. Each accepted call adds one line, each refused one adds "?", and a
// call picked to fail adds none. Objects are recognised by pointer alone, so a variable must come
// back as the same pointer DeclareObject gave out.
struct CodeRecorder::Host : Counted<ICodeGeneratorHost> {
    std::vector<std::string> lines;
    std::vector<ComPtr<IUnknown>> enumerators;
    std::map<IUnknown*, std::string> names;     // the objects handed out, by identity
    std::vector<ComPtr<IUnknown>> variables;    // kept, so no address is reused in a run
    int fail_in = 0;                            // calls until the failing one; 0: none
    HRESULT fail_hr = S_OK;

    // Whether this call is the one to fail (it is then not recorded).
    bool failing()
    {
        // Counts down once per call: with fail_in at 3 the first two calls leave 2 and 1 and go
        // on, and the third reaches 0 and fails. At 0 the test stops short, so later calls
        // succeed.
        return fail_in > 0 && --fail_in == 0;
    }
    // Gives "" for null as well as for a foreign object, since null is never a key. Callers that
    // allow null must therefore test for it themselves.
    std::string name_of(IUnknown* object) const
    {
        auto it = names.find(object);
        return it == names.end() ? std::string() : it->second;
    }
    // The text of a value; "" when it has none the recorder can show.
    std::string value_text(const VARIANT& v)
    {
        switch (v.vt) {
        case VT_BOOL: return v.boolVal ? "True" : "False";
        case VT_I2: return std::to_string(v.iVal);
        case VT_I4: return std::to_string(v.lVal);
        case VT_R8: return number_text(v.dblVal);
        // The length comes from the string's own prefix, so embedded zeros are kept. A null string
        // has length 0 and shows as a quoted empty text, which differs from the bare "" that means
        // no text.
        case VT_BSTR: return "\"" + utf8(std::u16string_view(v.bstrVal ? v.bstrVal : u"", SysStringLen(v.bstrVal))) + "\"";
        case VT_CY: {
            char buf[48];
            LONGLONG c = v.cyVal.int64;
            // The amount is scaled by 10000. The sign is printed on its own because the whole part
            // can be zero: -5000 gives "-0.5000@". Dividing before negating keeps the smallest
            // 64-bit amount from overflowing.
            std::snprintf(buf, sizeof buf, "%s%" PRId64 ".%04" PRId64 "@", c < 0 ? "-" : "",
                          (int64_t)(c < 0 ? -(c / 10000) : c / 10000), (int64_t)(c < 0 ? -(c % 10000) : c % 10000));
            return buf;
        }
        case VT_UNKNOWN: {
            ComPtr<IEnumerator> e;
            if (!v.punkVal || FAILED(v.punkVal->QueryInterface(IID_IEnumerator, e.out_void())))
                return "";
            LPOLESTR name = nullptr;
            SHORT value = 0;
            if (FAILED(e->GetConstantName(&name)) || FAILED(e->GetConstantValue(&value)))
                return "";
            // An enumeration constant shows as its name followed by the number in brackets.
            std::string text = utf8(std::u16string_view(name)) + " (" + std::to_string(value) + ")";
            CoTaskMemFree(name);
            enumerators.push_back(ComPtr<IUnknown>::share(v.punkVal));
            return text;
        }
        default: return "";
        }
    }

    HRESULT STDMETHODCALLTYPE DeclareObject(LPCOLESTR name, VARTYPE kind, LPCOLESTR type_name, VARIANT* initial,
                                            IUnknown** object) override
    {
        if (!object)
            return E_POINTER;
        *object = nullptr;
        if (failing())
            return fail_hr;
        // Only an object variable with no starting value can be declared; anything else leaves a
        // "?" in the listing and is refused.
        if (!name || !type_name || kind != VT_DISPATCH || (initial && initial->vt != VT_EMPTY)) {
            lines.push_back("?");
            return E_INVALIDARG;
        }
        std::string n = utf8(std::u16string_view(name));
        lines.push_back("declare " + n + " " + utf8(std::u16string_view(type_name)));
        auto* v = new Variable;
        names[v] = n;
        // The reference from new goes out to the caller through object, while this list holds its
        // own, so the variable outlives the caller's release.
        variables.push_back(ComPtr<IUnknown>::share(v));
        *object = v;
        return S_OK;
    }

    HRESULT STDMETHODCALLTYPE Invoke(IUnknown* object, LPCOLESTR member, WORD flags, DISPPARAMS* params,
                                     IUnknown* result) override
    {
        if (failing())
            return fail_hr;
        std::string target = name_of(object);
        if (target.empty() || !member || !params) {
            lines.push_back("?");
            return E_INVALIDARG;
        }
        std::string m = target + "." + utf8(std::u16string_view(member));
        // An empty text means the call has a shape or an argument that cannot be shown. It is then
        // recorded as "?" and refused, so the control learns of it too.
        std::string line = call_text(m, flags, *params, result);
        lines.push_back(line.empty() ? "?" : line);
        return line.empty() ? E_INVALIDARG : S_OK;
    }

    // The line of one Invoke; "" when it is none the recorder shows.
    std::string call_text(const std::string& m, WORD flags, const DISPPARAMS& params, IUnknown* result)
    {
        // The positional arguments from `first` on, in call order (the last comes first).
        auto args = [&](UINT first, std::string* out) {
            // With two arguments and first at 1, i takes the value 1 only; with first at 0 it
            // takes 1, then 0. The test comes before the decrement, so the unsigned index never
            // runs below zero inside the loop.
            for (UINT i = params.cArgs; i-- > first;) {
                std::string a = value_text(params.rgvarg[i]);
                if (a.empty())
                    return false;
                *out += (out->empty() ? "" : ", ") + a;
            }
            return true;
        };
        std::string list;
        // The flags are compared whole, not bit by bit, so a combination such as method and
        // property get together is refused.
        if (flags == DISPATCH_PROPERTYPUT) {
            // A put carries its new value in slot 0 as the single named argument, and the index
            // arguments follow. The values {5, 2} for member Item of x give "x.Item(2) = 5".
            bool value = params.cArgs >= 1 && params.cNamedArgs == 1 && params.rgdispidNamedArgs &&
                         params.rgdispidNamedArgs[0] == DISPID_PROPERTYPUT && !result;
            std::string v = value ? value_text(params.rgvarg[0]) : "";
            if (v.empty() || !args(1, &list))
                return "";
            return m + (params.cArgs > 1 ? "(" + list + ")" : "") + " = " + v;
        }
        std::string into = name_of(result);
        if (flags == DISPATCH_METHOD) {   // into a variable (a collection's Add) or none
            // A result object that was never declared is refused here, as its empty name would
            // otherwise read like a call with no result.
            if ((result && into.empty()) || params.cNamedArgs != 0 || !args(0, &list))
                return "";
            return (into.empty() ? "" : into + " = ") + m + "(" + list + ")";
        }
        if (flags != DISPATCH_PROPERTYGET || into.empty() || params.cNamedArgs != 0 || !args(0, &list))
            return "";
        // A get without arguments has no brackets, unlike a method call, which shows "()" even
        // when empty. A get must also have a named variable to go into.
        return into + " = " + m + (params.cArgs ? "(" + list + ")" : "");
    }

    HRESULT STDMETHODCALLTYPE Reserved() override
    {
        // Does not count towards the call that is to fail.
        lines.push_back("?");
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE BeginBlock() override
    {
        if (failing())
            return fail_hr;
        lines.push_back("begin");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE EndBlock() override
    {
        if (failing())
            return fail_hr;
        lines.push_back("end");
        return S_OK;
    }
};

CodeRecorder::CodeRecorder() : host_(new Host) {}

// Released rather than deleted, because a control may still hold a reference to the host.
CodeRecorder::~CodeRecorder() { host_->Release(); }

HRESULT CodeRecorder::generate(IUnknown* obj)
{
    host_->lines.clear();
    host_->names.clear();
    host_->variables.clear();
    if (!obj)
        return E_POINTER;
    ComPtr<IPersistCode> code;
    HRESULT hr = obj->QueryInterface(IID_IPersistCode, code.out_void());
    if (FAILED(hr) || !code)
        return FAILED(hr) ? hr : E_NOINTERFACE;
    // Stands for the control itself, so that calls on it are listed as "control.member". It has to
    // be named before GenerateCode runs.
    ComPtr<IUnknown> control = ComPtr<IUnknown>::adopt(new Variable);
    host_->names[control.get()] = "control";
    hr = code->GenerateCode(host_, control.get());
    // Kept past this function because names still holds its address as a key.
    host_->variables.push_back(control);
    return hr;
}

const std::vector<std::string>& CodeRecorder::lines() const { return host_->lines; }

void CodeRecorder::fail_call(int n, HRESULT hr)
{
    // Zero or less switches the failure off. generate does not reset the count, so it is set
    // before the run it is meant for.
    host_->fail_in = n > 0 ? n : 0;
    host_->fail_hr = hr;
}

const std::vector<ComPtr<IUnknown>>& CodeRecorder::enumerators() const { return host_->enumerators; }

ICodeGeneratorHost* CodeRecorder::host() const { return host_; }

}  // namespace host
