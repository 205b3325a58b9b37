// dual.h - the one COM glue of the automation classes: a dual interface
// X<Name>_Dual and ISupportErrorInfo, over the class's dispatch map.
//
// QEL_DUAL_GLUE(XView3D_Dual, IView3D_Dual) defines the nested interface
// class from the interface's member list: IUnknown goes to the outer
// object (under its module state), IDispatch to the outer object's own
// IDispatch, and every typed method to qel_dual_dispatch by dispid, which
// runs the dispatch map's row under the module state. So the dual
// interface and IDispatch run the same code, and a member is described
// once. Arguments travel as VARIANTs of exactly their declared types (a
// by-reference parameter as VT_BYREF with the caller's pointer);
// a string argument whose pointer value is 1 to 65535 is the number of a
// string of the module's resources, whose text is passed instead.
//
// Results: VARIANT_BOOL as -1 or 0; an object as the tag's interface,
// queried from the IDispatch the row answers. Exceptions: a COleException
// gives its code, every other exception the HRESULT of
// qel_dual_handle_exception with the interface's IID as source, which also
// sets the thread's error object. A member without a row answers
// E_NOTIMPL; a null [out] pointer E_POINTER.
#pragma once

#include "automation/errors.h"
#include "platform/framework/cmdtarget.h"
#include "qel3d/automation.h"

#include <type_traits>

// Runs the dispatch row of `dispid` of `self` for a dual call (under the
// current module state, which the caller manages): `args` are the
// parameters (a put's value after them) of their declared types. Answers
// S_OK with *result filled, or a failure as described above.
HRESULT qel_dual_dispatch(CCmdTarget* self, REFIID source, DISPID dispid, WORD flags, VARIANT* args, UINT count,
                          VARIANT* result) noexcept;

// Whether tag T is a by-reference parameter (Ref<...>).
template <class T> struct qel_is_ref : std::false_type {};
template <class T> struct qel_is_ref<qelvt::Ref<T>> : std::true_type {};

// A typed argument of tag T, before it becomes a VARIANT.
template <class T> struct QelTagged {
    typename T::dual value;
};

// Up to N arguments as VARIANTs; owns the strings it made.
template <size_t N> class QelDualArgs {
public:
    QelDualArgs() = default;
    QelDualArgs(const QelDualArgs&) = delete;
    QelDualArgs& operator=(const QelDualArgs&) = delete;
    ~QelDualArgs()
    {
        for (size_t i = 0; i < m_count; i++)
            if (m_owned[i])
                SysFreeString(m_v[i].bstrVal);
    }
    template <class T> void add(const QelTagged<T>& a)
    {
        VARIANT& v = m_v[m_count];
        v = VARIANT{};
        v.vt = T::vt;
        bool owned = false;
        if constexpr (std::is_same_v<T, qelvt::Bool>) v.boolVal = a.value;
        else if constexpr (std::is_same_v<T, qelvt::I2>) v.iVal = a.value;
        else if constexpr (std::is_same_v<T, qelvt::I4>) v.lVal = a.value;
        else if constexpr (std::is_same_v<T, qelvt::Color>) v.lVal = (LONG)a.value;
        else if constexpr (std::is_same_v<T, qelvt::R8>) v.dblVal = a.value;
        else if constexpr (std::is_same_v<T, qelvt::Bstr>) v.bstrVal = text_argument(a.value, &owned);
        else if constexpr (std::is_same_v<T, qelvt::Variant> || std::is_same_v<T, qelvt::OptVariant>) v = a.value;   // borrowed
        else if constexpr (std::is_same_v<T, qelvt::Dispatch>) v.pdispVal = a.value;
        else if constexpr (std::is_same_v<T, qelvt::Unknown>) v.punkVal = a.value;
        else if constexpr (T::form == qelvt::kObject) v.pdispVal = a.value;   // the interface is an IDispatch
        else if constexpr (qel_is_ref<T>::value) v.byref = (void*)a.value;   // an [in, out] value
        else static_assert(sizeof(T) == 0, "no dual argument of this tag");
        m_owned[m_count++] = owned;
    }
    VARIANT* data() { return m_v; }
    UINT     count() const { return (UINT)m_count; }

private:
    // The string itself, or for a pointer value 1 to 65535 the text of
    // that string resource (an empty one when it is missing).
    static BSTR text_argument(BSTR b, bool* owned);

    VARIANT m_v[N + 1] = {};     // +1: never empty
    bool    m_owned[N + 1] = {};
    size_t  m_count = 0;
};
BSTR qel_string_resource_bstr(UINT id);
template <size_t N> BSTR QelDualArgs<N>::text_argument(BSTR b, bool* owned)
{
    ULONG_PTR p = (ULONG_PTR)b;
    if (p == 0 || p > 0xFFFF)
        return b;
    *owned = true;
    return qel_string_resource_bstr((UINT)p);
}

