// interfaces.cpp - the signature of every interface of the type library,
// expanded from the member lists (qel3d/automation_members.h).
//
// The lists give every fact; nothing here is written per member.
#include "automation/members.h"

#include <iterator>

QEL3D_TYPELIB_INTERFACES(QEL_DEFINE_INTERFACE_SIG)

namespace {
#define QEL_SIG_POINTER(iface, list, kind) &qel_sig_##iface,
const QelInterfaceSig* const kAll[] = { QEL3D_TYPELIB_INTERFACES(QEL_SIG_POINTER) };
}  // namespace

std::span<const QelInterfaceSig* const> qel_all_interface_sigs() { return kAll; }
