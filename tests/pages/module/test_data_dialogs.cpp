// test_data_dialogs.cpp - an entry of the test server that opens the chart
// data editing dialog on a control's elevation data, as the chart group
// page will: the tests reach it through the loaded server.
#include "ctrl.h"
#include "edit_chart_data_dlg.h"
#include "model/data.h"

#include "platform/framework/module.h"

// Runs the dialog in `mode` on the elevation data of the control behind
// `chart` (point data: series `series`, 0-based); its result, -1 when
// `chart` is not a control of this server.
extern "C" __attribute__((visibility("default"))) int qel_test_edit_chart_data(IDispatch* chart, int mode,
                                                                               int series)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    auto* control = dynamic_cast<CQel3dCtrl*>(CCmdTarget::FromIDispatch(chart));
    if (!control)
        return -1;
    CEditChartDataDlg dialog;
    dialog.m_pData = control->m_chartGroups.m_group.ElevationData();
    dialog.m_nMode = mode;
    dialog.m_nSeries = series;
    return (int)dialog.DoModal();
}
