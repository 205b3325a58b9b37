// com.h - the COM core and OLE automation of the platform layer: results,
// identifiers, IUnknown and class factories, the COM library calls, task
// memory, BSTR, VARIANT and its coercion, SAFEARRAY, IDispatch, type
// information, error objects and IEnumVARIANT.
//
// Interfaces are abstract structs whose pure virtual methods stand in the
// platform's documented order, with no virtual destructor, so that the
// vtable is COM's: slot 0 QueryInterface, 1 AddRef, 2 Release, then the
// interface's own methods. Every entry point of this layer returns an
// HRESULT (or the documented result) and never lets a C++ exception out;
// objects we implement catch at their boundary (std::bad_alloc gives
// E_OUTOFMEMORY, anything else E_UNEXPECTED).
//
// Text is UTF-16 in char16_t units (OLECHAR); write literals as u"...".
// The engine's 8-bit text is code page 1252 (CP_ACP here); conversion maps
// every character the code page lacks to "?".
//
// Threading: the apartment model of the hosts. Everything may be called
// from any thread, but an object is used by the thread that made it;
// error information is kept per thread; the registry and the class-module
// list are guarded by locks of their own.
//
// Memory ownership: [out] BSTRs, arrays and task memory belong to the
// caller (SysFreeString, SafeArrayDestroy, CoTaskMemFree); [in] ones stay
// the caller's. An interface pointer returned [out] carries one reference.
//
// [SECTION] results          [SECTION] identifiers   [SECTION] IUnknown
// [SECTION] COM library      [SECTION] text          [SECTION] BSTR
// [SECTION] VARIANT          [SECTION] SAFEARRAY     [SECTION] dispatch
// [SECTION] type information [SECTION] error objects [SECTION] enumerators
// [SECTION] layer settings
#pragma once

#include "platform/types.h"

// {==== [SECTION] results
typedef LONG HRESULT;   // bit 31 severity, bits 16-26 facility, bits 0-15 code
typedef LONG SCODE;
#define STDMETHODCALLTYPE
#define STDAPICALLTYPE
#define STDAPI HRESULT
#define STDMETHODIMP HRESULT
#define STDMETHODIMP_(type) type

#define SUCCEEDED(hr) (((HRESULT)(hr)) >= 0)
#define FAILED(hr)    (((HRESULT)(hr)) < 0)
#define HRESULT_CODE(hr)     ((hr) & 0xFFFF)
#define HRESULT_FACILITY(hr) (((hr) >> 16) & 0x1FFF)
#define HRESULT_SEVERITY(hr) (((hr) >> 31) & 0x1)
#define SCODE_CODE HRESULT_CODE
#define SEVERITY_SUCCESS 0
#define SEVERITY_ERROR   1
#define FACILITY_NULL    0
#define FACILITY_ITF     4
#define FACILITY_WIN32   7
#define FACILITY_CONTROL 10
#define MAKE_HRESULT(sev, fac, code) \
    ((HRESULT)(((unsigned long)(sev) << 31) | ((unsigned long)(fac) << 16) | ((unsigned long)(code))))
#define MAKE_SCODE MAKE_HRESULT
// A Win32 error code as an HRESULT; 0 and values already negative stay.
inline HRESULT HRESULT_FROM_WIN32(unsigned long e)
{
    return (HRESULT)e <= 0 ? (HRESULT)e : (HRESULT)((e & 0x0000FFFF) | (FACILITY_WIN32 << 16) | 0x80000000);
}

