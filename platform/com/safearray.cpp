// safearray.cpp - SAFEARRAYs of one or more dimensions.
//
// A descriptor is allocated with a prefix holding a marker and the element
// type (FADF_HAVEVARTYPE), then the SAFEARRAY with its cDims bounds; the
// elements lie in a block of their own so that Redim can move them. The
// bounds are stored last dimension first, so dimension d (from 1) is
// rgsabound[cDims - d] and the element offset is the sum over d of
// (index_d - lbound_d) x (product of the counts of the dimensions before d).
// Every size is computed with overflow checks.
#include "com/com_p.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace plat {

// Raised by SafeArrayCreate and lowered by SafeArrayDestroy, which the vector and copy functions
// also go through. It is atomic so that threads working on different arrays do not lose a count.
std::atomic<int> g_live_arrays{0};

// Bytes one element takes in the data block. 0 means the type cannot be an element, and
// SafeArrayCreate then returns null.
ULONG element_size(VARTYPE vt)
{
    switch (vt) {
    case VT_I1: case VT_UI1: return 1;
    case VT_I2: case VT_UI2: case VT_BOOL: return 2;
    case VT_I4: case VT_UI4: case VT_INT: case VT_UINT: case VT_R4: case VT_ERROR: return 4;
    case VT_I8: case VT_UI8: case VT_R8: case VT_CY: case VT_DATE: return 8;
    case VT_BSTR: case VT_UNKNOWN: case VT_DISPATCH: return sizeof(void*);
    case VT_VARIANT: return sizeof(VARIANT);
    default: return 0;
    }
}

}  // namespace plat

using namespace plat;

