// title_block.cpp - text blocks: measuring them for the layout and drawing
// the header, the footer and pixel-placed chart labels.
//
// A block's size is its widest line by its line count, grown to its image
// when the image sets a minimum size, plus the room of its border; the
// text then starts one border width (the gap) inside the border. Every
// drawing call goes through the device operations, so the same code draws
// on windows, back buffers, printers and metafiles.
#include "title_block.h"

#include "borders.h"
#include "core/device_ops.h"
#include "image_load.h"

#include "engine/qel3d.h"

#include "platform/kernel.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {

enum BorderRoom { NO_BORDER, FULL_BORDER, SHADOW_BORDER };

// How a border style takes room: the shadow style only on the right and
// at the bottom, styles outside 1..9 not at all.
BorderRoom border_room(int style)
{
    if (style == 3)
        return SHADOW_BORDER;
    return style >= 1 && style <= 9 ? FULL_BORDER : NO_BORDER;
}

bool has_image(const Qel3dImageBlock& b)
{
    return b.image || (b.file_name && b.file_name[0]);
}

}  // namespace

void loaded_image_size(const Qel3dImageBlock* block, int* width, int* height)
{
    const Qel3dLoadedImage* img = block ? block->image : nullptr;
    if (width)
        *width = img ? std::max(0, img->nImageWidthInPixels) : 0;
    if (height)
        *height = img ? std::max(0, img->nImageDepth) : 0;
}

void measure_text_block(Qel3dGraph* g, Qel3dTitleBlock* block, int* line_height, int* width,
                        int* height)
{
    int lh = 0, w = 0;
    int64_t h = 0;
    if (g && block) {
        qel3d_ops.setfont(g, &block->font);
        lh = block->font.height;
        for (int i = 0; i < block->string_count && block->strings; i++) {
            const char* s = block->strings[i];
            if (s && s[0])
                w = std::max(w, qel3d_ops.textwidth(g, s));
        }
        h = (int64_t)lh * block->string_count;
        if (block->image.minimum_size && has_image(block->image)) {
            if (!block->image.image)
                load_image(g, &block->image);
            int iw, ih;
            loaded_image_size(&block->image, &iw, &ih);
            w = std::max(w, iw);
            h = std::max<int64_t>(h, ih);
        }
    }
    if (w <= 0 || h <= 0) {
        lh = w = 0;
        h = 0;
    } else {
        int64_t b = std::max(0, block->border_width);
        int64_t room = border_room(block->border) == FULL_BORDER     ? 4 * b
                       : border_room(block->border) == SHADOW_BORDER ? 3 * b
                                                                     : 0;
        w = (int)std::min<int64_t>(w + room, INT_MAX);
        h = std::min<int64_t>(h + room, INT_MAX);
    }
    if (line_height)
        *line_height = lh;
    if (width)
        *width = w;
    if (height)
        *height = (int)h;
}

void draw_text_block(Qel3dGraph* g, Qel3dTitleBlock* block)
{
    if (!g || !block)
        return;
    const Qel3dRect& r = block->rect;
    if (r.width <= 0 || r.height <= 0 || !rect_drawable(r))
        return;
    const int b = std::max(0, block->border_width);
    const BorderRoom room = border_room(block->border);

    if (block->background.color != -1 || has_image(block->image)) {
        Qel3dRect in = r;
        if (room == FULL_BORDER)
            in = { r.x + b, r.y + b, r.width - 2 * b, r.height - 2 * b };
        else if (room == SHADOW_BORDER)
            in = { r.x, r.y, r.width - b, r.height - b };
        in.width = std::max(0, in.width);
        in.height = std::max(0, in.height);
        if (block->background.color != -1) {
            qel3d_ops.setsolidfill(g, block->background.color);
            qel3d_ops.fillrectangle(g, in.x, in.y, in.width, in.height);
        }
        if (has_image(block->image))
            qel3d_ops.drawimage(g, &block->image, in.x, in.y, in.width, in.height, in.x, in.y,
                                in.width, in.height);
    }

    set_region_foreground(g, block->pick_id, block->foreground);
    const int gap = room == FULL_BORDER ? 2 * b : (room == SHADOW_BORDER ? b : 0);
    qel3d_ops.setfont(g, &block->font);
    int x;
    switch (block->adjust) {
    case 1:
        x = r.x + gap;
        break;
    case 2:   // the shadow style too ends its lines two widths inside
        x = r.x + r.width - (room != NO_BORDER ? 2 * b : 0);
        break;
    default:
        x = room == SHADOW_BORDER ? r.x + (r.width - b) / 2 : r.x + r.width / 2;
        break;
    }
    int64_t baseline = (int64_t)r.y + gap + block->font.ascent;
    for (int i = 0; i < block->string_count && block->strings; i++) {
        const char* s = block->strings[i];
        if (!s)
            continue;   // an empty slot takes no line
        if (baseline > INT_MAX)
            break;
        qel3d_ops.drawstring_aligned(g, x, (int)baseline, s, block->adjust);
        baseline += block->font.height;
    }

    bool sized_by_image = block->image.minimum_size && has_image(block->image);
    if ((block->string_count == 0 && !sized_by_image) || block->border == 0)
        return;
    Qel3dColorRecord* bg = block->background.color != -1 ? &block->background : &g->background;
    int fg = block->foreground != -1 ? block->foreground : g->foreground;
    draw_border(g, r, block->border, b, bg, fg);
}

void draw_title_block(Qel3dGraph* g, Qel3dTitleBlock* title)
{
    draw_text_block(g, title);
}
