// help.h - help calls: HtmlHelpA and WinHelpA, recorded.
//
// No help viewer runs here. Each call is recorded (file, command, data),
// and succeeds when the help file named is a readable regular file (for
// HtmlHelpA the part before "::" or ">"): HtmlHelpA then answers the
// layer's hidden help window, WinHelpA TRUE. Closing calls (HH_CLOSE_ALL,
// HELP_QUIT) need no file and always succeed (HH_CLOSE_ALL answers NULL,
// as the platform does).
#pragma once

#include "platform/user.h"

#include <string>
#include <vector>

#define HH_DISPLAY_TOPIC 0x0000
#define HH_DISPLAY_TOC 0x0001
#define HH_DISPLAY_INDEX 0x0002
#define HH_DISPLAY_SEARCH 0x0003
#define HH_HELP_CONTEXT 0x000F
#define HH_CLOSE_ALL 0x0012
// HH_DISPLAY_TOPIC: data NULL or a topic text ("page.htm"); HH_HELP_CONTEXT: data the context number.
HWND     HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data);

#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_HELPONHELP 0x0004
#define HELP_FINDER 0x000B
BOOL     WinHelpA(HWND caller, LPCSTR file, UINT command, ULONG_PTR data);

// The calls, oldest first.
struct PlatformHelpCall {
    std::string api;        // "HtmlHelp" or "WinHelp"
    HWND        caller;
    std::string file;       // as given ("" for NULL)
    UINT        command;
    ULONG_PTR   data;
    std::string topic;      // HH_DISPLAY_TOPIC's text, when given
    bool        succeeded;
};
const std::vector<PlatformHelpCall>& platform_help_calls();
void     platform_clear_help_calls();
