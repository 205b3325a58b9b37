// language_module_fuzz.cpp - libFuzzer target for the module-file reader
// (language modules and the engine's own module).
//
// The input is a module file: it is loaded, its strings are looked up, and
// its version information is read as an About page reads it, through the
// engine. A module is checked whole when it loads, so every later lookup
// must stay inside it.
#include "engine/qel3d.h"
#include "platform/kernel.h"

#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* path = fuzz_input_file(data, size);
    if (HMODULE module = LoadLibraryA(path)) {
        // the ids a language module holds: the probe, names, the last id
        const UINT ids[] = { 0, 1, 6000, 6001, 6100, 65535 };
        char text[64];
        for (UINT id : ids)
            LoadStringA(module, id, text, sizeof text);
        Qel3dVersionInfo info;
        if (Qel3dGetVersionInfo(module, &info))
            Qel3dFreeVersionInfo(&info);
        FreeLibrary(module);
    }
    return 0;
}
