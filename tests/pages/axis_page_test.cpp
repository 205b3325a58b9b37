// axis_page_test.cpp - the axes page in the frame over the control's own
// server: the plane across each axis, the origin of the Z axis alone, a
// bound typed into the scale, and the value labels kept in value order
// with duplicates refused.
#include "chart_pages_util.h"

namespace {

using chartpages::ChartPagesTest;
using chartpages::Frame;
using chartpages::Picture;
using chartpages::Step;
using host::Variant;
using pagetest::walk;

constexpr int kTabs = 283, kAxes = 284, kValues = 406;
enum Tab { kGeneral, kScale, kTitle, kGrid, kGridStyle, kValueLabels, kFont };
enum Item { kRoot, kX, kY, kZ };

class AxisPageTest : public ChartPagesTest {
protected:
    host::Dispatch axis(const char* name)
    {
        return host::Dispatch::from(walk(chart_, "ChartArea.Axes").call("Item", { Variant::from_utf8(name) }));
    }
    void add_value(const char* name, double value, const char* text)
    {
        host::Dispatch::from(axis(name).get("ValueLabels")).call("Add", { Variant::from_r8(value), Variant::from_utf8(text) });
    }
    // The add-value-label dialog answers `value` and `text` with OK.
    void answer_add(const std::string& value, const std::string& text)
    {
        nested_ = [value, text](PlatformModal* m) {
            if (m->kind == PLATFORM_MODAL_DIALOG && m->depth == 2 && m->round == 0) {
                SetDlgItemTextA(m->window, 415, value.c_str());
                SetDlgItemTextA(m->window, 417, text.c_str());
                pagetest::click_centre(GetDlgItem(m->window, IDOK));
            }
            return m->kind == PLATFORM_MODAL_DIALOG ? TRUE : FALSE;
        };
    }
};

TEST_F(AxisPageTest, ThePlaneAcrossEachAxisAndTheOriginOfZAlone)
{
    struct Seen {
        bool xy, xz, yz, origin_on;
        std::string origin;
    };
    Seen seen[3] = {};
    std::vector<Step> steps;
    for (int a = 0; a < 3; a++) {
        steps.push_back([a](const Frame& f) {
            chartpages::click_tree_item(f, kAxes, kX + a);
            chartpages::click_tab(f, kTabs, kGrid);
        });
        steps.push_back([&, a](const Frame& f) {
            seen[a].xy = chartpages::enabled(f, 366);
            seen[a].xz = chartpages::enabled(f, 367);
            seen[a].yz = chartpages::enabled(f, 368);
            chartpages::click_tab(f, kTabs, kGeneral);
        });
        steps.push_back([&, a](const Frame& f) {
            seen[a].origin_on = chartpages::enabled(f, 286);
            seen[a].origin = f.text_of(286);
        });
    }
    steps.push_back([](const Frame& f) { f.press_cancel(); });
    run_page(CLSID_AxisPage, steps);
    // X: YZ off; Y: XZ off; Z: XY off
    EXPECT_TRUE(seen[0].xy && seen[0].xz && !seen[0].yz);
    EXPECT_TRUE(seen[1].xy && !seen[1].xz && seen[1].yz);
    EXPECT_TRUE(!seen[2].xy && seen[2].xz && seen[2].yz);
    for (int a = 0; a < 2; a++) {
        EXPECT_FALSE(seen[a].origin_on);
        EXPECT_EQ(seen[a].origin, "");
    }
    EXPECT_TRUE(seen[2].origin_on);
    EXPECT_NE(seen[2].origin, "");
}

TEST_F(AxisPageTest, MinTypedIsTheBoundAndTheAnnotationChanges)
{
    Picture before = chart_picture();
    run_page(CLSID_AxisPage, {
        [](const Frame& f) { chartpages::click_tab(f, kTabs, kScale); },
        [](const Frame& f) {
            f.set_text(291, "-7");
            chartpages::leave(f, 292);
        },
        [](const Frame& f) { f.press_ok(); },
    });
    EXPECT_EQ(host::Dispatch::from(axis("X").get("Min")).get("Value").as_r8(), -7.0);
    EXPECT_FALSE(host::Dispatch::from(axis("X").get("Min")).get("IsDefault").as_bool());
    EXPECT_FALSE(chart_picture() == before);
}

TEST_F(AxisPageTest, ValueLabelsInValueOrderAndNoDuplicate)
{
    add_value("X", 2, "two");
    add_value("X", 5, "five");
    std::vector<std::string> first, moved, after_add;
    answer_add("2", "again");
    run_page(CLSID_AxisPage, {
        [](const Frame& f) { chartpages::click_tab(f, kTabs, kValueLabels); },
        [&](const Frame& f) {
            first = chartpages::tree_texts(f, kValues);
            chartpages::click_tree_item(f, kValues, 2);   // "five"
        },
        [](const Frame& f) {
            f.set_text(410, "1");
            chartpages::leave(f, 412);
        },
        [&](const Frame& f) {
            moved = chartpages::tree_texts(f, kValues);
            f.click_item(407);
        },
        [&](const Frame& f) {
            after_add = chartpages::tree_texts(f, kValues);
            f.press_ok();
        },
    });
    EXPECT_EQ(first, (std::vector<std::string>{ "Value Labels", "two", "five" }));
    EXPECT_EQ(moved, (std::vector<std::string>{ "Value Labels", "five", "two" }));
    EXPECT_EQ(after_add, moved);
    ASSERT_FALSE(boxes_.empty());
    EXPECT_EQ(boxes_.back().text, "Duplicate entry found.");
    host::Dispatch labels = host::Dispatch::from(axis("X").get("ValueLabels"));
    EXPECT_EQ(labels.get("Count").as_i4(), 2);
    EXPECT_EQ(host::Dispatch::from(labels.call("Item", { Variant::from_r8(1) })).get("Value").as_r8(), 1.0);
}

TEST_F(AxisPageTest, AddedValueLabelTakesItsPlaceAndRemoveChoosesTheNext)
{
    add_value("Y", 1, "one");
    add_value("Y", 3, "three");
    std::vector<std::string> added, removed;
    std::string count;
    answer_add("2", "two");
    run_page(CLSID_AxisPage, {
        [](const Frame& f) {
            chartpages::click_tree_item(f, kAxes, kY);
            chartpages::click_tab(f, kTabs, kValueLabels);
        },
        [](const Frame& f) { f.click_item(407); },
        [&](const Frame& f) {
            added = chartpages::tree_texts(f, kValues);
            count = f.text_of(413);
            f.click_item(408);   // the new one, chosen
        },
        [&](const Frame& f) {
            removed = chartpages::tree_texts(f, kValues);
            EXPECT_EQ(f.text_of(412), "three");
            f.press_ok();
        },
    });
    EXPECT_EQ(added, (std::vector<std::string>{ "Value Labels", "one", "two", "three" }));
    EXPECT_EQ(count, " Count: 3");
    EXPECT_EQ(removed, (std::vector<std::string>{ "Value Labels", "one", "three" }));
    EXPECT_EQ(host::Dispatch::from(axis("Y").get("ValueLabels")).get("Count").as_i4(), 2);
}

TEST_F(AxisPageTest, TrueTypeDecidesWhichFontControlsWork)
{
    for (bool true_type : { false, true }) {
        SCOPED_TRACE(true_type);
        chart_.put("UseTrueType", Variant::from_bool(true_type));
        bool stroke = false, description = false;
        run_page(CLSID_AxisPage, {
            [](const Frame& f) { chartpages::click_tab(f, kTabs, kFont); },
            [&](const Frame& f) {
                stroke = chartpages::enabled(f, 302);
                description = chartpages::enabled(f, 540) && chartpages::enabled(f, 541);
                f.press_cancel();
            },
        });
        EXPECT_EQ(stroke, !true_type);
        EXPECT_EQ(description, true_type);
    }
}

}  // namespace
