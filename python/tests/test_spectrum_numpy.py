"""spectrum() against an independent transcription of its steps in numpy: the radix-2
transform of the rows and then of the columns, each scaled by 1/sqrt(128), the
quadrants swapped, 10 log(power) + 80, and the levels quantised so that the greatest
becomes 255. Twiddles and logarithms come from Python's math module. Property tests on
random images; the seed is printed when one fails (HYPOTHESIS_SEED=N runs it again)."""

import math
import os
import random

import numpy as np
from hypothesis import HealthCheck, given, seed, settings
from hypothesis import strategies as st
from hypothesis.extra.numpy import arrays

import zintara

N = 128
SEED = int(os.environ.get("HYPOTHESIS_SEED") or random.randrange(2**32))


def pytest_report_seed():
    return f"HYPOTHESIS_SEED={SEED}"


def transform_rows(re, im):
    """Each row's transform, in place: decimation in frequency, then the bit-reversed order."""
    theta = -6.2831853 / N
    cos = np.array([math.cos(k * theta) for k in range(N)])
    sin = np.array([math.sin(k * theta) for k in range(N)])
    bits = N.bit_length() - 1
    for s in range(1, bits + 1):
        half, stride = N >> s, 1 << (s - 1)
        for start in range(0, N, 2 * half):
            t = np.arange(start, start + half)
            b = t + half
            k = (t - start) * stride
            rt, it, rb, ib = re[:, t].copy(), im[:, t].copy(), re[:, b].copy(), im[:, b].copy()
            re[:, t], im[:, t] = rt + rb, it + ib
            dr, di = rt - rb, it - ib
            re[:, b] = dr * cos[k] - di * sin[k]
            im[:, b] = di * cos[k] + dr * sin[k]
    order = [int(format(i, f"0{bits}b")[::-1], 2) for i in range(N)]
    scale = 1.0 / math.sqrt(N)
    return re[:, order] * scale, im[:, order] * scale


def numpy_spectrum(image):
    """The spectrum of a top-row-first image, top row first."""
    stored = image[::-1].astype(np.float64) * (1.0 / 255.0)  # rows as the core keeps them, bottom first
    re, im = transform_rows(stored.T.copy(), np.zeros((N, N)))  # the columns first
    re, im = transform_rows(re.T.copy(), im.T.copy())
    re, im = np.roll(re, N // 2, (0, 1)), np.roll(im, N // 2, (0, 1))
    power = (im * im + re * re).ravel().tolist()
    level = np.array([0.0 if p == 0.0 else 10.0 * math.log(p) + 80.0 for p in power])
    positive = level[level >= 0.0]
    maximum = max(0.0, positive.max()) if positive.size else 0.0
    with np.errstate(divide="ignore", invalid="ignore", over="ignore"):
        y = (np.divide(1.0, np.float64(maximum)) * level) * 255.0
    ok = (y >= -9223372036854775808.0) & (y < 9223372036854775808.0)
    quantised = np.where(ok, np.trunc(np.where(ok, y, 0.0)), 0.0).astype(np.int64) & 0xFF
    return quantised.astype(np.uint8).reshape(N, N)[::-1]


def strokes(draw_seed):
    """A drawing of a few thick strokes, as a pen leaves them."""
    rng = np.random.default_rng(draw_seed)
    image = np.zeros((N, N), np.uint8)
    for _ in range(rng.integers(1, 6)):
        (r0, c0), (r1, c1) = rng.integers(10, 118, (2, 2))
        for t in np.linspace(0.0, 1.0, 200):
            r, c = int(r0 + (r1 - r0) * t), int(c0 + (c1 - c0) * t)
            image[max(r - 2, 0):r + 2, max(c - 2, 0):c + 2] = 255
    return image


IMAGES = st.one_of(
    arrays(np.uint8, (N, N)),
    arrays(np.uint8, (N, N), elements=st.sampled_from([0, 255])),
    st.integers(0, 2**32 - 1).map(strokes),
)


@seed(SEED)
@settings(max_examples=30, deadline=None, database=None, suppress_health_check=[HealthCheck.too_slow,
                                                                                 HealthCheck.data_too_large])
@given(IMAGES)
def test_spectrum_equals_the_numpy_transcription(image):
    got = zintara.spectrum(image)
    expected = numpy_spectrum(image)
    assert np.array_equal(got, expected), f"{np.count_nonzero(got != expected)} bytes differ (HYPOTHESIS_SEED={SEED})"


def test_uniform_images_match_too():
    for value in (0, 1, 128, 255):
        image = np.full((N, N), value, np.uint8)
        assert np.array_equal(zintara.spectrum(image), numpy_spectrum(image)), value
