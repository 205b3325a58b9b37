// qel3d.h - the public interface of the chart engine.
//
// A chart is a graph record (Qel3dGraph) holding typed resources; hosts
// never touch the record but set and read resources through lists of
// (resource id, value) pairs ended by 0. A resource id is type << 8 | index:
// the type says how the value travels (int, colour, double or pointer) and
// the index names the resource within its type. Values given to the setters
// are copied into the graph, except data sets and the legend label function,
// which stay the caller's; values returned by the getters point into the
// graph and stay owned by it.
//
// [SECTION] records   [SECTION] resource ids   [SECTION] constants
// [SECTION] graph and text records   [SECTION] engine window and redraw
// [SECTION] resources   [SECTION] coordinate mapping
// [SECTION] resource module and version information   [SECTION] user actions
// [SECTION] background images
#pragma once

#include "platform/types.h"

#include <cstddef>

struct Qel3dGraph;
struct Qel3dText;
struct Qel3dData;
struct Qel3dDistnTable;
struct Qel3dContourStyle;

// {==== [SECTION] records
// Line style: the value of XGRID_LINE_STYLE and its twins, and the line part
// of a data style.
struct Qel3dLineStyle {
    int pattern;   // line pattern QEL3D_LPAT_NONE 1 .. QEL3D_LPAT_DASHDOT 7
    int color;     // 0x00BBGGRR; -1 inherits the region's foreground
    int width;     // pixels; 0 and 1 both draw one pixel
};

// One series' look: DATA_STYLES is a NULL-terminated array of these.
struct Qel3dDataStyle {
    int line_pattern;   // QEL3D_LPAT_NONE 1 .. QEL3D_LPAT_DASHDOT 7
    int line_color;     // 0x00BBGGRR, -1 inherited
    int line_width;     // pixels, 0 .. 100
    int symbol_shape;   // 1 (none) .. 16
    int symbol_color;   // 0x00BBGGRR, -1 inherited
    int symbol_size;    // device pixels
};

// An axis label shown at a value: XVALUE_LABELS and its twins are
// NULL-terminated arrays of pointers to these.
struct Qel3dValueLabel {
    double value;
    char*  text;    // owned by the list that holds the label
};

// Colour of one grid cell, a whole row (y = -1) or a whole column (x = -1)
// of a bar chart: XY_COLORS is a NULL-terminated array of pointers to these.
struct Qel3dXYColor {
    int x;       // row index, -1 every row
    int y;       // column index, -1 every column
    int color;   // 0x00BBGGRR
};

// Version information of a module, for an About page.
struct Qel3dVersionInfo {
    WORD  major, minor, build, revision;   // file version
    char* product_name;                     // owned; Qel3dFreeVersionInfo frees
    char* product_version;                  // owned
    char* legal_copyright;                  // owned
    char* legal_copyright2;                 // owned
};

// LEGEND_LABEL_FUNC: the label of legend entry `index` (levels low..high),
// given the label the engine proposes; NULL or "" shows no label. Supplied
// and kept alive by the caller; the result must stay valid until the next
// call.
typedef const char* (*Qel3dLegendLabelFunc)(Qel3dGraph* graph, int index, double low,
                                            double high, const char* proposed);
// }====

