// grid_picture_test.cpp - what the data grid shows, read from its surface
// and saved as PNG files: headers, the selection inverted while focused,
// the frame's three colours, tree-line glyphs and the area beyond the data.
#include "grid_test_util.h"

#include <sys/stat.h>

using namespace gridtest;

namespace {

struct GridPictureTest : GridFixture {
    // Saves the grid's picture and answers whether a file came out.
    bool save(HWND g, const char* name)
    {
        std::string path = test_temp_path(name);
        if (!platform_save_window_png(g, path.c_str()))
            return false;
        struct stat st = {};
        return stat(path.c_str(), &st) == 0 && st.st_size > 100;
    }
};

// A pixel of the cell near its right edge, clear of its text and frame.
uint32_t cell_background(const widgettest::Surface& s, HWND g, int row, int column)
{
    RECT rc = grid_cell_rect(state(g), row, column);
    return s.at(rc.right - state(g)->cw, rc.bottom - 2 - state(g)->rh / 8);
}

uint32_t frame_colour(const widgettest::Surface& s, HWND g)
{
    JXGridState* st = state(g);
    RECT rc = grid_cell_rect(st, st->row, st->column);
    return s.at(rc.left + 1, (rc.top + rc.bottom) / 2);
}

TEST_F(GridPictureTest, SelectionAndFrameColoursByTheGridsState)
{
    DoubleRows rows(12, 6);
    JXGridColumn col = double_column();
    HWND g = uniform(rows, &col, 6, 5, 600, 300);
    JXGridSetCurrentCell(g, 1, 1);
    focus(g);
    press(VK_DOWN, VK_SHIFT);
    press(VK_RIGHT, VK_SHIFT);
    widgettest::Surface focused(g);
    EXPECT_EQ(cell_background(focused, g, 2, 2), 0x000000u);   // inverted
    EXPECT_EQ(cell_background(focused, g, 1, 2), 0x000000u);
    EXPECT_EQ(cell_background(focused, g, 1, 1), 0xFFFFFFu);   // the current cell is not
    EXPECT_EQ(cell_background(focused, g, 3, 1), 0xFFFFFFu);   // outside the block
    EXPECT_EQ(frame_colour(focused, g), 0x00FF00u);
    // a raised header: face, white top, black bottom
    JXGridState* s = state(g);
    int hx = (grid_column_left(s, 3) + grid_column_left(s, 4)) / 2;
    EXPECT_EQ(focused.at(hx, 0), 0xFFFFFFu);
    EXPECT_EQ(focused.at(hx, s->columnHeaders.bottom - 1), 0x000000u);
    EXPECT_EQ(focused.at(grid_column_left(s, 3) + 2, 3), 0xC0C0C0u);
    // beyond the last column: light grey
    EXPECT_EQ(focused.at(s->cells.right - 2, s->cells.top + 5), 0xC0C0C0u);
    EXPECT_TRUE(save(g, "grid_selection.png"));

    type_chars("9");
    widgettest::Surface changed(g);
    EXPECT_EQ(frame_colour(changed, g), 0xFF0000u);
    EXPECT_TRUE(save(g, "grid_changed.png"));
    press(VK_ESCAPE);

    SetFocus(parent_wnd);
    widgettest::pump();
    widgettest::Surface idle(g);
    EXPECT_EQ(frame_colour(idle, g), 0x808080u);
    EXPECT_EQ(cell_background(idle, g, 2, 2), 0xFFFFFFu);   // no highlight without the focus
    EXPECT_TRUE(save(g, "grid_idle.png"));
}

TEST_F(GridPictureTest, TreeLineGlyphsAreDrawnByTheirCodes)
{
    struct Row {
        uint8_t glyph, grey;
    };
    std::vector<Row> data(8);
    std::vector<void*> ptrs;
    for (int i = 0; i < 8; i++) {
        data[(size_t)i] = Row{(uint8_t)i, (uint8_t)i};
        ptrs.push_back(&data[(size_t)i]);
    }
    JXGridColumn cols[2] = {};
    for (int i = 0; i < 2; i++) {
        cols[i].width = 6;
        cols[i].offset = i;
        cols[i].type = JXGRID_GLYPH;
        cols[i].header = i ? "ro" : "tree";
    }
    cols[1].flags = JXGRID_READONLY;
    JXGridCreateInfo info = make_info(1, ptrs.data(), 8, cols, 2);
    HWND g = grid(info, 400, 300);
    ASSERT_TRUE(g);
    JXGridSetCurrentCell(g, 0, 0);
    widgettest::Surface s(g);
    JXGridState* st = state(g);
    for (int code = 1; code < 8; code++) {
        SCOPED_TRACE(code);
        RECT rc = grid_cell_rect(st, code, 0);
        RECT inner = {rc.left + st->cw, rc.top + st->rh / 8 + 1, rc.right - st->cw, rc.bottom - st->rh / 8 - 1};
        EXPECT_GT(s.count(inner, 0x000000u), 0);
        RECT ro = grid_cell_rect(st, code, 1);
        EXPECT_GT(s.count(ro, 0x7F7F7Fu), 0);
        EXPECT_EQ(s.count(ro, 0x000000u), 0);
        // a triangle only for codes 4 to 7: its tip lies right of the bars
        int tip_x = rc.left + (6 * st->cw - 9 * st->cw / 4) / 2 + 2 * st->cw;
        RECT tip = {tip_x - 1, rc.top + st->rh / 2 - 1, tip_x + 1, rc.top + st->rh / 2 + 1};
        EXPECT_EQ(s.count(tip, 0x000000u) + s.count(tip, 0x7F7F7Fu) > 0, code >= 4);
    }
    RECT zero = grid_cell_rect(st, 0, 1);
    EXPECT_EQ(s.count(zero, 0xFFFFFFu), (zero.right - zero.left) * (zero.bottom - zero.top));
    EXPECT_TRUE(save(g, "grid_glyphs.png"));
}

}  // namespace
