// graph.h - the graph record, the text record and their building records.
//
// A graph record is the whole state of one chart: every graph resource, the
// header and footer title blocks, the chart labels (text records) it owns,
// its window and device part and the derived state of the rendering code.
// The resource table (resource_table.cpp) maps every resource id onto one
// member of these records, so the records stay plain standard-layout
// structs: members are found by offset. Invariant: everything marked
// "owned" is freed by Qel3dDestroyGraph (or Qel3dFreeText) and by nothing
// else; "borrowed" members are never freed by the engine.
//
// [SECTION] building records   [SECTION] text record   [SECTION] graph record
// [SECTION] lifecycle helpers
#pragma once

#include "engine/qel3d.h"
#include "derived_data.h"
#include "engine/qel3d_contour.h"
#include "engine/qel3d_matrix.h"
#include "platform/gdi.h"

#include <cstdint>

// {==== [SECTION] building records
// A rectangle in window pixels, y downward.
struct Qel3dRect {
    int x, y, width, height;
};

// A font as the graph uses it. The metrics are refreshed by the device
// layer whenever a device context is set up or the font changes.
struct Qel3dFontBlock {
    int      ascent, descent, height;   // text metrics on the current device [pixels]
    int      char_width;                // (average + maximum char width) / 2, rounded down
    int      stroke_font;               // stroke-font number 0..16
    int      stroke_size;               // stroke size, 1..1000
    HFONT    font;                      // owned; made from desc, 0 until first needed
    LOGFONTA desc;                      // description the handle is (re)made from
};

// A colour with the light and dark shades the border and palette code cache;
// both shades return to -1 whenever the colour changes.
struct Qel3dColorRecord {
    int color;   // 0x00BBGGRR, -1 not set (inherited)
    int light;   // cached light shade, -1 until computed
    int dark;    // cached dark shade, -1 until computed
};

// The loaded form of a background image; its record belongs to the image
// module (image_block.cpp).
struct Qel3dLoadedImage;

// The table of drawing operations a graph draws through (device_ops.h).
struct Qel3dDeviceOps;

// A background image of a region.
struct Qel3dImageBlock {
    int               layout;        // 1 centred .. 7 crop fitted
    char*             file_name;     // owned, NULL when none
    Qel3dLoadedImage* image;         // owned, loaded at the first draw that needs it
    int               minimum_size;  // boolean
    int               transparent;   // boolean
};

// The header, the footer, and the first part of every chart label.
struct Qel3dTitleBlock {
    Qel3dFontBlock   font;
    Qel3dColorRecord background;
    int              foreground;       // colour, -1 inherited
    int              pick_id;          // -3 header, -4 footer, -6 chart label
    Qel3dImageBlock  image;
    Qel3dRect        rect;             // header/footer: width, height are HEADER_WIDTH...
    Qel3dRect        prev_rect;        // rect at the previous redraw
    int              x, y;             // requested position, 27241 not set
    int              x_use_default;    // boolean: the layout chooses x
    int              y_use_default;    // boolean: the layout chooses y
    char**           strings;          // owned, NULL-terminated list of owned strings
    int              string_count;
    int              adjust;           // 1 left, 2 right, 3 centre
    int              border;           // border type 0..9
    int              border_width;     // 0..20 [pixels]
};

// A grid-line style block of one axis.
struct Qel3dGridStyle {
    Qel3dLineStyle  current;       // the style in force
    Qel3dLineStyle  def;           // the style taken while use_default is set
    Qel3dLineStyle* value;         // what XGRID_LINE_STYLE returns; points at current
    int             use_default;   // boolean
};

// The data-style block (DATA_STYLES).
struct Qel3dDataStyles {
    Qel3dDataStyle**      list;          // owned, NULL-terminated, each style owned
    const Qel3dDataStyle* defaults;      // borrowed: the module's 8-row table
    int                   count;
    int                   use_default;   // DATA_STYLES_USE_DEFAULT
};

