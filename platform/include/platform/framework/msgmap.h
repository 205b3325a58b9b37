// msgmap.h - message maps: tables that route a window's messages to member
// functions of the object behind the window.
//
// A class declares its map with DECLARE_MESSAGE_MAP() and writes the rows
// between BEGIN_MESSAGE_MAP(Class, Base) and END_MESSAGE_MAP():
//
//   BEGIN_MESSAGE_MAP(CMyPage, COlePropertyPage)
//       ON_COMMAND(IDOK, &CMyPage::OnOK)                       void ()
//       ON_COMMAND_RANGE(300, 310, &CMyPage::OnPick)           void (UINT id)
//       ON_CONTROL(EN_KILLFOCUS, 146, &CMyPage::OnLeave)      void ()
//       ON_CONTROL_RANGE(EN_CHANGE, 146, 552, &CMyPage::OnEdit)   void (UINT id)
//       ON_NOTIFY(TCN_SELCHANGE, 300, &CMyPage::OnTab)         void (NMHDR*, LRESULT*)
//       ON_NOTIFY_RANGE(UDN_DELTAPOS, 10, 20, &CMyPage::OnSpin)   void (UINT id, NMHDR*, LRESULT*)
//       ON_MESSAGE(2025, &CMyPage::OnReport)                   LRESULT (WPARAM, LPARAM)
//       ON_WM_DRAWITEM()                                      void OnDrawItem(int id, LPDRAWITEMSTRUCT)
//   END_MESSAGE_MAP()
//
// The handler's C++ signature must be the one its row names (checked at
// compile time). A message is looked up in the most derived map first,
// then in each base map; the first row that matches handles it. WM_COMMAND
// rows match the notification code (high word of wParam; 0 for ON_COMMAND,
// which is what buttons and menus send) and the control id range (low
// word); WM_NOTIFY rows match NMHDR's code and idFrom; every other row
// matches the message alone. The ON_WM_ rows name fixed handlers of the
// class (OnDestroy, OnPaint, ...), declared in CWnd with the default work
// (Default()), which a class hides with its own.
//
// [SECTION] tables   [SECTION] rows   [SECTION] macros
#pragma once

#include "platform/user.h"

#include <iterator>
#include <type_traits>

class CCmdTarget;
class CScrollBar;
struct AFX_MSGMAP_ENTRY;

// {==== [SECTION] tables
// A row's work: `id` is the control id of a WM_COMMAND or WM_NOTIFY (else
// 0); the answer is the message's result.
typedef LRESULT (*AFX_MSGFN)(CCmdTarget* self, UINT id, WPARAM wp, LPARAM lp);

struct AFX_MSGMAP_ENTRY {
    UINT      message;    // WM_...; 0 ends a table made with BEGIN_MESSAGE_MAP
    UINT      code;       // WM_COMMAND / WM_NOTIFY: the notification code; else unused
    UINT      first_id;   // WM_COMMAND / WM_NOTIFY: the control ids first..last; else unused
    UINT      last_id;
    AFX_MSGFN handler;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* pBaseMap;   // the base class's map, or NULL
    const AFX_MSGMAP_ENTRY* entries;
    size_t count;
};

// The row of `map` (or of its bases) for a message; NULL when none
// matches. `*id` receives the control id the row saw.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT msg, WPARAM wp, LPARAM lp, UINT* id);
// Runs the matching row of `map` on `self`: TRUE with *result when one matched.
BOOL AfxDispatchMessageMap(CCmdTarget* self, const AFX_MSGMAP* map, UINT msg, WPARAM wp, LPARAM lp,
                           LRESULT* result);
// }====

