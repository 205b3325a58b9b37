// Bad ids and bad values: no crash, a clear result, and no other resource
// touched.
#include "resource_test_util.h"

#include "core/resource_table.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

using namespace restest;

namespace {

// Every int and double resource of the graph, read through the getter.
std::vector<double> snapshot(Qel3dGraph* g)
{
    std::vector<double> values;
    int n = 0;
    const Qel3dResourceRow* rows = resource_rows(&n);
    for (int i = 0; i < n; i++) {
        // The type sits above the low eight bits of an id and the index inside them: 7 << 8 | 22
        // is 1814, and 1814 >> 8 gives 7 again.
        int type = rows[i].id >> 8;
        // Label rows are left out because the graph getter refuses them. A label changed by
        // mistake does not show here and has to be checked through the label's own getter.
        if (rows[i].record != QEL3D_GRAPH_RECORD)
            continue;
        // Numbers go in by value, pointers only as null (0) or set (1), so a single vector
        // comparison covers them all.
        if (type == 7)
            values.push_back(get_double(g, rows[i].id));
        else if (find_type_row(type)->member == QEL3D_KIND_INT)
            values.push_back(get_int(g, rows[i].id));
        else
            values.push_back(get_ptr(g, rows[i].id) != nullptr);
    }
    return values;
}

}  // namespace

TEST(ResourceBadInput, IdsNamingNoResourceChangeNothing) {
    Qel3dGraph* g = Qel3dCreateGraph();
    // DEBUG is a graph resource with its own entry in the snapshot, so it is switched on before
    // the first snapshot is taken.
    Qel3dSetValues(g, DEBUG, 1, 0);
    take_changes(g);
    const std::vector<double> before = snapshot(g);
    MessageLog log;
    // Accepted types whose index names no resource, or that have no rows.
    const int ints[] = { 1 << 8 | 29, 1 << 8 | 255, 4 << 8 | 19, 10 << 8, 13 << 8 | 4,
                         17 << 8 | 20, 64 << 8 | 3, 84 << 8 | 3, 11 << 8 | 13 };
    for (int id : ints) {
        SCOPED_TRACE(testing::Message() << "id=0x" << std::hex << id);
        log.clear();
        EXPECT_EQ(Qel3dSetValues(g, id, 1, 0), 1);   // the list goes on
        EXPECT_TRUE(log.contains("Error in set_resource: Unknown resource"));
        // The slot starts at 77 so that the zero can only come from the getter, which clears the
        // target for an unknown index.
        int v = 77;
        Qel3dGetValues(g, id, &v, 0);
        EXPECT_EQ(v, 0);
    }
    // A variadic call reads its argument by the type in the id, so these types need a real double
    // or pointer here and cannot join the int loop above.
    Qel3dSetValues(g, 7 << 8 | 22, 5.0, 0);
    Qel3dSetValues(g, 14 << 8 | 12, "text", 0);
    Qel3dSetValues(g, 21 << 8 | 6, "file", 0);
    EXPECT_EQ(snapshot(g), before);
    EXPECT_EQ(take_changes(g), 0);
    Qel3dDestroyGraph(g);
}

TEST(ResourceBadInput, TypesNoEntryPointTakesEndTheList) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dText* t = Qel3dCreateText(g);
    Qel3dSetValues(g, DEBUG, 1, 0);
    const std::vector<double> before = snapshot(g);
    MessageLog log;
    // Shifted down by eight, 5 gives type 0 and 0x10000 | XROTATION gives 256 + 7 = 263. Masking
    // the type to one byte would let the latter pass as XROTATION itself.
    const int ids[] = { 5, 22 << 8, 63 << 8 | 1, 73 << 8, 82 << 8, 85 << 8, 255 << 8,
                        0x10000 | XROTATION, -1, INT_MIN };
    for (int id : ids) {
        SCOPED_TRACE(testing::Message() << "id=0x" << std::hex << id);
        EXPECT_EQ(Qel3dSetValues(g, id, 1, XROTATION, 1.0, 0), 0);
        EXPECT_EQ(Qel3dTextSetValues(t, id, 1, TEXT_OFFSET_X, 9, 0), 0);
        log.clear();
        // Unlike an unknown index, an unknown type leaves both targets alone: the bad pair is not
        // cleared and the XROTATION pair behind it is not reached, so d keeps its 5.
        double d = 5;
        EXPECT_EQ(Qel3dGetValues(g, id, &d, XROTATION, &d, 0), 0);
        EXPECT_EQ(d, 5.0);
        EXPECT_TRUE(log.contains("get_resource: Unknown resource type"));
        EXPECT_TRUE(log.contains("Qel3dGetValues: Unknown resource type"));
        EXPECT_EQ(Qel3dTextGetValues(t, id, &d, 0), 0);
    }
    EXPECT_EQ(snapshot(g), before);
    // The snapshot holds no label values, so the 9 placed behind each bad id is looked for here.
    EXPECT_EQ(text_get_int(t, TEXT_OFFSET_X), 0);
    Qel3dDestroyGraph(g);
}

