// codegen.h - code generation: the driver that turns each statement an
// object writes into calls of the design environment's code generator,
// the enumerator that carries a constant's name, the child step every
// object-valued member takes, and the constant writers.
//
// The driver is the QelCodeSink the description loops write to (members.h):
// a row's rule picks the operation (kDifferent: only when the value differs
// from its default, compared exactly, NaN never equal; kAlways; kEnum: the
// enumeration's constant writer). Every put is one Invoke on the current
// host object with one argument named DISPID_PROPERTYPUT. A host call that
// fails throws COleException with its HRESULT, which ends the generation.
//
// References: the driver holds one on the host and one on the current
// object; SetCurrent hands the previous one to the caller.
#pragma once

#include "automation/qel_cmdtarget.h"
#include "qel3d/code_generation.h"

// {==== the driver
class CCodeGeneratorDriver : public QelCodeSink {
public:
    // `host` and `current` (both non-null) get one reference each.
    CCodeGeneratorDriver(ICodeGeneratorHost* host, IUnknown* current);
    ~CCodeGeneratorDriver() override;
    CCodeGeneratorDriver(const CCodeGeneratorDriver&) = delete;
    CCodeGeneratorDriver& operator=(const CCodeGeneratorDriver&) = delete;

    // {== puts on the current object
    void PutLong(LPCTSTR name, LONG value, LONG def);
    void PutDouble(LPCTSTR name, double value, double def);
    void PutBool(LPCTSTR name, BOOL value, BOOL def);
    void PutString(LPCTSTR name, LPCTSTR value, LPCTSTR def);   // null equals ""
    void PutLongAlways(LPCTSTR name, LONG value);
    void PutDoubleAlways(LPCTSTR name, double value);
    void PutBoolAlways(LPCTSTR name, BOOL value);
    void PutShortAlways(LPCTSTR name, short value);
    void PutCurrencyAlways(LPCTSTR name, CY value);
    void PutStringAlways(LPCTSTR name, LPCTSTR value);
    // A new IEnumerator carrying `constant` and `value`.
    void PutEnum(LPCTSTR name, LPCTSTR constant, short value);
    // Any value, as it is (VT_BOOL, VT_I2, VT_I4, VT_R8, VT_CY, VT_BSTR, VT_UNKNOWN).
    void PutValue(LPCTSTR name, const VARIANT& value);
    // }==

    // {== objects
    // A declared variable (kind VT_DISPATCH, no initial value), with one
    // reference for the caller; E_POINTER when the host answers none.
    IUnknown* DeclareObject(LPCTSTR name, LPCTSTR type_name);
    // A property get of `member` on the current object into `into`.
    void GetInto(LPCTSTR member, IUnknown* into);
    // Any member access on the current object, result into `into` or none.
    void InvokeMember(LPCTSTR member, WORD flags, DISPPARAMS* params, IUnknown* into);
    void BeginBlock();
    void EndBlock();
    // Makes `object` current (adding a reference) and hands back the
    // previous one with its reference.
    IUnknown* SetCurrent(IUnknown* object);
    // }==

    // {== QelCodeSink
    void Put(const char* name, const VARIANT& value, const QelCode& rule) override;
    void Child(const char* name, CQelCmdTarget* child) override;
    void Item(const char* name, const VARIANT* args, UINT count, CQelCmdTarget* item) override;
    void Call(const char* name, const VARIANT* args, UINT count, CQelCmdTarget* item) override;
    // One Invoke on the current object, the value named DISPID_PROPERTYPUT.
    void PutIndexed(const char* name, const VARIANT* args, UINT count) override;
    // }==

private:
    void check(HRESULT hr);   // throws COleException for a failure

    ICodeGeneratorHost* m_pHost;      // one reference
    IUnknown*           m_pCurrent;   // one reference: the object whose properties are written
};

// The child step: nothing when `child` is default; else a variable "a" +
// its type name, filled by a property get of `member` (with `args`, for
// a collection's item) on the current object, made current for the
// child's WriteCode between BeginBlock and EndBlock, then the previous
// object current again.
void WriteChildCode(CCodeGeneratorDriver& driver, LPCTSTR member, CQelCmdTarget* child, const VARIANT* args = nullptr,
                    UINT count = 0);
// The same whether or not `child` is default, reached by `member` called
// with `flags` (DISPATCH_PROPERTYGET, or DISPATCH_METHOD for an Add).
void WriteItemCode(CCodeGeneratorDriver& driver, LPCTSTR member, WORD flags, CQelCmdTarget* child,
                   const VARIANT* args, UINT count);
// }====

// {==== the constant writers
// Writes `value` of enumeration `e` as its constant's name, unless it is
// `def`. Throws std::logic_error for an enumeration without a writer
// (qel_has_constant_writer; a kEnum row naming one fails its class's
// table check first).
void qel_write_constant(CCodeGeneratorDriver& driver, QelEnum e, LPCTSTR name, short value, short def);
// }====

// {==== the enumerator
// IEnumerator over a private copy of a constant's name and its value.
// Reference counted (not interlocked: code generation runs on one thread);
// its module stays loaded while it lives.
class CEnumerator final : public IEnumerator {
public:
    // Null when memory runs out.
    static CEnumerator* Create(LPCTSTR name, short value);
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetConstantName(LPOLESTR* name) override;
    HRESULT STDMETHODCALLTYPE GetConstantValue(SHORT* value) override;

private:
    CEnumerator(std::u16string name, short value);
    ~CEnumerator();
    std::u16string     m_name;    // the constant's name
    short              m_value;
    AFX_MODULE_STATE*  m_pModuleState;   // the module kept loaded while the enumerator lives
    ULONG              m_refs = 1;
};
// }====