#define S_OK    ((HRESULT)0)
#define S_FALSE ((HRESULT)1)
#define NOERROR S_OK
#define E_NOTIMPL                 ((HRESULT)0x80004001L)
#define E_NOINTERFACE             ((HRESULT)0x80004002L)
#define E_POINTER                 ((HRESULT)0x80004003L)
#define E_ABORT                   ((HRESULT)0x80004004L)
#define E_FAIL                    ((HRESULT)0x80004005L)
#define E_UNEXPECTED              ((HRESULT)0x8000FFFFL)
#define E_ACCESSDENIED            ((HRESULT)0x80070005L)
#define E_HANDLE                  ((HRESULT)0x80070006L)
#define E_OUTOFMEMORY             ((HRESULT)0x8007000EL)
#define E_INVALIDARG              ((HRESULT)0x80070057L)
#define CLASS_E_NOAGGREGATION     ((HRESULT)0x80040110L)
#define CLASS_E_CLASSNOTAVAILABLE ((HRESULT)0x80040111L)
#define REGDB_E_READREGDB         ((HRESULT)0x80040150L)
#define REGDB_E_WRITEREGDB        ((HRESULT)0x80040151L)
#define REGDB_E_KEYMISSING        ((HRESULT)0x80040152L)
#define REGDB_E_INVALIDVALUE      ((HRESULT)0x80040153L)
#define REGDB_E_CLASSNOTREG       ((HRESULT)0x80040154L)
#define REGDB_E_IIDNOTREG         ((HRESULT)0x80040155L)
#define CO_E_NOTINITIALIZED       ((HRESULT)0x800401F0L)
#define CO_E_CLASSSTRING          ((HRESULT)0x800401F3L)
#define CO_E_DLLNOTFOUND          ((HRESULT)0x800401F8L)
#define CO_E_ERRORINDLL           ((HRESULT)0x800401F9L)
#define DISP_E_UNKNOWNINTERFACE   ((HRESULT)0x80020001L)
#define DISP_E_MEMBERNOTFOUND     ((HRESULT)0x80020003L)
#define DISP_E_PARAMNOTFOUND      ((HRESULT)0x80020004L)
#define DISP_E_TYPEMISMATCH       ((HRESULT)0x80020005L)
#define DISP_E_UNKNOWNNAME        ((HRESULT)0x80020006L)
#define DISP_E_NONAMEDARGS        ((HRESULT)0x80020007L)
#define DISP_E_BADVARTYPE         ((HRESULT)0x80020008L)
#define DISP_E_EXCEPTION          ((HRESULT)0x80020009L)
#define DISP_E_OVERFLOW           ((HRESULT)0x8002000AL)
#define DISP_E_BADINDEX           ((HRESULT)0x8002000BL)
#define DISP_E_UNKNOWNLCID        ((HRESULT)0x8002000CL)
#define DISP_E_ARRAYISLOCKED      ((HRESULT)0x8002000DL)
#define DISP_E_BADPARAMCOUNT      ((HRESULT)0x8002000EL)
#define DISP_E_PARAMNOTOPTIONAL   ((HRESULT)0x8002000FL)
#define DISP_E_BADCALLEE          ((HRESULT)0x80020010L)
#define DISP_E_NOTACOLLECTION     ((HRESULT)0x80020011L)
#define DISP_E_DIVBYZERO          ((HRESULT)0x80020012L)
#define TYPE_E_LIBNOTREGISTERED   ((HRESULT)0x8002801DL)
#define TYPE_E_ELEMENTNOTFOUND    ((HRESULT)0x8002802BL)
#define TYPE_E_CANTLOADLIBRARY    ((HRESULT)0x80029C4AL)
#define STG_E_INVALIDFUNCTION     ((HRESULT)0x80030001L)
#define STG_E_FILENOTFOUND        ((HRESULT)0x80030002L)
#define STG_E_ACCESSDENIED        ((HRESULT)0x80030005L)
#define STG_E_INSUFFICIENTMEMORY  ((HRESULT)0x80030008L)
#define STG_E_INVALIDPOINTER      ((HRESULT)0x80030009L)
#define STG_E_WRITEFAULT          ((HRESULT)0x8003001DL)
#define STG_E_READFAULT           ((HRESULT)0x8003001EL)
#define STG_E_FILEALREADYEXISTS   ((HRESULT)0x80030050L)
#define STG_E_INVALIDPARAMETER    ((HRESULT)0x80030057L)
#define STG_E_MEDIUMFULL          ((HRESULT)0x80030070L)
#define STG_E_INVALIDNAME         ((HRESULT)0x800300FCL)
#define STG_E_INVALIDHEADER       ((HRESULT)0x800300FBL)
#define STG_E_REVERTED            ((HRESULT)0x80030102L)
#define CONNECT_E_NOCONNECTION    ((HRESULT)0x80040200L)
#define CONNECT_E_ADVISELIMIT     ((HRESULT)0x80040201L)
#define CONNECT_E_CANNOTCONNECT   ((HRESULT)0x80040202L)
#define SELFREG_E_TYPELIB         ((HRESULT)0x80040200L)
#define SELFREG_E_CLASS           ((HRESULT)0x80040201L)
// }====

// {==== [SECTION] identifiers
struct GUID {
    uint32_t Data1;      // first 8 hex digits of the text form
    uint16_t Data2;
    uint16_t Data3;
    uint8_t  Data4[8];   // the last 16 digits, in text order
};
typedef GUID IID;
typedef GUID CLSID;
typedef GUID FMTID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;
typedef IID* LPIID;
typedef CLSID* LPCLSID;

inline bool IsEqualGUID(REFGUID a, REFGUID b)
{
    if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
        return false;
    for (int i = 0; i < 8; i++)
        if (a.Data4[i] != b.Data4[i])
            return false;
    return true;
}
#define IsEqualIID IsEqualGUID
#define IsEqualCLSID IsEqualGUID
inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }

// The COM identifiers end in C000-000000000046; the automation ones too.
#define PLATFORM_COM_IID(d1) GUID{ (d1), 0x0000, 0x0000, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } }
constexpr GUID GUID_NULL = { 0, 0, 0, { 0, 0, 0, 0, 0, 0, 0, 0 } };
#define IID_NULL GUID_NULL
#define CLSID_NULL GUID_NULL
// }====

// {==== [SECTION] IUnknown
struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) = 0;
    virtual ULONG   STDMETHODCALLTYPE AddRef() = 0;
    virtual ULONG   STDMETHODCALLTYPE Release() = 0;
};
typedef IUnknown* LPUNKNOWN;

struct IClassFactory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) = 0;
    virtual HRESULT STDMETHODCALLTYPE LockServer(BOOL lock) = 0;
};

struct IEnumUnknown : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG celt, IUnknown** rgelt, ULONG* fetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IEnumUnknown** out) = 0;
};

struct IEnumString : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG celt, char16_t** rgelt, ULONG* fetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IEnumString** out) = 0;
};

constexpr IID IID_IUnknown      = PLATFORM_COM_IID(0x00000000);
constexpr IID IID_IClassFactory = PLATFORM_COM_IID(0x00000001);
constexpr IID IID_IEnumUnknown  = PLATFORM_COM_IID(0x00000100);
constexpr IID IID_IEnumString   = PLATFORM_COM_IID(0x00000101);
// }====