// {==== [SECTION] rows
namespace afxmsg {

template <class F> struct member_class;
template <class C, class R, class... A> struct member_class<R (C::*)(A...)> {
    using type = C;
};
template <auto Fn> using class_of = typename member_class<decltype(Fn)>::type;
template <auto Fn> class_of<Fn>* self_of(CCmdTarget* s) { return static_cast<class_of<Fn>*>(s); }
// Whether member Fn has exactly the signature Sig (as a plain function type).
template <auto Fn, class Sig> struct has_sig;
template <auto Fn, class R, class... A> struct has_sig<Fn, R(A...)> {
    static constexpr bool value = std::is_same_v<decltype(Fn), R (class_of<Fn>::*)(A...)>;
};
#define AFXMSG_CHECK(Fn, Sig) \
    static_assert(::afxmsg::has_sig<Fn, Sig>::value, "the handler's signature does not fit its message-map row")

// {== work of the row kinds
template <auto Fn> LRESULT call_void(CCmdTarget* s, UINT, WPARAM, LPARAM)
{
    (self_of<Fn>(s)->*Fn)();
    return 0;
}
template <auto Fn> LRESULT call_id(CCmdTarget* s, UINT id, WPARAM, LPARAM)
{
    (self_of<Fn>(s)->*Fn)(id);
    return 0;
}
template <auto Fn> LRESULT call_notify(CCmdTarget* s, UINT, WPARAM, LPARAM lp)
{
    LRESULT r = 0;
    (self_of<Fn>(s)->*Fn)((NMHDR*)lp, &r);
    return r;
}
template <auto Fn> LRESULT call_notify_id(CCmdTarget* s, UINT id, WPARAM, LPARAM lp)
{
    LRESULT r = 0;
    (self_of<Fn>(s)->*Fn)(id, (NMHDR*)lp, &r);
    return r;
}
template <auto Fn> LRESULT call_message(CCmdTarget* s, UINT, WPARAM wp, LPARAM lp)
{
    return (self_of<Fn>(s)->*Fn)(wp, lp);
}
// The window handle of a scroll message's bar as the CScrollBar the
// handler takes (defined with CWnd).
CScrollBar* scroll_bar_of(LPARAM lp);
template <auto Fn> LRESULT call_scroll(CCmdTarget* s, UINT, WPARAM wp, LPARAM lp)
{
    (self_of<Fn>(s)->*Fn)(LOWORD(wp), (UINT)(short)HIWORD(wp), scroll_bar_of(lp));
    return 0;
}
template <auto Fn> LRESULT call_drawitem(CCmdTarget* s, UINT, WPARAM wp, LPARAM lp)
{
    (self_of<Fn>(s)->*Fn)((int)wp, (LPDRAWITEMSTRUCT)lp);
    return TRUE;
}
template <auto Fn> LRESULT call_timer(CCmdTarget* s, UINT, WPARAM wp, LPARAM)
{
    (self_of<Fn>(s)->*Fn)((UINT_PTR)wp);
    return 0;
}
template <auto Fn> LRESULT call_size(CCmdTarget* s, UINT, WPARAM wp, LPARAM lp)
{
    (self_of<Fn>(s)->*Fn)((UINT)wp, (int)LOWORD(lp), (int)HIWORD(lp));
    return 0;
}
template <auto Fn, class P> LRESULT call_pointer(CCmdTarget* s, UINT, WPARAM, LPARAM lp)
{
    (self_of<Fn>(s)->*Fn)((P)lp);
    return 0;
}
template <auto Fn, class P> LRESULT call_pointer_answer(CCmdTarget* s, UINT, WPARAM, LPARAM lp)
{
    return (LRESULT)(self_of<Fn>(s)->*Fn)((P)lp);
}
template <auto Fn> LRESULT call_erase(CCmdTarget* s, UINT, WPARAM wp, LPARAM)
{
    return (self_of<Fn>(s)->*Fn)((HDC)wp);
}
// }==

// {== rows
template <auto Fn> constexpr AFX_MSGMAP_ENTRY command_range(UINT first, UINT last)
{
    AFXMSG_CHECK(Fn, void(UINT));
    return AFX_MSGMAP_ENTRY{ WM_COMMAND, 0, first, last, &call_id<Fn> };
}
template <auto Fn> constexpr AFX_MSGMAP_ENTRY control(UINT code, UINT id)
{
    AFXMSG_CHECK(Fn, void());
    return AFX_MSGMAP_ENTRY{ WM_COMMAND, code, id, id, &call_void<Fn> };
}
template <auto Fn> constexpr AFX_MSGMAP_ENTRY control_range(UINT code, UINT first, UINT last)
{
    AFXMSG_CHECK(Fn, void(UINT));
    return AFX_MSGMAP_ENTRY{ WM_COMMAND, code, first, last, &call_id<Fn> };
}
template <auto Fn> constexpr AFX_MSGMAP_ENTRY notify(UINT code, UINT id)
{
    AFXMSG_CHECK(Fn, void(NMHDR*, LRESULT*));
    return AFX_MSGMAP_ENTRY{ WM_NOTIFY, code, id, id, &call_notify<Fn> };
}
template <auto Fn> constexpr AFX_MSGMAP_ENTRY notify_range(UINT code, UINT first, UINT last)
{
    AFXMSG_CHECK(Fn, void(UINT, NMHDR*, LRESULT*));
    return AFX_MSGMAP_ENTRY{ WM_NOTIFY, code, first, last, &call_notify_id<Fn> };
}
// afxmsg::on_message<&CMyCtrl::OnResized>(0x13A0): LRESULT (WPARAM, LPARAM)
template <auto Fn> constexpr AFX_MSGMAP_ENTRY on_message(UINT message)
{
    AFXMSG_CHECK(Fn, LRESULT(WPARAM, LPARAM));
    return AFX_MSGMAP_ENTRY{ message, 0, 0, 0, &call_message<Fn> };
}
// A row for a fixed message with handler work `Work`, signature `Sig`.
template <auto Fn, class Sig, AFX_MSGFN Work> constexpr AFX_MSGMAP_ENTRY fixed(UINT message)
{
    AFXMSG_CHECK(Fn, Sig);
    return AFX_MSGMAP_ENTRY{ message, 0, 0, 0, Work };
}
// }==

}  // namespace afxmsg
// }====

