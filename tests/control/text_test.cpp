// text_test.cpp - the chart's texts in process: a chart label's push as
// the engine receives it, the archive and generated code of a chart full
// of texts, loads that fail part-way, counts an archive cannot hold, and
// what the older descriptions lack.
#include "model_aids.h"

#include "common/temp_path.h"
#include "engine_calls.h"

#include <algorithm>
#include <cstdio>

namespace {

using modeltest::ModelTest;

class TextTest : public ModelTest {
protected:
    // The keys `what` saves, in order.
    static std::vector<std::string> keys_of_saving(CQelCmdTarget& what)
    {
        std::vector<std::string> keys;
        for (const modeltest::Exchanged& e : modeltest::record_saving(what))
            keys.push_back(e.key);
        return keys;
    }
    static host::Dispatch add_chart_label(const host::Dispatch& chart)
    {
        return host::Dispatch::from(walk(chart, "ChartLabels").call("Add"));
    }
    // Puts one of everything the texts keep into `chart`.
    static void fill_with_texts(const host::Dispatch& chart, const std::string& picture);
};

// {==== the push
// Everything a batched label waits with reaches the text object when
// IsBatched goes false: one sequence in the push's order, every call while
// the chart is held, and one redraw at the end.
TEST_F(TextTest, ABatchedChartLabelPushesInOrderInsideOneHoldWithOneRedraw)
{
    host::Dispatch label = add_chart_label(chart_);
    label.put("IsBatched", host::Variant::from_bool(true));
    // Put in an order of their own; the push has its own.
    walk(label, "Interior.Image").put("FileName", host::Variant::from_utf8("later.bmp"));
    walk(label, "Font").put("Bold", host::Variant::from_bool(true));
    walk(label, "AttachDataIndex").put("Column", host::Variant::from_i4(2));
    walk(label, "AttachDataIndex").put("Row", host::Variant::from_i4(1));
    walk(label, "AttachDataCoord").put("Y", host::Variant::from_r8(0.5));
    walk(label, "AttachCoord").put("X", host::Variant::from_i4(40));
    walk(label, "CubeFont").put("Size", host::Variant::from_i4(120));
    walk(label, "Text").put("Text", host::Variant::from_utf8("Peak"));
    walk(label, "Interior").put("BackgroundColor", host::Variant::from_i4(0x00FF00));
    walk(label, "Border").put("Type", host::Variant::from_i2(1));
    label.put("VerticalOffset", host::Variant::from_i4(5));
    label.put("Plane", host::Variant::from_i2(4));
    label.put("Adjust", host::Variant::from_i2(1));
    label.put("AttachMethod", host::Variant::from_i2(1));
    label.put("IsConnected", host::Variant::from_bool(false));

    std::vector<int> order;
    int redraws = 0;
    {
        EngineCallRecorder recorder(control_->GetGraph());
        label.put("IsBatched", host::Variant::from_bool(false));
        for (const EngineTextCall& call : recorder.text_calls) {
            EXPECT_EQ(call.repaint, 0) << "a call outside the hold";
            order.insert(order.end(), call.resources.begin(), call.resources.end());
        }
        redraws = recorder.redraws;
    }
    const std::vector<int> expected = {
        TEXT_LINE_SHOW,       TEXT_ATTACH_METHOD,  TEXT_ADJUST,      TEXT_PLANE,          TEXT_OFFSET_Y,
        TEXT_BORDER,          TEXT_BACKGROUND_COLOR, TEXT_STRINGS,   TEXT_STROKE_SIZE,    TEXT_ATTACH_PIXEL_X,
        TEXT_ATTACH_POINT_Y,  TEXT_ATTACH_INDEX_X, TEXT_ATTACH_INDEX_POINT, TEXT_ATTACH_INDEX_Y,
        TEXT_ATTACH_INDEX_SERIES, TEXT_FONT,        TEXT_IMAGE,
    };
    EXPECT_EQ(order, expected);
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(engine_int(REPAINT), 1);
    EXPECT_EQ(walk(label, "Text").get("Text").as_utf8(), "Peak");
    EXPECT_EQ(label.get("Plane").as_i4(), 4);

    // Batched by the control, a push draws nothing and holds nothing.
    chart_.put("IsBatched", host::Variant::from_bool(true));
    {
        EngineCallRecorder recorder(control_->GetGraph());
        label.put("HorizontalOffset", host::Variant::from_i4(3));
        ASSERT_EQ(recorder.text_calls.size(), 1u);
        EXPECT_EQ(recorder.text_calls[0].resources, std::vector<int>{ TEXT_OFFSET_X });
        EXPECT_EQ(recorder.redraws, 0);
    }
    chart_.put("IsBatched", host::Variant::from_bool(false));
}

// A push that fails part-way (an allocation in the middle of it) lets go
// of the control's hold; what it did not write stays pending and the next
// push writes it.
TEST_F(TextTest, APushThatFailsPartWayLetsGoOfTheHoldAndKeepsWhatItDidNotWrite)
{
    host::Dispatch label = add_chart_label(chart_);
    Qel3dText* text = control_->m_chartLabels.at(0)->GetTextObject();
    label.put("IsBatched", host::Variant::from_bool(true));
    label.put("Adjust", host::Variant::from_i2(1));
    label.put("VerticalOffset", host::Variant::from_i4(5));
    walk(label, "Text").put("Text", host::Variant::from_utf8("Lines"));
    {
        EngineCallRecorder recorder(control_->GetGraph());
        recorder.throw_at_call = 2;   // the offset, after the alignment
        EXPECT_ANY_THROW(label.put("IsBatched", host::Variant::from_bool(false)));
    }
    EXPECT_EQ(engine_int(REPAINT), 1) << "the hold was let go";
    EXPECT_FALSE(label.get("IsBatched").as_bool());
    int written = -1;
    Qel3dTextGetValues(text, TEXT_OFFSET_Y, &written, 0);
    EXPECT_EQ(written, 0);
    EXPECT_EQ(label.get("VerticalOffset").as_i4(), 5);
    EXPECT_EQ(walk(label, "Text").get("Text").as_utf8(), "Lines");
    EngineCallRecorder recorder(control_->GetGraph());
    label.put("HorizontalOffset", host::Variant::from_i4(2));
    std::vector<int> order;
    for (const EngineTextCall& call : recorder.text_calls)
        order.insert(order.end(), call.resources.begin(), call.resources.end());
    EXPECT_EQ(order, (std::vector<int>{ TEXT_OFFSET_X, TEXT_OFFSET_Y, TEXT_STRINGS }));
    Qel3dTextGetValues(text, TEXT_OFFSET_Y, &written, 0);
    EXPECT_EQ(written, 5);
}

// Without a text object (the engine made none) a put keeps its value,
// raises vkErrorCannotCreateObject with the hold let go, and a later push
// makes the object and writes everything.
TEST_F(TextTest, ALabelWithoutATextObjectKeepsItsValuesUntilOneIsMade)
{
    host::Dispatch label;
    {
        EngineCallRecorder recorder(control_->GetGraph());
        recorder.refuse_text_objects = true;
        label = add_chart_label(chart_);
        try {
            label.put("Adjust", host::Variant::from_i2(1));
            ADD_FAILURE() << "no text object, no error";
        } catch (const host::ComError& e) {
            EXPECT_EQ(e.hresult, (HRESULT)(0x800A0000 | (10000 + vkErrorCannotCreateObject)));
        }
        EXPECT_EQ(engine_int(REPAINT), 1);
        EXPECT_EQ(label.get("Adjust").as_i4(), 1);
        EXPECT_EQ(label.get("Plane").as_i4(), 2);   // what a label without a text object answers
    }
    label.put("VerticalOffset", host::Variant::from_i4(4));
    Qel3dText* text = control_->m_chartLabels.at(0)->GetTextObject();
    ASSERT_TRUE(text);
    int adjust = 0;
    Qel3dTextGetValues(text, TEXT_ADJUST, &adjust, 0);
    EXPECT_EQ(adjust, 1);
}

// A label's load writes everything it read in one push at its end, held.
TEST_F(TextTest, ALoadedChartLabelArrivesInOnePush)
{
    host::Dispatch label = add_chart_label(chart_);
    label.put("Adjust", host::Variant::from_i2(2));
    walk(label, "Text").put("Text", host::Variant::from_utf8("Loaded"));
    walk(label, "Border").put("Width", host::Variant::from_i4(4));
    CChartLabel* object = control_->m_chartLabels.at(0);
    const std::string bytes = modeltest::save_object(*object);
    EngineCallRecorder recorder(control_->GetGraph());
    modeltest::load_object(*object, bytes);
    ASSERT_FALSE(recorder.text_calls.empty());
    for (const EngineTextCall& call : recorder.text_calls)
        EXPECT_EQ(call.repaint, 0);
    EXPECT_EQ(recorder.redraws, 1);
    EXPECT_TRUE(label.get("IsConnected").as_bool());
    EXPECT_EQ(modeltest::save_object(*object), bytes);
}

// A label's own batching is not the control's, and the control's hold is
// given back after each push.
TEST_F(TextTest, AChartLabelsBatchingIsItsOwn)
{
    host::Dispatch label = add_chart_label(chart_);
    label.put("IsBatched", host::Variant::from_bool(true));
    EXPECT_FALSE(chart_.get("IsBatched").as_bool());
    label.put("Adjust", host::Variant::from_i2(2));
    label.put("IsBatched", host::Variant::from_bool(false));
    EXPECT_FALSE(chart_.get("IsBatched").as_bool());
    EXPECT_EQ(engine_int(REPAINT), 1);
}
// }====

// {==== a chart of texts: archive and code
void TextTest::fill_with_texts(const host::Dispatch& chart, const std::string& picture)
{
    using host::Variant;
    host::Dispatch header = walk(chart, "Header");
    walk(header, "Text").put("Text", Variant::from_utf8("Top line\r\nSecond line"));
    header.put("Adjust", Variant::from_i2(1));
    header.put("IsShowing", Variant::from_bool(false));   // hidden, its text kept
    host::Dispatch footer = walk(chart, "Footer");
    walk(footer, "Text").put("Text", Variant::from_utf8("Foot"));
    walk(footer, "Border").put("Type", Variant::from_i2(2));
    walk(footer, "Font").put("Italic", Variant::from_bool(true));
    host::Dispatch legend = walk(chart, "Legend");
    for (const char* t : { "Low", "Middle", "High" })
        walk(legend, "Labels").call("Add", { Variant::from_utf8(t) });
    walk(legend, "Text").put("Text", Variant::from_utf8("Heights"));
    legend.put("Anchor", Variant::from_i2(17));
    legend.put("Orientation", Variant::from_i2(2));
    legend.put("DistributionRange", Variant::from_i2(2));
    host::Dispatch group = host::Dispatch::from(walk(chart, "ChartGroups").get("Item", { Variant::from_i4(1) }));
    walk(group, "RowLabels").call("Add", { Variant::from_utf8("Row one") });
    walk(group, "ColumnLabels").call("Add", { Variant::from_utf8("Column one") });
    // One chart label per attach method, each with border, interior,
    // picture and both fonts.
    for (short method = 0; method < 3; method++) {
        host::Dispatch label = add_chart_label(chart);
        label.put("Name", Variant::from_utf8("Label " + std::to_string(method)));
        label.put("AttachMethod", Variant::from_i2(method));
        label.put("IsConnected", Variant::from_bool(method != 1));
        label.put("Adjust", Variant::from_i2((short)(method + 1)));
        walk(label, "Text").put("Text", Variant::from_utf8("Text " + std::to_string(method)));
        walk(label, "AttachCoord").put("X", Variant::from_i4(30 + method));
        walk(label, "AttachDataCoord").put("Z", Variant::from_r8(1.25 * method));
        walk(label, "AttachDataIndex").put("Row", Variant::from_i4(method + 2));
        walk(label, "Border").put("Type", Variant::from_i2(1));
        walk(label, "Interior").put("BackgroundColor", Variant::from_i4(0x0000FF));
        host::Dispatch image = walk(label, "Interior.Image");
        image.put("FileName", Variant::from_utf8(picture));
        image.put("IsEmbedded", Variant::from_bool(true));
        image.put("HasMinimumSize", Variant::from_bool(true));
        walk(label, "CubeFont").put("Stroke", Variant::from_i2(3));
        walk(label, "Font").put("Bold", Variant::from_bool(true));
    }
}

TEST_F(TextTest, AChartOfTextsComesBackFromItsArchiveAndFromItsCode)
{
    const std::string picture = test_temp_path("label.bmp");
    modeltest::write_bmp(picture, 6, 4, 0, 0, 255);
    fill_with_texts(chart_, picture);
    const std::string saved = modeltest::save_chart(control_);

    CQel3dCtrl* loaded = make_control();
    modeltest::load_chart(loaded, saved);
    EXPECT_EQ(modeltest::save_chart(loaded), saved);
    host::Dispatch back = dispatch_of(loaded);
    EXPECT_FALSE(walk(back, "Header").get("IsShowing").as_bool());
    EXPECT_EQ(walk(back, "Header.Text").get("Text").as_utf8(), "Top line\r\nSecond line");
    char** lines = nullptr;
    Qel3dGetValues(loaded->GetGraph(), HEADER_STRINGS, &lines, 0);
    EXPECT_TRUE(!lines || !lines[0]) << "a hidden header's lines stay out of the engine";
    EXPECT_EQ(walk(back, "Legend.Text").get("Text").as_utf8(), "Heights");
    EXPECT_EQ(walk(back, "Legend.Labels").get("Count").as_i4(), 3);
    EXPECT_STREQ(Qel3dGetDataLabel(loaded->GetGraph(), 1, 0), "Column one");
    host::Dispatch labels = walk(back, "ChartLabels");
    ASSERT_EQ(labels.get("Count").as_i4(), 3);
    host::Dispatch second = host::Dispatch::from(labels.get("Item", { host::Variant::from_utf8("label 1") }));
    EXPECT_EQ(second.get("AttachMethod").as_i4(), 1);
    EXPECT_FALSE(second.get("IsConnected").as_bool());
    EXPECT_TRUE(walk(second, "Font").get("Bold").as_bool());
    EXPECT_EQ(walk(second, "CubeFont").get("Stroke").as_i4(), 3);

    // The code: each label made by Add(), its name and connection only
    // where they differ from what Add() gives.
    modeltest::Program code = modeltest::record_code(control_);
    std::vector<std::string> lines_of_code = modeltest::lines(code);
    auto count = [&](const std::string& line) { return std::count(lines_of_code.begin(), lines_of_code.end(), line); };
    EXPECT_EQ(count("aChartLabel = aChartLabelCollection.Add()"), 3);
    EXPECT_EQ(count("aChartLabel.IsConnected = False"), 1);
    EXPECT_EQ(count("aChartLabel.IsConnected = True"), 0);
    EXPECT_EQ(count("aLabelCollection.Add(Middle)"), 1);
    CQel3dCtrl* replayed = make_control();
    modeltest::replay(code, dispatch_of(replayed));
    EXPECT_EQ(modeltest::save_chart(replayed), saved);
    std::remove(picture.c_str());
}

// A new label replayed from code is a new label: its defaults write
// nothing but the Add, and a disconnected label named "Label" keeps both.
TEST_F(TextTest, ChartLabelCodeComparesWithWhatAddGives)
{
    add_chart_label(chart_);
    host::Dispatch named = add_chart_label(chart_);
    named.put("Name", host::Variant::from_utf8("Label"));
    named.put("IsConnected", host::Variant::from_bool(false));
    std::vector<std::string> code = modeltest::lines(modeltest::record_code(control_));
    std::vector<std::string> labels;
    std::copy_if(code.begin(), code.end(), std::back_inserter(labels),
                 [](const std::string& l) { return l.rfind("aChartLabel", 0) == 0; });
    const std::vector<std::string> expected = { "aChartLabelCollection = ChartLabels",
                                                "aChartLabel = aChartLabelCollection.Add()",
                                                "aChartLabel = aChartLabelCollection.Add()",
                                                "aChartLabel.IsConnected = False", "aChartLabel.Name = \"Label\"" };
    EXPECT_EQ(labels, expected);
    CQel3dCtrl* replayed = make_control();
    modeltest::replay(modeltest::record_code(control_), dispatch_of(replayed));
    EXPECT_EQ(modeltest::save_chart(replayed), modeltest::save_chart(control_));
}
// }====

// {==== cube fonts and the legend's defaults
// The axes' cube fonts (made here as the axes will make them): the stroke
// values are the graph's, shared by the three axes, and the TrueType font
// is the cube font's own, read from descriptions of 6.0.1 on.
TEST_F(TextTest, AxisCubeFontsShareTheirStrokeValuesAndGateTheirFont)
{
    struct Axis {
        CCubeFont* font;
        host::Dispatch d;
    };
    auto make = [&](int axis, int index) {
        auto* f = new CCubeFont;
        f->Init(control_, control_, control_->GetGraph(), axis, index);
        return Axis{ f, dispatch_of(f) };
    };
    Axis x = make(9, 11), y = make(10, 11), z_title = make(11, 12);
    x.d.put("Type", host::Variant::from_i2(5));
    x.d.put("Size", host::Variant::from_i4(1000));
    EXPECT_EQ(y.d.get("Stroke").as_i4(), 5);
    EXPECT_EQ(y.d.get("Size").as_i4(), 1000);
    EXPECT_EQ(z_title.d.get("Type").as_i4(), 13);
    EXPECT_EQ(engine_int(AXIS_STROKE_FONT), 5);

    host::Dispatch::from(x.d.get("TrueType")).put("Bold", host::Variant::from_bool(true));
    const std::string slice = modeltest::save_object(*x.font);
    for (QelVersion v : { QelVersion{ 6, 0, 0 }, kQelVersion6_0_1 }) {
        const bool gated = qel_older(v, kQelVersion6_0_1);
        SCOPED_TRACE(gated ? "older" : "6.0.1");
        // An older description has no font: the slice is its two values.
        std::string bytes = gated ? slice.substr(slice.size() - 6) : slice;
        host::Dispatch::from(y.d.get("TrueType")).put("Bold", host::Variant::from_bool(gated));
        control_->SetLoadedVersion(v);
        modeltest::load_object(*y.font, bytes);
        control_->SetLoadedVersion(kQelCurrentVersion);
        EXPECT_EQ(host::Dispatch::from(y.d.get("TrueType")).get("Bold").as_bool(), !gated);
        EXPECT_EQ(y.d.get("Type").as_i4(), 5);
    }
    for (Axis* a : { &x, &y, &z_title }) {
        a->d = host::Dispatch();
        a->font->Detach();
        a->font->InternalRelease();
    }
}

// LabelFilter takes no part in the legend's IsDefault nor its code.
TEST_F(TextTest, ALegendDifferingOnlyInItsLabelFilterIsDefault)
{
    walk(chart_, "Legend").put("LabelFilter", host::Variant::from_i2(3));
    EXPECT_TRUE(control_->m_legend.IsDefault());
    EXPECT_TRUE(modeltest::lines(modeltest::record_code_of(control_->m_legend)).empty());
    walk(chart_, "Legend").put("DistributionRange", host::Variant::from_i2(2));
    EXPECT_FALSE(control_->m_legend.IsDefault());
}
// }====

// {==== loads that fail
// A label's load that raises (a value the checks refuse) leaves it
// unbatched and the control drawing.
TEST_F(TextTest, AFailedChartLabelLoadLeavesItUnbatched)
{
    add_chart_label(chart_);
    CChartLabel* label = control_->m_chartLabels.at(0);
    std::string bytes = modeltest::save_object(*label);
    // The slice ends with "Adjust" (a short) and the two offsets (longs).
    const size_t adjust = bytes.size() - 8 - 2;
    bytes[adjust] = 9;
    bytes[adjust + 1] = 0;
    EXPECT_ANY_THROW(modeltest::load_object(*label, bytes));
    EXPECT_FALSE(label->GetIsBatched());
    EXPECT_EQ(engine_int(REPAINT), 1);
    EXPECT_EQ(label->m_text.GetText(), "");
}

// A picture whose file name still waits for the push is the old one: it
// is saved as no picture, so it cannot come back under the new name.
TEST_F(TextTest, APendingPictureNameSavesNoPicture)
{
    const std::string picture = test_temp_path("old.bmp");
    modeltest::write_bmp(picture, 2, 2, 255, 0, 0);
    host::Dispatch label = add_chart_label(chart_);
    host::Dispatch image = walk(label, "Interior.Image");
    image.put("FileName", host::Variant::from_utf8(picture));
    image.put("IsEmbedded", host::Variant::from_bool(true));
    CChartLabel* object = control_->m_chartLabels.at(0);
    auto image_data = [&] {
        for (const modeltest::Exchanged& e : modeltest::record_saving(*object))
            if (e.key == "IsImageData")
                return e.value;
        return std::string("none");
    };
    EXPECT_EQ(image_data(), "1");
    label.put("IsBatched", host::Variant::from_bool(true));
    image.put("FileName", host::Variant::from_utf8(picture + ".new"));
    EXPECT_EQ(image_data(), "0");
    label.put("IsBatched", host::Variant::from_bool(false));
    std::remove(picture.c_str());
}

// A stored XY plane is the plane the engine draws: the XZ plane.
TEST_F(TextTest, AStoredXYPlaneLoadsAsTheXZPlane)
{
    host::Dispatch label = add_chart_label(chart_);
    label.put("Plane", host::Variant::from_i2(4));
    CChartLabel* object = control_->m_chartLabels.at(0);
    std::string bytes = modeltest::save_object(*object);
    // ... "Plane" (short), "IsConnected" (bool), "Adjust" (short) and the
    // two offsets (longs) end the slice.
    const size_t plane = bytes.size() - 8 - 2 - 1 - 2;
    ASSERT_EQ(bytes[plane], 4);
    bytes[plane] = 1;
    modeltest::load_object(*object, bytes);
    EXPECT_EQ(label.get("Plane").as_i4(), 2);
    int drawn = 0;
    Qel3dTextGetValues(object->GetTextObject(), TEXT_PLANE, &drawn, 0);
    EXPECT_EQ(drawn, 2);
}

// A collection's load takes every label out first: three saved, loaded
// over five, leave three, and the engine's list holds their texts.
TEST_F(TextTest, ALabelCollectionLoadReplacesWhatItHeld)
{
    host::Dispatch labels = walk(chart_, "Legend.Labels");
    for (const char* t : { "a", "b", "c" })
        labels.call("Add", { host::Variant::from_utf8(t) });
    const std::string three = modeltest::save_object(control_->m_legend.m_labels);
    EXPECT_EQ(keys_of_saving(control_->m_legend.m_labels),
              (std::vector<std::string>{ "LabelCount", "Text", "Text", "Text" }));
    for (const char* t : { "d", "e" })
        labels.call("Add", { host::Variant::from_utf8(t) });
    modeltest::load_object(control_->m_legend.m_labels, three);
    EXPECT_EQ(labels.get("Count").as_i4(), 3);
    char** list = nullptr;
    Qel3dGetValues(control_->GetGraph(), LEGEND_STRINGS, &list, 0);
    std::vector<std::string> entries;
    for (size_t i = 0; list && list[i]; i++)
        entries.emplace_back(list[i]);
    EXPECT_EQ(entries, (std::vector<std::string>{ "a", "b", "c" }));
}

// A label whose place lies past the end of the engine's list (the list
// shortened behind the collection's back) lengthens it with empty entries.
TEST_F(TextTest, ALegendLabelPastTheEndOfItsListLengthensIt)
{
    host::Dispatch labels = walk(chart_, "Legend.Labels");
    for (int i = 0; i < 6; i++)
        labels.call("Add", { host::Variant::from_utf8("entry " + std::to_string(i)) });
    const char* three[] = { "x", "y", "z", nullptr };
    Qel3dSetValues(control_->GetGraph(), LEGEND_STRINGS, three, 0);
    host::Dispatch::from(labels.get("Item", { host::Variant::from_i4(6) })).put("Text", host::Variant::from_utf8("last"));
    std::vector<std::string> entries;
    for (int i = 0; i < 6; i++)
        entries.emplace_back(Qel3dGetLegendString(control_->GetGraph(), i));
    EXPECT_EQ(entries, (std::vector<std::string>{ "x", "y", "z", "", "", "last" }));
}

// Counts that promise more items than the bytes left could hold fail
// before anything is made, and the collection keeps nothing half-loaded.
TEST_F(TextTest, CountsBeyondTheArchiveAreRefused)
{
    for (CQelCollection* collection : std::initializer_list<CQelCollection*>{
             &control_->m_legend.m_labels, &control_->m_chartLabels, &control_->m_chartGroups.m_group.m_rowLabels }) {
        SCOPED_TRACE((LPCTSTR)collection->GetTypeName());
        std::string bytes(4, '\0');
        const LONG promised = 0x7FFFFFFF;
        std::memcpy(bytes.data(), &promised, 4);
        bytes += std::string(64, '\0');
        EXPECT_ANY_THROW(modeltest::load_object(*collection, bytes));
        EXPECT_EQ(collection->GetCount(), 0);
    }
}
// }====

}  // namespace
