// persist_test.cpp - the chart archive as hosts meet it: the bytes a fresh
// control saves, the same archive through stream, storage, file, bag and
// history, descriptions of every gated version written by an independent
// writer of the format, refused descriptions (newer, wrong ChartID, bad
// values, cut anywhere) that leave the chart as it was, the reset, and
// the edit snapshot.
#include "control_test_util.h"

#include "ctrl.h"
#include "host/persist.h"
#include "platform/framework/propexchange.h"
#include "platform/kernel.h"
#include "platform/user.h"

#include <fstream>
#include <iterator>

namespace {

using Bytes = std::vector<uint8_t>;

// The archive of a fresh 200 x 200 control begins with its control level
// (below, the members' slices of a reset chart follow "_StockProps").
const Bytes kFreshHeader = { 0x00, 0x00, 0x08, 0x00, 0x07, 0x00, 0x0B, 'J', 'X', '_', 'C', 'H', 'A', 'R',
                             'T',  '.',  '3',  'D',  0xAC, 0x14, 0x00, 0x00, 0xAC, 0x14, 0x00, 0x00,
                             0x00, 0x00, 0x00, 0x00 };
const Bytes kFreshOwn = { 0x01, 0x00, 0x00, 0x01, 0x00, 0x02, 0x00, 0x00 };

// {==== an independent writer of the archive's control level
struct Values {
    std::string chart_id = "JX_CHART.3D";
    LONG        extent_x = 5292, extent_y = 5292;
    LONG        stock_props = 0;
    bool        double_buffered = false;
    short       preview = 100;
    bool        allow_user_changes = false;
    bool        true_type = true;
    short       rotation = 1;
    std::string helpfile = "x.chm";
    LONG        chart_styles = 1;   // the chart group's styles (from 6.0.1 on)
};

struct Writer {
    Bytes b;
    template <class T> void put(T v)
    {
        const auto* p = reinterpret_cast<const uint8_t*>(&v);
        b.insert(b.end(), p, p + sizeof v);
    }
    void text(const std::string& s)
    {
        put((uint8_t)s.size());   // every text here is shorter than 255
        b.insert(b.end(), s.begin(), s.end());
    }
};

bool at_least(QelVersion v, QelVersion gate) { return !qel_older(v, gate); }

// A data object's slice: a grid saved with the chart, `values` row by row
// over `count` x `count` cells (none: an empty grid).
void write_data(Writer& w, QelVersion v, LONG count, double origin, double delta, const std::vector<double>& values)
{
    w.put((uint8_t)1);   // IsSaved
    w.text("");          // FileName
    if (at_least(v, { 5, 0, 2 }))
        w.text("");      // DataPath
    w.put((short)1);     // Layout: grid
    w.put(count);
    w.put(count);
    w.put(1e308);        // HoleValue
    w.put(delta);
    w.put(delta);
    w.put(origin);
    w.put(origin);
    for (double d : values)
        w.put(d);
}

// What a chart group holds between its data and its chart type: its
// elevation (meshed, neither shaded nor transparent, the mesh black, the
// shading grey, drop lines from 6.0.1 on), its contour, no row and no
// column labels and, from 6.0.1 on, its styles
// (`styles` of them: the first row of the default table).
void write_group_parts(Writer& w, QelVersion v, LONG styles)
{
    for (uint8_t b : { 1, 0, 0 })
        w.put(b);
    for (LONG c : { 0, 0, 0xD3D3D3, 0x707070 })
        w.put(c);
    if (at_least(v, { 6, 0, 1 }))
        w.put((uint8_t)0);   // HasDropLines
    // Contour: computed levels (NumLevels, IsDefault), the internal styles
    // (a count of 0), neither lines nor zones, zones by contours.
    w.put((LONG)10);
    w.put((uint8_t)1);
    w.put((LONG)0);
    w.put((uint8_t)0);
    w.put((uint8_t)0);
    w.put((short)0);
    w.put((LONG)0);      // no row and no column labels
    w.put((LONG)0);
    if (!at_least(v, { 6, 0, 1 }))
        return;
    w.put(styles);       // ChartStyleCount
    for (LONG i = 0; i < styles; i++) {
        w.put((short)2);     // line: Pattern, Color, Width
        w.put((LONG)0x507FFF);
        w.put((LONG)1);
        w.put((short)2);     // symbol: Shape, Color, Size
        w.put((LONG)0xCD0000);
        w.put((LONG)7);
    }
}

// The members' slices of a chart as a writer of version `v` put them: the
// chart area, the control's border and interior, the chart groups, header,
// footer, legend and chart labels (the classes there so far; the others'
// slices are still empty). The elevation data holds `surface` (a reset
// chart's 20 x 20 default surface), or is an empty grid; the group has
// `styles` chart styles.
void members_of(Writer& w, QelVersion v, const std::vector<double>* surface = nullptr, LONG styles = 1)
{
    auto border = [&] {
        w.put((short)0);   // Type
        w.put((LONG)2);    // Width
    };
    auto image = [&] {
        if (at_least(v, { 5, 0, 1 })) {
            w.put((uint8_t)0);   // IsEmbedded
            w.put((short)1);     // Layout
            w.text("");          // FileName
        }
        if (at_least(v, { 5, 255, 0 }))
            w.put((uint8_t)0);   // HasMinimumSize
        if (at_least(v, { 7, 0, 3 }))
            w.put((uint8_t)0);   // IsTransparent
    };
    auto interior = [&](LONG background, LONG foreground) {
        w.put(background);
        w.put(foreground);
        image();
    };
    auto side = [&] {        // computed, before any layout
        w.put((LONG)0);
        w.put((uint8_t)1);
    };
    // Chart area: plot cube (ceiling's and floor's projections, the data
    // area's background, the scales), border, interior, location, axes,
    // bar, surface, viewport, view.
    for (int i = 0; i < 4; i++)
        w.put((uint8_t)0);
    w.put((LONG)-1);
    w.put(100.0);
    w.put(100.0);
    border();
    interior(-1, -1);
    for (int i = 0; i < 4; i++)
        side();
    // Axes: their count, then X, Y and Z: the shared annotation and title
    // fonts (the ambient TrueType font from 6.0.1, the stroke font and its
    // size), no title, the bounds (computed, none yet before a paint), no
    // value labels, the grid lines' style (from 5.255.0) and planes,
    // IsShowing, AnnotationMethod, Z's Origin, AnnotationPosition (from
    // 8.0.7).
    w.put((LONG)3);
    for (int axis = 0; axis < 3; axis++) {
        for (int font = 0; font < 2; font++) {
            if (at_least(v, { 6, 0, 1 }))
                w.put((uint8_t)1);
            w.put((short)13);
            w.put((LONG)80);
        }
        w.text("");
        for (int bound = 0; bound < 2; bound++) {
            w.put(0.0);
            w.put((uint8_t)1);
        }
        w.put((LONG)0);
        if (at_least(v, { 5, 255, 0 })) {
            w.put((short)2);
            w.put((LONG)-1);
            w.put((LONG)1);
        }
        w.put((short)0);
        w.put((uint8_t)1);
        w.put((short)1);
        if (axis == 2)
            w.put(0.0);
        if (at_least(v, { 8, 0, 7 }))
            w.put((short)0);
    }
    // Bar: no colours, fixed formats, spacings of 80.
    w.put((LONG)0);
    w.put((short)0);
    w.put((short)0);
    w.put(80.0);
    w.put(80.0);
    for (uint8_t b : { 0, 1, 1 })
        w.put(b);
    w.put((LONG)1);
    w.put((LONG)1);
    w.put((uint8_t)1);
    for (double d : { 1.0, 0.0, 0.0, 2.5, 45.0, 0.0, 45.0 })
        w.put(d);
    // The control's border and interior (white on black).
    border();
    interior(0xFFFFFF, 0);
    // The chart groups: one group, its elevation and contour data, its
    // elevation, contour, row and column labels and styles, its chart type.
    w.put((LONG)1);
    if (surface)
        write_data(w, v, 20, 1.571, 0.08268421052631579, *surface);
    else
        write_data(w, v, 0, 0, 0, {});
    write_data(w, v, 0, 0, 0, {});
    write_group_parts(w, v, styles);
    w.put((short)0);
    // Header and footer: border, interior, location's Left and Top, no
    // text, the ambient font, showing, centred.
    for (int owner = 0; owner < 2; owner++) {
        border();
        interior(-1, -1);
        side();
        side();
        w.text("");
        w.put((uint8_t)1);
        w.put((uint8_t)1);
        w.put((short)3);
    }
    // Legend: the same three, no labels, the ambient font, no title, then
    // IsShowing, Anchor, Orientation, Type, LabelFilter, DistributionRange.
    border();
    interior(-1, -1);
    side();
    side();
    w.put((LONG)0);
    w.put((uint8_t)1);
    const bool titled = at_least(v, { 5, 255, 0 });
    if (titled)
        w.text("");
    w.put((uint8_t)1);
    for (short s : { 1, 1, 2 })
        w.put(s);
    if (titled)
        for (short s : { 1, 1 })
            w.put(s);
    // No chart labels.
    w.put((LONG)0);
}

// A fresh (or reset) control's archive, its elevation data holding `surface`.
Bytes fresh(const std::vector<double>& surface)
{
    Writer w;
    w.b = kFreshHeader;
    members_of(w, kQelCurrentVersion, &surface);
    w.b.insert(w.b.end(), kFreshOwn.begin(), kFreshOwn.end());
    return w.b;
}

// A blob of named persistence: its 32-bit count, then the bytes.
Bytes blob_of(const Bytes& archive)
{
    Writer w;
    w.put((DWORD)archive.size());
    w.b.insert(w.b.end(), archive.begin(), archive.end());
    return w.b;
}

// What a writer of version `v` put in the archive, in the format's order.
Bytes archive_of(QelVersion v, const Values& x = {})
{
    Writer w;
    DWORD word = (DWORD)v.major << 16 | v.minor;
    w.put(word);
    if (word > 0x00010000)
        w.put((short)v.revision);
    if (at_least(v, { 2, 0, 0 }))
        w.text(x.chart_id);
    w.put(x.extent_x);
    w.put(x.extent_y);
    w.put(x.stock_props);
    members_of(w, v, nullptr, x.chart_styles);
    w.put((uint8_t)x.double_buffered);
    if (at_least(v, { 1, 1, 1 }))
        w.put(x.preview);
    if (at_least(v, { 1, 1, 3 }))
        w.put((uint8_t)x.allow_user_changes);
    if (at_least(v, { 6, 0, 1 }))
        w.put((uint8_t)x.true_type);
    if (at_least(v, { 7, 0, 2 }))
        w.put(x.rotation);
    if (at_least(v, { 8, 0, 6 }))
        w.text(x.helpfile);
    return w.b;
}
// }====

void write_file(const std::string& path, const Bytes& bytes)
{
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
}

Bytes read_file(const std::string& path)
{
    std::ifstream f(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(f), {});
}

std::string version_text(QelVersion v)
{
    return std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.revision);
}

