// styles_test.cpp - the line, fill and symbol styles of the object model
// on controls made in this process: the read-modify-write of their
// owner's record, the refusals and clamps, and the defaults IsDefault,
// code and the exchange compare with.
#include "model_aids.h"
#include "window_test_util.h"

#include "engine/qel3d_contour.h"
#include "model/chart_area.h"
#include "model/chart_group.h"
#include "model/line_style.h"

#include "common/temp_path.h"

#include <cmath>
#include <fstream>
#include <random>

namespace {

using ctltest::control_error;
using modeltest::ModelTest;
using modeltest::raised;


// An axis's grid lines as the line style sees them: the X grid-line
// record of the engine.
class GridOwner : public QelStyleOwner {
public:
    // Copies the engine's grid-line record into the caller's own record, so a style can change one
    // field of the copy and hand the whole back through WriteStyle. It fills just the line part of
    // the record, and line must be set before the first property is read, since the record is
    // reached through it.
    bool ReadStyle(QelStyleRecord* out) override
    {
        out->line = *static_cast<const Qel3dLineStyle*>(line->GetPointer(XGRID_LINE_STYLE));
        return true;
    }
    // Hands over the complete line record in one call. The fields a put did not touch keep their
    // values only because they were read by ReadStyle beforehand.
    void WriteStyle(const QelStyleRecord& r) override { line->SetPointer(XGRID_LINE_STYLE, &r.line); }
    QelStyleRecord DefaultStyle() override
    {
        QelStyleRecord r;
        // The order is pattern, colour, width, so this is pattern 2, colour -1 and width 1. It has
        // to equal what the engine gives a fresh control, or the first test's IsDefault and its
        // empty code would fail.
        r.line = { 2, -1, 1 };
        return r;
    }
    CLineStyle* line = nullptr;   // the style this owner serves
};

// Sets up one CLineStyle on the X grid-line record, with the fixture itself as the owner's home.
// The style reads and writes through owner_, and owner_ reaches the engine through line_, so the
// two depend on each other and have to live equally long.
class LineStyleTest : public ModelTest {
protected:
    void SetUp() override
    {
        // The base goes first because Init below takes control_ and its graph.
        ModelTest::SetUp();
        line_ = new CLineStyle(owner_);
        // The owner was handed to the constructor before it knew its style. This closes the
        // circle, and it has to be done before any property access, since ReadStyle and WriteStyle
        // go through this pointer.
        owner_.line = line_;
        line_->Init(control_, control_, control_->GetGraph(), 9, kQelGridLinesIndex);
        d_ = dispatch_of(line_);
    }
    void TearDown() override
    {
        // d_ is a member and would last until the fixture is destroyed, so the handle is emptied
        // here, while the style and the control still exist.
        d_ = host::Dispatch();
        // One test detaches the style itself, so Detach has to bear being called a second time
        // here.
        line_->Detach();
        // Gives up the reference the object was created with; line_ must not be used after this.
        line_->InternalRelease();
        ModelTest::TearDown();
    }
    // Reads the record straight from the engine, past the properties, so a test can tell what was
    // stored from what a property get answers.
    Qel3dLineStyle engine_line() { return *static_cast<const Qel3dLineStyle*>(line_->GetPointer(XGRID_LINE_STYLE)); }

    GridOwner       owner_;
    CLineStyle*     line_ = nullptr;
    host::Dispatch  d_;
};

// Starts from the defaults, then checks after each put both the value read back and all three
// fields of the engine's record. A put that wrote a field it was not asked to would show in the
// other two.
TEST_F(LineStyleTest, APutChangesOneFieldOfTheOwnersRecord)
{
    EXPECT_EQ(d_.get("Pattern").as_i4(), 2);
    EXPECT_EQ(d_.get("Color").as_i4(), -1);
    EXPECT_EQ(d_.get("Width").as_i4(), 1);
    EXPECT_TRUE(line_->IsDefault());
    EXPECT_TRUE(modeltest::record_code_of(*line_).empty());

    struct Case {
        const char* name;
        LONG        put, back;
        Qel3dLineStyle engine;   // the whole record after the put
    };
    // The rows build on each other, because the record is not reset between them. Width -5, for
    // instance, is held to 0, and both Color rows after it therefore expect width 0 and the
    // pattern 1 of the second row. Moving or removing a row changes what the later ones must
    // expect.
    const Case cases[] = {
        { "Pattern", 7, 7, { 7, -1, 1 } },
        { "Pattern", 1, 1, { 1, -1, 1 } },
        { "Width", 500, 100, { 1, -1, 100 } },   // grid lines keep 0 to 100
        { "Width", -5, 0, { 1, -1, 0 } },
        { "Color", 0x00FF00, 0x00FF00, { 1, 0x00FF00, 0 } },
        { "Color", -1, -1, { 1, -1, 0 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << " " << c.put);
        // Pattern is put as a 16-bit value and the others as 32-bit ones, matching the short and
        // long types they are exchanged with. The name is made a std::string because comparing two
        // char pointers would compare addresses.
        d_.put(c.name, c.name == std::string("Pattern") ? host::Variant::from_i2((short)c.put)
                                                       : host::Variant::from_i4(c.put));
        EXPECT_EQ(d_.get(c.name).as_i4(), c.back);
        Qel3dLineStyle e = engine_line();
        EXPECT_EQ(e.pattern, c.engine.pattern);
        EXPECT_EQ(e.color, c.engine.color);
        EXPECT_EQ(e.width, c.engine.width);
    }
}

// The patterns 0 and 8 lie directly outside the values 1 and 7 that the test above sees accepted.
// Every refusal is followed by a look at the whole record, which must still hold the defaults 2,
// -1 and 1.
TEST_F(LineStyleTest, RefusedValuesLeaveTheRecordAsItWas)
{
    struct Case {
        const char*   name;
        host::Variant value;
        int           error;
    };
    const Case cases[] = {
        { "Pattern", host::Variant::from_i2(0), vkErrorInvalidEnum },
        { "Pattern", host::Variant::from_i2(8), vkErrorInvalidEnum },
        { "Color", host::Variant::from_i4(0x05000000), vkErrorInvalidValue },   // names no colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            d_.put(c.name, c.value);
            // Reached only if the put raised nothing; without it an accepted value would skip the
            // catch block and its check.
            ADD_FAILURE() << "accepted";
        } catch (const host::ComError& e) {
            EXPECT_EQ(e.hresult, control_error(c.error));
        }
        Qel3dLineStyle e = engine_line();
        EXPECT_EQ(e.pattern, 2);
        EXPECT_EQ(e.color, -1);
        EXPECT_EQ(e.width, 1);
    }
}

// Saving and code have different orders for the same three values: the archive goes Pattern,
// Color, Width, the code Pattern, Width, Color. Both are pinned here, since a changed archive
// order would make stored data load into the wrong fields.
TEST_F(LineStyleTest, ExchangeAndCodeFollowTheirOrdersAgainstTheOwnersDefaults)
{
    d_.put("Pattern", host::Variant::from_i2(4));
    d_.put("Width", host::Variant::from_i4(3));
    d_.put("Color", host::Variant::from_i4(0x0000FF));
    EXPECT_FALSE(line_->IsDefault());
    std::vector<std::string> saved;
    for (const auto& v : modeltest::record_saving(*line_))
        saved.push_back(v.key + ":" + v.type + "=" + v.value);
    EXPECT_EQ(saved, (std::vector<std::string>{ "Pattern:PX_Short=4", "Color:PX_Long=255", "Width:PX_Long=3" }));
    EXPECT_EQ(modeltest::lines(modeltest::record_code_of(*line_)),
              (std::vector<std::string>{ "Pattern = vk3dLineDotted", "Width = 3", "Color = 255" }));

    // Loaded back into a fresh record: the same values.
    std::string slice = modeltest::save_object(*line_);
    const Qel3dLineStyle plain = { 2, -1, 1 };
    // Puts the defaults back directly in the engine, so the 4, 255 and 3 found after the load can
    // only have come from the slice.
    line_->SetPointer(XGRID_LINE_STYLE, &plain);
    modeltest::load_object(*line_, slice);
    Qel3dLineStyle e = engine_line();
    EXPECT_EQ(e.pattern, 4);
    EXPECT_EQ(e.color, 0x0000FF);
    EXPECT_EQ(e.width, 3);
}

// Once detached, a style has no record to answer from, and even Parent raises. The expected code
// is built with free_error, not with control_error as for a style that is still connected.
TEST_F(LineStyleTest, ADetachedStyleRaisesNotConnected)
{
    line_->Detach();
    for (const char* name : { "Pattern", "Color", "Width", "Parent" }) {
        SCOPED_TRACE(name);
        try {
            d_.get(name);
            ADD_FAILURE() << "answered";
        } catch (const host::ComError& e) {
            EXPECT_EQ(e.hresult, ctltest::free_error(vkErrorNotConnected));
        }
    }
}

}  // namespace

