// safearray_test.cpp - SAFEARRAY layout (column-major, bounds stored last
// dimension first), bad indices, locking, Redim, and owned elements that
// go with the array.
#include "com/com_test_util.h"

namespace {

// Adds nothing to ComLeakCheck; it gives the array tests their suite name.
class SafeArrayTest : public ComLeakCheck {};

TEST_F(SafeArrayTest, TwoDimensionsAreColumnMajorWithTheirOwnBounds)
{
    // 3 x 2 with bounds 1..3 and -1..0.
    SAFEARRAYBOUND b[2] = { { 3, 1 }, { 2, -1 } };
    // The bounds are passed first dimension first, each as a count and then a lower bound: three
    // elements from 1, two from -1.
    SAFEARRAY* a = SafeArrayCreate(VT_I4, 2, b);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(SafeArrayGetDim(a), 2u);
    EXPECT_EQ(SafeArrayGetElemsize(a), 4u);
    EXPECT_EQ(a->rgsabound[0].cElements, 2u) << "stored last dimension first";
    EXPECT_EQ(a->rgsabound[1].cElements, 3u);
    struct Bound { UINT dim; LONG lo, hi; };
    // Dimensions are numbered from 1, and the upper bound is lower + count - 1: 1 + 3 - 1 = 3 and
    // -1 + 2 - 1 = 0.
    for (Bound want : { Bound{ 1, 1, 3 }, Bound{ 2, -1, 0 } }) {
        LONG lo = 99, hi = 99;
        EXPECT_EQ(SafeArrayGetLBound(a, want.dim, &lo), S_OK);
        EXPECT_EQ(SafeArrayGetUBound(a, want.dim, &hi), S_OK);
        EXPECT_EQ(lo, want.lo);
        EXPECT_EQ(hi, want.hi);
    }
    LONG dummy;
    // 0 and 3 lie just outside the valid dimensions 1 and 2.
    EXPECT_EQ(SafeArrayGetLBound(a, 0, &dummy), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayGetUBound(a, 3, &dummy), DISP_E_BADINDEX);
    VARTYPE vt;
    EXPECT_EQ(SafeArrayGetVartype(a, &vt), S_OK);
    EXPECT_EQ(vt, VT_I4);

    for (LONG j = -1; j <= 0; j++)
        for (LONG i = 1; i <= 3; i++) {
            LONG idx[2] = { i, j };
            // Gives each element a value of its own, from 9 at (1, -1) to 30 at (3, 0), so the
            // order in memory can be read off the data.
            LONG value = 10 * i + j;
            ASSERT_EQ(SafeArrayPutElement(a, idx, &value), S_OK);
        }
    LONG* data = nullptr;
    // Access also locks the array. Until it is undone, the memory behind data may be neither freed
    // nor moved, so Destroy and Redim must refuse.
    ASSERT_EQ(SafeArrayAccessData(a, reinterpret_cast<void**>(&data)), S_OK);
    // element (i, j) at (i - 1) + (j + 1) * 3
    const LONG want[6] = { 9, 19, 29, 10, 20, 30 };
    for (int k = 0; k < 6; k++)
        EXPECT_EQ(data[k], want[k]) << "offset " << k;
    EXPECT_EQ(SafeArrayDestroy(a), DISP_E_ARRAYISLOCKED);
    SAFEARRAYBOUND nb = { 1, 0 };
    EXPECT_EQ(SafeArrayRedim(a, &nb), DISP_E_ARRAYISLOCKED);
    ASSERT_EQ(SafeArrayUnaccessData(a), S_OK);
    // The lock count is back at 0; one more unlock is an error and must not take it below.
    EXPECT_EQ(SafeArrayUnaccessData(a), E_UNEXPECTED);

    // Each pair breaks one bound by one: the first index too low, then too high, then the second
    // likewise.
    const LONG outside[][2] = { { 0, -1 }, { 4, 0 }, { 1, -2 }, { 1, 1 } };
    for (const auto& o : outside) {
        LONG idx[2] = { o[0], o[1] };
        LONG v;
        void* p;
        EXPECT_EQ(SafeArrayGetElement(a, idx, &v), DISP_E_BADINDEX);
        EXPECT_EQ(SafeArrayPutElement(a, idx, &v), DISP_E_BADINDEX);
        EXPECT_EQ(SafeArrayPtrOfIndex(a, idx, &p), DISP_E_BADINDEX);
    }
    LONG idx[2] = { 2, 0 };
    void* p;
    ASSERT_EQ(SafeArrayPtrOfIndex(a, idx, &p), S_OK);
    // Element (2, 0) is at offset (2 - 1) + (0 + 1) * 3 = 4, which holds 20.
    EXPECT_EQ(*static_cast<LONG*>(p), 20);

    ASSERT_EQ(SafeArrayLock(a), S_OK);
    EXPECT_EQ(SafeArrayDestroy(a), DISP_E_ARRAYISLOCKED);
    ASSERT_EQ(SafeArrayUnlock(a), S_OK);
    EXPECT_EQ(SafeArrayUnlock(a), E_UNEXPECTED);
    EXPECT_EQ(SafeArrayDestroy(a), S_OK);
}

TEST_F(SafeArrayTest, RedimKeepsTheKeptAndReleasesTheCut)
{
    SAFEARRAYBOUND b[2] = { { 2, 0 }, { 3, 0 } };
    SAFEARRAY* a = SafeArrayCreate(VT_BSTR, 2, b);
    ASSERT_NE(a, nullptr);
    for (LONG j = 0; j < 3; j++)
        for (LONG i = 0; i < 2; i++) {
            LONG idx[2] = { i, j };
            char t[8];
            // The casts match %ld however LONG is defined.
            std::snprintf(t, sizeof t, "%ld,%ld", long(i), long(j));
            Bstr s(t);
            // For strings the BSTR itself is passed, not its address as for a LONG.
            ASSERT_EQ(SafeArrayPutElement(a, idx, s.b), S_OK);   // copied in
        }
    // Counts all live strings, so only the difference after the Redim matters.
    int with_six = platform_live_bstrs();
    SAFEARRAYBOUND shrink = { 1, 0 };
    // Redim changes the last dimension only. Going from three columns to one cuts two columns of
    // two strings each, which makes four.
    ASSERT_EQ(SafeArrayRedim(a, &shrink), S_OK);
    EXPECT_EQ(platform_live_bstrs(), with_six - 4) << "the two cut columns are freed";
    LONG hi;
    ASSERT_EQ(SafeArrayGetUBound(a, 2, &hi), S_OK);
    EXPECT_EQ(hi, 0);
    // The new bounds are 5 and 6. Data stays by position and not by index, so old column 0 is now
    // column 5 and "1,0" is found at (1, 5).
    SAFEARRAYBOUND grow = { 2, 5 };
    ASSERT_EQ(SafeArrayRedim(a, &grow), S_OK);
    LONG keep[2] = { 1, 5 }, fresh[2] = { 1, 6 };
    BSTR got = nullptr;
    ASSERT_EQ(SafeArrayGetElement(a, keep, &got), S_OK);
    Bstr kept(got);
    EXPECT_EQ(kept.text(), "1,0");
    ASSERT_EQ(SafeArrayGetElement(a, fresh, &got), S_OK);
    EXPECT_EQ(got, nullptr) << "new elements are zero";
    EXPECT_EQ(SafeArrayDestroy(a), S_OK);
}

// An object that counts its references, to see arrays and variants let go.
struct Counted : IUnknown {
    // Starts at 1 for the stack variable, and Release never deletes, so a test can read the count
    // after everything has let go.
    int refs = 1;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (!IsEqualIID(riid, IID_IUnknown))
            return (*ppv = nullptr, E_NOINTERFACE);
        *ppv = this;
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
};

TEST_F(SafeArrayTest, OwnedElementsAreReleasedOnDestroyAndOverwrite)
{
    Counted obj;
    SAFEARRAY* units = SafeArrayCreateVector(VT_UNKNOWN, 0, 3);
    SAFEARRAY* vars = SafeArrayCreateVector(VT_VARIANT, 1, 2);
    ASSERT_TRUE(units && vars);
    // The index goes in by address, the interface pointer as it is. Each put adds a reference: 1 +
    // 3 = 4.
    for (LONG i = 0; i < 3; i++)
        ASSERT_EQ(SafeArrayPutElement(units, &i, static_cast<IUnknown*>(&obj)), S_OK);
    EXPECT_EQ(obj.refs, 4);
    LONG zero = 0;
    ASSERT_EQ(SafeArrayPutElement(units, &zero, nullptr), S_OK);
    EXPECT_EQ(obj.refs, 3) << "an overwritten element is released";

    Var v;
    v.vt = VT_UNKNOWN;
    v.punkVal = &obj;
    // v needs a reference of its own because VariantClear will release one. That makes 4, and the
    // copy put into the array makes 5.
    obj.AddRef();
    LONG one = 1;
    ASSERT_EQ(SafeArrayPutElement(vars, &one, &v), S_OK);
    EXPECT_EQ(obj.refs, 5);
    SAFEARRAY* copy = nullptr;
    ASSERT_EQ(SafeArrayCopy(vars, &copy), S_OK);
    EXPECT_EQ(obj.refs, 6);
    // Counting down from 6: the copy gives back 1, units its remaining 2, vars 1 and v 1, which
    // leaves the object's own.
    EXPECT_EQ(SafeArrayDestroy(copy), S_OK);
    EXPECT_EQ(SafeArrayDestroy(units), S_OK);
    EXPECT_EQ(SafeArrayDestroy(vars), S_OK);
    VariantClear(&v);
    EXPECT_EQ(obj.refs, 1);
}

TEST_F(SafeArrayTest, RefusesTypesDimensionsAndSizesItCannotHold)
{
    // The count of elements times the size of a VARIANT does not fit in 64 bits. The call must
    // notice that and not allocate a wrapped, much smaller size.
    SAFEARRAYBOUND big[2] = { { 0xFFFFFFFFu, 0 }, { 0xFFFFFFFFu, 0 } };
    SAFEARRAYBOUND one = { 1, 0 };
    EXPECT_EQ(SafeArrayCreate(VT_VARIANT, 2, big), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_EMPTY, 1, &one), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_I4, 0, &one), nullptr);
    EXPECT_EQ(SafeArrayCreate(VT_I4 | VT_BYREF, 1, &one), nullptr);
    // An array without elements is valid. Its upper bound is 0 + 0 - 1 = -1, so even index 0 is
    // out of range.
    SAFEARRAY* empty = SafeArrayCreateVector(VT_UI1, 0, 0);
    ASSERT_NE(empty, nullptr);
    LONG hi = 7;
    EXPECT_EQ(SafeArrayGetUBound(empty, 1, &hi), S_OK);
    EXPECT_EQ(hi, -1);
    LONG idx = 0;
    BYTE b;
    EXPECT_EQ(SafeArrayGetElement(empty, &idx, &b), DISP_E_BADINDEX);
    EXPECT_EQ(SafeArrayDestroy(empty), S_OK);
    EXPECT_EQ(SafeArrayDestroy(nullptr), S_OK);
}

}  // namespace
