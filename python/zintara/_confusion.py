"""The confusion matrix of an evaluation."""

import numpy as np


class Confusion:
    """True classes (rows, .truths) against the classes they were taken for (columns, .classes).

    .counts is an int array of len(truths) x len(classes); .skipped counts the
    examples leave_one_out() could not try. to_dict() equals the JSON of
    zintara-analyze evaluate --json.
    """

    def __init__(self, classes, truths, counts, skipped=0):
        self.classes = tuple(classes)
        self.truths = tuple(truths)
        self.counts = np.array(counts, dtype=np.int64).reshape(len(self.truths), len(self.classes))
        self.skipped = skipped

    @property
    def total(self):
        return int(self.counts.sum())

    @property
    def correct(self):
        return sum(int(self.counts[r, self.classes.index(t)]) for r, t in enumerate(self.truths) if t in self.classes)

    @property
    def accuracy(self):
        return self.correct / self.total if self.total else 0.0

    def _right(self, r):
        t = self.truths[r]
        return int(self.counts[r, self.classes.index(t)]) if t in self.classes else 0

    @property
    def recall(self):
        """Each true class's share recognised (None for a class without drawings)."""
        return [self._right(r) / int(self.counts[r].sum()) if self.counts[r].sum() else None
                for r in range(len(self.truths))]

    def to_dict(self):
        d = {"drawings": self.total, "recognised": self.correct, "accuracy": self.accuracy}
        if self.skipped:
            d["not tried"] = self.skipped
        d.update(classes=list(self.classes), truths=list(self.truths), recall=self.recall,
                 confusion=self.counts.tolist())
        d["truth drawings"] = [int(n) for n in self.counts.sum(axis=1)]
        d["truth recognised"] = [self._right(r) for r in range(len(self.truths))]
        return d

    def __repr__(self):
        return f"<zintara.Confusion {self.correct} of {self.total} recognised>"
