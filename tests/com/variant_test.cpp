// variant_test.cpp - VARIANT coercion: ranges that overflow instead of
// cutting, rounding half to even, "C"-form text whatever the locale,
// BOOL rules, by-reference sources, and ownership on copy and clear.
#include "com/com_test_util.h"

#include <clocale>
#include <cmath>

namespace {

// A source value: `num` for numeric types (currency in units, not
// 1/10000), `text` for VT_BSTR.
struct Src { VARTYPE vt = VT_EMPTY; double num = 0; const char* text = nullptr; };

// Sets the tag first, then only the union member that belongs to it. VT_EMPTY, VT_NULL and other
// types without a case get the tag alone. A VT_BSTR result owns a newly made string, so the caller
// must clear the variant.
void build(const Src& s, VARIANT* v)
{
    VariantInit(v);
    v->vt = s.vt;
    switch (s.vt) {
    case VT_I1: v->cVal = static_cast<CHAR>(s.num); break;
    case VT_UI1: v->bVal = static_cast<BYTE>(s.num); break;
    case VT_I2: v->iVal = static_cast<SHORT>(s.num); break;
    case VT_UI2: v->uiVal = static_cast<USHORT>(s.num); break;
    case VT_I4: v->lVal = static_cast<LONG>(s.num); break;
    case VT_UI4: v->ulVal = static_cast<ULONG>(s.num); break;
    case VT_I8: v->llVal = static_cast<LONGLONG>(s.num); break;
    case VT_R4: v->fltVal = static_cast<float>(s.num); break;
    case VT_R8: v->dblVal = s.num; break;
    case VT_DATE: v->date = s.num; break;
    // Currency is a 64-bit count of 1/10000 units. Rounding the product keeps a binary fraction
    // from losing a unit: 2.5001 must become 25001, not 25000.
    case VT_CY: v->cyVal.int64 = static_cast<LONGLONG>(std::llround(s.num * 10000)); break;
    case VT_BOOL: v->boolVal = s.num ? VARIANT_TRUE : VARIANT_FALSE; break;
    case VT_BSTR: v->bstrVal = platform_bstr_from_text(s.text); break;
    default: break;
    }
}

// Widens a result to double so that one comparison serves every numeric row. VARIANT_TRUE reads as
// -1. A type without a case gives NAN, which equals nothing and so fails the comparison.
double number_of(const VARIANT& v)
{
    switch (v.vt) {
    case VT_I1: return v.cVal;
    case VT_UI1: return v.bVal;
    case VT_I2: return v.iVal;
    case VT_UI2: return v.uiVal;
    case VT_I4: return v.lVal;
    case VT_UI4: return v.ulVal;
    case VT_I8: return static_cast<double>(v.llVal);
    case VT_UI8: return static_cast<double>(v.ullVal);
    case VT_R4: return v.fltVal;
    case VT_R8: return v.dblVal;
    case VT_DATE: return v.date;
    case VT_CY: return static_cast<double>(v.cyVal.int64) / 10000;
    case VT_BOOL: return v.boolVal;
    default: return NAN;
    }
}

class VariantChange : public ComLeakCheck {};

TEST_F(VariantChange, FollowsRangesRoundingAndTextRules)
{
    // Rows that expect a failure leave out num and text, because the loop checks only the code and
    // the untouched destination for them. Rows converting to VT_BSTR use text, and other
    // successful rows use num.
    struct Case { Src src; VARTYPE to; HRESULT hr; double num = 0; const char* text = nullptr; };
    // Rounding comes before the range check: 32767.5 goes to the even 32768 and overflows a SHORT,
    // while -32768.5 goes to the even -32768 and fits. Text follows the same rule, so " -2.5 "
    // becomes -2. True is -1 as a number, which is why it overflows an unsigned BYTE.
    const Case cases[] = {
        // half to even, both signs, from doubles and from currency
        { { VT_R8, 2.5 }, VT_I4, S_OK, 2 },
        { { VT_R8, 3.5 }, VT_I4, S_OK, 4 },
        { { VT_R8, -2.5 }, VT_I2, S_OK, -2 },
        { { VT_R8, -3.5 }, VT_I2, S_OK, -4 },
        { { VT_R8, 2.5000001 }, VT_I4, S_OK, 3 },
        { { VT_R4, 0.5f }, VT_UI1, S_OK, 0 },
        { { VT_CY, 1.5 }, VT_I4, S_OK, 2 },
        { { VT_CY, 2.5 }, VT_I4, S_OK, 2 },
        { { VT_CY, -0.5 }, VT_I2, S_OK, 0 },
        { { VT_CY, 2.5001 }, VT_I4, S_OK, 3 },
        // edges: the last value that fits, the first that does not
        { { VT_I4, 32767 }, VT_I2, S_OK, 32767 },
        { { VT_I4, 32768 }, VT_I2, DISP_E_OVERFLOW },
        { { VT_I4, -32769 }, VT_I2, DISP_E_OVERFLOW },
        { { VT_R8, 32767.5 }, VT_I2, DISP_E_OVERFLOW },
        { { VT_R8, -32768.5 }, VT_I2, S_OK, -32768 },
        { { VT_I4, 256 }, VT_UI1, DISP_E_OVERFLOW },
        { { VT_I4, -1 }, VT_UI1, DISP_E_OVERFLOW },
        { { VT_I4, -1 }, VT_UI4, DISP_E_OVERFLOW },
        { { VT_I2, 128 }, VT_I1, DISP_E_OVERFLOW },
        { { VT_R8, 2147483647.4 }, VT_I4, S_OK, 2147483647 },
        { { VT_R8, 2147483647.5 }, VT_I4, DISP_E_OVERFLOW },
        { { VT_R8, 1e300 }, VT_I8, DISP_E_OVERFLOW },
        { { VT_R8, NAN }, VT_I4, DISP_E_OVERFLOW },
        { { VT_R8, 1e300 }, VT_R4, DISP_E_OVERFLOW },
        { { VT_R8, 1e300 }, VT_CY, DISP_E_OVERFLOW },
        { { VT_R8, 1e7 }, VT_DATE, DISP_E_OVERFLOW },
        { { VT_R8, 0.125 }, VT_R4, S_OK, 0.125 },
        { { VT_R8, 1.03125 }, VT_CY, S_OK, 1.0312 },   // 10312.5 units -> 10312
        { { VT_R8, -1.09375 }, VT_CY, S_OK, -1.0938 }, // -10937.5 units -> -10938
        { { VT_I4, 7 }, VT_CY, S_OK, 7 },
        // BOOL rules
        { { VT_BOOL, 1 }, VT_I2, S_OK, -1 },
        { { VT_BOOL, 1 }, VT_R8, S_OK, -1 },
        { { VT_BOOL, 0 }, VT_I4, S_OK, 0 },
        { { VT_BOOL, 1 }, VT_UI1, DISP_E_OVERFLOW },
        { { VT_I4, 5 }, VT_BOOL, S_OK, VARIANT_TRUE },
        { { VT_R8, 0.001 }, VT_BOOL, S_OK, VARIANT_TRUE },
        { { VT_I4, 0 }, VT_BOOL, S_OK, VARIANT_FALSE },
        { { VT_BSTR, 0, "true" }, VT_BOOL, S_OK, VARIANT_TRUE },
        { { VT_BSTR, 0, "FALSE" }, VT_I4, S_OK, 0 },
        { { VT_BSTR, 0, "0" }, VT_BOOL, S_OK, VARIANT_FALSE },
        // text to numbers: the "C" form, blanks allowed around
        { { VT_BSTR, 0, "1.5" }, VT_R8, S_OK, 1.5 },
        { { VT_BSTR, 0, " -2.5 " }, VT_I4, S_OK, -2 },
        { { VT_BSTR, 0, "+1E3" }, VT_I2, S_OK, 1000 },
        { { VT_BSTR, 0, "40000" }, VT_I2, DISP_E_OVERFLOW },
        { { VT_BSTR, 0, "99999999999999999999999999" }, VT_I8, DISP_E_OVERFLOW },
        { { VT_BSTR, 0, "1e999" }, VT_R8, DISP_E_OVERFLOW },
        { { VT_BSTR, 0, "1,5" }, VT_R8, DISP_E_TYPEMISMATCH },
        { { VT_BSTR, 0, "abc" }, VT_I4, DISP_E_TYPEMISMATCH },
        { { VT_BSTR, 0, "" }, VT_I4, DISP_E_TYPEMISMATCH },
        { { VT_BSTR, 0, "." }, VT_R8, DISP_E_TYPEMISMATCH },
        { { VT_BSTR, 0, "1e" }, VT_R8, DISP_E_TYPEMISMATCH },
        // numbers to text
        { { VT_R8, 1.5 }, VT_BSTR, S_OK, 0, "1.5" },
        { { VT_R8, 0.1 }, VT_BSTR, S_OK, 0, "0.1" },
        { { VT_R8, -1e20 }, VT_BSTR, S_OK, 0, "-1E+20" },
        { { VT_R8, 1.5e-7 }, VT_BSTR, S_OK, 0, "1.5E-07" },
        { { VT_R4, 0.1f }, VT_BSTR, S_OK, 0, "0.1" },
        { { VT_I2, -32768 }, VT_BSTR, S_OK, 0, "-32768" },
        { { VT_CY, -12.5 }, VT_BSTR, S_OK, 0, "-12.5" },
        { { VT_CY, 3 }, VT_BSTR, S_OK, 0, "3" },
        { { VT_BOOL, 1 }, VT_BSTR, S_OK, 0, "-1" },
        { { VT_EMPTY }, VT_BSTR, S_OK, 0, "" },
        { { VT_EMPTY }, VT_I4, S_OK, 0 },
        // types that do not convert
        { { VT_NULL }, VT_I4, DISP_E_TYPEMISMATCH },
        { { VT_I4, 1 }, VT_DISPATCH, DISP_E_TYPEMISMATCH },
        { { VT_I4, 1 }, 99, DISP_E_BADVARTYPE },
    };
    // A comma-decimal locale must change nothing.
    const char* old = std::setlocale(LC_ALL, nullptr);
    // The name is copied because the pointer from setlocale may be overwritten by the next call.
    std::string saved = old ? old : "C";
    // Where this locale is not installed the call fails and changes nothing, so the rows then run
    // under the current locale.
    std::setlocale(LC_ALL, "de_DE.UTF-8");
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "vt " << c.src.vt << " num " << c.src.num << " text "
                                        << (c.src.text ? c.src.text : "-") << " -> vt " << c.to);
        Var src, dst;
        build(c.src, &src);
        // A known value is planted in the destination so that a failing conversion that cleared or
        // overwrote it would show.
        dst.vt = VT_I4;
        dst.lVal = 12345;
        HRESULT hr = VariantChangeType(&dst, &src, 0, c.to);
        EXPECT_EQ(hr, c.hr);
        if (FAILED(c.hr)) {
            EXPECT_EQ(dst.vt, VT_I4) << "a failure leaves the destination";
            EXPECT_EQ(dst.lVal, 12345);
            continue;
        }
        // The tag must be right before the union is read, since the branches below pick the member
        // by the type asked for.
        ASSERT_EQ(dst.vt, c.to);
        if (c.to == VT_BSTR) {
            Bstr got(dst.bstrVal);
            // The wrapper now owns the string, so the tag is emptied to keep the variant from
            // freeing it a second time.
            dst.vt = VT_EMPTY;
            EXPECT_EQ(got.text(), c.text);
        } else {
            // Exact equality holds for fractions too: 10312 / 10000 rounds to the same double as
            // the literal 1.0312.
            EXPECT_EQ(number_of(dst), c.num);
        }
    }
    // The locale is process-wide and would otherwise carry over into later tests.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST_F(VariantChange, ReadsThroughReferencesAndRefusesNullOnes)
{
    LONG l = 70000;
    Var ref;
    ref.vt = VT_I4 | VT_BYREF;
    // The variant only points at the local and does not own it, so the local must outlive every
    // use of the reference.
    ref.plVal = &l;
    Var out;
    EXPECT_EQ(VariantChangeType(&out, &ref, 0, VT_I2), DISP_E_OVERFLOW);
    // Only the referenced variable changes, not the variant, so the next result shows that the
    // value is read at the time of the call. Before this, 70000 was beyond the 32767 a SHORT can
    // hold.
    l = -7;
    ASSERT_EQ(VariantChangeType(&out, &ref, 0, VT_R8), S_OK);
    EXPECT_EQ(out.dblVal, -7);

    // VT_VARIANT by reference to a BSTR: the copy owns its own text.
    Var inner;
    inner.vt = VT_BSTR;
    inner.bstrVal = platform_bstr_from_text("2.5");
    Var vref;
    vref.vt = VT_VARIANT | VT_BYREF;
    vref.pvarVal = &inner;
    ASSERT_EQ(VariantChangeType(&out, &vref, 0, VT_I4), S_OK);
    // Two steps lead here: the reference is followed to the text "2.5", then the number is rounded
    // half to even, giving 2.
    EXPECT_EQ(out.lVal, 2);
    Var copy;
    ASSERT_EQ(VariantCopyInd(&copy, &vref), S_OK);
    ASSERT_EQ(copy.vt, VT_BSTR);
    // Different pointers mean that both variants can free their string.
    EXPECT_NE(copy.bstrVal, inner.bstrVal);

    // Null references of every kind are a type mismatch, never a crash.
    const VARTYPE kinds[] = { VT_I2, VT_I4, VT_R8, VT_BSTR, VT_VARIANT, VT_BOOL, VT_DISPATCH };
    for (VARTYPE k : kinds) {
        SCOPED_TRACE(testing::Message() << "vt " << k);
        Var null_ref, dst;
        null_ref.vt = k | VT_BYREF;
        // The typed pointers share this union slot, so one assignment nulls the reference for
        // every kind in the list.
        null_ref.byref = nullptr;
        EXPECT_EQ(VariantChangeType(&dst, &null_ref, 0, VT_I4), DISP_E_TYPEMISMATCH);
        EXPECT_EQ(VariantCopyInd(&dst, &null_ref), DISP_E_TYPEMISMATCH);
        // The destination was empty before both calls, and neither failure may leave a type in it.
        EXPECT_EQ(dst.vt, VT_EMPTY);
        null_ref.vt = VT_EMPTY;
    }
}