// {==== chart styles
namespace {

// Reaches the same style collection from two sides: styles() through the dispatch interface as a
// host does, collection() as the C++ member, which the mirror check needs. Helpers called without
// a control work on control_.
class ChartStyleTest : public ModelTest {
protected:
    static host::Dispatch group_of(CQel3dCtrl* c)
    {
        return host::Dispatch::from(walk(dispatch_of(c), "ChartGroups").get("Item", { at(1) }));
    }
    host::Dispatch styles(CQel3dCtrl* c = nullptr) { return walk(group_of(c ? c : control_), "Styles"); }
    CChartStyleCollection& collection(CQel3dCtrl* c = nullptr) { return group(c).m_styles; }
    CChartGroup& group(CQel3dCtrl* c = nullptr) { return (c ? c : control_)->m_chartGroups.m_group; }
    static host::Variant at(LONG i) { return host::Variant::from_i4(i); }
    static host::Dispatch item(const host::Dispatch& s, LONG i) { return host::Dispatch::from(s.get("Item", { at(i) })); }
    static LONG line_color(const host::Dispatch& style) { return walk(style, "Line").get("Color").as_i4(); }
    static LONG shape(const host::Dispatch& style) { return walk(style, "Symbol").get("Shape").as_i4(); }
    // Point data of `series` series of two points each.
    void points(LONG series, CQel3dCtrl* c = nullptr)
    {
        host::Dispatch data = walk(group_of(c ? c : control_), "ElevationData");
        // The batch spans the layout, the series count and all the points, and the put at the end
        // closes it. That last put writes false outright, so a batch the caller had opened on the
        // data does not outlast this helper.
        data.put("IsBatched", host::Variant::from_bool(true));
        data.put("Layout", host::Variant::from_i2(3));
        data.put("NumSeries", at(series));
        // Series are numbered from 1. Each gets the points (0, s, s) and (1, s, 1 + s), so series
        // 2 holds (0, 2, 2) and (1, 2, 3). Points are added to what a series already has; nothing
        // is cleared here.
        for (LONG s = 1; s <= series; s++)
            for (int p = 0; p < 2; p++)
                host::Dispatch::from(data.get("PointSeries", { at(s) }))
                    .call("Add", { host::Variant::from_r8(p), host::Variant::from_r8(s), host::Variant::from_r8(p + s) });
        data.put("IsBatched", host::Variant::from_bool(false));
    }
};

TEST_F(ChartStyleTest, GridDataHaveOneDefaultStyleAndItemsFollowTheEnginesList)
{
    host::Dispatch s = styles();
    EXPECT_EQ(s.get("Count").as_i4(), 1);
    EXPECT_TRUE(collection().IsDefault());
    EXPECT_EQ(line_color(item(s, 1)), 0x507FFF);
    EXPECT_EQ(shape(item(s, 1)), 2);
    // Items count from 1, so with one style both 0 and 2 are out of range. This collection raises
    // for 0, unlike the contour styles further down, where Item(0) gives the first.
    for (LONG bad : { 0, 2 })
        EXPECT_EQ(raised([&] { item(s, bad); }), control_error(vkErrorNoSuchItem)) << bad;
    // A floating-point index is refused for its type, even though 1 would be a valid place, and
    // with a different error than a number out of range.
    EXPECT_EQ(raised([&] { s.get("Item", { host::Variant::from_r8(1) }); }), control_error(vkErrorInvalidValue));

    // Add() appends the second row; Add(1) inserts before the first.
    host::Dispatch second = host::Dispatch::from(s.call("Add"));
    EXPECT_EQ(line_color(second), 0x228B22);
    EXPECT_EQ(shape(second), 5);
    // Marks the present first style with a width that is held to 100, so it can be recognised at
    // place 2 after the insertion before it.
    walk(item(s, 1), "Line").put("Width", at(500));
    host::Dispatch first = host::Dispatch::from(s.call("Add", { at(1) }));
    EXPECT_EQ(s.get("Count").as_i4(), 3);
    EXPECT_EQ(line_color(first), 0x507FFF);   // the built-in row of its place
    EXPECT_EQ(walk(item(s, 2), "Line").get("Width").as_i4(), 100);   // the former first, unchanged
    EXPECT_EQ(line_color(item(s, 3)), 0x228B22);
    // The insertion moved the places of all later entries. The mirror check confirms that the
    // items still stand for the engine's entries at their new places, and not only that the count
    // is right.
    modeltest::expect_mirrors(collection(), "Add(1)");

    // Removal stops at one style for the one series.
    EXPECT_TRUE(s.call("Remove", { at(1) }).as_bool());
    EXPECT_TRUE(s.call("Remove", { at(2) }).as_bool());
    // The count has gone from 3 to 2 to 1, and the one series needs the last style, so this valid
    // index is answered with False. An index that does not exist raises instead, as the Remove(2)
    // below shows.
    EXPECT_FALSE(s.call("Remove", { at(1) }).as_bool());
    EXPECT_EQ(s.get("Count").as_i4(), 1);
    EXPECT_EQ(raised([&] { s.call("Remove", { at(2) }); }), control_error(vkErrorNoSuchItem));
    modeltest::expect_mirrors(collection(), "Remove");
}

// Widths are held to 0 to 100 and symbol sizes to 0 to 32767 without an error, while an enumerated
// value outside its range raises. The shapes 16 and 17 sit on either side of that upper limit.
TEST_F(ChartStyleTest, ClampsOfTheLineAndTheSymbol)
{
    host::Dispatch style = item(styles(), 1);
    struct Case {
        const char* path;
        const char* name;
        LONG        put, back;
    };
    const Case cases[] = {
        { "Line", "Width", 500, 100 }, { "Line", "Width", -5, 0 }, { "Symbol", "Size", 40000, 32767 },
        { "Symbol", "Size", 0, 0 },    { "Line", "Pattern", 7, 7 }, { "Symbol", "Shape", 16, 16 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.path << "." << c.name << " " << c.put);
        host::Dispatch part = walk(style, c.path);
        bool enumerated = std::string(c.name) == "Pattern" || std::string(c.name) == "Shape";
        part.put(c.name, enumerated ? host::Variant::from_i2((short)c.put) : at(c.put));
        EXPECT_EQ(part.get(c.name).as_i4(), c.back);
    }
    for (short bad : { 0, 17 })
        EXPECT_EQ(raised([&] { walk(style, "Symbol").put("Shape", host::Variant::from_i2(bad)); }),
                  control_error(vkErrorInvalidEnum));
    // The engine counts its styles from 0, so this is the style Item(1) stands for. Reading it
    // shows that the puts reached the engine and that the refused shapes left 16 in place.
    const Qel3dDataStyle* engine = Qel3dGetDataStyle(control_->GetGraph(), 0);
    EXPECT_EQ(engine->symbol_shape, 16);
    EXPECT_EQ(engine->line_pattern, 7);
}

// The fifth series takes row 4 and the ninth row 0 again.
TEST_F(ChartStyleTest, PointDataTakeTheTableRowsInTurnAndRemoveAllLeavesOnePerSeries)
{
    points(9);
    host::Dispatch s = styles();
    EXPECT_EQ(s.get("Count").as_i4(), 9);
    EXPECT_TRUE(collection().IsDefault());
    // The rows repeat after eight: item i takes row (i - 1) % 8, which gives row 4 for item 5 and
    // row 0 for item 9. Item 9 therefore has the same line colour as item 1.
    host::Dispatch fifth = item(s, 5);
    EXPECT_EQ(line_color(fifth), 0x8CB4D2);
    EXPECT_EQ(shape(fifth), 3);
    EXPECT_EQ(walk(fifth, "Symbol").get("Color").as_i4(), 0x00FF00);
    EXPECT_EQ(line_color(item(s, 9)), 0x507FFF);

    points(3);
    EXPECT_EQ(s.get("Count").as_i4(), 9);   // the engine keeps the styles it has
    // Now there are ten styles, one of them about to be changed, for three series. RemoveAll has
    // to cut the list to three and also undo the change, or IsDefault would stay false.
    s.call("Add");
    walk(item(s, 2), "Symbol").put("Size", at(12));
    // Fixes the state that RemoveAll must give back, so the check on GetIsBatched below has a
    // known starting point.
    control_->SetIsBatched(false);
    s.call("RemoveAll");
    EXPECT_EQ(s.get("Count").as_i4(), 3);
    EXPECT_TRUE(collection().IsDefault());
    EXPECT_FALSE(control_->GetIsBatched());
    modeltest::expect_mirrors(collection(), "RemoveAll");
}

// Makes the collection and the engine disagree on purpose. The collection still counts its old
// items, so Add asks for a place the emptied engine list does not reach, and the refusal has to
// come back as an error without a new item being left behind.
TEST_F(ChartStyleTest, ARefusedInsertionRaisesAndLeavesTheItems)
{
    // Behind the collection's back the engine's list is emptied (no data
    // want a style), so an insertion past its end is refused.
    host::Dispatch data = walk(group_of(control_), "ElevationData");
    // With no rows there are no data that want a style; otherwise emptying the list in the next
    // call would not last.
    data.put("RowCount", at(0));
    Qel3dSetValues(control_->GetGraph(), DATA_STYLES, (void*)nullptr, 0);
    ASSERT_EQ(Qel3dGetDataStyle(control_->GetGraph(), 0) != nullptr, true);
    host::Dispatch s = styles();
    LONG before = s.get("Count").as_i4();
    EXPECT_EQ(raised([&] { s.call("Add"); }), control_error(vkErrorCannotCreateObject));
    EXPECT_EQ(s.get("Count").as_i4(), before);
}

// The code has to rebuild the styles that the data alone would not give a fresh control. Its text
// is compared line by line, then run, and the archive of the replayed chart must equal the one of
// the original.
TEST_F(ChartStyleTest, CodeForMoreStylesThanSeriesReplaysToTheSameArchive)
{
    host::Dispatch s = styles();
    s.call("Add");
    s.call("Add");
    walk(item(s, 3), "Line").put("Color", at(0x0000FF));
    walk(item(s, 1), "Symbol").put("Shape", host::Variant::from_i2(9));
    std::vector<std::string> code = modeltest::lines(modeltest::record_code(control_));
    // Both Add calls come before any value, because Item(3) does not exist until they have run.
    // Values follow in the order of the items, not of the puts: item 1 comes first although item 3
    // was changed first. The unchanged item 2 gives no line at all, and an object variable is
    // assigned anew only when the object changes.
    const std::vector<std::string> want = {
        "IsBatched = True",
        "aChartGroupCollection = ChartGroups",
        "aChartGroup = aChartGroupCollection.Item(1)",
        "aChartStyleCollection = aChartGroup.Styles",
        "aChartStyleCollection.Add()",
        "aChartStyleCollection.Add()",
        "aChartStyle = aChartStyleCollection.Item(1)",
        "aSymbolStyle = aChartStyle.Symbol",
        "aSymbolStyle.Shape = vk3dShapeCross",
        "aChartStyle = aChartStyleCollection.Item(3)",
        "aLineStyle = aChartStyle.Line",
        "aLineStyle.Color = 255",
        "IsBatched = False",
    };
    EXPECT_EQ(code, want);
    CQel3dCtrl* replayed = make_control();
    modeltest::replay(modeltest::record_code(control_), dispatch_of(replayed));
    EXPECT_EQ(modeltest::save_chart(replayed), modeltest::save_chart(control_));
    modeltest::expect_mirrors(collection(replayed), "replay");
}

// After every step of seeded random sequences the items stand for the
// engine's entries; saved and loaded, the styles come back.
TEST_F(ChartStyleTest, RandomSequencesKeepTheMirror)
{
    // The seeds are fixed, so a failing sequence can be run again from the seed and step in its
    // trace.
    for (unsigned seed = 1; seed <= 20; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        CQel3dCtrl* c = make_control();
        host::Dispatch s = styles(c);
        std::mt19937 rng(seed);
        // Takes the remainder of the generator's raw output, which the standard defines exactly,
        // while the results of its distributions may differ between libraries. n must be above
        // zero; here it is, because Remove and RemoveAll leave at least one style for each series.
        auto pick = [&](int n) { return (LONG)(rng() % (unsigned)n); };
        for (int step = 0; step < 40; step++) {
            LONG count = s.get("Count").as_i4();
            std::string what;
            switch (pick(7)) {
            case 0: what = "Add()"; s.call("Add"); break;
            case 1: {
                // Gives 1 to count + 1, the last being the place after the end: with 3 styles, 1
                // to 4.
                LONG before = 1 + pick(count + 1);
                what = "Add(" + std::to_string(before) + ")";
                s.call("Add", { at(before) });
                break;
            }
            case 2: {
                LONG i = 1 + pick(count);
                what = "Remove(" + std::to_string(i) + ")";
                s.call("Remove", { at(i) });
                break;
            }
            case 3: what = "RemoveAll"; s.call("RemoveAll"); break;
            case 4: {
                LONG i = 1 + pick(count);
                what = "put " + std::to_string(i);
                // Widths up to 199 are put, so about half of them are held to 100 on the way. The
                // items and the engine must agree on the held value too.
                walk(item(s, i), "Line").put("Width", at(pick(200)));
                walk(item(s, i), "Symbol").put("Color", at(pick(0xFFFFFF)));
                break;
            }
            case 5: {
                what = "points";
                // Changes the number of series, so the engine may add styles without any call to
                // the collection. The items have to follow that as well.
                points(1 + pick(4), c);
                break;
            }
            default: {
                what = "reload";
                std::string slice = modeltest::save_object(collection(c));
                modeltest::load_object(collection(c), slice);
                // Saving again after the load must give the same bytes, which catches a value that
                // is lost or altered in either direction.
                EXPECT_EQ(modeltest::save_object(collection(c)), slice);
                break;
            }
            }
            modeltest::expect_mirrors(collection(c), std::to_string(step) + " " + what);
        }
    }
}

}  // namespace
// }====