// {==== [SECTION] COM library
// Class lookup goes through the registry (platform/registry.h):
// HKEY_CLASSES_ROOT\CLSID\{clsid}\InprocServer32's default value names the
// module. A full path is loaded as given; a bare file name (as run-time
// registration leaves it) is sought ONLY in the folder of the running
// executable (/proc/self/exe), never in the working folder or the loader's
// search path. The module's DllGetClassObject (exported with C linkage,
// extern "C", as are DllCanUnloadNow and the registration functions)
// gives the factory; a module stays loaded until CoFreeUnusedLibraries
// finds its DllCanUnloadNow S_OK.
#define COINIT_APARTMENTTHREADED 0x2
#define COINIT_MULTITHREADED     0x0
#define CLSCTX_INPROC_SERVER  0x1
#define CLSCTX_INPROC_HANDLER 0x2
#define CLSCTX_LOCAL_SERVER   0x4
#define CLSCTX_INPROC         (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER)
#define CLSCTX_ALL            (CLSCTX_INPROC_SERVER | CLSCTX_INPROC_HANDLER | CLSCTX_LOCAL_SERVER)
#define CLSCTX_SERVER         (CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER)
// Counted per thread: S_OK the first time, S_FALSE after; CoUninitialize
// undoes one. The library works without them too (they are bookkeeping).
HRESULT  CoInitialize(LPVOID reserved);
HRESULT  CoInitializeEx(LPVOID reserved, DWORD coinit);
void     CoUninitialize();
// Task memory: malloc-backed, counted (platform_live_task_blocks). Realloc
// of NULL allocates, of size 0 frees and answers NULL.
LPVOID   CoTaskMemAlloc(SIZE_T bytes);
LPVOID   CoTaskMemRealloc(LPVOID p, SIZE_T bytes);
void     CoTaskMemFree(LPVOID p);
// REGDB_E_CLASSNOTREG: no such class or no InprocServer32 value;
// CO_E_DLLNOTFOUND: the module cannot be loaded; CO_E_ERRORINDLL: it
// lacks DllGetClassObject; otherwise the factory's own result.
HRESULT  CoGetClassObject(REFCLSID clsid, DWORD context, void* server_info, REFIID riid, void** ppv);
HRESULT  CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID riid, void** ppv);
// Unloads every module whose DllCanUnloadNow answers S_OK.
void     CoFreeUnusedLibraries();
// "ProgID\CLSID" default value -> CO_E_CLASSSTRING when missing or bad;
// the reverse: "CLSID\{clsid}\ProgID" default value in task memory,
// REGDB_E_CLASSNOTREG when missing.
HRESULT  CLSIDFromProgID(const char16_t* progid, LPCLSID clsid);
HRESULT  ProgIDFromCLSID(REFCLSID clsid, char16_t** progid);
// Text form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", 38 characters,
// upper-case; StringFromGUID2 answers 39 (with the terminator), 0 when
// `max` is below 39. StringFromCLSID/IID allocate task memory. Reading
// accepts either case and refuses anything else with CO_E_CLASSSTRING
// (*out = GUID_NULL).
int      StringFromGUID2(REFGUID g, char16_t* out, int max);
HRESULT  StringFromCLSID(REFCLSID clsid, char16_t** out);
HRESULT  StringFromIID(REFIID iid, char16_t** out);
HRESULT  CLSIDFromString(const char16_t* text, LPCLSID out);
HRESULT  IIDFromString(const char16_t* text, LPIID out);

// The exported functions an in-process server provides.
typedef HRESULT (*LPFNGETCLASSOBJECT)(REFCLSID, REFIID, void**);
typedef HRESULT (*LPFNCANUNLOADNOW)();
// }====

// {==== [SECTION] text
typedef char16_t WCHAR;
typedef char16_t OLECHAR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
#define OLESTR(s) u##s
#define CP_ACP   0
#define CP_OEMCP 1
#define CP_1252  1252
#define CP_UTF8  65001
// Code pages CP_ACP, CP_OEMCP, CP_THREAD_ACP and 1252 are the same here;
// CP_UTF8 is the other. Length -1 takes the terminator along. Answers the
// units written, or with size 0 the units needed; 0 with
// ERROR_INSUFFICIENT_BUFFER or ERROR_INVALID_PARAMETER. A character 1252
// lacks becomes `default_char` (default "?"), and *used_default is set.
#define CP_THREAD_ACP 3
int      MultiByteToWideChar(UINT code_page, DWORD flags, LPCSTR text, int bytes, LPWSTR out, int units);
int      WideCharToMultiByte(UINT code_page, DWORD flags, LPCWSTR text, int units, LPSTR out, int bytes,
                             LPCSTR default_char, BOOL* used_default);
// }====

