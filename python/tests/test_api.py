"""The module's own promises: orientation, in-place reads, docstrings, pickling, sets."""

import os
import pickle
import subprocess
import pydoc

import numpy as np
import pytest

import zintara
from conftest import SOURCE_DIR

SAMPLES = sorted((SOURCE_DIR / "samples").glob("*.bmp"))


def test_images_are_top_row_first():
    # A BMP file stores its rows bottom first; read_image gives them top first.
    path = SAMPLES[0]
    stored = np.frombuffer(path.read_bytes()[-128 * 128:], np.uint8).reshape(128, 128)
    image = zintara.read_image(path)
    assert image.flags.c_contiguous and image.dtype == np.uint8 and image.shape == (128, 128)
    assert np.array_equal(image, stored[::-1])
    # A view whose rows run bottom first in memory is read where it lies, with the same result.
    assert zintara.analyze(stored[::-1]) == zintara.analyze(image)
    assert np.array_equal(zintara.spectrum(stored[::-1]), zintara.spectrum(image))


def test_spectrum_and_grid_share_the_images_orientation():
    image = zintara.read_image(SAMPLES[3])
    spectrum = zintara.spectrum(image)
    # Zero frequency at storage row 64, column 64: row 63 from the top.
    assert spectrum[63, 64] >= spectrum.max() - 1
    grid = zintara.features(image)
    means = spectrum[32:96, 32:96].reshape(16, 4, 16, 4).mean(axis=(1, 3))
    assert np.corrcoef(grid.ravel(), means.ravel())[0, 1] > 0.99
    result = zintara.analyze(image)
    assert np.array_equal(result.features, grid)
    assert result.to_dict()["features"] == grid[::-1].ravel().tolist()


def test_results_and_sets_pickle():
    image = zintara.read_image(SAMPLES[1])
    for templates in (None, zintara.TemplateSet.drawn()):
        result = zintara.analyze(image, templates)
        assert pickle.loads(pickle.dumps(result)) == result
    files = zintara.analyze_many([SAMPLES[2]], import_pictures=True)
    again = pickle.loads(pickle.dumps(files[0]))
    assert again.to_json() == files[0].to_json() and again.imported == files[0].imported
    for made in (zintara.TemplateSet.builtin(), zintara.TemplateSet.drawn()):
        copy = pickle.loads(pickle.dumps(made))
        assert copy.to_json() == made.to_json()
        assert zintara.analyze(image, copy).to_json() == zintara.analyze(image, made).to_json()


def test_polar_sets_give_their_details():
    image = zintara.read_image(SAMPLES[4])
    assert zintara.analyze(image).polar is None
    for made in (zintara.TemplateSet.drawn(), zintara.TemplateSet.train({"a": [image], "b": [image[:, ::-1].copy()]})):
        result = zintara.analyze(image, made)
        polar = result.polar
        assert polar["map"].shape == (6, 64) and polar["map"].dtype == np.uint8 and polar["ink"].ndim == 1
        assert len(polar["turns"]) == len(made) and all(abs(t) <= made.window for t in polar["turns"])
        assert pickle.loads(pickle.dumps(result)).polar["turns"] == polar["turns"]
        assert zintara.analyze_many(image[None], made)[0].polar["map"].tolist() == polar["map"].tolist()
    # A drawing taught alone to its class meets the class's map unturned.
    assert zintara.analyze(image, made).polar["turns"][0] == 0 and zintara.analyze(image, made).distances[0] <= \
        zintara.analyze(image, made).distances[1]


def test_sets_describe_themselves(tmp_path):
    drawn = zintara.TemplateSet.drawn()
    assert drawn.classes == ("circle", "triangle", "cross", "square") and len(drawn) == 4
    assert drawn.matching == "polar" and zintara.TemplateSet.builtin().window is None
    images = np.stack([zintara.read_image(p) for p in SAMPLES if p.name.startswith("circle")])
    made = zintara.TemplateSet.train({"round": images})
    assert made.classes == ("round",) and made.examples == {"round": len(images)}
    made.save(tmp_path / "set.json")
    assert zintara.TemplateSet.load(tmp_path / "set.json").to_json() == made.to_json()
    with pytest.warns(UserWarning, match="taught once"):
        twice = zintara.TemplateSet.train({"round": [images[0], images[0]]})
    assert twice.examples == {"round": 1}


def test_the_version_is_the_analyzers():
    from conftest import run_analyzer
    assert zintara.__version__ in run_analyzer("--version").decode()


def test_confusion_counts():
    drawn = zintara.TemplateSet.drawn()
    images = [zintara.read_image(p) for p in SAMPLES]
    truths = [p.name.split("-")[0] for p in SAMPLES]
    confusion = drawn.evaluate(images, truths)
    assert confusion.total == len(images) and confusion.counts.sum() == len(images)
    assert confusion.correct == sum(zintara.analyze(i, drawn).shape == t for i, t in zip(images, truths))
    assert confusion.classes == drawn.classes


@pytest.mark.parametrize("name", ["analyze", "spectrum", "features", "read_image", "import_picture", "filter",
                                  "analyze_many", "TemplateSet", "Result", "ImageRefused", "dask.analyze_files"])
def test_help_shows_docstrings(name):
    import zintara.dask  # noqa: F401
    target = zintara
    for part in name.split("."):
        target = getattr(target, part)
    text = pydoc.render_doc(target)
    assert len(target.__doc__ or "") > 40 and target.__doc__.split("\n")[0][:20] in text


def test_install_puts_the_module_where_debians_python_finds_it(tmp_path):
    build, folder = os.environ.get("ZINTARA_BUILD_DIR"), os.environ.get("ZINTARA_PYTHON_DIR")
    if not build or not folder:
        pytest.skip("run by ctest, which names the build")
    subprocess.run(["cmake", "--install", build, "--prefix", tmp_path], check=True, stdout=subprocess.DEVNULL)
    # Debian's interpreter looks in the folder under /usr/local, from any working folder.
    search = subprocess.run(["/usr/bin/python3", "-c", "import sys; print(sys.path)"], check=True, cwd="/",
                            stdout=subprocess.PIPE, text=True).stdout
    assert f"/usr/local/{folder}" in search
    installed = tmp_path / folder
    check = ("import sys; sys.path.insert(0, sys.argv[1]); import zintara, zintara.dask; "
             "print(zintara.__file__, zintara.analyze(zintara.read_image(sys.argv[2])).shape)")
    out = subprocess.run(["/usr/bin/python3", "-c", check, installed, SAMPLES[0]], check=True, cwd="/",
                         stdout=subprocess.PIPE, text=True, env={k: v for k, v in os.environ.items()
                                                                 if k != "PYTHONPATH"}).stdout
    assert out.startswith(str(installed)) and out.split()[-1] == SAMPLES[0].name.split("-")[0]
