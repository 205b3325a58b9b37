# test_window.py - the control in a container as a script drives it: the
# events its window fires and what handlers change through them, user
# actions called by the script, and keys offered before dispatch.
import pytest

import qel3d
from conftest import PROGID, error_code

WM_MOUSEMOVE = 0x200
WM_MBUTTONDOWN = 0x207
WM_MBUTTONUP = 0x208
WM_KEYDOWN = 0x100
MK_SHIFT = 0x4
MK_MBUTTON = 0x10
VK_LEFT = 0x25
ACTION_RESET = 11
INVALID_ENUM = 3
CHART_EVENTS = ("ModifyStart", "ModifyEnd", "View3DModify", "ViewportModify", "Resize", "Repaint")


class Recorder:
    """Records every event as (name, values as they arrived); then a
    subclass's on_<event> method may change the by-reference ones."""

    def __init__(self):
        self.events = []

    def __getattr__(self, name):
        if name.startswith("_"):
            raise AttributeError(name)

        def record(*args):
            self.events.append((name, tuple(a.value if isinstance(a, qel3d.Ref) else a for a in args)))
            own = getattr(type(self), "on_" + name, None)
            if own:
                own(self, *args)

        return record

    def named(self, *names):
        return [e for e in self.events if e[0] in names]


def chart_in(container):
    chart = container.create(PROGID)
    qel3d.pump()                       # the first paint
    return chart


def test_resize_and_repaint_report_the_new_size_and_the_painted_area(registry):
    with qel3d.Container(400, 300) as c:
        chart = chart_in(c)
        assert chart.hWnd != 0                  # the window the chart paints in
        rec = Recorder()
        with qel3d.connect(chart, rec):
            c.resize(320, 200)
            qel3d.pump()
        assert ("Resize", (320, 200)) in rec.events
        repaints = rec.named("Repaint")
        assert repaints, rec.events
        hdc, left, top, width, height = repaints[-1][1]
        assert hdc != 0 and (left, top, width, height) == (0, 0, 320, 200)
        del chart


def test_a_refused_modify_start_leaves_the_chart_idle(registry):
    class Refuse(Recorder):
        def on_ModifyStart(self, ok):
            ok.value = False

    with qel3d.Container(400, 300) as c:
        chart = chart_in(c)
        # the second press lies apart from the first: no double click
        for handler, ends, x in ((Refuse(), False, 200), (Recorder(), True, 180)):
            with qel3d.connect(chart, handler):
                c.mouse(WM_MBUTTONDOWN, x, 150, MK_MBUTTON)
                c.mouse(WM_MOUSEMOVE, x + 30, 170, MK_MBUTTON)
                c.mouse(WM_MBUTTONUP, x + 30, 170)
            got = [name for name, _ in handler.named(*CHART_EVENTS) if name != "Repaint"]
            # accepted, the drag turns the chart's default surface, and ends
            assert got == (["ModifyStart", "View3DModify", "ModifyEnd"] if ends else ["ModifyStart"]), \
                type(handler).__name__
        del chart


def test_what_modify_handlers_answer_is_what_the_view_takes(registry):
    class Answer(Recorder):
        def on_View3DModify(self, x, y, z, ok):
            x.value = 10.0

        def on_ViewportModify(self, scale, horizontal, vertical, ok):
            horizontal.value = 0.25

    with qel3d.Container(400, 300) as c:
        chart = chart_in(c)
        view, viewport = chart.ChartArea.View3D, chart.ChartArea.Viewport
        handler = Answer()
        with qel3d.connect(chart, handler):
            for x, keys in ((200, 0), (120, MK_SHIFT)):     # apart: no double click
                c.mouse(WM_MBUTTONDOWN, x, 150, MK_MBUTTON | keys)
                c.mouse(WM_MOUSEMOVE, x + 30, 170, MK_MBUTTON | keys)
                c.mouse(WM_MBUTTONUP, x + 30, 170)          # shift let go with the button
        got = [name for name, _ in handler.named(*CHART_EVENTS) if name != "Repaint"]
        # the plain drag turns the chart, the shift drag moves it
        assert got == ["ModifyStart", "View3DModify", "ModifyEnd", "ModifyStart", "ViewportModify", "ModifyEnd"]
        (_, turned), = handler.named("View3DModify")
        assert view.XRotation == 10.0
        assert view.YRotation == pytest.approx(turned[1] % 360) and turned[3] is True
        (_, moved), = handler.named("ViewportModify")
        assert viewport.HorizontalShift == 0.25
        assert viewport.ScaleFactor == pytest.approx(moved[0])
        del chart, view, viewport


