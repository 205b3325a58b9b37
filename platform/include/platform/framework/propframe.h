// propframe.h - what a property frame (OleCreatePropertyFrame, ole.h)
// leaves for tests and hosts: a record of each frame, the identifiers of
// its controls, and the order of the calls it made on its pages.
//
// The frame is a dialog: the tab strip (a JXTabControl, registered for
// the frame's own instance so that a module registering or unregistering
// the class for itself never touches the frame's), then OK, Cancel,
// Apply and Help; the pages' dialogs lie inside the tab strip's body, at
// PlatformPropertyFrame::page_rect. A driver of the modal loop finds the
// record as the modal's request, presses the buttons (or clicks a tab)
// and may move the frame; the record keeps the frame's last place.
#pragma once

#include "platform/ole.h"

#include <deque>
#include <string>
#include <vector>

#define PLATFORM_FRAME_TABS 0x3020    // the tab strip's control id
#define PLATFORM_FRAME_APPLY 0x3021   // "&Apply"
#define PLATFORM_FRAME_HELP 9         // "Help"

struct PlatformPropertyFrame {
    HWND        window = nullptr;     // the frame; NULL before it is made and once it closed
    HWND        owner = nullptr;
    int         x = 0, y = 0;         // as asked, in the owner's client area
    std::string caption;              // as given; the window's text adds " Properties"
    LCID        lcid = 0;
    ULONG       objects = 0;
    std::vector<CLSID> asked;         // the pages asked for, in order
    std::vector<CLSID> created;       // those CoCreateInstance made, in tab order
    RECT        page_rect = {};       // where the pages lie [frame client]
    int         current = -1;         // the page shown (index into `created`)
    // The frame's calls on its pages, in order: "activate N", "show N",
    // "hide N", "deactivate N", "apply N", "help N" with the page's index.
    std::vector<std::string> calls;
    RECT        last_place = {};      // the frame's screen rectangle, last seen (at close)
    INT_PTR     result = 0;           // IDOK or IDCANCEL once closed; 0 while open
};

// Every frame since the last clear, oldest first (the references stay
// valid until the clear).
const std::deque<PlatformPropertyFrame>& platform_property_frames();
void platform_clear_property_frames();