// The values of the control's own members that the archive carries.
struct Seen {
    bool        double_buffered, allow_user_changes, true_type;
    short       preview, rotation;
    std::string helpfile;
    bool operator==(const Seen&) const = default;
};
Seen seen(const host::Dispatch& c)
{
    return { c.get("IsDoubleBuffered").as_bool(),   c.get("AllowUserChanges").as_bool(),
             c.get("UseTrueType").as_bool(),        (short)c.get("PreviewMethod").as_i4(),
             (short)c.get("FontRotation").as_i4(), c.get("PropertyPageHelpfile").as_utf8() };
}
std::ostream& operator<<(std::ostream& o, const Seen& s)
{
    return o << "{dbl " << s.double_buffered << " allow " << s.allow_user_changes << " tt " << s.true_type
             << " preview " << s.preview << " rotation " << s.rotation << " help '" << s.helpfile << "'}";
}

// A state unlike the defaults, for showing what a load replaces.
void make_unusual(const host::Dispatch& c)
{
    c.put("IsDoubleBuffered", host::Variant::from_bool(false));
    c.put("PreviewMethod", host::Variant::from_i2(100));
    c.put("AllowUserChanges", host::Variant::from_bool(false));
    c.put("UseTrueType", host::Variant::from_bool(true));
    c.put("FontRotation", host::Variant::from_i2(0));
    c.put("PropertyPageHelpfile", host::Variant::from_utf8("before.chm"));
}

