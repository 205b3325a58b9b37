// dispatch_bench.cpp - the cost of late binding on a framework object: a
// property read by name (GetIDsOfNames, then Invoke), as a script host
// makes it for every property it reads.
#include "platform/framework/dispmap.h"

#include <benchmark/benchmark.h>

namespace {

class CBenchObject : public CCmdTarget {
public:
    CBenchObject() { EnableAutomation(); }
    LONG GetValue() { return m_value; }
    void SetValue(LONG v) { m_value = v; }
    double GetScale() { return 1.5; }
    DECLARE_DISPATCH_MAP()
    LONG m_value = 42;
};

// A table the size of a typical object of the chart's model.
const AFX_DISPMAP_ENTRY CBenchObject::dispatchEntries[] = {
    afxdisp::property<&CBenchObject::GetScale, nullptr, VT_R8>("XScale", 2),
    afxdisp::property<&CBenchObject::GetScale, nullptr, VT_R8>("YScale", 3),
    afxdisp::property<&CBenchObject::GetScale, nullptr, VT_R8>("Perspective", 4),
    afxdisp::property<&CBenchObject::GetScale, nullptr, VT_R8>("XRotation", 5),
    afxdisp::property<&CBenchObject::GetScale, nullptr, VT_R8>("YRotation", 6),
    afxdisp::property<&CBenchObject::GetScale, nullptr, VT_R8>("ZRotation", 7),
    afxdisp::property<&CBenchObject::GetScale, nullptr, VT_R8>("HorizontalShift", 8),
    afxdisp::property<&CBenchObject::GetScale, nullptr, VT_R8>("VerticalShift", 9),
    afxdisp::property<&CBenchObject::GetValue, &CBenchObject::SetValue, VT_I4>("NumLevels", 10),
    afxdisp::property<&CBenchObject::GetScale, nullptr, VT_R8>("ScaleFactor", 11),
};
const AFX_DISPMAP CBenchObject::dispatchMap(&CCmdTarget::dispatchMap, dispatchEntries);

void BM_DispatchGetByName(benchmark::State& state)
{
    CBenchObject* obj = new CBenchObject;
    IDispatch* disp = obj->GetIDispatch(FALSE);
    LPOLESTR name = const_cast<LPOLESTR>(u"numlevels");
    DISPPARAMS none = {};
    for (auto _ : state) {
        DISPID id;
        disp->GetIDsOfNames(IID_NULL, &name, 1, 0, &id);
        VARIANT result;
        VariantInit(&result);
        disp->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYGET, &none, &result, nullptr, nullptr);
        benchmark::DoNotOptimize(result.lVal);
    }
    disp->Release();
}
BENCHMARK(BM_DispatchGetByName);

void BM_DispatchPutConverted(benchmark::State& state)
{
    CBenchObject* obj = new CBenchObject;
    IDispatch* disp = obj->GetIDispatch(FALSE);
    VARIANT value;
    value.vt = VT_R8;
    value.dblVal = 12.0;   // converted to the property's VT_I4 on every call
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = { &value, &named, 1, 1 };
    for (auto _ : state)
        benchmark::DoNotOptimize(disp->Invoke(10, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr));
    disp->Release();
}
BENCHMARK(BM_DispatchPutConverted);

}  // namespace