// {==== [SECTION] macros
// In the class body. The map's members take the access of where the macro
// stands.
#define DECLARE_MESSAGE_MAP()                            \
    static const AFX_MSGMAP* GetThisMessageMap();        \
    const AFX_MSGMAP* GetMessageMap() const override { return GetThisMessageMap(); }

#define BEGIN_MESSAGE_MAP(theClass, baseClass)           \
    const AFX_MSGMAP* theClass::GetThisMessageMap()      \
    {                                                    \
        using ThisClass [[maybe_unused]] = theClass;     \
        typedef baseClass TheBaseClass;                  \
        static const AFX_MSGMAP_ENTRY entries[] = {
#define END_MESSAGE_MAP()                                \
        AFX_MSGMAP_ENTRY{ 0, 0, 0, 0, nullptr } };       \
        static const AFX_MSGMAP map = { TheBaseClass::GetThisMessageMap(), entries, std::size(entries) - 1 }; \
        return &map;                                     \
    }

#define ON_COMMAND(id, fn) ::afxmsg::control<fn>(0, (UINT)(id)),
#define ON_COMMAND_RANGE(first, last, fn) ::afxmsg::command_range<fn>((UINT)(first), (UINT)(last)),
#define ON_CONTROL(code, id, fn) ::afxmsg::control<fn>((UINT)(code), (UINT)(id)),
#define ON_CONTROL_RANGE(code, first, last, fn) ::afxmsg::control_range<fn>((UINT)(code), (UINT)(first), (UINT)(last)),
#define ON_NOTIFY(code, id, fn) ::afxmsg::notify<fn>((UINT)(code), (UINT)(id)),
#define ON_NOTIFY_RANGE(code, first, last, fn) ::afxmsg::notify_range<fn>((UINT)(code), (UINT)(first), (UINT)(last)),
#define ON_MESSAGE(message, fn) ::afxmsg::on_message<fn>((UINT)(message)),

