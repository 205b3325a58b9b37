// model_machinery_test.cpp - what every class of the object model stands
// on beyond its table: the collections' lookup rules, the mirror check of
// an engine list, objects below a chart label reaching it for their
// values, who keeps whom alive and what a detached object answers, and
// that every member of the built interfaces has its row.
#include "model_aids.h"

#include "control_test_util.h"

#include "model/axis.h"
#include "model/chart_area.h"
#include "model/chart_group.h"
#include "model/derived_double.h"
#include "model/line_style.h"

#include <cmath>
#include <functional>
#include <map>

namespace {

using modeltest::ModelTest;

// {==== lookup rules
// An item with a name and a value, as collections' items have.
class CNamedItem : public CQelCmdTarget {
public:
    CNamedItem(const char* name, double value) : m_name(name), m_value(value) {}
    CString m_name;
    double  m_value;
};
// Both readers cast without a check, so a rule that names one of them may only run over a list
// that holds nothing but CNamedItem objects.
CString name_of(CQelCmdTarget* item) { return static_cast<CNamedItem*>(item)->m_name; }
double  value_of(CQelCmdTarget* item) { return static_cast<CNamedItem*>(item)->m_value; }

// The rules the collections of the object model give their indices.
constexpr QelLookup kByValue = { .floats_are_values = true, .unreadable_raises = false, .value_of = &value_of };
// Leaving unreadable_raises out means an index the rule cannot read raises: in the table below a
// boolean raises under this rule and under kNames, while the three rules that set it to false find
// nothing.
constexpr QelLookup kStyles = { .empty = QelLookup::kAppend, .past_end = QelLookup::kAppend };
constexpr QelLookup kZeroFirst = { .empty = QelLookup::kAppend, .zero_is_first = true,
                                   .past_end = QelLookup::kAppend, .unreadable_raises = false };
// With names on, the string "SECOND" finds the item called "Second", so case does not count. The
// rules without names find nothing for a string and do not raise, even where they raise for a
// boolean.
constexpr QelLookup kNames = { .strings_are_names = true, .name_of = &name_of };
constexpr QelLookup kTexts = { .empty = QelLookup::kAppend, .zero_is_first = true, .past_end = QelLookup::kAppend,
                               .strings_are_names = true, .unreadable_raises = false, .name_of = &name_of };

TEST(Lookup, EachRuleReadsItsIndicesAsItsCollectionDoes)
{
    QelObjectList items;
    // The second and third items share the value 2.0. Under kByValue the index 2.0 must give the
    // item at 1, the first match, and not the one at 2.
    items.Append(new CNamedItem("first", 1.0));
    items.Append(new CNamedItem("Second", 2.0));
    items.Append(new CNamedItem("third", 2.0));
    auto* stranger = new CNamedItem("other", 0);
    IDispatch* second = items.at(1)->GetIDispatch(FALSE);
    host::Variant by_ref_target = host::Variant::from_i4(2);
    VARIANT by_ref;
    by_ref.vt = VT_BYREF | VT_VARIANT;
    by_ref.pvarVal = &by_ref_target;

    // Expected answers: 0..2 an item, N nothing, A append, R raises.
    struct Index {
        const char*   what;
        host::Variant v;
    };
    // The answer strings below are read by position against this list, so a new index needs a new
    // letter at the same place in every string. The by-reference row must stay last, because the
    // loop puts by_ref in place of the last entry, whose own Variant is only a filler.
    const Index indices[] = {
        { "empty", host::Variant() },
        { "omitted", host::Variant::missing() },
        { "0", host::Variant::from_i2(0) },
        { "1", host::Variant::from_i4(1) },
        { "3", host::Variant::from_i4(3) },
        { "4", host::Variant::from_i4(4) },
        { "-1", host::Variant::from_i4(-1) },
        { "2.0", host::Variant::from_r8(2.0) },
        { "1.5", host::Variant::from_r8(1.5) },
        { "\"SECOND\"", host::Variant::from_utf8("SECOND") },
        { "the second item", host::Variant::from_dispatch(second) },
        { "another object", host::Variant::from_dispatch(stranger->GetIDispatch(FALSE)) },
        { "a boolean", host::Variant::from_bool(true) },
        { "2 by reference", host::Variant() },
    };
    struct Rule {
        const char*      name;
        const QelLookup* rule;
        const char*      answers;   // one per index above
    };
    // Read letter by letter, kStyles' "AAN02ANRRN1NR1" says: the empty and the omitted index
    // append, 0 finds nothing, 1 gives item 0 and 3 gives item 2, since integer indices count from
    // one. Then 4 is past the end and appends, -1 finds nothing, and 2.0 and 1.5 raise. Only the
    // rules with zero_is_first give item 0 for both 0 and 1.
    const Rule rules[] = {
        { "values", &kByValue, "NNN02NN1NN1NN1" },
        { "styles", &kStyles, "AAN02ANRRN1NR1" },
        { "zero is first", &kZeroFirst, "AA002ANNNN1NN1" },
        { "names", &kNames, "NNN02NNRR11NR1" },
        { "texts", &kTexts, "AA002ANNN11NN1" },
    };
    for (const Rule& r : rules) {
        for (size_t i = 0; i < std::size(indices); i++) {
            SCOPED_TRACE(testing::Message() << r.name << " " << indices[i].what);
            const VARIANT& v = i + 1 == std::size(indices) ? by_ref : static_cast<const VARIANT&>(indices[i].v);
            char want = r.answers[i];
            if (want == 'R') {
                EXPECT_THROW(qel_lookup(*r.rule, items, v, true), COleDispatchException);
                continue;
            }
            QelFound f = qel_lookup(*r.rule, items, v, true);
            char got = f.kind == QelFound::kNothing ? 'N' : f.kind == QelFound::kAppend ? 'A' : (char)('0' + f.index);
            EXPECT_EQ(got, want);
        }
    }
    // The list never held this object, so the reference from new is dropped by hand.
    stranger->InternalRelease();
}
// }====

// {==== mirrors
// After every step the action maps still stand for the engine's
// bindings; a binding changed behind the collection's back shows.
TEST_F(ModelTest, TheActionMapsMirrorTheEngineAfterEveryStep)
{
    host::Dispatch maps = dispatch_of(&control_->m_actionMaps);
    CActionMapCollection& c = control_->m_actionMaps;
    modeltest::expect_mirrors(c, "creation");
    struct Step {
        const char* what;
        std::function<void()> run;
    };
    // The order matters. The Action put and the Remove both look up the binding 513, 9, 0, which
    // no step adds, so it has to be there from creation and must not be removed before the put.
    // Reset then runs on whatever RemoveAll left.
    const Step steps[] = {
        { "Add", [&] { maps.call("Add", { host::Variant::from_i2(256), host::Variant::from_i2(0),
                                          host::Variant::from_i2(65), host::Variant::from_i2(11) }); } },
        { "an Action put", [&] {
              host::Dispatch::from(maps.call("Item", { host::Variant::from_i2(513), host::Variant::from_i2(9),
                                                       host::Variant::from_i2(0) }))
                  .put("Action", host::Variant::from_i2(4));
          } },
        { "Remove", [&] { maps.call("Remove", { host::Variant::from_i2(513), host::Variant::from_i2(9),
                                                host::Variant::from_i2(0) }); } },
        { "RemoveAll", [&] { maps.call("RemoveAll"); } },
        { "Reset", [&] { maps.call("Reset"); } },
    };
    for (const Step& s : steps) {
        s.run();
        modeltest::expect_mirrors(c, s.what);
    }
    // Sets a binding straight in the graph, past the collection, with 66 where the Add step had
    // 65. MirrorFault must now answer with some text; without this the loop above could also pass
    // with a check that never finds a difference.
    Qel3dSetAction(control_->GetGraph(), 256, 0, 66, 11);
    EXPECT_NE(c.MirrorFault(), "");
}
// }====

// {==== objects below a chart label
// Stands for a chart label: keeps values by text resource id.
class CFakeLabel : public CQelCmdTarget, public QelTextValues {
public:
    CFakeLabel()
    {
        Embed(m_interior);
        Embed(m_border);
    }
    // Answers in the type the caller asks for. A resource not yet written reads 1 as VT_I2; as
    // VT_BOOL or VT_I4 it reads 0, and operator[] leaves a zero entry for it in the map. A string
    // is null whatever was written.
    void ReadTextValue(WORD resource, VARTYPE vt, VARIANT* out) override
    {
        reads.push_back(resource);
        out->vt = vt;
        out->lVal = 0;
        // lVal covers only 32 bits of the union, so where pointers are wider the string pointer
        // has to be cleared on its own.
        if (vt == VT_BSTR)
            out->bstrVal = nullptr;
        if (vt == VT_I2)
            out->iVal = values.count(resource) ? (short)values[resource] : 1;
        else if (vt == VT_BOOL)
            out->boolVal = values[resource] ? VARIANT_TRUE : VARIANT_FALSE;
        else if (vt == VT_I4)
            out->lVal = values[resource];
    }
    void WriteTextValue(WORD resource, const VARIANT& v) override
    {
        // A boolean is stored as 0 or 1 and not as VARIANT_TRUE, which is -1; the test compares
        // HasMinimumSize with 1. Whatever is neither VT_I2 nor VT_BOOL is taken from lVal, so only
        // types that use that field may be written here.
        values[resource] = v.vt == VT_I2 ? v.iVal : v.vt == VT_BOOL ? (v.boolVal ? 1 : 0) : v.lVal;
    }
    Qel3dText* GetTextObject() override { return nullptr; }
    QelTextValues* AsTextValues() override { return this; }
    // What a label's child rows do for it.
    void Detach() override
    {
        // The test below relies on the children being let go too: it reads the border after the
        // label's Detach and expects the not-connected error.
        m_interior.Detach();
        m_border.Detach();
        CQelCmdTarget::Detach();
    }

