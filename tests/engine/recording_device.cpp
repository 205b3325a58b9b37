// recording_device.cpp - the recording device-operations table.
//
// Each entry copies its arguments into a DeviceCall of the active
// recorder, then (in Forward mode) calls the slot that was installed
// before the recorder. The entries are plain functions because the table
// holds plain function pointers; the active recorder is the one module
// variable they share.
#include "recording_device.h"

#include <sstream>
#include <type_traits>
#include <utility>

namespace {

// Null while no recorder exists. A recorder puts itself here when built and puts the one it nested
// over back when destroyed.
RecordingDevice* current = nullptr;

// Indexed by the DevOp value, so the order must follow the enum. The size is fixed, so a name left
// out would still compile, shift those after it and leave a null at the end.
const char* const op_names[kDevOpCount] = {
    "drawline", "drawlines", "drawrectangle", "drawarc", "fillpolygon", "fillrectangle",
    "fillarc", "plot_drawline", "plot_drawlines", "plot_drawrectangle", "plot_drawarc",
    "plot_fillpolygon", "plot_fillrectangle", "plot_fillarc", "drawstring",
    "drawstring_aligned", "setclip", "setbackground", "setdashes", "setfillstyle",
    "setsolidfill", "setlinecolor", "setfont", "setforeground", "setfillcolor",
    "setlineattributes", "setstipple", "setdither", "textextents", "textwidth", "dith_index",
    "drawimage",
};

// Records op with ints; answers the recorder so the caller can forward.
RecordingDevice* rec(DevOp op, std::vector<int> ints, std::vector<POINT> points = {},
                     const char* text = nullptr, const void* object = nullptr)
{
    // With no recorder there is nowhere to store the call, and the null answer makes pass()
    // forward nothing.
    if (!current)
        return nullptr;
    DeviceCall c;
    c.op = op;
    c.ints = std::move(ints);
    c.points = std::move(points);
    if (text)
        c.text = text;
    c.object = object;
    // Stored before anything is forwarded, so calls that the forwarded operation makes through the
    // slots land after this one.
    current->record(std::move(c));
    return current;
}

std::vector<POINT> copy_points(const POINT* p, int count)
{
    // A null array or a count of zero or less gives no points; the count itself is still kept in
    // ints as it was given.
    if (!p || count <= 0)
        return {};
    return std::vector<POINT>(p, p + count);
}

// Forwards to the slot below when forwarding and the slot is filled.
template <typename Fn, typename... A>
void pass(RecordingDevice* r, Fn Qel3dDeviceOps::*entry, A... args)
{
    // The slot is read from the copy saved before installation. The live table holds the
    // recorder's own entries, and going through it would come straight back here. Empty slots are
    // skipped.
    if (r && r->forwarding() && r->below().*entry)
        (r->below().*entry)(args...);
}

// An operation whose arguments are all ints records them in order; the
// argument list is read off the entry's own type.
template <DevOp Op, auto Entry,
          typename Fn = std::remove_reference_t<decltype(std::declval<Qel3dDeviceOps&>().*Entry)>>
struct ints_op;
// Matches entries that return void and take the graph first. The primary template has no body, so
// an entry of another form fails to compile instead of being recorded wrongly.
template <DevOp Op, auto Entry, typename... A>
struct ints_op<Op, Entry, void (*)(Qel3dGraph*, A...)> {
    static void call(Qel3dGraph* g, A... a) { pass(rec(Op, { a... }), Entry, g, a...); }
};

// Point-array operations of either group.
template <DevOp Op, auto Entry>
void lines(Qel3dGraph* g, const POINT* p, int count, int mode)
{
    // mode is recorded last, here and in polygon, because absolute_points() reads it from the end
    // of ints.
    pass(rec(Op, { count, mode }, copy_points(p, count)), Entry, g, p, count, mode);
}
template <DevOp Op, auto Entry>
void polygon(Qel3dGraph* g, const POINT* p, int count, int shape, int mode)
{
    pass(rec(Op, { count, shape, mode }, copy_points(p, count)), Entry, g, p, count, shape, mode);
}

void drawstring(Qel3dGraph* g, int x, int y, const char* s)
{
    // A null string is recorded as an empty one, but the slot below gets the pointer unchanged.
    pass(rec(DevOp::drawstring, { x, y }, {}, s ? s : ""), &Qel3dDeviceOps::drawstring, g, x, y, s);
}
void drawstring_aligned(Qel3dGraph* g, int x, int y, const char* s, int alignment)
{
    pass(rec(DevOp::drawstring_aligned, { x, y, alignment }, {}, s ? s : ""),
         &Qel3dDeviceOps::drawstring_aligned, g, x, y, s, alignment);
}
void setclip(Qel3dGraph* g, const Qel3dRect* r)
{
    RecordingDevice* d = r ? rec(DevOp::setclip, { r->x, r->y, r->width, r->height })
                           : rec(DevOp::setclip, {});
    // back() is this call only until forwarding starts, since nested calls append their own
    // records. The record is therefore completed before pass().
    if (d && r)
        d->back().has_rect = true;
    pass(d, &Qel3dDeviceOps::setclip, g, r);
}
void setdashes(Qel3dGraph* g, int pattern, int offset, const DWORD* lengths, int count)
{
    // The lengths are copied out one by one; a null array leaves dashes empty while count still
    // shows what was asked for.
    RecordingDevice* d = rec(DevOp::setdashes, { pattern, offset, count });
    if (d && lengths)
        for (int i = 0; i < count; i++)
            d->back().dashes.push_back((int)lengths[i]);
    pass(d, &Qel3dDeviceOps::setdashes, g, pattern, offset, lengths, count);
}

void setfont(Qel3dGraph* g, Qel3dFontBlock* b)
{
    // Height and face name are copied, so they keep their values if the block changes later; the
    // block itself is stored only as an address to compare.
    RecordingDevice* d = b ? rec(DevOp::setfont, { (int)b->desc.lfHeight }, {}, b->desc.lfFaceName, b)
                           : rec(DevOp::setfont, {});
    pass(d, &Qel3dDeviceOps::setfont, g, b);
}
void setstipple(Qel3dGraph* g, HBITMAP pattern)
{
    pass(rec(DevOp::setstipple, {}, {}, nullptr, pattern), &Qel3dDeviceOps::setstipple, g, pattern);
}
void textextents(Qel3dGraph* g, const char* value, int* a, int* b, int* c)
{
    RecordingDevice* d = rec(DevOp::textextents, {}, {}, value);
    // Cleared before forwarding, so the caller reads zeros when nothing below fills them in. Each
    // of the three pointers may be null.
    for (int* out : { a, b, c })
        if (out)
            *out = 0;
    pass(d, &Qel3dDeviceOps::textextents, g, value, a, b, c);
}
int textwidth(Qel3dGraph* g, const char* s)
{
    RecordingDevice* d = rec(DevOp::textwidth, {}, {}, s ? s : "");
    // pass() drops return values, so the entries that answer something call the slot themselves.
    if (d && d->forwarding() && d->below().textwidth)
        return d->below().textwidth(g, s);
    // Stands in for a real measurement when nothing is forwarded: "abc" at the default 8 pixels
    // gives 24. A null string gives 0.
    return d && s ? d->char_width() * (int)std::string(s).size() : 0;
}
int dith_index(Qel3dGraph* g, int a, int b, int c)
{
    RecordingDevice* d = rec(DevOp::dith_index, { a, b, c });
    if (d && d->forwarding() && d->below().dith_index)
        return d->below().dith_index(g, a, b, c);
    return 0;
}
int drawimage(Qel3dGraph* g, Qel3dImageBlock* block, int x, int y, int w, int h, int cx, int cy,
              int cw, int ch)
{
    RecordingDevice* d = rec(DevOp::drawimage, { x, y, w, h, cx, cy, cw, ch }, {}, nullptr, block);
    if (d && d->forwarding() && d->below().drawimage)
        return d->below().drawimage(g, block, x, y, w, h, cx, cy, cw, ch);
    // Without a slot to ask, the answer depends only on whether the block holds an image.
    return block && block->image ? 1 : 0;
}

template <DevOp Op, auto Entry>
constexpr auto ints = &ints_op<Op, Entry>::call;
using T = Qel3dDeviceOps;

// Filled by position, so the rows must keep the member order of Qel3dDeviceOps. Op and Entry in a
// row must name the same operation: a wrong Op would still compile and file the calls under
// another name.
const Qel3dDeviceOps recording_table = {
    ints<DevOp::drawline, &T::drawline>,
    lines<DevOp::drawlines, &T::drawlines>,
    ints<DevOp::drawrectangle, &T::drawrectangle>,
    ints<DevOp::drawarc, &T::drawarc>,
    polygon<DevOp::fillpolygon, &T::fillpolygon>,
    ints<DevOp::fillrectangle, &T::fillrectangle>,
    ints<DevOp::fillarc, &T::fillarc>,
    ints<DevOp::plot_drawline, &T::plot_drawline>,
    lines<DevOp::plot_drawlines, &T::plot_drawlines>,
    ints<DevOp::plot_drawrectangle, &T::plot_drawrectangle>,
    ints<DevOp::plot_drawarc, &T::plot_drawarc>,
    polygon<DevOp::plot_fillpolygon, &T::plot_fillpolygon>,
    ints<DevOp::plot_fillrectangle, &T::plot_fillrectangle>,
    ints<DevOp::plot_fillarc, &T::plot_fillarc>,
    drawstring,
    drawstring_aligned,
    setclip,
    ints<DevOp::setbackground, &T::setbackground>,
    setdashes,
    ints<DevOp::setfillstyle, &T::setfillstyle>,
    ints<DevOp::setsolidfill, &T::setsolidfill>,
    ints<DevOp::setlinecolor, &T::setlinecolor>,
    setfont,
    ints<DevOp::setforeground, &T::setforeground>,
    ints<DevOp::setfillcolor, &T::setfillcolor>,
    ints<DevOp::setlineattributes, &T::setlineattributes>,
    setstipple,
    ints<DevOp::setdither, &T::setdither>,
    textextents,
    textwidth,
    dith_index,
    drawimage,
    1,   // coordinate_scale
};

}  // namespace

