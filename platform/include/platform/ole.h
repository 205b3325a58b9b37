// ole.h - the OLE interfaces of the platform layer: connection points and
// change notices, streams and compound-file storages, property bags, the
// persistence interfaces, embedding and in-place activation, drawing,
// controls and their sites, object safety, property pages, and the
// standard font object; with OleTranslateColor.
//
// The interface conventions of com.h hold (documented method order, no
// virtual destructor, no exception crosses). Interfaces that only appear
// as parameter types of methods nobody calls here (IMoniker, IBindCtx,
// IDataObject, IAdviseSink, IEnumSTATDATA) are declared incomplete.
//
// Storages are real compound files (read by other programs): names are at
// most 31 characters, without "/", "\", ":" or "!", compared without
// regard to case. Callers pass STGM_SHARE_EXCLUSIVE for elements as the
// platform requires; it is accepted, not enforced. Revert has no effect:
// a transacted root simply writes nothing until Commit.
//
// [SECTION] records            [SECTION] connection points
// [SECTION] streams and storages [SECTION] property bags
// [SECTION] persistence        [SECTION] embedding and in-place activation
// [SECTION] drawing            [SECTION] controls
// [SECTION] property pages     [SECTION] fonts and colours
// [SECTION] identifiers of our own
#pragma once

#include "platform/com.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

// {==== [SECTION] records
struct LARGE_INTEGER { LONGLONG QuadPart; };
struct ULARGE_INTEGER { ULONGLONG QuadPart; };
struct POINTL { LONG x, y; };
struct POINTF { FLOAT x, y; };
struct RECTL { LONG left, top, right, bottom; };
typedef SIZE SIZEL;
typedef SIZEL* LPSIZEL;
typedef RECTL* LPRECTL;
typedef const RECTL* LPCRECTL;
typedef RECT BORDERWIDTHS;
typedef const RECT* LPCBORDERWIDTHS;
typedef HGLOBAL HOLEMENU;
PLATFORM_DECLARE_HANDLE(HACCEL);
typedef DWORD OLE_COLOR;    // a COLORREF, or 0x80000000 | system colour index
typedef UINT  OLE_HANDLE;   // a handle's low 32 bits
typedef LONG  OLE_XPOS_PIXELS, OLE_YPOS_PIXELS;
typedef OLECHAR** SNB;
struct CAUUID { ULONG cElems; GUID* pElems; };   // pElems in task memory, the caller's
struct DVTARGETDEVICE {
    DWORD tdSize;
    WORD  tdDriverNameOffset, tdDeviceNameOffset, tdPortNameOffset, tdExtDevmodeOffset;
    BYTE  tdData[1];
};
struct IMoniker;
struct IBindCtx;
struct IDataObject;
struct IAdviseSink;
struct IEnumSTATDATA;
// }====

