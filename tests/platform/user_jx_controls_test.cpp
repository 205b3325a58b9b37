// user_jx_controls_test.cpp - the pages' tree and tab controls: their
// message tables, the selection rulings (what asks with which action, and
// where a refused change leaves the selection), input and registration.
#include "widget_test_util.h"

#include "platform/jxcontrols.h"

#include <gtest/gtest.h>

using namespace widgettest;

namespace {

// Owner of both window classes. The last test tries to create a tree under 0x7401, which has to
// fail, so the two values must differ.
const HINSTANCE module = (HINSTANCE)(uintptr_t)0x7400;
constexpr int kTree = 177, kTabs = 203;

// Notes of the tree: -405 with its action, -402, and the command code 5.
struct TreeNote {
    int code;     // -405, -402 or 5 (the command)
    int action;   // of the WM_NOTIFY ones
    // Lets EXPECT_EQ compare whole vectors of notes, order included.
    bool operator==(const TreeNote& o) const { return code == o.code && action == o.action; }
};
// Filled by the fixture's notify handler, so it holds WM_NOTIFY messages; commands are read
// through commands() instead. Being static it outlives a test, which is why SetUp clears it.
std::vector<TreeNote>& tree_notes()
{
    static std::vector<TreeNote> v;
    return v;
}

// Owns one tree inside a parent window and stands in the parent's place when the tree asks about a
// selection change. Tests set policy to decide the answer.
struct JxTest : testing::Test, WidgetFixture {
    HWND p = nullptr, tree = nullptr;
    // the parent refuses what the pages refuse when idle: action 1; or everything
    enum Policy { Allow, RefuseEmpty, RefuseAll } policy = Allow;
    void SetUp() override
    {
        // The class has to exist before the window can be created from it.
        ASSERT_TRUE(JXControlsRegister(module));
        tree_notes().clear();
        p = parent(300, 300);
        tree = CreateWindowExA(0, JXTREE_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP, 10, 10, 200,
                               200, p, (HMENU)(INT_PTR)kTree, module, nullptr);
        ASSERT_TRUE(tree);
        // The handler captures this, so it must be dropped before the fixture goes; TearDown does
        // that.
        notify_answer() = [this](NMHDR* h) -> LRESULT {
            if (h->idFrom != kTree)
                return 0;
            // The cast holds because the id check above let through only the tree, whose
            // notifications carry an action after the common header.
            auto* n = (JXTREE_NOTIFY*)h;
            tree_notes().push_back(TreeNote{(int)h->code, n->action});
            if (h->code != JXTREE_SELCHANGING)
                return 0;
            // Nonzero refuses the change. RefuseEmpty refuses just the emptying of the selection;
            // moving it to another item still passes.
            return policy == RefuseAll || (policy == RefuseEmpty && n->action == JXTREE_ACTION_EMPTY);
        };
    }
    void TearDown() override
    {
        // The tree goes first: unregistering fails while a window of the class exists. The handler
        // is still set meanwhile, so notifications sent during destruction have somewhere to go.
        DestroyWindow(tree);
        notify_answer() = nullptr;
        EXPECT_TRUE(JXControlsUnregister(module));
    }
    LRESULT t(UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageA(tree, msg, wp, lp); }
    // Titles(0) > Header(1), Footer(2); Other(3) > Child(4) > Grandchild(5)
    void build()
    {
        // Starts from nothing, as SelectionRulings calls this once per case.
        t(JXTREE_DELETEALL);
        const struct {
            const char* text;
            int level;
        } rows[] = {{"Titles", 0}, {"Header", 1}, {"Footer", 1}, {"Other", 0}, {"Child", 1}, {"Grandchild", 2}};
        for (auto& r : rows) {
            // Index -1 appends, and the answer is the new item's index. The tree's shape comes
            // from row order and level together: an item's parent is the nearest earlier row with
            // a lower level.
            int i = (int)t(JXTREE_ADDITEM, (WPARAM)-1, (LPARAM)r.text);
            t(JXTREE_SETLEVEL, i, r.level);
            // Data is tied to the starting index, so item 4 carries 104.
            t(JXTREE_SETDATA, i, 100 + i);
        }
    }
    std::string text(int i)
    {
        char buf[64] = {};
        // The length leaves out the terminator, so 63 characters are the most that fit. A longer
        // text gives "?" and fails the caller's comparison instead of overrunning the buffer.
        if (t(JXTREE_GETTEXTLEN, i) >= (LRESULT)sizeof buf)
            return "?";
        t(JXTREE_GETTEXT, i, (LPARAM)buf);
        return buf;
    }
    void click_item(int i, bool on_box = false)
    {
        RECT r;
        // A hidden item has no rectangle. The ASSERT then leaves just this helper, and the calling
        // test goes on without a click.
        ASSERT_TRUE(t(JXTREE_GETITEMRECT, i, (LPARAM)&r));
        // Each level indents by 16. For item 3 at level 0 the box is hit at left + 6; an ordinary
        // click lands at left + 60, clear of the boxes in this tree.
        int x = on_box ? r.left + 2 + (int)t(JXTREE_GETLEVEL, i) * 16 + 4 : r.right - 10;
        click(tree, on_box ? x : r.left + 60, (r.top + r.bottom) / 2);
    }
    std::vector<int> commands() { return commands_of(kTree); }
};

// Action 0 is a move to another item, action 1 the loss of the selection. "ask" comes before the
// change and can be refused, "done" comes after it.
const TreeNote ask0 = {(int)JXTREE_SELCHANGING, 0}, ask1 = {(int)JXTREE_SELCHANGING, 1};
const TreeNote done0 = {(int)JXTREE_SELCHANGED, 0}, done1 = {(int)JXTREE_SELCHANGED, 1};

}  // namespace