// {==== [SECTION] BSTR
// A BSTR points at UTF-16 characters; the uint32 before them holds their
// length in bytes (terminator not counted) and a 2-byte 0 follows. NULL
// is a valid empty string. Embedded zeros are kept.
typedef OLECHAR* BSTR;
typedef BSTR* LPBSTR;
BSTR     SysAllocString(const OLECHAR* s);               // NULL for NULL
BSTR     SysAllocStringLen(const OLECHAR* s, UINT units);  // s NULL: zeroed
BSTR     SysAllocStringByteLen(LPCSTR bytes, UINT len);  // len bytes (NULL: zeroed) + 2-byte 0
INT      SysReAllocString(BSTR* b, const OLECHAR* s);    // FALSE: *b unchanged
INT      SysReAllocStringLen(BSTR* b, const OLECHAR* s, UINT units);
void     SysFreeString(BSTR b);
UINT     SysStringLen(BSTR b);
UINT     SysStringByteLen(BSTR b);
// The engine's 8-bit text (code page 1252) to and from BSTRs. `len` -1:
// up to the terminator; NULL text gives NULL. Characters outside 1252
// become "?" (one per character, surrogate pairs included).
BSTR     platform_bstr_from_text(LPCSTR text, int len = -1);
// Writes the 1252 text of `b` into `out` (size bytes, terminated, cut to
// fit); answers the bytes the whole text needs without the terminator.
UINT     platform_text_from_bstr(BSTR b, LPSTR out, UINT size);
// }====

// {==== [SECTION] VARIANT
typedef USHORT VARTYPE;
typedef short  VARIANT_BOOL;
typedef double DATE;   // days since 1899-12-30
typedef double DOUBLE;
#define VARIANT_TRUE  ((VARIANT_BOOL)-1)
#define VARIANT_FALSE ((VARIANT_BOOL)0)
struct CY { LONGLONG int64; };   // currency: value x 10,000
enum VARENUM {
    VT_EMPTY = 0, VT_NULL = 1, VT_I2 = 2, VT_I4 = 3, VT_R4 = 4, VT_R8 = 5, VT_CY = 6, VT_DATE = 7,
    VT_BSTR = 8, VT_DISPATCH = 9, VT_ERROR = 10, VT_BOOL = 11, VT_VARIANT = 12, VT_UNKNOWN = 13,
    VT_DECIMAL = 14, VT_I1 = 16, VT_UI1 = 17, VT_UI2 = 18, VT_UI4 = 19, VT_I8 = 20, VT_UI8 = 21,
    VT_INT = 22, VT_UINT = 23, VT_VOID = 24, VT_HRESULT = 25, VT_PTR = 26, VT_SAFEARRAY = 27,
    VT_CARRAY = 28, VT_USERDEFINED = 29, VT_LPSTR = 30, VT_LPWSTR = 31, VT_RECORD = 36,
    VT_ARRAY = 0x2000, VT_BYREF = 0x4000, VT_RESERVED = 0x8000, VT_TYPEMASK = 0x0FFF,
};
struct IDispatch;
struct SAFEARRAY;
struct IRecordInfo;
struct VARIANT {
    VARTYPE vt;          // VT_... with VT_ARRAY / VT_BYREF
    WORD wReserved1, wReserved2, wReserved3;
    union {
        LONGLONG      llVal;
        LONG          lVal;
        BYTE          bVal;
        SHORT         iVal;
        FLOAT         fltVal;
        DOUBLE        dblVal;
        VARIANT_BOOL  boolVal;
        SCODE         scode;
        CY            cyVal;
        DATE          date;
        BSTR          bstrVal;     // owned by the variant
        IUnknown*     punkVal;     // one reference owned
        IDispatch*    pdispVal;    // one reference owned
        SAFEARRAY*    parray;      // owned
        CHAR          cVal;
        USHORT        uiVal;
        ULONG         ulVal;
        ULONGLONG     ullVal;
        INT           intVal;
        UINT          uintVal;
        BYTE*         pbVal;       // by-reference forms: never owned
        SHORT*        piVal;
        LONG*         plVal;
        LONGLONG*     pllVal;
        FLOAT*        pfltVal;
        DOUBLE*       pdblVal;
        VARIANT_BOOL* pboolVal;
        SCODE*        pscode;
        CY*           pcyVal;
        DATE*         pdate;
        BSTR*         pbstrVal;
        IUnknown**    ppunkVal;
        IDispatch**   ppdispVal;
        SAFEARRAY**   pparray;
        VARIANT*      pvarVal;
        void*         byref;
        CHAR*         pcVal;
        USHORT*       puiVal;
        ULONG*        pulVal;
        ULONGLONG*    pullVal;
        INT*          pintVal;
        UINT*         puintVal;
        struct { void* pvRecord; IRecordInfo* pRecInfo; } brecVal;
    };
};
static_assert(sizeof(VARIANT) == 24, "VARIANT is 24 bytes on 64-bit");
typedef VARIANT VARIANTARG;
typedef VARIANT* LPVARIANT;
typedef VARIANT* LPVARIANTARG;

// Coercion flags.
#define VARIANT_NOVALUEPROP    0x01   // an object is not asked for its value property
#define VARIANT_ALPHABOOL      0x02   // BOOL to text gives "True"/"False", not "-1"/"0"
#define VARIANT_NOUSEROVERRIDE 0x04
#define VARIANT_LOCALBOOL      0x10