TEST_F(VariantChange, ConvertsInPlaceAndKeepsAlphaBoolWhenAsked)
{
    Var v;
    v.vt = VT_BSTR;
    v.bstrVal = platform_bstr_from_text("41.5");
    // Source and destination are the same variant, so the text has to be read before it is
    // released. 41.5 lies halfway and goes to the even 42.
    ASSERT_EQ(VariantChangeType(&v, &v, 0, VT_I4), S_OK);   // the text is freed, not leaked
    EXPECT_EQ(v.vt, VT_I4);
    EXPECT_EQ(v.lVal, 42);

    Var b, s;
    b.vt = VT_BOOL;
    b.boolVal = VARIANT_TRUE;
    // Without this flag the same conversion gives "-1", as the table above expects.
    ASSERT_EQ(VariantChangeType(&s, &b, VARIANT_ALPHABOOL, VT_BSTR), S_OK);
    Bstr text(s.bstrVal);
    s.vt = VT_EMPTY;
    EXPECT_EQ(text.text(), "True");
}

TEST_F(VariantChange, CopyAndClearOwnWhatTheyShould)
{
    // Lower bound 0 and two elements make 1 the last valid index. Element 0 is never set, so the
    // copy also meets a null string.
    SAFEARRAY* a = SafeArrayCreateVector(VT_BSTR, 0, 2);
    ASSERT_NE(a, nullptr);
    LONG i = 1;
    Bstr word("word");
    // The array stores its own copy of the string, so the wrapper still frees the original.
    ASSERT_EQ(SafeArrayPutElement(a, &i, word.b), S_OK);
    Var arr;
    arr.vt = VT_ARRAY | VT_BSTR;
    // From here the variant owns the array, and no separate destroy call is made for it.
    arr.parray = a;
    Var copy;
    ASSERT_EQ(VariantCopy(&copy, &arr), S_OK);
    // A copied variant must hold an array of its own, or clearing both would destroy the same one
    // twice.
    ASSERT_NE(copy.parray, a);
    BSTR got = nullptr;
    ASSERT_EQ(SafeArrayGetElement(copy.parray, &i, &got), S_OK);
    // Reading an element hands out a fresh string that the caller must free, which the wrapper
    // does.
    Bstr owned(got);
    EXPECT_EQ(owned.text(), "word");

    // A locked array cannot be cleared away: the variant stays as it was.
    ASSERT_EQ(SafeArrayLock(a), S_OK);
    EXPECT_EQ(VariantClear(&arr), DISP_E_ARRAYISLOCKED);
    EXPECT_EQ(arr.vt, VT_ARRAY | VT_BSTR);
    // The lock must be gone before the variant leaves scope, because clearing it would be refused
    // again and the array would stay allocated.
    ASSERT_EQ(SafeArrayUnlock(a), S_OK);
}

}  // namespace