std::vector<std::string> message_texts()
{
    std::vector<std::string> out;
    for (const PlatformMessageBox& b : platform_message_boxes())
        out.push_back(b.text);
    return out;
}

class PersistTest : public ctltest::ControlTest {
protected:
    void SetUp() override
    {
        ctltest::ControlTest::SetUp();
        platform_clear_message_boxes();
    }
    void TearDown() override
    {
        platform_clear_message_boxes();
        ctltest::ControlTest::TearDown();
    }
    // A control made and initialised as a container does.
    host::Dispatch make()
    {
        host::ComPtr<IVirez3U_Dual> dual = make_control();
        host::init_new(dual.get());
        return host::Dispatch(dual.query<IDispatch>(IID_IDispatch));
    }
    bool load(const host::Dispatch& c, const Bytes& bytes)
    {
        std::string path = test_temp_path("chart.vk3");
        write_file(path, bytes);
        return c.call("Load", { host::Variant::from_utf8(path) }).as_bool();
    }
    Bytes stream_of(const host::Dispatch& c) { return host::save_stream(c.ptr(), false); }
    // The archive a fresh chart like `c` saves: its elevation data's values,
    // row by row, as the object model reads them, in fresh()'s slices.
    Bytes fresh_of(const host::Dispatch& c)
    {
        host::Dispatch group = host::Dispatch::from(
            host::Dispatch::from(c.get("ChartGroups")).get("Item", { host::Variant::from_i4(1) }));
        host::Dispatch data = host::Dispatch::from(group.get("ElevationData"));
        std::vector<double> surface;
        for (LONG r = 1; r <= data.get("RowCount").as_i4(); r++)
            for (LONG col = 1; col <= data.get("ColumnCount").as_i4(); col++)
                surface.push_back(
                    data.get("Value", { host::Variant::from_i4(r), host::Variant::from_i4(col) }).as_r8());
        return fresh(surface);
    }
};

}  // namespace

