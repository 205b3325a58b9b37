# python_dispatch.py - the cost of one attribute read from Python: the
# script host's GetIDsOfNames and Invoke of a property get on the test
# server, as a script pays it for every property it reads. Reports only.
#
#   PYTHONPATH=build/python /usr/bin/python3 bench/python_dispatch.py REGSVR SERVER
import os
import subprocess
import sys
import tempfile
import time


def main():
    regsvr, server = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        registry = os.path.join(folder, "registry.txt")
        subprocess.run([regsvr, "/design", server], env=dict(os.environ, QEL3D_REGISTRY=registry),
                       check=True, capture_output=True)
        os.environ["QEL3D_REGISTRY"] = registry
        import qel3d
        obj = qel3d.Dispatch("Qel3dTest.Server.1")
        obj.LongValue = 42
        reads = 200000
        best = float("inf")
        for _ in range(5):
            start = time.perf_counter()
            for _ in range(reads // 8):
                obj.LongValue; obj.LongValue; obj.LongValue; obj.LongValue
                obj.LongValue; obj.LongValue; obj.LongValue; obj.LongValue
            best = min(best, time.perf_counter() - start)
        print("python attribute get (GetIDsOfNames + Invoke): %.2f us per attribute" % (best / reads * 1e6))
        del obj


if __name__ == "__main__":
    main()
