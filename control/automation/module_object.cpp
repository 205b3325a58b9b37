// module_object.cpp - the module's token and the identity test.
#include "automation/module_object.h"

namespace {
const char g_token = 0;   // its address is the module's token
}

const void* qel_module_token() { return &g_token; }

CQel3dCtrl* qel_module_control_of(IUnknown* object)
{
    if (!object)
        return nullptr;
    IQelModuleObject* own = nullptr;
    if (FAILED(object->QueryInterface(IID_IQelModuleObject, (void**)&own)) || !own)
        return nullptr;
    CQel3dCtrl* control = own->GetModuleToken() == qel_module_token() ? own->GetOwningControl() : nullptr;
    own->Release();
    return control;
}
