# test_urls.py - LoadURL and DataPath against an HTTP server the test runs
# on an ephemeral port of 127.0.0.1: whole, dribbled and block-sized
# archives, failures (404, bytes that are no chart, a redirect to a file,
# a refused scheme) that keep the chart and tell the user only at design
# time or in a web page, the untrusted-caller rule, and DataPath in a bag.
import os
import subprocess
import sys

import pytest

import qel3d
from conftest import PROGID, reset_members

DISPID_AMBIENT_USERMODE = -709
FILE_ACCESS = "Error in file access."


# A chart with FontRotation 1 and a help file, as this control saves it.
HELP = b"from the web.chm"
CHART = (bytes.fromhex("00000800 0700 0b") + b"JX_CHART.3D" + bytes.fromhex("ac140000 ac140000 00000000") +
         reset_members() + bytes.fromhex("01 0000 01 00 0100") + bytes([len(HELP)]) + HELP)


@pytest.fixture(scope="module")
def server(tmp_path_factory):
    local = tmp_path_factory.mktemp("urls") / "local.vk3"
    local.write_bytes(CHART)
    script = os.path.join(os.path.dirname(__file__), "chart_server.py")
    process = subprocess.Popen([sys.executable, script, str(local), str(len(CHART))], stdin=subprocess.PIPE,
                               stdout=subprocess.PIPE)
    process.stdin.write(CHART)
    process.stdin.close()
    port = int(process.stdout.readline())
    yield "http://127.0.0.1:%d" % port, CHART, local
    process.kill()
    process.wait()


def fresh():
    control = qel3d.Dispatch(PROGID)
    qel3d.init_new(control)
    return control


@pytest.mark.parametrize("path", ["/chart.vk3", "/dribble.vk3", "/exact.vk3"])
def test_a_chart_loads_from_http(registry, server, path):
    base, chart, _ = server
    control = fresh()
    assert control.LoadURL(base + path) is True
    assert qel3d.save_stream(control, False) == chart


def test_files_and_plain_paths_load_too(registry, server):
    _, chart, local = server
    for url in ("file://" + str(local), str(local)):
        control = fresh()
        assert control.LoadURL(url) is True, url
        assert qel3d.save_stream(control, False) == chart


@pytest.mark.parametrize("path, message", [
    ("/missing", None),            # the transfer's own words
    ("/text", FILE_ACCESS),        # no chart: nothing kept
    ("/short", FILE_ACCESS),       # under 32 bytes: no chart
    ("/to-file", None),            # a redirect may not leave http
    ("gopher://127.0.0.1/", None),
])
def test_failures_keep_the_chart_and_tell_only_at_design_time(registry, server, path, message):
    base, _, _ = server
    url = path if "://" in path else base + path
    with qel3d.Container() as site:
        control = site.create(PROGID)
        control.FontRotation = 0
        before = qel3d.save_stream(control, False)
        qel3d.clear_message_boxes()
        assert control.LoadURL(url) is False           # run time: silent
        assert qel3d.message_boxes() == []
        site.set_ambient(DISPID_AMBIENT_USERMODE, False)
        assert control.LoadURL(url) is False           # design time: the user is told
        boxes = qel3d.message_boxes()
        assert len(boxes) == 1
        if message:
            assert boxes[0][0] == message
        else:
            assert boxes[0][0] and boxes[0][0] != FILE_ACCESS
        assert qel3d.save_stream(control, False) == before
        qel3d.clear_message_boxes()
        assert control.LoadURL("") is False            # nothing to load: no message, ever
        assert qel3d.message_boxes() == []


def test_a_web_page_hears_of_failures_at_run_time(registry, server):
    base, _, _ = server
    with qel3d.Container() as site:
        site.set_web_page(True)
        control = site.create(PROGID)
        qel3d.clear_message_boxes()
        assert control.LoadURL(base + "/text") is False
        assert [b[0] for b in qel3d.message_boxes()] == [FILE_ACCESS]
    qel3d.clear_message_boxes()


def test_data_path_is_kept_only_when_it_loads(registry, server):
    base, chart, local = server
    control = fresh()
    control.DataPath = base + "/missing"
    assert control.DataPath == ""
    control.DataPath = base + "/chart.vk3"
    assert control.DataPath == base + "/chart.vk3"
    assert control.FontRotation == 1
    # A bag's DataPath is loaded at once, and kept when it loads.
    bag = qel3d.PropertyBag()
    qel3d.save_bag(control, bag)
    assert bag["DataPath"] == base + "/chart.vk3"
    assert bytes(bag["ControlProperties"])[4:] == chart
    other = qel3d.Dispatch(PROGID)
    qel3d.load_bag(other, bag)
    assert other.DataPath == base + "/chart.vk3"
    assert qel3d.save_stream(other, False) == chart


def test_untrusted_pages_read_only_http(registry, server):
    base, chart, local = server
    # Marked safe for scripting: the script may load from http, nothing else.
    control = fresh()
    qel3d.set_safety(control, 1, 1)
    assert control.LoadURL("file://" + str(local)) is False
    assert control.LoadURL(base + "/chart.vk3") is True
    # Marked safe for initialising: a page's parameters may name an http
    # DataPath, but no file.
    for url, loads in (("file://" + str(local), False), (str(local), False), (base + "/chart.vk3", True)):
        bag = qel3d.PropertyBag()
        bag["_Version"] = 0x00080000
        bag["_Revision"] = 7
        bag["DataPath"] = url
        control = qel3d.Dispatch(PROGID)
        qel3d.set_safety(control, 2, 2)
        qel3d.load_bag(control, bag)
        assert control.DataPath == (url if loads else ""), url
        assert (qel3d.save_stream(control, False) == chart) is loads, url
        # Outside a load of its properties the control is trusted again.
        assert control.LoadURL(str(local)) is True
