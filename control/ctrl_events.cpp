// ctrl_events.cpp - the engine's notices to the control's window and the
// events the control fires for them.
//
// The engine sends its notices synchronously, with a record that lives
// only during the send: each handler reads the record, fires its event
// with the record's values (by reference where the host may change them),
// writes the answers back before returning and keeps no pointer to it. A
// notice without its record is ignored; every handler answers 0. The
// window's procedure holds a reference on the control for the length of
// each message (olecontrol.cpp), so a handler that lets go of the host's
// last reference cannot pull the graph away from under the engine.
#include "ctrl.h"

#include "engine/qel3d.h"

#include <iterator>

namespace {

// The control's event dispids (its source interface).
enum : DISPID {
    kModifyEnd = 1,
    kModifyStart = 2,
    kView3DModify = 3,
    kViewportModify = 4,
    kResize = 5,
    kRepaint = 6,
};

// The engine's allow flag as an event's IsOK and back: any true is 1.
VARIANT_BOOL to_ok(int allow) { return allow ? VARIANT_TRUE : VARIANT_FALSE; }
int from_ok(VARIANT_BOOL ok) { return ok ? 1 : 0; }

template <class Record> Record* record_of(LPARAM lp) { return reinterpret_cast<Record*>(lp); }

}  // namespace

BEGIN_MESSAGE_MAP(CQel3dCtrl, COleControl)
    ON_MESSAGE(QEL3D_MSG_RESIZED, &CQel3dCtrl::OnResized)
    ON_MESSAGE(QEL3D_MSG_PAINTED, &CQel3dCtrl::OnPainted)
    ON_MESSAGE(QEL3D_MSG_PALETTE, &CQel3dCtrl::OnPaletteReplaced)
    ON_MESSAGE(QEL3D_MSG_MODIFY_START, &CQel3dCtrl::OnModifyStart)
    ON_MESSAGE(QEL3D_MSG_MODIFY_END, &CQel3dCtrl::OnModifyEnd)
    ON_MESSAGE(QEL3D_MSG_VIEW3D, &CQel3dCtrl::OnView3DModify)
    ON_MESSAGE(QEL3D_MSG_VIEWPORT, &CQel3dCtrl::OnViewportModify)
    ON_MESSAGE(QEL3D_MSG_PROPERTIES, &CQel3dCtrl::OnPropertiesRequest)
END_MESSAGE_MAP()

LRESULT CQel3dCtrl::OnResized(WPARAM, LPARAM lp)
{
    if (auto* size = record_of<const Qel3dResizedInfo>(lp))
        FireEvent(kResize, (LONG)size->cx, (LONG)size->cy);
    return 0;
}

// Changes committed while batched were drawn by this repaint: with a
// property page open the chart goes back to being batched (the pages
// draw it when they close) and the page learns that everything may have
// changed. The Repaint event follows; what its handlers change waits for
// the next paint.
LRESULT CQel3dCtrl::OnPainted(WPARAM, LPARAM lp)
{
    auto* painted = record_of<const Qel3dPaintedInfo>(lp);
    if (!painted)
        return 0;
    PaintScope scope(this);
    if (IsPending()) {
        if (m_pages[0]) {
            SetRepaint(0);
            BoundPropertyChanged(DISPID_UNKNOWN);
        }
        SetPending(FALSE);
    }
    const RECT r = painted->changed;
    FireEvent(kRepaint, (LONG)(UINT)(UINT_PTR)painted->dc, r.left, r.top, r.right - r.left, r.bottom - r.top);
    return 0;
}

// A new palette needs nothing of the control: the repaint that shows it
// follows.
LRESULT CQel3dCtrl::OnPaletteReplaced(WPARAM, LPARAM) { return 0; }

LRESULT CQel3dCtrl::OnModifyStart(WPARAM, LPARAM lp)
{
    if (auto* start = record_of<Qel3dModifyStartInfo>(lp)) {
        VARIANT_BOOL ok = to_ok(start->allow);
        FireEvent(kModifyStart, AfxBoolRef{ &ok });
        start->allow = from_ok(ok);
    }
    return 0;
}

LRESULT CQel3dCtrl::OnModifyEnd(WPARAM, LPARAM)
{
    FireEvent(kModifyEnd);
    return 0;
}

LRESULT CQel3dCtrl::OnView3DModify(WPARAM, LPARAM lp)
{
    if (auto* view = record_of<Qel3dView3dInfo>(lp)) {
        VARIANT_BOOL ok = to_ok(view->allow);
        FireEvent(kView3DModify, &view->xrotation, &view->yrotation, &view->zrotation, AfxBoolRef{ &ok });
        view->allow = from_ok(ok);
    }
    return 0;
}

LRESULT CQel3dCtrl::OnViewportModify(WPARAM, LPARAM lp)
{
    if (auto* port = record_of<Qel3dViewportInfo>(lp)) {
        VARIANT_BOOL ok = to_ok(port->allow);
        FireEvent(kViewportModify, &port->scale, &port->xtranslate, &port->ytranslate, AfxBoolRef{ &ok });
        port->allow = from_ok(ok);
    }
    return 0;
}

// The point of the request is not used: the frame has a place of its own.
LRESULT CQel3dCtrl::OnPropertiesRequest(WPARAM, LPARAM)
{
    ShowRunTimeProperties();
    return 0;
}