// {==== [SECTION] resource ids
enum Qel3dResourceId {
    // type 1: boolean
    DEBUG                        =  1 << 8 |  0,
    DOUBLE_BUFFER                =  1 << 8 |  1,
    DRAW_CONTOURS                =  1 << 8 |  2,
    DRAW_HIDDEN_LINES            =  1 << 8 |  3,
    DRAW_MESH                    =  1 << 8 |  4,
    DRAW_SHADED                  =  1 << 8 |  5,
    DRAW_ZONES                   =  1 << 8 |  6,
    LEGEND_SHOW                  =  1 << 8 |  7,
    REPAINT                      =  1 << 8 |  8,
    SOLID_SURFACE                =  1 << 8 |  9,
    TEXT_LINE_SHOW               =  1 << 8 | 10,  // text record
    TEXT_SHOW                    =  1 << 8 | 11,  // text record
    VIEW_NORMALIZED              =  1 << 8 | 12,
    XAXIS_SHOW                   =  1 << 8 | 13,
    XMESH_SHOW                   =  1 << 8 | 14,
    YAXIS_SHOW                   =  1 << 8 | 15,
    YMESH_SHOW                   =  1 << 8 | 16,
    ZAXIS_SHOW                   =  1 << 8 | 17,
    TEXT_IMAGE_MINIMUM_SIZE      =  1 << 8 | 18,  // text record
    HEADER_IMAGE_MINIMUM_SIZE    =  1 << 8 | 19,
    FOOTER_IMAGE_MINIMUM_SIZE    =  1 << 8 | 20,
    USE_TRUETYPE                 =  1 << 8 | 21,
    DRAW_DROP_LINES              =  1 << 8 | 22,
    IMAGE_TRANSPARENT            =  1 << 8 | 23,
    GRAPH_IMAGE_TRANSPARENT      =  1 << 8 | 24,
    HEADER_IMAGE_TRANSPARENT     =  1 << 8 | 25,
    FOOTER_IMAGE_TRANSPARENT     =  1 << 8 | 26,
    LEGEND_IMAGE_TRANSPARENT     =  1 << 8 | 27,
    TEXT_IMAGE_TRANSPARENT       =  1 << 8 | 28,  // text record
    // type 2: colour
    BACKGROUND_COLOR             =  2 << 8 |  0,
    DATA_AREA_BACKGROUND_COLOR   =  2 << 8 |  1,
    FOOTER_BACKGROUND_COLOR      =  2 << 8 |  2,
    FOOTER_FOREGROUND_COLOR      =  2 << 8 |  3,
    FOREGROUND_COLOR             =  2 << 8 |  4,
    GRAPH_BACKGROUND_COLOR       =  2 << 8 |  5,
    GRAPH_FOREGROUND_COLOR       =  2 << 8 |  6,
    HEADER_BACKGROUND_COLOR      =  2 << 8 |  7,
    HEADER_FOREGROUND_COLOR      =  2 << 8 |  8,
    LEGEND_BACKGROUND_COLOR      =  2 << 8 |  9,
    LEGEND_FOREGROUND_COLOR      =  2 << 8 | 10,
    MESH_BOTTOM_COLOR            =  2 << 8 | 11,
    MESH_TOP_COLOR               =  2 << 8 | 12,
    SURFACE_BOTTOM_COLOR         =  2 << 8 | 13,
    SURFACE_TOP_COLOR            =  2 << 8 | 14,
    TEXT_BACKGROUND_COLOR        =  2 << 8 | 15,  // text record
    TEXT_FOREGROUND_COLOR        =  2 << 8 | 16,  // text record
    // type 3: contour styles
    CONTOUR_STYLES               =  3 << 8 |  0,
    // type 4: size in pixels
    AXIS_STROKE_SIZE             =  4 << 8 |  0,
    AXIS_TITLE_STROKE_SIZE       =  4 << 8 |  1,
    BORDER_WIDTH                 =  4 << 8 |  2,
    FOOTER_BORDER_WIDTH          =  4 << 8 |  3,
    FOOTER_HEIGHT                =  4 << 8 |  4,
    FOOTER_WIDTH                 =  4 << 8 |  5,
    GRAPH_BORDER_WIDTH           =  4 << 8 |  6,
    GRAPH_HEIGHT                 =  4 << 8 |  7,
    GRAPH_WIDTH                  =  4 << 8 |  8,
    HEADER_BORDER_WIDTH          =  4 << 8 |  9,
    HEADER_HEIGHT                =  4 << 8 | 10,
    HEADER_WIDTH                 =  4 << 8 | 11,
    LEGEND_BORDER_WIDTH          =  4 << 8 | 12,
    LEGEND_HEIGHT                =  4 << 8 | 13,
    LEGEND_WIDTH                 =  4 << 8 | 14,
    TEXT_BORDER_WIDTH            =  4 << 8 | 15,  // text record
    TEXT_STROKE_SIZE             =  4 << 8 | 16,  // text record
    WIDTH                        =  4 << 8 | 17,
    HEIGHT                       =  4 << 8 | 18,
    // type 5: distribution table
    DISTN_TABLE                  =  5 << 8 |  0,
    // type 6: data set
    SURFACE_DATA                 =  6 << 8 |  0,
    ZONE_DATA                    =  6 << 8 |  1,
    // type 7: real number
    XBAR_SPACING                 =  7 << 8 |  0,
    YBAR_SPACING                 =  7 << 8 |  1,
    PERSPECTIVE_DEPTH            =  7 << 8 |  2,
    TEXT_ATTACH_POINT_X          =  7 << 8 |  3,  // text record
    TEXT_ATTACH_POINT_Y          =  7 << 8 |  4,  // text record
    TEXT_ATTACH_POINT_Z          =  7 << 8 |  5,  // text record
    VIEW_SCALE                   =  7 << 8 |  6,
    VIEW_XTRANSLATE              =  7 << 8 |  7,
    VIEW_YTRANSLATE              =  7 << 8 |  8,
    XMAX                         =  7 << 8 |  9,
    XMIN                         =  7 << 8 | 10,
    XROTATION                    =  7 << 8 | 11,
    XSCALE                       =  7 << 8 | 12,
    YMAX                         =  7 << 8 | 13,
    YMIN                         =  7 << 8 | 14,
    YROTATION                    =  7 << 8 | 15,
    YSCALE                       =  7 << 8 | 16,
    ZMAX                         =  7 << 8 | 17,
    ZMIN                         =  7 << 8 | 18,
    ZORIGIN                      =  7 << 8 | 19,
    ZROTATION                    =  7 << 8 | 20,
    ZSCALE                       =  7 << 8 | 21,
    // type 8: font
    FOOTER_FONT                  =  8 << 8 |  0,
    HEADER_FONT                  =  8 << 8 |  1,
    LEGEND_FONT                  =  8 << 8 |  2,
    TEXT_FONT                    =  8 << 8 |  3,  // text record
    AXIS_FONT                    =  8 << 8 |  4,
    AXIS_TITLE_FONT              =  8 << 8 |  5,
    // type 9: function
    LEGEND_LABEL_FUNC            =  9 << 8 |  0,
    // type 11: count, level or filter
    NUM_DISTN_LEVELS             = 11 << 8 |  0,
    PROJECT_ZMAX                 = 11 << 8 |  1,
    PROJECT_ZMIN                 = 11 << 8 |  2,
    TEXT_ATTACH_INDEX_X          = 11 << 8 |  3,  // text record
    TEXT_ATTACH_INDEX_Y          = 11 << 8 |  4,  // text record
    XGRID_LINES                  = 11 << 8 |  5,
    XMESH_FILTER                 = 11 << 8 |  6,
    YGRID_LINES                  = 11 << 8 |  7,
    YMESH_FILTER                 = 11 << 8 |  8,
    ZGRID_LINES                  = 11 << 8 |  9,
    LEGEND_LABEL_FILTER          = 11 << 8 | 10,
    TEXT_ATTACH_INDEX_POINT      = 11 << 8 | 11,  // text record
    TEXT_ATTACH_INDEX_SERIES     = 11 << 8 | 12,  // text record
    // type 12: position in pixels
    FOOTER_X                     = 12 << 8 |  0,
    FOOTER_Y                     = 12 << 8 |  1,
    GRAPH_X                      = 12 << 8 |  2,
    GRAPH_Y                      = 12 << 8 |  3,
    HEADER_X                     = 12 << 8 |  4,
    HEADER_Y                     = 12 << 8 |  5,
    LEGEND_X                     = 12 << 8 |  6,
    LEGEND_Y                     = 12 << 8 |  7,
    TEXT_ATTACH_PIXEL_X          = 12 << 8 |  8,  // text record
    TEXT_ATTACH_PIXEL_Y          = 12 << 8 |  9,  // text record
    TEXT_OFFSET_X                = 12 << 8 | 10,  // text record
    TEXT_OFFSET_Y                = 12 << 8 | 11,  // text record
    // type 14: string
    XAXIS_TITLE                  = 14 << 8 |  0,
    YAXIS_TITLE                  = 14 << 8 |  1,
    ZAXIS_TITLE                  = 14 << 8 |  2,
    TEXT_PRINT_FONT              = 14 << 8 |  3,  // text record
    NAME                         = 14 << 8 |  4,
    IMAGE_OBSOLETE               = 14 << 8 |  5,
    GRAPH_IMAGE_OBSOLETE         = 14 << 8 |  6,
    HEADER_IMAGE_OBSOLETE        = 14 << 8 |  7,
    FOOTER_IMAGE_OBSOLETE        = 14 << 8 |  8,
    LEGEND_IMAGE_OBSOLETE        = 14 << 8 |  9,
    TEXT_IMAGE_OBSOLETE          = 14 << 8 | 10,  // text record
    LEGEND_TITLE                 = 14 << 8 | 11,
    // type 15: string list (NULL-terminated array of strings)
    FOOTER_STRINGS               = 15 << 8 |  0,
    HEADER_STRINGS               = 15 << 8 |  1,
    LEGEND_STRINGS               = 15 << 8 |  2,
    TEXT_STRINGS                 = 15 << 8 |  3,  // text record
    XDATA_LABELS                 = 15 << 8 |  4,
    YDATA_LABELS                 = 15 << 8 |  5,
    // type 16: value labels
    XVALUE_LABELS                = 16 << 8 |  0,
    YVALUE_LABELS                = 16 << 8 |  1,
    ZVALUE_LABELS                = 16 << 8 |  2,
    // type 17: use-default flag
    FOOTER_X_USE_DEFAULT         = 17 << 8 |  0,
    FOOTER_Y_USE_DEFAULT         = 17 << 8 |  1,
    GRAPH_HEIGHT_USE_DEFAULT     = 17 << 8 |  2,
    GRAPH_WIDTH_USE_DEFAULT      = 17 << 8 |  3,
    GRAPH_X_USE_DEFAULT          = 17 << 8 |  4,
    GRAPH_Y_USE_DEFAULT          = 17 << 8 |  5,
    HEADER_X_USE_DEFAULT         = 17 << 8 |  6,
    HEADER_Y_USE_DEFAULT         = 17 << 8 |  7,
    LEGEND_X_USE_DEFAULT         = 17 << 8 |  8,
    LEGEND_Y_USE_DEFAULT         = 17 << 8 |  9,
    XMAX_USE_DEFAULT             = 17 << 8 | 10,
    XMIN_USE_DEFAULT             = 17 << 8 | 11,
    YMAX_USE_DEFAULT             = 17 << 8 | 12,
    YMIN_USE_DEFAULT             = 17 << 8 | 13,
    ZMAX_USE_DEFAULT             = 17 << 8 | 14,
    ZMIN_USE_DEFAULT             = 17 << 8 | 15,
    DATA_STYLES_USE_DEFAULT      = 17 << 8 | 16,
    XGRID_LINE_STYLE_USE_DEFAULT = 17 << 8 | 17,
    YGRID_LINE_STYLE_USE_DEFAULT = 17 << 8 | 18,
    ZGRID_LINE_STYLE_USE_DEFAULT = 17 << 8 | 19,
    // type 18: per-cell colours
    XY_COLORS                    = 18 << 8 |  0,
    // type 19: line style {pattern, colour, width}
    XGRID_LINE_STYLE             = 19 << 8 |  0,
    YGRID_LINE_STYLE             = 19 << 8 |  1,
    ZGRID_LINE_STYLE             = 19 << 8 |  2,
    // type 20: data styles
    DATA_STYLES                  = 20 << 8 |  0,
    // type 21: image file name
    IMAGE                        = 21 << 8 |  0,
    GRAPH_IMAGE                  = 21 << 8 |  1,
    HEADER_IMAGE                 = 21 << 8 |  2,
    FOOTER_IMAGE                 = 21 << 8 |  3,
    LEGEND_IMAGE                 = 21 << 8 |  4,
    TEXT_IMAGE                   = 21 << 8 |  5,  // text record
    // type 64: adjust (1 left, 2 right, 3 centre)
    FOOTER_ADJUST                = 64 << 8 |  0,
    HEADER_ADJUST                = 64 << 8 |  1,
    TEXT_ADJUST                  = 64 << 8 |  2,  // text record
    // type 65: orientation (1 vertical, 2 horizontal)
    LEGEND_ORIENTATION           = 65 << 8 |  0,
    // type 66: anchor (16 north, 32 south, 1 east, 2 west, sums for the corners)
    LEGEND_ANCHOR                = 66 << 8 |  0,
    // type 67: annotation method (1 values, 2 data labels, 3 value labels)
    XANNO_METHOD                 = 67 << 8 |  0,
    YANNO_METHOD                 = 67 << 8 |  1,
    ZANNO_METHOD                 = 67 << 8 |  2,
    // type 68: attach method (0 grid index, 1 pixel coordinates, 2 data coordinates)
    TEXT_ATTACH_METHOD           = 68 << 8 |  0,  // text record
    // type 69: bar format (0 fixed, 1 histogram)
    XBAR_FORMAT                  = 69 << 8 |  0,
    YBAR_FORMAT                  = 69 << 8 |  1,
    // type 70: border type (0 to 9)
    BORDER                       = 70 << 8 |  0,
    FOOTER_BORDER                = 70 << 8 |  1,
    GRAPH_BORDER                 = 70 << 8 |  2,
    HEADER_BORDER                = 70 << 8 |  3,
    LEGEND_BORDER                = 70 << 8 |  4,
    TEXT_BORDER                  = 70 << 8 |  5,  // text record
    // type 71: distribution method (0 linear, 1 from the table)
    DISTN_METHOD                 = 71 << 8 |  0,
    // type 72: legend style (1 stepped, 2 continuous)
    LEGEND_STYLE                 = 72 << 8 |  0,
    // type 75: preview method (0 plot cube, 100 full chart)
    PREVIEW_METHOD               = 75 << 8 |  0,
    // type 76: stroke font (0 to 16)
    AXIS_STROKE_FONT             = 76 << 8 |  0,
    AXIS_TITLE_STROKE_FONT       = 76 << 8 |  1,
    TEXT_STROKE_FONT             = 76 << 8 |  2,  // text record
    // type 77: chart type (0 surface, 1 bar, 2 scatter)
    TYPE                         = 77 << 8 |  0,
    // type 78: zone method (0 contour zoning, 1 cell zoning)
    ZONE_METHOD                  = 78 << 8 |  0,
    // type 79: label plane (2 XZ, 4 YZ)
    TEXT_PLANE                   = 79 << 8 |  0,  // text record
    // type 80: image layout (1 to 7)
    IMAGE_LAYOUT                 = 80 << 8 |  0,
    GRAPH_IMAGE_LAYOUT           = 80 << 8 |  1,
    HEADER_IMAGE_LAYOUT          = 80 << 8 |  2,
    FOOTER_IMAGE_LAYOUT          = 80 << 8 |  3,
    LEGEND_IMAGE_LAYOUT          = 80 << 8 |  4,
    TEXT_IMAGE_LAYOUT            = 80 << 8 |  5,  // text record
    // type 81: distribution range (1 data range, 2 whole table)
    LEGEND_DISTN_RANGE           = 81 << 8 |  0,
    // type 83: font rotation (0 none, 1 2D, 2 3D)
    FONT_ROTATION                = 83 << 8 |  0,
    // type 84: annotation position (0 both, 1 near, 2 far, 3 none)
    XANNO_POSITION               = 84 << 8 |  0,
    YANNO_POSITION               = 84 << 8 |  1,
    ZANNO_POSITION               = 84 << 8 |  2,
};
// }====