// The drawing-attribute state of the standard device operations.
struct Qel3dPenDesc {
    int          style;        // platform pen style bits: type, dashes, cap, join
    int          width;        // pixels
    int          color;        // 0x00BBGGRR
    int          dash_count;
    const DWORD* dashes;       // borrowed from the module's dash table
};
struct Qel3dBrushDesc {
    int     style;             // 0 solid, 3 pattern
    int     color;             // 0x00BBGGRR
    HBITMAP pattern;           // borrowed stipple or 0
};
struct Qel3dDrawState {
    Qel3dPenDesc   pen;
    Qel3dPenDesc   cached_pen_desc;   // description of cached_pen
    HPEN           cached_pen;        // owned, kept for the life of the graph
    HPEN           current_pen;       // the pen last made (one of the cached)
    Qel3dBrushDesc brush;
    Qel3dBrushDesc cached_brush_desc;
    HBRUSH         cached_brush;      // owned
    HBRUSH         current_brush;
    int            fill_style;        // last value given to setfillstyle
    int            clip_level;        // 0 no clip, else the saved DC state to restore
    Qel3dFontBlock font;              // copy of the font block made current
};
// }====

// {==== [SECTION] view records
// One entry of the projected-point cache: a data point in device
// coordinates (pixels times the coordinate scale).
struct Qel3dCachedPoint {
    int32_t       x, y;           // device position
    unsigned char out_of_range;   // outside the axis bounds; picking also marks rejects here
    unsigned char hole;           // a coordinate is the hole value (projected at ZMIN)
    unsigned char drawn;          // set by the renderers once drawn
};

// The eye cell of grid data and the quadrants around it, as cell indices;
// made once per redraw (render/surface_traversal.cpp). Cells with X index
// x0..xl lie before the eye, xu..x1 beyond it; xu = xl + 2 exactly when the
// eye row (X index m) is drawn apart. Likewise along Y.
struct Qel3dEyeCell {
    int m, o;                 // X and Y index of the eye cell
    int x0, xl, xu, x1;       // first, last low, first high, last X cell index
    int y0, yl, yu, y1;       // the same along Y
};

// What draws grid data in the redraw in progress: chosen once per redraw by
// draw_grid_data and read by every cell (render/surface_traversal.h).
typedef void (*Qel3dCellRenderer)(Qel3dGraph* graph, const POINT* points, int n, int i, int j);
typedef void (*Qel3dCellFunc)(Qel3dGraph* graph, int i, int j, int region);
typedef void (*Qel3dTraversal)(Qel3dGraph* graph, int x_start, int x_end, int x_step,
                               int y_start, int y_end, int y_step, int region);
struct Qel3dGridSlots {
    Qel3dCellRenderer renderer;    // by draw mode and DRAW_HIDDEN_LINES; NULL before the first
    Qel3dTraversal    traverse;    // X outer or Y outer, by the eye's side
    Qel3dCellFunc     draw_cell;   // per-cell function of the chart type
    Qel3dCellFunc     visit;       // draw_cell, or one that interleaves chart labels
    // The fill and line colour the surface drawing set last, so that cells
    // of one colour do not make the device re-create its brush and pen.
    // Used only while colours_known is set: cells are drawn one after the
    // other with nothing else drawing between them.
    int               colours_known;
    int               fill_color, line_color;   // INT32_MIN: not set yet
};

// The chart labels a grid point releases while the surface is drawn.
struct Qel3dLabelCell {
    Qel3dText**   queue;   // owned array, NULL-terminated, of borrowed labels by
                           // decreasing depth; NULL when none
    unsigned char done;    // every queued label has its line and its text drawn
};

// A point of point data in the depth-ordered list (far to near).
struct Qel3dDepthEntry {
    int    series, point;   // indices into the surface data's series
    double distance;        // squared distance from the eye [normalised units]
};

// A segment of the rotation feedback cube, in device pixels.
struct Qel3dFeedbackSegment {
    int drawn;            // boolean: on screen now, to be painted over first
    int x1, y1, x2, y2;
    int style;            // 1 solid, 2 dashed
    int width;            // 0 one pixel
};

// The view resources as an interaction found them, put back when it is
// cancelled.
struct Qel3dSavedView {
    int    view_normalized;
    double view_scale, view_xtranslate, view_ytranslate;
    double xrotation, yrotation, zrotation;   // [degrees]
};

// What the axes chose for one axis; the axis module owns its meaning.
struct Qel3dAxisState {
    double  step;          // 0 until the axis is laid out with annotation
    double  first_value;   // first annotated value, written by the drawing
    double  min, max;      // axis ends [data units]
    double  title_offset;  // axis line to title [cube units], set by the 3D layout
    int16_t precision;     // decimal places of the step
    int16_t magnitude;     // decimal places of the larger axis end
    char    format[10];    // printf format of the labels, "%.2f" or "%.1E"
};
// }====

