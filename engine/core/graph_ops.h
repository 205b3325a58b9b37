// graph_ops.h - operations on a graph record shared between engine modules.
//
// The resource setters reach the back buffer, the fonts, the contour state
// and the derived data through these functions; each lives in the module
// of its topic (named beside it).
#pragma once

#include "graph.h"

// {==== back buffer and repaint (back_buffer.cpp, repaint.cpp)
// Re-creates the back buffer at WIDTH x HEIGHT for the attached window;
// 1 when one exists afterwards, 0 without a window or when it cannot be made.
int  create_back_buffer(Qel3dGraph* graph);
// Makes dc the graph's current context and sets it up for drawing: modes,
// colour depth, and the metrics of every font block on it.
void setup_dc(Qel3dGraph* graph, HDC dc);
// Deletes the back buffer and its memory context.
void delete_back_buffer(Qel3dGraph* graph);
// Adds regions to the pending change flags and shows the result when the
// graph may draw (REPAINT set, not held).
void repaint(Qel3dGraph* graph, int regions);
// Brings the derived state up to date for the given change flags.
void recompute(Qel3dGraph* graph, int flags);
// Effective level count and normalised axis scales from the resources.
void update_axis_scales(Qel3dGraph* graph);
// }====

// {==== window attachment (graph.cpp, engine_window.cpp)
// Windows of the engine's class in existence, attached or not: counted as
// each is created and destroyed (engine_window.cpp); feeds the default
// NAME. The last one destroyed deletes the module's stipple.
extern int engine_windows;
// The module Qel3dInitialize was given (the engine's module file, whose
// language modules a graph looks for), else the program's.
HINSTANCE engine_module();
// WIDTH, HEIGHT and the back buffer from the client size; NAME from the
// window's text, or "Qel3d<n>" with n one more than engine_windows.
int  take_window_geometry(Qel3dGraph* graph);
// Forgets the attached window, its contexts, back buffer and resource
// module and clears the window's extra bytes; answers the former window
// or NULL.
HWND detach_window(Qel3dGraph* graph);
// }====

// {==== default styles (default_styles.cpp)
// The first call of the module chooses the default data styles by the
// graph's colour depth (monochrome at 1 bit per pixel or less); every call
// gives the graph the chosen table.
void choose_default_styles(Qel3dGraph* graph);
// The module's default line style {solid, -1, 1}.
const Qel3dLineStyle* default_line_style();
// }====

// {==== fonts (font_block.cpp)
// Makes block take the description of font (read back from the handle),
// with TrueType outlines only when tt_only; the graph's old font is deleted
// and a new one made. 0, with the block unchanged, for a stale handle or
// when no font can be made.
int  font_block_take(Qel3dGraph* graph, Qel3dFontBlock* block, HFONT font, bool tt_only);
// Creates the block's font from its description when it has none; 1 when it
// has one afterwards.
int  font_block_realize(Qel3dFontBlock* block);
// Creates the block's font if needed and reads its metrics on the graph's
// current device context.
void font_block_refresh(Qel3dGraph* graph, Qel3dFontBlock* block);
// Deletes the block's font.
void font_block_free(Qel3dFontBlock* block);
// }====

// {==== contours, data and lists (contour_resources.cpp, data_resources.cpp)
// Replaces CONTOUR_STYLES by a copy of list (the defaults for NULL or an
// empty list); 0 when nothing changed.
int  set_contour_styles(Qel3dGraph* graph, Qel3dContourStyle* const* list);
// Replaces DISTN_TABLE by a copy; 0 when the table is refused.
int  set_distn_table(Qel3dGraph* graph, const Qel3dDistnTable* table);
// Frees CONTOUR_STYLES, DISTN_TABLE and the contour state.
void free_contour_resources(Qel3dGraph* graph);
// SURFACE_DATA or ZONE_DATA (id) was given a new data set.
void data_set_changed(Qel3dGraph* graph, int id);
// The mesh filter along an axis (0 X, 1 Y) limited by the surface data.
int  clamp_mesh_filter(const Qel3dGraph* graph, int axis, int filter);
// Appends default data styles up to the number the surface data needs.
void extend_data_styles(Qel3dGraph* graph);
// }====

// {==== font text (font_text.cpp)
// The description of a font written as a face name and items separated by
// commas ("Arial,12", "Arial,10,b,i"): a number is the size in points, b
// bold, i italic, s strike-out, u underline. Answers a module-wide record
// that the next call overwrites.
const LOGFONTA* parse_font_text(const char* text);
// |points| in screen pixels (the screen's vertical pixels per inch / 72),
// rounded.
int points_to_pixels(double points);
// Writes the text form parse_font_text reads ("Arial,12,b"); its length,
// or 0 ("" when buffer holds a byte) when it does not fit.
int font_to_text(const LOGFONTA* font, char* buffer, size_t size);
// }====

// {==== resource module (resource_module.cpp)
// The language module beside module for lang (0: the user's language),
// named after base_name or the module's own file name; module itself when
// none loads; NULL without a module.
HINSTANCE find_satellite_module(HINSTANCE module, LANGID lang, const char* base_name);
// Qel3dGetResourceModule, taking the module instance from the attached
// window when the graph has none.
HINSTANCE window_resource_module(Qel3dGraph* graph);
// Frees the graph's resource module unless it is the graph's own module.
void free_resource_module(Qel3dGraph* graph);
// }====

// {==== graphs alive (graph.cpp)
// Every live graph that shows data as SURFACE_DATA or ZONE_DATA lets it go:
// the resource becomes empty and its derived state is freed. Called before
// the set is freed.
void release_data_set(const Qel3dData* data);
// }====

// {==== text records (graph.cpp)
// 1 when text is a chart label of a live graph; a record freed with its
// graph (or by Qel3dFreeText) is no longer one.
int text_alive(const Qel3dText* text);
// Frees a chart label's font, contents and record; it is no longer alive.
// The caller has taken it out of its graph's list (or frees the list).
void free_text_record(Qel3dText* text);
// }====
