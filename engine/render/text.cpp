// text.cpp - choosing how chart-space text is drawn, the current text
// descriptor, and flat text.
//
// USE_TRUETYPE and FONT_ROTATION pick stroke, outline or flat text per
// call; all three place the string by the same text matrix and size, so a
// caller lays text out once whichever way it ends up drawn. The current
// text descriptor (graph->scratch_font) owns its font handle: set_text_font
// makes a new one and deletes the one it replaces after the new one is
// selected, so the device never holds a deleted font.
#include "text.h"

#include "core/device_ops.h"
#include "core/win_device.h"
#include "engine/qel3d_util.h"
#include "view.h"

#include <cmath>

namespace {

constexpr double SIZE_UNIT = 0.002;         // frame units per size unit
constexpr double HALF_WIDTH_UNIT = 0.001;   // width * this is half the text length
// A short step along the baseline from the middle of the string: the
// projected direction gives the escapement.
constexpr double DIRECTION_STEP = 0.3;
constexpr int ROTATION_FLAT = 1;
constexpr int ROTATION_3D = 2;

// Text may turn in the chart space: flat text follows the projected
// frame, and TrueType fonts are made at their design size.
bool text_may_turn(const Qel3dGraph* graph)
{
    return graph->font_rotation != 0 || !is_flat_chart(graph);
}

}  // namespace

void create_text_font(Qel3dGraph* graph, Qel3dFontBlock* block)
{
    font_metrics(graph, block);
}

void set_text_font(Qel3dGraph* graph, Qel3dFontBlock* block)
{
    if (!graph || !block)
        return;
    Qel3dFontBlock* current = &graph->scratch_font;
    if (!graph->use_truetype) {
        current->stroke_font = block->stroke_font;
        current->stroke_size = block->stroke_size;
        return;
    }
    LONG height = block->desc.lfHeight;
    if (qel3d_ops.setfont)
        qel3d_ops.setfont(graph, block);
    OUTLINETEXTMETRICA otm;
    if (get_outline_metrics(graph, &otm))
        height = -(LONG)otm.otmEMSquare;
    HFONT replaced = current->font;
    if (block != current)
        *current = *block;
    if (text_may_turn(graph))
        current->desc.lfHeight = height;
    current->font = nullptr;   // the block's own handle stays the block's
    create_text_font(graph, current);
    if (qel3d_ops.setfont)
        qel3d_ops.setfont(graph, current);
    if (replaced && replaced != current->font && replaced != graph->selected_font)
        DeleteObject(replaced);
    if (graph->dc && qel3d_ops.setforeground)
        qel3d_ops.setforeground(graph, graph->draw.pen.color);
}

int text_width(Qel3dGraph* graph, const char* string)
{
    if (!graph || !string)
        return 0;
    return graph->use_truetype ? outline_text_width(graph, string)
                               : stroke_text_width(graph, string);
}

void draw_text(Qel3dGraph* graph, const Qel3dMatrix* matrix, const char* string)
{
    if (!graph || !matrix || !string || !*string)
        return;
    if (!graph->use_truetype)
        draw_stroke_text(graph, matrix, string);
    else if (graph->font_rotation == ROTATION_3D && !is_flat_chart(graph))
        draw_outline_text(graph, matrix, string);
    else
        draw_flat_text(graph, matrix, string);
}

void draw_text_mode(Qel3dGraph* graph, const Qel3dMatrix* matrix, const char* string,
                    int rotation)
{
    if (!graph)
        return;
    int saved = graph->font_rotation;
    graph->font_rotation = rotation;
    draw_text(graph, matrix, string);
    graph->font_rotation = saved;
}

void draw_flat_text(Qel3dGraph* graph, const Qel3dMatrix* matrix, const char* string)
{
    if (!graph || !matrix || !string || !qel3d_ops.drawstring)
        return;
    HDC dc = graph->dc;
    LOGFONTA desc = graph->scratch_font.desc;
    if (graph->selected_font)
        GetObjectA(graph->selected_font, (int)sizeof desc, &desc);
    double half = outline_text_width(graph, string) * HALF_WIDTH_UNIT;
    POINT a = project_to_device(matrix, half, 0, 0);
    POINT b = project_to_device(matrix, half + DIRECTION_STEP, 0, 0);
    POINT c = project_to_device(matrix, 0, graph->scratch_font.stroke_size * SIZE_UNIT, 0);
    POINT d = project_to_device(matrix, 0, 0, 0);
    if (text_may_turn(graph)) {
        // A height of 0 would ask for the face's default size: keep the
        // smallest real one instead.
        int height = round_to_int(std::hypot((double)c.x - d.x, (double)c.y - d.y));
        desc.lfHeight = height > 0 ? height : 1;
    }
    double angle = std::atan2((double)b.y - a.y, (double)b.x - a.x);
    int escapement = (int)(angle / -M_PI * 1800);
    int side = 1;
    if (escapement > 900) {   // right to left on the device: turn it over
        escapement -= 1800;
        side = -1;
    } else if (escapement < -900) {
        escapement += 1800;
        side = -1;
    }
    int rotation = graph->font_rotation;
    if (rotation == ROTATION_FLAT || rotation == ROTATION_3D ||
        (rotation == 0 && is_flat_chart(graph)))
        desc.lfEscapement = desc.lfOrientation = escapement;

    HFONT font = dc ? CreateFontIndirectA(&desc) : nullptr;
    HGDIOBJ old_font = font ? SelectObject(dc, font) : nullptr;
    double r = 0;   // half the capital height: from the baseline to the frame's x axis
    TEXTMETRICA tm;
    if (dc && GetTextMetricsA(dc, &tm))
        r = (tm.tmAscent - tm.tmInternalLeading) / 2.0;
    UINT old_align = dc ? SetTextAlign(dc, TA_CENTER | TA_BASELINE) : GDI_ERROR;
    qel3d_ops.drawstring(graph, round_to_int(a.x - std::sin(angle) * r * side),
                         round_to_int(a.y + std::cos(angle) * r * side), string);
    if (old_align != GDI_ERROR)
        SetTextAlign(dc, old_align);
    if (font) {
        SelectObject(dc, old_font);
        DeleteObject(font);
    }
}
