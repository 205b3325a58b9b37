// window_bench.cpp - the control's window beside the engine's own: a
// repaint of an 800 x 600 default chart through the control (made through
// COM, hosted in the C++ container) and by the engine alone in a window of
// that size; and a drag of 200 moves over a chart with data whose
// View3DModify handler answers every move, reported per move.
//
// The engine-alone window and the drag's control (made in this program:
// the object model cannot give a control data yet, so its graph takes a
// surface straight from the engine) run on this program's copy of the
// engine, whose window class is registered for the program's instance;
// the program's windows find it before the library's global class.
#include "bench_charts.h"
#include "bench_control.h"
#include "control_module.h"
#include "core/redraw.h"
#include "ctrl.h"
#include "host/container.h"
#include "host/events.h"
#include "platform/framework/app.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// This program's engine: its module state and its window class.
bool own_engine_ready()
{
    static bool ready = [] {
        HINSTANCE self = GetModuleHandleA(nullptr);
        Qel3dInitialize(self);
        UnregisterClassA(QEL3D_WINDOW_CLASS, self);   // a global class of that name is the library's
        WNDCLASSA wc = {};
        wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
        wc.lpfnWndProc = graph_window_proc;
        wc.cbWndExtra = 8;
        wc.hInstance = self;
        wc.lpszClassName = QEL3D_WINDOW_CLASS;
        return RegisterClassA(&wc) != 0;
    }();
    return ready;
}

void repaint_once(HWND wnd)
{
    InvalidateRect(wnd, nullptr, FALSE);
    UpdateWindow(wnd);
}

// An 800 x 600 default chart shown by the control in a form.
struct ControlChart {
    host::Container form{ 800, 600 };
    host::Dispatch chart = form.create(QEL3D_CONTROL_PROGID);
    HWND window() const { return form.control_window(); }
};

// The same size of chart in a window of the engine alone.
struct EngineChart {
    HWND parent = CreateWindowExA(0, "STATIC", "", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 800, 600, nullptr, nullptr,
                                  nullptr, nullptr);
    HWND wnd = CreateWindowExA(0, QEL3D_WINDOW_CLASS, "", WS_CHILD | WS_VISIBLE, 0, 0, 800, 600, parent, nullptr,
                               GetModuleHandleA(nullptr), nullptr);
    Qel3dGraph* graph = Qel3dCreateGraph();
    EngineChart()
    {
        Qel3dHoldRepaint(graph, 1);
        Qel3dAttachWindow(graph, wnd);
        Qel3dSetNotifyWindow(graph, wnd);
    }
    ~EngineChart()
    {
        Qel3dDestroyGraph(graph);
        DestroyWindow(parent);
    }
    HWND window() const { return wnd; }
};

template <class Chart> void BM_Repaint(benchmark::State& state)
{
    if (!bench_register_control() || !own_engine_ready()) {
        state.SkipWithError("the control or the engine's window class is missing");
        return;
    }
    Chart c;
    host::pump_messages();
    for (auto _ : state)
        repaint_once(c.window());
}
BENCHMARK(BM_Repaint<ControlChart>)->Name("BM_RepaintThroughTheControl")->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Repaint<EngineChart>)->Name("BM_RepaintByTheEngineAlone")->Unit(benchmark::kMicrosecond);

// Both in turn, so that a machine busy with other work weighs on both
// alike: the control's time over the engine's.
void BM_RepaintControlOverEngine(benchmark::State& state)
{
    if (!bench_register_control() || !own_engine_ready()) {
        state.SkipWithError("the control or the engine's window class is missing");
        return;
    }
    ControlChart control;
    EngineChart engine;
    host::pump_messages();
    double through_control = 0, alone = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        repaint_once(control.window());
        auto t1 = std::chrono::steady_clock::now();
        repaint_once(engine.window());
        auto t2 = std::chrono::steady_clock::now();
        through_control += std::chrono::duration<double>(t1 - t0).count();
        alone += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["control_over_engine"] = alone > 0 ? through_control / alone : 0;
}
BENCHMARK(BM_RepaintControlOverEngine)->Unit(benchmark::kMicrosecond);

constexpr int kMoves = 200;

void BM_DragWithAView3DHandler(benchmark::State& state)
{
    static HINSTANCE resources = LoadLibraryA(QEL3D_CONTROL_RESOURCES);
    if (!resources || !own_engine_ready()) {
        state.SkipWithError("the control's strings or the engine's window class are missing");
        return;
    }
    qel_set_control_resources(resources);
    AfxSetResourceHandle(resources);
    Qel3dData* data = bench_hills(60);
    auto* ctrl = new CQel3dCtrl;
    Qel3dSetValues(ctrl->GetGraph(), (int)SURFACE_DATA, data, 0);
    {
        host::Container form(400, 300);
        IUnknown* unknown = nullptr;
        ctrl->ExternalQueryInterface(&IID_IUnknown, (void**)&unknown);
        form.attach(unknown);
        unknown->Release();
        host::pump_messages();
        host::EventSink sink;
        long answered = 0;
        sink.on(3, [&](host::EventArgs& a) {   // View3DModify: the handler keeps X within a band
            double x = a.value(0).as_r8();
            if (x > 80)
                a.set(0, host::Variant::from_r8(80));
            answered++;
        });
        sink.connect(unknown, &IID__DVirez3UEvents);
        for (auto _ : state) {
            form.mouse(WM_MBUTTONDOWN, 200, 150, MK_MBUTTON);
            for (int i = 1; i <= kMoves; i++)
                form.mouse(WM_MOUSEMOVE, 200 + (i % 20) - 10 + i / 20, 150 + (i % 7), MK_MBUTTON);
            form.mouse(WM_MBUTTONUP, 200, 150);
            platform_advance_clock(GetDoubleClickTime() + 1);
        }
        state.counters["per_move"] = benchmark::Counter(
            kMoves, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
        state.counters["answered"] = (double)answered / (double)state.iterations();
        sink.disconnect();
        form.close();
    }
    ctrl->InternalRelease();
    Qel3dDataFree(data, 1);
}
BENCHMARK(BM_DragWithAView3DHandler)->Unit(benchmark::kMillisecond);

}  // namespace