TEST_F(PersistTest, AFreshControlSavesTheControlLevelAndEveryFormCarriesIt)
{
    host::Dispatch c = make();
    EXPECT_EQ(stream_of(c), fresh_of(c));

    // A chart file is the stream's bytes; loading it and saving again
    // gives them back unchanged, also for a changed chart.
    make_unusual(c);
    Bytes changed = stream_of(c);
    std::string path = test_temp_path("saved.vk3");
    ASSERT_TRUE(c.call("Save", { host::Variant::from_utf8(path) }).as_bool());
    EXPECT_EQ(read_file(path), changed);
    host::Dispatch other = make();
    ASSERT_TRUE(other.call("Load", { host::Variant::from_utf8(path) }).as_bool());
    EXPECT_EQ(stream_of(other), changed);
    EXPECT_EQ(seen(other), seen(c));

    // The history, the storage's "Contents" and the bag's blob hold the same bytes.
    host::ComPtr<IPersistHistory> history = host::ComPtr<IUnknown>::share(c.ptr()).query<IPersistHistory>(IID_IPersistHistory);
    ASSERT_TRUE(history);
    CLSID clsid = GUID_NULL;
    EXPECT_EQ(history->GetClassID(&clsid), S_OK);
    EXPECT_TRUE(IsEqualCLSID(clsid, CLSID_Virez3U));
    host::ComPtr<IStream> s;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, s.out()), S_OK);
    ASSERT_EQ(history->SaveHistory(s.get()), S_OK);
    EXPECT_EQ(history->SetPositionCookie(1), E_NOTIMPL);
    LARGE_INTEGER zero = {};
    s->Seek(zero, STREAM_SEEK_SET, nullptr);
    Bytes saved(changed.size() + 1);
    ULONG got = 0;
    s->Read(saved.data(), (ULONG)saved.size(), &got);
    saved.resize(got);
    EXPECT_EQ(saved, changed);

    std::string storage = test_temp_path("chart.stg");
    host::save_storage(c.ptr(), storage);
    host::Dispatch from_storage = make();
    host::load_storage(from_storage.ptr(), storage);
    EXPECT_EQ(stream_of(from_storage), changed);

    host::ComPtr<IPropertyBag> bag = host::new_property_bag();
    host::save_bag(c.ptr(), bag.get());
    for (const char* key : { "_Version", "_Revision", "_ExtentX", "_ExtentY", "_StockProps", "DataPath" })
        EXPECT_NO_THROW(host::bag_read(bag.get(), key)) << key;
    EXPECT_EQ(host::bag_read(bag.get(), "_Version").as_i4(), 0x00080000);
    EXPECT_EQ(host::bag_read(bag.get(), "_Revision").as_i4(), 7);
    host::Variant blob = host::bag_read(bag.get(), "ControlProperties");
    EXPECT_EQ(blob.vt, VT_ARRAY | VT_UI1);
    EXPECT_EQ(blob.as_bytes(), blob_of(changed));
    host::Dispatch from_bag = make();
    host::load_bag(from_bag.ptr(), bag.get());
    EXPECT_EQ(stream_of(from_bag), changed);
}

