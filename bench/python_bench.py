#!/usr/bin/python3
"""The Python module's costs, run by `make bench` after the C++ benchmarks:

- zintara.analyze from Python per image against the same images through one
  analyze_many call (the core's loop) and against BM_Analysis: the binding's overhead;
- analyze_many's throughput on 1, 2, 4 ... N threads (N: the processors this process
  may use) against zintara-analyze -j on the same files.

    bench/python_bench.py [BUILD_DIR]      REPETITIONS=7 FILES=4000
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

build_dir = Path(sys.argv[1] if len(sys.argv) > 1 else "build/release").resolve()
sys.path.insert(0, str(build_dir / "python"))
import numpy as np  # noqa: E402

import zintara  # noqa: E402

REPETITIONS = int(os.environ.get("REPETITIONS", "7"))
FILES = int(os.environ.get("FILES", "4000"))


def median_seconds(*runs, repetitions=REPETITIONS):
    """The median wall time of each run, the repetitions interleaved."""
    times = [[] for _ in runs]
    for _ in range(repetitions):
        for run, taken in zip(runs, times):
            start = time.perf_counter()
            run()
            taken.append(time.perf_counter() - start)
    medians = [statistics.median(taken) for taken in times]
    return medians if len(runs) > 1 else medians[0]


def bm_analysis_us():
    bench = build_dir / "bench" / "zintara-bench"
    if not bench.exists():
        return None
    out = subprocess.run([bench, "--benchmark_filter=^BM_Analysis$", "--benchmark_repetitions=5",
                          "--benchmark_report_aggregates_only=true", "--benchmark_format=json"],
                         check=True, stdout=subprocess.PIPE).stdout
    for row in json.loads(out)["benchmarks"]:
        if row.get("aggregate_name") == "median":
            return row["real_time"] / 1000.0 if row["time_unit"] == "ns" else row["real_time"]
    return None


with tempfile.TemporaryDirectory() as work:
    work = Path(work)
    for s, shape in enumerate(("circle", "triangle", "cross", "square")):
        subprocess.run([build_dir / "zintara-make-drawings", "--style", "mixed", work, shape, "25", str(s + 1)],
                       check=True)
    drawings = sorted(work.glob("*.bmp"))
    images = np.stack([zintara.read_image(p) for p in drawings])
    batch = np.concatenate([images] * (FILES // len(images) + 1))[:FILES]
    files = []
    for i in range(FILES):
        path = work / f"f{i:05}.bmp"
        os.link(drawings[i % len(drawings)], path)
        files.append(str(path))

    # The binding's overhead per image.
    def one_by_one():
        for image in images:
            zintara.analyze(image)

    per_call, in_core = (t / len(images) * 1e6 for t in median_seconds(
        one_by_one, lambda: zintara.analyze_many(images, threads=1), repetitions=5 * REPETITIONS))
    bm = bm_analysis_us()
    print(f"analyze() from Python: {per_call:.1f} us an image; analyze_many(threads=1): {in_core:.1f} us; "
          f"the binding's overhead: {per_call - in_core:.1f} us")
    if bm is not None:
        print(f"BM_Analysis (its own corpus): {bm:.1f} us; analyze() - BM_Analysis: {per_call - bm:.1f} us")

    # Scaling over threads, arrays and files, against the analyzer's -j.
    usable = len(os.sched_getaffinity(0))
    counts = sorted({1, *[n for n in (2, 4, 8, 16, 32, 64) if n < usable], usable})
    analyzer = build_dir / "zintara-analyze"
    subprocess.run([analyzer, "-j", str(usable), *files], check=True, stdout=subprocess.DEVNULL)  # warm the cache
    print(f"{FILES} drawings, medians of {REPETITIONS}; speed-up against 1 thread (x), share of N (x/N)")
    print(f"{'threads':>7}  {'array /s':>10} {'x':>6} {'x/N':>5}  {'files /s':>10} {'x':>6}  "
          f"{'analyzer -j /s':>14} {'x':>6}")
    base = {}
    for n in counts:
        array, named, cli = (FILES / t for t in median_seconds(
            lambda: zintara.analyze_many(batch, threads=n), lambda: zintara.analyze_many(files, threads=n),
            lambda: subprocess.run([analyzer, "-j", str(n), *files], check=True, stdout=subprocess.DEVNULL)))
        base.setdefault("array", array), base.setdefault("files", named), base.setdefault("cli", cli)
        print(f"{n:>7}  {array:>10.0f} {array / base['array']:>6.2f} {array / base['array'] / n:>5.2f}  "
              f"{named:>10.0f} {named / base['files']:>6.2f}  {cli:>14.0f} {cli / base['cli']:>6.2f}")
