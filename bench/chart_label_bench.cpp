// chart_label_bench.cpp - what a C++ host pays for many chart labels: 1000
// labels added and set (text, attach method, pixel position, alignment,
// border) through the dual interfaces while the control is batched, then
// the batch ended (the control has no window here: nothing is drawn, so
// this is the object model's and the text objects' own cost). The labels
// are removed again outside the timing, so each iteration starts from an
// empty collection. Held to 100 ms an iteration.
#include "bench_control.h"
#include "qel3d/automation.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kLabels = 1000;

// One label made and set as a host sets it; false when a call fails.
bool add_label(IChartLabelCollection_Dual* labels, int i, BSTR text)
{
    IChartLabel_Dual* label = nullptr;
    ILabel_Dual* lines = nullptr;
    ICoord_Dual* at = nullptr;
    IBorder_Dual* border = nullptr;
    bool ok = SUCCEEDED(labels->Add(&label)) && SUCCEEDED(label->get_Text(&lines)) &&
              SUCCEEDED(lines->put_Text(text)) && SUCCEEDED(label->put_AttachMethod(vk3dAttachCoord)) &&
              SUCCEEDED(label->get_AttachCoord(&at)) && SUCCEEDED(at->put_X(10 + i % 500)) &&
              SUCCEEDED(at->put_Y(10 + i / 5)) && SUCCEEDED(label->put_Adjust(vk3dAdjustLeft)) &&
              SUCCEEDED(label->get_Border(&border)) && SUCCEEDED(border->put_Type(1));
    for (IUnknown* u : std::initializer_list<IUnknown*>{ border, at, lines, label })
        if (u)
            u->Release();
    return ok;
}

void BM_ChartLabelsAddedAndSetBatched(benchmark::State& st)
{
    IVirez3U_Dual* control = bench_new_control();
    IChartLabelCollection_Dual* labels = nullptr;
    if (!control || FAILED(control->get_ChartLabels(&labels))) {
        st.SkipWithError("no control");
        if (control)
            control->Release();
        return;
    }
    BSTR text = SysAllocString(u"Label line\r\nsecond line");
    for (auto _ : st) {
        control->put_IsBatched(VARIANT_TRUE);
        for (int i = 0; i < kLabels; i++)
            if (!add_label(labels, i, text)) {
                st.SkipWithError("a label call failed");
                break;
            }
        control->put_IsBatched(VARIANT_FALSE);
        st.PauseTiming();
        labels->RemoveAll();
        st.ResumeTiming();
    }
    st.counters["labels"] = kLabels;
    SysFreeString(text);
    labels->Release();
    control->Release();
}

}  // namespace

BENCHMARK(BM_ChartLabelsAddedAndSetBatched)->Unit(benchmark::kMillisecond);