// {==== [SECTION] connection points
// Cookies are never 0; Unadvise of an unknown cookie is
// CONNECT_E_NOCONNECTION. A sink is held (one reference) while advised.
struct IConnectionPointContainer;
struct IConnectionPoint : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetConnectionInterface(IID* iid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetConnectionPointContainer(IConnectionPointContainer** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE Advise(IUnknown* sink, DWORD* cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumConnections(struct IEnumConnections** out) = 0;
};
struct IEnumConnectionPoints : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG celt, IConnectionPoint** rgcp, ULONG* fetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IEnumConnectionPoints** out) = 0;
};
struct IConnectionPointContainer : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE EnumConnectionPoints(IEnumConnectionPoints** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindConnectionPoint(REFIID riid, IConnectionPoint** out) = 0;
};
struct CONNECTDATA {
    IUnknown* pUnk;       // one reference, the receiver's to release
    DWORD     dwCookie;
};
struct IEnumConnections : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG celt, CONNECTDATA* rgcd, ULONG* fetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IEnumConnections** out) = 0;
};
struct IPropertyNotifySink : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnChanged(DISPID id) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID id) = 0;   // S_FALSE refuses the change
};
struct IProvideClassInfo : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetClassInfo(ITypeInfo** out) = 0;
};
constexpr IID IID_IProvideClassInfo         = { 0xB196B283, 0xBAB4, 0x101A, { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };
constexpr IID IID_IConnectionPointContainer = { 0xB196B284, 0xBAB4, 0x101A, { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };
constexpr IID IID_IEnumConnectionPoints     = { 0xB196B285, 0xBAB4, 0x101A, { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };
constexpr IID IID_IConnectionPoint          = { 0xB196B286, 0xBAB4, 0x101A, { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };
constexpr IID IID_IEnumConnections          = { 0xB196B287, 0xBAB4, 0x101A, { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };
constexpr IID IID_IPropertyNotifySink       = { 0x9BFBBC02, 0xEFF1, 0x101A, { 0x84, 0xED, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };
// }====

// {==== [SECTION] streams and storages
#define STGM_READ             0x00000000
#define STGM_WRITE            0x00000001
#define STGM_READWRITE        0x00000002
#define STGM_SHARE_DENY_NONE  0x00000040
#define STGM_SHARE_DENY_READ  0x00000030
#define STGM_SHARE_DENY_WRITE 0x00000020
#define STGM_SHARE_EXCLUSIVE  0x00000010
#define STGM_DIRECT           0x00000000
#define STGM_TRANSACTED       0x00010000
#define STGM_FAILIFTHERE      0x00000000
#define STGM_CREATE           0x00001000
#define STGM_CONVERT          0x00020000
#define STGM_DELETEONRELEASE  0x04000000
#define STGTY_STORAGE   1
#define STGTY_STREAM    2
#define STGTY_LOCKBYTES 3
#define STGTY_PROPERTY  4
#define STREAM_SEEK_SET 0
#define STREAM_SEEK_CUR 1
#define STREAM_SEEK_END 2
#define STATFLAG_DEFAULT 0
#define STATFLAG_NONAME  1
#define STGC_DEFAULT     0
#define STGC_OVERWRITE   1
#define STGC_ONLYIFCURRENT 2
#define LOCK_WRITE     1
#define LOCK_EXCLUSIVE 2
#define LOCK_ONLYONCE  4
// pwcsName is task memory, the caller's (unless STATFLAG_NONAME).
struct STATSTG {
    LPOLESTR       pwcsName;
    DWORD          type;              // STGTY_...
    ULARGE_INTEGER cbSize;            // [bytes]; streams and lock bytes
    FILETIME       mtime, ctime, atime;
    DWORD          grfMode;           // STGM_... it was opened with
    DWORD          grfLocksSupported;
    CLSID          clsid;             // storages: the class set by SetClass
    DWORD          grfStateBits;
    DWORD          reserved;
};

struct ISequentialStream : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Read(void* buf, ULONG bytes, ULONG* read) = 0;   // S_FALSE never; short at the end
    virtual HRESULT STDMETHODCALLTYPE Write(const void* buf, ULONG bytes, ULONG* written) = 0;
};
struct IStream : ISequentialStream {
    virtual HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) = 0;
    virtual HRESULT STDMETHODCALLTYPE CopyTo(IStream* dest, ULARGE_INTEGER bytes, ULARGE_INTEGER* read,
                                             ULARGE_INTEGER* written) = 0;
    virtual HRESULT STDMETHODCALLTYPE Commit(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Revert() = 0;
    virtual HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER bytes, DWORD type) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER bytes, DWORD type) = 0;
    virtual HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IStream** out) = 0;
};
typedef IStream* LPSTREAM;
struct IEnumSTATSTG : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG celt, STATSTG* rgelt, ULONG* fetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IEnumSTATSTG** out) = 0;
};
struct IStorage : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateStream(const OLECHAR* name, DWORD mode, DWORD reserved1, DWORD reserved2,
                                                   IStream** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenStream(const OLECHAR* name, void* reserved1, DWORD mode, DWORD reserved2,
                                                 IStream** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateStorage(const OLECHAR* name, DWORD mode, DWORD reserved1,
                                                    DWORD reserved2, IStorage** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE OpenStorage(const OLECHAR* name, IStorage* priority, DWORD mode, SNB exclude,
                                                  DWORD reserved, IStorage** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE CopyTo(DWORD exclude_count, const IID* exclude_iids, SNB exclude,
                                             IStorage* dest) = 0;
    virtual HRESULT STDMETHODCALLTYPE MoveElementTo(const OLECHAR* name, IStorage* dest, const OLECHAR* new_name,
                                                    DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Commit(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE Revert() = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumElements(DWORD reserved1, void* reserved2, DWORD reserved3,
                                                   IEnumSTATSTG** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE DestroyElement(const OLECHAR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE RenameElement(const OLECHAR* old_name, const OLECHAR* new_name) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetElementTimes(const OLECHAR* name, const FILETIME* ctime,
                                                      const FILETIME* atime, const FILETIME* mtime) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetClass(REFCLSID clsid) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetStateBits(DWORD bits, DWORD mask) = 0;
    virtual HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) = 0;
};
typedef IStorage* LPSTORAGE;
struct ILockBytes : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ReadAt(ULARGE_INTEGER offset, void* buf, ULONG bytes, ULONG* read) = 0;
    virtual HRESULT STDMETHODCALLTYPE WriteAt(ULARGE_INTEGER offset, const void* buf, ULONG bytes,
                                              ULONG* written) = 0;
    virtual HRESULT STDMETHODCALLTYPE Flush() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER bytes, DWORD type) = 0;
    virtual HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER bytes, DWORD type) = 0;
    virtual HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) = 0;
};
constexpr IID IID_IStorage = PLATFORM_COM_IID(0x0000000B);
constexpr IID IID_IStream  = PLATFORM_COM_IID(0x0000000C);

// A stream over a global memory block (platform/kernel.h): NULL makes a
// new moveable block. The stream's size is the block's; writing past it
// grows the block. `delete_on_release` frees the block with the stream.
HRESULT  CreateStreamOnHGlobal(HGLOBAL mem, BOOL delete_on_release, IStream** out);
HRESULT  GetHGlobalFromStream(IStream* stream, HGLOBAL* mem);   // E_INVALIDARG for other streams
// A stream over a file: STGM_READ opens an existing one, STGM_CREATE makes
// or truncates one, STGM_WRITE / READWRITE without CREATE opens for
// writing. STG_E_FILENOTFOUND, STG_E_ACCESSDENIED otherwise.
HRESULT  SHCreateStreamOnFileA(LPCSTR path, DWORD mode, IStream** out);
// Lock bytes over a global memory block, as above.
HRESULT  CreateILockBytesOnHGlobal(HGLOBAL mem, BOOL delete_on_release, ILockBytes** out);
HRESULT  GetHGlobalFromILockBytes(ILockBytes* bytes, HGLOBAL* mem);
// Compound files. A storage opened for writing is written out by the
// root's Commit and by its last Release (changes are made in memory
// until then); StgOpenStorage reads the whole file. A file that is no
// compound file gives STG_E_INVALIDHEADER (STG_E_FILENOTFOUND when
// missing). STGM_CREATE replaces an existing file, without it
// StgCreateDocfile refuses one with STG_E_FILEALREADYEXISTS; a NULL name
// makes a storage in memory only.
HRESULT  StgCreateDocfile(const OLECHAR* name, DWORD mode, DWORD reserved, IStorage** out);
HRESULT  StgOpenStorage(const OLECHAR* name, IStorage* priority, DWORD mode, SNB exclude, DWORD reserved,
                        IStorage** out);
HRESULT  StgCreateDocfileOnILockBytes(ILockBytes* bytes, DWORD mode, DWORD reserved, IStorage** out);
HRESULT  StgOpenStorageOnILockBytes(ILockBytes* bytes, IStorage* priority, DWORD mode, SNB exclude,
                                    DWORD reserved, IStorage** out);
HRESULT  ReadClassStg(IStorage* storage, CLSID* clsid);
HRESULT  WriteClassStg(IStorage* storage, REFCLSID clsid);
// The 16 bytes of a class ID in a stream (Data1..3 little-endian, Data4).
HRESULT  ReadClassStm(IStream* stream, CLSID* clsid);
HRESULT  WriteClassStm(IStream* stream, REFCLSID clsid);
// }====

// {==== [SECTION] property bags
struct IErrorLog : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE AddError(LPCOLESTR property, EXCEPINFO* excep) = 0;
};
// Read: *value's vt asks for a type (VT_EMPTY: as stored); the value is
// the caller's. E_INVALIDARG for a name not in the bag.
struct IPropertyBag : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Read(LPCOLESTR name, VARIANT* value, IErrorLog* log) = 0;
    virtual HRESULT STDMETHODCALLTYPE Write(LPCOLESTR name, VARIANT* value) = 0;
};
constexpr IID IID_IPropertyBag = { 0x55272A00, 0x42CB, 0x11CE, { 0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51 } };
constexpr IID IID_IErrorLog    = { 0x3127CA40, 0x446E, 0x11CE, { 0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51 } };
// }====

