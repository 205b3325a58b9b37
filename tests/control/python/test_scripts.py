# test_scripts.py - the example scripts of the main job run as a user runs
# them (one process each, the control registered, a folder to write to),
# and what they wrote read back by decoders.
import os
import pathlib
import subprocess
import sys

import pytest
from PIL import Image

SCRIPTS = pathlib.Path(__file__).resolve().parents[3] / "examples" / "scripts"
PLACEABLE_KEY = b"\xd7\xcd\xc6\x9a"


def scripts():
    return sorted(p for p in SCRIPTS.glob("*.py") if not p.name.startswith("_"))


def check_picture(path):
    suffix = path.suffix.lower()
    if suffix in (".png", ".jpg", ".bmp"):
        with Image.open(path) as im:
            im.load()
            assert im.size[0] > 0 and im.size[1] > 0, path.name
        return
    data = path.read_bytes()
    if suffix == ".emf":
        assert data[40:44] == b" EMF", path.name
    elif suffix == ".wmf":
        # a placeable metafile, or a plain one (type 1 or 2, header of 9 words)
        assert data[:4] == PLACEABLE_KEY or data[:6] in (b"\x01\x00\x09\x00\x00\x03", b"\x02\x00\x09\x00\x00\x03"), path.name
    else:
        pytest.fail("a script wrote a file of no known kind: " + path.name)


@pytest.mark.parametrize("script", scripts(), ids=lambda p: p.stem)
def test_script_builds_its_chart_and_saves_pictures_that_decode(registry, tmp_path, script):
    env = dict(os.environ, QEL3D_REGISTRY=str(registry))
    done = subprocess.run([sys.executable, str(script), str(tmp_path)], env=env, capture_output=True, text=True,
                          timeout=120)
    assert done.returncode == 0, done.stderr
    written = sorted(tmp_path.iterdir())
    assert written, "the script wrote nothing"
    for path in written:
        check_picture(path)
