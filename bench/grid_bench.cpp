// grid_bench.cpp - the data grid of 1000 x 1000 doubles in an 800 x 600
// window, beside the same on a 100 x 100 grid: a one-row scroll with the
// repaint of the strip it uncovers, a page down, the thumb taken to the
// last row, and a full repaint. Each scroll is answered by the opposite
// one in the same iteration (two scrolls per iteration), so the grid
// stays where it started; the per-scroll time is half the figure.
#include "jxgrid.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

LRESULT CALLBACK sink_proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp)
{
    return DefWindowProcA(wnd, msg, wp, lp);
}

struct BenchGrid {
    std::vector<std::vector<double>> data;
    std::vector<void*> rows;
    JXGridColumn column = {};
    HWND parent = nullptr, grid = nullptr;
    explicit BenchGrid(int n)
    {
        static bool registered = [] {
            WNDCLASSA wc = {};
            wc.lpfnWndProc = sink_proc;
            wc.lpszClassName = "GridBenchParent";
            RegisterClassA(&wc);
            JXGridRegister(nullptr);
            return true;
        }();
        (void)registered;
        data.assign((size_t)n, std::vector<double>((size_t)n));
        for (int r = 0; r < n; r++) {
            for (int c = 0; c < n; c++)
                data[(size_t)r][(size_t)c] = r * 1.25 + c / 7.0;
            rows.push_back(data[(size_t)r].data());
        }
        column.width = 10;
        column.offset = 8;
        column.type = JXGRID_DOUBLE;
        column.format = "%.14lg";
        column.prefix = "X";
        column.header = "Y";
        JXGridCreateInfo info = {};
        info.layout = 5;
        info.rows = rows.data();
        info.rowCount = n;
        info.columns = &column;
        info.columnCount = n;
        parent = CreateWindowExA(0, "GridBenchParent", "", WS_VISIBLE, 0, 0, 820, 620, nullptr,
                                 nullptr, nullptr, nullptr);
        grid = JXGridCreate(nullptr, parent, 0, 0, 800, 600, &info);
        UpdateWindow(grid);
    }
    ~BenchGrid() { DestroyWindow(parent); }
    void scroll(int request, int pos = 0)
    {
        SendMessageA(grid, WM_VSCROLL, MAKEWPARAM(request, pos), 0);
    }
};

void BM_GridScrollOneRow(benchmark::State& state)
{
    BenchGrid g((int)state.range(0));
    g.scroll(SB_THUMBPOSITION, 10);
    for (auto _ : state) {
        g.scroll(SB_LINEDOWN);
        g.scroll(SB_LINEUP);
    }
}
BENCHMARK(BM_GridScrollOneRow)->Arg(1000)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_GridPageDown(benchmark::State& state)
{
    BenchGrid g((int)state.range(0));
    g.scroll(SB_THUMBPOSITION, 10);
    for (auto _ : state) {
        g.scroll(SB_PAGEDOWN);
        g.scroll(SB_PAGEUP);
    }
}
BENCHMARK(BM_GridPageDown)->Arg(1000)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_GridThumbToLastRow(benchmark::State& state)
{
    int n = (int)state.range(0);
    BenchGrid g(n);
    for (auto _ : state) {
        g.scroll(SB_THUMBPOSITION, n - 1);
        g.scroll(SB_THUMBPOSITION, 0);
    }
}
BENCHMARK(BM_GridThumbToLastRow)->Arg(1000)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_GridFullRepaint(benchmark::State& state)
{
    BenchGrid g((int)state.range(0));
    for (auto _ : state) {
        InvalidateRect(g.grid, nullptr, FALSE);
        UpdateWindow(g.grid);
    }
}
BENCHMARK(BM_GridFullRepaint)->Arg(1000)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