// {==== [SECTION] constants
// Change flags: the parts of the chart a change asks to redraw.
#define QEL3D_CHANGED_GRAPH  1    // the graph area
#define QEL3D_CHANGED_HEADER 2
#define QEL3D_CHANGED_FOOTER 4
#define QEL3D_CHANGED_LEGEND 8
#define QEL3D_CHANGED_DATA   16   // validate the data again (with 1 and 8)
#define QEL3D_CHANGED_ALL    31   // everything; the whole window is erased

// A pixel position or size that is not set (the layout chooses it).
#define QEL3D_UNSET_POSITION 27241
// An axis bound or range end that is not set (the data range chooses it).
#define QEL3D_UNSET_BOUND    1e308

// Messages the engine sends to the notify window (wParam: the engine window).
#define QEL3D_MSG_RESIZED      0x13A0
#define QEL3D_MSG_PAINTED      0x13A1
#define QEL3D_MSG_PALETTE      0x13A2
#define QEL3D_MSG_MODIFY_START 0x13A3
#define QEL3D_MSG_MODIFY_END   0x13A4
#define QEL3D_MSG_VIEW3D       0x13A5
#define QEL3D_MSG_VIEWPORT     0x13A6
#define QEL3D_MSG_PROPERTIES   0x13A7
// }====

