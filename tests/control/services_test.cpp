// services_test.cpp - what the control offers its objects and pages, on a
// control made in this process: the members' ties, the held state, the
// register of open pages and the batch commit.
#include "control_test_util.h"

#include "ctrl.h"
#include "platform/framework/propexchange.h"

namespace {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctltest::use_control_resources();
        control_ = new CQel3dCtrl;
    }
    void TearDown() override { control_->InternalRelease(); }
    int repaint()
    {
        int on = -1;
        Qel3dGetValues(control_->GetGraph(), (int)REPAINT, &on, 0);
        return on;
    }
    CQel3dCtrl* control_ = nullptr;
};

TEST_F(ServicesTest, MembersAreTiedToTheControlWithTheirObjectIds)
{
    struct Case {
        CQelCmdTarget* member;
        int            object_id;
        const char*    type_name;
    };
    const Case cases[] = {
        { &control_->m_header, 2, "Title" },      { &control_->m_footer, 3, "Title" },
        { &control_->m_legend, 4, "Legend" },     { &control_->m_border, 1, "Border" },
        { &control_->m_interior, 1, "Interior" }, { &control_->m_chartArea, 5, "ChartArea" },
        { &control_->m_chartGroups, 6, "ChartGroupCollection" },
        { &control_->m_chartLabels, 7, "ChartLabelCollection" },
        { &control_->m_actionMaps, 0, "<Unknown>" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type_name);
        EXPECT_EQ(c.member->GetObjectId(), c.object_id);
        EXPECT_EQ(c.member->GetIndex(), -1);
        EXPECT_EQ(c.member->GetControl(), control_);
        EXPECT_EQ(c.member->GetParent(), static_cast<CCmdTarget*>(control_));
        EXPECT_EQ(c.member->GetGraph(), control_->GetGraph());
        EXPECT_TRUE(c.member->IsConnected());
        EXPECT_EQ(c.member->GetTypeName(), CString(c.type_name));
        // Default once the control is reset (the engine starts the
        // control's border width at 0, its reset value is 2; the elevation
        // data gets its default surface).
        control_->OnResetState();
        EXPECT_TRUE(c.member->IsDefault());
    }
    // The change counter, read with and without resetting it.
    CQelCmdTarget& m = control_->m_legend;
    m.CountChange();
    m.CountChange();
    EXPECT_EQ(m.GetChangeCount(1), 2u);
    EXPECT_EQ(m.GetChangeCount(0), 0u);
}

// Holds nest; the last release puts back what the first one found.
TEST_F(ServicesTest, HeldStateRestoresTheRepaintItFound)
{
    struct Case {
        bool batched;   // before the holds
        int  holds;
    };
    for (const Case& c : { Case{ false, 1 }, Case{ false, 3 }, Case{ true, 1 }, Case{ true, 2 } }) {
        SCOPED_TRACE(testing::Message() << c.batched << " " << c.holds);
        control_->SetIsBatched(c.batched);
        for (int i = 0; i < c.holds; i++) {
            control_->SetHeld(TRUE);
            EXPECT_TRUE(control_->IsHeld());
            EXPECT_EQ(repaint(), 0);
        }
        for (int i = 0; i < c.holds; i++) {
            EXPECT_TRUE(control_->IsHeld());
            control_->SetHeld(FALSE);
        }
        EXPECT_FALSE(control_->IsHeld());
        EXPECT_EQ(repaint(), c.batched ? 0 : 1);
        control_->SetHeld(FALSE);   // one release too many changes nothing
        EXPECT_EQ(repaint(), c.batched ? 0 : 1);
    }
}

struct Page : QelPageLink {
    int modified = 0;
    void SetModifiedFlag(BOOL on) override { modified += on ? 1 : 0; }
};

TEST_F(ServicesTest, OpenPagesAreRegisteredOnceInOrderUpToTwenty)
{
    Page pages[22];
    control_->AddOpenPage(&pages[0]);
    control_->AddOpenPage(&pages[1]);
    control_->AddOpenPage(&pages[0]);   // already there
    control_->AddOpenPage(&pages[2]);
    control_->RemoveOpenPage(&pages[1]);
    EXPECT_EQ(control_->GetOpenPage(0), &pages[0]);
    EXPECT_EQ(control_->GetOpenPage(1), &pages[2]);
    EXPECT_EQ(control_->GetOpenPage(2), nullptr);
    for (Page& p : pages)
        control_->AddOpenPage(&p);
    EXPECT_EQ(control_->GetOpenPage(2), &pages[1]);     // 0 and 2 stay first; then 1, 3, 4, ...
    EXPECT_EQ(control_->GetOpenPage(19), &pages[19]);
    EXPECT_EQ(control_->GetOpenPage(20), nullptr);      // the 21st is not registered
    // A change while batched tells the first page; the commit draws it.
    control_->SetIsBatched(true);
    control_->MarkChanged(TRUE);
    EXPECT_EQ(pages[0].modified, 1);
    EXPECT_EQ(pages[2].modified, 0);
    control_->m_nExchangeDepth = 1;   // nothing marks the chart while it is exchanged
    control_->MarkChanged(FALSE);
    EXPECT_TRUE(control_->IsChanged());
    control_->m_nExchangeDepth = 0;
    control_->CommitChanges();
    EXPECT_FALSE(control_->IsChanged());
    EXPECT_TRUE(control_->IsPending());
    EXPECT_EQ(repaint(), 1);
}

// RemoveAll batches the chart for its work and gives the state back.
TEST_F(ServicesTest, RemoveAllRestoresBatching)
{
    for (bool batched : { false, true }) {
        SCOPED_TRACE(batched);
        control_->SetIsBatched(batched);
        control_->m_actionMaps.Reset();
        control_->m_actionMaps.RemoveAll();
        EXPECT_EQ(control_->m_actionMaps.GetCount(), 0);
        EXPECT_EQ(control_->GetIsBatched(), batched);
    }
}

}  // namespace