TEST(ResourceBadInput, ObsoleteLabelImageIsNoTextResourceAnywhere) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dText* t = Qel3dCreateText(g);
    Qel3dTextSetValues(t, TEXT_IMAGE, "label.bmp", 0);
    Qel3dSetValues(g, DEBUG, 1, 0);
    MessageLog log;
    void* p = (void*)1;
    Qel3dGetValues(g, TEXT_IMAGE_OBSOLETE, &p, 0);
    EXPECT_EQ(p, nullptr);
    EXPECT_TRUE(log.contains("get_resource: Not expecting a text resource"));
    p = (void*)1;
    Qel3dTextGetValues(t, TEXT_IMAGE_OBSOLETE, &p, 0);
    EXPECT_EQ(p, nullptr);
    Qel3dTextSetValues(t, TEXT_IMAGE_OBSOLETE, "other.bmp", 0);
    EXPECT_STREQ((const char*)text_get_ptr(t, TEXT_IMAGE), "label.bmp");
    Qel3dDestroyGraph(g);
}

TEST(ResourceBadInput, WrongRecordSetsAreRefused) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dText* t = Qel3dCreateText(g);
    const std::vector<double> before = snapshot(g);
    take_changes(g);
    // The graph setter takes types 1, 7 and 15, so the list is not cut short at the first pair; it
    // is the record that refuses these ids, not the type.
    Qel3dSetValues(g, TEXT_SHOW, 0, TEXT_ATTACH_POINT_X, 3.0, TEXT_STRINGS, nullptr, 0);
    EXPECT_EQ(text_get_int(t, TEXT_SHOW), 1);
    EXPECT_EQ(text_get_double(t, TEXT_ATTACH_POINT_X), 0.0);
    // Each pair would show in the snapshot if it got through: LEGEND_SHOW would fall from 1 to 0,
    // XROTATION from 45 to 3, and NAME would turn from null to set.
    Qel3dTextSetValues(t, LEGEND_SHOW, 0, XROTATION, 3.0, NAME, "n", 0);
    EXPECT_EQ(snapshot(g), before);
    EXPECT_EQ(take_changes(g), 0);
    Qel3dDestroyGraph(g);
}

TEST(ResourceBadInput, NullAddressesAndRecordsAreIgnored) {
    Qel3dGraph* g = Qel3dCreateGraph();
    double d = 0;
    // A null address spoils only its own pair and the call still answers 1, while a null record
    // below makes the whole call answer 0.
    EXPECT_EQ(Qel3dGetValues(g, XROTATION, (double*)nullptr, YROTATION, &d, 0), 1);
    EXPECT_EQ(d, 0.0);
    EXPECT_EQ(Qel3dGetValues(nullptr, XROTATION, &d, 0), 0);
    EXPECT_EQ(Qel3dTextGetValues(nullptr, TEXT_SHOW, &d, 0), 0);
    EXPECT_EQ(Qel3dTextSetValues(nullptr, TEXT_SHOW, 0, 0), 0);
    Qel3dDestroyGraph(g);
}

TEST(ResourceBadInput, RowLookupStaysInsideEachType) {
    // Every index of every type: a row is found only for the type's own
    // ids, and the row found carries that id.
    for (int type = 0; type < 256; type++) {
        for (int index = 0; index < 256; index++) {
            int id = type << 8 | index;
            const Qel3dResourceRow* row = find_resource(id);
            if (row) {
                ASSERT_EQ(row->id, id);
            }
        }
    }
    int n = 0;
    const Qel3dResourceRow* rows = resource_rows(&n);
    ASSERT_EQ(n, 212);
    // Comparing addresses also rules out duplicate ids, since one id cannot find two different
    // rows.
    for (int i = 0; i < n; i++)
        EXPECT_EQ(find_resource(rows[i].id), &rows[i]) << rows[i].name;
}

TEST(ResourceBadInput, LabelDoublesRefuseNonFiniteValues) {
    Qel3dGraph* g = Qel3dCreateGraph();
    Qel3dText* t = Qel3dCreateText(g);
    // 2.5 differs from the default of 0, so a refused value that reset the field instead of
    // leaving it would be noticed.
    Qel3dTextSetValues(t, TEXT_ATTACH_POINT_X, 2.5, 0);
    take_changes(g);
    const double bad[] = { std::nan(""), HUGE_VAL, -HUGE_VAL };
    for (double v : bad) {
        Qel3dTextSetValues(t, TEXT_ATTACH_POINT_X, v, TEXT_ATTACH_POINT_Z, v, 0);
        EXPECT_EQ(text_get_double(t, TEXT_ATTACH_POINT_X), 2.5);
        EXPECT_EQ(text_get_double(t, TEXT_ATTACH_POINT_Z), 0.0);
    }
    EXPECT_EQ(take_changes(g), 0);
    Qel3dDestroyGraph(g);
}