// The dispatch row's result as the dual interface hands it out. Answers
// S_OK, or a failure when the value cannot be given (an object without
// the interface, a value that does not convert); consumes `r`.
template <class T> HRESULT qel_dual_result(VARIANT& r, typename T::dual* out)
{
    if constexpr (T::form == qelvt::kObject) {
        *out = nullptr;
        if (r.vt != VT_DISPATCH && r.vt != VT_EMPTY) {
            VariantClear(&r);
            return DISP_E_TYPEMISMATCH;
        }
        if (r.vt == VT_EMPTY || !r.pdispVal)
            return S_OK;
        HRESULT hr = r.pdispVal->QueryInterface(qel_iid_of<typename T::iface>(), (void**)out);
        r.pdispVal->Release();
        if (FAILED(hr))
            *out = nullptr;
        return hr;
    } else if constexpr (std::is_same_v<T, qelvt::Variant>) {
        *out = r;   // handed over
        return S_OK;
    } else {
        if (r.vt != T::vt) {
            HRESULT hr = r.vt == VT_EMPTY && T::vt == VT_BSTR ? S_OK : VariantChangeType(&r, &r, 0, T::vt);
            if (FAILED(hr)) {
                VariantClear(&r);
                return hr;
            }
        }
        if constexpr (std::is_same_v<T, qelvt::Bool>) *out = r.boolVal ? VARIANT_TRUE : VARIANT_FALSE;
        else if constexpr (std::is_same_v<T, qelvt::I2>) *out = r.iVal;
        else if constexpr (std::is_same_v<T, qelvt::I4>) *out = r.lVal;
        else if constexpr (std::is_same_v<T, qelvt::Color>) *out = (OLE_COLOR)r.lVal;
        else if constexpr (std::is_same_v<T, qelvt::R8>) *out = r.dblVal;
        else if constexpr (std::is_same_v<T, qelvt::Bstr>) *out = r.vt == VT_BSTR ? r.bstrVal : nullptr;
        else if constexpr (std::is_same_v<T, qelvt::Dispatch>) *out = r.pdispVal;
        else if constexpr (std::is_same_v<T, qelvt::Unknown>) *out = r.punkVal;
        else static_assert(sizeof(T) == 0, "no dual result of this tag");
        return S_OK;
    }
}

// The base of every X<Name>_Dual: IUnknown and IDispatch of the outer
// object, and the typed call.
template <class I> class QelDualBase : public AfxInterface<CCmdTarget, I> {
public:
    using AfxInterface<CCmdTarget, I>::AfxInterface;

    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override { return disp()->GetTypeInfoCount(count); }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** out) override
    {
        return disp()->GetTypeInfo(index, lcid, out);
    }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override
    {
        return disp()->GetIDsOfNames(riid, names, count, lcid, ids);
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO* excep, UINT* arg_err) override
    {
        return disp()->Invoke(id, riid, lcid, flags, params, result, excep, arg_err);
    }

protected:
    // One member call: R the result's tag (qelvt::None for none), the
    // arguments tagged in declaration order.
    template <class R, class... A> HRESULT call(DISPID id, WORD flags, typename R::dual* out, const QelTagged<A>&... args)
    {
        if constexpr (!std::is_void_v<typename R::dual>) {
            if (!out)
                return E_POINTER;
        }
        AFX_MANAGE_STATE(this->m_pThis->m_pModuleState);
        QelDualArgs<sizeof...(A)> packed;
        (packed.add(args), ...);
        VARIANT r;
        VariantInit(&r);
        HRESULT hr = qel_dual_dispatch(this->m_pThis, qel_iid_of<I>(), id, flags, packed.data(), packed.count(), &r);
        if (FAILED(hr))
            return hr;
        if constexpr (std::is_void_v<typename R::dual>) {
            VariantClear(&r);
            return S_OK;
        } else {
            return qel_dual_result<R>(r, out);
        }
    }

private:
    IDispatch* disp() { return this->m_pThis->GetIDispatch(FALSE); }
};

// ISupportErrorInfo of an automation object: S_OK exactly for the
// object's own dual interface (Outer::GetDualIID()).
template <class Outer> struct QelSupportErrorInfo : AfxInterface<Outer, ISupportErrorInfo> {
    using AfxInterface<Outer, ISupportErrorInfo>::AfxInterface;
    HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) override
    {
        const IID* own = this->m_pThis->GetDualIID();
        return own && IsEqualIID(riid, *own) ? S_OK : S_FALSE;
    }
};

