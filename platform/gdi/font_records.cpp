// font_records.cpp - FreeType outlines written as the platform's packed
// glyph outline records.
//
// Each contour becomes a TTPOLYGONHEADER whose cb counts the header and its
// curves, followed by TTPOLYCURVE records: runs of straight segments in one
// TT_PRIM_LINE record, runs of quadratic arcs in one TT_PRIM_QSPLINE record
// whose points are all off the curve but the last (the on-curve points
// between two control points are implied midpoints, the same convention
// TrueType outlines use, so runs copy over unchanged). The chain starts at
// pfxStart, an on-curve point, and its last record ends at pfxStart again,
// which closes the contour. With `bezier` every quadratic arc is raised to
// a cubic and runs go to TT_PRIM_CSPLINE records of three points per arc.
// Points are 16.16 fixed, y up, relative to the glyph origin; FreeType's
// 26.6 values are exact in it. Values beyond the 16-bit integer part are
// clamped, never wrapped.

#include "font_p.h"

#include <cstring>

namespace plat {

namespace {

struct Fx { int64_t x, y; };   // 16.16

constexpr int64_t kFixMax = 0x7FFFFFFF;

int32_t clamp_fix(int64_t v)
{
    return static_cast<int32_t>(v > kFixMax ? kFixMax : v < -kFixMax ? -kFixMax : v);
}

POINTFX to_pointfx(Fx p)
{
    POINTFX r;
    int32_t x = clamp_fix(p.x), y = clamp_fix(p.y);
    r.x.fract = static_cast<WORD>(x & 0xFFFF);
    r.x.value = static_cast<short>(x >> 16);
    r.y.fract = static_cast<WORD>(y & 0xFFFF);
    r.y.value = static_cast<short>(y >> 16);
    return r;
}

Fx from_26_6(const FT_Vector& v)
{
    return {static_cast<int64_t>(v.x) * 1024, static_cast<int64_t>(v.y) * 1024};
}

Fx mid(Fx a, Fx b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// A point two thirds of the way from `a` towards `b`: the cubic control
// points of a quadratic arc.
Fx two_thirds(Fx a, Fx b)
{
    return {a.x + (b.x - a.x) * 2 / 3, a.y + (b.y - a.y) * 2 / 3};
}

// Writes records of one contour into `out`.
class ContourWriter {
public:
    ContourWriter(std::vector<uint8_t>& out, bool bezier, Fx start)
        : out_(out), bezier_(bezier), start_(start), pen_(start)
    {
        header_at_ = out_.size();
        TTPOLYGONHEADER h = {};
        h.dwType = TT_POLYGON_TYPE;
        h.pfxStart = to_pointfx(start);
        append(&h, sizeof h);
    }

    // A point of the contour in order, `tag` as FreeType gives it.
    void point(Fx p, int tag)
    {
        if (tag == FT_CURVE_TAG_ON) {
            on_point(p);
        } else {
            // A change between conic and cubic control points ends nothing
            // by itself: FreeType never mixes them within one arc.
            pending_cubic_ = tag == FT_CURVE_TAG_CUBIC;
            controls_.push_back(p);
        }
    }

    // Closes the chain at the start point and fixes the header's size.
    void finish()
    {
        on_point(start_);
        flush();
        DWORD cb = static_cast<DWORD>(out_.size() - header_at_);
        memcpy(out_.data() + header_at_, &cb, sizeof cb);
    }

private:
    void on_point(Fx p)
    {
        if (controls_.empty()) {
            if (p.x == pen_.x && p.y == pen_.y)
                return;   // a closing line of no length adds nothing
            begin(TT_PRIM_LINE);
            run_.push_back(p);
        } else if (pending_cubic_) {
            // FreeType cubic arcs: two controls, then the end point.
            begin(TT_PRIM_CSPLINE);
            for (Fx c : controls_)
                run_.push_back(c);
            run_.push_back(p);
        } else if (!bezier_) {
            begin(TT_PRIM_QSPLINE);
            for (Fx c : controls_)
                run_.push_back(c);
            run_.push_back(p);
        } else {
            begin(TT_PRIM_CSPLINE);
            Fx from = pen_;
            for (size_t i = 0; i < controls_.size(); i++) {
                Fx c = controls_[i];
                Fx to = i + 1 < controls_.size() ? mid(c, controls_[i + 1]) : p;
                run_.push_back(two_thirds(from, c));
                run_.push_back(two_thirds(to, c));
                run_.push_back(to);
                from = to;
            }
        }
        controls_.clear();
        pen_ = p;
    }

    // Starts a record of `type`, unless the open one has that type already
    // (quadratic runs never merge: each ends at an on-curve point the next
    // would otherwise take for a control point).
    void begin(WORD type)
    {
        if (type_ == type && type != TT_PRIM_QSPLINE)
            return;
        flush();
        type_ = type;
    }

    void flush()
    {
        if (run_.empty())
            return;
        WORD head[2] = {type_, static_cast<WORD>(run_.size())};
        append(head, sizeof head);
        for (Fx p : run_) {
            POINTFX q = to_pointfx(p);
            append(&q, sizeof q);
        }
        run_.clear();
    }

    void append(const void* p, size_t n)
    {
        const auto* b = static_cast<const uint8_t*>(p);
        out_.insert(out_.end(), b, b + n);
    }

    std::vector<uint8_t>& out_;
    bool   bezier_;
    Fx     start_, pen_;
    size_t header_at_ = 0;
    WORD   type_ = 0;
    std::vector<Fx> run_;        // points of the open record
    std::vector<Fx> controls_;   // off-curve points since the last on-curve one
    bool   pending_cubic_ = false;
};

}  // namespace

void outline_to_records(const FT_Outline& o, bool bezier, std::vector<uint8_t>& out)
{
    int first = 0;
    for (int c = 0; c < o.n_contours; c++) {
        int last = o.contours[c];
        if (last < first || last >= o.n_points)
            return;   // malformed outline: keep what is whole
        int n = last - first + 1;
        auto tag = [&](int i) { return FT_CURVE_TAG(o.tags[i]); };
        auto pt = [&](int i) { return from_26_6(o.points[i]); };
        if (n < 2) {
            // A lone point encloses nothing.
            first = last + 1;
            continue;
        }
        // The chain must start on the curve: at the first point when it is
        // on, else at the last one, else halfway between the two controls.
        int from = first, to = last;
        Fx start;
        if (tag(first) == FT_CURVE_TAG_ON) {
            start = pt(first);
            from = first + 1;
        } else if (tag(last) == FT_CURVE_TAG_ON) {
            start = pt(last);
            to = last - 1;
        } else {
            start = mid(pt(last), pt(first));
        }
        ContourWriter w(out, bezier, start);
        for (int i = from; i <= to; i++)
            w.point(pt(i), tag(i));
        w.finish();
        first = last + 1;
    }
}

}  // namespace plat