// {==== [SECTION] graph and text records
// New graph with every default set, no window; NULL when memory runs out.
// Free with Qel3dDestroyGraph.
Qel3dGraph* Qel3dCreateGraph();
// Destroys the attached window (if any), every object the graph made and
// every chart label still in it. NULL is ignored.
void        Qel3dDestroyGraph(Qel3dGraph* graph);
// Attaches the host's window (of the engine's class): 1, or 0 when either is
// missing.
int         Qel3dAttachWindow(Qel3dGraph* graph, HWND window);
// The window that receives notifications and forwarded input.
void        Qel3dSetNotifyWindow(Qel3dGraph* graph, HWND window);
// New chart label owned by the graph, with its defaults; NULL without a
// graph or when memory runs out. Lives until Qel3dFreeText or until the
// graph is destroyed, whichever comes first.
Qel3dText*  Qel3dCreateText(Qel3dGraph* graph);
// Removes the label from its graph and frees it. NULL is ignored.
void        Qel3dFreeText(Qel3dText* text);
// While hold is 1, changes only accumulate until the window paints.
void        Qel3dHoldRepaint(Qel3dGraph* graph, int hold);
// }====

// {==== [SECTION] engine window and redraw
// Once at module start: the device layer, the resource index and the
// window class "QvVirez3US8" (a class that exists already counts as
// success). 0, after a message box, when the class cannot be registered.
int  Qel3dInitialize(HINSTANCE module);
// Unregisters the window class of the instance Qel3dInitialize was given.
void Qel3dTerminate();
// The rectangle (window pixels) the next repaint will change, for the host
// to invalidate: the client area for a full redraw, else the old and new
// places of every region it draws, with the update rectangle of a paint in
// progress. 0 without a graph or a rectangle.
int  Qel3dChangedArea(Qel3dGraph* graph, RECT* area);

