"""The batches run on the core's threads with the GIL released: another Python thread
keeps running meanwhile, and the results are those of one thread."""

import sys
import threading

import numpy as np
import pytest

import zintara
from conftest import SOURCE_DIR

SAMPLES = sorted((SOURCE_DIR / "samples").glob("*.bmp"))


def python_ran_during(call):
    """Whether this thread ran Python code while `call` ran on another.

    The switch interval is made far longer than the call, so the interpreter never
    takes the GIL from a thread that holds it: this thread runs only while it waits
    (the joins below), and once the worker holds the GIL, only when the worker lets
    it go. The worker's flags on either side of the call are seen apart only if the
    call let the GIL go while it ran."""
    state = {"in call": False, "done": False}

    def run():
        state["in call"] = True
        call()
        state["done"] = True

    interval = sys.getswitchinterval()
    sys.setswitchinterval(1000.0)
    seen = 0
    try:
        worker = threading.Thread(target=run)
        worker.start()
        while worker.is_alive():
            worker.join(0.001)  # lets the worker have the GIL
            seen += state["in call"] and not state["done"]
    finally:
        sys.setswitchinterval(interval)
    return seen > 0


@pytest.mark.parametrize("call", [
    lambda images: zintara.analyze_many(images, threads=2),
    lambda images: zintara.analyze_many(list(images[:1000]), templates=zintara.TemplateSet.drawn(), threads=1),
    lambda images: zintara.analyze_many([str(p) for p in SAMPLES] * 100, threads=2),
    lambda images: zintara.TemplateSet.drawn().evaluate(images, ["circle"] * len(images), threads=2),
])
def test_another_python_thread_runs_meanwhile(call):
    # Calls of a good part of a second, against the few milliseconds a wait may take to end.
    images = np.stack([zintara.read_image(p) for p in SAMPLES] * 200)
    assert python_ran_during(lambda: call(images))


def test_threads_give_the_results_of_one():
    images = np.stack([np.roll(zintara.read_image(p), k, axis=k % 2) for k, p in enumerate(SAMPLES * 6)])
    one = zintara.analyze_many(images, threads=1)
    assert [r.to_json() for r in one] == [zintara.analyze(i).to_json() for i in images]
    for threads in (2, 5, 64, None):
        assert zintara.analyze_many(images, threads=threads) == one
    drawn = zintara.TemplateSet.drawn()
    assert zintara.analyze_many(images, drawn, threads=4) == zintara.analyze_many(images, drawn, threads=1)


def test_python_threads_share_a_set():
    drawn = zintara.TemplateSet.drawn()
    images = [zintara.read_image(p) for p in SAMPLES]
    expected = [zintara.analyze(i, drawn) for i in images]
    results = [None] * 8

    def work(t):
        results[t] = [zintara.analyze(i, drawn) for i in images]

    threads = [threading.Thread(target=work, args=(t,)) for t in range(8)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    assert all(r == expected for r in results)
