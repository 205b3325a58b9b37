# conftest.py - what the control's Python tests share: the control
# registered in design form (its full path) into a registry file of the
# test's own by the registration tool, and a check that nothing was left
# behind. Tests make their controls themselves (qel3d.Dispatch(PROGID)),
# as a script does, so the check sees them go.
import gc
import os
import subprocess

import pytest

import qel3d

PROGID = "QvVirez3U8.Control.1"
LIBRARY = os.environ["QEL3D_CONTROL_LIBRARY"]
REGSVR = os.environ["QEL3D_REGSVR"]
SOURCE = "Quendravolix Chart 8.0 3D"


def error_code(code, base=10000):
    """The HRESULT of error `code` raised by an object with a control."""
    return 0x800A0000 | ((base + code) & 0xFFFF)


@pytest.fixture(scope="session")
def registered(tmp_path_factory):
    path = tmp_path_factory.mktemp("control") / "registry.txt"
    env = dict(os.environ, QEL3D_REGISTRY=str(path))
    done = subprocess.run([REGSVR, "/design", LIBRARY], env=env, capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    return path


@pytest.fixture
def registry(registered, monkeypatch):
    path = registered
    monkeypatch.setenv("QEL3D_REGISTRY", str(path))
    gc.collect()
    before = qel3d.live_counts()
    yield path
    gc.collect()
    qel3d.free_unused_libraries()
    assert qel3d.live_counts() == before
