"""zintara.dask on Dask's local scheduler and on a real LocalCluster of two worker
processes on the loopback address: 10,000 files give the analyzer's lines, also when
a worker is killed in the middle of the run."""

import collections
import json
import logging
import os
import signal
import time

import pytest

from conftest import SANITIZED, run_analyzer

if SANITIZED:
    pytest.skip("worker processes start without the sanitizer's runtime", allow_module_level=True)

import dask  # noqa: E402
import dask.bag  # noqa: E402
import distributed  # noqa: E402

import zintara  # noqa: E402
import zintara.dask  # noqa: E402

FILES = 10_000
# Debian's tornado and distributed are of different years.
pytestmark = pytest.mark.filterwarnings("ignore:make_current is deprecated:DeprecationWarning")


@pytest.fixture(scope="module")
def many_files(drawings, tmp_path_factory):
    """10,000 names for a few dozen drawings (hard links), with a refused file among them."""
    folder = tmp_path_factory.mktemp("many")
    sources = drawings[::7]
    paths = []
    for i in range(FILES - 1):
        path = folder / f"d{i:05}.bmp"
        os.link(sources[i % len(sources)], path)
        paths.append(str(path))
    paths.insert(4321, str(folder / "missing.bmp"))
    return paths


@pytest.fixture(scope="module")
def expected(many_files, set_files):
    def lines(*templates):  # the missing file makes the analyzer's exit status 1
        return [line.decode() for line in run_analyzer("--json", *templates, *many_files, check=False).splitlines()]
    return {"builtin": lines(), "polar": lines("--templates", set_files["polar"])}


def test_the_local_scheduler_gives_the_analyzers_lines(many_files, expected, set_files):
    with dask.config.set(scheduler="threads"):
        lines = zintara.dask.analyze_files(many_files[:1200], templates=set_files["polar"], partition_size=100)
        assert lines.npartitions == 12
        assert lines.compute() == expected["polar"][:1200]
        records = zintara.dask.analyze_files(many_files[4300:4400], output="dicts").compute()
        assert records[21] == {"file": many_files[4321], "error": "画像の読み込みに失敗しました。", "reason": "no such file"}
        # A bag of names the caller made, partitioned as it is.
        named = dask.bag.from_sequence(many_files[:300], npartitions=7)
        assert zintara.dask.analyze_files(named).compute() == expected["builtin"][:300]
        with pytest.raises(ValueError):
            zintara.dask.analyze_files(many_files, output="xml")
        try:
            import pandas  # noqa: F401
        except ImportError:
            return
        frame = zintara.dask.analyze_files(many_files[:50], output="dataframe").compute()
        assert list(frame["shape"]) == [json.loads(line)["shape"] for line in expected["builtin"][:50]]


@pytest.fixture(scope="module")
def client():
    with distributed.LocalCluster(n_workers=2, threads_per_worker=1, processes=True, host="127.0.0.1",
                                  dashboard_address=":0", silence_logs=logging.ERROR) as cluster, \
            distributed.Client(cluster) as client:
        yield client


def test_a_cluster_gives_the_analyzers_lines(client, many_files, expected, set_files):
    assert len(client.scheduler_info()["workers"]) == 2
    for kind, templates in (("builtin", None), ("polar", zintara.TemplateSet.load(set_files["polar"]))):
        lines = zintara.dask.analyze_files(many_files, templates=templates, partition_size=500).compute()
        assert lines == expected[kind]
    # Each worker made each set once, however many of the 20 partitions it took.
    made = client.run(lambda: __import__("zintara.dask").dask._worker_set.cache_info().misses)
    assert all(n <= 2 for n in made.values()), made


def test_a_killed_worker_still_gives_every_result_once(client, many_files, expected):
    gate = distributed.Event("zintara-gate", client=client)
    gate.clear()

    def held(lines):
        distributed.Event("zintara-gate").wait()
        return lines

    bag = zintara.dask.analyze_files(many_files, partition_size=250).map_partitions(held)
    futures = client.compute(bag.to_delayed())
    # Both workers hold a partition, analysed or being analysed, when one of them dies.
    for _ in range(600):
        processing = client.processing()
        if len(processing) == 2 and all(processing.values()):
            break
        time.sleep(0.05)
    else:
        raise AssertionError(f"the workers never both took a partition: {processing}")
    victim = next(iter(processing))
    pid = client.run(os.getpid, workers=[victim])[victim]
    os.kill(pid, signal.SIGKILL)
    gate.set()
    lines = [line for partition in client.gather(futures) for line in partition]
    assert lines == expected["builtin"]
    assert max(collections.Counter(lines).values()) == 1
    assert pid not in client.run(os.getpid).values()  # the worker died and came back
