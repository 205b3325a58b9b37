// safety.cpp - object safety and the untrusted rule (see safety.h).
#include "automation/safety.h"

#include <cstring>
#include <strings.h>

namespace {

// The options a request may name; any mask bit outside them makes qel_set_safety fail before it
// touches a flag.
constexpr DWORD kKnown = INTERFACESAFE_FOR_UNTRUSTED_CALLER | INTERFACESAFE_FOR_UNTRUSTED_DATA;

DWORD enabled_of(BOOL for_caller, BOOL for_data)
{
    return (for_caller ? INTERFACESAFE_FOR_UNTRUSTED_CALLER : 0) | (for_data ? INTERFACESAFE_FOR_UNTRUSTED_DATA : 0);
}

bool has_scheme(const char* url, const char* scheme)
{
    size_t n = strlen(scheme);
    return strncasecmp(url, scheme, n) == 0;
}

}  // namespace

HRESULT qel_get_safety(BOOL for_caller, BOOL for_data, DWORD* supported, DWORD* enabled)
{
    if (!supported || !enabled)
        return E_POINTER;
    *supported = kKnown;
    *enabled = enabled_of(for_caller, for_data);
    return S_OK;
}

HRESULT qel_set_safety(BOOL* for_caller, BOOL* for_data, DWORD mask, DWORD enabled)
{
    if (mask == 0 || (mask & ~kKnown))
        return E_FAIL;
    DWORD on = mask & enabled;
    if (on & INTERFACESAFE_FOR_UNTRUSTED_CALLER)
        *for_caller = TRUE;
    if (on & INTERFACESAFE_FOR_UNTRUSTED_DATA)
        *for_data = TRUE;
    // Flags are only ever raised, so with the caller flag already TRUE, a mask naming it with its
    // enabled bit 0 gives `on` 0 against a set bit: E_FAIL, flag unchanged.
    return (enabled_of(*for_caller, *for_data) & mask) == on ? S_OK : E_FAIL;
}

bool qel_untrusted(BOOL for_caller, BOOL for_data, bool loading_properties)
{
    return for_caller || (for_data && loading_properties);
}

bool qel_may_read_url(const char* url, bool untrusted)
{
    if (!untrusted)
        return true;
    // A null `url` is refused here, yet passes above when trusted.
    return url && (has_scheme(url, "http:") || has_scheme(url, "https:"));
}
