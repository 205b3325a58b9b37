// data_batch_test.cpp - a script's value-by-value fill of the elevation
// data, seen from the engine: batched, the graph keeps the set it shows
// through every put and is handed one new set at the end, which holds
// every value; unbatched, each put hands over a set of its own.
#include "model_aids.h"

namespace {

using modeltest::ModelTest;

constexpr LONG kCount = 100;

class DataBatchTest : public ModelTest {
protected:
    void* shown()
    {
        void* set = nullptr;
        Qel3dGetValues(control_->GetGraph(), SURFACE_DATA, &set, 0);
        return set;
    }
    void put(const host::Dispatch& data, LONG r, LONG c, double v)
    {
        data.put("Value", host::Variant::from_r8(v), { host::Variant::from_i4(r), host::Variant::from_i4(c) });
    }
};

}  // namespace

TEST_F(DataBatchTest, BatchedPutsOfAWholeGridHandTheGraphOneSet)
{
    host::Dispatch groups = walk(chart_, "ChartGroups");
    host::Dispatch data =
        host::Dispatch::from(host::Dispatch::from(groups.get("Item", { host::Variant::from_i4(1) })).get("ElevationData"));
    data.put("RowCount", host::Variant::from_i4(kCount));
    data.put("ColumnCount", host::Variant::from_i4(kCount));

    void* before = shown();
    ASSERT_NE(before, nullptr);
    data.put("IsBatched", host::Variant::from_bool(true));
    bool kept = true;
    for (LONG r = 1; r <= kCount; r++)
        for (LONG c = 1; c <= kCount; c++) {
            put(data, r, c, r * 0.5 + c);
            kept = kept && shown() == before;
        }
    EXPECT_TRUE(kept) << "a batched put handed the graph a set";
    data.put("IsBatched", host::Variant::from_bool(false));
    auto* set = static_cast<Qel3dData*>(shown());
    ASSERT_NE(set, before);
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->kind, QEL3D_DATA_GRID);
    ASSERT_EQ(set->grid.nx, kCount);
    ASSERT_EQ(set->grid.ny, kCount);
    for (LONG r = 0; r < kCount; r += 33)
        for (LONG c = 0; c < kCount; c += 33)
            EXPECT_EQ(set->grid.values[r][c], (r + 1) * 0.5 + (c + 1)) << r << ", " << c;

    // Unbatched, every put is a rebuild of its own.
    for (LONG c = 1; c <= 3; c++) {
        void* was = shown();
        put(data, 1, c, -1.0);
        EXPECT_NE(shown(), was) << c;
    }
}