// The notification codes the pages use, as ON_CONTROL rows.
#define ON_BN_CLICKED(id, fn) ON_CONTROL(BN_CLICKED, id, fn)
#define ON_EN_CHANGE(id, fn) ON_CONTROL(EN_CHANGE, id, fn)
#define ON_EN_KILLFOCUS(id, fn) ON_CONTROL(EN_KILLFOCUS, id, fn)
#define ON_EN_SETFOCUS(id, fn) ON_CONTROL(EN_SETFOCUS, id, fn)
#define ON_CBN_SELCHANGE(id, fn) ON_CONTROL(CBN_SELCHANGE, id, fn)
#define ON_CBN_SELENDOK(id, fn) ON_CONTROL(CBN_SELENDOK, id, fn)
#define ON_CBN_EDITCHANGE(id, fn) ON_CONTROL(CBN_EDITCHANGE, id, fn)
#define ON_CBN_KILLFOCUS(id, fn) ON_CONTROL(CBN_KILLFOCUS, id, fn)
#define ON_LBN_SELCHANGE(id, fn) ON_CONTROL(LBN_SELCHANGE, id, fn)
#define ON_LBN_DBLCLK(id, fn) ON_CONTROL(LBN_DBLCLK, id, fn)

// Fixed messages; the handlers are the class's (CWnd declares them all).
#define ON_WM_DESTROY() ::afxmsg::fixed<&ThisClass::OnDestroy, void(), &::afxmsg::call_void<&ThisClass::OnDestroy>>(WM_DESTROY),
#define ON_WM_CLOSE() ::afxmsg::fixed<&ThisClass::OnClose, void(), &::afxmsg::call_void<&ThisClass::OnClose>>(WM_CLOSE),
#define ON_WM_PAINT() ::afxmsg::fixed<&ThisClass::OnPaint, void(), &::afxmsg::call_void<&ThisClass::OnPaint>>(WM_PAINT),
#define ON_WM_TIMER() \
    ::afxmsg::fixed<&ThisClass::OnTimer, void(UINT_PTR), &::afxmsg::call_timer<&ThisClass::OnTimer>>(WM_TIMER),
#define ON_WM_DRAWITEM()                                                                              \
    ::afxmsg::fixed<&ThisClass::OnDrawItem, void(int, LPDRAWITEMSTRUCT),                             \
                    &::afxmsg::call_drawitem<&ThisClass::OnDrawItem>>(WM_DRAWITEM),
#define ON_WM_HSCROLL()                                                                               \
    ::afxmsg::fixed<&ThisClass::OnHScroll, void(UINT, UINT, CScrollBar*),                            \
                    &::afxmsg::call_scroll<&ThisClass::OnHScroll>>(WM_HSCROLL),
#define ON_WM_VSCROLL()                                                                               \
    ::afxmsg::fixed<&ThisClass::OnVScroll, void(UINT, UINT, CScrollBar*),                            \
                    &::afxmsg::call_scroll<&ThisClass::OnVScroll>>(WM_VSCROLL),
#define ON_WM_SIZE() \
    ::afxmsg::fixed<&ThisClass::OnSize, void(UINT, int, int), &::afxmsg::call_size<&ThisClass::OnSize>>(WM_SIZE),
#define ON_WM_HELPINFO()                                                                              \
    ::afxmsg::fixed<&ThisClass::OnHelpInfo, BOOL(HELPINFO*),                                          \
                    &::afxmsg::call_pointer_answer<&ThisClass::OnHelpInfo, HELPINFO*>>(WM_HELP),
#define ON_WM_WINDOWPOSCHANGING()                                                                     \
    ::afxmsg::fixed<&ThisClass::OnWindowPosChanging, void(WINDOWPOS*),                               \
                    &::afxmsg::call_pointer<&ThisClass::OnWindowPosChanging, WINDOWPOS*>>(WM_WINDOWPOSCHANGING),
#define ON_WM_CREATE()                                                                                \
    ::afxmsg::fixed<&ThisClass::OnCreate, int(LPCREATESTRUCTA),                                       \
                    &::afxmsg::call_pointer_answer<&ThisClass::OnCreate, LPCREATESTRUCTA>>(WM_CREATE),
#define ON_WM_ERASEBKGND() \
    ::afxmsg::fixed<&ThisClass::OnEraseBkgnd, BOOL(HDC), &::afxmsg::call_erase<&ThisClass::OnEraseBkgnd>>(WM_ERASEBKGND),
// }====
