// resource_module.cpp - finding the language module of the engine.
//
// Localised texts live in language modules beside the engine's own module,
// named after its base name and the abbreviated language name
// (qel3dDEU.dll), with the two-letter name (qel3dDE.dll) and then the
// primary language's default variant as fallbacks. A language module is a
// data file; loading one never runs code. Invariant: a graph's resource
// module is either its own module instance (never freed by the graph) or a
// language module the graph loaded and frees on detach.
#include "graph_ops.h"

#include "platform/kernel.h"
#include "platform/user.h"

#include <cstring>

namespace {

// Room for an abbreviated language name: three letters and the terminator.
constexpr int ABBREV_SIZE = 4;

// Loads <folder of path><base name><abbrev>.dll, then with only the first
// two letters of abbrev; NULL when neither loads or a name would not fit.
HMODULE load_satellite(const char* path, const char* base_name, const char* abbrev)
{
    const char* slash = strrchr(path, '/');
    const char* backslash = strrchr(path, '\\');
    const char* sep = slash > backslash ? slash : backslash;
    size_t folder = sep ? (size_t)(sep - path + 1) : 0;
    const char* file = path + folder;
    size_t base = base_name ? strlen(base_name) : strcspn(file, ".");
    const char* base_text = base_name ? base_name : file;
    for (size_t letters = strlen(abbrev);; letters = 2) {
        char name[MAX_PATH + 1];
        size_t len = folder + base + letters + 4;
        if (len > MAX_PATH)
            return nullptr;
        memcpy(name, path, folder);
        memcpy(name + folder, base_text, base);
        memcpy(name + folder + base, abbrev, letters);
        memcpy(name + folder + base + letters, ".dll", 5);
        HMODULE module = LoadLibraryA(name);
        if (module || letters < 3)
            return module;
    }
}

bool abbreviated_name(LANGID lang, char* abbrev)
{
    return GetLocaleInfoA(MAKELCID(lang, SORT_DEFAULT), LOCALE_SABBREVLANGNAME, abbrev,
                          ABBREV_SIZE) > 0;
}

}  // namespace

HINSTANCE find_satellite_module(HINSTANCE module, LANGID lang, const char* base_name)
{
    if (!module)
        return nullptr;
    char path[MAX_PATH + 1];
    DWORD n = GetModuleFileNameA(module, path, sizeof path);
    if (n == 0 || n >= sizeof path - 1)
        return module;
    if (lang == 0)
        lang = LANG_USER_DEFAULT;
    char abbrev[ABBREV_SIZE];
    if (!abbreviated_name(lang, abbrev))
        return module;
    if (HMODULE found = load_satellite(path, base_name, abbrev))
        return found;
    LANGID primary = (LANGID)((lang & 0x3FF) | 0x400);
    if (primary == lang)
        return module;
    char primary_abbrev[ABBREV_SIZE];
    if (!abbreviated_name(primary, primary_abbrev) || strncmp(primary_abbrev, abbrev, 3) == 0)
        return module;
    HMODULE found = load_satellite(path, base_name, primary_abbrev);
    return found ? found : module;
}

HINSTANCE Qel3dGetResourceModule(Qel3dGraph* graph)
{
    if (!graph)
        return nullptr;
    if (!graph->resource_module)
        graph->resource_module = find_satellite_module(graph->instance, 0, nullptr);
    return graph->resource_module;
}

HINSTANCE window_resource_module(Qel3dGraph* graph)
{
    if (!graph->instance && graph->window)
        graph->instance = (HINSTANCE)GetWindowLongPtrA(graph->window, GWLP_HINSTANCE);
    return Qel3dGetResourceModule(graph);
}

void free_resource_module(Qel3dGraph* graph)
{
    if (graph->resource_module && graph->resource_module != graph->instance)
        FreeLibrary(graph->resource_module);
    graph->resource_module = nullptr;
}