// {==== [SECTION] text record
// A chart label. Owned by its graph (in the graph's label list) from
// Qel3dCreateText until Qel3dFreeText or the graph's destruction.
struct Qel3dText {
    Qel3dGraph*     graph;                 // the owner; borrowed
    Qel3dTitleBlock title;
    int             attach_index_point;    // TEXT_ATTACH_INDEX_POINT
    int             attach_index_series;   // TEXT_ATTACH_INDEX_SERIES
    int             attach_index_x;        // TEXT_ATTACH_INDEX_X
    int             attach_index_y;        // TEXT_ATTACH_INDEX_Y
    int             attach_method;         // 0 grid index, 1 pixels, 2 data coordinates
    int             attach_pixel_x;        // TEXT_ATTACH_PIXEL_X
    int             attach_pixel_y;        // TEXT_ATTACH_PIXEL_Y
    double          attach_point_x;        // TEXT_ATTACH_POINT_X [data units]
    double          attach_point_y;
    double          attach_point_z;
    int             line_show;             // boolean
    int             show;                  // boolean
    int             offset_x;              // TEXT_OFFSET_X [pixels]
    int             offset_y;
    int             plane;                 // 2 XZ, 4 YZ
    char*           print_font;            // owned TEXT_PRINT_FONT, NULL when none
    // layout state of the chart-label drawing (render/labels.cpp), remade
    // at every recompute of the graph area and every graph-area drawing
    int             visible;               // boolean: drawn in this pass
    int             below;                 // boolean: stands below the cube
    double          block_width;           // widest line [frame units]
    double          block_height;          // all lines [frame units]
    double          sort_depth;            // eye distance [data units]; 1e308 hole
    POINT           anchor;                // attach point [device pixels]
    POINT           foot;                  // foot of the label [device pixels]
    POINT           box[5];                // outline [device pixels], last = first
    int             attach_row, attach_column;   // cell of the attach point
    int             covered_first;         // first axis index under the box
    int*            cells;                 // owned marks of the covered cells: -2 at the
                                           // window's edge, -1 not reached, 1 reached
    int             cell_count;            // covered cells
    int             line_drawn, text_drawn;      // booleans, cleared per drawing
    int             behind_drawn;          // boolean: the cells behind the box were
                                           // pulled forward this drawing
};
// }====

// {==== [SECTION] graph record
struct Qel3dGraph {
    // chart labels: owned, NULL-terminated array of owned text records
    Qel3dText**      labels;
    int              label_count;

    Qel3dTitleBlock  header;
    Qel3dTitleBlock  footer;

    Qel3dColorRecord background;             // BACKGROUND_COLOR
    Qel3dColorRecord graph_background;       // GRAPH_BACKGROUND_COLOR
    Qel3dColorRecord legend_background;      // LEGEND_BACKGROUND_COLOR
    Qel3dColorRecord data_area_background;   // DATA_AREA_BACKGROUND_COLOR
    int              foreground;             // FOREGROUND_COLOR
    int              graph_foreground;       // GRAPH_FOREGROUND_COLOR, -1 inherited
    int              legend_foreground;      // LEGEND_FOREGROUND_COLOR, -1 inherited
    int              surface_top_color;
    int              surface_bottom_color;
    int              mesh_top_color;
    int              mesh_bottom_color;

    Qel3dImageBlock  image;                  // IMAGE: the whole window
    Qel3dImageBlock  graph_image;            // GRAPH_IMAGE
    Qel3dImageBlock  legend_image;           // LEGEND_IMAGE

    Qel3dXYColor**   xy_colors;              // owned XY_COLORS, NULL-terminated
    int              xy_color_count;
    int              legend_label_filter;
    int              palette_first_color;    // placed first in the palette unless -1

    // booleans
    int double_buffer, debug, draw_mesh, draw_shaded, draw_contours, draw_zones;
    int draw_drop_lines, draw_hidden_lines;
    int graph_height_use_default, graph_width_use_default;
    int graph_x_use_default, graph_y_use_default;
    int legend_show, legend_x_use_default, legend_y_use_default;
    int repaint;                             // REPAINT: 0 while a batch is open
    int solid_surface, xaxis_show, xmax_use_default, xmesh_show, xmin_use_default;
    int yaxis_show, ymax_use_default, ymesh_show, ymin_use_default;
    int zaxis_show, zmax_use_default, zmin_use_default;
    int view_normalized;
    int computed;                            // 0 until a recompute validated the data
    int use_truetype;

    // ints [pixels]
    int graph_border_width, legend_border_width, border_width;
    int graph_width, graph_height;           // GRAPH_WIDTH/HEIGHT, 27241 not set
    int legend_x, legend_y, graph_x, graph_y;