const char* dev_op_name(DevOp op)
{
    int i = (int)op;
    return i >= 0 && i < kDevOpCount ? op_names[i] : "?";
}

std::vector<POINT> DeviceCall::absolute_points() const
{
    std::vector<POINT> out = points;
    // Calls without ints count as mode 1, whose points are returned as they are.
    int mode = ints.empty() ? 1 : ints.back();
    // Summed front to back, so the previous point is already absolute when it is added: (10,10),
    // (5,0), (0,5) becomes (10,10), (15,10), (15,15). The first point is absolute as given.
    if (mode == 2)
        for (size_t i = 1; i < out.size(); i++) {
            out[i].x += out[i - 1].x;
            out[i].y += out[i - 1].y;
        }
    return out;
}

// Empty parts are left out, and sep stays empty until something has been written. Two points in
// mode 1 read "drawlines(2, 1, [0,0 5,5])".
std::string DeviceCall::str() const
{
    std::ostringstream s;
    s << name() << "(";
    const char* sep = "";
    for (int v : ints) {
        s << sep << v;
        sep = ", ";
    }
    if (!points.empty()) {
        s << sep << "[";
        for (size_t i = 0; i < points.size(); i++)
            s << (i ? " " : "") << points[i].x << "," << points[i].y;
        s << "]";
        sep = ", ";
    }
    if (!dashes.empty()) {
        s << sep << "{";
        for (size_t i = 0; i < dashes.size(); i++)
            s << (i ? " " : "") << dashes[i];
        s << "}";
        sep = ", ";
    }
    if (!text.empty())
        s << sep << '"' << text << '"';
    s << ")";
    return s.str();
}

