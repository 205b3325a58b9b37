// codegen.cpp - the code generator's driver, the child step, the
// enumerator, the constant writers and the control's IPersistCode.
#include "codegen.h"

#include "ctrl.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace {

// A name as the host's calls take it: wide, terminated, freed on every way out.
class WideName {
public:
    // A failed allocation throws from the constructor, so the destructor runs only for a string
    // that exists.
    explicit WideName(LPCTSTR text) : m_b(CString(text).AllocSysString())
    {
        if (!m_b)
            AfxThrowMemoryException();
    }
    ~WideName() { SysFreeString(m_b); }
    WideName(const WideName&) = delete;
    WideName& operator=(const WideName&) = delete;
    operator LPCOLESTR() const { return m_b; }

private:
    BSTR m_b;
};

// An interface reference released on every way out.
class Held {
public:
    // Takes over the reference the caller already has, without an AddRef; passing a pointer whose
    // reference belongs to someone else would release it once too often.
    explicit Held(IUnknown* p = nullptr) : m_p(p) {}
    ~Held()
    {
        if (m_p)
            m_p->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    IUnknown* get() const { return m_p; }

private:
    IUnknown* m_p;
};

}  // namespace

// {==== the driver
CCodeGeneratorDriver::CCodeGeneratorDriver(ICodeGeneratorHost* host, IUnknown* current)
    : m_pHost(host), m_pCurrent(current)
{
    m_pHost->AddRef();
    m_pCurrent->AddRef();
}

CCodeGeneratorDriver::~CCodeGeneratorDriver()
{
    m_pCurrent->Release();
    m_pHost->Release();
}

void CCodeGeneratorDriver::check(HRESULT hr)
{
    // Only failure codes throw; a success code other than S_OK, such as S_FALSE, passes and
    // generation goes on.
    if (FAILED(hr))
        AfxThrowOleException(hr);
}

void CCodeGeneratorDriver::PutValue(LPCTSTR name, const VARIANT& value)
{
    VARIANT arg = value;   // borrowed for the call
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = { &arg, &put, 1, 1 };
    WideName member(name);
    check(m_pHost->Invoke(m_pCurrent, member, DISPATCH_PROPERTYPUT, &params, nullptr));
}

namespace {

// A VARIANT of type `vt` holding `v` in its field `Field`.
template <auto Field, class T> VARIANT value_of(VARTYPE vt, T v)
{
    // Used only for plain numbers, so the result owns nothing and may be dropped without a
    // VariantClear.
    VARIANT x;
    VariantInit(&x);
    x.vt = vt;
    x.*Field = v;
    return x;
}

}  // namespace

void CCodeGeneratorDriver::PutLongAlways(LPCTSTR name, LONG value) { PutValue(name, value_of<&VARIANT::lVal>(VT_I4, value)); }

void CCodeGeneratorDriver::PutDoubleAlways(LPCTSTR name, double value)
{
    PutValue(name, value_of<&VARIANT::dblVal>(VT_R8, value));
}

void CCodeGeneratorDriver::PutBoolAlways(LPCTSTR name, BOOL value)
{
    // VARIANT_TRUE is -1, so any nonzero BOOL is normalised first: 1 and 2 both go out as -1.
    PutValue(name, value_of<&VARIANT::boolVal>(VT_BOOL, (VARIANT_BOOL)(value ? VARIANT_TRUE : VARIANT_FALSE)));
}

void CCodeGeneratorDriver::PutShortAlways(LPCTSTR name, short value)
{
    PutValue(name, value_of<&VARIANT::iVal>(VT_I2, value));
}

void CCodeGeneratorDriver::PutCurrencyAlways(LPCTSTR name, CY value)
{
    PutValue(name, value_of<&VARIANT::cyVal>(VT_CY, value));
}

void CCodeGeneratorDriver::PutStringAlways(LPCTSTR name, LPCTSTR value)
{
    // PutValue makes only a shallow copy of the VARIANT, so v remains the string's owner during
    // the host's call.
    QelOwnedVariant v;
    v.vt = VT_BSTR;
    v.bstrVal = CString(value).AllocSysString();
    if (!v.bstrVal)
        AfxThrowMemoryException();
    PutValue(name, v);
}