// Descriptions at and just below every gate, from 1.0 (no revision, no
// ChartID) to the current version: what the version holds is read, what
// it lacks takes its reset value, whatever the chart showed before.
TEST_F(PersistTest, EachVersionReadsItsGatedValuesAndDefaultsTheRest)
{
    const QelVersion versions[] = {
        { 1, 0, 0 }, { 1, 1, 0 }, { 1, 1, 1 }, { 1, 1, 2 }, { 1, 1, 3 }, { 1, 1, 5 }, { 1, 255, 255 },
        { 2, 0, 0 }, { 5, 0, 0 }, { 5, 0, 1 }, { 5, 0, 2 }, { 5, 0, 3 }, { 5, 254, 9 }, { 5, 255, 0 },
        { 6, 0, 0 }, { 6, 0, 1 }, { 7, 0, 1 }, { 7, 0, 2 }, { 7, 0, 3 }, { 8, 0, 5 }, { 8, 0, 6 }, { 8, 0, 7 },
    };
    host::Dispatch c = make();
    const Values x;
    for (QelVersion v : versions) {
        SCOPED_TRACE(version_text(v));
        make_unusual(c);
        // Every object changed too: a value the description lacks takes
        // its default, whatever the chart held before.
        ctltest::change_every_object(c);
        ASSERT_TRUE(load(c, archive_of(v, x)));
        Seen want = { x.double_buffered,
                      at_least(v, { 1, 1, 3 }) ? x.allow_user_changes : true,
                      at_least(v, { 6, 0, 1 }) ? x.true_type : false,
                      at_least(v, { 1, 1, 1 }) ? x.preview : (short)0,
                      at_least(v, { 7, 0, 2 }) ? x.rotation : (short)2,
                      at_least(v, { 8, 0, 6 }) ? x.helpfile : "" };
        EXPECT_EQ(seen(c), want);
        // Saved again, it is the current version's archive of the same values.
        Values now = x;
        now.allow_user_changes = want.allow_user_changes;
        now.true_type = want.true_type;
        now.preview = want.preview;
        now.rotation = want.rotation;
        now.helpfile = want.helpfile;
        // Older descriptions have no styles: the empty data want none.
        now.chart_styles = at_least(v, { 6, 0, 1 }) ? 1 : 0;
        EXPECT_EQ(stream_of(c), archive_of(kQelCurrentVersion, now));
    }
    EXPECT_TRUE(platform_message_boxes().empty());
}

// Refused descriptions: Load answers false, the chart is as it was, and
// the newer version and the wrong ChartID say so in a message box.
TEST_F(PersistTest, RefusedDescriptionsLeaveTheChartAsItWas)
{
    const std::string newer = "Virez3U control cannot load this newer version of saved chart properties.";
    const std::string wrong_id = "Virez3U control cannot load these properties.";
    Values bad_id, bad_preview, bad_rotation, stock, zero_extent;
    bad_id.chart_id = "JX_CHART.2D";
    bad_preview.preview = 50;
    bad_rotation.rotation = 3;
    stock.stock_props = 4;   // the stock Font: not kept by the chart
    struct Case {
        const char* what;
        Bytes       bytes;
        const char* message;
    };
    const Case cases[] = {
        { "8.0.8", archive_of({ 8, 0, 8 }), newer.c_str() },
        { "8.1.0", archive_of({ 8, 1, 0 }), newer.c_str() },
        { "9.0.0", archive_of({ 9, 0, 0 }), newer.c_str() },
        { "wrong ChartID", archive_of(kQelCurrentVersion, bad_id), wrong_id.c_str() },
        { "wrong ChartID of 2.0.0", archive_of({ 2, 0, 0 }, bad_id), wrong_id.c_str() },
        { "PreviewMethod 50", archive_of(kQelCurrentVersion, bad_preview), nullptr },
        { "FontRotation 3", archive_of(kQelCurrentVersion, bad_rotation), nullptr },
        { "stock properties", archive_of(kQelCurrentVersion, stock), nullptr },
        { "nothing", {}, nullptr },
    };
    host::Dispatch c = make();
    make_unusual(c);
    const Bytes before = stream_of(c);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        platform_clear_message_boxes();
        EXPECT_FALSE(load(c, k.bytes));
        EXPECT_EQ(stream_of(c), before);
        EXPECT_FALSE(c.get("IsBatched").as_bool());
        if (k.message)
            EXPECT_EQ(message_texts(), std::vector<std::string>{ k.message });
        else
            EXPECT_TRUE(message_texts().empty());
    }
    // A file that cannot be opened is no chart either.
    EXPECT_FALSE(c.call("Load", { host::Variant::from_utf8(test_temp_path("missing.vk3")) }).as_bool());
}

