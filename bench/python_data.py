# python_data.py - what a script pays to fill a 100 x 100 chart grid value
# by value: batched (IsBatched True, 10,000 Value puts, IsBatched False:
# one rebuild of the engine set at the end) against unbatched puts, each of
# which rebuilds the whole set. Reports only.
#
#   PYTHONPATH=build/python /usr/bin/python3 bench/python_data.py REGSVR CONTROL_LIBRARY
import os
import subprocess
import sys
import tempfile
import time

N = 100


def main():
    regsvr, library = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        registry = os.path.join(folder, "registry.txt")
        subprocess.run([regsvr, "/design", library], env=dict(os.environ, QEL3D_REGISTRY=registry),
                       check=True, capture_output=True)
        os.environ["QEL3D_REGISTRY"] = registry
        import qel3d
        control = qel3d.Dispatch("QvVirez3U8.Control.1")
        data = control.ChartGroups(1).ElevationData
        data.RowCount = N
        data.ColumnCount = N
        put = qel3d.put

        best = float("inf")
        for _ in range(3):
            start = time.perf_counter()
            data.IsBatched = True
            for r in range(1, N + 1):
                for c in range(1, N + 1):
                    put(data, "Value", r, c, r * 0.5 + c)
            data.IsBatched = False
            best = min(best, time.perf_counter() - start)
        print("batched: %d puts and one rebuild %.1f ms (%.2f us per put)" % (N * N, best * 1e3, best / (N * N) * 1e6))

        start = time.perf_counter()
        for c in range(1, N + 1):
            put(data, "Value", 1, c, c * 2.0)
        unbatched = (time.perf_counter() - start) / N
        print("unbatched: %.1f us per put (each rebuilds the %d-cell set)" % (unbatched * 1e6, N * N))
        print("the batched fill costs as much as %.1f unbatched puts" % (best / unbatched))
        del data, control


if __name__ == "__main__":
    main()
