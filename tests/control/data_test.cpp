// data_test.cpp - the chart data object as the C++ host drives it through
// its dual interface: arrays in and out of every element type, form and
// bound, the arrays it must refuse (type, element size, dimensions,
// pointers; clean under the sanitizers), object safety and the untrusted
// rule, and a chart group's data slots.
#include "control_test_util.h"

#include <climits>
#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

namespace {

using ctltest::ControlTest;
using ctltest::control_error;
using ctltest::free_error;

constexpr int kTypeMismatch = 9, kBadDimensions = 11, kInvalidValue = 4;


class DataTest : public ControlTest {
protected:
    host::ComPtr<IVirez3UData_Dual> make_data(LONG rows, LONG columns)
    {
        host::ComPtr<IVirez3UData_Dual> d;
        EXPECT_EQ(CoCreateInstance(CLSID_Virez3UData, nullptr, CLSCTX_INPROC_SERVER, IID_IVirez3UData_Dual,
                                   d.out_void()),
                  S_OK);
        EXPECT_EQ(d->put_RowCount(rows), S_OK);
        EXPECT_EQ(d->put_ColumnCount(columns), S_OK);
        return d;
    }
    static double value(IVirez3UData_Dual* d, LONG r, LONG c)
    {
        double v = -12345;
        EXPECT_EQ(d->get_Value(r, c, &v), S_OK);
        return v;
    }
};

// A 2-dimensional array: dimension 1 of n1 from lb1 (rows), dimension 2 of
// n2 from lb2 (columns); owned.
struct Array {
    SAFEARRAY* a = nullptr;
    Array(VARTYPE vt, ULONG n1, LONG lb1, ULONG n2, LONG lb2)
    {
        SAFEARRAYBOUND b[2] = { { n1, lb1 }, { n2, lb2 } };
        a = SafeArrayCreate(vt, 2, b);
    }
    ~Array() { SafeArrayDestroy(a); }
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    VARTYPE type() const
    {
        VARTYPE vt = VT_EMPTY;
        SafeArrayGetVartype(a, &vt);
        return vt;
    }
    // The place of element (lb1 + i, lb2 + j).
    void* at(LONG i, LONG j) const
    {
        LONG lb1 = 0, lb2 = 0;
        SafeArrayGetLBound(a, 1, &lb1);
        SafeArrayGetLBound(a, 2, &lb2);
        LONG index[2] = { lb1 + i, lb2 + j };
        void* p = nullptr;
        EXPECT_EQ(SafeArrayPtrOfIndex(a, index, &p), S_OK);
        return p;
    }
    // Element (i, j) set to v as the array's type holds it.
    void put(LONG i, LONG j, double v)
    {
        void* p = at(i, j);
        switch (type()) {
        case VT_I2: *(SHORT*)p = (SHORT)v; break;
        case VT_I4: *(LONG*)p = (LONG)v; break;
        case VT_R4: *(float*)p = (float)v; break;
        case VT_R8: *(double*)p = v; break;
        default: {
            auto* e = (VARIANT*)p;
            VariantClear(e);
            e->vt = VT_R8;
            e->dblVal = v;
        }
        }
    }
    double get(LONG i, LONG j) const
    {
        void* p = at(i, j);
        switch (type()) {
        case VT_I2: return *(SHORT*)p;
        case VT_I4: return *(LONG*)p;
        case VT_R4: return *(float*)p;
        case VT_R8: return *(double*)p;
        default: {
            auto* v = (VARIANT*)p;
            return v->vt == VT_R8 ? v->dblVal : std::nan("");
        }
        }
    }
};

// The array as a VARIANT argument: by value, or by reference.
VARIANT argument(SAFEARRAY*& a, VARTYPE vt, bool by_reference)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = (VARTYPE)(VT_ARRAY | vt | (by_reference ? VT_BYREF : 0));
    if (by_reference)
        v.pparray = &a;
    else
        v.parray = a;
    return v;
}