TEST_F(JxTest, TreeRelationsFollowTheLevels)
{
    build();
    EXPECT_EQ(t(JXTREE_GETCOUNT), 6);
    struct Case {
        UINT   msg;
        int    item;
        LPARAM code;
        LRESULT want;
    };
    // Siblings are sought past deeper rows but not past a shallower one: item 0 finds 3 behind its
    // children, while item 2 finds none because item 3 is at level 0. The last child of 3 is 4,
    // not the grandchild 5. Bad indexes and codes give -1, 0 or FALSE. All rows share one tree, so
    // a row must not change it.
    const Case cases[] = {
        {JXTREE_GETPARENT, 0, 0, -1},  {JXTREE_GETPARENT, 2, 0, 0},   {JXTREE_GETPARENT, 5, 0, 4},
        {JXTREE_GETPARENT, 3, 0, -1},  {JXTREE_GETPARENT, 9, 0, -1},
        {JXTREE_GETRELATIVE, 1, JXTREE_NEXTSIBLING, 2},  {JXTREE_GETRELATIVE, 2, JXTREE_NEXTSIBLING, -1},
        {JXTREE_GETRELATIVE, 0, JXTREE_NEXTSIBLING, 3},  {JXTREE_GETRELATIVE, 3, JXTREE_NEXTSIBLING, -1},
        {JXTREE_GETRELATIVE, 2, JXTREE_PREVSIBLING, 1},  {JXTREE_GETRELATIVE, 1, JXTREE_PREVSIBLING, -1},
        {JXTREE_GETRELATIVE, 3, JXTREE_PREVSIBLING, 0},  {JXTREE_GETRELATIVE, 4, JXTREE_PREVSIBLING, -1},
        {JXTREE_GETRELATIVE, 1, 1, -1},
        {JXTREE_GETCHILD, 0, JXTREE_FIRSTCHILD, 1},      {JXTREE_GETCHILD, 0, JXTREE_LASTCHILD, 2},
        {JXTREE_GETCHILD, 3, JXTREE_LASTCHILD, 4},       {JXTREE_GETCHILD, 1, JXTREE_FIRSTCHILD, -1},
        {JXTREE_GETCHILD, 0, JXTREE_NEXTSIBLING, -1},
        {JXTREE_GETLEVEL, 5, 0, 2},    {JXTREE_GETDATA, 4, 0, 104},   {JXTREE_GETDATA, 40, 0, 0},
        {JXTREE_GETEXPANDED, 0, 0, 1}, {JXTREE_GETMARK, 0, 0, 0},     {JXTREE_GETTEXTLEN, 5, 0, 10},
        {JXTREE_GETSEL, 0, 0, -1},     {JXTREE_RECALC, 1, 0, TRUE},   {JXTREE_REFRESHITEM, 0, 0, TRUE},
        {JXTREE_SETLEVEL, 1, -1, FALSE}, {JXTREE_SETTEXT, 99, 0, FALSE},
    };
    for (const Case& k : cases)
        EXPECT_EQ(t(k.msg, (WPARAM)k.item, k.code), k.want) << k.msg << " " << k.item << " " << k.code;
    EXPECT_EQ(text(5), "Grandchild");
    EXPECT_TRUE(t(JXTREE_SETTEXT, 5, (LPARAM)"Renamed"));
    EXPECT_EQ(text(5), "Renamed");
    EXPECT_TRUE(t(JXTREE_SETMARK, 4, 1));
    EXPECT_EQ(t(JXTREE_GETMARK, 4), 1);
    // an item inserted before others moves them on; deleting takes the subtree
    EXPECT_EQ(t(JXTREE_ADDITEM, 3, (LPARAM)"Inserted"), 3);
    // Inserting at 3 pushed Other, Child and Grandchild to 4, 5 and 6, making seven items;
    // deleting 4 takes those three and leaves four.
    EXPECT_EQ(text(4), "Other");
    EXPECT_TRUE(t(JXTREE_DELETEITEM, 4));
    EXPECT_EQ(t(JXTREE_GETCOUNT), 4);   // Other, Child and Grandchild went
    EXPECT_EQ(text(3), "Inserted");
    EXPECT_TRUE(tree_notes().empty());   // nothing selected, nothing said
}