void     VariantInit(VARIANTARG* v);
// Frees what the variant owns and leaves VT_EMPTY. DISP_E_ARRAYISLOCKED
// (variant unchanged) for a locked array; DISP_E_BADVARTYPE for an
// unknown type.
HRESULT  VariantClear(VARIANTARG* v);
// Deep copy (BSTRs and arrays copied, interfaces AddRef'd, by-reference
// pointers copied as pointers); `dest` is cleared first.
HRESULT  VariantCopy(VARIANTARG* dest, const VARIANTARG* src);
// As VariantCopy, but a by-reference source is copied by value;
// DISP_E_TYPEMISMATCH for a null by-reference pointer.
HRESULT  VariantCopyInd(VARIANT* dest, const VARIANTARG* src);
// Converts `src` to `vt` into `dest` (which may be `src`). Numbers to
// integers round half to even (2.5 -> 2, -2.5 -> -2); a value outside the
// target's range is DISP_E_OVERFLOW, never cut. Text is read and written
// in the "C" form, whatever the locale ("1.5", "-2E+20"); text that is no
// number is DISP_E_TYPEMISMATCH. BOOL to a number gives -1 or 0 (and so
// DISP_E_OVERFLOW for an unsigned target when true); non-zero to BOOL
// gives VARIANT_TRUE; "True"/"False" (any case) read as BOOLs. An object
// converts through its value property (DISPID_VALUE) unless
// VARIANT_NOVALUEPROP. A null by-reference pointer is DISP_E_TYPEMISMATCH.
// On failure `dest` is unchanged.
HRESULT  VariantChangeType(VARIANTARG* dest, const VARIANTARG* src, USHORT flags, VARTYPE vt);
HRESULT  VariantChangeTypeEx(VARIANTARG* dest, const VARIANTARG* src, LCID lcid, USHORT flags, VARTYPE vt);
// }====

// {==== [SECTION] SAFEARRAY
// Column-major: dimension 1 (the first bound given to SafeArrayCreate and
// the first index given to Get/PutElement and PtrOfIndex) varies fastest;
// element (i, j) of an n0 x n1 array lies at (i - lb0) + (j - lb1) * n0.
// rgsabound holds the bounds in the reverse of the order given. Elements
// of BSTR, VARIANT, IUnknown and IDispatch arrays are owned by the array:
// released on Destroy, Redim (what is cut off) and overwritten by
// PutElement. Sizes are checked for overflow (E_OUTOFMEMORY / NULL).
struct SAFEARRAYBOUND {
    ULONG cElements;   // elements in the dimension
    LONG  lLbound;     // its first index
};
struct SAFEARRAY {
    USHORT         cDims;        // dimensions, >= 1
    USHORT         fFeatures;    // FADF_...
    ULONG          cbElements;   // element size [bytes]
    ULONG          cLocks;       // AccessData/Lock count; Destroy and Redim refuse while > 0
    void*          pvData;       // the elements
    SAFEARRAYBOUND rgsabound[1]; // cDims bounds, last dimension first
};
typedef SAFEARRAY* LPSAFEARRAY;
#define FADF_AUTO        0x0001
#define FADF_STATIC      0x0002
#define FADF_EMBEDDED    0x0004
#define FADF_FIXEDSIZE   0x0010
#define FADF_RECORD      0x0020
#define FADF_HAVEIID     0x0040
#define FADF_HAVEVARTYPE 0x0080
#define FADF_BSTR        0x0100
#define FADF_UNKNOWN     0x0200
#define FADF_DISPATCH    0x0400
#define FADF_VARIANT     0x0800

// NULL for a type that cannot be an element, 0 or too many (> 64)
// dimensions, or a size that overflows or cannot be allocated.
SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, SAFEARRAYBOUND* bounds);
SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lbound, ULONG elements);
HRESULT  SafeArrayDestroy(SAFEARRAY* a);         // NULL: S_OK
UINT     SafeArrayGetDim(SAFEARRAY* a);
UINT     SafeArrayGetElemsize(SAFEARRAY* a);
HRESULT  SafeArrayGetLBound(SAFEARRAY* a, UINT dim, LONG* lbound);   // dim from 1
HRESULT  SafeArrayGetUBound(SAFEARRAY* a, UINT dim, LONG* ubound);
HRESULT  SafeArrayGetVartype(SAFEARRAY* a, VARTYPE* vt);
// `indices` has one index per dimension, dimension 1 first. Get copies
// out (BSTR and VARIANT copies, interfaces AddRef'd); Put copies in: for
// VT_BSTR `value` is the BSTR itself, for interfaces the pointer itself,
// for VT_VARIANT a VARIANT*, else a pointer to the value.
HRESULT  SafeArrayGetElement(SAFEARRAY* a, LONG* indices, void* value);
HRESULT  SafeArrayPutElement(SAFEARRAY* a, LONG* indices, void* value);
HRESULT  SafeArrayPtrOfIndex(SAFEARRAY* a, LONG* indices, void** element);
HRESULT  SafeArrayAccessData(SAFEARRAY* a, void** data);   // locks
HRESULT  SafeArrayUnaccessData(SAFEARRAY* a);               // E_UNEXPECTED when not locked
HRESULT  SafeArrayLock(SAFEARRAY* a);
HRESULT  SafeArrayUnlock(SAFEARRAY* a);
// Changes the last dimension (the slowest, rgsabound[0]): elements cut
// off are released, new ones zeroed.
HRESULT  SafeArrayRedim(SAFEARRAY* a, SAFEARRAYBOUND* last_bound);
HRESULT  SafeArrayCopy(SAFEARRAY* a, SAFEARRAY** out);      // NULL a: *out NULL
// }====

