// actions_bindings_test.cpp - the action-binding list: the default set,
// normalisation, setting, removing, resetting and freeing, and the lookup
// the window uses.
#include "render/action_bindings.h"

#include "core/region_seams.h"
#include "engine/qel3d.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Row {
    int message, modifiers, key, action;
    bool operator==(const Row&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Row& r)
{
    return os << "{" << std::hex << r.message << std::dec << ", " << r.modifiers << ", "
              << r.key << ", " << r.action << "}";
}

std::vector<Row> list_of(Qel3dGraph* g)
{
    std::vector<Row> rows;
    for (const Qel3dActionBinding* b = Qel3dGetActions(g); b; b = b->next)
        rows.push_back({ b->message, b->modifiers, b->key, b->action });
    return rows;
}

struct Graph {
    Qel3dGraph* g = Qel3dCreateGraph();
    ~Graph() { Qel3dDestroyGraph(g); }
};

}  // namespace

TEST(ActionsBindings, NewGraphHoldsTheDefaultsNewestFirst) {
    Graph graph;
    std::vector<Row> rows = list_of(graph.g);
    ASSERT_EQ(rows.size(), 28u);
    // Added in order, so the last default heads the list and the first ends it.
    EXPECT_EQ(rows.front(), (Row{ WM_KEYUP, 8, VK_SHIFT, QEL3D_ACTION_MODIFY_END }));
    EXPECT_EQ(rows.back(), (Row{ WM_MBUTTONDOWN, 16, 0, QEL3D_ACTION_MODIFY_START }));
    EXPECT_EQ(rows[5], (Row{ WM_RBUTTONDOWN, 2, 0, QEL3D_ACTION_PROPERTIES }));
    for (size_t i = 0; i < rows.size(); i++)
        for (size_t j = i + 1; j < rows.size(); j++)
            EXPECT_FALSE(rows[i].message == rows[j].message &&
                         rows[i].modifiers == rows[j].modifiers && rows[i].key == rows[j].key)
                << rows[i];
}

TEST(ActionsBindings, DefaultInputFindsItsAction) {
    Graph graph;
    const Row cases[] = {
        { WM_MBUTTONDOWN, 0, 0, QEL3D_ACTION_MODIFY_START },     // own button implied
        { WM_MBUTTONDOWN, MK_SHIFT, 0, QEL3D_ACTION_MODIFY_START },
        { WM_MOUSEMOVE, MK_MBUTTON, 0, QEL3D_ACTION_ROTATE },
        { WM_MOUSEMOVE, MK_MBUTTON | MK_CONTROL, 0, QEL3D_ACTION_SCALE },
        { WM_MOUSEMOVE, MK_MBUTTON | MK_SHIFT, 0, QEL3D_ACTION_TRANSLATE },
        { WM_MOUSEMOVE, MK_LBUTTON | MK_CONTROL, 0, QEL3D_ACTION_ZOOM_UPDATE },
        { WM_LBUTTONDOWN, MK_CONTROL, 0, QEL3D_ACTION_ZOOM_START },
        { WM_LBUTTONUP, MK_LBUTTON | MK_CONTROL, 0, QEL3D_ACTION_ZOOM_END },   // own button dropped
        { WM_MBUTTONUP, MK_MBUTTON, 0, QEL3D_ACTION_MODIFY_END },
        { WM_KEYDOWN, 0, 'r', QEL3D_ACTION_RESET },
        { WM_KEYDOWN, 16, 'n', QEL3D_ACTION_ROTATE_FREE },
        { WM_KEYDOWN, 16, VK_ESCAPE, QEL3D_ACTION_MODIFY_CANCEL },
        { WM_KEYUP, 1, VK_CONTROL, QEL3D_ACTION_ZOOM_CANCEL },
        { WM_LBUTTONDOWN, 0, 0, 0 },                              // plain left: unbound
        { WM_MOUSEMOVE, 0, 0, 0 },
        { WM_KEYDOWN, 0, 'X', 0 },                                // needs the middle button
        { WM_MOUSEWHEEL, 0, 0, 0 },
    };
    for (const Row& c : cases) {
        SCOPED_TRACE(testing::Message() << c);
        // The host's lookup and the window's give the same answer.
        EXPECT_EQ(Qel3dLookupAction(graph.g, c.message, c.modifiers, c.key), c.action);
        EXPECT_EQ(action_for_input(graph.g, c.message, c.modifiers, c.key), c.action);
    }
}

TEST(ActionsBindings, NormalisingFollowsTheMessage) {
    struct Case { Row in; Row out; };
    const Case cases[] = {
        { { WM_KEYDOWN, 5, 'x', 0 }, { WM_KEYDOWN, 5, 'X', 0 } },
        { { WM_KEYUP, 0, 'z', 0 }, { WM_KEYUP, 0, 'Z', 0 } },
        { { WM_KEYDOWN, 0, '1', 0 }, { WM_KEYDOWN, 0, '1', 0 } },
        { { WM_LBUTTONDOWN, 0, 65, 0 }, { WM_LBUTTONDOWN, 1, 0, 0 } },
        { { WM_LBUTTONDBLCLK, 8, 0, 0 }, { WM_LBUTTONDBLCLK, 9, 0, 0 } },
        { { WM_LBUTTONUP, 9, 0, 0 }, { WM_LBUTTONUP, 8, 0, 0 } },
        { { WM_RBUTTONDOWN, 0, 0, 0 }, { WM_RBUTTONDOWN, 2, 0, 0 } },
        { { WM_RBUTTONUP, 3, 7, 0 }, { WM_RBUTTONUP, 1, 0, 0 } },
        { { WM_MBUTTONDBLCLK, 4, 0, 0 }, { WM_MBUTTONDBLCLK, 20, 0, 0 } },
        { { WM_MBUTTONUP, 16, 0, 0 }, { WM_MBUTTONUP, 0, 0, 0 } },
        { { WM_MOUSEMOVE, 0, 'a', 0 }, { WM_MOUSEMOVE, 0, 'a', 0 } },   // left alone
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.in);
        Row r = c.in;
        Qel3dNormalizeActionKey(&r.message, &r.modifiers, &r.key);
        EXPECT_EQ(r, c.out);
    }
    int message = WM_KEYDOWN, key = 'a';
    Qel3dNormalizeActionKey(&message, nullptr, &key);   // a missing part: untouched
    EXPECT_EQ(key, 'a');
}

