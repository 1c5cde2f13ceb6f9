"""Bad input from Python is a clear exception, never a crash or a read out of bounds
(these tests also run under the sanitizers, with the module built by the asan preset)."""

import os
import pickle
import re

import numpy as np
import pytest

import zintara
from conftest import SOURCE_DIR

SAMPLE = SOURCE_DIR / "samples" / "circle-large.bmp"
GOOD = zintara.read_image(SAMPLE)
WIDE = np.zeros((128, 256), np.uint8)
TALL = np.zeros((256, 128), np.uint8)

BAD_IMAGES = [
    (GOOD.astype(np.int16), "uint8"),
    (GOOD.astype(np.float64), "uint8"),
    (GOOD.astype(bool), "uint8"),
    (GOOD.view(np.int8), "uint8"),
    (GOOD[:127], r"\(127, 128\)"),
    (GOOD[:, :127], r"\(128, 127\)"),
    (GOOD.reshape(-1), r"\(16384,\)"),
    (GOOD.reshape(1, 128, 128), r"\(1, 128, 128\)"),
    (GOOD.reshape(128, 128, 1), r"\(128, 128, 1\)"),
    (WIDE[:, ::2], "strides"),
    (WIDE[:, 128:][:, ::1].T.T[:, :].copy(order="F"), "strides"),  # Fortran order
    (TALL[::2], "strides"),
    (GOOD.T, "strides"),
    (np.broadcast_to(GOOD[0], (128, 128)), "strides"),
    (GOOD.tobytes(), "shape"),
    (GOOD.tolist(), "numpy array"),
    ("circle.bmp", "numpy array"),
    (None, "numpy array"),
]


@pytest.mark.parametrize("image, message", BAD_IMAGES)
def test_bad_images_are_refused_by_every_function(image, message):
    as_mask = lambda i: zintara.filter(GOOD, i)  # noqa: E731
    for call in (zintara.spectrum, zintara.features, zintara.analyze, lambda i: zintara.filter(i, "lowpass:5"),
                 as_mask, lambda i: zintara.analyze_many([i]),
                 lambda i: zintara.TemplateSet.train({"circle": [i]})):
        if call is as_mask and isinstance(image, str):
            continue  # a preset's name
        try:
            call(image)
        except ValueError as error:
            if isinstance(image, bytes) and "null byte" in str(error):
                continue  # bytes taken as a file's name, which cannot hold a NUL
            assert message.replace("\\", "") in str(error) or __import__("re").search(message, str(error)), str(error)
        except zintara.ImageRefused:
            assert isinstance(image, (str, bytes))  # a name is taken as a file where files are taken
        else:
            raise AssertionError(f"{call} took a bad image")


BAD_BATCHES = [
    (np.zeros((3, 128, 127), np.uint8), r"\(3, 128, 127\)"),
    (np.zeros((3, 128, 128), np.int32), "uint8"),
    (np.zeros((3, 128, 256), np.uint8)[:, :, ::2], "strides"),
    (np.zeros((3, 128, 128), np.uint8).transpose(0, 2, 1), "strides"),
    (np.zeros((128, 128), np.uint8), r"\(128, 128\)"),
    ("circle.bmp", "sequence"),
    (5, "sequence"),
    ([GOOD, str(SAMPLE)], "mixed"),
]


@pytest.mark.parametrize("batch, message", BAD_BATCHES)
def test_bad_batches_are_refused(batch, message):
    with pytest.raises(ValueError, match=message):
        zintara.analyze_many(batch)


def test_batches_read_in_place_or_flipped_alike():
    images = np.stack([GOOD, GOOD[::-1], np.roll(GOOD, 9, axis=1)])
    expected = [zintara.analyze(i) for i in images]
    assert zintara.analyze_many(images) == expected
    assert zintara.analyze_many(np.ascontiguousarray(images[:, ::-1])[:, ::-1]) == expected
    assert zintara.analyze_many(list(images)) == expected
    assert zintara.analyze_many(np.broadcast_to(GOOD, (5, 128, 128))) == expected[:1] * 5
    spaced = np.zeros((3, 130, 128), np.uint8)
    spaced[:, 1:129] = images
    assert zintara.analyze_many(spaced[:, 1:129]) == expected
    assert zintara.analyze_many(np.zeros((0, 128, 128), np.uint8)) == []


