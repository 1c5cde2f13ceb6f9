"""The module gives the analyzer's results: its JSON lines byte for byte, its pictures
and its set files, on a few hundred drawings and every kind of set."""

import json
import os

import numpy as np
import pytest

import zintara
from conftest import SHAPES, analyzer_lines, run_analyzer

SET_KINDS = ["builtin", "drawn", "blocks", "polar", "window", "based"]


def python_set(set_files, kind):
    return None if set_files[kind] is None else zintara.TemplateSet.load(set_files[kind])


@pytest.mark.parametrize("kind", SET_KINDS)
def test_lines_equal_the_analyzers(drawings, set_files, kind):
    templates = [] if set_files[kind] is None else ["--templates", set_files[kind]]
    expected = analyzer_lines(*templates, *drawings)
    templates_arg = python_set(set_files, kind)
    results = zintara.analyze_many([str(p) for p in drawings], templates=templates_arg)
    assert [r.to_json() for r in results] == expected
    for result, line in zip(results, expected):
        read = json.loads(line)
        assert result.to_dict() == read
        # Float for float: the scores are the float32 values the line's text names.
        assert [np.float32(s) for s in read["scores"]] == [np.float32(s) for s in result.scores]
    # The same from the images in memory, one by one and as one array.
    images = np.stack([zintara.read_image(p) for p in drawings[::7]])
    one_by_one = [zintara.analyze(image, templates_arg) for image in images]
    assert one_by_one == zintara.analyze_many(images, templates_arg, threads=3)
    for result, line in zip(one_by_one, expected[::7]):
        read = json.loads(line)
        del read["file"]
        assert result.to_dict() == read
        assert result.features.tolist() == np.array(read["features"]).reshape(16, 16)[::-1].tolist()


def test_sets_by_name_and_file_are_the_same(drawings, set_files):
    image = zintara.read_image(drawings[0])
    assert zintara.analyze(image, ":drawn") == zintara.analyze(image, zintara.TemplateSet.drawn())
    assert zintara.analyze(image, set_files["polar"]) == zintara.analyze(image, zintara.TemplateSet.load(set_files["polar"]))
    assert zintara.analyze(image, zintara.TemplateSet.builtin()) == zintara.analyze(image)


def test_trained_sets_equal_the_analyzers_files(set_files, training, tmp_path):
    cases = {"blocks": dict(matching="blocks"), "polar": {}, "window": dict(window=6),
             "based": dict(base=zintara.TemplateSet.drawn())}
    for kind, options in cases.items():
        made = zintara.TemplateSet.train(training, **options)
        with open(set_files[kind], encoding="utf-8") as f:
            assert made.to_json() == f.read(), kind
        made.save(tmp_path / f"{kind}.json")
        assert (tmp_path / f"{kind}.json").read_bytes() == open(set_files[kind], "rb").read(), kind
    from_images = zintara.TemplateSet.train({k: np.stack([zintara.read_image(p) for p in v]) for k, v in training.items()})
    assert from_images.to_json() == zintara.TemplateSet.load(set_files["polar"]).to_json()


# What an evaluation counts, whatever else the analyzer's report says.
COUNTED = ("drawings", "recognised", "not tried", "classes", "truths", "confusion")


def counted(report):
    return {key: report[key] for key in COUNTED if key in report}


def test_evaluation_equals_the_analyzers(drawings, set_files, tmp_path):
    # Named SHAPE-N.bmp, which every rule of the analyzer's takes for SHAPE.
    named = []
    for i, path in enumerate(drawings):
        named.append(tmp_path / f"{path.name.split('-')[0]}-{i}.bmp")
        os.link(path, named[-1])
    truths = [p.name.split("-")[0] for p in named]
    for kind in ("builtin", "drawn", "polar"):
        templates = [] if set_files[kind] is None else ["--templates", set_files[kind]]
        expected = json.loads(run_analyzer("evaluate", "--json", *templates, *named, check=False))
        ts = python_set(set_files, kind) or zintara.TemplateSet.builtin()
        assert counted(ts.evaluate([str(p) for p in named], truths).to_dict()) == counted(expected), kind
    for kind in ("blocks", "polar"):
        expected = json.loads(run_analyzer("evaluate", "--json", "--leave-one-out", set_files[kind]))
        assert counted(zintara.TemplateSet.load(set_files[kind]).leave_one_out().to_dict()) == counted(expected), kind


