# test_events_persist.py - events with a by-reference argument changed in
# Python, and the server's persistence through streams, property bags and
# compound files, the last read back by olefile.
import sys

import olefile
import pytest

import qel3d
from conftest import CLSID, PROGID


class Handler:
    def __init__(self):
        self.seen = []

    def Changing(self, text, value):
        self.seen.append((text, value.value))
        value.value = value.value * 10


def test_by_ref_argument_changed_in_python_reaches_the_server(registry):
    server = qel3d.Dispatch(PROGID)
    handler = Handler()
    with qel3d.connect(server, handler) as connection:
        assert connection.events == {"Changing": 1}
        assert server.Fire("hello", 4) == 40
        assert server.Fire("again", -3) == -30
    assert handler.seen == [("hello", 4), ("again", -3)]
    assert server.Fire("after", 4) == 4      # disconnected


def test_handler_without_the_event_or_that_raises(registry, monkeypatch):
    server = qel3d.Dispatch(PROGID)
    class Nothing:
        pass

    connection = qel3d.connect(server, Nothing())
    assert server.Fire("x", 5) == 5
    connection.disconnect()

    class Raises:
        def Changing(self, text, value):
            value.value = 99
            raise RuntimeError("handler failed")

    reported = []
    # only the kind: the report's traceback would keep the test's objects alive
    monkeypatch.setattr(sys, "unraisablehook", lambda report: reported.append(type(report.exc_value)))
    with qel3d.connect(server, Raises()):
        assert server.Fire("x", 5) == 5     # nothing written back
    assert reported == [RuntimeError]


VALUES = {"ShortValue": -7, "LongValue": 123456, "DoubleValue": 0.125, "CurrencyValue": -1.5,
          "Text": "saved text", "Flag": True}


def filled():
    s = qel3d.Dispatch(PROGID)
    qel3d.init_new(s)
    for name, value in VALUES.items():
        setattr(s, name, value)
    return s


def assert_values(t):
    assert {name: getattr(t, name) for name in VALUES} == VALUES


def test_stream_and_bag_round_trips(registry):
    s = filled()
    data = qel3d.save_stream(s)
    t = qel3d.Dispatch(PROGID)
    qel3d.load_stream(t, data)
    assert_values(t)

    bag = qel3d.PropertyBag()
    qel3d.save_bag(s, bag)
    assert bag["longvalue"] == 123456 and "Text" in bag and "NoSuchName" not in bag
    u = qel3d.Dispatch(PROGID)
    qel3d.load_bag(u, bag)
    assert_values(u)

    with pytest.raises(qel3d.ComError):
        qel3d.load_stream(qel3d.Dispatch(PROGID), data[: len(data) // 2])


def test_storage_is_a_compound_file_others_read(registry, tmp_path):
    s = filled()
    path = tmp_path / "server.stg"
    qel3d.save_storage(s, str(path))
    assert olefile.isOleFile(str(path))
    with olefile.OleFileIO(str(path)) as ole:
        assert ole.root.clsid == CLSID.strip("{}")
        assert ole.listdir() == [["Contents"]]
        assert ole.openstream("Contents").read() == qel3d.save_stream(s)
    t = qel3d.Dispatch(PROGID)
    qel3d.load_storage(t, str(path))
    assert_values(t)