void CCodeGeneratorDriver::PutLong(LPCTSTR name, LONG value, LONG def)
{
    if (value != def)
        PutLongAlways(name, value);
}

void CCodeGeneratorDriver::PutDouble(LPCTSTR name, double value, double def)
{
    // A NaN on either side forces the write, even when value and default are both NaN, since no
    // comparison could show them equal.
    if (std::isnan(value) || std::isnan(def) || value != def)
        PutDoubleAlways(name, value);
}

void CCodeGeneratorDriver::PutBool(LPCTSTR name, BOOL value, BOOL def)
{
    // Compares truth and not bits, so a value of -1 against a default of 1 counts as unchanged and
    // is not written.
    if ((value != 0) != (def != 0))
        PutBoolAlways(name, value);
}

void CCodeGeneratorDriver::PutString(LPCTSTR name, LPCTSTR value, LPCTSTR def)
{
    if (CString(value) != CString(def))
        PutStringAlways(name, value);
}

void CCodeGeneratorDriver::PutEnum(LPCTSTR name, LPCTSTR constant, short value)
{
    QelOwnedVariant v;
    v.vt = VT_UNKNOWN;
    // Create returns the enumerator with a count of one, and that reference belongs to v.
    v.punkVal = CEnumerator::Create(constant, value);
    if (!v.punkVal) {
        // Emptied before the throw, so that v does not go out of scope claiming an interface it
        // never got.
        v.vt = VT_EMPTY;
        AfxThrowMemoryException();
    }
    PutValue(name, v);
}

IUnknown* CCodeGeneratorDriver::DeclareObject(LPCTSTR name, LPCTSTR type_name)
{
    WideName n(name), t(type_name);
    VARIANT empty;
    VariantInit(&empty);
    IUnknown* object = nullptr;
    check(m_pHost->DeclareObject(n, VT_DISPATCH, t, &empty, &object));
    // A host may report success and still hand back nothing. This is stopped here because
    // SetCurrent calls AddRef on the object without a test.
    if (!object)
        AfxThrowOleException(E_POINTER);
    return object;
}

void CCodeGeneratorDriver::InvokeMember(LPCTSTR member, WORD flags, DISPPARAMS* params, IUnknown* into)
{
    // A caller without arguments passes null, as GetInto does; the host then still receives a
    // valid, empty DISPPARAMS.
    DISPPARAMS none = { nullptr, nullptr, 0, 0 };
    WideName m(member);
    check(m_pHost->Invoke(m_pCurrent, m, flags, params ? params : &none, into));
}

void CCodeGeneratorDriver::GetInto(LPCTSTR member, IUnknown* into)
{
    InvokeMember(member, DISPATCH_PROPERTYGET, nullptr, into);
}

void CCodeGeneratorDriver::BeginBlock() { check(m_pHost->BeginBlock()); }
void CCodeGeneratorDriver::EndBlock() { check(m_pHost->EndBlock()); }

IUnknown* CCodeGeneratorDriver::SetCurrent(IUnknown* object)
{
    // The count of the previous object does not change here: the driver's reference moves to the
    // caller, which must release it.
    IUnknown* previous = m_pCurrent;
    object->AddRef();
    m_pCurrent = object;
    return previous;
}

void CCodeGeneratorDriver::Put(const char* name, const VARIANT& value, const QelCode& rule)
{
    switch (rule.how) {
    case QelWrite::kNone:
        return;
    case QelWrite::kEnum:
        // Anything but a VT_I2 value is taken as 0. The comparison with the default happens in
        // qel_write_constant, so an enumeration at its default is left out as well.
        qel_write_constant(*this, rule.enumeration, name, value.vt == VT_I2 ? value.iVal : (short)0,
                           (short)rule.def.number);
        return;
    case QelWrite::kDifferent:
        if (rule.def.equals(value))
            return;
        PutValue(name, value);
        return;
    case QelWrite::kAlways:
        PutValue(name, value);
        return;
    }
}