// lParam of QEL3D_MSG_PAINTED; lives only during the message.
struct Qel3dPaintedInfo {
    HDC  dc;        // the window's context the picture was shown in
    RECT changed;   // the area the repaint changed
};
// lParam of QEL3D_MSG_RESIZED: the new WIDTH and HEIGHT.
struct Qel3dResizedInfo {
    int cx, cy;
};
// }====

// {==== [SECTION] resources
// Lists of (id, value) pairs ended by id 0. Set lists pass ints (booleans,
// sizes, enumerations, and on Qel3dSetValues font handles), colours as
// unsigned 32-bit values, doubles by value and pointers; get lists pass the
// address of a variable of the value's kind (int, double or pointer; colours
// as int). Each answers 1 when the whole list was taken, 0 when it was
// stopped by an unaccepted type or no record was given.
int Qel3dSetValues(Qel3dGraph* graph, ...);
int Qel3dGetValues(Qel3dGraph* graph, ...);
int Qel3dTextSetValues(Qel3dText* text, ...);
int Qel3dTextGetValues(Qel3dText* text, ...);
// }====

// {==== [SECTION] list items and surface values
// Item edits of the list resources; each repaints what the list shows.
// Strings and labels read back stay owned by the graph. Bad indexes and
// missing arguments are refused without a change.
const char* Qel3dGetLegendString(Qel3dGraph* graph, int index);
void        Qel3dSetLegendString(Qel3dGraph* graph, int index, const char* text);
// axis 0 XDATA_LABELS, 1 YDATA_LABELS.
const char* Qel3dGetDataLabel(Qel3dGraph* graph, int axis, int index);
void        Qel3dSetDataLabel(Qel3dGraph* graph, int axis, int index, const char* text);
// axis 0 x, 1 y, 2 z. The label nearest value (first of a tie) in a
// module-wide record the next call overwrites; its text stays the graph's.
Qel3dValueLabel* Qel3dGetValueLabel(Qel3dGraph* graph, int axis, double value);
// Adds or replaces the label at label->value; a label without text removes it.
void        Qel3dSetValueLabel(Qel3dGraph* graph, int axis, const Qel3dValueLabel* label);
// The style of series index (the default of its position past the list) in
// a module-wide record the next call overwrites; NULL for a negative index.
Qel3dDataStyle* Qel3dGetDataStyle(Qel3dGraph* graph, int index);
void        Qel3dSetDataStyle(Qel3dGraph* graph, int index, const Qel3dDataStyle* style);
// 1 when inserted (0 <= index <= count; NULL style: the default there).
int         Qel3dInsertDataStyle(Qel3dGraph* graph, int index, const Qel3dDataStyle* style);
// 1 when removed; a list never shrinks below the styles the data needs.
int         Qel3dRemoveDataStyle(Qel3dGraph* graph, int index);
// Colour of cell (x, y) by the last matching entry (-1 matches any row or
// column); -1 when none applies. Indexes below -1 are refused.
int         Qel3dGetXYColor(Qel3dGraph* graph, int x, int y);
// Colour -1 removes the entry of exactly (x, y); another colour replaces it
// and makes it the latest.
void        Qel3dSetXYColor(Qel3dGraph* graph, int x, int y, int color);
// Height of the surface grid at (x, y) by bilinear interpolation; the hole
// value in a cell with a hole or for point data; 1e308 outside the grid or
// for a chart that is not a surface; 0 without a graph.
double      Qel3dZInterpolate(Qel3dGraph* graph, double x, double y);
// The z at which grid point (row, column) (series and point for point data)
// would be drawn nearest pixel (px, py), moving only along z; the hole value
// for bad indexes or a hole; 0 without a graph.
double      Qel3dComputeZValue(Qel3dGraph* graph, int row, int column, int px, int py);
// }====