def test_call_action_waits_for_the_first_paint_then_acts_as_the_user_would(registry):
    with qel3d.Container(400, 300) as c:
        chart = c.create(PROGID)
        rec = Recorder()
        with qel3d.connect(chart, rec):
            chart.CallAction(ACTION_RESET, 0, 0)      # never drawn yet: nothing happens
            assert rec.named(*CHART_EVENTS) == []
            qel3d.pump()
            rec.events.clear()
            chart.CallAction(ACTION_RESET, 0, 0)
            qel3d.pump()
        assert rec.named("ModifyStart", "ViewportModify", "ModifyEnd") == [
            ("ModifyStart", (True,)),
            ("ViewportModify", (1.0, 0.0, 0.0, True)),
            ("ModifyEnd", ()),
        ]
        with pytest.raises(qel3d.ComError) as e:
            chart.CallAction(13, 0, 0)
        assert e.value.hresult == error_code(INVALID_ENUM)
        del chart


def test_an_arrow_key_is_offered_to_keydown_once_and_a_zeroed_one_never_reaches_the_chart(registry):
    class Swallow(Recorder):
        def on_KeyDown(self, key, shift):
            if key.value == VK_LEFT:
                key.value = 0

    with qel3d.Container(400, 300) as c:
        chart = chart_in(c)
        chart.ActionMaps.Add(WM_KEYDOWN, 0, VK_LEFT, ACTION_RESET)
        for handler, resets in ((Swallow(), False), (Recorder(), True)):
            with qel3d.connect(chart, handler):
                c.key(VK_LEFT)
            assert [a for n, a in handler.events if n == "KeyDown"] == [(VK_LEFT, 0)], type(handler).__name__
            assert [a for n, a in handler.events if n == "KeyUp"] == [(VK_LEFT, 0)], type(handler).__name__
            assert bool(handler.named("ViewportModify")) == resets, type(handler).__name__
        del chart


def test_a_change_made_while_the_chart_paints_shows_at_the_next_paint(registry, tmp_path):
    from PIL import Image

    class Recolour(Recorder):
        def on_Repaint(self, *args):
            if len(self.named("Repaint")) == 1:
                chart.ChartArea.Interior.BackgroundColor = 0x00FF00     # green, as 0xBBGGRR
                chart.IsBatched = True
                chart.IsBatched = False
                chart.Refresh()

    with qel3d.Container(400, 300) as c:
        chart = chart_in(c)
        handler = Recolour()
        with qel3d.connect(chart, handler):
            chart.Refresh()
            qel3d.pump()
        path = tmp_path / "after.png"
        assert c.save_png(str(path))
        with Image.open(path) as im:
            assert im.convert("RGB").getpixel((200, 150)) == (0, 255, 0)
        assert 2 <= len(handler.named("Repaint")) <= 4      # the change's own paint, no paint inside a paint
        del chart


def test_mouse_move_reports_the_buttons_held_even_when_their_press_went_elsewhere(registry):
    MK_LBUTTON = 0x1
    with qel3d.Container(400, 300) as c:
        chart = chart_in(c)
        rec = Recorder()
        with qel3d.connect(chart, rec):
            c.mouse(WM_MOUSEMOVE, 100, 100, MK_LBUTTON | MK_MBUTTON)   # no press seen by the chart
            c.mouse(WM_MOUSEMOVE, 110, 100, 0)
        assert [a[0] for n, a in rec.events if n == "MouseMove"] == [1 | 4, 0]    # left 1, middle 4
        del chart
