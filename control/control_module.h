// control_module.h - what the control's module keeps for the whole
// process: its string resources, its type library and the factory of its
// automation classes.
#pragma once

#include "platform/com_objects.h"
#include "platform/framework/factory.h"
#include "platform/types.h"

// The module file beside the control's library that holds its strings,
// loaded at start-up; null before.
HINSTANCE qel_control_resources();
void      qel_set_control_resources(HINSTANCE resources);
// Its file name, in the library's folder.
#define QEL3D_CONTROL_RESOURCE_FILE "qel3d_control.dll"

// The type library, described from the interfaces' member lists.
const PlatformTypeLibDesc& qel_type_library();
// The help file registered with it.
#define QEL3D_HELP_FILE "zemb3d8p.chm"

// The data object and the pages: automation classes named by their
// ProgID, registered with the module (in the run-time form by the bare
// file name). Without `create` the class is not built yet: registered,
// but made by nobody (CLASS_E_CLASSNOTAVAILABLE). A class with a name
// string (a page) is registered under that name, else under its ProgID.
class CQel3dClassFactory : public COleObjectFactory {
public:
    CQel3dClassFactory(REFCLSID clsid, LPCTSTR progid, AFX_CREATEFN create = nullptr, UINT name_id = 0)
        : COleObjectFactory(clsid, create, progid), m_nNameId(name_id) {}
    CCmdTarget* OnCreateObject() override;
    BOOL UpdateRegistry(BOOL reg) override;

private:
    UINT m_nNameId;   // the string of the class's name; 0: its ProgID
};
