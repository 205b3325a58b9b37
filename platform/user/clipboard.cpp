// clipboard.cpp - the process's one clipboard: open, empty, set, get.
//
// The clipboard owns the data it holds and frees it when it is emptied or
// a format is set again: graphics objects (bitmaps, palettes, enhanced
// metafiles) by dropping their handle, global blocks with GlobalFree, and
// for CF_METAFILEPICT also the metafile inside the block. It is open to
// one opener at a time; everything but IsClipboardFormatAvailable and
// CountClipboardFormats needs it open.
#include "window_p.h"

#include <cstdlib>
#include <map>

namespace {

struct Clipboard {
    bool   open = false;
    HWND   opener = nullptr;           // borrowed; may be NULL
    HWND   owner = nullptr;            // who emptied it last
    std::map<UINT, HANDLE> data;       // owned, by format
};

Clipboard& board()
{
    static Clipboard c;
    return c;
}

// A graphics object the clipboard holds goes with its handle.
void release_gdi(HANDLE h)
{
    if (plat::GdiObject* o = plat::handle_get(h)) {
        plat::handle_drop(o);
        plat::obj_unref(o);
    }
}

void release(UINT format, HANDLE h)
{
    if (!h)
        return;
    switch (format) {
    case CF_BITMAP:
    case CF_PALETTE:
    case CF_ENHMETAFILE:
        release_gdi(h);
        return;
    case CF_METAFILEPICT:
        if (auto* pict = (METAFILEPICT*)GlobalLock(h)) {
            if (GlobalSize(h) >= sizeof(METAFILEPICT))
                release_gdi(pict->hMF);
            GlobalUnlock(h);
        }
        break;
    }
    GlobalFree(h);
}

void release_all()
{
    for (auto& [format, h] : board().data)
        release(format, h);
    board().data.clear();
}

}  // namespace

using namespace plat;

BOOL OpenClipboard(HWND owner)
{
    if (owner && !win_get(owner))
        return user_fail(ERROR_INVALID_WINDOW_HANDLE, FALSE);
    Clipboard& c = board();
    if (c.open)
        return user_fail(ERROR_ACCESS_DENIED, FALSE);
    static bool registered = false;
    if (!registered) {
        registered = true;
        // data left at exit goes while the kernel and graphics tables still exist
        std::atexit(release_all);
    }
    c.open = true;
    c.opener = owner;
    return TRUE;
}

BOOL CloseClipboard()
{
    Clipboard& c = board();
    if (!c.open)
        return user_fail(ERROR_CLIPBOARD_NOT_OPEN, FALSE);
    c.open = false;
    c.opener = nullptr;
    return TRUE;
}

BOOL EmptyClipboard()
{
    Clipboard& c = board();
    if (!c.open)
        return user_fail(ERROR_CLIPBOARD_NOT_OPEN, FALSE);
    release_all();
    c.owner = c.opener;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data)
{
    Clipboard& c = board();
    if (!c.open)
        return user_fail(ERROR_CLIPBOARD_NOT_OPEN, (HANDLE) nullptr);
    if (format == 0)
        return user_fail(ERROR_INVALID_PARAMETER, (HANDLE) nullptr);
    auto it = c.data.find(format);
    if (it != c.data.end() && it->second != data)
        release(format, it->second);
    c.data[format] = data;
    return data;
}

HANDLE GetClipboardData(UINT format)
{
    Clipboard& c = board();
    if (!c.open)
        return user_fail(ERROR_CLIPBOARD_NOT_OPEN, (HANDLE) nullptr);
    auto it = c.data.find(format);
    return it == c.data.end() ? nullptr : it->second;
}

BOOL IsClipboardFormatAvailable(UINT format) { return board().data.count(format) != 0; }

int CountClipboardFormats() { return (int)board().data.size(); }

HWND GetClipboardOwner()
{
    HWND o = board().owner;
    return win_get(o) ? o : nullptr;
}
