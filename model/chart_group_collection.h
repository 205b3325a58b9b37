// chart_group_collection.h - CChartGroupCollection, the control's
// ChartGroups: always exactly one chart group, embedded.
//
// Item(1) is the group; a text names nothing (Nothing, no error) and any
// other number raises vkErrorNoSuchItem. The collection's archive slice is
// "ChartGroupCount" (always 1) and the group's; a description with another
// count cannot be read into one group and fails as a bad format.
#pragma once

#include "automation/qel_cmdtarget.h"
#include "model/chart_group.h"

QEL_DUAL_GLUE(XChartGroupCollection_Dual, IChartGroupCollection_Dual)
QEL_MEMBER_IDS(IChartGroupCollection_Dual)

class CChartGroupCollection : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XChartGroupCollection_Dual)

public:
    CChartGroupCollection() { Embed(m_group); }
    // The base with index -1, then the group with object id 6.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:
    void Detach() override;

    LONG       GetCount() { return 1; }
    IDispatch* Item(VARIANT index);
    IUnknown*  NewEnum();

    void ExchangeGroups(CPropExchange* px);
    bool GroupIsDefault() { return m_group.IsDefault() != FALSE; }
    void WriteGroups(QelCodeSink& sink);

    CChartGroup m_group;   // the one chart group
};
