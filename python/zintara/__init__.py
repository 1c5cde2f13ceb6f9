"""Zintara: drawn shapes recognised from the 2-D Fourier spectrum of a 128 x 128 image.

Images are numpy arrays of uint8, 128 x 128, in C order with the top row first.
The functions give the analyzer's (zintara-analyze's) results byte for byte:

    >>> import zintara
    >>> image = zintara.read_image("/usr/local/share/zintara/samples/circle.bmp")
    >>> zintara.analyze(image).shape
    'circle'

See docs/python.md. zintara.dask maps the analysis over many files with Dask.
"""

from ._errors import ImageRefused, TemplateSetRefused
from ._confusion import Confusion
from ._zintara import __version__  # noqa: F401
from ._zintara import (MAX_CLASSES, MAX_EXAMPLES_PER_CLASS, Result, TemplateSet, analyze, analyze_many, features,
                       filter, import_picture, read_image, spectrum)

__all__ = ["MAX_CLASSES", "MAX_EXAMPLES_PER_CLASS", "Confusion", "ImageRefused", "Result", "TemplateSet", "TemplateSetRefused", "analyze", "analyze_many",
           "features", "filter", "import_picture", "read_image", "spectrum"]