// {==== [SECTION] dispatch
typedef LONG DISPID;
typedef DISPID MEMBERID;
typedef DWORD HREFTYPE;
#define DISPATCH_METHOD         0x1
#define DISPATCH_PROPERTYGET    0x2
#define DISPATCH_PROPERTYPUT    0x4
#define DISPATCH_PROPERTYPUTREF 0x8
#define DISPID_UNKNOWN     (-1)
#define DISPID_VALUE       0
#define DISPID_PROPERTYPUT (-3)
#define DISPID_NEWENUM     (-4)
#define DISPID_EVALUATE    (-5)
#define DISPID_CONSTRUCTOR (-6)
#define DISPID_DESTRUCTOR  (-7)
#define DISPID_BACKCOLOR   (-501)
#define DISPID_BORDERSTYLE (-504)
#define DISPID_FONT        (-512)
#define DISPID_FORECOLOR   (-513)
#define DISPID_ENABLED     (-514)
#define DISPID_HWND        (-515)
#define DISPID_TEXT        (-517)
#define DISPID_CAPTION     (-518)
#define DISPID_REFRESH     (-550)
#define DISPID_ABOUTBOX    (-552)
#define DISPID_CLICK       (-600)
#define DISPID_DBLCLICK    (-601)
#define DISPID_KEYDOWN     (-602)
#define DISPID_KEYPRESS    (-603)
#define DISPID_KEYUP       (-604)
#define DISPID_MOUSEDOWN   (-605)
#define DISPID_MOUSEMOVE   (-606)
#define DISPID_MOUSEUP     (-607)
#define DISPID_ERROREVENT  (-608)
#define DISPID_AMBIENT_BACKCOLOR       (-701)
#define DISPID_AMBIENT_DISPLAYNAME     (-702)
#define DISPID_AMBIENT_FONT            (-703)
#define DISPID_AMBIENT_FORECOLOR       (-704)
#define DISPID_AMBIENT_LOCALEID        (-705)
#define DISPID_AMBIENT_MESSAGEREFLECT  (-706)
#define DISPID_AMBIENT_USERMODE        (-709)
#define DISPID_AMBIENT_UIDEAD          (-710)
#define DISPID_AMBIENT_SHOWGRABHANDLES (-711)
#define DISPID_AMBIENT_SHOWHATCHING    (-712)

// Arguments in reverse order: rgvarg[0] is the last. A property put
// passes the value as the one named argument DISPID_PROPERTYPUT.
struct DISPPARAMS {
    VARIANTARG* rgvarg;              // cArgs arguments, borrowed
    DISPID*     rgdispidNamedArgs;   // cNamedArgs dispids of the first rgvarg entries
    UINT        cArgs;
    UINT        cNamedArgs;
};
struct EXCEPINFO;
typedef HRESULT (STDAPICALLTYPE* PFN_DEFERRED_FILL_IN)(EXCEPINFO*);
// Either wCode or scode is set, never both. The BSTRs belong to the
// caller of Invoke once it returns DISP_E_EXCEPTION.
struct EXCEPINFO {
    WORD  wCode;             // an error code, or 0 when scode is used
    WORD  wReserved;
    BSTR  bstrSource;        // owned
    BSTR  bstrDescription;   // owned
    BSTR  bstrHelpFile;      // owned
    DWORD dwHelpContext;
    void* pvReserved;
    PFN_DEFERRED_FILL_IN pfnDeferredFillIn;
    SCODE scode;
};
typedef EXCEPINFO* LPEXCEPINFO;