// {==== [SECTION] contour styles, distribution tables and level bands
// NULL, 0 or nothing without a graph. Lists and tables answered belong to
// the caller (free them with the Qel3dFree... twin); a contour style read
// is a module-wide record that the next call overwrites. scaled: index is a
// level or band index, else a position in the list. Messages of the file
// operations go into message (capacity message_size) when given.
Qel3dContourStyle*  Qel3dGetContourStyle(Qel3dGraph* graph, int index, int scaled);
void                Qel3dSetContourStyle(Qel3dGraph* graph, int index,
                                         const Qel3dContourStyle* style, int scaled);
// Puts back the built-in styles; answers the graph's new list (the graph's).
Qel3dContourStyle** Qel3dResetContourStyles(Qel3dGraph* graph);
void                Qel3dFreeContourStyles(Qel3dContourStyle** list);
Qel3dContourStyle** Qel3dReadContourStyles(const char* file_name, char* message,
                                           size_t message_size);
int                 Qel3dWriteContourStyles(Qel3dContourStyle* const* list, const char* file_name,
                                            char* message, size_t message_size);
Qel3dDistnTable*    Qel3dGetDistnTable(Qel3dGraph* graph);
void                Qel3dFreeDistnTable(Qel3dDistnTable* table);
Qel3dDistnTable*    Qel3dReadDistnTable(const char* file_name, char* message,
                                        size_t message_size);