namespace {

constexpr uint32_t kMarker = 0x51534146;   // "FASQ"
constexpr UINT     kMaxDims = 64;
constexpr ULONG    kMaxLocks = 0xFFFF;

struct Prefix {
    uint32_t marker;   // kMarker while the descriptor lives
    VARTYPE  vt;       // the element type
    uint16_t pad[5];
};
static_assert(sizeof(Prefix) == 16, "keeps the descriptor 16-aligned");

// Steps back over the 16 bytes before the descriptor, so it may be used only on a descriptor that
// SafeArrayCreate laid out. It also gives the address that must be passed to free().
Prefix* prefix_of(SAFEARRAY* a) { return reinterpret_cast<Prefix*>(a) - 1; }

size_t descriptor_bytes(UINT dims)
{
    // Counting from the offset of the bounds, not from the size of the struct, avoids counting
    // twice any bound declared inside it.
    return sizeof(Prefix) + offsetof(SAFEARRAY, rgsabound) + sizeof(SAFEARRAYBOUND) * dims;
}

// Elements in the array; false when the product overflows a size_t.
bool element_count(const SAFEARRAY* a, size_t* count)
{
    size_t n = 1;
    for (UINT d = 0; d < a->cDims; d++) {
        size_t c = a->rgsabound[d].cElements;
        // Dividing first detects the overflow before it happens. The test on c avoids a division
        // by zero; a dimension with no elements makes the product 0.
        if (c && n > std::numeric_limits<size_t>::max() / c)
            return false;
        n *= c;
    }
    *count = n;
    return true;
}

bool bytes_for(size_t count, ULONG size, size_t* bytes)
{
    if (size && count > std::numeric_limits<size_t>::max() / size)
        return false;
    *bytes = count * size;
    return true;
}

VARTYPE type_of(SAFEARRAY* a)
{
    // The stored type comes first because the flags cannot tell plain types apart, VT_I4 from
    // VT_R4 for example. Without it only the four types that own something can be recovered, and
    // VT_EMPTY stands for unknown.
    if (a->fFeatures & FADF_HAVEVARTYPE)
        return prefix_of(a)->vt;
    if (a->fFeatures & FADF_BSTR) return VT_BSTR;
    if (a->fFeatures & FADF_UNKNOWN) return VT_UNKNOWN;
    if (a->fFeatures & FADF_DISPATCH) return VT_DISPATCH;
    if (a->fFeatures & FADF_VARIANT) return VT_VARIANT;
    return VT_EMPTY;
}

// Releases what elements [first, last) own and zeroes them.
void release_elements(SAFEARRAY* a, size_t first, size_t last)
{
    auto* p = static_cast<uint8_t*>(a->pvData);
    if (!p)
        return;
    for (size_t i = first; i < last; i++) {
        void* e = p + i * a->cbElements;
        if (a->fFeatures & FADF_BSTR) {
            SysFreeString(*static_cast<BSTR*>(e));
        } else if (a->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
            if (IUnknown* u = *static_cast<IUnknown**>(e))
                u->Release();
        } else if (a->fFeatures & FADF_VARIANT) {
            VariantClear(static_cast<VARIANT*>(e));
        }
    }
    // The slots now hold null pointers or VT_EMPTY variants, so releasing them again does nothing.
    std::memset(p + first * a->cbElements, 0, (last - first) * a->cbElements);
}

// The element at `indices`, or DISP_E_BADINDEX.
HRESULT locate(SAFEARRAY* a, const LONG* indices, void** element)
{
    if (!a || !indices || !element)
        return E_INVALIDARG;
    size_t offset = 0, stride = 1;
    for (UINT d = 0; d < a->cDims; d++) {
        // `indices` starts with dimension 1, whose bound is stored last. The first dimension
        // varies fastest: with counts 3 and 4, lower bounds 0 and 1, and indices {2, 3}, the
        // offset is 2 x 1 + (3 - 1) x 3 = 8.
        const SAFEARRAYBOUND& b = a->rgsabound[a->cDims - 1 - d];
        // Done in 64 bits, since a large index minus a negative lower bound can exceed a LONG.
        int64_t i = int64_t(indices[d]) - b.lLbound;
        if (i < 0 || i >= int64_t(b.cElements))
            return DISP_E_BADINDEX;
        offset += size_t(i) * stride;
        stride *= b.cElements;   // bounded: the element count was checked on creation
    }
    *element = static_cast<uint8_t*>(a->pvData) + offset * a->cbElements;
    return S_OK;
}

// Copies one element value `src` (in element form) into `dst` (zeroed).
HRESULT copy_element(SAFEARRAY* a, void* dst, const void* src)
{
    if (a->fFeatures & FADF_BSTR) {
        BSTR s = *static_cast<const BSTR*>(src);
        // Copying by byte length keeps embedded zeros and odd lengths. A null BSTR stays null and
        // is not an error.
        BSTR c = s ? SysAllocStringByteLen(reinterpret_cast<LPCSTR>(s), SysStringByteLen(s)) : nullptr;
        if (s && !c)
            return E_OUTOFMEMORY;
        *static_cast<BSTR*>(dst) = c;
    } else if (a->fFeatures & (FADF_UNKNOWN | FADF_DISPATCH)) {
        IUnknown* u = *static_cast<IUnknown* const*>(src);
        if (u)
            u->AddRef();
        *static_cast<IUnknown**>(dst) = u;
    } else if (a->fFeatures & FADF_VARIANT) {
        // VariantCopy clears its destination first, so that must already be a valid VARIANT.
        VariantInit(static_cast<VARIANT*>(dst));
        return VariantCopy(static_cast<VARIANT*>(dst), static_cast<const VARIANT*>(src));
    } else {
        std::memcpy(dst, src, a->cbElements);
    }
    return S_OK;
}

// The flag set here is what release_elements() and copy_element() branch on. An element type that
// owns something needs a flag and a branch in both; 0 means its bytes are simply copied.
USHORT features_for(VARTYPE vt)
{
    switch (vt) {
    case VT_BSTR: return FADF_BSTR;
    case VT_UNKNOWN: return FADF_UNKNOWN;
    case VT_DISPATCH: return FADF_DISPATCH;
    case VT_VARIANT: return FADF_VARIANT;
    default: return 0;
    }
}

}  // namespace

SAFEARRAY* SafeArrayCreate(VARTYPE vt, UINT dims, SAFEARRAYBOUND* bounds)
{
    ULONG size = element_size(vt);
    if (!size || dims < 1 || dims > kMaxDims || !bounds)
        return nullptr;
    // The zero fill also sets cLocks to 0, so a new array starts unlocked.
    auto* block = static_cast<uint8_t*>(std::calloc(1, descriptor_bytes(dims)));
    if (!block)
        return nullptr;
    auto* pre = reinterpret_cast<Prefix*>(block);
    pre->marker = kMarker;
    pre->vt = vt;
    auto* a = reinterpret_cast<SAFEARRAY*>(block + sizeof(Prefix));
    a->cDims = static_cast<USHORT>(dims);
    a->fFeatures = static_cast<USHORT>(FADF_HAVEVARTYPE | features_for(vt));
    a->cbElements = size;
    for (UINT d = 0; d < dims; d++)
        a->rgsabound[dims - 1 - d] = bounds[d];
    size_t count, bytes;
    // An array with no elements still gets one byte, so a null pointer here can only mean failure.
    // Zeroed elements are valid as they stand: null BSTRs, null interfaces and empty variants. If
    // a size check fails, no data block exists yet and only the descriptor is freed.
    if (!element_count(a, &count) || !bytes_for(count, size, &bytes) ||
        !(a->pvData = std::calloc(1, bytes ? bytes : 1))) {
        std::free(block);
        return nullptr;
    }
    g_live_arrays++;
    return a;
}