// {==== elevation
namespace {

// Saving writes all eight values, defaults included, whereas the code names just the three that
// were changed, and in an order of its own. The second half loads the same slice under two
// versions to show that the loaded version decides whether the drop lines are read.
TEST_F(ModelTest, ElevationExchangesItsValuesAndTurnsDropLinesOffForOlderDescriptions)
{
    CElevation& e = control_->m_chartGroups.m_group.m_elevation;
    host::Dispatch d = dispatch_of(&e);
    EXPECT_TRUE(e.IsDefault());
    EXPECT_TRUE(modeltest::record_code_of(e).empty());
    d.put("ShadedTopColor", host::Variant::from_i4(0x123456));
    d.put("ShadedTopColor", host::Variant::from_i4(-1));   // the engine's own default
    EXPECT_EQ(d.get("ShadedTopColor").as_i4(), 0xD3D3D3);
    EXPECT_TRUE(e.IsDefault());

    d.put("HasDropLines", host::Variant::from_bool(true));
    d.put("MeshBottomColor", host::Variant::from_i4(0x0000FF));
    d.put("IsShaded", host::Variant::from_bool(true));
    std::vector<std::string> saved;
    for (const auto& v : modeltest::record_saving(e))
        saved.push_back(v.key + "=" + v.value);
    // 13882323 is 0xD3D3D3, the default top colour that the put of -1 brought back.
    EXPECT_EQ(saved, (std::vector<std::string>{ "IsMeshed=1", "IsShaded=1", "IsTransparent=0", "MeshTopColor=0",
                                                "MeshBottomColor=255", "ShadedTopColor=13882323",
                                                "ShadedBottomColor=7368816", "HasDropLines=1" }));
    EXPECT_EQ(modeltest::lines(modeltest::record_code_of(e)),
              (std::vector<std::string>{ "MeshBottomColor = 255", "IsShaded = True", "HasDropLines = True" }));

    // A description of 6.0.0 has no drop lines: they go off, and nothing
    // of the next value is read for them.
    std::string slice = modeltest::save_object(e);
    // The flag for the drop lines is the last byte of the slice. It is cut off, and the 0x7F
    // appended below stands where the next value would begin; taken for the flag, it would not
    // read as False.
    slice.pop_back();
    // Has to be set before the load, which looks at it to decide what the data contain.
    control_->SetLoadedVersion({ 6, 0, 0 });
    modeltest::load_object(e, slice + "\x7F");
    EXPECT_FALSE(d.get("HasDropLines").as_bool());
    EXPECT_EQ(d.get("MeshBottomColor").as_i4(), 0x0000FF);
    control_->SetLoadedVersion(kQelCurrentVersion);
    // Under the current version the byte after the same leading values is the flag. The chart's
    // own flag is False by now, so the True that follows can only come from the appended 1.
    modeltest::load_object(e, modeltest::save_object(e).substr(0, slice.size()) + "\x01");
    EXPECT_TRUE(d.get("HasDropLines").as_bool());
}

}  // namespace
// }====

