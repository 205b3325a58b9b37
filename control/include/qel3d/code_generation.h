// code_generation.h - the interfaces through which a design environment
// asks the chart control to describe its settings as program code.
//
// The environment hands IPersistCode::GenerateCode its code generator (an
// ICodeGeneratorHost) and an object of its own that stands for the
// control. The control writes nothing itself: it declares variables for
// its child objects, fetches them by property gets and puts property
// values, all as calls of the generator, which makes of them what code it
// likes. An enumerated value is put as an IEnumerator, so that the code
// can name the constant.
//
// Ownership follows COM: names are the caller's (wide, terminated); the
// object DeclareObject answers carries one reference for the caller;
// GetConstantName's text is a copy in task memory (CoTaskMemFree).
#pragma once

#include "qel3d/automation_ids.h"

// The design environment's code generator. The control never asks for it
// by IID; it uses the pointer it is given.
struct ICodeGeneratorHost : IUnknown {
    // A variable `name` of automation type `type_name`; `kind` is always
    // VT_DISPATCH and `initial` an empty VARIANT. `object` gets the host
    // object that stands for the variable.
    virtual HRESULT STDMETHODCALLTYPE DeclareObject(LPCOLESTR name, VARTYPE kind, LPCOLESTR type_name,
                                                    VARIANT* initial, IUnknown** object) = 0;
    // A member access on host object `object`: flags DISPATCH_PROPERTYGET
    // (the value lands in the declared variable `result`) or
    // DISPATCH_PROPERTYPUT (one argument, named DISPID_PROPERTYPUT;
    // `result` null).
    virtual HRESULT STDMETHODCALLTYPE Invoke(IUnknown* object, LPCOLESTR member, WORD flags, DISPPARAMS* params,
                                             IUnknown* result) = 0;
    // Never called by the control.
    virtual HRESULT STDMETHODCALLTYPE Reserved() = 0;
    // Around what is written for one child object.
    virtual HRESULT STDMETHODCALLTYPE BeginBlock() = 0;
    virtual HRESULT STDMETHODCALLTYPE EndBlock() = 0;
};

struct IPersistCode : IPersist {
    // Writes the control's code through `host`, `control` standing for the
    // control. The HRESULT of a failing host call ends the generation and
    // is answered; E_POINTER for a missing host or control object.
    virtual HRESULT STDMETHODCALLTYPE GenerateCode(ICodeGeneratorHost* host, IUnknown* control) = 0;
};

// An enumerated value with the name of its constant ("vk3dFontRotation2D").
struct IEnumerator : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetConstantName(LPOLESTR* name) = 0;   // a fresh copy each call
    virtual HRESULT STDMETHODCALLTYPE GetConstantValue(SHORT* value) = 0;
};
