// recording_device.h - a device-operations table that records every call.
//
// Tests of drawing code install it over a graph to see what the engine
// asked the device for, argument by argument:
//
//     RecordingDevice rec(graph);                 // record only
//     draw_something(graph);
//     ASSERT_EQ(rec.count(DevOp::drawline), 4);
//     const DeviceCall* c = rec.first(DevOp::setforeground);
//     EXPECT_EQ(c->ints[0], 0x0000FF);
//
// With RecordingDevice::Forward each call is also passed on to the table
// that was installed before, so pixels are drawn as well; nested calls the
// forwarded operation makes through the slots (setsolidfill calling
// setfillcolor, drawrectangle calling drawlines) are recorded too, after
// the outer call. Point arrays and strings are copied when recorded, so
// they may die with the caller's frame. One recorder is active at a time
// (a second one nests over the first); the destructor puts back the slots
// and the graph's table exactly as they were.
#pragma once

#include "core/device_ops.h"

#include <string>
#include <vector>

// The operations in table order; the value is the entry's index.
enum class DevOp {
    drawline, drawlines, drawrectangle, drawarc, fillpolygon, fillrectangle, fillarc,
    plot_drawline, plot_drawlines, plot_drawrectangle, plot_drawarc, plot_fillpolygon,
    plot_fillrectangle, plot_fillarc,
    drawstring, drawstring_aligned, setclip, setbackground, setdashes, setfillstyle,
    setsolidfill, setlinecolor, setfont, setforeground, setfillcolor, setlineattributes,
    setstipple, setdither, textextents, textwidth, dith_index, drawimage,
};
constexpr int kDevOpCount = 32;

// "drawline", "plot_fillarc", ...
const char* dev_op_name(DevOp op);

// One recorded call. ints holds the scalar arguments in the order of the
// table's signature; what else is filled depends on the operation:
//   drawlines/fillpolygon: points (as given), ints {count, mode} (+ shape
//     before mode for fillpolygon: {count, shape, mode})
//   drawstring: text, ints {x, y}; drawstring_aligned: ints {x, y, alignment}
//   setclip: ints {x, y, width, height}, or none (has_rect false)
//   setdashes: ints {pattern, offset, count}, dashes (copied lengths)
//   setfont: object = the font block, text = its face name, ints {lfHeight}
//   setstipple: object = the bitmap; drawimage: object = the image block
//   textwidth: text
struct DeviceCall {
    DevOp              op;
    std::vector<int>   ints;
    std::vector<POINT> points;
    std::vector<int>   dashes;
    std::string        text;
    bool               has_rect = false;   // setclip: a rectangle was given
    const void*        object = nullptr;   // borrowed; for identity checks only

    const char* name() const { return dev_op_name(op); }
    // The points as absolute positions: mode 2 offsets summed up.
    std::vector<POINT> absolute_points() const;
    // "drawline(1, 2, 3, 4)" and the like, for failure messages.
    std::string str() const;
};

class RecordingDevice {
public:
    enum Mode { RecordOnly, Forward };

    explicit RecordingDevice(Qel3dGraph* graph, Mode mode = RecordOnly);
    ~RecordingDevice();
    RecordingDevice(const RecordingDevice&) = delete;
    RecordingDevice& operator=(const RecordingDevice&) = delete;

    const std::vector<DeviceCall>& calls() const { return calls_; }
    // The calls of one operation, in order.
    std::vector<DeviceCall> calls(DevOp op) const;
    int count(DevOp op) const;
    // NULL when the operation was not called.
    const DeviceCall* first(DevOp op) const;
    const DeviceCall* last(DevOp op) const;
    // Index in calls() of the first call of op at or after from; -1 none.
    int find(DevOp op, int from = 0) const;
    void clear() { calls_.clear(); }
    // One call per line, for failure messages.
    std::string dump() const;

    // What textwidth answers in RecordOnly mode: this many pixels per
    // character (default 8).
    void set_char_width(int pixels) { char_width_ = pixels; }

    // Used by the recording entries; not for tests.
    static RecordingDevice* active();
    void record(DeviceCall call) { calls_.push_back(std::move(call)); }
    DeviceCall& back() { return calls_.back(); }
    const Qel3dDeviceOps& below() const { return below_; }
    bool forwarding() const { return mode_ == Forward; }
    int char_width() const { return char_width_; }

private:
    Qel3dGraph*           graph_;
    Mode                  mode_;
    int                   char_width_ = 8;
    Qel3dDeviceOps        below_;          // the slots as they were
    const Qel3dDeviceOps* graph_table_;    // the graph's table as it was
    RecordingDevice*      outer_;          // recorder this one nests over
    std::vector<DeviceCall> calls_;
};