@pytest.fixture
def bad_files(tmp_path):
    fifo = tmp_path / "fifo.bmp"
    os.mkfifo(fifo)
    data = SAMPLE.read_bytes()
    (tmp_path / "short.bmp").write_bytes(data[:1000])
    (tmp_path / "header.bmp").write_bytes(data[:20])
    (tmp_path / "empty.bmp").write_bytes(b"")
    (tmp_path / "text.bmp").write_bytes(b"not a picture at all" * 10)
    return {
        "fifo.bmp": "not a regular file",
        "short.bmp": "truncated",
        "header.bmp": "truncated",
        "empty.bmp": "truncated",
        "missing.bmp": "no such file",
        ".": "is a directory",
    }, tmp_path


def test_bad_files_are_refused_with_the_analyzers_reason(bad_files):
    reasons, folder = bad_files
    for name, reason in reasons.items():
        path = folder / name
        with pytest.raises(zintara.ImageRefused) as refused:
            zintara.read_image(path)
        assert refused.value.reason == reason, name
        assert refused.value.path == str(path)
        assert "画像の読み込みに失敗しました。" in str(refused.value) or refused.value.message
        with pytest.raises(zintara.ImageRefused):
            zintara.analyze_many([path])
        kept = zintara.analyze_many([path], refused="keep")[0]
        assert isinstance(kept, zintara.ImageRefused) and kept.reason == reason
        with pytest.raises(zintara.ImageRefused):
            zintara.TemplateSet.train({"circle": [path]})
    for name in ("fifo.bmp", "text.bmp", "empty.bmp", "missing.bmp"):
        with pytest.raises(zintara.ImageRefused):
            zintara.import_picture(folder / name)
        with pytest.raises(zintara.ImageRefused):
            zintara.filter(GOOD, f"mask:{folder / name}")
    for data in (b"", b"\x89PNG\r\n\x1a\n" + b"\0" * 40, b"\xff\xd8\xff" + b"\0" * 40, SAMPLE.read_bytes()[:300]):
        with pytest.raises(zintara.ImageRefused) as refused:
            zintara.import_picture(data)
        assert refused.value.path is None and refused.value.reason


def test_refusals_pickle_with_their_reason():
    try:
        zintara.read_image("/no/such/file.bmp")
    except zintara.ImageRefused as error:
        again = pickle.loads(pickle.dumps(error))
        assert (again.reason, again.path, str(again)) == (error.reason, error.path, str(error))


