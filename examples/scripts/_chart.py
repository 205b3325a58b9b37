"""What the example scripts share: the chart control, made by its ProgID
and hosted in a window as a form would hold it, and the folder their
pictures go to.

A script is run as `python3 script.py FOLDER` with the qel3d module on its
path and the control registered (scripts/run-examples does both); it
builds its chart through the control's object model only and saves what
it shows into FOLDER.
"""
import contextlib
import os
import sys

import qel3d

PROGID = "QvVirez3U8.Control.1"


def out_dir():
    """The folder named on the command line (default out/control), made."""
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join("out", "control")
    os.makedirs(folder, exist_ok=True)
    return folder


@contextlib.contextmanager
def chart(width=400, height=300):
    """A new chart shown in a form of width x height pixels; it goes with the form."""
    with qel3d.Container(width, height) as form:
        control = form.create(PROGID)
        qel3d.pump()                     # shown once: the chart is drawn
        yield control
        del control