// below_ is copied in the initialiser list, before the body installs the recording table; copied
// any later it could hold the recorder's own entries.
RecordingDevice::RecordingDevice(Qel3dGraph* graph, Mode mode)
    : graph_(graph), mode_(mode), below_(qel3d_ops), graph_table_(nullptr), outer_(current)
{
    graph_table_ = install_device_ops(graph, &recording_table);
    current = this;
}

// Undoes the constructor, so nested recorders must go in the reverse order of their creation, as
// locals do. The graph must still exist at this point unless it was null.
RecordingDevice::~RecordingDevice()
{
    current = outer_;
    if (graph_)
        graph_->device_ops = graph_table_;
    qel3d_ops = below_;
}

RecordingDevice* RecordingDevice::active() { return current; }

std::vector<DeviceCall> RecordingDevice::calls(DevOp op) const
{
    std::vector<DeviceCall> out;
    for (const DeviceCall& c : calls_)
        if (c.op == op)
            out.push_back(c);
    return out;
}

int RecordingDevice::count(DevOp op) const
{
    int n = 0;
    for (const DeviceCall& c : calls_)
        n += c.op == op;
    return n;
}

int RecordingDevice::find(DevOp op, int from) const
{
    // A negative start counts as 0 and one past the end finds nothing. Passing the last result
    // plus 1 steps through repeated calls.
    for (int i = from < 0 ? 0 : from; i < (int)calls_.size(); i++)
        if (calls_[i].op == op)
            return i;
    return -1;
}

const DeviceCall* RecordingDevice::first(DevOp op) const
{
    int i = find(op);
    // Points into the recorder's own list, so the pointer is good only until the next call is
    // recorded or clear() runs.
    return i < 0 ? nullptr : &calls_[i];
}

const DeviceCall* RecordingDevice::last(DevOp op) const
{
    // The index is unsigned, so it is tested before it is lowered; an empty list ends the loop at
    // once.
    for (size_t i = calls_.size(); i-- > 0;)
        if (calls_[i].op == op)
            return &calls_[i];
    return nullptr;
}

std::string RecordingDevice::dump() const
{
    std::string s;
    for (const DeviceCall& c : calls_)
        s += c.str() + "\n";
    return s;
}