SAFEARRAY* SafeArrayCreateVector(VARTYPE vt, LONG lbound, ULONG elements)
{
    SAFEARRAYBOUND b = { elements, lbound };
    return SafeArrayCreate(vt, 1, &b);
}

HRESULT SafeArrayDestroy(SAFEARRAY* a)
{
    if (!a)
        return S_OK;
    // Tested before anything is released, so a refused call leaves the array whole for the holder
    // of the lock.
    if (a->cLocks)
        return DISP_E_ARRAYISLOCKED;
    size_t count = 0;
    element_count(a, &count);
    // The elements go first, while the block that holds them still exists; freeing it alone would
    // leak their strings and references.
    release_elements(a, 0, count);
    std::free(a->pvData);
    prefix_of(a)->marker = 0;
    std::free(prefix_of(a));
    g_live_arrays--;
    return S_OK;
}

UINT SafeArrayGetDim(SAFEARRAY* a) { return a ? a->cDims : 0; }
UINT SafeArrayGetElemsize(SAFEARRAY* a) { return a ? a->cbElements : 0; }

HRESULT SafeArrayGetLBound(SAFEARRAY* a, UINT dim, LONG* lbound)
{
    if (!a || !lbound)
        return E_INVALIDARG;
    if (dim < 1 || dim > a->cDims)
        return DISP_E_BADINDEX;
    *lbound = a->rgsabound[a->cDims - dim].lLbound;
    return S_OK;
}

HRESULT SafeArrayGetUBound(SAFEARRAY* a, UINT dim, LONG* ubound)
{
    if (!a || !ubound)
        return E_INVALIDARG;
    if (dim < 1 || dim > a->cDims)
        return DISP_E_BADINDEX;
    // Lower bound 1 with 5 elements gives 1 + 5 - 1 = 5. With no elements the result is one below
    // the lower bound.
    const SAFEARRAYBOUND& b = a->rgsabound[a->cDims - dim];
    *ubound = static_cast<LONG>(int64_t(b.lLbound) + int64_t(b.cElements) - 1);
    return S_OK;
}

HRESULT SafeArrayGetVartype(SAFEARRAY* a, VARTYPE* vt)
{
    if (!a || !vt)
        return E_INVALIDARG;
    *vt = type_of(a);
    return *vt == VT_EMPTY ? E_INVALIDARG : S_OK;
}

// The pointer leads straight into the data block and no lock is taken, so it goes stale once
// SafeArrayRedim moves the block or the array is destroyed.
HRESULT SafeArrayPtrOfIndex(SAFEARRAY* a, LONG* indices, void** element) { return locate(a, indices, element); }

HRESULT SafeArrayGetElement(SAFEARRAY* a, LONG* indices, void* value)
{
    void* e;
    HRESULT hr = locate(a, indices, &e);
    if (FAILED(hr))
        return hr;
    if (!value)
        return E_INVALIDARG;
    if (a->fFeatures & FADF_VARIANT)
        VariantInit(static_cast<VARIANT*>(value));
    // The caller receives a copy of its own to release: a new BSTR, an added reference or a copied
    // VARIANT. Whatever `value` held before is overwritten, not freed.
    return copy_element(a, value, e);
}

HRESULT SafeArrayPutElement(SAFEARRAY* a, LONG* indices, void* value)
{
    void* e;
    HRESULT hr = locate(a, indices, &e);
    if (FAILED(hr))
        return hr;
    // BSTRs and interfaces come as the value itself, the rest by address.
    bool by_value = a->fFeatures & (FADF_BSTR | FADF_UNKNOWN | FADF_DISPATCH);
    if (!value && !by_value)
        return E_INVALIDARG;
    // For these types the argument is the element, so its address gives copy_element() the same
    // form as a stored slot. A null argument therefore stores a null element.
    const void* src = by_value ? static_cast<const void*>(&value) : value;
    // Sized and aligned for a VARIANT, the largest element type.
    alignas(VARIANT) uint8_t fresh[sizeof(VARIANT)] = {};
    // The copy is made before the old element is released. A failure thus leaves the array
    // unchanged, and a value taken from the same slot is still alive while it is read.
    hr = copy_element(a, fresh, src);
    if (FAILED(hr))
        return hr;
    size_t index = (static_cast<uint8_t*>(e) - static_cast<uint8_t*>(a->pvData)) / a->cbElements;
    release_elements(a, index, index + 1);
    // Moves ownership into the slot bit by bit, so `fresh` must not be cleared afterwards.
    std::memcpy(e, fresh, a->cbElements);
    return S_OK;
}

