// grid_test_util.h - what the data grid's tests share: a module holding
// the grid's texts, a parent that records the grid's notices, message
// boxes answered and recorded, grids of doubles and of mixed records, and
// input that goes through the queue as a person's would.
#pragma once

#include "grid_p.h"

#include "common/temp_path.h"
#include "platform/widget_test_util.h"

#include "platform/kernel_module.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace gridtest {

// The grid's texts in a module of their own, loaded once per process and
// let go at its end.
struct GridModule {
    HINSTANCE module = nullptr;
    GridModule()
    {
        PlatformModuleDesc desc;
        desc.strings = {
            {3001, "Error"},
            {3002, "Out of memory trying to alloc array."},
            {3022, "Bad floating point format."},
            {3023, "Invalid number."},
            {3024, "This field cannot be modified."},
            {3046, "Origin row for Fill is empty."},
        };
        std::string path = test_temp_dir() + "/../grid_texts.dll";
        std::string error;
        EXPECT_TRUE(platform_write_module(path.c_str(), desc, &error)) << error;
        module = LoadLibraryA(path.c_str());
        EXPECT_TRUE(module);
        JXGridRegister(module);
    }
    ~GridModule()
    {
        if (module)
            FreeLibrary(module);
    }
};
inline HINSTANCE grid_module()
{
    static GridModule m;
    return m.module;
}

// The grid's notices to its parent (JXGRID_NOTICE_MODIFIED or
// JXGRID_NOTICE_SELECTION), in order, read from the parent's message log.
inline std::vector<usertest::Received> notices()
{
    std::vector<usertest::Received> out;
    for (const usertest::Received& r : usertest::log())
        if (r.msg == JXGRID_NOTICE_MODIFIED || r.msg == JXGRID_NOTICE_SELECTION)
            out.push_back(r);
    return out;
}
inline void forget_notices() { usertest::log().clear(); }

inline const char* parent_class()
{
    return usertest::recording_class("GridTestParent", 0, 0, (HBRUSH)(COLOR_BTNFACE + 1));
}

inline int answer_ok(const PlatformMessageBox&, void*) { return IDOK; }

// Rows of doubles, all made; row i column j holds i * 1000 + j.
struct DoubleRows {
    std::vector<std::vector<double>> data;
    std::vector<void*> rows;
    DoubleRows(int row_count, int column_count)
    {
        data.resize((size_t)row_count);
        for (int i = 0; i < row_count; i++) {
            data[(size_t)i].resize((size_t)column_count);
            for (int j = 0; j < column_count; j++)
                data[(size_t)i][(size_t)j] = i * 1000.0 + j;
            rows.push_back(data[(size_t)i].data());
        }
    }
    double at(int r, int c) const { return data[(size_t)r][(size_t)c]; }
};

inline JXGridColumn double_column(int width = 10)
{
    JXGridColumn c = {};
    c.width = width;
    c.offset = 8;
    c.type = JXGRID_DOUBLE;
    c.format = "%.14lg";
    c.prefix = "X";
    c.header = "Y";
    return c;
}

// A create descriptor of the usual fields; the rest stays empty.
inline JXGridCreateInfo make_info(int layout, void** rows, int row_count, JXGridColumn* columns,
                                  int column_count)
{
    JXGridCreateInfo info = {};
    info.layout = layout;
    info.rows = rows;
    info.rowCount = row_count;
    info.columns = columns;
    info.columnCount = column_count;
    return info;
}

// Fixture: a parent window, recorded notices and boxes, grids destroyed.
struct GridFixture : testing::Test, widgettest::WidgetFixture {
    HWND parent_wnd = nullptr;
    HINSTANCE module = grid_module();
    GridFixture()
    {
        forget_notices();
        platform_clear_message_boxes();
        platform_set_message_box_hook(answer_ok, nullptr);
        parent_wnd = make(parent_class(), WS_VISIBLE, 0, 0, 900, 700);
    }
    ~GridFixture()
    {
        platform_set_message_box_hook(nullptr, nullptr);
        platform_clear_message_boxes();
    }
    HWND grid(const JXGridCreateInfo& info, int w = 800, int h = 600)
    {
        HWND g = JXGridCreate(module, parent_wnd, 0, 0, w, h, &info);
        if (g)
            made.push_back(g);
        return g;
    }
    // A uniform grid over the rows with the one column descriptor.
    HWND uniform(DoubleRows& rows, JXGridColumn* column, int column_count, int layout = 5,
                 int w = 800, int h = 600)
    {
        return grid(make_info(layout, rows.rows.data(), (int)rows.rows.size(), column, column_count), w, h);
    }
    // The grid focused (its edit), as after a click into it.
    void focus(HWND g)
    {
        SetFocus(g);
        widgettest::pump();
    }
    std::vector<std::string> box_texts() const
    {
        std::vector<std::string> out;
        for (const PlatformMessageBox& b : platform_message_boxes())
            out.push_back(b.text);
        return out;
    }
    int count_notices(UINT msg, WPARAM wp) const
    {
        int n = 0;
        for (const usertest::Received& x : notices())
            n += x.msg == msg && x.wp == wp;
        return n;
    }
};

inline JXGridState* state(HWND g) { return grid_state(g); }

inline HWND edit_of(HWND g) { return state(g)->edit; }

inline std::string edit_text(HWND g) { return widgettest::text_of(edit_of(g)); }

// Characters typed into the focus (outside edit mode they replace the
// edit's selected text), then handled.
inline void type_chars(const std::string& text)
{
    for (char c : text)
        PostMessageA(GetFocus(), WM_CHAR, (WPARAM)(unsigned char)c, 0);
    widgettest::pump();
}

inline void press(UINT vk, UINT mod = 0, UINT mod2 = 0) { widgettest::key(vk, nullptr, mod, mod2); }

inline void current(HWND g, int* row, int* column) { JXGridGetCurrentCell(g, row, column); }

// The centre of a cell in grid coordinates.
inline POINT cell_centre(HWND g, int row, int column)
{
    RECT rc = grid_cell_rect(state(g), row, column);
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

}  // namespace gridtest
