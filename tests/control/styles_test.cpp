// styles_test.cpp - the line, fill and symbol styles of the object model
// on controls made in this process: the read-modify-write of their
// owner's record, the refusals and clamps, and the defaults IsDefault,
// code and the exchange compare with.
#include "model_aids.h"

#include "model/line_style.h"

namespace {

using modeltest::ModelTest;

constexpr HRESULT code_of(int error) { return (HRESULT)(0x800A0000 + 10000 + error); }

// An axis's grid lines as the line style sees them: the X grid-line
// record of the engine.
class GridOwner : public QelStyleOwner {
public:
    bool ReadStyle(QelStyleRecord* out) override
    {
        out->line = *static_cast<const Qel3dLineStyle*>(line->GetPointer(XGRID_LINE_STYLE));
        return true;
    }
    void WriteStyle(const QelStyleRecord& r) override { line->SetPointer(XGRID_LINE_STYLE, &r.line); }
    QelStyleRecord DefaultStyle() override
    {
        QelStyleRecord r;
        r.line = { 2, -1, 1 };
        return r;
    }
    CLineStyle* line = nullptr;   // the style this owner serves
};

class LineStyleTest : public ModelTest {
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        line_ = new CLineStyle(owner_);
        owner_.line = line_;
        line_->Init(control_, control_, control_->GetGraph(), 9, kQelGridLinesIndex);
        d_ = dispatch_of(line_);
    }
    void TearDown() override
    {
        d_ = host::Dispatch();
        line_->Detach();
        line_->InternalRelease();
        ModelTest::TearDown();
    }
    Qel3dLineStyle engine_line() { return *static_cast<const Qel3dLineStyle*>(line_->GetPointer(XGRID_LINE_STYLE)); }

    GridOwner       owner_;
    CLineStyle*     line_ = nullptr;
    host::Dispatch  d_;
};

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
        d_.put(c.name, c.name == std::string("Pattern") ? host::Variant::from_i2((short)c.put)
                                                       : host::Variant::from_i4(c.put));
        EXPECT_EQ(d_.get(c.name).as_i4(), c.back);
        Qel3dLineStyle e = engine_line();
        EXPECT_EQ(e.pattern, c.engine.pattern);
        EXPECT_EQ(e.color, c.engine.color);
        EXPECT_EQ(e.width, c.engine.width);
    }
}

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
            ADD_FAILURE() << "accepted";
        } catch (const host::ComError& e) {
            EXPECT_EQ(e.hresult, code_of(c.error));
        }
        Qel3dLineStyle e = engine_line();
        EXPECT_EQ(e.pattern, 2);
        EXPECT_EQ(e.color, -1);
        EXPECT_EQ(e.width, 1);
    }
}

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
    line_->SetPointer(XGRID_LINE_STYLE, &plain);
    modeltest::load_object(*line_, slice);
    Qel3dLineStyle e = engine_line();
    EXPECT_EQ(e.pattern, 4);
    EXPECT_EQ(e.color, 0x0000FF);
    EXPECT_EQ(e.width, 3);
}

TEST_F(LineStyleTest, ADetachedStyleRaisesNotConnected)
{
    line_->Detach();
    for (const char* name : { "Pattern", "Color", "Width", "Parent" }) {
        SCOPED_TRACE(name);
        try {
            d_.get(name);
            ADD_FAILURE() << "answered";
        } catch (const host::ComError& e) {
            EXPECT_EQ(e.hresult, (HRESULT)(0x80040200 + 10000 + vkErrorNotConnected));
        }
    }
}

}  // namespace
