// symbols.cpp - geometry of the sixteen symbol shapes.
//
// Every shape is drawn from integer geometry of its size a around its
// centre: a / 2 truncates, d = floor(a / sqrt 2) is the half-extent of the
// triangles and diamonds and e = floor(a / (2 sqrt 2)) the arm of the
// star's diagonals, so that the shapes look about equally large. Lines
// leave out their last pixel, which is why many end points reach one unit
// farther than they start. Invariant: a shape function clamps its size to
// QEL3D_SYMBOL_MAX_SIZE and its centre to kCentreLimit first, so no
// coordinate it computes can overflow an int.
#include "symbols.h"

#include "core/device_ops.h"

#include <algorithm>

namespace {

// A centre beyond this lies far outside any device surface; pulling it in
// keeps x +- 2 * QEL3D_SYMBOL_MAX_SIZE inside the int range.
constexpr int kCentreLimit = 1 << 29;
constexpr double kSqrt2 = 1.4142135623730951;
constexpr double kTwoSqrt2 = 2.8284271247461903;
constexpr int kFullCircle = 23040;   // 360 degrees in 1/64 degree

// A symbol's size and centre made safe for integer geometry.
struct Frame {
    int a, x, y;
    int d() const { return int(a / kSqrt2); }
    int e() const { return int(a / kTwoSqrt2); }
};

Frame frame(int size, int x, int y)
{
    return { std::clamp(size, 0, QEL3D_SYMBOL_MAX_SIZE), std::clamp(x, -kCentreLimit, kCentreLimit),
             std::clamp(y, -kCentreLimit, kCentreLimit) };
}

void line(Qel3dGraph* g, int x1, int y1, int x2, int y2)
{
    qel3d_ops.plot_drawline(g, x1, y1, x2, y2);
}

// Filled triangle; Dir +1 has the apex up, -1 down. The first corner is
// absolute, the other two offsets from the one before.
template <int Dir>
void filled_triangle(Qel3dGraph* g, const Frame& f)
{
    const int d = f.d();
    const POINT p[3] = { { f.x - d, f.y + Dir * d }, { d, -2 * Dir * d }, { d, 2 * Dir * d } };
    qel3d_ops.plot_fillpolygon(g, p, 3, 0, 2);
}

// Triangle outline; Dir as for filled_triangle.
template <int Dir>
void open_triangle(Qel3dGraph* g, const Frame& f)
{
    const int d = f.d(), base = f.y + Dir * d, apex = f.y - Dir * d;
    line(g, f.x - d, base, f.x + d, base);
    line(g, f.x - d, base, f.x, apex);
    line(g, f.x + d, base, f.x, apex);
}

constexpr auto symbol_triangle = filled_triangle<1>;
constexpr auto symbol_invert_triangle = filled_triangle<-1>;
constexpr auto symbol_open_triangle = open_triangle<1>;
constexpr auto symbol_open_invert_triangle = open_triangle<-1>;

void symbol_nothing(Qel3dGraph*, const Frame&) {}

void symbol_vertical_line(Qel3dGraph* g, const Frame& f)
{
    line(g, f.x, f.y - f.a / 2, f.x, f.y + (f.a + 1) / 2);
}

void symbol_horizontal_line(Qel3dGraph* g, const Frame& f)
{
    line(g, f.x - f.a / 2, f.y, f.x + (f.a + 1) / 2, f.y);
}

void symbol_dot(Qel3dGraph* g, const Frame& f)
{
    const int c = f.a + 1;
    qel3d_ops.plot_fillarc(g, f.x - c / 2, f.y - c / 2, c, c, 0, kFullCircle);
}

void symbol_box(Qel3dGraph* g, const Frame& f)
{
    qel3d_ops.plot_fillrectangle(g, f.x - f.a / 2, f.y - f.a / 2, f.a, f.a);
}

void symbol_diamond(Qel3dGraph* g, const Frame& f)
{
    const int d = f.d();
    // Corners reach one unit farther up, right and down than left: the fill
    // leaves out the right and bottom edges, which evens the shape out.
    const POINT p[4] = { { f.x, f.y - d - 1 }, { -d, d + 1 }, { d, d + 1 }, { d + 1, -d - 1 } };
    qel3d_ops.plot_fillpolygon(g, p, 4, 0, 2);
}

void symbol_star(Qel3dGraph* g, const Frame& f)
{
    const int e = f.e();
    symbol_horizontal_line(g, f);
    symbol_vertical_line(g, f);
    line(g, f.x - e, f.y - e, f.x + e + 1, f.y + e + 1);
    line(g, f.x - e, f.y + e, f.x + e + 1, f.y - e - 1);
}


void symbol_cross(Qel3dGraph* g, const Frame& f)
{
    symbol_vertical_line(g, f);
    symbol_horizontal_line(g, f);
}

void symbol_circle(Qel3dGraph* g, const Frame& f)
{
    qel3d_ops.plot_drawarc(g, f.x - f.a / 2, f.y - f.a / 2, f.a - 1, f.a - 1, 0, kFullCircle);
}

void symbol_square(Qel3dGraph* g, const Frame& f)
{
    qel3d_ops.plot_drawrectangle(g, f.x - f.a / 2, f.y - f.a / 2, f.a - 1, f.a - 1);
}

void symbol_diagonal_cross(Qel3dGraph* g, const Frame& f)
{
    const int lo = (f.a - 1) / 2, hi = (f.a + 1) / 2;
    line(g, f.x - lo, f.y - lo, f.x + hi, f.y + hi);
    line(g, f.x - lo, f.y + lo, f.x + hi, f.y - hi);
}

void symbol_open_diamond(Qel3dGraph* g, const Frame& f)
{
    const int d = f.d();
    line(g, f.x - d, f.y, f.x, f.y - d);
    line(g, f.x, f.y - d, f.x + d, f.y);
    line(g, f.x + d, f.y, f.x, f.y + d);
    line(g, f.x, f.y + d, f.x - d, f.y);
}

// The line width a shape sets before it draws.
enum LineRule {
    KEEP_LINE,   // fills, and outlines drawn with the caller's line
    THIN_LINE,   // one pixel
    SIZED_LINE,  // symbol size / 7, at least one pixel
};

// A shape's geometry as a symbol function: size and centre made safe first.
template <void (*Draw)(Qel3dGraph*, const Frame&)>
void framed(Qel3dGraph* g, int size, int x, int y)
{
    Draw(g, frame(size, x, y));
}

struct ShapeRow {
    LineRule        rule;
    Qel3dSymbolFunc draw;
};

const ShapeRow shapes[] = {
    { KEEP_LINE, framed<symbol_nothing> },                // 1 none
    { KEEP_LINE, framed<symbol_dot> },                    // 2
    { KEEP_LINE, framed<symbol_box> },                    // 3
    { KEEP_LINE, framed<symbol_triangle> },               // 4
    { KEEP_LINE, framed<symbol_diamond> },                // 5
    { THIN_LINE, framed<symbol_star> },                   // 6
    { SIZED_LINE, framed<symbol_vertical_line> },         // 7
    { SIZED_LINE, framed<symbol_horizontal_line> },       // 8
    { SIZED_LINE, framed<symbol_cross> },                 // 9
    { THIN_LINE, framed<symbol_circle> },                 // 10
    { THIN_LINE, framed<symbol_square> },                 // 11
    { KEEP_LINE, framed<symbol_invert_triangle> },        // 12
    { SIZED_LINE, framed<symbol_diagonal_cross> },        // 13
    { KEEP_LINE, framed<symbol_open_triangle> },          // 14
    { KEEP_LINE, framed<symbol_open_diamond> },           // 15
    { KEEP_LINE, framed<symbol_open_invert_triangle> },   // 16
};
constexpr int kShapeCount = int(sizeof shapes / sizeof shapes[0]);

}  // namespace

Qel3dSymbolFunc symbol_function(Qel3dGraph* graph, int shape, int symbol_size)
{
    if (shape < QEL3D_SYMBOL_NONE || shape > kShapeCount)
        return shapes[0].draw;
    const ShapeRow& row = shapes[shape - 1];
    if (row.rule == THIN_LINE) {
        qel3d_ops.setlineattributes(graph, 1, 1, 2, 3);
    } else if (row.rule == SIZED_LINE) {
        int w = std::clamp(symbol_size / 7, 1, QEL3D_SYMBOL_MAX_LINE_WIDTH);
        qel3d_ops.setlineattributes(graph, w, 1, 2, 3);
    }
    return row.draw;
}