// Loaded extents of 0 or below are no size: the control keeps its own.
TEST_F(PersistTest, ExtentsThatAreNoSizeLeaveTheSize)
{
    host::Dispatch c = make();
    host::ComPtr<IOleObject> ole = host::ComPtr<IUnknown>::share(c.ptr()).query<IOleObject>(IID_IOleObject);
    struct Case {
        LONG x, y;
        bool applied;
    };
    for (const Case& k : { Case{ 0, 3000, false }, Case{ 3000, -1, false }, Case{ 4000, 2500, true } }) {
        SCOPED_TRACE(testing::Message() << k.x << " x " << k.y);
        SIZEL before = {};
        ASSERT_EQ(ole->GetExtent(DVASPECT_CONTENT, &before), S_OK);
        Values v;
        v.extent_x = k.x;
        v.extent_y = k.y;
        ASSERT_TRUE(load(c, archive_of(kQelCurrentVersion, v)));
        SIZEL after = {};
        ASSERT_EQ(ole->GetExtent(DVASPECT_CONTENT, &after), S_OK);
        if (k.applied) {
            EXPECT_EQ(after.cx, k.x);
            EXPECT_EQ(after.cy, k.y);
        } else {
            EXPECT_EQ(after.cx, before.cx);
            EXPECT_EQ(after.cy, before.cy);
        }
    }
}

// A host's load that fails, through each persistence interface, leaves
// the chart as it was (and the call fails); the history resets instead.
TEST_F(PersistTest, FailedHostLoadsKeepTheChartAndTheHistoryResets)
{
    host::Dispatch c = make();
    make_unusual(c);
    const Bytes before = stream_of(c);
    Bytes cut(before.begin(), before.begin() + 20);

    EXPECT_THROW(host::load_stream(c.ptr(), cut), host::ComError);
    EXPECT_EQ(stream_of(c), before);

    // A storage whose "Contents" is cut.
    {
        std::string path = test_temp_path("cut.stg");
        host::ComPtr<IStorage> stg;
        std::u16string name = host::utf16(path);
        ASSERT_EQ(StgCreateDocfile(name.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, stg.out()), S_OK);
        host::ComPtr<IStream> contents;
        ASSERT_EQ(stg->CreateStream(u"Contents", STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0,
                                    contents.out()),
                  S_OK);
        ULONG written = 0;
        contents->Write(cut.data(), (ULONG)cut.size(), &written);
        contents.reset();
        stg->Commit(0);
        stg.reset();
        EXPECT_THROW(host::load_storage(c.ptr(), path), host::ComError);
        EXPECT_EQ(stream_of(c), before);
    }

    // Bags: a blob whose count is larger than the block, and a blob cut short.
    for (Bytes blob : { Bytes{ 200, 0, 0, 0, 1, 2, 3 }, Bytes{ (uint8_t)cut.size(), 0, 0, 0 } }) {
        if (blob.size() == 4)
            blob.insert(blob.end(), cut.begin(), cut.end());
        host::ComPtr<IPropertyBag> bag = host::new_property_bag();
        host::bag_write(bag.get(), "_Version", host::Variant::from_i4(0x00080000));
        host::bag_write(bag.get(), "ControlProperties", host::Variant::from_bytes(blob.data(), blob.size()));
        EXPECT_THROW(host::load_bag(c.ptr(), bag.get()), host::ComError);
        EXPECT_EQ(stream_of(c), before);
    }

    // The history: garbage fails with E_FAIL and leaves a reset chart.
    host::ComPtr<IPersistHistory> history = host::ComPtr<IUnknown>::share(c.ptr()).query<IPersistHistory>(IID_IPersistHistory);
    host::ComPtr<IStream> s;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, s.out()), S_OK);
    const char garbage[] = "not a chart at all";
    s->Write(garbage, sizeof garbage, nullptr);
    LARGE_INTEGER zero = {};
    s->Seek(zero, STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(history->LoadHistory(s.get(), nullptr), E_FAIL);
    EXPECT_EQ(stream_of(c), fresh_of(c));
}

