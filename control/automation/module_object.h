// module_object.h - how this module tells its own automation objects from
// anybody else's: a private interface every object of the module answers.
//
// A page is handed an IUnknown by its frame and must find the control
// behind it. A cast of a foreign pointer would be a guess; instead the
// object is asked for IQelModuleObject, whose token must be this module's
// own (a program or another module that links the same classes has a
// token of its own), and which names the C++ object. A model object that
// lost its control (detached) names no control.
#pragma once

#include "platform/framework/cmdtarget.h"

class CQel3dCtrl;

// {D1B0E4A7-5C3F-4E62-9A1B-7F3C2E8D4A10}: never registered, never in the type library.
constexpr IID IID_IQelModuleObject = { 0xD1B0E4A7, 0x5C3F, 0x4E62, { 0x9A, 0x1B, 0x7F, 0x3C, 0x2E, 0x8D, 0x4A, 0x10 } };

struct IQelModuleObject : IUnknown {
    // The address of a static of the module that made the object.
    virtual const void* STDMETHODCALLTYPE GetModuleToken() = 0;
    // The control the object belongs to (the control itself for the
    // control); null when detached.
    virtual CQel3dCtrl* STDMETHODCALLTYPE GetOwningControl() = 0;
};

// This module's token.
const void* qel_module_token();

// The nested interface of an object of this module; `Outer` answers
// GetControl() (the control answers itself).
template <class Outer> struct QelModuleObject : AfxInterface<Outer, IQelModuleObject> {
    using AfxInterface<Outer, IQelModuleObject>::AfxInterface;
    const void* STDMETHODCALLTYPE GetModuleToken() override { return qel_module_token(); }
    CQel3dCtrl* STDMETHODCALLTYPE GetOwningControl() override { return this->m_pThis->GetOwningControl(); }
};

// The live control behind `object` when it is an object of this module
// (the control or an object of its model with its control); else null.
// No reference is added.
CQel3dCtrl* qel_module_control_of(IUnknown* object);
