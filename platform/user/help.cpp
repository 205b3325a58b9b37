// help.cpp - HtmlHelpA and WinHelpA without a viewer: recorded, and
// answered by whether the help file could be opened.
//
// A help call stands for showing a topic to a person; here it leaves a
// record the tests read. Success means what a viewer would need: the
// file (without a "::topic" or ">window" suffix) is a regular file that
// can be read. HtmlHelpA hands back one hidden top-level window of the
// layer's, made on first success, as the viewer's window; HH_CLOSE_ALL
// closes it.
#include "window_p.h"

#include "platform/help.h"

#include <cstdio>
#include <sys/stat.h>

namespace {

std::vector<PlatformHelpCall>& calls()
{
    static std::vector<PlatformHelpCall> v;
    return v;
}

bool readable(std::string path)
{
    for (char& c : path)
        if (c == '\\')
            c = '/';
    struct stat s;
    if (path.empty() || stat(path.c_str(), &s) != 0 || !S_ISREG(s.st_mode))
        return false;
    FILE* f = fopen(path.c_str(), "rb");
    if (!f)
        return false;
    fclose(f);
    return true;
}

// The file part of an HTML help name: "help.chm::/page.htm>main" -> "help.chm".
std::string help_file(const std::string& name)
{
    size_t cut = std::min(name.find("::"), name.find('>'));
    return cut == std::string::npos ? name : name.substr(0, cut);
}

HWND& viewer_window()
{
    static HWND w = nullptr;
    return w;
}

HWND viewer()
{
    HWND& w = viewer_window();
    if (!IsWindow(w))
        w = CreateWindowExA(0, "STATIC", "HTML Help", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, nullptr, nullptr);
    return w;
}

PlatformHelpCall& record(const char* api, HWND caller, LPCSTR file, UINT command, ULONG_PTR data)
{
    calls().push_back(PlatformHelpCall{api, caller, file ? file : "", command, data, "", false});
    return calls().back();
}

}  // namespace

HWND HtmlHelpA(HWND caller, LPCSTR file, UINT command, DWORD_PTR data)
{
    PlatformHelpCall& c = record("HtmlHelp", caller, file, command, data);
    if (command == HH_DISPLAY_TOPIC && data)
        c.topic = (LPCSTR)data;
    if (command == HH_CLOSE_ALL) {
        if (IsWindow(viewer_window()))
            DestroyWindow(viewer_window());
        c.succeeded = true;
        return nullptr;
    }
    c.succeeded = readable(help_file(c.file));
    return c.succeeded ? viewer() : nullptr;
}

BOOL WinHelpA(HWND caller, LPCSTR file, UINT command, ULONG_PTR data)
{
    PlatformHelpCall& c = record("WinHelp", caller, file, command, data);
    c.succeeded = command == HELP_QUIT || readable(c.file);
    return c.succeeded;
}

const std::vector<PlatformHelpCall>& platform_help_calls() { return calls(); }

void platform_clear_help_calls() { calls().clear(); }