// {==== [SECTION] persistence
struct IPersist : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) = 0;
};
struct IPersistStream : IPersist {
    virtual HRESULT STDMETHODCALLTYPE IsDirty() = 0;   // S_OK dirty, S_FALSE clean
    virtual HRESULT STDMETHODCALLTYPE Load(IStream* stream) = 0;
    virtual HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clear_dirty) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) = 0;
};
struct IPersistStreamInit : IPersist {
    virtual HRESULT STDMETHODCALLTYPE IsDirty() = 0;
    virtual HRESULT STDMETHODCALLTYPE Load(IStream* stream) = 0;
    virtual HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clear_dirty) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) = 0;
    virtual HRESULT STDMETHODCALLTYPE InitNew() = 0;
};
struct IPersistStorage : IPersist {
    virtual HRESULT STDMETHODCALLTYPE IsDirty() = 0;
    virtual HRESULT STDMETHODCALLTYPE InitNew(IStorage* storage) = 0;
    virtual HRESULT STDMETHODCALLTYPE Load(IStorage* storage) = 0;
    virtual HRESULT STDMETHODCALLTYPE Save(IStorage* storage, BOOL same_as_load) = 0;
    virtual HRESULT STDMETHODCALLTYPE SaveCompleted(IStorage* storage) = 0;
    virtual HRESULT STDMETHODCALLTYPE HandsOffStorage() = 0;
};
struct IPersistPropertyBag : IPersist {
    virtual HRESULT STDMETHODCALLTYPE InitNew() = 0;
    virtual HRESULT STDMETHODCALLTYPE Load(IPropertyBag* bag, IErrorLog* log) = 0;
    virtual HRESULT STDMETHODCALLTYPE Save(IPropertyBag* bag, BOOL clear_dirty, BOOL save_all) = 0;
};
struct IPersistHistory : IPersist {
    virtual HRESULT STDMETHODCALLTYPE LoadHistory(IStream* stream, IBindCtx* context) = 0;
    virtual HRESULT STDMETHODCALLTYPE SaveHistory(IStream* stream) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetPositionCookie(DWORD cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPositionCookie(DWORD* cookie) = 0;
};
constexpr IID IID_IPersistStream      = PLATFORM_COM_IID(0x00000109);
constexpr IID IID_IPersistStorage     = PLATFORM_COM_IID(0x0000010A);
constexpr IID IID_IPersist            = PLATFORM_COM_IID(0x0000010C);
constexpr IID IID_IPersistStreamInit  = { 0x7FD52380, 0x4E07, 0x101B, { 0xAE, 0x2D, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13 } };
constexpr IID IID_IPersistPropertyBag = { 0x37D84F60, 0x42CB, 0x11CE, { 0x81, 0x35, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51 } };
// }====

// {==== [SECTION] embedding and in-place activation
#define OLEIVERB_PRIMARY          0
#define OLEIVERB_SHOW            (-1)
#define OLEIVERB_OPEN            (-2)
#define OLEIVERB_HIDE            (-3)
#define OLEIVERB_UIACTIVATE      (-4)
#define OLEIVERB_INPLACEACTIVATE (-5)
#define OLEIVERB_DISCARDUNDOSTATE (-6)
#define OLEIVERB_PROPERTIES      (-7)
#define OLECLOSE_SAVEIFDIRTY 0
#define OLECLOSE_NOSAVE      1
#define OLECLOSE_PROMPTSAVE  2
#define USERCLASSTYPE_FULL    1
#define USERCLASSTYPE_SHORT   2
#define USERCLASSTYPE_APPNAME 3
#define OLEMISC_RECOMPOSEONRESIZE      0x1
#define OLEMISC_CANTLINKINSIDE         0x10
#define OLEMISC_INSIDEOUT              0x80
#define OLEMISC_ACTIVATEWHENVISIBLE    0x100
#define OLEMISC_SETCLIENTSITEFIRST     0x20000
#define OLEWHICHMK_CONTAINER 1
#define OLEWHICHMK_OBJREL    2
#define OLEWHICHMK_OBJFULL   3
struct OLEVERB {
    LONG     lVerb;
    LPOLESTR lpszVerbName;   // task memory, the receiver's
    DWORD    fuFlags;
    DWORD    grfAttribs;
};
typedef OLEVERB* LPOLEVERB;
struct IEnumOLEVERB : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG celt, OLEVERB* rgelt, ULONG* fetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IEnumOLEVERB** out) = 0;
};
struct IParseDisplayName : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE ParseDisplayName(IBindCtx* context, LPOLESTR name, ULONG* eaten,
                                                       IMoniker** out) = 0;
};
struct IOleContainer : IParseDisplayName {
    virtual HRESULT STDMETHODCALLTYPE EnumObjects(DWORD flags, IEnumUnknown** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockContainer(BOOL lock) = 0;
};
struct IOleClientSite : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SaveObject() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, IMoniker** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetContainer(IOleContainer** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowObject() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnShowWindow(BOOL show) = 0;
    virtual HRESULT STDMETHODCALLTYPE RequestNewObjectLayout() = 0;
};
struct IOleObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetClientSite(IOleClientSite* site) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClientSite(IOleClientSite** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHostNames(LPCOLESTR app, LPCOLESTR object) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close(DWORD save_option) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMoniker(DWORD which, IMoniker* moniker) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMoniker(DWORD assign, DWORD which, IMoniker** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE InitFromData(IDataObject* data, BOOL creation, DWORD reserved) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetClipboardData(DWORD reserved, IDataObject** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE DoVerb(LONG verb, LPMSG msg, IOleClientSite* site, LONG index, HWND parent,
                                             LPCRECT pos) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumVerbs(IEnumOLEVERB** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE Update() = 0;
    virtual HRESULT STDMETHODCALLTYPE IsUpToDate() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUserClassID(CLSID* clsid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetUserType(DWORD form, LPOLESTR* name) = 0;   // task memory
    virtual HRESULT STDMETHODCALLTYPE SetExtent(DWORD aspect, SIZEL* size) = 0;      // HIMETRIC
    virtual HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, SIZEL* size) = 0;
    virtual HRESULT STDMETHODCALLTYPE Advise(IAdviseSink* sink, DWORD* cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unadvise(DWORD cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnumAdvise(IEnumSTATDATA** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMiscStatus(DWORD aspect, DWORD* status) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetColorScheme(LOGPALETTE* palette) = 0;
};
struct IOleWindow : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetWindow(HWND* wnd) = 0;
    virtual HRESULT STDMETHODCALLTYPE ContextSensitiveHelp(BOOL enter) = 0;
};
struct IOleInPlaceObject : IOleWindow {
    virtual HRESULT STDMETHODCALLTYPE InPlaceDeactivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE UIDeactivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE SetObjectRects(LPCRECT pos, LPCRECT clip) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReactivateAndUndo() = 0;
};
struct IOleInPlaceUIWindow;
struct IOleInPlaceActiveObject : IOleWindow {
    virtual HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG msg) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnFrameWindowActivate(BOOL active) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnDocWindowActivate(BOOL active) = 0;
    virtual HRESULT STDMETHODCALLTYPE ResizeBorder(LPCRECT border, IOleInPlaceUIWindow* window, BOOL frame) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnableModeless(BOOL enable) = 0;
};
struct IOleInPlaceUIWindow : IOleWindow {
    virtual HRESULT STDMETHODCALLTYPE GetBorder(LPRECT border) = 0;
    virtual HRESULT STDMETHODCALLTYPE RequestBorderSpace(LPCBORDERWIDTHS widths) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetBorderSpace(LPCBORDERWIDTHS widths) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetActiveObject(IOleInPlaceActiveObject* object, LPCOLESTR name) = 0;
};
struct OLEMENUGROUPWIDTHS { LONG width[6]; };
struct IOleInPlaceFrame : IOleInPlaceUIWindow {
    virtual HRESULT STDMETHODCALLTYPE InsertMenus(HMENU menu, OLEMENUGROUPWIDTHS* widths) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetMenu(HMENU menu, HOLEMENU ole_menu, HWND active_object) = 0;
    virtual HRESULT STDMETHODCALLTYPE RemoveMenus(HMENU menu) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetStatusText(LPCOLESTR text) = 0;
    virtual HRESULT STDMETHODCALLTYPE EnableModeless(BOOL enable) = 0;
    virtual HRESULT STDMETHODCALLTYPE TranslateAccelerator(LPMSG msg, WORD id) = 0;
};
struct OLEINPLACEFRAMEINFO {
    UINT   cb;
    BOOL   fMDIApp;
    HWND   hwndFrame;
    HACCEL haccel;
    UINT   cAccelEntries;
};
struct IOleInPlaceSite : IOleWindow {
    virtual HRESULT STDMETHODCALLTYPE CanInPlaceActivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnInPlaceActivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnUIActivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetWindowContext(IOleInPlaceFrame** frame, IOleInPlaceUIWindow** doc,
                                                       LPRECT pos, LPRECT clip, OLEINPLACEFRAMEINFO* info) = 0;
    virtual HRESULT STDMETHODCALLTYPE Scroll(SIZE extent) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnUIDeactivate(BOOL undoable) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnInPlaceDeactivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE DiscardUndoState() = 0;
    virtual HRESULT STDMETHODCALLTYPE DeactivateAndUndo() = 0;
    virtual HRESULT STDMETHODCALLTYPE OnPosRectChange(LPCRECT pos) = 0;
};
constexpr IID IID_IOleObject              = PLATFORM_COM_IID(0x00000112);
constexpr IID IID_IOleInPlaceObject       = PLATFORM_COM_IID(0x00000113);
constexpr IID IID_IOleWindow              = PLATFORM_COM_IID(0x00000114);
constexpr IID IID_IOleInPlaceActiveObject = PLATFORM_COM_IID(0x00000117);
constexpr IID IID_IOleClientSite          = PLATFORM_COM_IID(0x00000118);
constexpr IID IID_IOleInPlaceSite         = PLATFORM_COM_IID(0x00000119);
// }====

// {==== [SECTION] drawing
#define DVASPECT_CONTENT   1
#define DVASPECT_THUMBNAIL 2
#define DVASPECT_ICON      4
#define DVASPECT_DOCPRINT  8
#define VIEWSTATUS_OPAQUE      1
#define VIEWSTATUS_SOLIDBKGND  2
#define HITRESULT_OUTSIDE 0
#define HITRESULT_TRANSPARENT 1
#define HITRESULT_CLOSE   2
#define HITRESULT_HIT     3
#define DVEXTENT_CONTENT  0
#define DVEXTENT_INTEGRAL 1
struct DVEXTENTINFO { ULONG cb; DWORD dwExtentMode; SIZEL sizelProposed; };
typedef BOOL (STDAPICALLTYPE* PFN_DRAW_CONTINUE)(ULONG_PTR);
struct IViewObject : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Draw(DWORD aspect, LONG index, void* aspect_info, DVTARGETDEVICE* target,
                                           HDC target_info, HDC draw, LPCRECTL bounds, LPCRECTL window_bounds,
                                           PFN_DRAW_CONTINUE keep_going, ULONG_PTR keep_going_arg) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetColorSet(DWORD aspect, LONG index, void* aspect_info,
                                                  DVTARGETDEVICE* target, HDC target_info,
                                                  LOGPALETTE** colors) = 0;   // task memory
    virtual HRESULT STDMETHODCALLTYPE Freeze(DWORD aspect, LONG index, void* aspect_info, DWORD* cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE Unfreeze(DWORD cookie) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetAdvise(DWORD aspects, DWORD flags, IAdviseSink* sink) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetAdvise(DWORD* aspects, DWORD* flags, IAdviseSink** sink) = 0;
};
struct IViewObject2 : IViewObject {
    virtual HRESULT STDMETHODCALLTYPE GetExtent(DWORD aspect, LONG index, DVTARGETDEVICE* target, LPSIZEL size) = 0;
};
struct IViewObjectEx : IViewObject2 {
    virtual HRESULT STDMETHODCALLTYPE GetRect(DWORD aspect, LPRECTL rect) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetViewStatus(DWORD* status) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryHitPoint(DWORD aspect, LPCRECT bounds, POINT at, LONG close_hint,
                                                    DWORD* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryHitRect(DWORD aspect, LPCRECT bounds, LPCRECT rect, LONG close_hint,
                                                   DWORD* result) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNaturalExtent(DWORD aspect, LONG index, DVTARGETDEVICE* target,
                                                       HDC target_info, DVEXTENTINFO* info, LPSIZEL size) = 0;
};
constexpr IID IID_IViewObject  = PLATFORM_COM_IID(0x0000010D);
constexpr IID IID_IViewObject2 = PLATFORM_COM_IID(0x00000127);
// }====

// {==== [SECTION] controls
#define CTRLINFO_EATS_RETURN 1
#define CTRLINFO_EATS_ESCAPE 2
#define XFORMCOORDS_POSITION            0x1
#define XFORMCOORDS_SIZE                0x2
#define XFORMCOORDS_HIMETRICTOCONTAINER 0x4
#define XFORMCOORDS_CONTAINERTOHIMETRIC 0x8
#define INTERFACESAFE_FOR_UNTRUSTED_CALLER 0x1
#define INTERFACESAFE_FOR_UNTRUSTED_DATA   0x2
struct CONTROLINFO { ULONG cb; HACCEL hAccel; USHORT cAccel; DWORD dwFlags; };
struct IOleControl : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetControlInfo(CONTROLINFO* info) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnMnemonic(MSG* msg) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnAmbientPropertyChange(DISPID id) = 0;
    virtual HRESULT STDMETHODCALLTYPE FreezeEvents(BOOL freeze) = 0;
};
struct IOleControlSite : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnControlInfoChanged() = 0;
    virtual HRESULT STDMETHODCALLTYPE LockInPlaceActive(BOOL lock) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetExtendedControl(IDispatch** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE TransformCoords(POINTL* himetric, POINTF* container, DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* msg, DWORD modifiers) = 0;
    virtual HRESULT STDMETHODCALLTYPE OnFocus(BOOL got) = 0;
    virtual HRESULT STDMETHODCALLTYPE ShowPropertyFrame() = 0;
};
struct IObjectSafety : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetInterfaceSafetyOptions(REFIID riid, DWORD* supported, DWORD* enabled) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetInterfaceSafetyOptions(REFIID riid, DWORD mask, DWORD enabled) = 0;
};
constexpr IID IID_IOleControl     = { 0xB196B288, 0xBAB4, 0x101A, { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };
constexpr IID IID_IOleControlSite = { 0xB196B289, 0xBAB4, 0x101A, { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };
constexpr IID IID_IObjectSafety   = { 0xCB5BDC81, 0x93C1, 0x11CF, { 0x8F, 0x20, 0x00, 0x80, 0x5F, 0x2C, 0xD0, 0x64 } };
// }====

// {==== [SECTION] property pages
#define PROPPAGESTATUS_DIRTY    0x1
#define PROPPAGESTATUS_VALIDATE 0x2
#define PROPPAGESTATUS_CLEAN    0x4
// The strings are task memory, the receiver's.
struct PROPPAGEINFO {
    ULONG    cb;
    LPOLESTR pszTitle;
    SIZE     size;          // [pixels]
    LPOLESTR pszDocString;
    LPOLESTR pszHelpFile;
    DWORD    dwHelpContext;
};
struct ISpecifyPropertyPages : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetPages(CAUUID* pages) = 0;
};
struct IPropertyPageSite : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLocaleID(LCID* lcid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPageContainer(IUnknown** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* msg) = 0;
};
struct IPropertyPage : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetPageSite(IPropertyPageSite* site) = 0;
    virtual HRESULT STDMETHODCALLTYPE Activate(HWND parent, LPCRECT rect, BOOL modal) = 0;
    virtual HRESULT STDMETHODCALLTYPE Deactivate() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetPageInfo(PROPPAGEINFO* info) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetObjects(ULONG count, IUnknown** objects) = 0;
    virtual HRESULT STDMETHODCALLTYPE Show(UINT cmd_show) = 0;
    virtual HRESULT STDMETHODCALLTYPE Move(LPCRECT rect) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsPageDirty() = 0;
    virtual HRESULT STDMETHODCALLTYPE Apply() = 0;
    virtual HRESULT STDMETHODCALLTYPE Help(LPCOLESTR help_dir) = 0;
    virtual HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* msg) = 0;
};
struct IPropertyPage2 : IPropertyPage {
    virtual HRESULT STDMETHODCALLTYPE EditProperty(DISPID id) = 0;
};
constexpr IID IID_ISpecifyPropertyPages = { 0xB196B28B, 0xBAB4, 0x101A, { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };
constexpr IID IID_IPropertyPageSite     = { 0xB196B28C, 0xBAB4, 0x101A, { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };
constexpr IID IID_IPropertyPage         = { 0xB196B28D, 0xBAB4, 0x101A, { 0xB6, 0x9C, 0x00, 0xAA, 0x00, 0x34, 0x1D, 0x07 } };
constexpr IID IID_IPropertyPage2        = { 0x01E44665, 0x24AC, 0x101B, { 0x84, 0xED, 0x08, 0x00, 0x2B, 0x2E, 0xC7, 0x13 } };

// The property frame: a modal dialog with one tab per page, OK, Cancel,
// Apply and Help, run by the platform's modal loop (PLATFORM_MODAL_FRAME,
// dialogs.h; the request is the frame's record, platform/framework/
// propframe.h). Pages are made by CoCreateInstance of their class IDs (a
// page that cannot be made is left out; none at all fails the call with
// the first page's failure) and get the objects; the frame is as large as
// the largest page, placed at x, y in the owner's client area (the
// screen without an owner) and captioned "<caption> Properties". On a
// tab switch the new page is activated and shown before the old one is
// hidden and deactivated. Apply and OK apply the dirty pages (OK closes
// when all succeeded), Cancel closes without applying, Help asks the page
// shown. Answers S_OK once the frame has closed, however it closed;
// E_INVALIDARG for a bad argument.
struct OCPFIPARAMS {
    ULONG        cbStructSize;            // sizeof(OCPFIPARAMS)
    HWND         hWndOwner;               // disabled while the frame runs; may be NULL
    int          x, y;                    // [pixels] in the owner's client area
    LPCOLESTR    lpszCaption;             // the objects' name
    ULONG        cObjects;
    LPUNKNOWN*   lplpUnk;                 // the objects every page edits
    ULONG        cPages;
    const CLSID* lpPages;                 // the pages' class IDs, in tab order
    LCID         lcid;                    // the pages' locale (IPropertyPageSite::GetLocaleID)
    DISPID       dispidInitialProperty;   // DISPID_UNKNOWN, or the property whose page is shown first
};
typedef OCPFIPARAMS* LPOCPFIPARAMS;
HRESULT  OleCreatePropertyFrame(HWND owner, UINT x, UINT y, LPCOLESTR caption, ULONG object_count,
                                LPUNKNOWN* objects, ULONG page_count, const CLSID* pages, LCID lcid,
                                DWORD reserved, LPVOID reserved_ptr);
HRESULT  OleCreatePropertyFrameIndirect(LPOCPFIPARAMS params);
// }====

// {==== [SECTION] fonts and colours
// The standard font: its properties (IFontDisp dispids Name 0, Size 2,
// Bold 3, Italic 4, Underline 5, Strikethrough 6, Weight 7, Charset 8)
// through IFont, IFontDisp and IDispatch; each change tells the
// IPropertyNotifySink connections (OnChanged with the dispid) and drops
// the GDI font, which get_hFont makes anew (platform/gdi
// CreateFontIndirectA; the font keeps it, AddRefHfont/ReleaseHfont let a
// caller keep it longer). Bold is Weight above 550 (put Bold sets 700 or
// 400). IPersistStream stores (little-endian): u8 version 1,
// u16 charset, u8 flags (1 italic, 2 underline, 4 strikethrough),
// u16 weight, u32 size (CY units, i.e. points x 10,000, low 32 bits),
// u8 name length in bytes, then the name in code page 1252 (at most 255
// bytes): a form of our own, read back by the same code.
#define FONTSIZE(n) { n##0000 }
struct FONTDESC {
    UINT     cbSizeofstruct;   // sizeof(FONTDESC)
    LPOLESTR lpstrName;        // borrowed
    CY       cySize;           // points x 10,000
    SHORT    sWeight;          // FW_...
    SHORT    sCharset;
    BOOL     fItalic;
    BOOL     fUnderline;
    BOOL     fStrikethrough;
};
typedef FONTDESC* LPFONTDESC;
typedef TEXTMETRICA TEXTMETRICOLE;   // the 8-bit record: our GDI's
struct IFont : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Name(BSTR* name) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Name(BSTR name) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Size(CY* size) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Size(CY size) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Bold(BOOL* bold) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Bold(BOOL bold) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Italic(BOOL* italic) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Italic(BOOL italic) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Underline(BOOL* underline) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Underline(BOOL underline) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Strikethrough(BOOL* strike) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Strikethrough(BOOL strike) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Weight(SHORT* weight) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Weight(SHORT weight) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Charset(SHORT* charset) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_Charset(SHORT charset) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_hFont(HFONT* font) = 0;   // the font's; do not delete it
    virtual HRESULT STDMETHODCALLTYPE Clone(IFont** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsEqual(IFont* other) = 0;    // S_OK or S_FALSE
    virtual HRESULT STDMETHODCALLTYPE SetRatio(LONG logical, LONG himetric) = 0;
    virtual HRESULT STDMETHODCALLTYPE QueryTextMetrics(TEXTMETRICOLE* tm) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddRefHfont(HFONT font) = 0;
    virtual HRESULT STDMETHODCALLTYPE ReleaseHfont(HFONT font) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHdc(HDC dc) = 0;
};
struct IFontDisp : IDispatch {};
#define DISPID_FONT_NAME    0
#define DISPID_FONT_SIZE    2
#define DISPID_FONT_BOLD    3
#define DISPID_FONT_ITALIC  4
#define DISPID_FONT_UNDER   5
#define DISPID_FONT_STRIKE  6
#define DISPID_FONT_WEIGHT  7
#define DISPID_FONT_CHARSET 8
#define DISPID_FONT_CHANGED 9
constexpr IID IID_IFont       = { 0xBEF6E002, 0xA874, 0x101A, { 0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB } };
constexpr IID IID_IFontDisp   = { 0xBEF6E003, 0xA874, 0x101A, { 0x8B, 0xBA, 0x00, 0xAA, 0x00, 0x30, 0x0C, 0xAB } };
constexpr CLSID CLSID_StdFont = { 0x0BE35203, 0x8F91, 0x11CE, { 0x9D, 0xE3, 0x00, 0xAA, 0x00, 0x4B, 0xB8, 0x51 } };
// A new standard font from `desc` (NULL: 12-point "Arial", weight 400).
HRESULT  OleCreateFontIndirect(LPFONTDESC desc, REFIID riid, void** out);
// An OLE_COLOR as a COLORREF: 0x80000000 | index is GetSysColor(index)
// (E_INVALIDARG for an index beyond the system colours); a value with any
// other high byte than 0 or 1 (palette index) is E_INVALIDARG.
// Callers that keep -1 as "no colour" test for it before calling.
HRESULT  OleTranslateColor(OLE_COLOR color, HPALETTE palette, COLORREF* out);
// }====

// {==== [SECTION] identifiers of our own
// Interfaces whose identifiers were never given to this system: name-based
// UUIDs of their names under PLATFORM_UUID_NAMESPACE (com.h). The test of
// this table recomputes each one.
#define PLATFORM_PROJECT_IIDS(X)                                                                          \
    X(IPersistHistory,     0x83A777D4, 0x1852, 0x52C0, 0xAA, 0x95, 0xA4, 0x93, 0x57, 0x12, 0xB3, 0x77)  \
    X(IViewObjectEx,       0xE2999B6A, 0x5E89, 0x56C5, 0xBB, 0x75, 0x0B, 0x6B, 0xA6, 0x80, 0xE7, 0x0B)  \
    X(ISequentialStream,   0x69C5A3DA, 0x93B8, 0x5BCF, 0x86, 0x97, 0x9D, 0x2F, 0xA0, 0x0B, 0x54, 0x70)  \
    X(ILockBytes,          0xC38BC1A4, 0x8282, 0x5EC3, 0x84, 0x96, 0x73, 0x71, 0x67, 0x26, 0x99, 0x22)  \
    X(IEnumSTATSTG,        0x886142D6, 0xB1B1, 0x53A0, 0xAE, 0xC2, 0xFD, 0x4E, 0xA7, 0x27, 0x71, 0x32)  \
    X(IOleInPlaceUIWindow, 0x098704B1, 0xC72E, 0x5169, 0x9A, 0xA5, 0x3C, 0xE6, 0xF3, 0xD2, 0x3A, 0x71)  \
    X(IOleInPlaceFrame,    0x0C381A22, 0xF719, 0x5B4E, 0xB2, 0x5E, 0x8D, 0x74, 0xDE, 0x7E, 0xAA, 0x3D)  \
    X(IOleContainer,       0x95FF6399, 0x920D, 0x5FAF, 0xB5, 0x37, 0x1B, 0x65, 0x3E, 0x1F, 0xFD, 0x8B)  \
    X(IParseDisplayName,   0xD046439A, 0x851B, 0x51C6, 0x83, 0x8C, 0x12, 0x92, 0xE2, 0xD5, 0x3D, 0x7B)  \
    X(IEnumOLEVERB,        0x6C023981, 0xCB6B, 0x5D4F, 0xA2, 0x56, 0x12, 0x35, 0x77, 0xA9, 0xE2, 0xAE)
#define PLATFORM_DEFINE_PROJECT_IID(name, d1, d2, d3, b0, b1, b2, b3, b4, b5, b6, b7) \
    constexpr IID IID_##name = { d1, d2, d3, { b0, b1, b2, b3, b4, b5, b6, b7 } };
PLATFORM_PROJECT_IIDS(PLATFORM_DEFINE_PROJECT_IID)
#undef PLATFORM_DEFINE_PROJECT_IID
// }====
