// border.cpp - CBorder: its description.
#include "model/border.h"

const QelClass CBorder::description = {
    .iface = &qel_sig_IBorder_Dual,
    .type_name = "Border",
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
