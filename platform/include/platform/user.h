// user.h - the window calls of the platform layer: device contexts of
// windows and of the screen, and (as the window layer grows) windows,
// classes, messages, painting and input.
#pragma once

#include "platform/types.h"

// GetDC(NULL) answers a context of the whole screen.
HDC      GetDC(HWND wnd);
int      ReleaseDC(HWND wnd, HDC dc);