TEST(ActionsBindings, SettingStoresNormalisedAndReplacesInPlace) {
    Graph graph;
    Qel3dFreeActions(graph.g);
    ASSERT_EQ(Qel3dGetActions(graph.g), nullptr);
    EXPECT_EQ(Qel3dSetAction(graph.g, WM_KEYDOWN, 0, 'x', QEL3D_ACTION_ROTATE_X), 1);
    EXPECT_EQ(Qel3dSetAction(graph.g, WM_LBUTTONDOWN, 0, 0, QEL3D_ACTION_ZOOM_START), 1);
    std::vector<Row> want = { { WM_LBUTTONDOWN, 1, 0, QEL3D_ACTION_ZOOM_START },
                              { WM_KEYDOWN, 0, 'X', QEL3D_ACTION_ROTATE_X } };
    EXPECT_EQ(list_of(graph.g), want);
    // The same normalised triple: the action changes, no second binding.
    EXPECT_EQ(Qel3dSetAction(graph.g, WM_KEYDOWN, 0, 'X', QEL3D_ACTION_RESET), 1);
    want[1].action = QEL3D_ACTION_RESET;
    EXPECT_EQ(list_of(graph.g), want);
    // Action 0 removes; removing what is not there does nothing.
    EXPECT_EQ(Qel3dSetAction(graph.g, WM_LBUTTONDOWN, 1, 9, 0), 1);
    EXPECT_EQ(Qel3dSetAction(graph.g, WM_KEYUP, 0, 'Q', 0), 1);
    want.erase(want.begin());
    EXPECT_EQ(list_of(graph.g), want);
}

TEST(ActionsBindings, ResetPutsDefaultsBackAndKeepsOthers) {
    Graph graph;
    Qel3dSetAction(graph.g, WM_MBUTTONDOWN, 16, 0, 0);                   // a default removed
    Qel3dSetAction(graph.g, WM_MOUSEMOVE, 16, 0, QEL3D_ACTION_SCALE);    // one changed
    Qel3dSetAction(graph.g, WM_KEYDOWN, 0, VK_F1, QEL3D_ACTION_PROPERTIES);   // one added
    EXPECT_EQ(action_for_input(graph.g, WM_MBUTTONDOWN, 16, 0), 0);
    Qel3dResetActions(graph.g);
    EXPECT_EQ(action_for_input(graph.g, WM_MBUTTONDOWN, 16, 0), QEL3D_ACTION_MODIFY_START);
    EXPECT_EQ(action_for_input(graph.g, WM_MOUSEMOVE, 16, 0), QEL3D_ACTION_ROTATE);
    EXPECT_EQ(action_for_input(graph.g, WM_KEYDOWN, 0, VK_F1), QEL3D_ACTION_PROPERTIES);
    EXPECT_EQ(list_of(graph.g).size(), 29u);
}

TEST(ActionsBindings, FreeingEmptiesAndMissingGraphsAreIgnored) {
    Graph graph;
    Qel3dFreeActions(graph.g);
    EXPECT_EQ(Qel3dGetActions(graph.g), nullptr);
    EXPECT_EQ(action_for_input(graph.g, WM_MOUSEMOVE, 16, 0), 0);
    Qel3dFreeActions(graph.g);   // twice is harmless
    // Bindings still held at destruction are freed with the graph.
    Qel3dSetAction(graph.g, WM_KEYDOWN, 0, 'A', QEL3D_ACTION_RESET);

    EXPECT_EQ(Qel3dGetActions(nullptr), nullptr);
    EXPECT_EQ(Qel3dSetAction(nullptr, WM_KEYDOWN, 0, 'A', QEL3D_ACTION_RESET), 0);
    Qel3dFreeActions(nullptr);
    Qel3dResetActions(nullptr);
    EXPECT_EQ(Qel3dLookupAction(nullptr, WM_MOUSEMOVE, 16, 0), 0);
    EXPECT_EQ(action_binding_matches(nullptr, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL), 0);
}

TEST(ActionsBindings, WindowAsksWhetherAButtonMessageIsBound) {
    Graph graph;
    EXPECT_EQ(action_binding_matches(graph.g, WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL), 1);
    EXPECT_EQ(action_binding_matches(graph.g, WM_LBUTTONDOWN, MK_LBUTTON), 0);
    EXPECT_EQ(action_binding_matches(graph.g, WM_RBUTTONDOWN, MK_RBUTTON), 1);
    Qel3dSetAction(graph.g, WM_RBUTTONDOWN, 0, 0, 0);
    EXPECT_EQ(action_binding_matches(graph.g, WM_RBUTTONDOWN, MK_RBUTTON), 0);
}