// {==== the glue's methods, by member kind
#define QEL_GLUE_ARG(T, name) , QelTagged<qelvt::T>{ name }
#define QEL_GLUE_ARGS(...) QEL_PP_EACH(QEL_GLUE_ARG, QEL_PP_NOTHING, __VA_ARGS__)
#define QEL_GLUE_MEMBER(kind, name, id, T, ...) QEL_PP_CAT(QEL_GLUE_, kind)(name, id, T, __VA_ARGS__)
#define QEL_GLUE_GET(name, id, T, ...)                                                               \
    HRESULT STDMETHODCALLTYPE get_##name(QEL_PARAMS_THEN(qelvt::T::dual* out, __VA_ARGS__)) override \
    {                                                                                                \
        return this->template call<qelvt::T>(id, DISPATCH_PROPERTYGET, out QEL_GLUE_ARGS(__VA_ARGS__)); \
    }
#define QEL_GLUE_PUT_AS(prefix, flags, name, id, T, ...)                                                  \
    HRESULT STDMETHODCALLTYPE prefix##name(QEL_PARAMS_THEN(qelvt::T::dual value, __VA_ARGS__)) override   \
    {                                                                                                     \
        return this->template call<qelvt::None>(id, flags, nullptr QEL_GLUE_ARGS(__VA_ARGS__),            \
                                                QelTagged<qelvt::T>{ value });                            \
    }
#define QEL_GLUE_PUT(name, id, T, ...) QEL_GLUE_PUT_AS(put_, DISPATCH_PROPERTYPUT, name, id, T, __VA_ARGS__)
#define QEL_GLUE_PROP(name, id, T, ...) QEL_GLUE_GET(name, id, T, __VA_ARGS__) QEL_GLUE_PUT(name, id, T, __VA_ARGS__)
#define QEL_GLUE_PROPREF(name, id, T, ...) \
    QEL_GLUE_PROP(name, id, T, __VA_ARGS__) QEL_GLUE_PUT_AS(putref_, DISPATCH_PROPERTYPUTREF, name, id, T, __VA_ARGS__)
// An object set by reference: the argument is asked for IDispatch first
// (a null one fails with E_FAIL, a refused request with its HRESULT).
#define QEL_GLUE_GETREF(name, id, T, ...)                                                                \
    QEL_GLUE_GET(name, id, T, __VA_ARGS__)                                                               \
    HRESULT STDMETHODCALLTYPE putref_##name(QEL_PARAMS_THEN(qelvt::T::dual value, __VA_ARGS__)) override \
    {                                                                                                    \
        IDispatch* disp = nullptr;                                                                       \
        if (!value)                                                                                      \
            return E_FAIL;                                                                               \
        HRESULT hr = value->QueryInterface(IID_IDispatch, (void**)&disp);                                \
        if (FAILED(hr))                                                                                  \
            return hr;                                                                                   \
        hr = this->template call<qelvt::None>(id, DISPATCH_PROPERTYPUTREF, nullptr QEL_GLUE_ARGS(__VA_ARGS__), \
                                              QelTagged<qelvt::Dispatch>{ disp });                       \
        disp->Release();                                                                                 \
        return hr;                                                                                       \
    }
#define QEL_GLUE_METHOD(name, id, T, ...)                                                         \
    HRESULT STDMETHODCALLTYPE name(QEL_PARAMS_THEN(qelvt::T::dual* out, __VA_ARGS__)) override    \
    {                                                                                             \
        return this->template call<qelvt::T>(id, DISPATCH_METHOD, out QEL_GLUE_ARGS(__VA_ARGS__)); \
    }
#define QEL_GLUE_CALL(name, id, T, ...)                                                                \
    HRESULT STDMETHODCALLTYPE name(QEL_PARAMS(__VA_ARGS__)) override                                   \
    {                                                                                                  \
        return this->template call<qelvt::None>(id, DISPATCH_METHOD, nullptr QEL_GLUE_ARGS(__VA_ARGS__)); \
    }
#define QEL_GLUE_DISP_GET(name, id, T, ...)
#define QEL_GLUE_DISP_PROPREF(name, id, T, ...)
#define QEL_GLUE_EVENT(name, id, T, ...)
// }====

// The nested dual-interface class of an automation class.
#define QEL_DUAL_GLUE(glue, iface)                \
    struct glue : QelDualBase<iface> {            \
        using QelDualBase<iface>::QelDualBase;    \
        QEL3D_MEMBERS_##iface(QEL_GLUE_MEMBER)    \
    };
