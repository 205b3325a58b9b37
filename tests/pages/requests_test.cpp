// requests_test.cpp - the frames the control opens for its pages (the
// design environment's verb, the user's request at run time) with the
// test server's pages in place of the real ones, where the frame goes,
// which help the Help button opens, and which objects a page binds to.
#include "pages_test_util.h"

#include "common/temp_path.h"

#include "platform/help.h"

#include <cstdio>
#include <filesystem>
#include <fstream>

namespace {

using pagetest::Frame;
using pagetest::PagesTest;
using pagetest::walk;
using host::Dispatch;
using host::Variant;

// First argument of CallAction that makes the control open its property frame at run time; a short
// because it is passed as a 16-bit variant.
constexpr short kPropertiesAction = 12;

// Applied to each entry of the page list; it keeps the name, pasted into CLSID_name, and drops the
// other columns. The array therefore has the list's own order, which the design frame is compared
// with.
#define QEL_PAGE_ID(name, progid, bit, ...) CLSID_##name,
const CLSID kAllPages[] = { QEL3D_PROPERTY_PAGES(QEL_PAGE_ID) };
#undef QEL_PAGE_ID

// Offers the two ways a frame is opened through the control itself. Tests pass either one to
// run_steps as the action that opens the frame, so the control decides which pages are asked for
// and where the frame goes.
class RequestsTest : public PagesTest {
protected:
    // Hands back no result; whether a frame opened has to be read from platform_property_frames().
    void request_frame()
    {
        chart_.call("CallAction", { Variant::from_i2(kPropertiesAction), Variant::from_i4(200), Variant::from_i4(150) });
    }
    // Unlike request_frame() it returns the outcome, and a control without IOleObject yields
    // E_NOINTERFACE, so a missing interface counts as a failure too.
    HRESULT verb()
    {
        auto ole = host::ComPtr<IUnknown>::share(container_->control()).query<IOleObject>(IID_IOleObject);
        return ole ? ole->DoVerb(OLEIVERB_PROPERTIES, nullptr, nullptr, 0, container_->window(), nullptr) : E_NOINTERFACE;
    }
    // The whole window in screen coordinates, the same coordinates SetWindowPos takes for a
    // top-level window, so places set and places read compare directly.
    RECT frame_place(const Frame& f)
    {
        RECT r;
        GetWindowRect(f.window, &r);
        return r;
    }
};

// Opens the design frame, tries both requests again from inside it, then opens the run-time frame
// and compares the page lists of the two.
TEST_F(RequestsTest, DesignAndRunTimeFramesAskForTheirPagesAndNoSecondOneOpens)
{
    size_t frames_inside = 0;
    HRESULT second_verb = S_OK;
    run_steps({ [&](const Frame& f) {
                   // neither request opens a frame while this one is open
                   second_verb = verb();
                   request_frame();
                   // Counted while the first frame is still open: request_frame() reports nothing,
                   // so a second frame would be visible only here and in the count after closing.
                   frames_inside = platform_property_frames().size();
                   f.press_cancel();
               } },
              [&] { EXPECT_EQ(verb(), S_OK); });
    ASSERT_EQ(platform_property_frames().size(), 1u);
    EXPECT_EQ(frames_inside, 1u);
    EXPECT_TRUE(FAILED(second_verb));
    const PlatformPropertyFrame& design = platform_property_frames()[0];
    // Compares order as well as content: the frame must ask for the pages just as the list has
    // them.
    EXPECT_EQ(design.asked, std::vector<CLSID>(std::begin(kAllPages), std::end(kAllPages)));
    EXPECT_EQ(design.created.size(), 12u);
    EXPECT_EQ(design.caption, "3D Chart Control");

    // Empties the record, so that entry 0 below is the run-time frame and not the design frame
    // again.
    platform_clear_property_frames();
    // With editor elements 1 and 2 switched off, the run-time frame is expected to ask for 10
    // pages where the design frame had 12, starting with the chart group page.
    for (short e : { 1, 2 })
        chart_.call("ShowChartEditorElement", { Variant::from_i2(e), Variant::from_bool(false) });
    run_steps({ [](const Frame& f) { f.press_cancel(); } }, [&] { request_frame(); });
    ASSERT_EQ(platform_property_frames().size(), 1u);
    const PlatformPropertyFrame& run = platform_property_frames()[0];
    ASSERT_EQ(run.asked.size(), 10u);
    EXPECT_EQ(run.asked[0], CLSID_ChartGroupPage);
    EXPECT_EQ(run.created.size(), 10u);
}

TEST_F(RequestsTest, TheFrameReopensWhereTheUserLeftItBesideItsParent)
{
    const int screen_w = GetSystemMetrics(SM_CXSCREEN), screen_h = GetSystemMetrics(SM_CYSCREEN);
    RECT parent;
    GetWindowRect(container_->window(), &parent);
    // Notes where the frame opened, then moves it and cancels. The place in `seen` is thus the
    // result of the previous call's x and y, and this call's x and y show up in the next one. A
    // null `seen` skips the noting.
    auto open_and_move = [&](int x, int y, RECT* seen) {
        run_steps({ [&](const Frame& f) {
                       if (seen)
                           *seen = frame_place(f);
                       SetWindowPos(f.window, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                       // Closing with Cancel is deliberate to the checks that follow: the place is
                       // kept even though the edits are not.
                       f.press_cancel();
                   } },
                  [&] { request_frame(); });
    };
    RECT first, second, third, fourth;
    open_and_move(parent.left + 50, parent.top + 40, &first);
    // the parent moves; the frame follows it
    SetWindowPos(container_->window(), nullptr, parent.left + 30, parent.top + 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    // Leaves the frame 20 pixels short of the right edge, so the next opening would run off the
    // desktop.
    open_and_move(screen_w - 20, 10, &second);
    // `parent` still holds the rectangle from before the move: 30 is the parent's shift and 50 the
    // distance at which the frame was left.
    EXPECT_EQ(second.left, parent.left + 30 + 50);
    EXPECT_EQ(second.top, parent.top + 20 + 40);
    // past the desktop's right edge: pulled back left until it fits
    open_and_move(-300, -200, &third);
    int width = third.right - third.left;
    EXPECT_EQ(third.right, screen_w);
    EXPECT_EQ(third.left, screen_w - width);
    // Only the horizontal place had to give way; the top is still the 10 it was left at.
    EXPECT_EQ(third.top, 10);
    // above and left of the desktop: at its corner
    open_and_move(0, screen_h + 100, &fourth);
    EXPECT_EQ(fourth.left, 0);
    EXPECT_EQ(fourth.top, 0);
    (void)first;
}

// The design frame keeps its place as the run-time one does: beside the
// control's parent, wherever that moved.
TEST_F(RequestsTest, TheDesignFramesPlaceServesTheNextFrameToo)
{
    // With the parent at (100, 80), moving the design frame to (160, 110) leaves it 60 right of
    // and 30 below the parent.
    SetWindowPos(container_->window(), nullptr, 100, 80, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    RECT run = {}, design = {};
    run_steps({ [](const Frame& f) {
                   SetWindowPos(f.window, nullptr, 160, 110, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                   f.press_cancel();
               } },
              [&] { verb(); });
    run_steps({ [&](const Frame& f) {
                   // The parent has not moved, so the run-time frame must open at (160, 110). It
                   // is then left at (130, 150), which is 30 and 70 from the parent.
                   run = frame_place(f);
                   SetWindowPos(f.window, nullptr, 130, 150, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
                   f.press_cancel();
               } },
              [&] { request_frame(); });
    // The parent shifts by 20 and 10, so the next design frame is expected at (150, 160), again 30
    // and 70 away.
    SetWindowPos(container_->window(), nullptr, 120, 90, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    run_steps({ [&](const Frame& f) {
                   design = frame_place(f);
                   f.press_cancel();
               } },
              [&] { verb(); });
    EXPECT_EQ(run.left, 160);
    EXPECT_EQ(run.top, 110);
    EXPECT_EQ(design.left, 130 + 20);
    EXPECT_EQ(design.top, 150 + 10);
}

// Chooses a tab, clicks Help and compares the one recorded help call with the row: which API,
// which file, which command and which topic number.
TEST_F(RequestsTest, HelpOpensTheTopicOfTheTabShownFromAFileItMayUse)
{
    std::string dir = test_temp_dir();
    std::string chm = dir + "/pages.chm", hlp = dir + "/pages.hlp";
    // The third file stands where the fallback is looked for. Its folder does not exist yet, so
    // parent folders are made first.
    for (const std::string& f : { chm, hlp, dir + "/Help/zemb3d8u.chm" }) {
        std::filesystem::create_directories(std::filesystem::path(f).parent_path());
        std::ofstream(f) << "help";
    }
    // the help layer's window lives for the process: made before the
    // count of GDI objects the test must give back
    int gdi = platform_live_gdi_objects();
    HtmlHelpA(nullptr, chm.c_str(), HH_DISPLAY_TOPIC, 0);
    // Raises the baseline by just what the help window took, leaving any other growth to be
    // noticed.
    before_[4] += platform_live_gdi_objects() - gdi;
    setenv("QEL3D_WINDOWS_DIR", dir.c_str(), 1);
    // Written with backslashes although the file was made with forward slashes: the recorded path
    // is compared as text, in the form the control builds it.
    const std::string fallback = dir + "\\Help\\zemb3d8u.chm";
    // The members up to `tab` set up the case; those from `api` on describe the call expected from
    // it.
    struct Case {
        const char* what;
        bool run_mode, safe;
        std::string file;
        int tab;             // 0 Border (context 1), 1 Interior (context 0), 2 Image (context 103)
        const char* api;
        std::string path;
        UINT command;
        ULONG_PTR data;
    };
    // The named file is used in run mode if it exists and is no URL, and a share only if the
    // control was not made safe for scripting; otherwise the fallback opens. For a chm, context 0
    // becomes HH_DISPLAY_TOPIC and other numbers HH_HELP_CONTEXT. For another help file, context 1
    // becomes HELP_CONTENTS and 103 HELP_CONTEXT.
    const Case cases[] = {
        { "a readable chm, topic 103", true, false, chm, 2, "HtmlHelp", chm, HH_HELP_CONTEXT, 103 },
        { "a readable chm, context 0", true, false, chm, 1, "HtmlHelp", chm, HH_DISPLAY_TOPIC, 0 },
        { "a readable chm, context 1", true, false, chm, 0, "HtmlHelp", chm, HH_HELP_CONTEXT, 1 },
        { "another help file, context 1", true, false, hlp, 0, "WinHelp", hlp, HELP_CONTENTS, 1 },
        { "another help file, topic 103", true, false, hlp, 2, "WinHelp", hlp, HELP_CONTEXT, 103 },
        { "a missing file", true, false, dir + "/none.chm", 2, "HtmlHelp", fallback, HH_HELP_CONTEXT, 103 },
        { "a URL", true, false, "http://localhost/pages.chm", 2, "HtmlHelp", fallback, HH_HELP_CONTEXT, 103 },
        { "a share, not safe for scripting", true, false, "/" + chm, 2, "HtmlHelp", "/" + chm, HH_HELP_CONTEXT, 103 },
        { "a share, safe for scripting", true, true, "/" + chm, 2, "HtmlHelp", fallback, HH_HELP_CONTEXT, 103 },
        { "design mode ignores the file", false, false, chm, 2, "HtmlHelp", fallback, HH_HELP_CONTEXT, 103 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // each case on a control of its own: safety, once given, stays
        chart_ = Dispatch();
        // Replaces the previous container; chart_ was emptied first so that it does not hold on to
        // the old control.
        container_ = std::make_unique<host::Container>(400, 300);
        // Set before the control is created, so it finds the right mode from its first moment.
        container_->set_ambient(DISPID_AMBIENT_USERMODE, Variant::from_bool(c.run_mode));
        chart_ = container_->create(QEL3D_CONTROL_PROGID);
        if (c.safe)
            host::set_safety(container_->control(), 1, 1);
        chart_.put("PropertyPageHelpfile", Variant::from_utf8(c.file));
        // Calls of earlier rows must go, since exactly one is expected per row.
        platform_clear_help_calls();
        run_frame({
            [&](const Frame& f) { f.choose_tab(c.tab); },
            [&](const Frame& f) { f.click(f.button(PLATFORM_FRAME_HELP)); },
            [](const Frame& f) { f.press_cancel(); },
        });
        ASSERT_EQ(platform_help_calls().size(), 1u);
        const PlatformHelpCall& call = platform_help_calls()[0];
        EXPECT_EQ(call.api, c.api);
        EXPECT_EQ(call.file, c.path);
        EXPECT_EQ(call.command, c.command);
        EXPECT_EQ(call.data, c.data);
    }
    // The variable belongs to the whole process and would otherwise reach tests that run later.
    unsetenv("QEL3D_WINDOWS_DIR");
}

}  // namespace

namespace {

// An object a container might hand the frame in the control's place: it
// answers ChartDispatch (24) with `answer`.
class Wrapper final : public IDispatch {
public:
    // Keeps the pointer without taking a reference, so the object behind it must outlive the
    // wrapper.
    explicit Wrapper(IDispatch* answer) : answer_(answer) {}
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        // Any other interface is refused, so a page cannot take the wrapper for an object of the
        // module and has to ask it through Invoke.
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch)) {
            *ppv = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs_; }
    // Does not delete at zero, as a heap object would; the count is there to be checked.
    ULONG STDMETHODCALLTYPE Release() override { return --refs_; }   // lives on the test's stack
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* n) override
    {
        *n = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    // Names cannot be looked up, so the property can be reached only by its number, 24.
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS*, VARIANT* result, EXCEPINFO*,
                                     UINT*) override
    {
        // Counts all calls, also those refused below.
        asked_++;
        if (id != 24 || !(flags & DISPATCH_PROPERTYGET) || !result)
            return DISP_E_MEMBERNOTFOUND;
        IDispatch* a = answer_ ? answer_ : this;
        // The reference goes to the caller along with the result; it must release it, which the
        // test checks through refs() when the wrapper answers with itself.
        a->AddRef();
        result->vt = VT_DISPATCH;
        result->pdispVal = a;
        return S_OK;
    }
    int asked() const { return asked_; }
    ULONG refs() const { return refs_; }

private:
    IDispatch* answer_;   // null: answers itself, an object of no module of ours
    // Starts at 1 for the test's own hold, so a balanced run ends at 1 again.
    ULONG refs_ = 1;
    int asked_ = 0;
};

TEST_F(RequestsTest, APageBindsOnlyToALiveObjectOfTheModule)
{
    Dispatch labels = walk(chart_, "ChartLabels");
    Dispatch label = Dispatch::from(labels.call("Add"));
    // Fetched while the label is still in the collection; the held pointer then keeps the border
    // object alive after Remove has cut it off from the chart.
    Dispatch detached_border = walk(label, "Border");
    labels.call("Remove", { Variant::from_i4(1) });

    Dispatch header_border = walk(chart_, "Header.Border");
    Wrapper to_control(chart_.ptr()), to_nothing(nullptr);
    struct Case {
        const char* what;
        IUnknown* object;
        bool bound;
    };
    const Case cases[] = {
        { "the control", container_->control(), true },
        { "an object of its model", header_border.ptr(), true },
        { "a wrapper naming the control", &to_control, true },
        { "a wrapper naming an object of no module of ours", &to_nothing, false },
        { "an object that lost its control", detached_border.ptr(), false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Neither 0 nor any expected value, so a frame whose step never ran fails both checks.
        int items = -1, tabs_shown = -1;
        // Names the page and the object outright instead of letting the control open the frame,
        // which is how foreign and detached objects get to the page.
        run_frame(
            { [&](const Frame& f) {
                items = (int)SendMessageA(f.item(kTestPageTree), JXTREE_GETCOUNT, 0, 0);
                tabs_shown = IsWindowVisible(f.item(153)) ? 1 : 0;   // the border's width edit
                f.press_cancel();
            } },
            { CLSID_TestPanelsPage }, c.object);
        EXPECT_EQ(items, c.bound ? kOwnerCount : 0);
        EXPECT_EQ(tabs_shown, c.bound ? 1 : 0);
    }
    // Shows that the page really found the control by asking the wrapper.
    EXPECT_GT(to_control.asked(), 0);
    EXPECT_EQ(to_control.refs(), 1u);   // every answer was let go again
    EXPECT_EQ(to_nothing.refs(), 1u);
}

}  // namespace