// Every element type, by value and by reference, at 1-based, 0-based and
// negative bounds: what goes in comes out, cell for cell, dimension 1 over
// rows.
TEST_F(DataTest, ArraysGoInAndOutOfEveryTypeFormAndBound)
{
    const VARTYPE types[] = { VT_I2, VT_I4, VT_R4, VT_R8, VT_VARIANT };
    const LONG lower[][2] = { { 1, 1 }, { 0, 0 }, { -5, 3 } };
    for (VARTYPE vt : types)
        for (bool by_reference : { false, true })
            for (const auto& lb : lower) {
                SCOPED_TRACE(testing::Message() << "vt " << vt << " by ref " << by_reference << " bounds "
                                                << lb[0] << "," << lb[1]);
                auto d = make_data(3, 4);
                Array in(vt, 3, lb[0], 4, lb[1]);
                for (LONG i = 0; i < 3; i++)
                    for (LONG j = 0; j < 4; j++)
                        in.put(i, j, 10 * i + j);
                VARIANT_BOOL ok = VARIANT_FALSE;
                ASSERT_EQ(d->CopyZArrayIn(argument(in.a, vt, by_reference), &ok), S_OK);
                EXPECT_EQ(ok, VARIANT_TRUE);
                for (LONG r = 1; r <= 3; r++)
                    for (LONG c = 1; c <= 4; c++)
                        EXPECT_EQ(value(d.get(), r, c), 10 * (r - 1) + (c - 1));
                Array out(vt, 3, lb[0], 4, lb[1]);
                ASSERT_EQ(d->CopyZArrayOut(argument(out.a, vt, by_reference), &ok), S_OK);
                for (LONG i = 0; i < 3; i++)
                    for (LONG j = 0; j < 4; j++)
                        EXPECT_EQ(out.get(i, j), 10 * i + j);
            }
    // A VARIANT by reference to the array is followed.
    auto d = make_data(1, 2);
    Array in(VT_R8, 1, 1, 2, 1);
    in.put(0, 1, 7.5);
    VARIANT inner = argument(in.a, VT_R8, false), outer;
    outer.vt = VT_BYREF | VT_VARIANT;
    outer.pvarVal = &inner;
    VARIANT_BOOL ok = VARIANT_FALSE;
    EXPECT_EQ(d->CopyZArrayIn(outer, &ok), S_OK);
    EXPECT_EQ(value(d.get(), 1, 2), 7.5);
}

// Out: integers truncate toward zero and saturate to 32 bits (a 16-bit
// element keeps the low 16 of those), NaN gives 0; singles overflow to
// infinity; a VARIANT element's old value is cleared first.
TEST_F(DataTest, ValuesOutConvertSoundly)
{
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        double i2, i4, r4;
    };
    const Case cases[] = {
        { 2.9, 2, 2, (float)2.9 },
        { -2.9, -2, -2, (float)-2.9 },
        { std::nan(""), 0, 0, std::nan("") },
        { 70000.7, 4464, 70000, (float)70000.7 },
        { 1e10, -1, INT32_MAX, (float)1e10 },
        { -1e10, 0, INT32_MIN, (float)-1e10 },
        { 1e300, -1, INT32_MAX, inf },
        { -1e300, 0, INT32_MIN, -inf },
    };
    auto d = make_data(1, (LONG)std::size(cases));
    for (size_t k = 0; k < std::size(cases); k++)
        ASSERT_EQ(d->put_Value(1, (LONG)k + 1, cases[k].value), S_OK);
    Array i2(VT_I2, 1, 0, std::size(cases), 0), i4(VT_I4, 1, 0, std::size(cases), 0),
        r4(VT_R4, 1, 0, std::size(cases), 0), var(VT_VARIANT, 1, 0, std::size(cases), 0);
    // The VARIANT array's elements hold texts first: they must be freed.
    for (LONG j = 0; j < (LONG)std::size(cases); j++) {
        host::Variant text = host::Variant::from_utf8("old text");
        LONG at[2] = { 0, j };
        ASSERT_EQ(SafeArrayPutElement(var.a, at, &text), S_OK);
    }
    VARIANT_BOOL ok = VARIANT_FALSE;
    for (Array* a : { &i2, &i4, &r4, &var }) {
        VARTYPE vt = VT_EMPTY;
        SafeArrayGetVartype(a->a, &vt);
        ASSERT_EQ(d->CopyZArrayOut(argument(a->a, vt, false), &ok), S_OK);
    }
    for (size_t k = 0; k < std::size(cases); k++) {
        SCOPED_TRACE(cases[k].value);
        EXPECT_EQ(i2.get(0, (LONG)k), cases[k].i2);
        EXPECT_EQ(i4.get(0, (LONG)k), cases[k].i4);
        double r = r4.get(0, (LONG)k);
        EXPECT_TRUE(std::isnan(cases[k].r4) ? std::isnan(r) : r == cases[k].r4);
        double v = var.get(0, (LONG)k);
        EXPECT_TRUE(std::isnan(cases[k].value) ? std::isnan(v) : v == cases[k].value);
    }
}