TEST_F(JxTest, SelectionRulings)
{
    // The digits in these names are item indexes in the tree made by build().
    enum Act { Click2, Down, SetSel1, SetSelNone, Delete2, Delete5, Delete0, Collapse3, BoxClick3, DeleteAll,
               AddFirst };
    struct Case {
        const char*           name;
        Policy                policy;
        int                   start;   // selected first (-1: none)
        Act                   act;
        int                   sel;     // afterwards
        std::vector<TreeNote> notes;
        int                   commands;   // code 5 commands
    };
    // Refusing works fully when the selection could have stayed: nothing moves and "done" is not
    // sent. When the selected item itself disappears, refusing action 1 makes the tree pick a
    // neighbour, and the change is still reported. Deleting item 2 moves Other up to index 2,
    // which becomes selected; deleting 5 leaves nothing after it, so 4 is taken. A shift of index
    // alone is not a change and stays silent.
    const std::vector<Case> cases = {
        {"a click", RefuseEmpty, 0, Click2, 2, {ask0, done0}, 1},
        {"a key", RefuseEmpty, 2, Down, 3, {ask0, done0}, 1},
        {"a message", RefuseEmpty, 0, SetSel1, 1, {ask0, done0}, 1},
        {"the same item again says nothing", RefuseEmpty, 1, SetSel1, 1, {}, 0},
        {"a refused click", RefuseAll, 0, Click2, 0, {ask0}, 0},
        {"emptying by message refused", RefuseEmpty, 1, SetSelNone, 1, {ask1}, 0},
        {"emptying by message allowed", Allow, 1, SetSelNone, -1, {ask1, done1}, 1},
        {"deleting the selection, refused: the next one", RefuseEmpty, 2, Delete2, 2, {ask1, done1}, 1},
        {"deleting the selection, allowed", Allow, 2, Delete2, -1, {ask1, done1}, 1},
        {"deleting the last, refused: the one before", RefuseEmpty, 5, Delete5, 4, {ask1, done1}, 1},
        {"deleting an ancestor, refused", RefuseEmpty, 1, Delete0, 0, {ask1, done1}, 1},
        {"deleting another item moves the index quietly", RefuseEmpty, 4, Delete2, 3, {}, 0},
        {"collapsing an ancestor by message, refused", RefuseEmpty, 5, Collapse3, 3, {ask1, done1}, 1},
        {"collapsing an ancestor by message, allowed", Allow, 5, Collapse3, -1, {ask1, done1}, 1},
        {"collapsing by a click takes the item", RefuseEmpty, 5, BoxClick3, 3, {ask0, done0}, 1},
        {"emptying the tree leaves nothing to keep", RefuseEmpty, 1, DeleteAll, -1, {ask1, done1}, 1},
        {"adding before the selection moves it quietly", RefuseEmpty, 2, AddFirst, 3, {}, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        build();
        // The starting selection is made under Allow, since RefuseAll would block it as well.
        policy = Allow;
        if (k.start >= 0) {
            t(JXTREE_SHOWITEM, k.start);
            t(JXTREE_SETSEL, k.start);
        }
        policy = k.policy;
        // key() names no window, so the tree needs the focus for the Down case.
        SetFocus(tree);
        // Drops what the setup itself reported, leaving the notes of the one action under test.
        tree_notes().clear();
        notes().clear();
        switch (k.act) {
        case Click2: click_item(2); break;
        case Down: key(VK_DOWN); break;
        case SetSel1: t(JXTREE_SETSEL, 1); break;
        // The message answers TRUE only when the selection really was emptied, so the refused case
        // expects FALSE.
        case SetSelNone: EXPECT_EQ(t(JXTREE_SETSEL, (WPARAM)-1), k.sel == -1); break;
        case Delete2: t(JXTREE_DELETEITEM, 2); break;
        case Delete5: t(JXTREE_DELETEITEM, 5); break;
        case Delete0: t(JXTREE_DELETEITEM, 0); break;
        case Collapse3: t(JXTREE_EXPAND, 3, 0); break;
        // Closes the same item as Collapse3, but the click first moves the selection there with
        // action 0. RefuseEmpty therefore has nothing to refuse.
        case BoxClick3: click_item(3, true); break;
        case DeleteAll: t(JXTREE_DELETEALL); break;
        case AddFirst: t(JXTREE_ADDITEM, 0, (LPARAM)"New"); break;
        }
        EXPECT_EQ(t(JXTREE_GETSEL), k.sel);
        EXPECT_EQ(tree_notes(), k.notes);
        std::vector<int> cmds = commands();
        EXPECT_EQ(std::count(cmds.begin(), cmds.end(), JXTREE_SELECTION_COMMAND), k.commands);
    }
}

TEST_F(JxTest, TreeInputAndRows)
{
    build();
    // Hides items 4 and 5, which stay in the tree with their indexes.
    t(JXTREE_EXPAND, 3, 0);
    RECT r;
    EXPECT_FALSE(t(JXTREE_GETITEMRECT, 5, (LPARAM)&r));   // hidden under a collapsed item
    EXPECT_TRUE(t(JXTREE_SHOWITEM, 5));                     // its ancestors open
    EXPECT_EQ(t(JXTREE_GETEXPANDED, 3), 1);
    EXPECT_TRUE(t(JXTREE_GETITEMRECT, 5, (LPARAM)&r));
    t(JXTREE_SETSEL, 5);
    SetFocus(tree);
    struct Step {
        UINT vk;
        int  sel;
        int  expanded4;   // -1: do not check
    };
    // Every step starts where the one before ended, beginning at item 5. Left on an open parent
    // closes it and keeps the selection; End reaches 5 only because Right has opened item 4 again.
    // The last step must leave 4 selected for the colour check below.
    const Step steps[] = {
        {VK_LEFT, 4, -1},   // to the parent
        {VK_LEFT, 4, 0},    // collapses it
        {VK_RIGHT, 4, 1},   // expands it
        {VK_RIGHT, 5, -1},  // to the first child
        {VK_HOME, 0, -1},   {VK_END, 5, -1}, {VK_UP, 4, -1},
    };
    for (const Step& s : steps) {
        key(s.vk);
        EXPECT_EQ(t(JXTREE_GETSEL), s.sel) << s.vk;
        if (s.expanded4 >= 0) {
            EXPECT_EQ(t(JXTREE_GETEXPANDED, 4), s.expanded4) << s.vk;
        }
    }
    // the selection shows in the highlight colour, the texts in ink
    Surface sf(tree);
    RECT row;
    t(JXTREE_GETITEMRECT, 4, (LPARAM)&row);
    // A lower bound, since the item's text covers part of the highlight.
    EXPECT_GT(sf.count(row, rgb_of(GetSysColor(COLOR_HIGHLIGHT))), 30);
    t(JXTREE_GETITEMRECT, 1, (LPARAM)&row);
    EXPECT_GT(sf.dark(row), 10);
}

TEST_F(JxTest, TabsKeepItemsAndInformationAndReportUserChoices)
{
    HWND tabs = CreateWindowExA(0, JXTABS_CLASSA, "", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 10, 220, 250, 60, p,
                                (HMENU)(INT_PTR)kTabs, module, nullptr);
    ASSERT_TRUE(tabs);
    auto s = [&](UINT msg, WPARAM wp = 0, LPARAM lp = 0) { return SendMessageA(tabs, msg, wp, lp); };
    EXPECT_EQ(s(JXTABS_ADDTAB, (WPARAM)-1, (LPARAM)"General"), 0);
    EXPECT_EQ(s(JXTABS_ADDTAB, (WPARAM)-1, (LPARAM)"Font"), 1);
    // Inserting at 1 moves Font to 2, so the order is General, Border, Font.
    EXPECT_EQ(s(JXTABS_ADDTAB, 1, (LPARAM)"Border"), 1);   // before Font
    // Adding tabs does not make one current.
    EXPECT_EQ(s(JXTABS_GETCUR), -1);
    // The mask names just the data, so the null text pointer leaves the titles alone.
    JXTABS_ITEM item = {JXTABS_ITEM_DATA, nullptr, 0, 0};
    for (int i = 0; i < 3; i++) {
        item.data = 10 * (i + 1);
        EXPECT_TRUE(s(JXTABS_SETITEM, i, (LPARAM)&item));
    }
    // Room for three characters and the terminator, to force a cut.
    char buf[4];
    JXTABS_ITEM read = {JXTABS_ITEM_TEXT | JXTABS_ITEM_DATA, buf, sizeof buf, 0};
    EXPECT_TRUE(s(JXTABS_GETITEM, 1, (LPARAM)&read));
    EXPECT_STREQ(buf, "Bor");   // cut to the buffer
    EXPECT_EQ(read.data, 20);
    EXPECT_FALSE(s(JXTABS_GETITEM, 7, (LPARAM)&read));
    // the information block: the options are kept, the counts answered
    JXTABS_INFO info = {};
    // The caller must fill in size before asking; the block with size 4 further down is refused.
    info.size = sizeof info;
    EXPECT_TRUE(s(JXTABS_GETINFO, 0, (LPARAM)&info));
    EXPECT_EQ(info.count, 3);
    EXPECT_EQ(info.current, -1);
    info.option10 = 1;
    info.option12 = 1;
    // Written on purpose to show that count is ignored on the way in: it reads back as 3.
    info.count = 99;
    EXPECT_TRUE(s(JXTABS_SETINFO, 0, (LPARAM)&info));
    JXTABS_INFO again = {};
    again.size = sizeof again;
    s(JXTABS_GETINFO, 0, (LPARAM)&again);
    EXPECT_EQ(again.option10, 1);
    EXPECT_EQ(again.option12, 1);
    EXPECT_EQ(again.count, 3);
    again.size = 4;
    EXPECT_FALSE(s(JXTABS_GETINFO, 0, (LPARAM)&again));
    // a message makes a tab current silently
    notes().clear();
    // The answer is the tab that was current before, here none. For the index 5, which does not
    // exist, -1 means failure and tab 0 stays current.
    EXPECT_EQ(s(JXTABS_SETCUR, 0), -1);
    EXPECT_EQ(s(JXTABS_SETCUR, 5), -1);
    EXPECT_EQ(s(JXTABS_GETCUR), 0);
    EXPECT_TRUE(notes().empty());
    // the user's choices
    enum How { ClickTab2, ClickCurrent, Right, Left };
    struct Case {
        const char* name;
        How         how;
        LRESULT     answer;   // to TCN_SELCHANGING
        int         cur;
        std::vector<Note> notes;
    };
    const Note changing = {WM_NOTIFY, kTabs, (int)TCN_SELCHANGING, 0};
    const Note command = {WM_COMMAND, kTabs, JXTABS_SELECTION_COMMAND, 0};
    const Note changed = {WM_NOTIFY, kTabs, (int)TCN_SELCHANGE, 0};
    // The current tab carries over from row to row: 0, 2, 2, 2 (refused), 1, 2, 2. No call here
    // gives the tabs the focus for the key rows, so keep the click rows ahead of them. The command
    // comes between the two notifications, and a refusal stops after the first.
    const std::vector<Case> cases = {
        {"a click", ClickTab2, 0, 2, {changing, command, changed}},
        {"a click on the current tab", ClickCurrent, 0, 2, {}},
        {"refused", Left, 1, 2, {changing}},
        {"Left", Left, 0, 1, {changing, command, changed}},
        {"Right", Right, 0, 2, {changing, command, changed}},
        {"Right at the end", Right, 0, 2, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Replaces the fixture's handler, so tree notes are not collected from here on.
        notify_answer() = [&](NMHDR* h) -> LRESULT { return h->code == TCN_SELCHANGING ? k.answer : 0; };
        notes().clear();
        RECT r;
        switch (k.how) {
        case ClickTab2:
        case ClickCurrent:
            s(JXTABS_GETITEMRECT, 2, (LPARAM)&r);
            click(tabs, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
            break;
        case Right: key(VK_RIGHT); break;
        case Left: key(VK_LEFT); break;
        }
        EXPECT_EQ(s(JXTABS_GETCUR), k.cur);
        EXPECT_EQ(notes(), k.notes);
    }
    // the current tab is drawn apart from the others
    Surface sf(tabs);
    RECT cur, other;
    s(JXTABS_GETITEMRECT, 2, (LPARAM)&cur);
    s(JXTABS_GETITEMRECT, 0, (LPARAM)&other);
    uint32_t white = rgb_of(GetSysColor(COLOR_WINDOW));
    // The factor and the margin together demand a clear difference: even if the other tab shows
    // none of the window colour, the current one needs more than 20 pixels of it.
    EXPECT_GT(sf.count(cur, white), 3 * sf.count(other, white) + 20);
    EXPECT_TRUE(s(JXTABS_DELETEALL));
    EXPECT_EQ(s(JXTABS_GETCUR), -1);
    // Must go before TearDown, where unregistering would fail with a tab window still alive.
    DestroyWindow(tabs);
}

TEST_F(JxTest, TheClassesBelongToTheirModule)
{
    EXPECT_TRUE(JXControlsRegister(module));   // again: already there
    // The parent is valid and the class name is registered; the different instance alone makes
    // this fail.
    HWND elsewhere = CreateWindowExA(0, JXTREE_CLASSA, "", WS_CHILD, 0, 0, 10, 10, p, nullptr,
                                     (HINSTANCE)(uintptr_t)0x7401, nullptr);
    EXPECT_EQ(elsewhere, nullptr);
    EXPECT_FALSE(JXControlsUnregister(module));   // the tree still lives
    // Read straight after the failed call, before another call can replace the error code.
    EXPECT_EQ(GetLastError(), (DWORD)ERROR_CLASS_HAS_WINDOWS);
    // Puts both classes back in place, so that the unregistering in TearDown succeeds once the
    // tree is destroyed.
    ASSERT_TRUE(JXControlsRegister(module));       // the tab class came back; the tree's never went
}
