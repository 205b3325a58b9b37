# test_container.py - the test server hosted in a container window from
# Python: the ambients it sees, keys offered before dispatch, and its
# window as a PNG that Pillow decodes.
from PIL import Image

import qel3d
from conftest import PROGID

DISPID_AMBIENT_USERMODE = -709


def test_hosted_control(registry, tmp_path):
    with qel3d.Container(160, 90) as c:
        ctl = c.create(PROGID)
        assert ctl.UserMode is True and ctl.LocaleID == 0x0409 and ctl.AmbientFontName == "Arial"
        c.set_ambient(DISPID_AMBIENT_USERMODE, False)
        assert ctl.UserMode is False
        c.key(ord("Q"))
        assert ctl.LastKey == ord("Q") and c.accelerator_keys >= 2
        ctl.Color = 0x00FF0000        # blue, as a COLORREF
        path = tmp_path / "control.png"
        assert c.save_png(str(path))
        with Image.open(path) as im:
            assert im.size == (160, 90)
            assert im.convert("RGB").getpixel((80, 45)) == (0, 0, 255)
        del ctl
    qel3d.pump()
