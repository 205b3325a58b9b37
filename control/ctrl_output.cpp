// ctrl_output.cpp - the control's user action and output methods: the
// chart into a host's context, onto the printer and the clipboard, into
// files of every format and into byte arrays.
//
// Each method checks its enumerated arguments first (vkErrorInvalidEnum,
// nothing done) and then asks the engine, whose answer it returns. An
// untrusted caller (IsUntrustedCaller: a page's script, or its parameters
// while they load) writes no file: the file methods answer false before
// anything else. Byte arrays come from the engine in
// two calls, the first for the size and the second into a block of
// exactly that size; the array holds what the second call wrote and never
// more than the block.
#include "ctrl.h"

#include "automation/enums.h"
#include "automation/errors.h"
#include "engine/qel3d_output.h"
#include "platform/kernel.h"

#include <cstring>

namespace {

void check_enum(QelEnum e, short value)
{
    if (!qel_enum_valid(e, value))
        qel_raise_error(vkErrorInvalidEnum, true);
}

// A handle that travelled as a 32-bit automation value.
HDC dc_of(LONG value) { return (HDC)(UINT_PTR)(ULONG)value; }

// The engine's bytes by the two-call protocol as VT_ARRAY | VT_UI1 with
// lower bound 0; VT_EMPTY when the engine has none, or memory runs out.
// `bytes(buffer, size)` is the engine's call.
template <class Bytes> VARIANT image_bytes(Bytes bytes)
{
    VARIANT out;
    VariantInit(&out);
    int need = bytes(nullptr, 0);
    if (need <= 0)
        return out;
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, (SIZE_T)need);
    if (!block)
        return out;
    void* data = GlobalLock(block);
    int got = data ? bytes(data, need) : 0;
    if (got > 0 && got <= need) {
        if (SAFEARRAY* a = SafeArrayCreateVector(VT_UI1, 0, (ULONG)got)) {
            void* to = nullptr;
            if (SUCCEEDED(SafeArrayAccessData(a, &to))) {
                std::memcpy(to, data, (size_t)got);
                SafeArrayUnaccessData(a);
                out.vt = VT_ARRAY | VT_UI1;
                out.parray = a;
            } else {
                SafeArrayDestroy(a);
            }
        }
    }
    if (data)
        GlobalUnlock(block);
    GlobalFree(block);
    return out;
}

}  // namespace

// {==== the user action
void CQel3dCtrl::CallAction(short action, LONG x, LONG y)
{
    check_enum(QelEnum::ActionConstants, action);
    // The engine keeps working on the graph after the events the action
    // fires; the control outlives a handler that lets go of it.
    struct Hold {
        CCmdTarget* self;
        explicit Hold(CCmdTarget* s) : self(s) { self->InternalAddRef(); }
        ~Hold() { self->InternalRelease(); }
    } hold(this);
    Qel3dCallAction(m_pGraph, action, x, y);
}
// }====

// {==== contexts, printer and clipboard
bool CQel3dCtrl::DrawToDC(LONG hdc, short format, short scale, LONG left, LONG top, LONG width, LONG height)
{
    check_enum(QelEnum::FormatConstants, format);
    check_enum(QelEnum::ScaleConstants, scale);
    return Qel3dDrawToDC(m_pGraph, dc_of(hdc), format, scale, left, top, width, height) != 0;
}

bool CQel3dCtrl::PrintChart(short format, short scale, LONG left, LONG top, LONG width, LONG height)
{
    check_enum(QelEnum::FormatConstants, format);
    check_enum(QelEnum::ScaleConstants, scale);
    return Qel3dPrint(m_pGraph, format, scale, left, top, width, height) != 0;
}

bool CQel3dCtrl::CopyToClipboard(short format)
{
    check_enum(QelEnum::FormatConstants, format);
    return m_hWnd && Qel3dCopyToClipboard(m_pGraph, format) != 0;
}
// }====

// {==== files
bool CQel3dCtrl::DrawToFile(LPCTSTR file, short format)
{
    if (IsUntrustedCaller())
        return false;
    check_enum(QelEnum::FormatConstants, format);
    return Qel3dDrawToFile(m_pGraph, file, format) != 0;
}

bool CQel3dCtrl::SaveImageAsJpeg(LPCTSTR file, LONG quality, bool gray, bool optimize, bool progressive)
{
    if (IsUntrustedCaller())
        return false;
    return Qel3dSaveJpeg(m_pGraph, file, quality, gray, optimize, progressive) != 0;
}

bool CQel3dCtrl::SaveImageAsPng(LPCTSTR file, bool interlace)
{
    if (IsUntrustedCaller())
        return false;
    return Qel3dSavePng(m_pGraph, file, interlace) != 0;
}
// }====

// {==== byte arrays
VARIANT CQel3dCtrl::SaveImageAsJpegBytes(LONG quality, bool gray, bool optimize, bool progressive)
{
    return image_bytes([&](void* buffer, int size) {
        return Qel3dSaveJpegBytes(m_pGraph, buffer, size, quality, gray, optimize, progressive);
    });
}

VARIANT CQel3dCtrl::SaveImageAsPngBytes(bool interlace)
{
    return image_bytes([&](void* buffer, int size) { return Qel3dSavePngBytes(m_pGraph, buffer, size, interlace); });
}

VARIANT CQel3dCtrl::SaveImageAsDibBytes()
{
    return image_bytes([&](void* buffer, int size) { return Qel3dSaveDibBytes(m_pGraph, buffer, size); });
}
// }====
