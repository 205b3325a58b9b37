// raster_arc.cpp - flattening elliptic arcs into points for strokes and
// fills.
//
// The ellipse inscribed in [l, r) x [t, b) has its extreme points on the
// box's edges, the right and bottom ones a pixel in: centre
// ((l + r - 1) / 2, (t + b - 1) / 2), radii ((r - 1 - l) / 2, (b - 1 - t) / 2).
// The rays' directions are taken from the box's centre, so that a ray
// through an edge's midpoint is exactly an axis, and laid through the
// ellipse's centre, half a pixel up and left of it. Angles are measured in
// quarter turns, so that the axis points are whole numbers: the walk breaks
// at every axis it crosses and takes those points from a table, which puts
// them exactly on the box edges. Chords stay within a quarter pixel of the
// curve.
#include "raster_p.h"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Chord error allowed [pixels]; half of what shows.
constexpr double kFlatness = 0.25;
// Enough chords per quarter turn for any ellipse that fits a surface.
constexpr int kMaxChordsPerQuarter = 1 << 14;

struct Ellipse {
    double cx, cy, rx, ry;

    // Point at `u` quarter turns from the +x axis, turning towards +y.
    PointD at(double u) const
    {
        if (u == std::floor(u)) {
            // The axis points, exact: right, bottom, left, top.
            static const int dir[4][2] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
            const int q = static_cast<int>(u - 4 * std::floor(u / 4));
            return {cx + dir[q][0] * rx, cy + dir[q][1] * ry};
        }
        const double a = u * (M_PI / 2);
        return {cx + rx * std::cos(a), cy + ry * std::sin(a)};
    }

    // Angle in quarter turns [0, 4) of the ellipse point in the direction
    // from (ox, oy) to (x, y); directions along an axis give whole numbers.
    double angle(double ox, double oy, double x, double y) const
    {
        const double dx = x - ox, dy = y - oy;
        if (dy == 0 && dx != 0)
            return dx > 0 ? 0 : 2;
        if (dx == 0 && dy != 0)
            return dy > 0 ? 1 : 3;
        // The ellipse point (rx cos a, ry sin a) is parallel to (dx, dy).
        double u = std::atan2(dy * rx, dx * ry) / (M_PI / 2);
        if (u < 0)
            u += 4;
        return u >= 4 ? 0 : u;
    }
};

}  // namespace

std::vector<PointD> raster_arc_points(double l, double t, double r, double b,
                                      double xs, double ys, double xe, double ye, bool clockwise)
{
    std::vector<PointD> out;
    for (double v : {l, t, r, b, xs, ys, xe, ye})
        if (!std::isfinite(v))
            return out;
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    if (r - l < 1 || b - t < 1)
        return out;   // no pixel inside the box

    const Ellipse e = {(l + r - 1) / 2, (t + b - 1) / 2, (r - 1 - l) / 2, (b - 1 - t) / 2};
    const double ox = (l + r) / 2, oy = (t + b) / 2;
    const double us = e.angle(ox, oy, xs, ys), ue = e.angle(ox, oy, xe, ye);

    // Sweep in quarter turns along the drawing direction: (0, 4], the same
    // ray both ends being a full turn. Counter-clockwise on screen is
    // towards -y, so it runs the angle down.
    const double dir = clockwise ? 1 : -1;
    double sweep = clockwise ? ue - us : us - ue;
    if (sweep < 0)
        sweep += 4;
    if (sweep < 1e-9 || sweep > 4 - 1e-9)
        sweep = 4;

    const double radius = std::max(e.rx, e.ry);
    int chords = 1;   // per quarter turn
    if (radius > kFlatness) {
        const double step = 2 * std::acos(1 - kFlatness / radius);   // [radians]
        chords = static_cast<int>(std::min<double>(kMaxChordsPerQuarter, std::ceil((M_PI / 2) / step)));
    }
    chords = std::max(chords, 2);

    // Break at each axis crossed; whole-number breaks are axis points.
    const double uend = us + dir * sweep;
    out.reserve(static_cast<size_t>(std::ceil(sweep * chords)) + 5);
    out.push_back(e.at(us));
    double ua = us;
    while (ua != uend) {
        double ub = clockwise ? std::floor(ua) + 1 : std::ceil(ua) - 1;
        if (clockwise ? ub > uend : ub < uend)
            ub = uend;
        const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(ub - ua) * chords)));
        for (int i = 1; i < n; i++)
            out.push_back(e.at(ua + (ub - ua) * i / n));
        out.push_back(e.at(ub));
        ua = ub;
    }
    return out;
}

}  // namespace plat
