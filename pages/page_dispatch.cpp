// page_dispatch.cpp - QelVariant and QelObject: members by name through
// IDispatch, failures raised with the object's description.
#include "page_dispatch.h"

#include "platform/framework/exceptions.h"
#include "platform/framework/wnd.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Works on a converted copy, so `v` keeps its type. A failed conversion leaves VT_EMPTY, which is
// why the callers test `vt` before they read the union. A converted BSTR belongs to the caller.
VARIANT converted(const VARIANT& v, VARTYPE vt)
{
    VARIANT out;
    VariantInit(&out);
    if (FAILED(VariantChangeType(&out, &v, 0, vt)))
        VariantInit(&out);
    return out;
}

// The description an Invoke's exception carries (its strings freed).
CString take_description(EXCEPINFO& e)
{
    // A server may put off filling in the strings; the callback has to run before the description
    // is read.
    if (e.pfnDeferredFillIn)
        e.pfnDeferredFillIn(&e);
    CString text = e.bstrDescription ? CString(e.bstrDescription) : CString();
    SysFreeString(e.bstrSource);
    SysFreeString(e.bstrDescription);
    SysFreeString(e.bstrHelpFile);
    // Zeroed so that the freed string pointers are not left in the caller's structure.
    e = EXCEPINFO{};
    return text;
}

}  // namespace

// {==== QelVariant
QelVariant& QelVariant::operator=(const QelVariant& o)
{
    // VariantCopy clears its destination first, so assigning a variant to itself is skipped.
    if (this != &o)
        VariantCopy(&m_v, &o.m_v);
    return *this;
}

namespace {
// Sets the type tag and the matching union member together. It takes no copy or reference, so it
// suits plain values only; text and objects have their own makers below.
template <class T> QelVariant make_variant(VARTYPE vt, T VARIANT::*field, T v)
{
    QelVariant r;
    r.get()->vt = vt;
    r.get()->*field = v;
    return r;
}
}  // namespace

QelVariant QelVariant::of_long(LONG v) { return make_variant(VT_I4, &VARIANT::lVal, v); }
QelVariant QelVariant::of_short(short v) { return make_variant(VT_I2, &VARIANT::iVal, v); }
QelVariant QelVariant::of_double(double v) { return make_variant(VT_R8, &VARIANT::dblVal, v); }
QelVariant QelVariant::of_bool(bool v)
{
    // Automation's true is -1, not 1.
    return make_variant(VT_BOOL, &VARIANT::boolVal, (VARIANT_BOOL)(v ? VARIANT_TRUE : VARIANT_FALSE));
}

QelVariant QelVariant::of_text(LPCTSTR v)
{
    QelVariant r;
    r.m_v.vt = VT_BSTR;
    // A new BSTR, freed by the variant's destructor.
    r.m_v.bstrVal = CString(v).AllocSysString();
    return r;
}

QelVariant QelVariant::of_object(IDispatch* v)
{
    QelVariant r;
    r.m_v.vt = VT_DISPATCH;
    r.m_v.pdispVal = v;
    // Balances the Release that VariantClear makes when the variant dies.
    if (v)
        v->AddRef();
    return r;
}

// Text "12" gives 12, text "abc" gives 0. The converted number owns nothing, so it needs no
// clearing.
LONG QelVariant::as_long() const
{
    VARIANT c = converted(m_v, VT_I4);
    return c.vt == VT_I4 ? c.lVal : 0;
}

double QelVariant::as_double() const
{
    VARIANT c = converted(m_v, VT_R8);
    return c.vt == VT_R8 ? c.dblVal : 0.0;
}

bool QelVariant::as_bool() const
{
    VARIANT c = converted(m_v, VT_BOOL);
    return c.vt == VT_BOOL && c.boolVal != VARIANT_FALSE;
}

CString QelVariant::as_text() const
{
    VARIANT c = converted(m_v, VT_BSTR);
    CString s = c.vt == VT_BSTR && c.bstrVal ? CString(c.bstrVal) : CString();
    // The conversion allocated its own string; it is freed once `s` holds a copy.
    VariantClear(&c);
    return s;
}

// No reference is added, so the pointer is good only while this variant keeps its value.
IDispatch* QelVariant::as_object() const { return m_v.vt == VT_DISPATCH ? m_v.pdispVal : nullptr; }
// }====