    CInterior                  m_interior;
    CBorder                    m_border;
    // Without these entries both colours would read 0. The foreground keeps its -1 to the end of
    // the test, and the code expected from the interior has no ForegroundColor line.
    std::map<WORD, LONG>       values = { { TEXT_BACKGROUND_COLOR, -1 }, { TEXT_FOREGROUND_COLOR, -1 } };
    std::vector<WORD>          reads;
};

TEST_F(ModelTest, ObjectsBelowAChartLabelReadAndWriteThroughIt)
{
    auto* label = new CFakeLabel;
    label->Init(control_, &control_->m_chartLabels, control_->GetGraph(), kQelTextObjectId, -1);
    label->m_border.Init(control_, label, control_->GetGraph(), kQelTextObjectId, -1);
    label->m_interior.Init(control_, label, control_->GetGraph(), kQelTextObjectId);
    int before = engine_int(TEXT_BORDER);
    dispatch_of(&label->m_border).put("Type", host::Variant::from_i2(5));
    dispatch_of(&label->m_border).put("Width", host::Variant::from_i4(4));
    dispatch_of(&label->m_interior).put("BackgroundColor", host::Variant::from_i4(0x0000FF));
    // The image is the interior's child and gets no Init from the test itself, so its puts have to
    // climb two levels to land in the label's map.
    host::Dispatch image = dispatch_of(&label->m_interior.m_image);
    // Layout is put before HasMinimumSize, yet the recorded code expected below has them the other
    // way round: the order of generated code does not follow the order of the puts.
    image.put("Layout", host::Variant::from_i2(2));
    image.put("HasMinimumSize", host::Variant::from_bool(true));
    EXPECT_EQ(label->values[TEXT_BORDER], 5);
    EXPECT_EQ(label->values[TEXT_BORDER_WIDTH], 4);
    EXPECT_EQ(label->values[TEXT_BACKGROUND_COLOR], 0xFF);
    EXPECT_EQ(label->values[TEXT_IMAGE_LAYOUT], 2);
    EXPECT_EQ(label->values[TEXT_IMAGE_MINIMUM_SIZE], 1);
    EXPECT_EQ(dispatch_of(&label->m_border).get("Type").as_i4(), 5);
    EXPECT_EQ(engine_int(TEXT_BORDER), before);   // no graph resource touched
    // The label's picture takes a minimum size: it is written as code.
    EXPECT_EQ(modeltest::lines(modeltest::record_code_of(label->m_interior)),
              (std::vector<std::string>{ "BackgroundColor = 255", "aImage = Image", "aImage.HasMinimumSize = True",
                                         "aImage.Layout = vk3dImageTiled" }));
    // Once the label lets go, its children reach nothing.
    label->Detach();
    try {
        dispatch_of(&label->m_border).get("Type");
        ADD_FAILURE() << "read";
    } catch (const host::ComError& e) {
        // 10000 is 0x2710, so the expected code is 0x80042910 plus vkErrorNotConnected.
        EXPECT_EQ(e.hresult, (HRESULT)(0x80040200 + 10000 + vkErrorNotConnected));
    }
    label->InternalRelease();
}
// }====

// {==== lifetimes
// A control that tells when it goes.
class WatchedCtrl : public CQel3dCtrl {
public:
    explicit WatchedCtrl(bool* gone) : m_gone(gone) {}
    ~WatchedCtrl() override { *m_gone = true; }
    bool* m_gone;
};

// An embedded object a host holds keeps its control and graph; a
// separately made one outlives the control detached: its own values
// answer, anything that needs the chart raises vkErrorNotConnected.
TEST_F(ModelTest, HeldObjectsKeepTheirControlOrAnswerAsDetached)
{
    bool gone = false;
    auto* c = new WatchedCtrl(&gone);
    host::Dispatch projection = walk(dispatch_of(c), "ChartArea.PlotCube.Floor.Projection");
    host::Dispatch location = walk(dispatch_of(c), "Legend.Location.Left");
    // This item is still held when gone turns true below, so a reference to it does not keep the
    // control alive, unlike the two embedded objects above.
    host::Dispatch map = host::Dispatch::from(dispatch_of(&c->m_actionMaps)
                                                  .call("Item", { host::Variant::from_i2(513), host::Variant::from_i2(9),
                                                                  host::Variant::from_i2(0) }));
    // From here on projection and location alone keep the control alive, so the raw pointer c may
    // be used only until the second of them is dropped.
    c->InternalRelease();   // the creator's reference
    EXPECT_FALSE(gone);
    projection.put("IsZoned", host::Variant::from_bool(true));
    EXPECT_TRUE(projection.get("IsZoned").as_bool());
    // Four Parent steps undo the path the projection was reached by: Floor, PlotCube, ChartArea,
    // then the control.
    EXPECT_TRUE(ctltest::same_value(host::Variant::from_dispatch(walk(projection, "Parent.Parent.Parent.Parent").ptr()),
                                    host::Variant::from_dispatch(c->GetIDispatch(FALSE))));
    projection = host::Dispatch();
    EXPECT_FALSE(gone);
    location = host::Dispatch();
    EXPECT_TRUE(gone);   // the last embedded object let go of the control

    EXPECT_EQ(map.get("Message").as_i4(), 513);
    for (const char* what : { "Action", "Parent" }) {
        try {
            if (std::string(what) == "Action")
                map.put("Action", host::Variant::from_i2(4));
            else
                map.get("Parent");
            ADD_FAILURE() << what;
        } catch (const host::ComError& e) {
            EXPECT_EQ(e.hresult, (HRESULT)(0x80040200 + 10000 + vkErrorNotConnected)) << what;
        }
    }
}

// A detached embedded tree answers as detached all the way down.
TEST_F(ModelTest, DetachingReachesEveryEmbeddedChild)
{
    CQel3dCtrl* c = make_control();
    host::Dispatch view = walk(dispatch_of(c), "ChartArea.View3D");
    host::Dispatch side = walk(dispatch_of(c), "ChartArea.Location.Width");
    // Only the chart area is detached while the control lives on, so the errors below come from
    // the detaching and not from a control that is gone.
    c->m_chartArea.Detach();
    for (auto [d, name] : { std::pair{ view, "XRotation" }, std::pair{ side, "Value" } }) {
        try {
            d.get(name);
            ADD_FAILURE() << name;
        } catch (const host::ComError& e) {
            EXPECT_EQ(e.hresult, (HRESULT)(0x80040200 + 10000 + vkErrorNotConnected)) << name;
        }
    }
    // Both objects lie three levels below the chart area, deeper than the two dispatches above, so
    // the detaching has to pass through the plot cube and its parts.
    EXPECT_FALSE(c->m_chartArea.m_plotCube.m_floor.m_projection.IsConnected());
    EXPECT_FALSE(c->m_chartArea.m_plotCube.m_interior.m_image.HasControl());
}
// }====

// {==== coverage
// Every member of the interfaces built here has its row, but for those of
// classes still to come.
TEST(Coverage, EveryMemberOfTheBuiltInterfacesHasARow)
{
    struct Class {
        const QelClass*          cls;
        std::vector<std::string> pending;   // members other classes bring
    };
    const Class classes[] = {
        { &CChartArea::description, {} },
        { &CAxisCollection::description, {} },
        { &CAxis::description, {} },
        { &CValueLabelCollection::description, {} },
        { &CValueLabel::description, {} },
        { &CGridLines::description, {} },
        { &CView3D::description, {} },
        { &CViewport::description, {} },
        { &CPlotCube::description, {} },
        { &CFloor::description, {} },
        { &CCeiling::description, {} },
        { &CProjection::description, {} },
        { &CSurface::description, {} },
        { &CBorder::description, {} },
        { &CInterior::description, {} },
        { &CImage::description, {} },
        { &CDerivedDouble::description, {} },
        { &CDerivedLong::description, {} },
        { &CLocation::description, {} },
        { &CLineStyle::description, {} },
        { &CFillStyle::description, {} },
        { &CSymbolStyle::description, {} },
        { &CTitle::description, {} },
        { &CLegend::description, {} },
        { &CLabel::description, {} },
        { &CLabelCollection::description, {} },
        { &CCoord::description, {} },
        { &CCubeFont::description, {} },
        { &CChartLabel::description, {} },
        { &CChartLabelCollection::description, {} },
        { &CChartGroup::description, {} },
        { &CElevation::description, {} },
        { &CChartStyle::description, {} },
        { &CChartStyleCollection::description, {} },
        { &CContour::description, {} },
        { &CContourLevels::description, {} },
        { &CContourStyle::description, {} },
        { &CContourStyleCollection::description, {} },
        { &CBar::description, {} },
        { &CDataColorCollection::description, {} },
        { &CDataColor::description, {} },
    };
    for (const Class& c : classes) {
        SCOPED_TRACE(c.cls->iface->name);
        const AFX_DISPMAP& map = qel_dispatch_map(*c.cls);
        for (UINT i = 0; i < c.cls->iface->count; i++) {
            const QelMemberSig& m = c.cls->iface->members[i];
            // A pending name turns the check round: that member must have no row, so its entry has
            // to go once the row arrives. With the lists empty, each member needs a row. The
            // search runs from interface to map by dispid, so a row without a member goes
            // unnoticed.
            bool pending = std::find(c.pending.begin(), c.pending.end(), m.name) != c.pending.end();
            EXPECT_EQ(map.Find(m.dispid) != nullptr, !pending) << m.name << " (dispid " << m.dispid << ")";
        }
    }
}
// }====

}  // namespace