HRESULT SafeArrayLock(SAFEARRAY* a)
{
    if (!a)
        return E_INVALIDARG;
    // At 65535 locks a further call fails and leaves the count as it was.
    if (a->cLocks >= kMaxLocks)
        return E_UNEXPECTED;
    a->cLocks++;
    return S_OK;
}

HRESULT SafeArrayUnlock(SAFEARRAY* a)
{
    if (!a)
        return E_INVALIDARG;
    if (a->cLocks == 0)
        return E_UNEXPECTED;
    a->cLocks--;
    return S_OK;
}

HRESULT SafeArrayAccessData(SAFEARRAY* a, void** data)
{
    if (!a || !data)
        return E_INVALIDARG;
    // The lock makes SafeArrayRedim and SafeArrayDestroy refuse, so the pointer stays good until
    // the matching SafeArrayUnaccessData. If locking fails, *data is not written.
    HRESULT hr = SafeArrayLock(a);
    if (SUCCEEDED(hr))
        *data = a->pvData;
    return hr;
}

HRESULT SafeArrayUnaccessData(SAFEARRAY* a) { return SafeArrayUnlock(a); }

HRESULT SafeArrayRedim(SAFEARRAY* a, SAFEARRAYBOUND* last_bound)
{
    if (!a || !last_bound)
        return E_INVALIDARG;
    if (a->cLocks)
        return DISP_E_ARRAYISLOCKED;
    size_t old_count = 0, rest = 1;
    element_count(a, &old_count);
    // Skips bound 0, the last dimension and the only one that may change. It varies slowest, so
    // the offsets of the surviving elements stay the same. Going from 3 x 4 to 3 x 6, `rest` is 3
    // and the count grows from 12 to 18, with elements 12 to 17 zeroed.
    for (UINT d = 1; d < a->cDims; d++)
        rest *= a->rgsabound[d].cElements;
    size_t new_count, bytes;
    if (last_bound->cElements && rest > std::numeric_limits<size_t>::max() / last_bound->cElements)
        return E_OUTOFMEMORY;
    new_count = rest * last_bound->cElements;
    if (!bytes_for(new_count, a->cbElements, &bytes))
        return E_OUTOFMEMORY;
    if (new_count > old_count) {
        void* p = std::realloc(a->pvData, bytes);
        // A failed realloc leaves the old block in place, and the bounds have not been touched, so
        // the array is still usable.
        if (!p)
            return E_OUTOFMEMORY;
        a->pvData = p;
        std::memset(static_cast<uint8_t*>(p) + old_count * a->cbElements, 0, bytes - old_count * a->cbElements);
    } else {
        // Elements past the new end are released before the block shrinks, while they can still be
        // reached. With equal counts the range is empty, as when only the lower bound changes.
        release_elements(a, new_count, old_count);
        if (void* p = std::realloc(a->pvData, bytes ? bytes : 1))
            a->pvData = p;   // a failed shrink keeps the larger block
    }
    a->rgsabound[0] = *last_bound;
    return S_OK;
}

HRESULT SafeArrayCopy(SAFEARRAY* a, SAFEARRAY** out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (!a)
        return S_OK;
    VARTYPE vt = type_of(a);
    // SafeArrayCreate derives the element size from the type, so a differing size would make the
    // two blocks step differently in the loop below.
    if (vt == VT_EMPTY || element_size(vt) != a->cbElements)
        return E_INVALIDARG;
    SAFEARRAYBOUND bounds[kMaxDims];
    for (UINT d = 0; d < a->cDims; d++)
        bounds[d] = a->rgsabound[a->cDims - 1 - d];
    SAFEARRAY* c = SafeArrayCreate(vt, a->cDims, bounds);
    if (!c)
        return E_OUTOFMEMORY;
    size_t count = 0;
    element_count(a, &count);
    auto* from = static_cast<uint8_t*>(a->pvData);
    auto* to = static_cast<uint8_t*>(c->pvData);
    for (size_t i = 0; i < count; i++) {
        HRESULT hr = copy_element(c, to + i * c->cbElements, from + i * a->cbElements);
        if (FAILED(hr)) {
            // Slots not reached yet are still zero, so this releases just the copies already made.
            SafeArrayDestroy(c);
            return hr;
        }
    }
    *out = c;
    return S_OK;
}

int platform_live_safearrays() { return g_live_arrays.load(); }
