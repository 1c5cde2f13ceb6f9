"""The confusion matrix of an evaluation."""

import numpy as np


class Confusion:
    """True classes (rows, .truths) against the classes they were taken for (columns, .classes).

    .counts is an int array of len(truths) x len(classes); .skipped counts the
    examples leave_one_out() could not try. to_dict() holds what
    zintara-analyze evaluate --json reports of the same drawings, under its names.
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
        return sum(self.truth_recognised)

    @property
    def accuracy(self):
        return self.correct / self.total if self.total else 0.0

    @property
    def truth_drawings(self):
        """Each true class's drawings."""
        return [int(n) for n in self.counts.sum(axis=1)]

    @property
    def truth_recognised(self):
        """Each true class's drawings taken for that class."""
        return [int(self.counts[r, self.classes.index(t)]) if t in self.classes else 0 for r, t in enumerate(self.truths)]

    @property
    def recall(self):
        """Each true class's share recognised; None for a class without drawings."""
        return [right / whole if whole else None for right, whole in zip(self.truth_recognised, self.truth_drawings)]

    def to_dict(self):
        d = {"drawings": self.total, "recognised": self.correct, "accuracy": self.accuracy}
        if self.skipped:
            d["not tried"] = self.skipped
        d.update({"classes": list(self.classes), "truths": list(self.truths), "recall": self.recall,
                  "confusion": self.counts.tolist(), "truth drawings": self.truth_drawings,
                  "truth recognised": self.truth_recognised})
        return d

    def __repr__(self):
        return f"<zintara.Confusion {self.correct} of {self.total} recognised>"