// Arrays the object must refuse before it reads or writes a byte: what
// the array itself says about its elements wins over the VARIANT, and
// nothing of the data or its batching changes.
TEST_F(DataTest, ArraysThatLieOrDoNotFitAreRefused)
{
    struct Case {
        const char* name;
        VARTYPE     variant_vt;       // the VARIANT's element type
        VARTYPE     array_vt;         // the array's
        UINT        dims;
        ULONG       n1, n2;
        ULONG       element_size;     // 0: as made
        bool        null_array;
        HRESULT     want;
    };
    const Case cases[] = {
        { "an I2 array called R8", VT_R8, VT_I2, 2, 3, 4, 0, false, free_error(kTypeMismatch) },
        { "an R8 array called VARIANT", VT_VARIANT, VT_R8, 2, 3, 4, 0, false, free_error(kTypeMismatch) },
        { "an R4 array called I4", VT_I4, VT_R4, 2, 3, 4, 0, false, free_error(kTypeMismatch) },
        { "a wrong element size", VT_R8, VT_R8, 2, 3, 4, 2, false, free_error(kTypeMismatch) },
        { "strings", VT_BSTR, VT_BSTR, 2, 3, 4, 0, false, free_error(kTypeMismatch) },
        { "one dimension", VT_R8, VT_R8, 1, 12, 0, 0, false, free_error(kTypeMismatch) },
        { "three dimensions", VT_R8, VT_R8, 3, 3, 4, 0, false, free_error(kTypeMismatch) },
        { "swapped dimensions", VT_R8, VT_R8, 2, 4, 3, 0, false, free_error(kBadDimensions) },
        { "too few columns", VT_I4, VT_I4, 2, 3, 3, 0, false, free_error(kBadDimensions) },
        { "no array", VT_R8, VT_R8, 2, 3, 4, 0, true, free_error(kTypeMismatch) },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto d = make_data(3, 4);
        ASSERT_EQ(d->put_Value(2, 2, 5.0), S_OK);
        SAFEARRAYBOUND b[3] = { { k.n1, 0 }, { k.n2, 0 }, { 2, 0 } };
        SAFEARRAY* a = k.null_array ? nullptr : SafeArrayCreate(k.array_vt, k.dims, b);
        ASSERT_TRUE(k.null_array || a);
        ULONG made_size = a ? a->cbElements : 0;
        if (a && k.element_size)
            a->cbElements = k.element_size;
        for (bool in : { true, false })
            for (bool by_reference : { false, true }) {
                VARIANT_BOOL ok = VARIANT_TRUE;
                VARIANT v = argument(a, k.variant_vt, by_reference);
                HRESULT hr = in ? d->CopyZArrayIn(v, &ok) : d->CopyZArrayOut(v, &ok);
                EXPECT_EQ(hr, k.want) << in << by_reference;
            }
        if (a) {
            a->cbElements = made_size;
            SafeArrayDestroy(a);
        }
        EXPECT_EQ(value(d.get(), 2, 2), 5.0);
        VARIANT_BOOL batched = VARIANT_TRUE;
        d->get_IsBatched(&batched);
        EXPECT_EQ(batched, VARIANT_FALSE);
    }
    // By reference to nothing, and no array at all.
    auto d = make_data(1, 1);
    VARIANT_BOOL ok = VARIANT_TRUE;
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_ARRAY | VT_BYREF | VT_R8;
    v.pparray = nullptr;
    EXPECT_EQ(d->CopyZArrayIn(v, &ok), free_error(kTypeMismatch));
    v.vt = VT_BYREF | VT_VARIANT;
    v.pvarVal = nullptr;
    EXPECT_EQ(d->CopyZArrayIn(v, &ok), free_error(kTypeMismatch));
    v.vt = VT_R8;
    v.dblVal = 1;
    EXPECT_EQ(d->CopyZArrayOut(v, &ok), free_error(kTypeMismatch));
}

