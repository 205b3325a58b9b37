// names_tables_test.cpp - the enumerated name tables: names to values and
// back for every type, the resource lookup, and localised user names
// loaded from a fixture language module. Localised names load once per
// process, so each localisation test expects a process of its own (ctest
// runs every test alone).
#include "common/temp_path.h"
#include "core/enum_names.h"
#include "core/graph.h"

#include "engine/qel3d.h"
#include "platform/kernel.h"
#include "platform/kernel_module.h"
#include "platform/user.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <set>
#include <string>

namespace {

const int enum_types[] = { 6, 13, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76, 77, 78,
                           79, 80, 81, 82, 83, 84 };

int table_length(const Qel3dEnumName* t)
{
    int n = 0;
    while (t[n].name[0])
        n++;
    return n;
}

std::string fixture_path(const char* name)
{
    return test_temp_path(name);
}

// A graph whose resource module is a fixture module holding `strings`.
Qel3dGraph* graph_with_module(const char* file, const std::map<UINT, std::string>& strings)
{
    PlatformModuleDesc desc;
    desc.strings = strings;
    std::string path = fixture_path(file), error;
    EXPECT_TRUE(platform_write_module(path.c_str(), desc, &error)) << error;
    Qel3dGraph* graph = Qel3dCreateGraph();
    graph->resource_module = LoadLibraryA(path.c_str());
    EXPECT_NE(graph->resource_module, nullptr);
    return graph;
}

const char* user_name(int type, int value)
{
    const Qel3dEnumName* t = Qel3dTypeEnumNames(type);
    int n = table_length(t);
    for (int i = n / 2; i < n; i++)
        if (t[i].value == value)
            return t[i].name;
    return nullptr;
}

}  // namespace

// Every name of every table reads as its value, and every value finds its
// internal name, which stands in the first half of the table.
TEST(NamesTables, EveryTypeRoundTripsNameValueName) {
    for (int type : enum_types) {
        SCOPED_TRACE(type);
        const Qel3dEnumName* t = Qel3dTypeEnumNames(type);
        ASSERT_NE(t, nullptr);
        int n = table_length(t);
        ASSERT_EQ(n % 2, 0);
        std::set<int> values;
        for (int i = 0; i < n / 2; i++) {
            EXPECT_EQ(t[i].string_id, 0) << t[i].name;
            EXPECT_EQ(t[i].value, t[i + n / 2].value) << t[i].name;
            values.insert(t[i].value);
        }
        EXPECT_EQ((int)values.size(), n / 2);
        for (int i = 0; i < n; i++) {
            int value = -99;
            EXPECT_GE(enum_value_of_name(t[i].name, type, &value), 0) << t[i].name;
            EXPECT_EQ(value, t[i].value) << t[i].name;
            const Qel3dEnumName* e = find_enum_entry(t[i].value, type);
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e, &t[i % (n / 2)]) << t[i].name;
            EXPECT_TRUE(enum_value_valid(type, t[i].value));
        }
        // The fallback is one of the type's values.
        EXPECT_TRUE(values.count(t[n].value)) << "fallback " << t[n].value;
    }
}

TEST(NamesTables, LookupsByNameFollowTableOrderAndIgnoreCase) {
    const Qel3dEnumName* lpat = Qel3dTypeEnumNames(73);
    int value = 0;
    EXPECT_EQ(find_enum_name("solid", lpat, &value), 8);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(find_enum_name("lpatsolid", lpat, &value), 1);
    EXPECT_EQ(value, 2);
    value = 0;
    EXPECT_EQ(find_enum_name("Solidly", lpat, &value), -1);
    EXPECT_EQ(value, 2);   // the table's fallback
    EXPECT_EQ(find_enum_name(nullptr, lpat, &value), -1);
    EXPECT_EQ(enum_value_of_name("bEvEl", 70, &value), 19);
    EXPECT_EQ(value, 9);
    value = 42;
    EXPECT_EQ(enum_value_of_name("Solid", 7, &value), -1);   // no table: untouched
    EXPECT_EQ(value, 42);
    EXPECT_EQ(enum_value_of_name("Solid", 73, nullptr), -1);
}

TEST(NamesTables, ResourceIdsFindTheirTypesTable) {
    struct Case { int id; int type; };
    const Case cases[] = { { 73 << 8 | 0, 73 }, { 82 << 8 | 3, 82 }, { 6 << 8 | 1, 6 },
                           { 64 << 8 | 2, 64 }, { 2 << 8 | 0, 0 }, { 85 << 8 | 0, 0 },
                           { 7 << 8 | 5, 0 }, { -1, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Qel3dResourceEnumNames(c.id), c.type ? Qel3dTypeEnumNames(c.type) : nullptr);
    }
    EXPECT_EQ(Qel3dTypeEnumNames(2), nullptr);
    EXPECT_EQ(Qel3dTypeEnumNames(85), nullptr);
    EXPECT_EQ(find_enum_entry(1, 85), nullptr);
    // A value outside the table finds the first entry, whose value differs.
    EXPECT_EQ(find_enum_entry(12, 70), Qel3dTypeEnumNames(70));
    EXPECT_FALSE(enum_value_valid(70, 12));
}

