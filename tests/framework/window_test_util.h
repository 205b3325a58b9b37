// window_test_util.h - what the framework's window, dialog and property
// frame tests share: a modal driver run by a script, and the message
// boxes it met.
//
// The script's step is called once per round of every modal loop (the
// dialog, the frame, and the message boxes they open); message boxes are
// answered OK by the driver itself unless the step takes them, and their
// texts kept in order.
#pragma once

#include "platform/dialogs.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace fwtest {

struct ModalScript {
    // Called for every round but message boxes; answer FALSE to end (cancelled).
    std::function<BOOL(PlatformModal*)> step;
    std::vector<std::string> boxes;   // the texts of the message boxes met, in order
    int rounds = 0;                   // rounds of the outermost loop

    static BOOL CALLBACK drive(PlatformModal* m, void* user)
    {
        auto* s = (ModalScript*)user;
        if (m->kind == PLATFORM_MODAL_MESSAGE_BOX) {
            s->boxes.push_back(((const PlatformMessageBox*)m->request)->text);
            platform_end_modal(m, IDOK);
            return TRUE;
        }
        if (m->depth == 1)
            s->rounds++;
        return s->step ? s->step(m) : FALSE;
    }
    ModalScript() { platform_set_modal_driver(drive, this); }
    ~ModalScript()
    {
        platform_set_modal_driver(nullptr, nullptr);
        platform_clear_message_boxes();
    }
    ModalScript(const ModalScript&) = delete;
    ModalScript& operator=(const ModalScript&) = delete;
};

// Clicks a button as the user does (press and release at its centre).
inline void click(HWND button)
{
    RECT rc;
    GetClientRect(button, &rc);
    platform_inject_mouse(button, WM_LBUTTONDOWN, rc.right / 2, rc.bottom / 2, 0, PLATFORM_INJECT_SEND);
    platform_inject_mouse(button, WM_LBUTTONUP, rc.right / 2, rc.bottom / 2, 0, PLATFORM_INJECT_SEND);
}

inline std::string window_text(HWND w)
{
    char buf[512] = {};
    GetWindowTextA(w, buf, sizeof buf);
    return buf;
}

}  // namespace fwtest
