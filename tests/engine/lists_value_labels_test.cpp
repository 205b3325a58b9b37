// Value labels edited one at a time: the list stays sorted with one label
// per value, a label without text leaves it, and the nearest label is read.
#include "resource_test_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

using namespace restest;

namespace {

using Labels = std::vector<std::pair<double, std::string>>;

// Adds, replaces, removes and looks up value labels on the three axes, and reads each result back
// from the graph. This helper picks the list by axis, 0 for X, 1 for Y and anything else for Z,
// and walks it to the closing null pointer. It compares the length found with the stored count, so
// every test that uses it also checks that the two agree.
Labels labels_of(Qel3dGraph* g, int axis)
{
    Qel3dValueLabel** list = axis == 0 ? g->xvalue_labels : axis == 1 ? g->yvalue_labels
                                                                       : g->zvalue_labels;
    int count = axis == 0 ? g->xvalue_label_count : axis == 1 ? g->yvalue_label_count
                                                               : g->zvalue_label_count;
    Labels out;
    for (int i = 0; list && list[i]; i++)
        out.push_back({ list[i]->value, list[i]->text });
    EXPECT_EQ((int)out.size(), count);
    return out;
}

// A null text asks for the label at that value to be removed. The record lives only for the
// duration of this call, so the graph cannot rely on its address afterwards.
void set_label(Qel3dGraph* g, int axis, double value, const char* text)
{
    Qel3dValueLabel l = { value, (char*)text };
    Qel3dSetValueLabel(g, axis, &l);
}

}  // namespace

TEST(ListsValueLabels, AddReplaceRemoveKeepsOrder) {
    Qel3dGraph* g = Qel3dCreateGraph();
    // The labels arrive as 5, 1, 3, so the ascending result shows that each one is put in its
    // sorted place.
    set_label(g, 2, 5, "five");
    set_label(g, 2, 1, "one");
    set_label(g, 2, 3, "three");
    EXPECT_EQ(labels_of(g, 2), (Labels{ { 1, "one" }, { 3, "three" }, { 5, "five" } }));
    // An equal value replaces the text; the list does not grow.
    set_label(g, 2, 3, "drei");
    EXPECT_EQ(labels_of(g, 2), (Labels{ { 1, "one" }, { 3, "drei" }, { 5, "five" } }));
    set_label(g, 2, 3, nullptr);
    EXPECT_EQ(labels_of(g, 2), (Labels{ { 1, "one" }, { 5, "five" } }));
    set_label(g, 2, 4, nullptr);   // nothing at 4: no change
    // 4 falls between two labels and 9 beyond the last, so both ways of missing a value are
    // covered.
    set_label(g, 2, 9, nullptr);
    EXPECT_EQ(labels_of(g, 2), (Labels{ { 1, "one" }, { 5, "five" } }));
    set_label(g, 2, 1, nullptr);
    set_label(g, 2, 5, nullptr);
    // Removing the last label leaves a null list, not an array holding only the terminator.
    EXPECT_EQ(g->zvalue_labels, nullptr);
    EXPECT_EQ(g->zvalue_label_count, 0);
    EXPECT_TRUE(labels_of(g, 0).empty());
    Qel3dDestroyGraph(g);
}

TEST(ListsValueLabels, TextIsCopiedAndBadLabelsAreRefused) {
    Qel3dGraph* g = Qel3dCreateGraph();
    char text[] = "mark";
    set_label(g, 0, 2, text);
    // Changing the caller's buffer after the call must not reach the stored text.
    text[0] = 'X';
    EXPECT_EQ(labels_of(g, 0), (Labels{ { 2, "mark" } }));
    // NaN compares false with every number and so has no place in a sorted list; infinity is
    // refused as well.
    set_label(g, 0, std::numeric_limits<double>::quiet_NaN(), "nan");
    set_label(g, 0, std::numeric_limits<double>::infinity(), "inf");
    set_label(g, 3, 1, "no axis");
    set_label(g, -1, 1, "no axis");
    set_label(g, 1, 1, nullptr);   // removal from an empty list
    Qel3dSetValueLabel(g, 0, nullptr);
    Qel3dSetValueLabel(nullptr, 0, nullptr);
    EXPECT_EQ(labels_of(g, 0), (Labels{ { 2, "mark" } }));
    EXPECT_TRUE(labels_of(g, 1).empty());
    Qel3dDestroyGraph(g);
}

TEST(ListsValueLabels, NearestLabelAnswersFirstOnATie) {
    Qel3dGraph* g = Qel3dCreateGraph();
    set_label(g, 1, 3, "three");
    set_label(g, 1, 1, "one");
    set_label(g, 1, 10, "ten");
    struct Case { double value; double want; };
    // 2 is one away from both 1 and 3, and the lower label wins the tie. The middle between 3 and
    // 10 is 6.5, so 6.4 gives 3 and 6.6 gives 10. Values outside the labels get the first or the
    // last one.
    const Case cases[] = { { 2, 1 }, { 2.1, 3 }, { -50, 1 }, { 6.4, 3 }, { 6.6, 10 }, { 1e6, 10 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value=" << c.value);
        const Qel3dValueLabel* l = Qel3dGetValueLabel(g, 1, c.value);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->value, c.want);
    }
    // The record is a copy: the text is the graph's own.
    const Qel3dValueLabel* l = Qel3dGetValueLabel(g, 1, 10);
    // Sorting puts 10 at index 2. The pointers themselves are compared, so an equal text at
    // another address would fail.
    EXPECT_EQ(l->text, g->yvalue_labels[2]->text);
    EXPECT_EQ(Qel3dGetValueLabel(g, 0, 2), nullptr);   // no labels on x
    EXPECT_EQ(Qel3dGetValueLabel(g, 4, 2), nullptr);
    EXPECT_EQ(Qel3dGetValueLabel(g, 1, std::nan("")), nullptr);
    EXPECT_EQ(Qel3dGetValueLabel(nullptr, 1, 2), nullptr);
    Qel3dDestroyGraph(g);
}

TEST(ListsValueLabels, SetValuesTidiesDuplicatesAndRepaintsOnceDrawn) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dValueLabel a = { 2, (char*)"a" }, b = { 1, (char*)"b" }, c = { 2, (char*)"c" };
    Qel3dValueLabel* list[] = { &a, &b, &c, nullptr };
    Qel3dSetValues(g, XVALUE_LABELS, list, 0);
    // Of the two labels at 2, the first in the list is kept and "c" is dropped, whereas setting a
    // single label replaces the earlier text. The result is sorted too.
    EXPECT_EQ(labels_of(g, 0), (Labels{ { 1, "b" }, { 2, "a" } }));
    take_changes(g);
    set_label(g, 0, 7, "seven");
    // Before the first drawing an edit raises no flags; once drawn_once is set, even a removal
    // asks for a repaint.
    EXPECT_EQ(take_changes(g), 0);
    g->drawn_once = 1;
    set_label(g, 0, 7, nullptr);
    EXPECT_EQ(take_changes(g) & QEL3D_CHANGED_GRAPH, QEL3D_CHANGED_GRAPH);
    g->drawn_once = 0;
    Qel3dDestroyGraph(g);
}