// A value that does not convert fails the whole copy: nothing is stored
// and the batching is as it was.
TEST_F(DataTest, ACopyInIsAllOrNothing)
{
    auto d = make_data(2, 2);
    Array in(VT_VARIANT, 2, 1, 2, 1);
    in.put(0, 0, 1);
    in.put(1, 0, 2);
    host::Variant text = host::Variant::from_utf8("not a number");
    LONG at[2] = { 2, 2 };
    ASSERT_EQ(SafeArrayPutElement(in.a, at, &text), S_OK);
    VARIANT_BOOL ok = VARIANT_TRUE;
    EXPECT_EQ(d->CopyZArrayIn(argument(in.a, VT_VARIANT, false), &ok), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(value(d.get(), 1, 1), 1e308);
    EXPECT_EQ(value(d.get(), 2, 1), 1e308);
    VARIANT_BOOL batched = VARIANT_TRUE;
    d->get_IsBatched(&batched);
    EXPECT_EQ(batched, VARIANT_FALSE);
}

// IObjectSafety answers both options; one request sets every option it
// names. A data object marked safe for scripting, or belonging to a
// control so marked, writes no file and reads no local file or URL of a
// scheme other than http: and https:.
TEST_F(DataTest, ObjectSafetyAndTheUntrustedRule)
{
    std::string file = test_temp_path("safe.dat");
    {
        std::ofstream f(file);
        f << "GRID 1 1\n-1\n1 1\n0 0\n3\n";
    }
    host::ComPtr<IVirez3UData_Dual> own = make_data(1, 1);
    host::ComPtr<IVirez3U_Dual> control = make_control();
    host::ComPtr<IChartGroupCollection_Dual> groups;
    ASSERT_EQ(control->get_ChartGroups(groups.out()), S_OK);
    host::ComPtr<IChartGroup_Dual> group;
    ASSERT_EQ(groups->get_Item(host::Variant::from_i4(1), group.out()), S_OK);
    host::ComPtr<IVirez3UData_Dual> held;
    ASSERT_EQ(group->get_ElevationData(held.out()), S_OK);
    struct Case {
        IUnknown*          marked;   // the object whose options are set
        IVirez3UData_Dual* data;
    };
    for (const Case& k : { Case{ own.get(), own.get() }, Case{ control.get(), held.get() } }) {
        auto safety = host::ComPtr<IUnknown>::share(k.marked).query<IObjectSafety>(IID_IObjectSafety);
        ASSERT_TRUE(safety);
        DWORD supported = 0, enabled = 9;
        EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
        EXPECT_EQ(supported, 3u);
        EXPECT_EQ(enabled, 0u);
        VARIANT_BOOL ok = VARIANT_FALSE;
        BSTR path = SysAllocString(host::utf16(file).c_str());
        EXPECT_EQ(k.data->Load(path, &ok), S_OK);
        EXPECT_EQ(ok, VARIANT_TRUE);
        EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 3, 3), S_OK);
        EXPECT_EQ(safety->GetInterfaceSafetyOptions(IID_IDispatch, &supported, &enabled), S_OK);
        EXPECT_EQ(enabled, 3u);
        EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 4, 4), E_FAIL);
        EXPECT_EQ(safety->SetInterfaceSafetyOptions(IID_IDispatch, 1, 0), E_FAIL);   // never cleared
        BSTR out = SysAllocString(host::utf16(test_temp_path("refused.dat")).c_str());
        BSTR url = SysAllocString(host::utf16("file://" + file).c_str());
        for (auto call : { &IVirez3UData_Dual::Load, &IVirez3UData_Dual::Save, &IVirez3UData_Dual::LoadURL }) {
            ok = VARIANT_TRUE;
            BSTR arg = call == &IVirez3UData_Dual::Save ? out : call == &IVirez3UData_Dual::LoadURL ? url : path;
            EXPECT_EQ((k.data->*call)(arg, &ok), S_OK);
            EXPECT_EQ(ok, VARIANT_FALSE);
        }
        EXPECT_FALSE(std::ifstream(test_temp_path("refused.dat")).good());
        SysFreeString(path);
        SysFreeString(out);
        SysFreeString(url);
    }
}

