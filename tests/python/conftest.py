# conftest.py - what the Python host's tests share: the test server
# registered (design form, full path) into a registry file of the test's
# own, and a check that the test left no platform object behind (tests
# make their objects themselves: a fixture's value lives past the check).
import gc
import os
import subprocess

import pytest

import qel3d

PROGID = "Qel3dTest.Server.1"
CLSID = "{02D5D45B-0E8C-5C9F-B52B-825FD2A4C815}"
SERVER = os.environ.get("QEL3D_TESTSERVER")   # unset while the framework cannot build it
REGSVR = os.environ["QEL3D_REGSVR"]


def regsvr(registry, *args):
    env = dict(os.environ, QEL3D_REGISTRY=str(registry))
    return subprocess.run([REGSVR, *args], env=env, capture_output=True, text=True)


@pytest.fixture
def registry(tmp_path, monkeypatch):
    if not SERVER:
        pytest.skip("the test server is not built")
    path = tmp_path / "registry.txt"
    done = regsvr(path, "/design", SERVER)
    assert done.returncode == 0, done.stderr
    monkeypatch.setenv("QEL3D_REGISTRY", str(path))
    gc.collect()
    before = qel3d.live_counts()
    yield path
    gc.collect()
    qel3d.free_unused_libraries()
    assert qel3d.live_counts() == before