void CCodeGeneratorDriver::Child(const char* name, CQelCmdTarget* child) { WriteChildCode(*this, name, child); }

void CCodeGeneratorDriver::Item(const char* name, const VARIANT* args, UINT count, CQelCmdTarget* item)
{
    WriteChildCode(*this, name, item, args, count);
}

void CCodeGeneratorDriver::Call(const char* name, const VARIANT* args, UINT count, CQelCmdTarget* item)
{
    // Goes to WriteItemCode directly and not through WriteChildCode, which would skip a default
    // item: the method call itself has to appear in the generated code even if the item has
    // nothing to change.
    if (item) {
        WriteItemCode(*this, name, DISPATCH_METHOD, item, args, count);
        return;
    }
    std::vector<VARIANT> reversed(args, args + count);   // DISPPARAMS holds the last argument first
    std::reverse(reversed.begin(), reversed.end());
    DISPPARAMS params = { reversed.data(), nullptr, count, 0 };
    InvokeMember(name, DISPATCH_METHOD, &params, nullptr);
}

void CCodeGeneratorDriver::PutIndexed(const char* name, const VARIANT* args, UINT count)
{
    // The caller passes the indices first and the value last: {row, column, value} becomes {value,
    // column, row}. The single named argument describes the first entry, so the value must land
    // there, and count must be at least 1.
    std::vector<VARIANT> reversed(args, args + count);   // the value first, then the indices from the last
    std::reverse(reversed.begin(), reversed.end());
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params = { reversed.data(), &put, count, 1 };
    InvokeMember(name, DISPATCH_PROPERTYPUT, &params, nullptr);
}

void WriteChildCode(CCodeGeneratorDriver& driver, LPCTSTR member, CQelCmdTarget* child, const VARIANT* args,
                    UINT count)
{
    if (!child || child->IsDefault())
        return;
    WriteItemCode(driver, member, DISPATCH_PROPERTYGET, child, args, count);
}

void WriteItemCode(CCodeGeneratorDriver& driver, LPCTSTR member, WORD flags, CQelCmdTarget* child,
                   const VARIANT* args, UINT count)
{
    CString type = child->GetTypeName();
    // Declared ahead of Restore below and therefore destroyed after it, so the variable's own
    // reference outlasts its time as the current object.
    Held variable(driver.DeclareObject("a" + type, type));
    // Either branch reaches the member through the object that is still current, the parent, so
    // the variable has to be filled before SetCurrent switches to it.
    if (count == 0 && flags == DISPATCH_PROPERTYGET) {
        driver.GetInto(member, variable.get());
    } else {
        std::vector<VARIANT> reversed(args, args + count);   // DISPPARAMS holds the last argument first
        std::reverse(reversed.begin(), reversed.end());
        DISPPARAMS params = { reversed.data(), nullptr, count, 0 };
        driver.InvokeMember(member, flags, &params, variable.get());
    }
    // The previous object is current again on every way out.
    struct Restore {
        CCodeGeneratorDriver& d;
        IUnknown*             previous;
        // SetCurrent takes a new reference on the previous object and returns the variable with
        // the driver's reference, which is released. The second Release then drops the reference
        // kept since the switch. Both objects end with the counts they had before, and the
        // previous one never loses its last reference in between.
        ~Restore() { d.SetCurrent(previous)->Release(); previous->Release(); }
    } restore{ driver, driver.SetCurrent(variable.get()) };
    driver.BeginBlock();
    // An object-valued member of the child comes back through this function with the child's
    // variable as the current object, so blocks nest as deep as the object tree. If this throws,
    // EndBlock is skipped but the previous object is still restored.
    child->WriteCode(driver);
    driver.EndBlock();
}
// }====

// {==== the enumerator
CEnumerator::CEnumerator(std::u16string name, short value)
    : m_name(std::move(name)), m_value(value), m_pModuleState(AfxGetModuleState())
{
    AfxOleLockApp();   // our code must stay loaded while a host holds one
}