    // doubles
    double perspective_depth;
    double xmax, xmin, xrotation, xscale, xscale_norm;
    double ymax, ymin, yrotation, yscale, yscale_norm;
    double zmax, zmin;
    double zmax_derived, zmin_derived;       // Z range chosen from the data
    double contour_low, contour_high;        // contour value range
    double zrotation, zscale, zorigin, zscale_norm;
    double xbar_spacing, ybar_spacing;       // percent, 0..100
    double min_x_spacing, min_y_spacing;     // smallest data spacing
    double view_scale, view_xtranslate, view_ytranslate;

    // strings and lists; all owned
    char*             name;                  // NAME
    char*             xaxis_title;
    char*             yaxis_title;
    char*             zaxis_title;
    char*             legend_title;
    char**            legend_strings;        // NULL-terminated
    int               legend_string_count;
    char**            xdata_labels;
    int               xdata_label_count;
    char**            ydata_labels;
    int               ydata_label_count;
    Qel3dValueLabel** xvalue_labels;         // NULL-terminated, sorted by value
    int               xvalue_label_count;
    Qel3dValueLabel** yvalue_labels;
    int               yvalue_label_count;
    Qel3dValueLabel** zvalue_labels;
    int               zvalue_label_count;

    int               xgrid_lines, ygrid_lines, zgrid_lines;   // bit sets 0..7
    Qel3dGridStyle    xgrid_style, ygrid_style, zgrid_style;
    int               xmesh_filter, ymesh_filter;
    int               project_zmin, project_zmax;              // bit sets 0..3

    Qel3dFontBlock    legend_font;
    Qel3dFontBlock    axis_font;           // holds AXIS_STROKE_FONT, AXIS_STROKE_SIZE
    Qel3dFontBlock    axis_title_font;     // holds AXIS_TITLE_STROKE_FONT, _SIZE
    Qel3dFontBlock    scratch_font;        // used while drawing text; its font owned
    HFONT             selected_font;       // selected into the device; borrowed
    Qel3dFontBlock    legend_font_copy;    // refreshed after every repaint; font borrowed

    Qel3dData*        surface_data;        // SURFACE_DATA; borrowed from the caller
    Qel3dData*        zone_data;           // ZONE_DATA; borrowed
    Qel3dDerivedData  surface_derived;     // built from SURFACE_DATA; owned (its positions
    Qel3dDerivedData  zone_derived;        // for a regular grid), freed by data_set_changed

    int                 distn_method;
    Qel3dDistnTable*    distn_table;       // owned copy of DISTN_TABLE
    int                 num_distn_levels;
    Qel3dContourStyle** contour_styles;    // owned copy of CONTOUR_STYLES, NULL-terminated
    int                 contour_style_count;
    Qel3dContourState   contour;           // levels and traced contours; owned
    Qel3dDataStyles     data_styles;
    int legend_orientation, legend_anchor;
    int xanno_method, yanno_method, zanno_method;
    int border, graph_border, legend_border;
    int legend_style, legend_distn_range;
    int type;                              // 0 surface, 1 bar, 2 scatter
    int xbar_format, ybar_format;
    int preview_method, zone_method;
    Qel3dLegendLabelFunc legend_label_func;   // borrowed from the caller

    // window and device part
    HWND            window;                // the engine window; borrowed
    HDC             dc;                    // current device context; borrowed or one of below
    HDC             mem_dc;                // back buffer context; owned
    HDC             window_dc;             // window context of the paint in progress
    HBITMAP         back_buffer;           // owned
    HPALETTE        palette;               // owned
    HWND            notify_window;         // borrowed
    RECT            update_rect;           // update rectangle of the paint in progress
    Qel3dDrawState  draw;
    int             hold_repaint;          // boolean: repaint only accumulates
    int             in_paint;
    int             interaction_redraw;
    int             back_buffer_valid;
    const Qel3dDeviceOps* device_ops;      // the installed table; borrowed (module-wide)
    int             effective_levels;      // distribution levels in force

    Qel3dRect       graph_rect, legend_rect;          // current region rectangles
    Qel3dRect       prev_graph_rect, prev_legend_rect;
    int             width, height;         // WIDTH, HEIGHT: client size [pixels]
    int             color_depth;           // bits per pixel, 2 for a metafile
    int             drawn_once;
    int             interaction_state;
    int             contours_needed;
    int             changed;               // pending change flags QEL3D_CHANGED_...
    int             interaction_mode;

