// control_test_util.h - a test container for COleControl: a client site
// with in-place activation, a frame that records modal notices, ambient
// properties, and a sink that records events and property changes.
#pragma once

#include "dispatch_test_util.h"
#include "platform/gdi.h"
#include "platform/ole.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace fwtest {

// The event interface of the test control.
inline constexpr IID kTestEventsIid = { 0x5D2C7B31, 0x1E4F, 0x4A8B, { 0x9C, 0x11, 0x6A, 0x2B, 0x3C, 0x4D, 0x5E, 0x10 } };

// An object of the container; reference counts are not used (the test owns it).
template <class... I> struct Unowned : I... {
    // Both counts are constants, so no Release ever deletes the object. It must outlive every
    // interface pointer handed out. One pair serves the whole pack, because a single AddRef
    // overrides the one inherited from each interface.
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
};

// One event or notice as the sink saw it: "Name(arg,arg)".
struct EventSink : IDispatch, IPropertyNotifySink {
    // Events and property notices share this list in order of arrival, so a test can check how the
    // two kinds interleave. Nothing here empties it.
    std::vector<std::string> seen;
    double write_back = 0;   // stored into a double* argument
    bool   cancel = false;   // stored into a VARIANT_BOOL* argument

    // The two bases sit at different addresses, so each branch casts to the base it promises;
    // storing plain this would hand out a wrong vtable. IUnknown resolves to the IDispatch base
    // each time, which keeps the object's COM identity stable. No AddRef is made, since the counts
    // are fixed.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, kTestEventsIid))
            *ppv = static_cast<IDispatch*>(this);
        else if (IsEqualIID(riid, IID_IPropertyNotifySink))
            *ppv = static_cast<IPropertyNotifySink*>(this);
        else {
            *ppv = nullptr;
            // The out pointer is nulled before the failure is returned, so a caller that tests
            // only the pointer does not use a stale one.
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // The name part of an entry is the DISPID in decimal: event 3 without arguments is recorded as
    // "3()". By-reference arguments are marked with an ampersand. The result variant is not
    // written.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS* p, VARIANT*, EXCEPINFO*, UINT*) override
    {
        std::string s = std::to_string(id) + "(";
        // rgvarg stores arguments last first, so counting down gives them in the order of the
        // declaration. The test uses i before the decrement, which keeps the unsigned index from
        // wrapping: with cArgs 2 the body sees 1 and 0, with cArgs 0 it does not run.
        for (UINT i = p->cArgs; i-- > 0;) {
            VARIANT& a = p->rgvarg[i];
            if (a.vt == (VT_BYREF | VT_R8)) {
                // The incoming value goes into the log before write_back replaces it, and it is
                // cut to an int: 2.7 is recorded as "&2".
                s += "&" + std::to_string((int)*a.pdblVal);
                *a.pdblVal = write_back;
            } else if (a.vt == (VT_BYREF | VT_BOOL)) {
                // Only the kind of argument is logged, not the incoming flag. The answer is stored
                // even when cancel is false, so the caller's variable is overwritten either way.
                s += "&bool";
                *a.pboolVal = cancel ? VARIANT_TRUE : VARIANT_FALSE;
            } else if (a.vt == (VT_BYREF | VT_I2)) {
                // Short and string references are only read; the caller finds them unchanged.
                s += "&" + std::to_string(*a.piVal);
            } else if (a.vt == (VT_BYREF | VT_BSTR)) {
                s += "&" + text(*a.pbstrVal);
            } else {
                s += describe(a);
            }
            // Index 0 is the last declared argument, so the comma is left out just there.
            if (i)
                s += ",";
        }
        seen.push_back(s + ")");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnChanged(DISPID id) override
    {
        seen.push_back("changed " + std::to_string(id));
        return S_OK;
    }
    // S_OK permits the change. The request is not recorded, so a property change shows up in the
    // log through OnChanged alone.
    HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID) override { return S_OK; }
};

// The container: one parent window, the site of one control.
struct Container : IOleClientSite, IOleInPlaceSite, IOleInPlaceFrame, IDispatch {
    // Owned by the container: made in the constructor and destroyed with it. GetWindow reports it
    // for the site and for the frame alike.
    HWND window = nullptr;
    // 100 wide and 50 high (110 - 10 by 70 - 20), wholly inside clip, so the default position is
    // not cut off. GetWindowContext copies both rectangles at each call, so a test can change them
    // before activation.
    RECT pos = { 10, 20, 110, 70 };            // where the control goes
    RECT clip = { 0, 0, 400, 300 };
    // Site and frame calls land in one list, so their relative order can be checked. Methods that
    // merely return a status, such as ShowObject, leave no entry.
    std::vector<std::string> calls;            // site and frame calls of note
    // Read anew at each Invoke, so a change takes effect at the next request; nothing here tells
    // the control that it changed.
    BOOL user_mode = FALSE;                    // ambient UserMode
    LONG locale = 0x0407;                      // ambient LocaleID