CEnumerator::~CEnumerator()
{
    // The last Release comes from the host, when another module's state may be active. The state
    // saved at construction is made current so that the unlock reaches the same module that was
    // locked.
    AFX_MANAGE_STATE(m_pModuleState);
    AfxOleUnlockApp();
}

CEnumerator* CEnumerator::Create(LPCTSTR name, short value)
{
    try {
        CString text(name);
        std::u16string wide;
        BSTR b = text.AllocSysString();
        if (!b)
            return nullptr;
        wide.assign(b, SysStringLen(b));
        SysFreeString(b);
        // The count starts at one, so the caller owns this reference and needs no AddRef.
        return new CEnumerator(std::move(wide), value);
    } catch (...) {
        return nullptr;
    }
}

HRESULT CEnumerator::QueryInterface(REFIID riid, void** ppv)
{
    if (!ppv)
        return E_POINTER;
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IEnumerator)) {
        *ppv = static_cast<IEnumerator*>(this);
        AddRef();
        return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
}

ULONG CEnumerator::AddRef() { return ++m_refs; }

ULONG CEnumerator::Release()
{
    // The count is kept in a local because m_refs may not be read once the object has deleted
    // itself.
    ULONG n = --m_refs;
    if (n == 0)
        delete this;
    return n;
}

HRESULT CEnumerator::GetConstantName(LPOLESTR* name)
{
    if (!name)
        return E_POINTER;
    // Room for the terminator is included: a name of 5 characters takes (5 + 1) * 2 = 12 bytes.
    // The block comes from the COM task allocator, so the caller frees it with CoTaskMemFree.
    size_t bytes = (m_name.size() + 1) * sizeof(char16_t);
    auto* copy = static_cast<char16_t*>(CoTaskMemAlloc(bytes));
    *name = copy;
    if (!copy)
        return E_OUTOFMEMORY;
    std::memcpy(copy, m_name.c_str(), bytes);
    return S_OK;
}

HRESULT CEnumerator::GetConstantValue(SHORT* value)
{
    if (!value)
        return E_POINTER;
    *value = m_value;
    return S_OK;
}
// }====

// {==== the constant writers
void qel_write_constant(CCodeGeneratorDriver& driver, QelEnum e, LPCTSTR name, short value, short def)
{
    // Tested before the default, so an enumeration without a writer is reported even when its
    // value would not have been written.
    if (!qel_has_constant_writer(e))
        throw std::logic_error(std::string("no constant writer for ") + qel_enum_info(e).name);
    if (value == def)
        return;
    // The validators keep other values out; a corrupted one is written
    // as the number it is.
    if (const char* constant = qel_enum_constant_name(e, value))
        driver.PutEnum(name, constant, value);
    else
        driver.PutShortAlways(name, value);
}
// }====

// {==== the control's IPersistCode
HRESULT CQel3dCtrl::XPersistCode::GetClassID(CLSID* clsid)
{
    if (!clsid)
        return E_POINTER;
    m_pThis->GetClassID(clsid);
    return S_OK;
}

HRESULT CQel3dCtrl::XPersistCode::GenerateCode(ICodeGeneratorHost* host, IUnknown* control)
{
    if (!host || !control)
        return E_POINTER;
    // The call arrives from the host, so the control's module state is made current before any
    // framework code runs.
    AFX_MANAGE_STATE(m_pThis->m_pModuleState);
    return AfxComCall([&] {
        // Lives inside the lambda, so both references are given back before an exception, such as
        // the one check throws, reaches AfxComCall.
        CCodeGeneratorDriver driver(host, control);
        m_pThis->WriteCode(driver);
        return S_OK;
    });
}

// Walks the control's description table; with the driver as sink, each row comes back as one of
// its Put, Child, Item, Call or PutIndexed calls.
void CQel3dCtrl::WriteCode(QelCodeSink& sink) { qel_write_code(description, this, sink); }
// }====
