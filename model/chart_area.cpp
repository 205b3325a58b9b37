// chart_area.cpp - CChartArea: its description.
#include "model/chart_area.h"

const QelClass CChartArea::description = {
    .iface = &qel_sig_IChartArea_Dual,
    .type_name = "ChartArea",
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
