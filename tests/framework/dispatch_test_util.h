// dispatch_test_util.h - VARIANT values and IDispatch calls as a script
// host makes them, for the framework's dispatch tests.
#pragma once

#include "platform/com.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fwtest {

// An owned VARIANT.
struct Var {
    // Owned by this object: copies duplicate it through VariantCopy, so two Vars never free the
    // same string.
    VARIANT v;
    Var() { VariantInit(&v); }
    Var(const Var& o)
    {
        // VariantCopy clears its destination first, so v must already be a valid empty variant.
        VariantInit(&v);
        VariantCopy(&v, &o.v);
    }
    Var& operator=(const Var& o)
    {
        if (this != &o)
            VariantCopy(&v, &o.v);
        return *this;
    }
    // Frees a string or releases an interface. For the by-reference kinds it leaves the caller's
    // variable alone.
    ~Var() { VariantClear(&v); }

    static Var I2(short x) { Var r; r.v.vt = VT_I2; r.v.iVal = x; return r; }
    static Var I4(LONG x) { Var r; r.v.vt = VT_I4; r.v.lVal = x; return r; }
    static Var R8(double x) { Var r; r.v.vt = VT_R8; r.v.dblVal = x; return r; }
    // Automation's true is -1, not 1, so the C++ bool cannot be stored as it is.
    static Var Bool(bool x) { Var r; r.v.vt = VT_BOOL; r.v.boolVal = x ? VARIANT_TRUE : VARIANT_FALSE; return r; }
    static Var Str(const char16_t* s) { Var r; r.v.vt = VT_BSTR; r.v.bstrVal = SysAllocString(s); return r; }
    // This error code in a VT_ERROR variant is the convention for an argument left out by the
    // caller.
    static Var Missing() { Var r; r.v.vt = VT_ERROR; r.v.scode = DISP_E_PARAMNOTFOUND; return r; }
    // Stores only the address, as do the two below, so the variable must outlive every call made
    // with this Var.
    static Var RefR8(double* p) { Var r; r.v.vt = VT_BYREF | VT_R8; r.v.pdblVal = p; return r; }
    static Var RefI4(LONG* p) { Var r; r.v.vt = VT_BYREF | VT_I4; r.v.plVal = p; return r; }
    static Var RefBool(VARIANT_BOOL* p) { Var r; r.v.vt = VT_BYREF | VT_BOOL; r.v.pboolVal = p; return r; }
};

inline std::string text(const char16_t* s)
{
    std::string out;
    // A null pointer gives an empty string, and characters outside ASCII become '?', so different
    // texts can compare equal here.
    for (; s && *s; s++)
        out += *s < 0x80 ? (char)*s : '?';
    return out;
}

// A VARIANT as a short text: its type and value.
inline std::string describe(const VARIANT& v)
{
    // Numbers go through std::to_string, which gives a double six decimals: 304 reads
    // "R8:304.000000". True reads "BOOL:-1".
    switch (v.vt) {
    case VT_EMPTY:    return "EMPTY";
    case VT_I2:       return "I2:" + std::to_string(v.iVal);
    case VT_I4:       return "I4:" + std::to_string(v.lVal);
    case VT_R8:       return "R8:" + std::to_string(v.dblVal);
    case VT_BOOL:     return "BOOL:" + std::to_string(v.boolVal);
    case VT_BSTR:     return "BSTR:" + text(v.bstrVal);
    case VT_DISPATCH: return v.pdispVal ? "DISPATCH" : "DISPATCH:null";
    default:          return "VT " + std::to_string(v.vt);
    }
}

// One IDispatch::Invoke with its arguments given in call order.
struct Call {
    explicit Call(const std::vector<Var>& args_in_order)
    {
        // Filled from the back because DISPPARAMS wants the last argument in rgvarg[0]: for Add(1,
        // 2) args holds 2, then 1.
        for (auto it = args_in_order.rbegin(); it != args_in_order.rend(); ++it)
            args.push_back(*it);
        VariantInit(&result);
    }
    ~Call() { VariantClear(&result); }
    // Names the last argument (rgvarg[0]), as a property put does.
    void name_last_as(DISPID id)
    {
        named = id;
        has_name = true;
    }
    HRESULT invoke(IDispatch* d, DISPID id, WORD flags, EXCEPINFO* info = nullptr)
    {
        // Plain bitwise copies that share strings with args. They are never cleared here, since
        // args still owns the contents.
        std::vector<VARIANT> raw;
        for (Var& a : args)
            raw.push_back(a.v);
        DISPPARAMS p = { raw.empty() ? nullptr : raw.data(), has_name ? &named : nullptr, (UINT)raw.size(),
                         has_name ? 1u : 0u };
        // Frees the result of an earlier call, so one Call can be invoked again.
        VariantClear(&result);
        // An index that no test expects, so a failure that leaves the position unset is noticed.
        arg_err = 9999;
        return d->Invoke(id, IID_NULL, 0, flags, &p, &result, info, &arg_err);
    }
    std::vector<Var> args;   // reversed, as DISPPARAMS holds them
    DISPID named = 0;
    bool has_name = false;
    VARIANT result;
    UINT arg_err = 9999;
};

// An IDispatch that is not one of the framework's.
struct ForeignDispatch : IDispatch {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
            *ppv = this;
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The object lives on the stack and is not counted, so AddRef and Release return fixed numbers
    // and never delete it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override
    {
        return E_NOTIMPL;
    }
};

}  // namespace fwtest

using fwtest::Call;
using fwtest::describe;
using fwtest::ForeignDispatch;
using fwtest::text;
using fwtest::Var;
