"""The control's own chart saved in every form it offers: image files,
metafiles and the bytes a script keeps in memory."""
import os

from _chart import chart, out_dir

FORMAT_BITMAP, FORMAT_METAFILE, FORMAT_ENHANCED, FORMAT_STANDARD = 1, 2, 3, 4

BORDER_ETCHED_OUT, BORDER_SHADOW = 6, 3

folder = out_dir()
written = []
with chart(480, 360) as control:
    control.IsBatched = True                  # one drawing for all the changes below
    control.IsDoubleBuffered = True
    control.UseTrueType = True
    control.Interior.BackgroundColor = 0xF0E0D0        # colours as 0xBBGGRR
    control.Border.Type = BORDER_ETCHED_OUT
    control.Border.Width = 6
    control.ChartArea.Interior.BackgroundColor = 0xFFFFE0
    control.ChartArea.Border.Type = BORDER_SHADOW
    control.ChartArea.Border.Width = 3
    control.IsBatched = False
    savers = [
        ("control.png", lambda path: control.SaveImageAsPng(path, False)),
        ("control-interlaced.png", lambda path: control.SaveImageAsPng(path, True)),
        ("control.jpg", lambda path: control.SaveImageAsJpeg(path, 90, False, True, False)),
        ("control-gray.jpg", lambda path: control.SaveImageAsJpeg(path, 75, True, False, True)),
        ("control.bmp", lambda path: control.DrawToFile(path, FORMAT_BITMAP)),
        ("control-placeable.wmf", lambda path: control.DrawToFile(path, FORMAT_METAFILE)),
        ("control.emf", lambda path: control.DrawToFile(path, FORMAT_ENHANCED)),
        ("control.wmf", lambda path: control.DrawToFile(path, FORMAT_STANDARD)),
    ]
    for name, save in savers:
        path = os.path.join(folder, name)
        if not save(path):
            raise SystemExit("the control did not write " + path)
        written.append(name)
    # The same picture as bytes: written out as the files they are.
    for name, data in (("control-bytes.png", control.SaveImageAsPngBytes(False)),
                       ("control-bytes.bmp", control.SaveImageAsDibBytes())):
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
        written.append(name)
print("control_output: " + " ".join(written))