// The localised texts replace the user names carrying their ids, in every
// table (6077 serves two), once per process; internal names stay.
TEST(NamesTables, LocalisedNamesLoadOnceFromTheModule) {
    Qel3dGraph* graph = graph_with_module("german.dll", { { 6000, "probe" }, { 6045, "Durchgezogen" },
                                                          { 6077, "Keine" }, { 6029, "Gitter" } });
    EXPECT_EQ(enum_names_users(), 0);
    EXPECT_EQ(load_enum_names(graph), 0);
    EXPECT_EQ(enum_names_users(), 1);
    EXPECT_STREQ(user_name(73, 2), "Durchgezogen");
    EXPECT_STREQ(user_name(83, 0), "Keine");
    EXPECT_STREQ(user_name(84, 3), "Keine");
    EXPECT_STREQ(user_name(6, 1), "Gitter");
    EXPECT_STREQ(user_name(73, 3), "LongDash");   // no text: built-in name
    EXPECT_STREQ(user_name(83, 1), "2D");         // no string id
    int value = 0;
    EXPECT_EQ(enum_value_of_name("durchgezogen", 73, &value), 8);
    EXPECT_EQ(value, 2);
    EXPECT_EQ(enum_value_of_name("Solid", 73, &value), -1);
    EXPECT_EQ(enum_value_of_name("LpatSolid", 73, &value), 1);
    EXPECT_STREQ(find_enum_entry(2, 73)->name, "LpatSolid");

    Qel3dGraph* other = graph_with_module("french.dll", { { 6000, "probe" }, { 6045, "Continu" } });
    EXPECT_EQ(load_enum_names(other), 0);
    EXPECT_STREQ(user_name(73, 2), "Durchgezogen");
    EXPECT_EQ(enum_names_users(), 2);
    Qel3dDestroyGraph(other);
    EXPECT_EQ(enum_names_users(), 1);
    Qel3dDestroyGraph(graph);
    EXPECT_EQ(enum_names_users(), 0);
    EXPECT_STREQ(user_name(73, 2), "Durchgezogen");   // loaded names stay
}

TEST(NamesTables, ModuleWithoutProbeKeepsBuiltInNames) {
    Qel3dGraph* graph = graph_with_module("noprobe.dll", { { 6045, "Durchgezogen" } });
    EXPECT_EQ(load_enum_names(graph), 0);
    EXPECT_STREQ(user_name(73, 2), "Solid");
    Qel3dGraph* bare = Qel3dCreateGraph();
    EXPECT_EQ(load_enum_names(bare), 0);   // no module at all
    EXPECT_STREQ(user_name(73, 2), "Solid");
    Qel3dDestroyGraph(bare);
    Qel3dDestroyGraph(graph);
}

// Texts that overflow the pool change nothing; a later module that fits
// still loads.
TEST(NamesTables, OverflowingTextsKeepBuiltInNames) {
    std::map<UINT, std::string> big;
    for (UINT id = 6000; id <= 6077; id++)
        big[id] = std::string(79, 'x');
    Qel3dGraph* graph = graph_with_module("big.dll", big);
    EXPECT_EQ(load_enum_names(graph), 1);
    for (int type : enum_types) {
        const Qel3dEnumName* t = Qel3dTypeEnumNames(type);
        for (int i = 0; t[i].name[0]; i++)
            EXPECT_NE(t[i].name, big[6001]) << type;
    }
    EXPECT_STREQ(user_name(73, 2), "Solid");
    EXPECT_STREQ(user_name(70, 9), "Bevel");
    Qel3dGraph* fits = graph_with_module("fits.dll", { { 6000, "probe" }, { 6028, "Fase" } });
    EXPECT_EQ(load_enum_names(fits), 0);
    EXPECT_STREQ(user_name(70, 9), "Fase");
    Qel3dDestroyGraph(fits);
    Qel3dDestroyGraph(graph);
}

// Attaching a window is what loads the names for a graph; destroying the
// graph gives its use back.
TEST(NamesTables, AttachingAWindowLoadsTheNames) {
    WNDCLASSA wc = {};
    wc.lpfnWndProc = DefWindowProcA;
    wc.cbWndExtra = 8;
    wc.lpszClassName = "NamesTablesWindow";
    RegisterClassA(&wc);
    HWND window = CreateWindowExA(0, "NamesTablesWindow", "chart", WS_OVERLAPPED, 0, 0, 100, 80,
                                  nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    Qel3dGraph* graph = graph_with_module("attach.dll", { { 6000, "probe" }, { 6040, "Balken" } });
    ASSERT_EQ(Qel3dAttachWindow(graph, window), 1);
    EXPECT_EQ(enum_names_users(), 1);
    EXPECT_STREQ(user_name(77, 1), "Balken");
    int value = 0;
    EXPECT_EQ(Qel3dReadValueText(77, "balken", &value, 0), (int)sizeof(int));
    EXPECT_EQ(value, 1);
    Qel3dDestroyGraph(graph);
    EXPECT_EQ(enum_names_users(), 0);
}
