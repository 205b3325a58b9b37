// legend.h - CLegend, the chart's Legend (object id 4): where it stands
// and how it lays out its entries, its entries' texts, its title, frame,
// colours with picture, position and font.
//
// Its own values are engine resources of the graph. Its title is the
// embedded Text label (index 16, LEGEND_TITLE) and its entries the
// embedded Labels collection (index 17, over LEGEND_STRINGS); the frame,
// colours, position and font are its Border, Interior, Location and
// Font. Every child carries object id 4. LabelFilter, DistributionRange and the title
// came with format 5.255.0: an older description lacks them, and they
// take their defaults as a reset gives them.
#pragma once

#include "font.h"
#include "model/border.h"
#include "model/interior.h"
#include "model/label_collection.h"
#include "model/location.h"

QEL_DUAL_GLUE(XLegend_Dual, ILegend_Dual)
QEL_MEMBER_IDS(ILegend_Dual)

class CLegend : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XLegend_Dual)

public:
    CLegend();
    // The legend with index -1, then its children.
    void Init(CQel3dCtrl* control, CCmdTarget* parent, Qel3dGraph* graph, int object_id);
private:
    using CQelCmdTarget::Init;   // the base's five-value step: callers use the form above
public:

    short GetLabelFilter() { return GetShort(LEGEND_LABEL_FILTER); }
    // Every n-th entry shown; 0 and below are taken as 1.
    void  SetLabelFilter(short every);
    // The title's "Text", read only from descriptions of 5.255.0 on.
    void  ExchangeTitle(CPropExchange* px);

    // Children, in construction order.
    CBorder          m_border;
    CInterior        m_interior;
    CLocation        m_location;
    CLabelCollection m_labels;
    CQelFont         m_font;
    CLabel           m_text;
};