// A bag written before 1.1.2 keeps 20 more bytes before the archive.
TEST_F(PersistTest, OldBagsAndBagsFromTheCppHost)
{
    const QelVersion old = { 1, 1, 1 };
    Values v;
    Bytes archive = archive_of(old, v);
    Bytes blob = blob_of(archive);
    blob.insert(blob.begin() + 4, 20, 0xEE);
    host::ComPtr<IPropertyBag> bag = host::new_property_bag();
    host::bag_write(bag.get(), "_Version", host::Variant::from_i4(0x00010001));
    host::bag_write(bag.get(), "_Revision", host::Variant::from_i2(1));
    host::bag_write(bag.get(), "_ExtentX", host::Variant::from_i4(5292));
    host::bag_write(bag.get(), "_ExtentY", host::Variant::from_i4(5292));
    host::bag_write(bag.get(), "ControlProperties", host::Variant::from_bytes(blob.data(), blob.size()));
    host::Dispatch c = make();
    make_unusual(c);
    host::load_bag(c.ptr(), bag.get());
    EXPECT_EQ(seen(c), (Seen{ false, true, false, 100, 2, "" }));
}

// Reset: every value to its default, whatever was loaded; the snapshot of
// the pages undoes what followed it and carries no ChartID.
TEST_F(PersistTest, ResetGivesTheDefaults)
{
    host::Dispatch c = make();
    make_unusual(c);
    c.call("Reset");
    EXPECT_EQ(seen(c), (Seen{ true, true, false, 0, 2, "" }));
    EXPECT_EQ(stream_of(c), fresh_of(c));
}

namespace {

// A control made in this process, for what hosts cannot see: the
// exchange depth, the changed marking, the snapshot. With `fail_stock`
// the exchange of "_StockProps" throws, as a failing archive would.
class TestCtrl : public CQel3dCtrl {
public:
    void ExchangeStockProps(CPropExchange* px) override
    {
        if (fail_stock)
            AfxThrowArchiveException(CArchiveException::genericException);
        CQel3dCtrl::ExchangeStockProps(px);
    }
    bool fail_stock = false;
};

class InProcessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctltest::use_control_resources();
        platform_clear_message_boxes();
        control_ = new TestCtrl;
        d_ = host::Dispatch(host::ComPtr<IDispatch>::adopt(control_->GetIDispatch(TRUE)));
    }
    void TearDown() override
    {
        d_ = host::Dispatch();
        control_->InternalRelease();
        platform_clear_message_boxes();
    }
    Bytes save()
    {
        CMemFile f;
        CArchive ar(&f, CArchive::store);
        control_->Serialize(ar);
        ar.Close();
        Bytes out((size_t)f.GetLength());
        f.SeekToBegin();
        f.Read(out.data(), (UINT)out.size());
        return out;
    }
    TestCtrl*      control_ = nullptr;
    host::Dispatch d_;
};

}  // namespace

// Every cut of a saved archive fails to load and leaves the chart as it
// was, drawing as before (on, or batched) and marking changes again.
TEST_F(InProcessTest, EveryTruncationIsRefusedAndTheChartStaysUsable)
{
    make_unusual(d_);
    const Bytes whole = save();
    std::string path = test_temp_path("cut.vk3");
    for (bool batched : { false, true }) {
        control_->SetIsBatched(batched);
        for (size_t n = 0; n < whole.size(); n++) {
            SCOPED_TRACE(testing::Message() << n << " bytes, batched " << batched);
            write_file(path, Bytes(whole.begin(), whole.begin() + (long)n));
            EXPECT_FALSE(d_.call("Load", { host::Variant::from_utf8(path) }).as_bool());
            EXPECT_EQ(save(), whole);
            EXPECT_EQ(control_->GetIsBatched(), batched);
            EXPECT_EQ(control_->m_nExchangeDepth, 0);
            control_->MarkChanged(TRUE);
            EXPECT_TRUE(control_->IsChanged());
            control_->MarkChanged(FALSE);
        }
    }
    // The whole archive loads, and saves again as it was.
    write_file(path, whole);
    EXPECT_TRUE(d_.call("Load", { host::Variant::from_utf8(path) }).as_bool());
    EXPECT_EQ(save(), whole);
}