// The slots of a chart group take a data object that has no parent, or
// the one they hold; the one replaced is detached; Nothing empties the
// held object; the dual path refuses a null pointer.
TEST_F(DataTest, AChartGroupsSlotsTakeOnlyFreeDataObjects)
{
    host::ComPtr<IVirez3U_Dual> control = make_control();
    host::ComPtr<IChartGroupCollection_Dual> groups;
    ASSERT_EQ(control->get_ChartGroups(groups.out()), S_OK);
    host::ComPtr<IChartGroup_Dual> group;
    ASSERT_EQ(groups->get_Item(host::Variant::from_i4(1), group.out()), S_OK);
    host::ComPtr<IVirez3UData_Dual> first, contour;
    ASSERT_EQ(group->get_ElevationData(first.out()), S_OK);
    ASSERT_EQ(group->get_ContourData(contour.out()), S_OK);
    auto mine = make_data(2, 2);
    EXPECT_EQ(group->putref_ElevationData(mine.get()), S_OK);
    host::ComPtr<IVirez3UData_Dual> now;
    ASSERT_EQ(group->get_ElevationData(now.out()), S_OK);
    EXPECT_EQ(now.get(), mine.get());
    host::ComPtr<IDispatch> parent;
    EXPECT_EQ(first->get_Parent(parent.out()), control_error(12));   // detached, with its control
    EXPECT_EQ(mine->get_Parent(parent.out()), S_OK);
    EXPECT_EQ(group->putref_ElevationData(mine.get()), S_OK);        // the one it holds: handed over again
    EXPECT_EQ(group->putref_ContourData(mine.get()), control_error(kInvalidValue));   // held by the other slot
    host::ComPtr<IVirez3U_Dual> other = make_control();
    host::ComPtr<IChartGroupCollection_Dual> other_groups;
    host::ComPtr<IChartGroup_Dual> other_group;
    other->get_ChartGroups(other_groups.out());
    other_groups->get_Item(host::Variant::from_i4(1), other_group.out());
    EXPECT_EQ(other_group->putref_ElevationData(mine.get()), control_error(kInvalidValue));
    auto points = make_data(0, 0);
    points->put_Layout(vk3dDataPoint);
    EXPECT_EQ(group->putref_ContourData(points.get()), control_error(kInvalidValue));
    EXPECT_EQ(group->putref_ElevationData(nullptr), E_FAIL);
    host::ComPtr<IVirez3UData_Dual> still;
    ASSERT_EQ(group->get_ContourData(still.out()), S_OK);
    EXPECT_EQ(still.get(), contour.get());
    // Nothing, late-bound: the object stays and its data are reset.
    host::Dispatch late(group.query<IDispatch>(IID_IDispatch));
    late.put_ref("ElevationData", host::Variant::from_dispatch(nullptr));
    ASSERT_EQ(group->get_ElevationData(now.out()), S_OK);
    EXPECT_EQ(now.get(), mine.get());
    LONG rows = -1;
    mine->get_RowCount(&rows);
    EXPECT_EQ(rows, 0);
}

}  // namespace
