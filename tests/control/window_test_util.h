// window_test_util.h - what the tests of the control's window and output
// share: pictures of bitmaps and windows as pixel arrays, a chart window
// that the engine alone draws, a control hosted in the C++ container
// with its event sink, and the property-change notices a control sends.
//
// The engine-only window is of a class of the test's own (with this
// program's copy of the engine's window procedure), so it never meets the
// control library's copy; Qel3dInitialize only readies that copy's
// module-wide state (the class name is the library's already).
#pragma once

#include "control_test_util.h"
#include "engine/qel3d.h"
#include "engine/qel3d_data.h"
#include "host/container.h"
#include "host/events.h"

#include <cstdint>
#include <memory>

class CQel3dCtrl;
struct Qel3dData;
#include <vector>

namespace ctltest {

// A bitmap's pixels as 0x00RRGGBB, row by row from the top.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    bool operator==(const Picture&) const = default;
    uint32_t at(int x, int y) const { return pixels[(size_t)y * width + x]; }
};
Picture picture_of(HBITMAP bitmap);
Picture window_picture(HWND wnd);   // after the pending paints
// Where two pictures of one size first differ, for a failure message.
std::string first_difference(const Picture& a, const Picture& b);

// A chart window of `width` x `height` drawn by this program's engine
// from a graph with its defaults (what `setup` changes before the first
// paint aside), showing `surface` (taken over; none: no data).
class EngineWindow {
public:
    EngineWindow(int width, int height, void (*setup)(Qel3dGraph*) = nullptr, Qel3dData* surface = nullptr);
    ~EngineWindow();
    EngineWindow(const EngineWindow&) = delete;
    EngineWindow& operator=(const EngineWindow&) = delete;
    Qel3dGraph* graph() const { return graph_; }
    HWND window() const { return chart_; }
    Picture picture() const { return window_picture(chart_); }

private:
    HWND parent_ = nullptr, chart_ = nullptr;
    Qel3dGraph* graph_ = nullptr;
    Qel3dData*  surface_ = nullptr;   // owned (freed deep after the graph)
};

// A control made in this program, hosted in a container of its own: its
// graph is at hand, so a test can look at its state; `with_data` gives its
// elevation data examples/data/peaks.dat through the object model. `ctrl`
// is taken over (one reference). The caller has readied the control's
// strings and this program's engine (use_control_resources,
// Qel3dInitialize).
class InProcessChart {
public:
    explicit InProcessChart(CQel3dCtrl* ctrl, bool with_data = true);
    ~InProcessChart();
    InProcessChart(const InProcessChart&) = delete;
    InProcessChart& operator=(const InProcessChart&) = delete;
    CQel3dCtrl*    ctrl() const { return ctrl_; }
    IUnknown*      control() const { return container_.control(); }
    HWND           window() const { return container_.control_window(); }
    host::Dispatch dispatch() const { return container_.dispatch(); }
    double         value(int resource) const;
    // A middle-button drag from (200, 150) to (230, 170) with `keys`.
    void drag(WPARAM keys);

private:
    CQel3dCtrl*     ctrl_;   // one reference, let go after the container closes
    host::Container container_{ 400, 300 };
};

// A test of what a hosted chart draws: one InProcessChart (with or
// without its data) per test, the object at a path of member gets, and the
// window's picture after the pending paints.
class PictureTest : public ::testing::Test {
protected:
    explicit PictureTest(bool with_data = true) : with_data_(with_data) {}
    void SetUp() override;
    void TearDown() override;
    // The object at `path` ("ChartArea.Location") from the control, or from `from`.
    host::Dispatch        at(const std::string& path) { return at(dispatch_, path); }
    static host::Dispatch at(const host::Dispatch& from, const std::string& path);
    Picture               shot();

    std::unique_ptr<InProcessChart> chart_;
    host::Dispatch                  dispatch_;

private:
    bool with_data_;
};

// A new grid set holding what the control's elevation data holds, read
// through the object model (a fresh chart's is the default surface).
Qel3dData* surface_of(const host::Dispatch& control);

// The property-change notices a control sends, while this lives.
class ChangeNotices : public IPropertyNotifySink {
public:
    explicit ChangeNotices(IUnknown* control);
    ~ChangeNotices();
    std::vector<DISPID> seen;
    // Whether the control took the sink.
    bool advised() const { return advised_; }
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE OnChanged(DISPID id) override
    {
        seen.push_back(id);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID) override { return S_OK; }

private:
    IConnectionPoint* point_ = nullptr;
    DWORD cookie_ = 0;
    bool advised_ = false;
};

// One event as a sink received it: its dispid and its arguments' values.
struct Fired {
    DISPID id;
    std::vector<host::Variant> args;
};

}  // namespace ctltest