// {==== contour, levels and contour styles
namespace {

class ContourTest : public ModelTest {
protected:
    // Hosted controls: the engine takes the data's ranges, and with them
    // the computed levels, when it draws.
    void SetUp() override
    {
        // The order matters: the window class must be registered before the first hosted control
        // is made. control_ and chart_ are then pointed at that hosted control, so helpers called
        // without a control use one that draws.
        ModelTest::SetUp();
        Qel3dInitialize(GetModuleHandleA(nullptr));   // the window class for this program's engine
        control_ = make_control();
        chart_ = dispatch_of(control_);
    }
    void TearDown() override
    {
        // Undoes SetUp from the end backwards. The handle goes before the control it refers to,
        // the hosted charts go before the base is torn down, and the engine is shut down last,
        // when no chart of this test is left.
        chart_ = host::Dispatch();
        hosted_.clear();
        ModelTest::TearDown();
        Qel3dTerminate();
    }
    // Hides the base's function of the same name. The control belongs with the InProcessChart kept
    // in hosted_ until TearDown, so callers use the pointer and do not release it.
    CQel3dCtrl* make_control()
    {
        auto* c = new CQel3dCtrl;
        hosted_.push_back(std::make_unique<ctltest::InProcessChart>(c, false));
        return c;
    }
    std::vector<std::unique_ptr<ctltest::InProcessChart>> hosted_;
    static host::Variant at(LONG i) { return host::Variant::from_i4(i); }
    static host::Variant r8(double d) { return host::Variant::from_r8(d); }
    CContour& contour(CQel3dCtrl* c = nullptr) { return (c ? c : control_)->m_chartGroups.m_group.m_contour; }
    host::Dispatch levels(CQel3dCtrl* c = nullptr) { return dispatch_of(&contour(c).m_levels); }
    host::Dispatch styles(CQel3dCtrl* c = nullptr) { return dispatch_of(&contour(c).m_styles); }
    static host::Dispatch item(const host::Dispatch& s, LONG i) { return host::Dispatch::from(s.get("Item", { at(i) })); }
    static LONG fill(const host::Dispatch& style) { return walk(style, "FillStyle").get("Color").as_i4(); }
    std::vector<double> level_values(CQel3dCtrl* c = nullptr)
    {
        host::Dispatch l = levels(c);
        std::vector<double> out;
        // Levels are numbered from 1 to NumLevels, and the count is read again on each pass. The
        // result is a copy, so callers can change the levels while going through it.
        for (LONG i = 1; i <= l.get("NumLevels").as_i4(); i++)
            out.push_back(l.get("Value", { at(i) }).as_r8());
        return out;
    }
    // The chart's code replayed into a fresh control: whether both
    // archives are the same.
    bool replays_alike()
    {
        CQel3dCtrl* replayed = make_control();
        modeltest::replay(modeltest::record_code(control_), dispatch_of(replayed));
        // Run on the replayed control before the archives are compared, so items that do not match
        // the engine are reported even when both archives agree.
        modeltest::expect_mirrors(contour(replayed).m_styles, "replayed");
        return modeltest::save_chart(replayed) == modeltest::save_chart(control_);
    }
    // The levels the contour's code gives a fresh control without data.
    std::vector<double> replayed_without_data()
    {
        // The qualified name is needed to get past this class's own make_control, which would host
        // the control and so give it computed levels.
        CQel3dCtrl* replayed = ModelTest::make_control();   // never drawn: no levels
        walk(dispatch_of(&replayed->m_chartGroups.m_group), "ElevationData").put("RowCount", at(0));
        modeltest::replay(modeltest::record_code(control_), dispatch_of(replayed));
        return level_values(replayed);
    }
};

TEST_F(ContourTest, AFreshContourIsDefaultAndZoneMethodIsChecked)
{
    EXPECT_TRUE(contour().IsDefault());
    EXPECT_TRUE(modeltest::record_code_of(contour()).empty());
    host::Dispatch c = dispatch_of(&contour());
    EXPECT_EQ(raised([&] { c.put("ZoneMethod", host::Variant::from_i2(2)); }), control_error(vkErrorInvalidEnum));
    EXPECT_EQ(engine_int(ZONE_METHOD), 0);
    c.put("IsZoned", host::Variant::from_bool(true));
    // A change in the contour also makes the group that contains it differ from its default;
    // otherwise the group could be passed over when code is written.
    EXPECT_FALSE(control_->m_chartGroups.m_group.IsDefault());
    EXPECT_EQ(modeltest::lines(modeltest::record_code_of(contour())), std::vector<std::string>{ "IsZoned = True" });
    std::vector<std::string> keys;
    for (const auto& v : modeltest::record_saving(contour()))
        keys.push_back(v.key);
    // The levels and the styles come before the contour's own three values. Computed levels and
    // the internal style table need no entries of their own, so each part writes just its head
    // here.
    EXPECT_EQ(keys, (std::vector<std::string>{ "NumLevels", "IsDefault", "ContourStyleCount", "IsContoured", "IsZoned",
                                               "ZoneMethod" }));
}

TEST_F(ContourTest, LevelsSwitchToATableAndBack)
{
    host::Dispatch l = levels();
    EXPECT_TRUE(l.get("IsDefault").as_bool());
    EXPECT_EQ(l.get("NumLevels").as_i4(), 10);
    // Counts are held to 0 to 100. The last pair puts back 10, on which the rest of the test
    // relies.
    for (auto [put, back] : { std::pair{ 150, 100 }, std::pair{ -3, 0 }, std::pair{ 10, 10 } }) {
        l.put("NumLevels", at(put));
        EXPECT_EQ(l.get("NumLevels").as_i4(), back) << put;
    }
    std::vector<double> computed = level_values();
    ASSERT_EQ(computed.size(), 10u);
    // A level number outside 1 to 10 reads as 1e308 and does not raise, unlike a wrong item number
    // in the style collections.
    for (LONG i : { 0, 11 })
        EXPECT_EQ(l.get("Value", { at(i) }).as_r8(), 1e308) << i;
    // A value below the first level has index 1 and one above the last has the number of levels
    // plus one, here 11, so ten levels separate eleven zones.
    EXPECT_EQ(l.call("CalcIndex", { r8(computed.front() - 1) }).as_i4(), 1);
    EXPECT_EQ(l.call("CalcIndex", { r8(computed.back() + 1) }).as_i4(), 11);

    // Add of a level already there, Remove of one not there: no change,
    // not even of the mode.
    l.call("Add", { r8(computed[3]) });
    l.call("Remove", { r8(12345) });
    EXPECT_TRUE(l.get("IsDefault").as_bool());
    // The first call that really changes the levels. The ten computed ones become a table and the
    // new one makes eleven; from here NumLevels only reports the table's length and refuses a put.
    l.call("Add", { r8(computed.back() + 1) });
    EXPECT_FALSE(l.get("IsDefault").as_bool());
    EXPECT_EQ(l.get("NumLevels").as_i4(), 11);
    EXPECT_EQ(raised([&] { l.put("NumLevels", at(5)); }), control_error(vkErrorReadOnly));
    for (double bad : { std::nan(""), (double)INFINITY }) {
        EXPECT_EQ(raised([&] { l.call("Add", { r8(bad) }); }), control_error(vkErrorInvalidValue));
        EXPECT_EQ(raised([&] { l.put("Value", r8(bad), { at(1) }); }), control_error(vkErrorInvalidValue));
    }
    // A put that meets another level merges with it: the table's count
    // is what NumLevels reads.
    l.put("Value", r8(computed[1]), { at(1) });
    // Level 1 was given the value of level 2, so eleven levels became ten. The count kept for
    // computed levels is still 11 and shows again once IsDefault is put back to True.
    EXPECT_EQ(l.get("NumLevels").as_i4(), 10);
    l.put("IsDefault", host::Variant::from_bool(true));
    EXPECT_EQ(l.get("NumLevels").as_i4(), 11);   // the count the Add set, kept
    EXPECT_EQ(raised([&] { l.get("Value", { host::Variant::from_r8(1) }); }), control_error(vkErrorInvalidValue));

    // All removed: an empty table, to which Add gives one level.
    l.put("IsDefault", host::Variant::from_bool(false));
    // The loop runs over a copy taken before the first removal, and levels are removed by value,
    // not by number, so it does not matter that the others move up.
    for (double v : level_values())
        l.call("Remove", { r8(v) });
    EXPECT_EQ(l.get("NumLevels").as_i4(), 0);
    l.call("Add", { r8(1.5) });
    EXPECT_EQ(level_values(), std::vector<double>{ 1.5 });
}

// The table's count is exchanged with exactly that many values: 150
// levels and a merged duplicate come back; 1e308 and values that are no
// numbers are passed over.
TEST_F(ContourTest, TablesOfAnyLengthSurviveTheArchive)
{
    host::Dispatch l = levels();
    l.put("IsDefault", host::Variant::from_bool(false));
    for (int i = 0; i < 150; i++)
        l.call("Add", { r8(10 + i * 0.5) });
    std::vector<double> before = level_values();
    l.put("Value", r8(before[5]), { at(7) });   // merged with the sixth
    before = level_values();
    // Ten computed levels and 150 added ones make 160, and the merge takes one away. The limit of
    // 100 on NumLevels does not apply to a table.
    EXPECT_EQ(before.size(), 159u);
    CQel3dCtrl* other = make_control();
    modeltest::load_chart(other, modeltest::save_chart(control_));
    EXPECT_EQ(level_values(other), before);
    EXPECT_EQ(modeltest::save_chart(other), modeltest::save_chart(control_));

    // A slice of three values of which two are none.
    std::string slice;
    {
        CMemFile f;
        CArchive ar(&f, CArchive::store);
        // Writes what the loader expects: a 4-byte count, one byte 0 for IsDefault, then the
        // doubles. The casts fix how many bytes each value takes. The count says 3 although two
        // values are not usable, so the loader still has to read past all three.
        ar << (LONG)3 << (BYTE)0 << 1e308 << 2.5 << std::nan("");
        // Closing flushes the archive into the memory file; the length taken below would otherwise
        // be too short.
        ar.Close();
        slice.resize((size_t)f.GetLength());
        f.SeekToBegin();
        f.Read(slice.data(), (UINT)slice.size());
    }
    modeltest::load_object(contour(other).m_levels, slice);
    EXPECT_EQ(level_values(other), std::vector<double>{ 2.5 });
}

// Code in table mode: NumLevels 1, IsDefault False, Value(1), then Add
// for each further level; with data it gives the same table, also of 150
// levels and of levels all above the computed ones. Without data no code
// rebuilds a table.
TEST_F(ContourTest, CodeRebuildsATableFromTheData)
{
    host::Dispatch l = levels();
    l.put("IsDefault", host::Variant::from_bool(false));
    l.call("Add", { r8(100) });
    std::vector<std::string> code = modeltest::lines(modeltest::record_code_of(contour().m_levels));
    // Ten computed levels and the added 100 are eleven. The code has the two lines that set the
    // mode, then one line for each level: Value(1) for the first and Add for the other ten.
    ASSERT_EQ(code.size(), 2u + 11u);
    // Reducing to one computed level before leaving the computed mode gives a table with a single
    // entry. Value(1) then overwrites that entry, so none of the replaying chart's own levels is
    // left among the rebuilt ones.
    EXPECT_EQ(code[0], "NumLevels = 1");
    EXPECT_EQ(code[1], "IsDefault = False");
    EXPECT_EQ(code[2].rfind("Value(1) = ", 0), 0u) << code[2];
    EXPECT_EQ(code.back(), "Add(100)");
    EXPECT_TRUE(replays_alike());

    for (int n : { 150, 3 }) {
        SCOPED_TRACE(n);
        l.put("IsDefault", host::Variant::from_bool(true));
        // Going to the computed levels and back starts each round from a table of those, not from
        // the levels of the round before.
        l.put("IsDefault", host::Variant::from_bool(false));
        for (double v : level_values())
            l.call("Remove", { r8(v) });
        for (int i = 0; i < n; i++)
            l.call("Add", { r8(1000 + i) });   // above every computed level
        EXPECT_EQ(level_values().size(), (size_t)n);
        EXPECT_TRUE(replays_alike());
    }
    // Without data there is no computed level that could become the table's first entry, so
    // Value(1) has nothing to overwrite and the result differs.
    EXPECT_NE(replayed_without_data(), level_values());
}

// Covers three outcomes: a round trip through a file, a missing file that gives False and leaves
// the levels alone, and a control with m_bSafeForScripting set, which refuses Save, Load and
// LoadURL with False and without raising.
TEST_F(ContourTest, LevelFilesRoundTripAndFollowTheUntrustedRule)
{
    host::Dispatch l = levels();
    l.put("IsDefault", host::Variant::from_bool(false));
    l.call("Add", { r8(7.25) });
    std::vector<double> table = level_values();
    std::string path = test_temp_path("levels.lvl");
    EXPECT_TRUE(l.call("Save", { host::Variant::from_utf8(path) }).as_bool());
    CQel3dCtrl* other = make_control();
    host::Dispatch ol = levels(other);
    EXPECT_TRUE(ol.call("Load", { host::Variant::from_utf8(path) }).as_bool());
    EXPECT_EQ(level_values(other), table);
    EXPECT_FALSE(ol.call("Load", { host::Variant::from_utf8(test_temp_path("missing.lvl")) }).as_bool());
    EXPECT_EQ(level_values(other), table);

    other->m_bSafeForScripting = TRUE;
    std::string refused = test_temp_path("refused.lvl");
    EXPECT_FALSE(ol.call("Save", { host::Variant::from_utf8(refused) }).as_bool());
    // The refusal must come before the file is opened for writing, as even an empty file would
    // show here.
    EXPECT_FALSE(std::ifstream(refused).good());
    // Goes back to computed levels first, so a load that went through would show as IsDefault
    // False. The file does exist and loaded earlier, which leaves the flag as the reason for the
    // refusal.
    ol.put("IsDefault", host::Variant::from_bool(true));
    EXPECT_FALSE(ol.call("Load", { host::Variant::from_utf8(path) }).as_bool());
    EXPECT_FALSE(ol.call("LoadURL", { host::Variant::from_utf8("file://" + path) }).as_bool());
    EXPECT_TRUE(ol.get("IsDefault").as_bool());
}

TEST_F(ContourTest, AFreshStyleCollectionIsTheRamp)
{
    host::Dispatch s = styles();
    CContourStyleCollection& c = contour().m_styles;
    EXPECT_EQ(s.get("Count").as_i4(), 100);
    EXPECT_TRUE(c.IsDefault());
    EXPECT_TRUE(c.IsInternalTable());
    EXPECT_TRUE(modeltest::record_code_of(c).empty());
    host::Dispatch first = item(s, 1);
    // Item(0) answers with the same object as Item(1), whereas 101 raises: only the low side is
    // held to the range. A string is refused with the error for a missing item.
    EXPECT_EQ(item(s, 0).ptr(), first.ptr());
    host::Dispatch line = walk(first, "LineStyle");
    EXPECT_EQ(line.get("Pattern").as_i4(), 2);
    EXPECT_EQ(line.get("Color").as_i4(), 0);
    EXPECT_EQ(line.get("Width").as_i4(), 1);
    EXPECT_EQ(fill(first), 0xFF0000);
    EXPECT_EQ(fill(item(s, 100)), 0x090BFF);
    EXPECT_EQ(raised([&] { item(s, 101); }), control_error(vkErrorNoSuchItem));
    EXPECT_EQ(raised([&] { s.get("Item", { host::Variant::from_utf8("first") }); }), control_error(vkErrorNoSuchItem));
    modeltest::expect_mirrors(c, "fresh");

    // The same colour put again still leaves the internal table: every
    // style is saved from now on.
    line.put("Color", at(0));
    EXPECT_FALSE(c.IsInternalTable());
    // While the internal table is in use the saved count is 0; once a style has been put, it is
    // the real number and the styles follow.
    EXPECT_EQ(modeltest::record_saving(c).front().value, "100");
    line.put("Width", at(500));
    EXPECT_EQ(line.get("Width").as_i4(), 500);   // a contour line keeps any width

    // Remove(1): the former second answers to Item(1) with its colour.
    EXPECT_TRUE(s.call("Remove", { at(1) }).as_bool());
    EXPECT_EQ(s.get("Count").as_i4(), 99);
    EXPECT_EQ(fill(item(s, 1)), 0xFF0800);
    modeltest::expect_mirrors(c, "Remove(1)");
}

TEST_F(ContourTest, RemoveAllKeepsTheInternalTableAndAddStartsAList)
{
    host::Dispatch s = styles();
    CContourStyleCollection& c = contour().m_styles;
    // Empties the list but does not count as leaving the internal table. With no style to choose
    // from, CalcIndex gives 0 where it otherwise starts at 1.
    s.call("RemoveAll");
    EXPECT_EQ(s.get("Count").as_i4(), 0);
    EXPECT_TRUE(c.IsInternalTable());
    EXPECT_EQ(s.call("CalcIndex", { at(3) }).as_i4(), 0);
    modeltest::expect_mirrors(c, "RemoveAll");
    host::Dispatch added = host::Dispatch::from(s.call("Add"));
    EXPECT_EQ(s.get("Count").as_i4(), 1);
    EXPECT_FALSE(c.IsInternalTable());
    auto* const* list = static_cast<Qel3dContourStyle* const*>(contour().m_styles.GetPointer(CONTOUR_STYLES));
    // The engine's list is an array of pointers that ends with a null one, so one style means
    // list[0] is set and list[1] is not. The test stops here if the list is missing, because the
    // lines below read through it.
    ASSERT_TRUE(list && list[0]);
    EXPECT_FALSE(list[1]);
    // A style added to the empty list starts with colours of 0 and not with those the ramp has at
    // this place.
    EXPECT_EQ(list[0]->fill_color, 0);
    EXPECT_EQ(list[0]->line_color, 0);
    modeltest::expect_mirrors(c, "Add");

    // A count of 0 loads the internal table, whatever was there.
    s.call("Reset");
    std::string internal = modeltest::save_object(c);
    s.call("RemoveAll");
    modeltest::load_object(c, internal);
    EXPECT_EQ(s.get("Count").as_i4(), 100);
    modeltest::expect_mirrors(c, "loaded 0");
}

// 100 styles over 10 levels: levels 1, 5 and 10 take styles 1, 41 and
// 90; the level index is held to the levels in use + 1.
TEST_F(ContourTest, CalcIndexSpreadsTheStylesAsTheEngineDoes)
{
    host::Dispatch s = styles();
    // The expected styles below fit 1 + (level - 1) * 99 / 10, rounded: level 5 gives 1 + 39.6, so
    // 41, and level 10 gives 1 + 89.1, so 90. The first and last styles thus belong to the first
    // and last index.
    ASSERT_EQ(contour().GetNumLevels(), 10);
    for (auto [level, style] : { std::pair{ 1, 1 }, std::pair{ 5, 41 }, std::pair{ 10, 90 }, std::pair{ 11, 100 },
                                 std::pair{ 0, 1 }, std::pair{ -7, 1 }, std::pair{ 500, 100 } })
        EXPECT_EQ(s.call("CalcIndex", { at(level) }).as_i4(), style) << level;
    EXPECT_EQ(raised([&] { s.call("CalcIndex", { host::Variant::from_r8(2) }); }), control_error(vkErrorInvalidValue));
    // In table mode the table's count.
    host::Dispatch l = levels();
    l.put("IsDefault", host::Variant::from_bool(false));
    l.call("Remove", { l.get("Value", { at(1) }) });
    EXPECT_EQ(contour().GetNumLevels(), 9);
    // With nine levels the index 10 is the one above the last level and takes the last style, 100.
    // With ten levels the same index gave 90.
    EXPECT_EQ(s.call("CalcIndex", { at(10) }).as_i4(), 100);
}

TEST_F(ContourTest, StylesSaveLoadAndReplay)
{
    host::Dispatch s = styles();
    // Each call removes the fourth style and the ones after it move down, so the same number works
    // 97 times and the first three styles are left.
    for (int i = 0; i < 97; i++)
        s.call("Remove", { at(4) });
    ASSERT_EQ(s.get("Count").as_i4(), 3);
    walk(item(s, 2), "FillStyle").put("Color", at(0x00FF00));
    walk(item(s, 3), "LineStyle").put("Pattern", host::Variant::from_i2(4));
    std::string slice = modeltest::save_object(contour().m_styles);
    CQel3dCtrl* other = make_control();
    modeltest::load_object(contour(other).m_styles, slice);
    EXPECT_EQ(styles(other).get("Count").as_i4(), 3);
    EXPECT_EQ(fill(item(styles(other), 2)), 0x00FF00);
    EXPECT_EQ(modeltest::save_object(contour(other).m_styles), slice);
    modeltest::expect_mirrors(contour(other).m_styles, "loaded 3");

    // The styles file, and the rule for pages' scripts.
    std::string path = test_temp_path("styles.sty");
    EXPECT_TRUE(s.call("Save", { host::Variant::from_utf8(path) }).as_bool());
    CQel3dCtrl* third = make_control();
    EXPECT_TRUE(styles(third).call("Load", { host::Variant::from_utf8(path) }).as_bool());
    EXPECT_EQ(modeltest::save_object(contour(third).m_styles), slice);
    EXPECT_FALSE(styles(third).call("Load", { host::Variant::from_utf8(test_temp_path("none.sty")) }).as_bool());
    third->m_bSafeForScripting = TRUE;
    EXPECT_FALSE(styles(third).call("Save", { host::Variant::from_utf8(test_temp_path("refused.sty")) }).as_bool());
    // Back to 100 styles, so that a load of the file with three would show in the count.
    styles(third).call("Reset");
    EXPECT_FALSE(styles(third).call("Load", { host::Variant::from_utf8(path) }).as_bool());
    EXPECT_EQ(styles(third).get("Count").as_i4(), 100);
}

TEST_F(ContourTest, CodeForNinetyEightStylesRemovesTheLastTwo)
{
    host::Dispatch s = styles();
    s.call("Remove", { at(100) });
    s.call("Remove", { at(99) });
    std::vector<std::string> code = modeltest::lines(modeltest::record_code_of(contour().m_styles));
    // The higher number is removed first, so the next one still names the style that is meant. The
    // other styles equal the internal ones and need no lines.
    EXPECT_EQ(code, (std::vector<std::string>{ "Remove(100)", "Remove(99)" }));
    EXPECT_TRUE(replays_alike());
    // More than 100: Add calls, and the added styles' values.
    s.call("Reset");
    s.call("Add");
    s.call("Add", { at(1) });
    code = modeltest::lines(modeltest::record_code_of(contour().m_styles));
    EXPECT_EQ(code.front(), "Add()");
    EXPECT_TRUE(replays_alike());
}

// After every step of seeded random sequences the items stand for the
// engine's entries, and isInternalTable follows its rules.
TEST_F(ContourTest, RandomSequencesKeepTheMirrorAndTheInternalTableState)
{
    for (unsigned seed = 1; seed <= 20; seed++) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        CQel3dCtrl* c = make_control();
        host::Dispatch s = styles(c);
        CContourStyleCollection& coll = contour(c).m_styles;
        std::string path = test_temp_path("random.sty");
        std::mt19937 rng(seed);
        // The count can be 0 after RemoveAll, and a remainder by 0 is undefined, so n is raised to
        // at least 1.
        auto pick = [&](int n) { return (LONG)(rng() % (unsigned)std::max(n, 1)); };
        for (int step = 0; step < 40; step++) {
            LONG count = s.get("Count").as_i4();
            // internal is the test's own prediction: it starts from the state before the step,
            // each case changes it by the rules, and it is compared with the collection
            // afterwards. RemoveAll deliberately leaves it as it was.
            bool internal = coll.IsInternalTable();
            std::string what;
            switch (pick(8)) {
            case 0: what = "Add"; s.call("Add", { at(1 + pick(count + 1)) }); internal = false; break;
            case 1:
                // Nothing can be removed from an empty list. The continue belongs to the loop over
                // the steps, so the checks after the switch are skipped too; nothing has changed
                // by then.
                if (!count)
                    continue;
                what = "Remove";
                s.call("Remove", { at(1 + pick(count)) });
                internal = false;
                break;
            case 2: what = "RemoveAll"; s.call("RemoveAll"); break;
            case 3: what = "Reset"; s.call("Reset"); internal = true; break;
            case 4:
                if (!count)
                    continue;
                what = "put";
                walk(item(s, 1 + pick(count)), "FillStyle").put("Color", at(pick(0xFFFFFF)));
                internal = false;
                break;
            case 5:
                what = "Save and Load";
                // An empty list is not saved to a file, because the count is tested first. Loading
                // from a file leaves the internal table even when the styles are still those of
                // the ramp.
                if (count && s.call("Save", { host::Variant::from_utf8(path) }).as_bool()) {
                    s.call("Load", { host::Variant::from_utf8(path) });
                    internal = false;
                }
                break;
            // Takes the numbers 6 and 7, so a reload comes up twice as often as any other step.
            default: {
                // A count of 0 is the internal table.
                what = "reload";
                std::string slice = modeltest::save_object(coll);
                modeltest::load_object(coll, slice);
                // An empty list is saved as a count of 0, which loads as the internal table
                // whatever the state was before. In the other cases the saved form keeps the
                // state.
                internal = internal || count == 0;
                EXPECT_EQ(modeltest::save_object(coll), slice);
                break;
            }
            }
            EXPECT_EQ(coll.IsInternalTable(), internal) << step << " " << what;
            modeltest::expect_mirrors(coll, std::to_string(step) + " " + what);
        }
    }
}

}  // namespace
// }====

