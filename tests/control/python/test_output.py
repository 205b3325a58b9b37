# test_output.py - the control's pictures as a script saves them: files of
# every format and byte arrays, each read back by a decoder of its own.
import contextlib
import io
import shutil
import subprocess

import pytest
from PIL import Image

import qel3d
from conftest import PROGID, error_code

INVALID_ENUM = 3
SIZE = (400, 300)


def decoded(path_or_bytes):
    source = io.BytesIO(path_or_bytes) if isinstance(path_or_bytes, bytes) else path_or_bytes
    with Image.open(source) as im:
        im.load()
        return im.format, im.size, im.mode


def svg_of(tool, source, target):
    """A metafile turned into SVG by an outside converter: its text."""
    if not shutil.which(tool):
        pytest.skip(tool + " is not installed")
    args = [tool, "-o", str(target), str(source)] if tool == "wmf2svg" else [tool, "-i", str(source), "-o", str(target)]
    done = subprocess.run(args, capture_output=True, text=True)
    assert done.returncode == 0, done.stderr
    return target.read_text()


@contextlib.contextmanager
def hosted():
    """A painted chart in a container of SIZE, as a form holds one."""
    with qel3d.Container(*SIZE) as c:
        chart = c.create(PROGID)
        qel3d.pump()
        yield chart


def test_draw_to_file_writes_each_format_its_reader_takes(registry, tmp_path):
    with hosted() as chart:
        bmp = tmp_path / "chart.bmp"
        assert chart.DrawToFile(str(bmp), 1) is True
        assert decoded(str(bmp)) == ("BMP", SIZE, "RGB")
        for format, name, tool in ((2, "placeable.wmf", "wmf2svg"), (3, "chart.emf", "emf2svg-conv"),
                                   (4, "standard.wmf", "wmf2svg")):
            path = tmp_path / name
            assert chart.DrawToFile(str(path), format) is True, format
            assert "<svg" in svg_of(tool, path, tmp_path / (name + ".svg")), format
        with pytest.raises(qel3d.ComError) as e:
            chart.DrawToFile(str(tmp_path / "none"), 5)
        assert e.value.hresult == error_code(INVALID_ENUM)
        assert not (tmp_path / "none").exists()


def test_jpeg_and_png_files_and_bytes_decode(registry, tmp_path):
    with hosted() as chart:
        jpeg, png = tmp_path / "chart.jpg", tmp_path / "chart.png"
        assert chart.SaveImageAsJpeg(str(jpeg), 90, False, True, True) is True
        assert chart.SaveImageAsPng(str(png), True) is True
        assert decoded(str(jpeg)) == ("JPEG", SIZE, "RGB")
        assert decoded(str(png)) == ("PNG", SIZE, "RGB")
        if shutil.which("djpeg"):
            done = subprocess.run(["djpeg", "-pnm", str(jpeg)], capture_output=True)
            assert done.returncode == 0 and done.stdout.startswith(b"P6\n400 300\n")
        assert decoded(chart.SaveImageAsJpegBytes(50, True, False, False)) == ("JPEG", SIZE, "L")
        assert decoded(chart.SaveImageAsPngBytes(False)) == ("PNG", SIZE, "RGB")


def test_dib_bytes_are_the_bitmap_file(registry, tmp_path):
    with hosted() as chart:
        bmp = tmp_path / "chart.bmp"
        assert chart.DrawToFile(str(bmp), 1) is True
        dib = chart.SaveImageAsDibBytes()
        assert dib[:2] == b"BM"
        assert dib == bmp.read_bytes()


def test_a_chart_the_engine_cannot_capture_gives_empty_values_not_errors(registry):
    chart = qel3d.Dispatch(PROGID)                      # never shown: no window to capture
    assert chart.SaveImageAsDibBytes() is None          # the empty VARIANT
    assert chart.SaveImageAsPngBytes(False) is None
    assert chart.CopyToClipboard(1) is False
