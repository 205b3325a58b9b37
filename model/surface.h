// surface.h - CSurface, the chart area's Surface: whether a surface chart
// is drawn solid with a skirt, and which row and column mesh lines show.
//
// Every value is a resource of the engine graph, unchecked here: the
// engine stores a mesh filter below 1 as 0 and, while surface data are
// present, one above the number of rows (columns) as that number. The
// chart's data come after the surface in the archive, so a load puts the
// filters it read once more when the whole chart is in: the chart loaded
// is the one saved, whatever data were shown before.
#pragma once

#include "automation/qel_cmdtarget.h"

QEL_DUAL_GLUE(XSurface_Dual, ISurface_Dual)
QEL_MEMBER_IDS(ISurface_Dual)

class CSurface : public CQelCmdTarget {
    QEL_AUTOMATION_CLASS(XSurface_Dual)

public:
    // The two mesh filters' exchange; a load keeps what it read.
    void ExchangeMeshFilters(CPropExchange* px);
    // After a chart's load: the filters read are put again, against the
    // data loaded since.
    void ApplyLoadedMeshFilters();

private:
    LONG m_loadedFilters[2] = { -1, -1 };   // row, column as read by the last load; -1: none to put
};