def test_damaged_sets_are_refused(tmp_path):
    good = zintara.TemplateSet.drawn().to_json()
    cases = {"truncated.json": good[: len(good) // 2], "empty.json": "", "other.json": '{"format": "other"}',
             "version.json": re.sub('"version": ?[0-9]+', '"version":99', good), "binary.json": "\0\1\2"}
    for name, text in cases.items():
        (tmp_path / name).write_text(text)
    os.mkfifo(tmp_path / "fifo.json")
    for name in [*cases, "fifo.json", "missing.json", ":nothing"]:
        path = name if name.startswith(":") else tmp_path / name
        with pytest.raises(zintara.TemplateSetRefused) as refused:
            zintara.TemplateSet.load(path)
        assert refused.value.reason, name
        with pytest.raises(ValueError):
            zintara.analyze(GOOD, path)
    with pytest.raises(ValueError):
        pickle.loads(pickle.dumps(zintara.TemplateSet.drawn()).replace(b"zintara-templates", b"zintara-xemplates"))


@pytest.mark.parametrize("call, message", [
    (lambda: zintara.filter(GOOD, "lowpass"), "lowpass:R"),
    (lambda: zintara.filter(GOOD, "lowpass:-1"), "lowpass:R"),
    (lambda: zintara.filter(GOOD, "band:9:3"), "R1 below R2"),
    (lambda: zintara.filter(GOOD, "notch:3"), "lowpass:R"),
    (lambda: zintara.filter(GOOD, GOOD, smooth=True), "smooth"),
    (lambda: zintara.import_picture(str(SAMPLE), polarity="upside"), "polarity"),
    (lambda: zintara.import_picture(str(SAMPLE), fit="tight"), "fit"),
    (lambda: zintara.import_picture(str(SAMPLE), fill=5), "fill"),
    (lambda: zintara.import_picture(str(SAMPLE), strokes="thin"), "strokes"),
    (lambda: zintara.import_picture(12), "file name or the bytes"),
    (lambda: zintara.import_picture(memoryview(SAMPLE.read_bytes())[::2]), "one after the other"),
    (lambda: zintara.import_picture(memoryview(GOOD)), "one after the other"),
    (lambda: zintara.analyze_many([GOOD], threads=0), "threads"),
    (lambda: zintara.analyze_many([GOOD], threads=-1), "threads"),
    (lambda: zintara.analyze_many([GOOD], threads=2**70), "threads"),
    (lambda: zintara.import_picture(str(SAMPLE) + "\0.txt"), "null byte"),
    (lambda: zintara.TemplateSet.load(str(SAMPLE) + "\0.json"), "null byte"),
    (lambda: zintara.TemplateSet.train({}), "no classes"),
    (lambda: zintara.TemplateSet.train({"a": []}), "no drawings"),
    (lambda: zintara.TemplateSet.train({"a": [GOOD], "b": []}), "no drawings"),
    (lambda: zintara.analyze_many([GOOD], refused="ignore"), "refused"),
    (lambda: zintara.analyze_many([GOOD], import_pictures=True), "import"),
    (lambda: zintara.analyze(GOOD, templates=3), "templates"),
    (lambda: zintara.TemplateSet.train({f"c{k}": [GOOD] for k in range(zintara.MAX_CLASSES + 1)}),
     f"at most {zintara.MAX_CLASSES} classes"),
    (lambda: zintara.TemplateSet.train({"a b": [GOOD]}), "not a class name"),
    (lambda: zintara.TemplateSet.train({"a": [GOOD]}, matching="pixels"), "matching"),
    (lambda: zintara.TemplateSet.train({"a": [GOOD]}, matching="blocks", base=zintara.TemplateSet.drawn()), "matches by"),
    (lambda: zintara.TemplateSet.train({"a": [GOOD]}, matching="blocks", window=3), "window"),
    (lambda: zintara.TemplateSet.train({"a": [GOOD]}, window=10), "window"),
    (lambda: zintara.TemplateSet.train({"a": [GOOD]}, window=2**40), "window"),
    (lambda: zintara.TemplateSet.train({"a": [GOOD]}, window=-2**70), "window"),
    (lambda: zintara.TemplateSet.train({"a": "file.bmp"}), "drawings"),
    (lambda: zintara.TemplateSet.drawn().evaluate([GOOD], ["circle", "square"]), "1 drawings but 2 truths"),
    (lambda: zintara.TemplateSet.drawn().evaluate([GOOD], ["a:b"]), "not a class name"),
])
def test_bad_arguments_are_value_errors(call, message):
    with pytest.raises(ValueError, match=message):
        call()


@pytest.mark.parametrize("call", [
    lambda: zintara.TemplateSet.train({"a": [GOOD]}, window=2.5),
    lambda: zintara.TemplateSet.train({"a": [GOOD]}, matching=1),
])
def test_options_of_the_wrong_type_are_type_errors(call):
    with pytest.raises(TypeError, match="window|matching"):
        call()


@pytest.mark.parametrize("threads", [2.5, "4", True])
def test_threads_that_are_not_whole_numbers_are_type_errors(threads):
    with pytest.raises(TypeError, match="threads"):
        zintara.analyze_many([GOOD], threads=threads)


def test_threads_as_numpy_integers_are_taken():
    assert len(zintara.analyze_many([GOOD], threads=np.int64(2))) == 1


def test_too_many_examples_are_refused():
    most = zintara.MAX_EXAMPLES_PER_CLASS
    with pytest.raises(ValueError, match=f"at most {most} drawings"):
        noise = np.random.default_rng(5).integers(0, 256, (most + 1, 128, 128), dtype=np.uint8)
        zintara.TemplateSet.train({"circle": noise}, matching="blocks")


def test_a_failed_save_leaves_the_old_file(tmp_path):
    with pytest.raises(OSError):
        zintara.TemplateSet.drawn().save(tmp_path / "no" / "such" / "folder.json")
    target = tmp_path / "set.json"
    target.write_text("old")
    os.chmod(tmp_path, 0o500)
    try:
        if os.access(tmp_path, os.W_OK):
            pytest.skip("root writes anywhere")
        with pytest.raises(OSError):
            zintara.TemplateSet.drawn().save(target)
    finally:
        os.chmod(tmp_path, 0o700)
    assert target.read_text() == "old"