    // visible window of the data
    int             last_x_index, last_y_index;
    int             num_x_indices, num_y_indices;
    int             first_x_index, first_y_index;
    double          first_x, first_y;

    HINSTANCE       instance;              // module instance; borrowed
    HINSTANCE       resource_module;       // owned unless it equals instance
    int             font_rotation;
    int             xanno_position, yanno_position, zanno_position;
    int             paint_origin_x, paint_origin_y;

    // {==== view state: rebuilt by setup_view (render/view.cpp) and the axes
    Qel3dMatrix     norm, rot, persp, viewport;   // N, R, P, V
    Qel3dMatrix     data_to_device;               // D = V.P.R.N
    Qel3dMatrix     norm_inv, rot_inv, viewport_inv;
    Qel3dMatrix     chart;                        // C = V.P.R, normalised -> device (3D)
    Qel3dPoint      eye;                          // the eye in normalised space
    double          reference_box[4];   // left, bottom, width, height [view units];
                                        // 1e308 until a normalised view took one
    int             draw_mode;          // DRAW_MESH 1 + SHADED 2 + ZONES 4 + CONTOURS 8
    int             eye_code;           // sides of the cube the eye sees (point_cache.cpp)
    Qel3dAxisState  axis[3];            // X, Y, Z as laid out by the axes
    Qel3dPoint      cube_corners[8];    // unit corners through mirror-y.P.R.S
    unsigned char   edge_flags[12][2];  // per cube edge: behind the data, annotated
    int             face_flags[6];      // per cube face: 1 front, 2 behind the data
    POINT           frame[5];           // flat frame, closed; from draw_frame_2d(1) to (0)
    Qel3dFeedbackSegment feedback[15];  // rotation feedback: 12 edges, corner mark, marker
    POINT           interaction_point;  // current point (x1, y1) of an interaction [pixels];
                                        // -1, -1 when idle
    POINT           interaction_anchor; // anchor (x0, y0) of an interaction; -1, -1 when idle
    Qel3dSavedView  saved_view;         // the view as the interaction found it
    Qel3dActionBinding* actions;        // owned bindings, newest first; Qel3dFreeActions

    // projected-point cache and what is rebuilt with it (render/point_cache.cpp)
    Qel3dCachedPoint** point_cache;     // owned, NULL-terminated rows (per X index or series)
    int             point_cache_rows;
    int*            point_cache_counts; // owned, entries in each row as built
    unsigned char*  xmesh_flags;        // owned, ny bytes; NULL unless drawing a mesh
    unsigned char*  ymesh_flags;        // owned, nx bytes
    Qel3dDepthEntry* depth_order;       // owned, every point far to near; point data only
    int             depth_count;
    Qel3dEyeCell    eye_cell;           // eye cell of grid data, made with the cache
    Qel3dLabelCell** label_queues;      // owned, nx rows of label_queue_ny cells and a NULL;
                                        // grid data with chart labels only (label_queues.cpp)
    int             label_queue_ny;     // cells per row of label_queues
    Qel3dGridSlots  grid_slots;         // the grid drawing of the redraw in progress
    // }====
};
// }====

// {==== [SECTION] lifecycle helpers
// Sets every graph default; run once, on a zeroed record.
void set_graph_defaults(Qel3dGraph* graph);
// Sets every text-record default; run once, on a zeroed record.
void set_text_defaults(Qel3dText* text);
// The three grid-line blocks take their defaults (pattern solid, colour
// -1, width 1) and point their resource at the current style.
void init_grid_styles(Qel3dGraph* graph);
// Frees everything a text record owns except the record and its font.
void free_text_contents(Qel3dText* text);
// Frees the loaded image of an image block; the file name stays.
void release_image(Qel3dImageBlock* block);
// The packed DIB of the block's loaded bitmap; NULL when none is loaded
// (or the image is not a bitmap). Owned by the block.
HGLOBAL loaded_image_dib(const Qel3dImageBlock* block);
// Makes a packed DIB the block's loaded image, replacing the one before;
// the block owns dib from then on. 0 (dib still the caller's) when either is
// missing or memory runs out.
int set_loaded_image_dib(Qel3dImageBlock* block, HGLOBAL dib);
// The palette entries of the block's loaded enhanced metafile (*entries
// owned by the block) and their count; 0 when there are none.
int loaded_image_palette(const Qel3dImageBlock* block, const PALETTEENTRY** entries);
// }====
