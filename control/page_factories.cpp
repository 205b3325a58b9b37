// page_factories.cpp - the class factories of the control's twelve
// property pages, in the order of the control's page list. A page whose
// class is not built yet is registered all the same and made by nobody.
#include "control_module.h"
#include "qel3d/automation_ids.h"

namespace {
#define QEL3D_PAGE_FACTORY(name, progid, bit, ...) CQel3dClassFactory the##name##Factory(CLSID_##name, progid);
QEL3D_PROPERTY_PAGES(QEL3D_PAGE_FACTORY)
#undef QEL3D_PAGE_FACTORY
}  // namespace