// {==== QelObject
QelObject::QelObject(IDispatch* d) : m_d(d)
{
    if (m_d)
        m_d->AddRef();
}

QelObject& QelObject::operator=(const QelObject& o)
{
    // The new reference is taken before the old one is dropped, so self-assignment cannot release
    // the object's last reference.
    if (o.m_d)
        o.m_d->AddRef();
    if (m_d)
        m_d->Release();
    m_d = o.m_d;
    return *this;
}

QelObject::~QelObject()
{
    if (m_d)
        m_d->Release();
}

QelObject QelObject::adopt(IDispatch* d)
{
    QelObject o;
    // No AddRef: the destructor gives back the reference that was the caller's.
    o.m_d = d;
    return o;
}

QelVariant QelObject::invoke(const char* name, WORD flags, const VARIANT* args, UINT count) const
{
    if (!m_d)
        AfxThrowOleDispatchException(0, AfxLoadFrameworkString(AFX_IDP_INTERNAL_FAILURE));
    // Widens each char to one UTF-16 unit, so member names must be plain ASCII.
    std::u16string wide(name, name + strlen(name));
    LPOLESTR names[1] = { wide.data() };
    DISPID id = 0;
    if (FAILED(m_d->GetIDsOfNames(IID_NULL, names, 1, 0, &id)))
        AfxThrowOleDispatchException(0, AfxLoadFrameworkString(AFX_IDP_INTERNAL_FAILURE));
    // arguments go right to left
    std::vector<VARIANT> reversed(args, args + count);
    // Arguments 1, 2, 3 go out as 3, 2, 1. The copies are shallow: strings and objects still
    // belong to the caller's variants, and the vector frees none of them.
    std::reverse(reversed.begin(), reversed.end());
    DISPID put_id = DISPID_PROPERTYPUT;
    DISPPARAMS params = { reversed.data(), nullptr, count, 0 };
    // A property put must pass the new value as the argument named DISPID_PROPERTYPUT.
    if (flags == DISPATCH_PROPERTYPUT) {
        params.rgdispidNamedArgs = &put_id;
        params.cNamedArgs = 1;
    }
    QelVariant result;
    EXCEPINFO error = {};
    UINT bad = 0;
    HRESULT hr = m_d->Invoke(id, IID_NULL, 0, flags, &params, flags == DISPATCH_PROPERTYPUT ? nullptr : result.get(),
                             &error, &bad);
    if (SUCCEEDED(hr))
        return result;
    // Only DISP_E_EXCEPTION means that `error` was filled in; other failures take the framework's
    // text.
    CString text = hr == DISP_E_EXCEPTION ? take_description(error) : CString();
    if (text.IsEmpty())
        text = AfxLoadFrameworkString(AFX_IDP_INTERNAL_FAILURE);
    AfxThrowOleDispatchException(0, text);
}

// The array holds shallow copies; the list's variants own the contents and outlive the call.
QelVariant QelObject::get(const char* name, std::initializer_list<QelVariant> args) const
{
    std::vector<VARIANT> v;
    for (const QelVariant& a : args)
        v.push_back(*a.get());
    return invoke(name, DISPATCH_PROPERTYGET, v.data(), (UINT)v.size());
}

void QelObject::put(const char* name, const QelVariant& value) const
{
    invoke(name, DISPATCH_PROPERTYPUT, value.get(), 1);
}

QelVariant QelObject::call(const char* name, std::initializer_list<QelVariant> args) const
{
    std::vector<VARIANT> v;
    for (const QelVariant& a : args)
        v.push_back(*a.get());
    // Both flags, so a member answers whether its object offers it as a method or as a property
    // with arguments.
    return invoke(name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, v.data(), (UINT)v.size());
}

// The new QelObject takes its own reference before the temporary variant releases the one it
// holds.
QelObject QelObject::child(const char* name) const { return QelObject(get(name).as_object()); }

// For "Min.Value" the first dot is at 3, so "Min" is read and `start` becomes 4; no further dot is
// found and "Value" ends the walk. A step that yields no object stops it with an empty result,
// while a failing member raises.
QelObject QelObject::walk(const char* path) const
{
    QelObject o = *this;
    std::string p = path;
    size_t start = 0;
    while (start <= p.size() && o) {
        size_t dot = p.find('.', start);
        std::string part = p.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        o = o.child(part.c_str());
        if (dot == std::string::npos)
            break;
        start = dot + 1;
    }
    return o;
}
// }====
