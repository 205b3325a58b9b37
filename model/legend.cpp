// legend.cpp - CLegend: its description.
#include "model/legend.h"

const QelClass CLegend::description = {
    .iface = &qel_sig_ILegend_Dual,
    .type_name = "Legend",
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