TEST_F(InProcessTest, SnapshotUndoesLaterChangesAndHoldsNoChartId)
{
    EXPECT_TRUE(control_->RestoreSnapshot());   // none: nothing to do
    make_unusual(d_);
    const Seen taken = seen(d_);
    ASSERT_TRUE(control_->TakeSnapshot());
    ASSERT_TRUE(control_->HasSnapshot());
    // The snapshot's bytes: version and revision, then the extent at once.
    control_->m_pSnapshot->SeekToBegin();
    BYTE head[10] = {};
    control_->m_pSnapshot->Read(head, sizeof head);
    EXPECT_EQ(head[6], 0xAC);
    EXPECT_EQ(head[7], 0x14);

    d_.put("FontRotation", host::Variant::from_i2(1));
    d_.put("PropertyPageHelpfile", host::Variant::from_utf8("later.chm"));
    control_->EnsureSnapshot();   // one exists: kept as it is
    EXPECT_TRUE(control_->RestoreSnapshot());
    EXPECT_EQ(seen(d_), taken);
    EXPECT_FALSE(control_->HasSnapshot());
    EXPECT_FALSE(control_->GetIsBatched());
    d_.put("FontRotation", host::Variant::from_i2(1));
    EXPECT_TRUE(control_->RestoreSnapshot());   // gone: nothing is undone
    EXPECT_EQ(d_.get("FontRotation").as_i4(), 1);

    // A snapshot that cannot be written is not kept, and the next save
    // still carries its ChartID.
    control_->fail_stock = true;
    EXPECT_FALSE(control_->TakeSnapshot());
    EXPECT_FALSE(control_->HasSnapshot());
    EXPECT_EQ(control_->m_nExchangeDepth, 0);
    control_->fail_stock = false;
    Bytes after = save();
    ASSERT_GE(after.size(), 18u);
    EXPECT_EQ(std::string(after.begin() + 7, after.begin() + 18), "JX_CHART.3D");
    control_->EnsureSnapshot();
    EXPECT_TRUE(control_->HasSnapshot());
}

namespace {

// Hears the control's property-change notices and, at each, tries to load
// another URL, as a handler of a page might.
struct ReloadingSink : IPropertyNotifySink {
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppv) override
    {
        if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IPropertyNotifySink)) {
            *ppv = this;
            AddRef();
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++refs; }
    ULONG STDMETHODCALLTYPE Release() override { return --refs; }
    HRESULT STDMETHODCALLTYPE OnChanged(DISPID id) override
    {
        if (id == DISPID_UNKNOWN && control)
            nested.push_back(control.call("LoadURL", { host::Variant::from_utf8(url) }).as_bool());
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE OnRequestEdit(DISPID) override { return S_OK; }
    ULONG             refs = 1;   // on the stack: never deleted
    host::Dispatch    control;
    std::string       url;
    std::vector<bool> nested;     // what each load from a notice answered
};

}  // namespace

// A URL load started while one runs is refused, and the running one goes on.
TEST_F(PersistTest, LoadUrlRefusesToStartAgainWhileItRuns)
{
    host::Dispatch writer = make();
    make_unusual(writer);
    std::string path = test_temp_path("reload.vk3");
    ASSERT_TRUE(writer.call("Save", { host::Variant::from_utf8(path) }).as_bool());

    host::Dispatch c = make();
    ReloadingSink sink;
    sink.url = path;
    auto points = host::ComPtr<IUnknown>::share(c.ptr()).query<IConnectionPointContainer>(IID_IConnectionPointContainer);
    host::ComPtr<IConnectionPoint> point;
    ASSERT_EQ(points->FindConnectionPoint(IID_IPropertyNotifySink, point.out()), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
    sink.control = c;
    EXPECT_TRUE(c.call("LoadURL", { host::Variant::from_utf8(path) }).as_bool());
    EXPECT_EQ(sink.nested, std::vector<bool>{ false });
    EXPECT_EQ(seen(c), seen(writer));
    // The refused one left the running mark alone, which went with the
    // load that set it: the next load runs.
    sink.control = host::Dispatch();
    c.call("Reset");
    EXPECT_TRUE(c.call("LoadURL", { host::Variant::from_utf8(path) }).as_bool());
    EXPECT_EQ(seen(c), seen(writer));
    EXPECT_EQ(point->Unadvise(cookie), S_OK);
    EXPECT_TRUE(platform_message_boxes().empty());
}