struct ITypeInfo;
struct IDispatch : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, LCID lcid, ITypeInfo** out) = 0;
    // Names compare without regard to case; unknown ones give
    // DISP_E_UNKNOWNNAME and DISPID_UNKNOWN in their slot.
    virtual HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID riid, LPOLESTR* names, UINT count, LCID lcid,
                                                    DISPID* ids) = 0;
    virtual HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID riid, LCID lcid, WORD flags, DISPPARAMS* params,
                                             VARIANT* result, EXCEPINFO* excep, UINT* arg_err) = 0;
};
typedef IDispatch* LPDISPATCH;
constexpr IID IID_IDispatch = { 0x00020400, 0, 0, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

// Frees the BSTRs of an EXCEPINFO and zeroes it (a helper of this layer).
void     platform_clear_excepinfo(EXCEPINFO* e);
// }====

// {==== [SECTION] type information
// Only what hosts read of a class: its name, its interfaces (which is
// the default one, which the source of events) and their members' names,
// dispids, kinds and parameter counts. Built from tables (com_objects.h);
// the remaining methods answer E_NOTIMPL.
enum TYPEKIND { TKIND_ENUM, TKIND_RECORD, TKIND_MODULE, TKIND_INTERFACE, TKIND_DISPATCH, TKIND_COCLASS,
                TKIND_ALIAS, TKIND_UNION, TKIND_MAX };
enum INVOKEKIND { INVOKE_FUNC = 1, INVOKE_PROPERTYGET = 2, INVOKE_PROPERTYPUT = 4, INVOKE_PROPERTYPUTREF = 8 };
enum FUNCKIND { FUNC_VIRTUAL, FUNC_PUREVIRTUAL, FUNC_NONVIRTUAL, FUNC_STATIC, FUNC_DISPATCH };
enum CALLCONV { CC_FASTCALL = 0, CC_CDECL = 1, CC_MSCPASCAL, CC_PASCAL = CC_MSCPASCAL, CC_MACPASCAL,
                CC_STDCALL, CC_FPFASTCALL, CC_SYSCALL, CC_MPWCDECL, CC_MPWPASCAL, CC_MAX };
enum SYSKIND { SYS_WIN16, SYS_WIN32, SYS_MAC, SYS_WIN64 };
enum DESCKIND { DESCKIND_NONE, DESCKIND_FUNCDESC, DESCKIND_VARDESC, DESCKIND_TYPECOMP,
                DESCKIND_IMPLICITAPPOBJ, DESCKIND_MAX };
#define IMPLTYPEFLAG_FDEFAULT      0x1
#define IMPLTYPEFLAG_FSOURCE       0x2
#define IMPLTYPEFLAG_FRESTRICTED   0x4
#define TYPEFLAG_FAPPOBJECT   0x1
#define TYPEFLAG_FCANCREATE   0x2
#define TYPEFLAG_FCONTROL     0x20
#define TYPEFLAG_FDUAL        0x40
#define TYPEFLAG_FDISPATCHABLE 0x1000
#define LIBFLAG_FRESTRICTED 0x1
#define LIBFLAG_FCONTROL    0x2
#define LIBFLAG_FHIDDEN     0x4
#define LIBFLAG_FHASDISKIMAGE 0x8

struct ARRAYDESC;
struct TYPEDESC {
    union {
        TYPEDESC*  lptdesc;   // VT_PTR, VT_SAFEARRAY: the element type
        ARRAYDESC* lpadesc;   // VT_CARRAY
        HREFTYPE   hreftype;  // VT_USERDEFINED
    };
    VARTYPE vt;
};
struct ARRAYDESC { TYPEDESC tdescElem; USHORT cDims; SAFEARRAYBOUND rgbounds[1]; };
struct IDLDESC { ULONG_PTR dwReserved; USHORT wIDLFlags; };
struct PARAMDESCEX { ULONG cBytes; VARIANTARG varDefaultValue; };
struct PARAMDESC { PARAMDESCEX* pparamdescex; USHORT wParamFlags; };
#define PARAMFLAG_NONE 0
#define PARAMFLAG_FIN 0x1
#define PARAMFLAG_FOUT 0x2
#define PARAMFLAG_FRETVAL 0x8
#define PARAMFLAG_FOPT 0x10
struct ELEMDESC {
    TYPEDESC tdesc;
    union { IDLDESC idldesc; PARAMDESC paramdesc; };
};
struct TYPEATTR {
    GUID     guid;
    LCID     lcid;
    DWORD    dwReserved;
    MEMBERID memidConstructor;
    MEMBERID memidDestructor;
    LPOLESTR lpstrSchema;
    ULONG    cbSizeInstance;
    TYPEKIND typekind;
    WORD     cFuncs;
    WORD     cVars;
    WORD     cImplTypes;
    WORD     cbSizeVft;
    WORD     cbAlignment;
    WORD     wTypeFlags;
    WORD     wMajorVerNum;
    WORD     wMinorVerNum;
    TYPEDESC tdescAlias;
    IDLDESC  idldescType;
};
struct FUNCDESC {
    MEMBERID   memid;
    SCODE*     lprgscode;
    ELEMDESC*  lprgelemdescParam;   // cParams entries
    FUNCKIND   funckind;
    INVOKEKIND invkind;
    CALLCONV   callconv;
    SHORT      cParams;
    SHORT      cParamsOpt;
    SHORT      oVft;
    SHORT      cScodes;
    ELEMDESC   elemdescFunc;        // the result
    WORD       wFuncFlags;
};
struct VARDESC;
struct TLIBATTR {
    GUID    guid;
    LCID    lcid;
    SYSKIND syskind;
    WORD    wMajorVerNum;
    WORD    wMinorVerNum;
    WORD    wLibFlags;
};
typedef TYPEATTR* LPTYPEATTR;
typedef FUNCDESC* LPFUNCDESC;
typedef TLIBATTR* LPTLIBATTR;

struct ITypeLib;
struct ITypeComp;
struct ITypeInfo : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetTypeAttr(TYPEATTR** attr) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeComp(ITypeComp** comp) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFuncDesc(UINT index, FUNCDESC** desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetVarDesc(UINT index, VARDESC** desc) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNames(MEMBERID id, BSTR* names, UINT max, UINT* count) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRefTypeOfImplType(UINT index, HREFTYPE* ref) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetImplTypeFlags(UINT index, INT* flags) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetIDsOfNames(LPOLESTR* names, UINT count, MEMBERID* ids) = 0;
    virtual HRESULT STDMETHODCALLTYPE Invoke(void* instance, MEMBERID id, WORD flags, DISPPARAMS* params,
                                             VARIANT* result, EXCEPINFO* excep, UINT* arg_err) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDocumentation(MEMBERID id, BSTR* name, BSTR* doc, DWORD* help_context,
                                                       BSTR* help_file) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDllEntry(MEMBERID id, INVOKEKIND kind, BSTR* dll, BSTR* name,
                                                  WORD* ordinal) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRefTypeInfo(HREFTYPE ref, ITypeInfo** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE AddressOfMember(MEMBERID id, INVOKEKIND kind, void** address) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID riid, void** ppv) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetMops(MEMBERID id, BSTR* mops) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetContainingTypeLib(ITypeLib** lib, UINT* index) = 0;
    virtual void    STDMETHODCALLTYPE ReleaseTypeAttr(TYPEATTR* attr) = 0;
    virtual void    STDMETHODCALLTYPE ReleaseFuncDesc(FUNCDESC* desc) = 0;
    virtual void    STDMETHODCALLTYPE ReleaseVarDesc(VARDESC* desc) = 0;
};
typedef ITypeInfo* LPTYPEINFO;

struct ITypeLib : IUnknown {
    virtual UINT    STDMETHODCALLTYPE GetTypeInfoCount() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT index, ITypeInfo** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfoType(UINT index, TYPEKIND* kind) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeInfoOfGuid(REFGUID guid, ITypeInfo** out) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLibAttr(TLIBATTR** attr) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetTypeComp(ITypeComp** comp) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDocumentation(INT index, BSTR* name, BSTR* doc, DWORD* help_context,
                                                       BSTR* help_file) = 0;
    virtual HRESULT STDMETHODCALLTYPE IsName(LPOLESTR name, ULONG hash, BOOL* found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindName(LPOLESTR name, ULONG hash, ITypeInfo** infos, MEMBERID* ids,
                                               USHORT* found) = 0;
    virtual void    STDMETHODCALLTYPE ReleaseTLibAttr(TLIBATTR* attr) = 0;
};
typedef ITypeLib* LPTYPELIB;
constexpr IID IID_ITypeInfo = { 0x00020401, 0, 0, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };
constexpr IID IID_ITypeLib  = { 0x00020402, 0, 0, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };

// Type-library registration: TypeLib\{libid}\major.minor (default: the
// library's name), with \lcid\win64 (default: `path`), \FLAGS and
// \HELPDIR (`help_dir`, or none), under HKEY_CLASSES_ROOT.
// UnRegisterTypeLib removes the version key (and the library's key when
// no version is left); a library that is not registered is no error.
HRESULT  RegisterTypeLib(ITypeLib* lib, const OLECHAR* path, const OLECHAR* help_dir);
HRESULT  UnRegisterTypeLib(REFGUID libid, WORD major, WORD minor, LCID lcid, SYSKIND syskind);
// A library of this process: the tables a module handed to
// platform_create_type_lib under the same path (com_objects.h) answer
// LoadTypeLib for that path; LoadRegTypeLib finds the path through the
// registry. TYPE_E_CANTLOADLIBRARY / TYPE_E_LIBNOTREGISTERED otherwise.
HRESULT  LoadTypeLib(const OLECHAR* path, ITypeLib** out);
HRESULT  LoadRegTypeLib(REFGUID libid, WORD major, WORD minor, LCID lcid, ITypeLib** out);
// }====

// {==== [SECTION] error objects
// One error object per thread: SetErrorInfo replaces it (NULL clears),
// GetErrorInfo hands it over (S_FALSE and NULL when none) and clears it.
struct IErrorInfo : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetGUID(GUID* guid) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetSource(BSTR* source) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetDescription(BSTR* description) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHelpFile(BSTR* help_file) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetHelpContext(DWORD* help_context) = 0;
};
struct ICreateErrorInfo : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetGUID(REFGUID guid) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetSource(LPOLESTR source) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetDescription(LPOLESTR description) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHelpFile(LPOLESTR help_file) = 0;
    virtual HRESULT STDMETHODCALLTYPE SetHelpContext(DWORD help_context) = 0;
};
struct ISupportErrorInfo : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE InterfaceSupportsErrorInfo(REFIID riid) = 0;
};
constexpr IID IID_IErrorInfo        = { 0x1CF2B120, 0x547D, 0x101B, { 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19 } };
constexpr IID IID_ICreateErrorInfo  = { 0x22F03340, 0x547D, 0x101B, { 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19 } };
constexpr IID IID_ISupportErrorInfo = { 0xDF0B3D60, 0x548F, 0x101B, { 0x8E, 0x65, 0x08, 0x00, 0x2B, 0x2B, 0xD1, 0x19 } };
HRESULT  CreateErrorInfo(ICreateErrorInfo** out);
HRESULT  SetErrorInfo(ULONG reserved, IErrorInfo* info);
HRESULT  GetErrorInfo(ULONG reserved, IErrorInfo** out);
// }====

