// value_labels_test.cpp - an axis's value labels on controls made in this
// process: the lookup by object, value and position, items sharing one
// entry, moves, the text of exactly an item's own value, refusals, removed
// items detached, the code and the archive slice, and the mirror of the
// engine's list after seeded random sequences against a model of what
// each operation means.
#include "model_aids.h"

#include "control_test_util.h"
#include "model/chart_area.h"

#include <cmath>
#include <limits>
#include <map>
#include <random>

namespace {

using ctltest::control_error;
using modeltest::ModelTest;

constexpr HRESULT kNotConnected = ctltest::free_error(vkErrorNotConnected);

using modeltest::raised;

// The engine's entries of one axis, in its order.
std::vector<std::pair<double, std::string>> engine_entries(CQelCmdTarget& on, WORD list)
{
    std::vector<std::pair<double, std::string>> out;
    const auto* entries = static_cast<Qel3dValueLabel* const*>(on.GetPointer(list));
    for (size_t i = 0; entries && entries[i]; i++)
        out.emplace_back(entries[i]->value, entries[i]->text ? entries[i]->text : "");
    return out;
}

class ValueLabelsTest : public ModelTest {
protected:
    // The value labels of axis n (1 X, 2 Y, 3 Z) of `c` (control_ by default).
    host::Dispatch labels(int n = 2, CQel3dCtrl* c = nullptr)
    {
        host::Dispatch axes = walk(dispatch_of(c ? c : control_), "ChartArea.Axes");
        return walk(host::Dispatch::from(axes.get("Item", { host::Variant::from_i4(n) })), "ValueLabels");
    }
    CValueLabelCollection& model(int n = 2, CQel3dCtrl* c = nullptr)
    {
        return (c ? c : control_)->m_chartArea.m_axes.m_axes[n - 1].m_valueLabels;
    }
    static host::Dispatch add(const host::Dispatch& to, double value, const char* text)
    {
        return host::Dispatch::from(to.call("Add", { host::Variant::from_r8(value), host::Variant::from_utf8(text) }));
    }
    static host::Dispatch item(const host::Dispatch& of, const host::Variant& index)
    {
        return host::Dispatch::from(of.get("Item", { index }));
    }
    static std::string text_of(const host::Dispatch& label) { return walk(label, "Label").get("Text").as_utf8(); }
    using Entries = std::vector<std::pair<double, std::string>>;
};

TEST_F(ValueLabelsTest, AnItemIsFoundByItselfByItsValueOrByItsPosition)
{
    host::Dispatch vl = labels();
    host::Dispatch one = add(vl, 1, "one");
    host::Dispatch two = add(vl, 2, "two");
    EXPECT_EQ(vl.get("Count").as_i4(), 2);
    EXPECT_EQ(item(vl, host::Variant::from_i4(2)).get("Value").as_r8(), 2);
    EXPECT_EQ(item(vl, host::Variant::from_r8(2.0)).ptr(), two.ptr());
    EXPECT_EQ(item(vl, host::Variant::from_dispatch(one.ptr())).ptr(), one.ptr());
    EXPECT_EQ(item(vl, host::Variant::from_i2(1)).ptr(), one.ptr());
    EXPECT_EQ(host::Dispatch::from(vl.get("_Item", { host::Variant::from_r4(1.0f) })).ptr(), one.ptr());
    // Nothing found, whatever the index is: vkErrorNoSuchItem.
    for (const host::Variant& none : { host::Variant::from_r8(1.5), host::Variant::from_i4(0), host::Variant::from_i4(3),
                                       host::Variant::from_i4(-1), host::Variant::from_utf8("one"), host::Variant(),
                                       host::Variant::from_bool(true) }) {
        EXPECT_EQ(raised([&] { vl.get("Item", { none }); }), control_error(vkErrorNoSuchItem));
        EXPECT_EQ(raised([&] { vl.call("Remove", { none }); }), control_error(vkErrorNoSuchItem));
    }
    EXPECT_EQ(vl.get("Count").as_i4(), 2);
    // For Each sees as many as Count.
    EXPECT_EQ(vl.items().size(), 2u);
    EXPECT_EQ(engine_entries(model(), YVALUE_LABELS), (Entries{ { 1, "one" }, { 2, "two" } }));
    EXPECT_EQ(walk(one, "Parent").ptr(), vl.ptr());
}

// Two items of one value share its entry; removing one leaves the entry
// to the other, which reads its own value's text and not a neighbour's.
TEST_F(ValueLabelsTest, ItemsOfOneValueShareItsEntryUntilTheLastGoes)
{
    host::Dispatch vl = labels();
    add(vl, 4, "four");
    host::Dispatch first = add(vl, 5, "first");
    host::Dispatch second = add(vl, 5, "second");
    add(vl, 6, "six");
    EXPECT_EQ(vl.get("Count").as_i4(), 4);
    EXPECT_EQ(engine_entries(model(), YVALUE_LABELS), (Entries{ { 4, "four" }, { 5, "second" }, { 6, "six" } }));
    EXPECT_EQ(text_of(first), "second");
    EXPECT_EQ(text_of(second), "second");
    vl.call("Remove", { host::Variant::from_dispatch(first.ptr()) });
    EXPECT_EQ(text_of(second), "second");
    EXPECT_EQ(engine_entries(model(), YVALUE_LABELS), (Entries{ { 4, "four" }, { 5, "second" }, { 6, "six" } }));
    // Removed: detached, its value kept, its text out of reach.
    EXPECT_EQ(first.get("Value").as_r8(), 5);
    EXPECT_EQ(raised([&] { text_of(first); }), kNotConnected);
    EXPECT_EQ(raised([&] { vl.get("Item", { host::Variant::from_dispatch(first.ptr()) }); }),
              control_error(vkErrorNoSuchItem));
    vl.call("Remove", { host::Variant::from_r8(5) });
    EXPECT_EQ(engine_entries(model(), YVALUE_LABELS), (Entries{ { 4, "four" }, { 6, "six" } }));
    modeltest::expect_mirrors(model(), "removes");
}

// A move takes the entry with its text; the engine stays sorted, the
// collection in the order of Add. An item of no text of its own reads none.
TEST_F(ValueLabelsTest, AMoveTakesTheTextAndAnItemReadsOnlyItsOwnValuesText)
{
    host::Dispatch vl = labels(3);
    add(vl, 1, "one");
    add(vl, 3, "three");
    host::Dispatch plain = add(vl, 2, "");
    EXPECT_EQ(text_of(plain), "");
    item(vl, host::Variant::from_i4(1)).put("Value", host::Variant::from_r8(10));
    EXPECT_EQ(engine_entries(model(3), ZVALUE_LABELS), (Entries{ { 3, "three" }, { 10, "one" } }));
    EXPECT_EQ(item(vl, host::Variant::from_i4(1)).get("Value").as_r8(), 10);
    EXPECT_EQ(text_of(item(vl, host::Variant::from_i4(1))), "one");
    // The plain item moved onto 3 shares 3's entry; moved on, it takes the
    // text along and the entry stays for the item still at 3.
    plain.put("_Value", host::Variant::from_r8(3));
    EXPECT_EQ(text_of(plain), "three");
    plain.put("Value", host::Variant::from_r8(7));
    EXPECT_EQ(text_of(plain), "three");
    EXPECT_EQ(engine_entries(model(3), ZVALUE_LABELS), (Entries{ { 3, "three" }, { 7, "three" }, { 10, "one" } }));
    // Its text set: its entry's; set empty: the entry goes.
    walk(plain, "Label").put("Text", host::Variant::from_utf8("seven"));
    EXPECT_EQ(engine_entries(model(3), ZVALUE_LABELS), (Entries{ { 3, "three" }, { 7, "seven" }, { 10, "one" } }));
    walk(plain, "Label").put("Text", host::Variant::from_utf8(""));
    EXPECT_EQ(text_of(plain), "");
    EXPECT_EQ(engine_entries(model(3), ZVALUE_LABELS), (Entries{ { 3, "three" }, { 10, "one" } }));
    // NaN and infinities: refused, nothing changed.
    for (double bad : { std::nan(""), std::numeric_limits<double>::infinity() }) {
        EXPECT_EQ(raised([&] { add(vl, bad, "x"); }), control_error(vkErrorInvalidValue));
        EXPECT_EQ(raised([&] { plain.put("Value", host::Variant::from_r8(bad)); }), control_error(vkErrorInvalidValue));
    }
    EXPECT_EQ(vl.get("Count").as_i4(), 3);
    EXPECT_EQ(plain.get("Value").as_r8(), 7);
    modeltest::expect_mirrors(model(3), "moves");
}

// Code: one Add(value, text) per item in the collection's order; replayed
// it gives the same archive, which loads back to the same bytes.
TEST_F(ValueLabelsTest, CodeAddsEachItemInOrderAndReplaysToTheSameArchive)
{
    CQel3dCtrl* changed = make_control();
    host::Dispatch vl = labels(1, changed);
    add(vl, 3, "three");
    add(vl, 1.5, "one and a half");
    add(vl, 3, "again");
    add(vl, 2, "");
    std::vector<std::string> code = modeltest::lines(modeltest::record_code(changed));
    EXPECT_EQ(std::vector<std::string>(code.begin() + 1, code.end() - 1),
              (std::vector<std::string>{ "aChartArea = ChartArea", "aAxisCollection = aChartArea.Axes",
                                         "aAxis = aAxisCollection.Item(1)",
                                         "aValueLabelCollection = aAxis.ValueLabels",
                                         "aValueLabelCollection.Add(3, again)",
                                         "aValueLabelCollection.Add(1.5, one and a half)",
                                         "aValueLabelCollection.Add(3, again)", "aValueLabelCollection.Add(2, )" }));
    expect_replays_and_round_trips(changed);
    // Emptied, the collection is default again.
    vl.call("RemoveAll");
    EXPECT_TRUE(model(1, changed).IsDefault());
    EXPECT_TRUE(engine_entries(model(1, changed), XVALUE_LABELS).empty());
    EXPECT_EQ(modeltest::save_chart(changed), modeltest::save_chart(control_));
}

// Loading replaces the items; every item's text lands at its own value,
// the largest double included; a count the bytes cannot hold, or a
// negative one, is a bad description.
TEST_F(ValueLabelsTest, TheSliceReloadsEachItemAtItsValueAndBoundsItsCount)
{
    host::Dispatch vl = labels();
    add(vl, 1e308, "top");
    add(vl, 2, "");
    add(vl, -1, "low");
    add(vl, 1e308, "top");
    const std::string slice = modeltest::save_object(model());
    const Entries before = engine_entries(model(), YVALUE_LABELS);
    vl.call("RemoveAll");
    add(vl, 50, "gone after the load");
    modeltest::load_object(model(), slice);
    EXPECT_EQ(engine_entries(model(), YVALUE_LABELS), before);
    EXPECT_EQ(vl.get("Count").as_i4(), 4);
    EXPECT_EQ(text_of(item(vl, host::Variant::from_i4(2))), "");
    EXPECT_EQ(item(vl, host::Variant::from_i4(4)).get("Value").as_r8(), 1e308);
    modeltest::expect_mirrors(model(), "reload");

    for (LONG count : { 5, 1000000, -1 }) {
        SCOPED_TRACE(count);
        std::string b = slice;
        memcpy(b.data(), &count, sizeof count);
        EXPECT_THROW(modeltest::load_object(model(), b), CArchiveException);
    }
}

TEST_F(ValueLabelsTest, DetachingTheChartAreaDetachesTheAxesDownToTheItems)
{
    CQel3dCtrl* c = make_control();
    host::Dispatch vl = labels(3, c);
    host::Dispatch kept = add(vl, 1, "one");
    host::Dispatch axis = host::Dispatch::from(walk(dispatch_of(c), "ChartArea.Axes").get("Item", { host::Variant::from_i4(3) }));
    host::Dispatch style = walk(axis, "MajorGrid.Style");
    host::Dispatch font = walk(axis, "AnnotationFont");
    host::Dispatch title = walk(axis, "Title");
    c->m_chartArea.Detach();
    EXPECT_EQ(raised([&] { text_of(kept); }), kNotConnected);
    EXPECT_EQ(raised([&] { axis.get("IsShowing"); }), kNotConnected);
    EXPECT_EQ(raised([&] { style.get("Width"); }), kNotConnected);
    EXPECT_EQ(raised([&] { font.get("Size"); }), kNotConnected);
    EXPECT_EQ(raised([&] { title.get("Text"); }), kNotConnected);
    EXPECT_EQ(raised([&] { vl.call("Add", { host::Variant::from_r8(2), host::Variant::from_utf8("two") }); }),
              kNotConnected);
}

// Seeded random sequences of every operation, duplicates and moves onto
// held values included, checked after each step against a model: the
// items' values and texts, the engine's entries and the mirror.
TEST_F(ValueLabelsTest, RandomSequencesKeepTheMirror)
{
    const char* texts[] = { "", "a", "b", "c" };
    for (unsigned seed : { 1u, 2u, 3u, 4u, 5u, 6u }) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        CQel3dCtrl* c = make_control();
        host::Dispatch vl = labels(1 + seed % 3, c);
        CValueLabelCollection& m = model(1 + seed % 3, c);
        const WORD list = seed % 3 == 0 ? XVALUE_LABELS : seed % 3 == 1 ? YVALUE_LABELS : ZVALUE_LABELS;
        std::vector<double> items;               // the model: values in Add order
        std::map<double, std::string> entries;   // and the entries they share
        auto held_by_another = [&](double v, size_t except) {
            for (size_t i = 0; i < items.size(); i++)
                if (i != except && items[i] == v)
                    return true;
            return false;
        };
        std::mt19937 random(seed);
        auto pick = [&](size_t n) { return (size_t)(random() % n); };
        for (int step = 0; step < 150; step++) {
            std::string what;
            double v = (double)pick(6);
            const char* t = texts[pick(4)];
            int op = items.empty() ? 0 : (int)pick(20);
            if (op < 7) {
                what = "Add";
                add(vl, v, t);
                items.push_back(v);
                if (*t)
                    entries[v] = t;
            } else if (op < 11) {
                what = "Remove";
                size_t i = pick(items.size());
                vl.call("Remove", { host::Variant::from_i4((LONG)i + 1) });
                if (!held_by_another(items[i], i))
                    entries.erase(items[i]);
                items.erase(items.begin() + (ptrdiff_t)i);
            } else if (op < 15) {
                what = "Value";
                size_t i = pick(items.size());
                item(vl, host::Variant::from_i4((LONG)i + 1)).put("Value", host::Variant::from_r8(v));
                auto e = entries.find(items[i]);
                if (e != entries.end()) {
                    std::string moved = e->second;
                    if (v != items[i] && !held_by_another(items[i], i))
                        entries.erase(e);
                    entries[v] = moved;
                }
                items[i] = v;
            } else if (op < 18) {
                what = "Text";
                size_t i = pick(items.size());
                walk(item(vl, host::Variant::from_i4((LONG)i + 1)), "Label").put("Text", host::Variant::from_utf8(t));
                if (*t)
                    entries[items[i]] = t;
                else
                    entries.erase(items[i]);
            } else if (op < 19) {
                what = "RemoveAll";
                vl.call("RemoveAll");
                items.clear();
                entries.clear();
            } else {
                what = "reload";
                modeltest::load_chart(c, modeltest::save_chart(c));
            }
            SCOPED_TRACE(testing::Message() << "step " << step << " " << what);
            ASSERT_EQ(vl.get("Count").as_i4(), (LONG)items.size());
            for (size_t i = 0; i < items.size(); i++) {
                host::Dispatch it = item(vl, host::Variant::from_i4((LONG)i + 1));
                ASSERT_EQ(it.get("Value").as_r8(), items[i]);
                auto e = entries.find(items[i]);
                ASSERT_EQ(text_of(it), e == entries.end() ? "" : e->second);
            }
            ASSERT_EQ(engine_entries(m, list), Entries(entries.begin(), entries.end()));
            modeltest::expect_mirrors(m, what);
        }
    }
}

}  // namespace