int                 Qel3dWriteDistnTable(const Qel3dDistnTable* table, const char* file_name,
                                         char* message, size_t message_size);
// Band of value among the graph's levels, computed afresh.
int                 Qel3dLevelIndex(Qel3dGraph* graph, double value);
// }====

// {==== [SECTION] coordinate mapping
// Regions a window pixel lies in, tried in the order legend, graph area,
// footer, header.
enum {
    QEL3D_REGION_GRAPH  = -100,
    QEL3D_REGION_LEGEND = -99,
    QEL3D_REGION_HEADER = -98,
    QEL3D_REGION_FOOTER = -97,
    QEL3D_REGION_NONE   = -96,
};

// A pixel and the data coordinate it shows; 1e308 is no value.
struct Qel3dCoordResult {
    int    pixel_x, pixel_y;   // window pixels; -1, -1 when there is none
    double x, y, z;            // data units
};

// A pixel and the data index picked there; row and column -1 mean none.
struct Qel3dIndexResult {
    int pixel_x, pixel_y;   // window pixels; -1, -1 when there is none
    int row, column;        // X index and Y index, or series and point
    int distance;           // from the pixel to the picked point [pixels]
};

// The region of window pixel (x, y) and, in the graph area with data, the
// data coordinate under it (a 3D surface: the point of the surface the
// pixel shows; point data: the nearest point drawn; a flat chart: X and Y
// under the pixel, Z interpolated). QEL3D_REGION_NONE without a graph.
int  Qel3dCoordToDataCoord(Qel3dGraph* graph, int x, int y, Qel3dCoordResult* result);
// The region of (x, y) and, in the graph area with data, the drawn data
// point nearest it (a 3D surface: the nearest one the eye sees; 3D bars:
// the bar under the pixel); in a scatter chart's legend, the series there.
// QEL3D_REGION_NONE without a graph.
int  Qel3dCoordToDataIndex(Qel3dGraph* graph, int x, int y, Qel3dIndexResult* result);
// The pixel that data point (x, y, z) projects to; (-1, -1) without data.
// Without a graph the record is left as it is.
void Qel3dDataCoordToCoord(Qel3dGraph* graph, double x, double y, double z,
                           Qel3dCoordResult* result);
// The pixel where grid point (row, column), or point `column` of series
// `row`, is drawn; (-1, -1) without data, for an index that does not exist
// or one outside the visible window. Without a graph the record is left as
// it is.
void Qel3dDataIndexToCoord(Qel3dGraph* graph, int row, int column, Qel3dIndexResult* result);
// }====

// {==== [SECTION] resource module and version information
// The graph's resource module: a language module for the user's language
// when one lies beside the engine module, else the engine module itself.
HINSTANCE Qel3dGetResourceModule(Qel3dGraph* graph);
// Fills info from the module's version resource; non-zero on success, 0
// with info untouched on failure. Free the strings with Qel3dFreeVersionInfo.
int       Qel3dGetVersionInfo(HINSTANCE module, Qel3dVersionInfo* info);
void      Qel3dFreeVersionInfo(Qel3dVersionInfo* info);
// }====

// {==== [SECTION] user actions
// One binding of a mouse or key message to an action. Message, modifiers
// and key are kept normalised: a button-down binding holds its own button
// bit, a button-up binding never does, button messages have key 0 and
// letter keys are upper case.
struct Qel3dActionBinding {
    int                 message;     // WM_... message number
    int                 modifiers;   // 1 left, 2 right, 4 shift, 8 control, 16 middle, 32 alt
    int                 key;         // virtual key code of key messages, else 0
    int                 action;      // action code, never 0 in the list
    Qel3dActionBinding* next;        // owned by the graph with this binding
};