def test_spectrum_equals_spectrum_out(drawings, tmp_path):
    for path in drawings[::40]:
        out = tmp_path / "spectrum.bmp"
        run_analyzer("--spectrum-out", out, path)
        image = zintara.read_image(path)
        assert np.array_equal(zintara.spectrum(image), zintara.read_image(out))
        # The BMP holds the same bytes bottom row first.
        assert open(out, "rb").read()[-128 * 128:] == zintara.spectrum(image)[::-1].tobytes()


@pytest.mark.parametrize("preset, smooth", [("lowpass:12", False), ("highpass:5", False), ("band:4:20", False),
                                            ("lowpass:12", True), ("band:4:20", True)])
def test_filter_equals_filtered_out(drawings, tmp_path, preset, smooth):
    path = drawings[5]
    out = tmp_path / "filtered.bmp"
    run_analyzer("--filter", preset, *(["--smooth"] if smooth else []), "--filtered-out", out, path)
    assert np.array_equal(zintara.filter(zintara.read_image(path), preset, smooth=smooth), zintara.read_image(out))


def test_filter_by_mask_equals_filtered_out(drawings, tmp_path):
    mask_file, out = tmp_path / "mask.bmp", tmp_path / "filtered.bmp"
    run_analyzer("--filter", "band:3:30", "--mask-out", mask_file, drawings[9])
    run_analyzer("--filter", f"mask:{mask_file}", "--filtered-out", out, drawings[9])
    mask = zintara.read_image(mask_file)
    image = zintara.read_image(drawings[9])
    assert np.array_equal(zintara.filter(image, mask), zintara.read_image(out))
    assert np.array_equal(zintara.filter(image, f"mask:{mask_file}"), zintara.read_image(out))


@pytest.mark.parametrize("options", [[], ["--polarity", "keep", "--fit", "whole"], ["--fill", "50", "--strokes", "grey"],
                                     ["--polarity", "invert"]])
def test_import_equals_the_analyzers(pictures, tmp_path, options):
    kwargs = {options[i].lstrip("-"): options[i + 1] for i in range(0, len(options), 2)}
    if "fill" in kwargs:
        kwargs["fill"] = int(kwargs["fill"])
    expected = analyzer_lines("--import", *options, *pictures)
    results = zintara.analyze_many([str(p) for p in pictures], import_pictures=True, **kwargs)
    assert [r.to_json() for r in results] == expected
    for path in pictures[::5]:
        out = tmp_path / "fitted.bmp"
        run_analyzer("--import", *options, "--import-out", out, path)
        image, info = zintara.import_picture(str(path), info=True, **kwargs)
        assert np.array_equal(image, zintara.read_image(out))
        assert np.array_equal(zintara.import_picture(path.read_bytes(), **kwargs), image)
        assert info == json.loads(analyzer_lines("--import", *options, path)[0])["imported"]


def test_refusals_equal_the_analyzers_lines(drawings, tmp_path):
    (tmp_path / "short.bmp").write_bytes(drawings[0].read_bytes()[:500])
    fifo = tmp_path / "fifo.bmp"
    os.mkfifo(fifo)
    # (A folder the analyzer refuses with advice of its own: "give its files, or -r".)
    names = [str(drawings[0]), str(tmp_path / "missing.bmp"), str(tmp_path / "short.bmp"), str(fifo)]
    expected = run_analyzer("--json", *names, check=False).splitlines()
    results = zintara.analyze_many(names, refused="keep")
    assert isinstance(results[0], zintara.Result)
    assert [json.loads(line) for line in expected[1:]] == [r.to_dict() for r in results[1:]]
    assert zintara._zintara._json_lines(names) == expected
