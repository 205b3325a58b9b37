// registry_fuzz.cpp - the registry file reader on arbitrary text: it must
// refuse or accept without crashing, and what it accepts must write out
// and read back to the same text.
#include "com/registry_p.h"

#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text(reinterpret_cast<const char*>(data), size);
    plat::RegTree tree;
    if (!plat::registry_parse(text, &tree))
        return 0;
    std::string once = plat::registry_format(tree);
    plat::RegTree again;
    if (!plat::registry_parse(once, &again) || plat::registry_format(again) != once)
        std::abort();
    return 0;
}