// {==== [SECTION] enumerators
struct IEnumVARIANT : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG celt, VARIANT* rgvar, ULONG* fetched) = 0;
    virtual HRESULT STDMETHODCALLTYPE Skip(ULONG celt) = 0;
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0;
    virtual HRESULT STDMETHODCALLTYPE Clone(IEnumVARIANT** out) = 0;
};
constexpr IID IID_IEnumVARIANT = { 0x00020404, 0, 0, { 0xC0, 0, 0, 0, 0, 0, 0, 0x46 } };
// }====

// {==== [SECTION] layer settings (not platform calls: for tests and hosts)
// Live BSTRs, arrays, task-memory blocks and COM objects of this layer
// (enumerators, error objects, streams, storages, fonts, ...): leak checks.
int      platform_live_bstrs();
int      platform_live_safearrays();
int      platform_live_task_blocks();
int      platform_live_com_objects();
// Class modules loaded by CoGetClassObject and not yet unloaded.
int      platform_live_class_modules();
// The name-based (version 5, SHA-1) UUID of `name` under `name_space`
// (RFC 4122): for identifiers that must be stable but were never given.
GUID     platform_name_uuid(REFGUID name_space, const char* name);
// The one namespace of this project's own name-based identifiers.
constexpr GUID PLATFORM_UUID_NAMESPACE =
    { 0x6F1D3C52, 0x8A47, 0x4E0B, { 0x9C, 0x21, 0x5B, 0x7E, 0x3A, 0x90, 0xD4, 0x6C } };
// }====
