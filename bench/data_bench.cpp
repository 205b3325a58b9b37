// data_bench.cpp - what a C++ host pays to move a 1000 x 1000 grid
// through a chart's elevation data: CopyZArrayIn and CopyZArrayOut of a
// VT_R8 array through the dual interface (the copy, the one rebuild of the
// engine set and its hand-over to the graph), the chart archive's save and
// load of that chart, and beside them a full redraw of the same grid, the
// yardstick the copies are held to (each should cost under a tenth of it).
#include "bench_charts.h"
#include "bench_control.h"
#include "qel3d/automation.h"
#include "core/redraw.h"

#include <benchmark/benchmark.h>

namespace {

constexpr LONG kCount = 1000;

// A control whose elevation data is a kCount x kCount grid, and an array
// of that size holding the hills.
struct DataChart {
    IVirez3U_Dual*     control = bench_new_control();
    IVirez3UData_Dual* data = nullptr;
    SAFEARRAY*         array = nullptr;

    DataChart()
    {
        data = bench_elevation_data(control);
        if (!data)
            return;
        data->put_RowCount(kCount);
        data->put_ColumnCount(kCount);
        SAFEARRAYBOUND b[2] = { { (ULONG)kCount, 1 }, { (ULONG)kCount, 1 } };
        array = SafeArrayCreate(VT_R8, 2, b);
        Qel3dData* hills = bench_hills(kCount);
        double* cells = nullptr;
        SafeArrayAccessData(array, (void**)&cells);
        for (LONG r = 0; r < kCount; r++)
            for (LONG c = 0; c < kCount; c++)
                cells[r + c * kCount] = hills->grid.values[r][c];
        SafeArrayUnaccessData(array);
        Qel3dDataFree(hills, 1);
    }
    ~DataChart()
    {
        SafeArrayDestroy(array);
        if (data)
            data->Release();
        if (control)
            control->Release();
    }
    VARIANT argument()
    {
        VARIANT v;
        VariantInit(&v);
        v.vt = VT_ARRAY | VT_R8;
        v.parray = array;
        return v;
    }
};

void BM_DataCopyZArrayIn(benchmark::State& st)
{
    DataChart c;
    if (!c.data || !c.array) {
        st.SkipWithError("the chart cannot be made");
        return;
    }
    VARIANT_BOOL ok = VARIANT_FALSE;
    for (auto _ : st)
        benchmark::DoNotOptimize(c.data->CopyZArrayIn(c.argument(), &ok));
    st.counters["cells"] = double(kCount) * kCount;
}

void BM_DataCopyZArrayOut(benchmark::State& st)
{
    DataChart c;
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (!c.data || !c.array || FAILED(c.data->CopyZArrayIn(c.argument(), &ok))) {
        st.SkipWithError("the chart cannot be made");
        return;
    }
    for (auto _ : st)
        benchmark::DoNotOptimize(c.data->CopyZArrayOut(c.argument(), &ok));
}

// The chart saved into a stream and loaded back into a second control.
void BM_DataArchiveSaveAndLoad(benchmark::State& st)
{
    DataChart c;
    VARIANT_BOOL ok = VARIANT_FALSE;
    IVirez3U_Dual* other = bench_new_control();
    IPersistStreamInit *from = nullptr, *into = nullptr;
    if (!c.data || !other || FAILED(c.data->CopyZArrayIn(c.argument(), &ok)) ||
        FAILED(c.control->QueryInterface(IID_IPersistStreamInit, (void**)&from)) ||
        FAILED(other->QueryInterface(IID_IPersistStreamInit, (void**)&into))) {
        st.SkipWithError("the charts cannot be made");
    } else {
        for (auto _ : st) {
            IStream* s = nullptr;
            CreateStreamOnHGlobal(nullptr, TRUE, &s);
            from->Save(s, FALSE);
            LARGE_INTEGER zero = {};
            s->Seek(zero, STREAM_SEEK_SET, nullptr);
            benchmark::DoNotOptimize(into->Load(s));
            s->Release();
        }
    }
    if (into)
        into->Release();
    if (from)
        from->Release();
    if (other)
        other->Release();
}

// The yardstick: one full redraw of the same hills (shaded, meshed) into
// a memory context of 800 x 600.
void BM_DataFullRedrawBeside(benchmark::State& st)
{
    BenchSurfaceChart c(kCount, 1, 1, 0);
    for (auto _ : st)
        redraw(c.g, QEL3D_CHANGED_ALL);
}

}  // namespace

BENCHMARK(BM_DataCopyZArrayIn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataCopyZArrayOut)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataArchiveSaveAndLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataFullRedrawBeside)->Unit(benchmark::kMillisecond);