    Container()
    {
        // The static runs the registration once per process. A second container would otherwise
        // register the same class name again, which fails.
        static const bool registered = [] {
            WNDCLASSA wc = {};
            wc.style = CS_GLOBALCLASS;
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "FwTestContainer";
            return RegisterClassA(&wc) != 0;
        }();
        (void)registered;
        window = CreateWindowExA(0, "FwTestContainer", "container", WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                                 nullptr, nullptr);
    }
    // Destroying a parent also destroys its child windows, so a control still active in this
    // container loses its window here.
    ~Container() { DestroyWindow(window); }

    // Four bases each carry their own IUnknown; the IOleClientSite one stands for the object's
    // identity. IOleWindow is a base of both site and frame, and the site answers for it, with the
    // same GetWindow in either case.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite))
            *ppv = static_cast<IOleClientSite*>(this);
        else if (IsEqualIID(riid, IID_IOleInPlaceSite) || IsEqualIID(riid, IID_IOleWindow))
            *ppv = static_cast<IOleInPlaceSite*>(this);
        else if (IsEqualIID(riid, IID_IOleInPlaceFrame))
            *ppv = static_cast<IOleInPlaceFrame*>(this);
        else if (IsEqualIID(riid, IID_IDispatch))
            *ppv = static_cast<IDispatch*>(this);
        else {
            *ppv = nullptr;
            return E_NOINTERFACE;
        }
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

    // IOleClientSite
    HRESULT STDMETHODCALLTYPE SaveObject() override { calls.push_back("SaveObject"); return S_OK; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer**) override { return E_NOINTERFACE; }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }

    // IOleWindow (site and frame)
    HRESULT STDMETHODCALLTYPE GetWindow(HWND* w) override { *w = window; return S_OK; }
    HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL) override { return S_OK; }

    // IOleInPlaceSite
    HRESULT STDMETHODCALLTYPE CanInPlaceActivate() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceActivate() override { calls.push_back("OnInPlaceActivate"); return S_OK; }
    HRESULT STDMETHODCALLTYPE OnUIActivate() override { calls.push_back("OnUIActivate"); return S_OK; }
    // The container acts as its own frame. A null doc tells the control that the document window
    // and the frame window are the same, so it has one border owner to deal with.
    HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc, LPRECT p,
                                               LPRECT c, OLEINPLACEFRAMEINFO*) override
    {
        *frame = this;
        *doc = nullptr;
        *p = pos;
        *c = clip;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Scroll(SIZE) override { return E_NOTIMPL; }
    // The undoable flag is not part of the entry; both values record the same text.
    HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL) override { calls.push_back("OnUIDeactivate"); return S_OK; }
    HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() override { calls.push_back("OnInPlaceDeactivate"); return S_OK; }
    HRESULT STDMETHODCALLTYPE DiscardUndoState() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE DeactivateAndUndo() override { return S_OK; }
    // The request is recorded only: pos keeps its value and no SetObjectRects call follows, so a
    // test that wants the control moved has to do that itself.
    HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT) override { calls.push_back("OnPosRectChange"); return S_OK; }

    // IOleInPlaceFrame
    HRESULT STDMETHODCALLTYPE GetBorder(LPRECT) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* o, LPCOLESTR) override
    {
        // A null object is how a control withdraws as the active one, so it gets an entry of its
        // own.
        calls.push_back(o ? "SetActiveObject" : "SetActiveObject(null)");
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE InsertMenus(HMENU, OLEMENUGROUPWIDTHS*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetMenu(HMENU, HOLEMENU, HWND) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR) override { return E_NOTIMPL; }
    // A control brackets a modal dialog with FALSE before and TRUE after, so a balanced dialog
    // leaves "EnableModeless(0)" followed by "EnableModeless(1)".
    HRESULT STDMETHODCALLTYPE EnableModeless(BOOL enable) override
    {
        calls.push_back(enable ? "EnableModeless(1)" : "EnableModeless(0)");
        return S_OK;
    }
    // S_FALSE says the frame did not use the keystroke.
    HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG, WORD) override { return S_FALSE; }

    // IDispatch: the ambient properties
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override { *n = 0; return S_OK; }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    // The DISPID alone selects the answer. The result pointer must be valid for the known ids, as
    // it is written without a check.
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* r, EXCEPINFO*, UINT*) override
    {
        switch (id) {
        case DISPID_AMBIENT_USERMODE:
            r->vt = VT_BOOL;
            // VARIANT_TRUE is -1 while a BOOL is usually 1, so the flag is translated, not copied.
            r->boolVal = user_mode ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        case DISPID_AMBIENT_LOCALEID:
            r->vt = VT_I4;
            r->lVal = locale;
            return S_OK;
        case DISPID_AMBIENT_DISPLAYNAME:
            r->vt = VT_BSTR;
            // Each request allocates a new string, which the caller owns and frees, normally
            // through VariantClear.
            r->bstrVal = SysAllocString(u"Chart1");
            return S_OK;
        default:
            // Tells the control that this ambient property is not offered, which leaves it to its
            // own default.
            return DISP_E_MEMBERNOTFOUND;
        }
    }
};

}  // namespace fwtest
