// Language modules found by locale, and version information of a module.
// Each test writes its own small fixture modules into a folder of its own.
#include "common/temp_path.h"
#include "core/graph_ops.h"

#include "platform/kernel.h"
#include "platform/kernel_module.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// A fresh, empty folder under the test scratch directory.
std::string fixture_folder(const char* name)
{
    std::string dir = test_temp_path(std::string("utility_module_") + name);
    // Modules left by an earlier run would otherwise be found by the search and change the outcome
    // of cases such as "none".
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes a module holding string 6000 = probe (and version info if asked).
void write_module(const std::string& path, const char* probe, bool version = false)
{
    // With a null probe the module has no string 6000, and probe_of gives an empty text for it.
    PlatformModuleDesc desc;
    if (probe)
        desc.strings[6000] = probe;
    if (version) {
        desc.has_version = true;
        // Each 32-bit word packs two numbers, the high half first: 8 << 16 | 1 is version 8.1, and
        // the next word holds build 7 and revision 3.
        desc.fixed.dwFileVersionMS = 8 << 16 | 1;
        desc.fixed.dwFileVersionLS = 7 << 16 | 3;
        desc.version_strings = {
            { "040904E4", "ProductName", "Chart 3D" },
            { "040904E4", "ProductVersion", "8.1.7" },
            { "040904E4", "LegalCopyright", "(c) Someone" },
        };
    }
    std::string error;
    // A failed ASSERT leaves only this helper; the calling test goes on without the module.
    ASSERT_TRUE(platform_write_module(path.c_str(), desc, &error)) << error;
}

// Tells which module a handle stands for, since the fixtures differ in string 6000. LoadStringA
// returns 0 when the string is missing.
std::string probe_of(HINSTANCE module)
{
    char text[64];
    return LoadStringA(module, 6000, text, sizeof text) > 0 ? text : "";
}

struct SatelliteCase {
    const char* name;                 // fixture folder
    LANGID      lang;
    // Null entries are skipped when the folder is filled.
    const char* present[3];           // language modules in the folder
    const char* expect;               // probe of the module found
};

}  // namespace

TEST(UtilityModule, LanguageModuleFoundByLocaleWithItsFallbacks) {
    // The cases fix the search order: the locale's own three letters, then two letters, then the
    // three letters of the primary language, then the module itself. Swiss German 0x0807 takes DES
    // before DE and DE before DEU; with only DEU there it takes that, because it shares primary
    // language 0x07 with 0x0407. A French module is no match for German, so "own" comes back.
    const SatelliteCase cases[] = {
        { "german", 0x0407, { "DEU", "DE", nullptr }, "DEU" },
        { "swiss_two_letters", 0x0807, { "DE", "DEU", nullptr }, "DE" },
        { "swiss_primary", 0x0807, { "DEU", nullptr, nullptr }, "DEU" },
        { "swiss_own", 0x0807, { "DES", "DE", "DEU" }, "DES" },
        { "none", 0x0807, { nullptr, nullptr, nullptr }, "own" },
        { "other_language", 0x0407, { "FRA", nullptr, nullptr }, "own" },
    };
    for (const SatelliteCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string dir = fixture_folder(c.name);
        write_module(dir + "/chart.ocx", "own");
        for (const char* abbrev : c.present)
            if (abbrev)
                write_module(dir + "/chart" + abbrev + ".dll", abbrev);
        HMODULE own = LoadLibraryA((dir + "/chart.ocx").c_str());
        ASSERT_NE(own, nullptr);
        HINSTANCE found = find_satellite_module(own, c.lang, nullptr);
        EXPECT_EQ(probe_of(found), c.expect);
        // When nothing matches, the search returns the handle it was given. Freeing that here as
        // well would release it twice for a single LoadLibraryA.
        if (found != own)
            FreeLibrary(found);
        FreeLibrary(own);
    }
}

TEST(UtilityModule, BaseNameGivenReplacesTheModulesOwnName) {
    std::string dir = fixture_folder("base_name");
    write_module(dir + "/chart.ocx", "own");
    write_module(dir + "/qel3dDEU.dll", "qel3d DEU");
    HMODULE own = LoadLibraryA((dir + "/chart.ocx").c_str());
    // The given base name is joined with the language letters, so qel3dDEU.dll is found in the
    // folder of chart.ocx; without it the search would look for chartDEU.dll.
    HINSTANCE found = find_satellite_module(own, 0x0407, "qel3d");
    EXPECT_EQ(probe_of(found), "qel3d DEU");
    FreeLibrary(found);
    FreeLibrary(own);
}

TEST(UtilityModule, UserLanguageWhenNoneIsGiven) {
    std::string dir = fixture_folder("user_language");
    write_module(dir + "/chart.ocx", "own");
    write_module(dir + "/chartDEU.dll", "DEU");
    HMODULE own = LoadLibraryA((dir + "/chart.ocx").c_str());
    platform_set_user_lang_id(0x0407);
    // Language 0 asks for the user's language, which was just set to German.
    HINSTANCE found = find_satellite_module(own, 0, nullptr);
    // Undone at once so that the setting does not reach later tests.
    platform_set_user_lang_id(0);
    EXPECT_EQ(probe_of(found), "DEU");
    FreeLibrary(found);
    FreeLibrary(own);
    EXPECT_EQ(find_satellite_module(nullptr, 0x0407, nullptr), nullptr);
}

