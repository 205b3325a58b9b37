// chart_stream_fuzz.cpp - the chart archive as a host's stream hands it
// to the control (IPersistStreamInit::Load), on arbitrary bytes.
//
// One control made in this process serves every input: it is reset
// (InitNew), saved, and then given the input. A load that fails must leave
// the chart as it was (it saves the same bytes), drawing as before and no
// exchange still open; a load that succeeds must save an archive that
// loads again and saves the same bytes once more. The seeds are archives
// the control saved (a fresh chart, changed ones, each data layout, data
// kept in a file of its own) and descriptions of every gated version.
//
// The control sits at a design-time site marked safe for scripting and
// initialising, as a careful designer would host a page's control: a
// described DataPath is then not fetched (design time), and a described
// data file is neither read nor written (the untrusted rule), so an input
// reaches no network and no file.
#include "control_module.h"
#include "ctrl.h"
#include "platform/framework/app.h"
#include "platform/ole.h"
#include "platform/user.h"

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// A client site whose ambient properties say design time (UserMode FALSE)
// and nothing else.
struct DesignSite final : IOleClientSite, IDispatch {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!ppv)
            return E_POINTER;
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite))
            *ppv = static_cast<IOleClientSite*>(this);
        else if (IsEqualIID(riid, IID_IDispatch))
            *ppv = static_cast<IDispatch*>(this);
        else
            *ppv = nullptr;
        return *ppv ? S_OK : E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }   // static: never freed
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE SaveObject() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMoniker(DWORD, DWORD, IMoniker** out) override
    {
        if (out)
            *out = nullptr;
        return E_NOTIMPL;
    }
    HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** out) override
    {
        if (out)
            *out = nullptr;
        return E_NOINTERFACE;
    }
    HRESULT STDMETHODCALLTYPE ShowObject() override { return S_OK; }
    HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL) override { return S_OK; }
    HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override
    {
        if (n)
            *n = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override
    {
        return DISP_E_UNKNOWNNAME;
    }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                     UINT*) override
    {
        if (id != DISPID_AMBIENT_USERMODE || !result)
            return DISP_E_MEMBERNOTFOUND;
        result->vt = VT_BOOL;
        result->boolVal = VARIANT_FALSE;
        return S_OK;
    }
};

template <class I> I* query(CQel3dCtrl* control, REFIID iid)
{
    I* p = nullptr;
    if (FAILED(control->GetIDispatch(FALSE)->QueryInterface(iid, (void**)&p)) || !p)
        std::abort();
    return p;
}

// A stream over a copy of `bytes`, at its start.
IStream* stream_of(const uint8_t* data, size_t size)
{
    IStream* s = nullptr;
    if (FAILED(CreateStreamOnHGlobal(nullptr, TRUE, &s)) || !s)
        std::abort();
    ULONG put = 0;
    if (size && (FAILED(s->Write(data, (ULONG)size, &put)) || put != size))
        std::abort();
    LARGE_INTEGER zero = {};
    s->Seek(zero, STREAM_SEEK_SET, nullptr);
    return s;
}

// The control's stream bytes; false when the save fails.
bool save(IPersistStreamInit* persist, Bytes* out)
{
    IStream* s = stream_of(nullptr, 0);
    bool ok = SUCCEEDED(persist->Save(s, FALSE));
    if (ok) {
        HGLOBAL memory = nullptr;
        GetHGlobalFromStream(s, &memory);
        STATSTG stat = {};
        s->Stat(&stat, STATFLAG_NONAME);
        const auto* p = static_cast<const uint8_t*>(GlobalLock(memory));
        out->assign(p, p + stat.cbSize.QuadPart);
        GlobalUnlock(memory);
    }
    s->Release();
    return ok;
}

HRESULT load(IPersistStreamInit* persist, const Bytes& bytes)
{
    IStream* s = stream_of(bytes.data(), bytes.size());
    HRESULT hr = persist->Load(s);
    s->Release();
    return hr;
}

// Made at the first input and kept for the run.
struct Fixture {
    HINSTANCE           resources;   // the control's module file of strings
    CQel3dCtrl*         control;
    IPersistStreamInit* persist;     // one reference

    Fixture()
    {
        resources = LoadLibraryA(QEL3D_CONTROL_RESOURCES);
        if (!resources)
            std::abort();
        // Let go of the module file before the layer's list of modules
        // goes at exit (made by this load, so destroyed after). The
        // control stays, reached from here to the end: what it holds is
        // the platform's, and parts of that are gone by then.
        std::atexit([] { FreeLibrary(instance()->resources); });
        qel_set_control_resources(resources);
        AfxSetResourceHandle(resources);
        control = new CQel3dCtrl;
        static DesignSite site;
        IOleObject* object = query<IOleObject>(control, IID_IOleObject);
        object->SetClientSite(&site);
        object->Release();
        IObjectSafety* safety = query<IObjectSafety>(control, IID_IObjectSafety);
        if (FAILED(safety->SetInterfaceSafetyOptions(IID_IDispatch, 3, 3)))
            std::abort();
        safety->Release();
        persist = query<IPersistStreamInit>(control, IID_IPersistStreamInit);
    }
    static Fixture* instance()
    {
        static Fixture* f = new Fixture;
        return f;
    }
};

// The state every load must leave behind, whatever it read.
void expect_usable(CQel3dCtrl* control, const char* after)
{
    if (control->m_nExchangeDepth != 0 || control->GetIsBatched()) {
        std::fprintf(stderr, "after %s: exchange depth %d, batched %d\n", after, control->m_nExchangeDepth,
                     (int)control->GetIsBatched());
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Fixture& f = *Fixture::instance();
    if (FAILED(f.persist->InitNew()))
        std::abort();
    Bytes before, once, twice;
    if (!save(f.persist, &before))
        std::abort();

    Bytes input(data, data + size);
    HRESULT hr = load(f.persist, input);
    platform_clear_message_boxes();
    expect_usable(f.control, "the input");
    if (FAILED(hr)) {
        if (!save(f.persist, &once) || once != before) {
            std::fprintf(stderr, "a failed load (0x%08x) changed the chart\n", (unsigned)hr);
            std::abort();
        }
        return 0;
    }
    // A chart whose data file may not be written cannot be saved: the
    // save fails, and the chart is still usable.
    if (!save(f.persist, &once)) {
        expect_usable(f.control, "a failed save");
        return 0;
    }
    hr = load(f.persist, once);
    if (FAILED(hr) || !save(f.persist, &twice) || twice != once) {
        size_t at = 0;
        while (at < once.size() && at < twice.size() && once[at] == twice[at])
            at++;
        std::fprintf(stderr, "a saved chart (%zu bytes) does not load back (0x%08x) to the same archive (%zu bytes, "
                     "first difference at %zu)\n", once.size(), (unsigned)hr, twice.size(), at);
        std::abort();
    }
    platform_clear_message_boxes();
    return 0;
}
