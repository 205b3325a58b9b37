// url_load.h - loading a file from a URL, as the data object and the
// contour levels do: the URL's content is copied into a temporary file of
// the user's temporary folder (prefix "zem"), which a loader reads and
// which is deleted afterwards.
//
// The untrusted rule holds here (automation/safety.h): under it only http:
// and https: URLs are read. A network failure answers false; the
// exception's text is fetched and let go.
#pragma once

#include "platform/framework/cstring.h"

#include <functional>

// False for an empty URL, a URL the rule refuses, a download that fails
// or cannot be written; else what `load` answers for the downloaded file.
bool qel_load_url(LPCTSTR url, bool untrusted, const std::function<bool(const char* path)>& load);
