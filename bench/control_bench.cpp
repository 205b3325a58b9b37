// control_bench.cpp - what a C++ host pays for one property put on the
// chart control: through the dual interface, and late-bound through
// IDispatch (the name looked up each time, as a script host does, and
// with the dispid kept).
//
// The control is registered into a registry file of the benchmark's own
// and made through COM, as a host makes it.
#include "bench_control.h"
#include "qel3d/automation.h"

#include <benchmark/benchmark.h>

namespace {

// One control for every benchmark of the run.
IVirez3U_Dual* control()
{
    static IVirez3U_Dual* c = bench_new_control();
    return c;
}

void BM_ControlPutDual(benchmark::State& state)
{
    IVirez3U_Dual* c = control();
    if (!c) {
        state.SkipWithError("the control cannot be made");
        return;
    }
    VARIANT_BOOL on = VARIANT_FALSE;
    for (auto _ : state) {
        on = on ? VARIANT_FALSE : VARIANT_TRUE;
        benchmark::DoNotOptimize(c->put_IsDoubleBuffered(on));
    }
}
BENCHMARK(BM_ControlPutDual);

void put_late_bound(benchmark::State& state, bool lookup)
{
    IVirez3U_Dual* c = control();
    if (!c) {
        state.SkipWithError("the control cannot be made");
        return;
    }
    LPOLESTR name = const_cast<LPOLESTR>(u"IsDoubleBuffered");
    DISPID id = 0;
    c->GetIDsOfNames(IID_NULL, &name, 1, 0, &id);
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BOOL;
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params = { &value, &named, 1, 1 };
    for (auto _ : state) {
        if (lookup)
            c->GetIDsOfNames(IID_NULL, &name, 1, 0, &id);
        value.boolVal = value.boolVal ? VARIANT_FALSE : VARIANT_TRUE;
        benchmark::DoNotOptimize(c->Invoke(id, IID_NULL, 0, DISPATCH_PROPERTYPUT, &params, nullptr, nullptr, nullptr));
    }
}
void BM_ControlPutLateBound(benchmark::State& state) { put_late_bound(state, true); }
void BM_ControlPutLateBoundKnownId(benchmark::State& state) { put_late_bound(state, false); }
BENCHMARK(BM_ControlPutLateBound);
BENCHMARK(BM_ControlPutLateBoundKnownId);

}  // namespace
