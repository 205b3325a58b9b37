// events_persist_test.cpp - the C++ host's event sink and persistence
// helpers on the test server: a by-reference event argument changed by
// the handler reaches the server; streams, storages and property bags
// carry the same values into a new object; bad input loads nothing.
#include "hosts_test_util.h"
#include "host/events.h"
#include "host/persist.h"
#include "hosts/testserver/testserver.h"

namespace {

using host::ComError;
using host::Dispatch;
using host::EventArgs;
using host::EventSink;
using host::Variant;
using hosttest::ServerTest;

class HostEvents : public ServerTest {};
class HostPersist : public ServerTest {};

TEST_F(HostEvents, HandlerChangesTheByRefArgument)
{
    Dispatch s = Dispatch::create(QEL3D_TESTSERVER_PROGID);
    std::string seen_text;
    EventSink sink;
    sink.on(QEL3D_TESTSERVER_EVENT_CHANGING, [&](EventArgs& a) {
        ASSERT_EQ(a.size(), 2u);
        seen_text = a.value(0).as_utf8();
        EXPECT_FALSE(a.by_ref(0));
        EXPECT_TRUE(a.by_ref(1));
        a.set(1, Variant::from_i4(a.value(1).as_i4() * 10));
    });
    sink.connect(s.ptr());   // the events interface from the class information
    EXPECT_EQ(s.call("Fire", { Variant::from_utf8("hello"), Variant::from_i4(4) }).as_i4(), 40);
    EXPECT_EQ(seen_text, "hello");
    // A value the argument's type cannot take leaves it as it was.
    sink.on(QEL3D_TESTSERVER_EVENT_CHANGING, [&](EventArgs& a) {
        EXPECT_THROW(a.set(1, Variant::from_utf8("not a number")), ComError);
        EXPECT_THROW(a.set(0, Variant::from_utf8("by value")), ComError);
    });
    EXPECT_EQ(s.call("Fire", { Variant::from_utf8("x"), Variant::from_i4(4) }).as_i4(), 4);
    sink.disconnect();
    EXPECT_EQ(s.call("Fire", { Variant::from_utf8("x"), Variant::from_i4(4) }).as_i4(), 4);
    EXPECT_EQ(sink.received(), 2);
}

// The values every form must carry, set on a first object and read back
// from a second one made from the saved form.
void set_values(const Dispatch& s)
{
    s.put("ShortValue", Variant::from_i2(-7));
    s.put("LongValue", Variant::from_i4(123456));
    s.put("DoubleValue", Variant::from_r8(0.125));
    s.put("CurrencyValue", Variant::from_cy(-15000));
    s.put("Text", Variant::from_utf8("saved text"));
    s.put("Flag", Variant::from_bool(true));
}

void expect_values(const Dispatch& t)
{
    EXPECT_EQ(t.get("ShortValue").as_i4(), -7);
    EXPECT_EQ(t.get("LongValue").as_i4(), 123456);
    EXPECT_EQ(t.get("DoubleValue").as_r8(), 0.125);
    EXPECT_EQ(t.get("CurrencyValue").cyVal.int64, -15000);
    EXPECT_EQ(t.get("Text").as_utf8(), "saved text");
    EXPECT_TRUE(t.get("Flag").as_bool());
}

TEST_F(HostPersist, StreamStorageAndBagCarryTheValues)
{
    Dispatch s = Dispatch::create(QEL3D_TESTSERVER_PROGID);
    host::init_new(s.ptr());
    set_values(s);
    EXPECT_TRUE(host::is_dirty(s.ptr()));

    std::vector<uint8_t> bytes = host::save_stream(s.ptr());
    EXPECT_FALSE(host::is_dirty(s.ptr()));
    Dispatch from_stream = Dispatch::create(QEL3D_TESTSERVER_PROGID);
    host::load_stream(from_stream.ptr(), bytes);
    expect_values(from_stream);

    std::string file = test_temp_path("server.stg");
    host::save_storage(s.ptr(), file);
    Dispatch from_storage = Dispatch::create(QEL3D_TESTSERVER_PROGID);
    host::load_storage(from_storage.ptr(), file);
    expect_values(from_storage);

    host::ComPtr<IPropertyBag> bag = host::new_property_bag();
    host::save_bag(s.ptr(), bag.get());
    EXPECT_EQ(host::bag_read(bag.get(), "longvalue").as_i4(), 123456);   // names in any case
    Dispatch from_bag = Dispatch::create(QEL3D_TESTSERVER_PROGID);
    host::load_bag(from_bag.ptr(), bag.get());
    expect_values(from_bag);
}

TEST_F(HostPersist, BadInputLoadsNothing)
{
    Dispatch s = Dispatch::create(QEL3D_TESTSERVER_PROGID);
    host::init_new(s.ptr());
    set_values(s);
    std::vector<uint8_t> bytes = host::save_stream(s.ptr());
    struct Case { const char* what; std::vector<uint8_t> data; };
    const Case cases[] = {
        { "empty", {} },
        { "cut in half", std::vector<uint8_t>(bytes.begin(), bytes.begin() + bytes.size() / 2) },
        { "one byte short", std::vector<uint8_t>(bytes.begin(), bytes.end() - 1) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Dispatch t = Dispatch::create(QEL3D_TESTSERVER_PROGID);
        EXPECT_THROW(host::load_stream(t.ptr(), c.data), ComError);
        EXPECT_EQ(t.get("LongValue").as_i4(), 0);   // defaults, not half of the values
        EXPECT_EQ(t.get("Text").as_utf8(), "");
    }
    std::string junk = test_temp_path("junk.stg");
    FILE* f = fopen(junk.c_str(), "wb");
    fputs("no compound file", f);
    fclose(f);
    Dispatch t = Dispatch::create(QEL3D_TESTSERVER_PROGID);
    try {
        host::load_storage(t.ptr(), junk);
        ADD_FAILURE() << "loaded junk";
    } catch (const ComError& e) {
        EXPECT_EQ(e.hresult, STG_E_INVALIDHEADER);
    }
}

}  // namespace
