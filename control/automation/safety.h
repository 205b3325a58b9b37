// safety.h - object safety of the control and its data objects, and the
// one rule for what an untrusted caller may make them read.
//
// IObjectSafety: both options (untrusted caller, untrusted data) are
// supported; a request sets every option its mask names with its enabled
// bit, and succeeds only when afterwards every option the mask names is as
// requested (options are never cleared once set).
//
// The untrusted rule: an object (or the control it belongs to) marked safe
// for scripting, or one loading its persisted properties while marked safe
// for initialising, is driven by a page's script or PARAM. Then it reads
// no local file and no URL of a scheme other than http: and https:, so
// that nothing on the machine reaches the chart and, through the object
// model, the script. Writes are refused on their own terms (Save and the
// like answer False when marked safe for scripting).
#pragma once

#include "platform/ole.h"

// IObjectSafety's GetInterfaceSafetyOptions over an object's two flags.
HRESULT qel_get_safety(BOOL for_caller, BOOL for_data, DWORD* supported, DWORD* enabled);
// IObjectSafety's SetInterfaceSafetyOptions: sets the flags the request names.
HRESULT qel_set_safety(BOOL* for_caller, BOOL* for_data, DWORD mask, DWORD enabled);

// Whether the untrusted rule holds: safe for scripting, or loading
// persisted properties while safe for initialising (the flags of the
// object and of its control together).
bool qel_untrusted(BOOL for_caller, BOOL for_data, bool loading_properties);
// Whether `url` may be read: always when trusted; under the rule only
// http: and https: URLs (case ignored).
bool qel_may_read_url(const char* url, bool untrusted);