// lParam records of the interaction messages; they live only during the
// message. The notify window may change the values and clear allow to
// refuse the change.
struct Qel3dModifyStartInfo {   // QEL3D_MSG_MODIFY_START
    int allow;                  // 1; 0 refuses the interaction
};
struct Qel3dView3dInfo {        // QEL3D_MSG_VIEW3D
    double xrotation, yrotation, zrotation;   // proposed rotations [degrees]
    int    allow;
};
struct Qel3dViewportInfo {      // QEL3D_MSG_VIEWPORT
    double scale;               // proposed VIEW_SCALE, within [1/30, 30]
    double xtranslate, ytranslate;
    int    allow;
};
struct Qel3dPropertiesInfo {    // QEL3D_MSG_PROPERTIES
    int x, y;                   // where the request was made [pixels]
};

// Performs one action code at window point (x, y), as the bound input
// would. Nothing before the graph's first drawing or for an unknown code.
void Qel3dCallAction(Qel3dGraph* graph, int action, int x, int y);
// Binds the message, modifiers and key (normalised first) to action;
// action 0 removes the binding. 1 on success, 0 without a graph or when
// memory for a new binding runs out (the list is then unchanged).
int  Qel3dSetAction(Qel3dGraph* graph, int message, int modifiers, int key, int action);
// The first binding of the graph's list (walk it through next); owned by
// the graph and valid until the list changes. NULL when empty.
const Qel3dActionBinding* Qel3dGetActions(Qel3dGraph* graph);
// Frees every binding; the list is empty afterwards.
void Qel3dFreeActions(Qel3dGraph* graph);
// Puts back the default bindings; other bindings stay.
void Qel3dResetActions(Qel3dGraph* graph);
// Normalises a binding's triple in place, as every stored and looked-up
// binding is: button-down and double-click messages gain their button's
// modifier bit, button-up messages lose it, and both drop the key; key
// messages upper-case a letter key; other messages stay as they are. A
// host that keeps its own copy of the bindings compares them in this form.
// Nothing when a pointer is missing.
void Qel3dNormalizeActionKey(int* message, int* modifiers, int* key);
// The action bound to the normalised triple; 0 when none is, or without a
// graph.
int  Qel3dLookupAction(Qel3dGraph* graph, int message, int modifiers, int key);
// }====

// {==== [SECTION] background images
// A background image in memory: a bitmap's header and rows, or a
// metafile's bits. The field names are the keys the control persists them
// under. Blocks are movable global memory, each with its locked address.
struct Qel3dLoadedImage {
    int    nType;                 // QEL3D_IMAGE_BITMAP .. QEL3D_IMAGE_WMF
    int    nColours;              // colour-table entries: 2, 16, 256, 0 above 8 bits
    int    nImageWidthInPixels;   // 0 for a Windows metafile (the box decides)
    int    nImageWidthInBytes;    // bitmap row [bytes], even
    int    nImageDepth;           // height [pixels]
    int    lImageWidth;           // bitmap row [bytes], a multiple of 4
    int    lDibInfo;              // header block [bytes]: 40 + 4 x nColours
    HGLOBAL dib_info;             // owned: BITMAPINFOHEADER + colour table
    void*   dib_info_bits;        // locked address of dib_info
    int    lPalEntries;           // palette entries of an enhanced metafile
    HGLOBAL palette;              // owned: lPalEntries PALETTEENTRY
    void*   palette_bits;         // locked address of palette
    int    lImageSize;            // data block [bytes]
    HGLOBAL data;                 // owned: bottom-up rows or metafile bits
    void*   data_bits;            // locked address of data
};

#define QEL3D_IMAGE_BITMAP    1
#define QEL3D_IMAGE_PLACEABLE 2   // Windows metafile with a placeable header
#define QEL3D_IMAGE_EMF       3
#define QEL3D_IMAGE_WMF       4

// The image blocks by resource id (IMAGE .. LEGEND_IMAGE of the graph,
// TEXT_IMAGE of `text`); an unknown id, or TEXT_IMAGE without a text
// record, is ignored by all three.
// Sets the block's file name and keeps what is loaded. 1, or 0 for an
// unknown id or when memory runs out.
int               Qel3dSetImageFile(Qel3dGraph* graph, Qel3dText* text, int id,
                                    const char* file_name);
// The block's loaded image, loading its file first when needed; NULL when
// there is none. Owned by the block: valid until its name changes, it is
// replaced, or its graph or text record is freed.
Qel3dLoadedImage* Qel3dGetImage(Qel3dGraph* graph, Qel3dText* text, int id);
// Replaces the block's loaded image by a copy of `image`, whose blocks are
// read through their locked addresses (sizes from its counts, which must
// match them). 1, or 0 (the block left without image) when the copy fails.
int               Qel3dSetImage(Qel3dGraph* graph, Qel3dText* text, int id,
                                const Qel3dLoadedImage* image);
// }====
