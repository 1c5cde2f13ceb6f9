"""Fixtures shared by the module's tests: the analyzer, drawings made by the project's
own generators, and the analyzer's lines for them."""

import json
import os
import subprocess
from pathlib import Path

import pytest

ANALYZER = os.environ.get("ZINTARA_ANALYZE", "zintara-analyze")
BUILD_DIR = Path(ANALYZER).resolve().parent
SOURCE_DIR = Path(os.environ.get("ZINTARA_SOURCE_DIR", Path(__file__).resolve().parents[2]))
SANITIZED = bool(os.environ.get("ZINTARA_SANITIZED"))
SHAPES = ("circle", "triangle", "cross", "square", "plus", "star")
STYLES = ("plain", "tapered", "sketchy", "loose")


def run_analyzer(*args, check=True):
    """The analyzer's standard output (bytes)."""
    done = subprocess.run([ANALYZER, *map(str, args)], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if check and done.returncode != 0:
        raise AssertionError(f"zintara-analyze {' '.join(map(str, args))[:200]}: {done.stderr.decode()}")
    return done.stdout


def analyzer_lines(*args):
    return run_analyzer("--json", *args).splitlines()


@pytest.fixture(scope="session")
def drawings(tmp_path_factory):
    """A few hundred BMP drawings: six shapes in four hands' styles, named SHAPE-SEED-I.bmp."""
    folder = tmp_path_factory.mktemp("drawings")
    for s, style in enumerate(STYLES):
        for shape in SHAPES:
            subprocess.run([BUILD_DIR / "zintara-make-drawings", "--style", style, folder, shape, "12", str(40 + s)],
                           check=True)
    return sorted(folder.glob("*.bmp"))


@pytest.fixture(scope="session")
def pictures(tmp_path_factory):
    """PNG and JPEG pictures of drawings, of other sizes, for the import step."""
    folder = tmp_path_factory.mktemp("pictures")
    for shape in SHAPES[:4]:
        subprocess.run([BUILD_DIR / "zintara-make-pictures", folder, shape, "6", "7"], check=True)
    return sorted((folder / "pictures").iterdir())


@pytest.fixture(scope="session")
def set_files(tmp_path_factory, drawings):
    """Every kind of set: the built-in shapes (None), :drawn, and sets trained by the
    analyzer by blocks, by polar maps, with a chosen window and on a base."""
    folder = tmp_path_factory.mktemp("sets")
    by_shape = {shape: [str(p) for p in drawings if p.name.startswith(shape + "-")][::3] for shape in SHAPES}
    classes = []
    for shape in ("circle", "square", "star", "plus"):
        classes += ["--class", shape, *by_shape[shape][:8]]
    sets = {"builtin": None, "drawn": ":drawn"}
    for name, extra in {"blocks": ["--matching", "blocks"], "polar": [], "window": ["--window", "6"],
                        "based": ["--base", ":drawn"]}.items():
        out = folder / f"{name}.json"
        run_analyzer("train", "--out", out, *extra, *classes)
        sets[name] = str(out)
    return sets


@pytest.fixture(scope="session")
def training(drawings):
    """The classes the analyzer's sets above were taught, as the Python side gives them."""
    by_shape = {shape: [str(p) for p in drawings if p.name.startswith(shape + "-")][::3] for shape in SHAPES}
    return {shape: by_shape[shape][:8] for shape in ("circle", "square", "star", "plus")}


def loads(line):
    return json.loads(line.decode("utf-8", "surrogateescape") if isinstance(line, bytes) else line)


def pytest_runtest_makereport(item, call):
    """A failing property test names its seed."""
    if call.when == "call" and call.excinfo is not None:
        report_seed = getattr(item.module, "pytest_report_seed", None)
        if report_seed:
            print(f"\n{item.name} failed with {report_seed()}: run it again with that in the environment")