TEST(UtilityModule, GraphWithoutLanguageModuleKeepsItsOwnAndNeverFreesIt) {
    std::string dir = fixture_folder("graph_own");
    write_module(dir + "/qel3d.dll", "own");
    // From here GetModuleHandleA(nullptr) stands for this fixture, which is the module the graph
    // falls back on.
    platform_set_program_module_file((dir + "/qel3d.dll").c_str());
    platform_set_user_lang_id(0x0407);
    // The baseline is taken before the graph exists; after destruction the count must be back at
    // this number, neither higher (a leak) nor lower (the program's own module freed).
    int live = platform_live_modules();
    Qel3dGraph* g = Qel3dCreateGraph();
    HINSTANCE module = Qel3dGetResourceModule(g);
    EXPECT_EQ(module, GetModuleHandleA(nullptr));
    EXPECT_EQ(probe_of(module), "own");
    Qel3dDestroyGraph(g);
    EXPECT_EQ(platform_live_modules(), live);
    EXPECT_EQ(Qel3dGetResourceModule(nullptr), nullptr);

    // With a language module present, the graph loads it and frees it.
    write_module(dir + "/qel3dDEU.dll", "DEU");
    g = Qel3dCreateGraph();
    EXPECT_EQ(probe_of(Qel3dGetResourceModule(g)), "DEU");
    // The language module is the one extra load, owned by the graph until it is destroyed.
    EXPECT_EQ(platform_live_modules(), live + 1);
    Qel3dDestroyGraph(g);
    EXPECT_EQ(platform_live_modules(), live);
    platform_set_user_lang_id(0);
    platform_set_program_module_file(nullptr);
}

TEST(UtilityModule, VersionInformationOfAModule) {
    std::string dir = fixture_folder("version");
    // This module has version information but no string; plain.dll is the reverse.
    write_module(dir + "/versioned.dll", nullptr, true);
    write_module(dir + "/plain.dll", "no version");
    HMODULE versioned = LoadLibraryA((dir + "/versioned.dll").c_str());
    HMODULE plain = LoadLibraryA((dir + "/plain.dll").c_str());

    Qel3dVersionInfo info = {};
    ASSERT_NE(Qel3dGetVersionInfo(versioned, &info), 0);
    EXPECT_EQ(info.major, 8);
    EXPECT_EQ(info.minor, 1);
    EXPECT_EQ(info.build, 7);
    EXPECT_EQ(info.revision, 3);
    EXPECT_STREQ(info.product_name, "Chart 3D");
    // The text comes from the module's string table and is not built from the four numbers, which
    // would also show revision 3.
    EXPECT_STREQ(info.product_version, "8.1.7");
    EXPECT_STREQ(info.legal_copyright, "(c) Someone");
    EXPECT_STREQ(info.legal_copyright2, "");   // missing: empty
    // The record owns its strings. Freeing also sets the pointers to null, so no stale pointer
    // stays in the record.
    Qel3dFreeVersionInfo(&info);
    EXPECT_EQ(info.product_name, nullptr);
    EXPECT_EQ(info.legal_copyright2, nullptr);

    // Without version information the record stays as it was.
    Qel3dVersionInfo untouched = {};
    // A marker that would be lost if a failed call cleared or filled the record.
    untouched.major = 42;
    EXPECT_EQ(Qel3dGetVersionInfo(plain, &untouched), 0);
    EXPECT_EQ(untouched.major, 42);
    EXPECT_EQ(untouched.product_name, nullptr);
    EXPECT_EQ(Qel3dGetVersionInfo(nullptr, nullptr), 0);
    Qel3dFreeVersionInfo(nullptr);
    FreeLibrary(versioned);
    FreeLibrary(plain);
}

TEST(UtilityModule, EnginesOwnVersionComesFromItsModuleDescription) {
    std::string dir = fixture_folder("engine_own");
    std::string module = dir + "/qel3d.dll";
    std::string error;
    // Builds the module from the engine's text description in the source tree, so a change to the
    // product name or version there must be followed here.
    ASSERT_TRUE(platform_build_module(QEL3D_SOURCE_DIR "/engine/resources/qel3d_module.txt",
                                      module.c_str(), &error)) << error;
    platform_set_program_module_file(module.c_str());
    Qel3dVersionInfo info = {};
    // The null handle means the program's module, which has just been pointed at the file built
    // above.
    ASSERT_NE(Qel3dGetVersionInfo(GetModuleHandleA(nullptr), &info), 0);
    EXPECT_STREQ(info.product_name, "Quendravolix Chart 8.0 3D");
    EXPECT_EQ(info.major, 8);
    EXPECT_EQ(info.minor, 0);
    Qel3dFreeVersionInfo(&info);
    platform_set_program_module_file(nullptr);
}
