// page_factories.cpp - the class factories of the control's twelve
// property pages, in the order of the control's page list, each with the
// creator of its page class and its name. A page whose class is not
// built yet is registered all the same (under its ProgID) and made by nobody.
#include "control_module.h"
#include "page_classes.h"
#include "qel3d/automation_ids.h"

namespace {
#define QEL3D_PAGE_FACTORY(name, progid, bit, ...) \
    CQel3dClassFactory the##name##Factory(CLSID_##name, progid, qel_page_creator(CLSID_##name), \
                                          qel_page_name(CLSID_##name));
QEL3D_PROPERTY_PAGES(QEL3D_PAGE_FACTORY)
#undef QEL3D_PAGE_FACTORY
}  // namespace
