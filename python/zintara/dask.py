"""The analysis of many files with Dask: on whatever dask.distributed Client is in use
(a laptop's LocalCluster, or a scheduler with workers on other machines), or on Dask's
local scheduler when there is none.

    >>> import zintara.dask
    >>> lines = zintara.dask.analyze_files(paths, templates=":drawn").compute()

Each partition of files is analysed by zintara.analyze_many on the worker that takes
it; the template set travels once to each worker, which loads it once and keeps it.
"""

import functools
import hashlib
import json

import dask
import dask.bag

from . import TemplateSet
from ._zintara import _json_lines


@functools.lru_cache(maxsize=8)
def _worker_set(kind, value, names_classes, digest):
    """The set on this worker, made once per process however many partitions it takes."""
    del digest  # part of the key only
    if kind == "builtin":
        return None
    if kind == "name":
        return TemplateSet.load(value)
    import pickle
    return pickle.loads(value)


def _set_recipe(templates):
    """What a worker needs to make the set: the built-in shapes, a name it can read, or the set itself."""
    if templates is None:
        return ("builtin", None, False, "")
    if isinstance(templates, TemplateSet):
        import pickle
        data = pickle.dumps(templates)
        return ("set", data, True, hashlib.sha256(data).hexdigest())
    name = str(templates)
    # A file is read here, so that every worker gets the same set, or a refusal comes at once.
    if not name.startswith(":"):
        return _set_recipe(TemplateSet.load(name))
    TemplateSet.load(name)
    return ("name", name, True, name)


def _analyze_partition(paths, recipe, options):
    templates = _worker_set(*recipe)
    return [line.decode("utf-8") for line in _json_lines(list(paths), templates, **options)]


def analyze_files(paths, templates=None, import_pictures=False, output="json", partition_size=500, threads=1,
                  unsure_above=2.0, polarity="auto", fit="content", fill=80, strokes="solid"):
    """The analyzer's results for many files, as a lazy Dask collection.

    paths: file names (a list, or a dask.bag of them). templates: None for the four
    shapes, a zintara.TemplateSet, or a set's name (':drawn') or file. import_pictures:
    read every file through the import step (PNG, JPEG or BMP of any size), as
    zintara-analyze --import does, with polarity, fit, fill and strokes as its options.

    output='json' gives a dask.bag of the analyzer's JSON lines (str, no newline), in
    the order of paths: a refused file has the analyzer's error line. output='dicts'
    gives them as json.loads reads them, output='dataframe' a dask dataframe of those
    (pandas needed). Nothing runs until .compute() (or .to_textfiles(), ...): on the
    Client in use, else on Dask's local scheduler. Each worker analyses a partition of
    partition_size files on `threads` threads of its own.
    """
    if output not in ("json", "dicts", "dataframe"):
        raise ValueError(f"output: 'json', 'dicts' or 'dataframe', not {output!r}")
    options = dict(threads=threads, unsure_above=unsure_above, import_pictures=import_pictures, polarity=polarity,
                   fit=fit, fill=fill, strokes=strokes)
    recipe = dask.delayed(_set_recipe(templates), pure=True)
    if isinstance(paths, dask.bag.Bag):
        bag = paths
    else:
        paths = [str(p) for p in paths]
        count = max(1, -(-len(paths) // max(1, partition_size)))
        bag = dask.bag.from_sequence(paths, npartitions=count)
    lines = bag.map_partitions(_analyze_partition, recipe, options)
    if output == "json":
        return lines
    records = lines.map(json.loads)
    if output == "dicts":
        return records
    return records.to_dataframe()