// {==== bar and per-cell colours
namespace {

// colors() and collection() give the same object, once through dispatch and once as the C++
// member. color_of asks for the colour that applies to a cell, which need not be the one its own
// entry was added with.
class BarTest : public ModelTest {
protected:
    static host::Variant at(LONG i) { return host::Variant::from_i4(i); }
    host::Dispatch colors(CQel3dCtrl* c = nullptr) { return dispatch_of(&(c ? c : control_)->m_chartArea.m_bar.m_colors); }
    CDataColorCollection& collection(CQel3dCtrl* c = nullptr) { return (c ? c : control_)->m_chartArea.m_bar.m_colors; }
    static LONG color_of(const host::Dispatch& s, LONG row, LONG column)
    {
        return host::Dispatch::from(s.get("Item", { at(row), at(column) })).get("Color").as_i4();
    }
};

// Spacings are held to 0 to 100, formats outside the enumeration raise. The cell colours are saved
// in the order they were added, (2, 3) before (1, 0), since a later entry can win over an earlier
// one. They lead in the archive but come last in the code.
TEST_F(BarTest, FormatsAndSpacingsAreCheckedAndKept)
{
    host::Dispatch bar = walk(chart_, "ChartArea.Bar");
    CBar& b = control_->m_chartArea.m_bar;
    EXPECT_TRUE(b.IsDefault());
    EXPECT_EQ(raised([&] { bar.put("RowFormat", host::Variant::from_i2(2)); }), control_error(vkErrorInvalidEnum));
    for (auto [put, back] : { std::pair{ 150.0, 100.0 }, std::pair{ -5.0, 0.0 } }) {
        bar.put("RowSpacing", host::Variant::from_r8(put));
        EXPECT_EQ(bar.get("RowSpacing").as_r8(), back);
    }
    bar.put("ColumnFormat", host::Variant::from_i2(1));
    colors().call("Add", { at(2), at(3), at(0x0000FF) });
    colors().call("Add", { at(1), at(0), at(0x00FF00) });
    std::vector<std::string> saved;
    for (const auto& v : modeltest::record_saving(b))
        saved.push_back(v.key + "=" + v.value);
    EXPECT_EQ(saved, (std::vector<std::string>{ "DataColorCount=2", "Row=2", "Column=3", "Color=255", "Row=1",
                                                "Column=0", "Color=65280", "RowFormat=0", "ColumnFormat=1",
                                                "RowSpacing=0", "ColumnSpacing=80" }));
    EXPECT_EQ(modeltest::lines(modeltest::record_code_of(b)),
              (std::vector<std::string>{ "RowSpacing = 0", "ColumnFormat = vk3dBarHistogram", "aDataColorCollection = Colors",
                                         "aDataColorCollection.Add(2, 3, 255)", "aDataColorCollection.Add(1, 0, 65280)" }));
}

// Follows one rule through edits, an archive and code: of the entries that cover a cell, the
// latest decides. An entry for row 0 and column 0 covers every cell, so its position among the
// others matters as much as its colour.
TEST_F(BarTest, CellColoursFollowTheEnginesOrder)
{
    host::Dispatch s = colors();
    // Every bar red; then one cell blue, and the general entry still red.
    s.call("Add", { host::Variant(), host::Variant(), at(0x0000FF) });
    s.call("Add", { at(2), at(3), at(0xFF0000) });
    EXPECT_EQ(color_of(s, 2, 3), 0xFF0000);
    // The entry was added with empty row and column, and it is found under 0, 0.
    EXPECT_EQ(color_of(s, 0, 0), 0x0000FF);
    modeltest::expect_mirrors(collection(), "two entries");
    // A later general entry wins; the same cell twice is one entry.
    s.call("Add", { at(0), at(0), at(0x00FF00) });
    EXPECT_EQ(color_of(s, 2, 3), 0x00FF00);
    s.call("Add", { at(2), at(3), at(0x123456) });
    s.call("Add", { at(2), at(3), at(0x123456) });
    // The list holds the general entry and the one for cell (2, 3). Adding a cell that is already
    // there replaces its entry and does not lengthen the list.
    EXPECT_EQ(s.get("Count").as_i4(), 2);
    // An empty or negative row beside column 3 is not raised as an error: Add answers with an
    // object variant that holds no object. The expression calls Add twice, which is harmless here
    // because neither call adds an entry.
    for (host::Variant row : { host::Variant(), at(-1) })
        EXPECT_EQ(s.call("Add", { row, at(3), at(1) }).vt == VT_DISPATCH && !s.call("Add", { row, at(3), at(1) }).pdispVal,
                  true);
    EXPECT_EQ(raised([&] { s.call("Remove", { at(5), at(5) }); }), control_error(vkErrorNoSuchItem));
    modeltest::expect_mirrors(collection(), "edits");

    // Re-colouring the general entry makes it the latest, in the engine
    // and in the collection; a round trip and the code keep which wins.
    host::Dispatch::from(s.get("Item", { at(0), at(0) })).put("Color", at(0x00FFFF));
    EXPECT_EQ(color_of(s, 2, 3), 0x00FFFF);
    modeltest::expect_mirrors(collection(), "re-coloured");
    // The order of the entries has to survive both ways of storing them. If it were lost, cell (2,
    // 3) could show its own 0x123456 again instead of the general colour.
    CQel3dCtrl* loaded = make_control();
    modeltest::load_chart(loaded, modeltest::save_chart(control_));
    EXPECT_EQ(color_of(colors(loaded), 2, 3), 0x00FFFF);
    CQel3dCtrl* replayed = make_control();
    modeltest::replay(modeltest::record_code(control_), dispatch_of(replayed));
    EXPECT_EQ(modeltest::save_chart(replayed), modeltest::save_chart(control_));
    modeltest::expect_mirrors(collection(replayed), "replayed");

    // A negative row fails a load; RemoveAll leaves batching as it was.
    std::string slice;
    {
        CMemFile f;
        CArchive ar(&f, CArchive::store);
        // The fields are the count, row, column and colour, in the order they are saved. The row
        // of -2 makes the load throw, although Add answers a negative row without raising.
        ar << (LONG)1 << (LONG)-2 << (LONG)1 << (LONG)255;
        ar.Close();
        slice.resize((size_t)f.GetLength());
        f.SeekToBegin();
        f.Read(slice.data(), (UINT)slice.size());
    }
    // Loads into the other chart, so that the entries RemoveAll is tried on below are still those
    // of control_.
    EXPECT_THROW(modeltest::load_object(collection(loaded), slice), CArchiveException);
    s.call("RemoveAll");
    EXPECT_EQ(s.get("Count").as_i4(), 0);
    EXPECT_FALSE(control_->GetIsBatched());
    modeltest::expect_mirrors(collection(), "RemoveAll");
}

}  // namespace
// }====
