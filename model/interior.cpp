// interior.cpp - CInterior: its description.
#include "model/interior.h"

const QelClass CInterior::description = {
    .iface = &qel_sig_IInterior_Dual,
    .type_name = "Interior",
    .base_map = &CCmdTarget::dispatchMap,
    .has_control = &qel_model_has_control,
};
