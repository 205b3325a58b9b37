# python_drag.py - one move of a 200-move middle-button drag over the
# chart control in a form, as a script with event handlers pays it: the
# handlers are Python's (View3DModify answers every rotation, MouseMove is
# seen on every move). Reports only: the time per move and what the
# handlers received.
#
#   PYTHONPATH=build/python /usr/bin/python3 bench/python_drag.py REGSVR CONTROL_LIBRARY
import os
import subprocess
import sys
import tempfile
import time

WM_MOUSEMOVE, WM_MBUTTONDOWN, WM_MBUTTONUP, MK_MBUTTON = 0x200, 0x207, 0x208, 0x10
MOVES = 200


class Handler:
    def __init__(self):
        self.rotations = 0
        self.moves = 0

    def View3DModify(self, x, y, z, ok):
        if x.value > 80:
            x.value = 80.0
        self.rotations += 1

    def MouseMove(self, button, shift, x, y):
        self.moves += 1


def main():
    regsvr, library = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        registry = os.path.join(folder, "registry.txt")
        subprocess.run([regsvr, "/design", library], env=dict(os.environ, QEL3D_REGISTRY=registry),
                       check=True, capture_output=True)
        os.environ["QEL3D_REGISTRY"] = registry
        import qel3d
        with qel3d.Container(400, 300) as form:
            chart = form.create("QvVirez3U8.Control.1")
            qel3d.pump()
            handler = Handler()
            best = float("inf")
            with qel3d.connect(chart, handler):
                for round in range(5):
                    x0 = 180 + 4 * round          # apart from the last press: no double click
                    start = time.perf_counter()
                    form.mouse(WM_MBUTTONDOWN, x0, 150, MK_MBUTTON)
                    for i in range(1, MOVES + 1):
                        form.mouse(WM_MOUSEMOVE, x0 + (i % 20) - 10 + i // 20, 150 + i % 7, MK_MBUTTON)
                    form.mouse(WM_MBUTTONUP, x0, 150)
                    best = min(best, time.perf_counter() - start)
            print("python drag: %.3f ms per move (%d moves; per drag %d View3DModify, %d MouseMove)"
                  % (best / MOVES * 1e3, MOVES, handler.rotations // 5, handler.moves // 5))
            if handler.rotations == 0:
                print("  (no rotation: the chart has no data yet, so only the events of the drag itself were paid)")
            del chart


if __name__ == "__main__":
    main()
