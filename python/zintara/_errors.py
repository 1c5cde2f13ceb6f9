"""The module's exceptions: a refused image and a refused template set."""


class ImageRefused(Exception):
    """An image or file the analyzer refuses.

    .message is the analyzer's message, .reason its reason in plain words
    ("no such file", "not a regular file", "truncated", ...), .path the file
    (None for an image given as bytes).
    """

    def __init__(self, message, reason, path=None):
        super().__init__(message, reason, path)
        self.message, self.reason, self.path = message, reason, path

    def __str__(self):
        where = f"{self.path}: " if self.path is not None else ""
        return f"{where}{self.message} ({self.reason})"

    def to_dict(self):
        """The analyzer's JSON error line for the file, as json.loads reads it."""
        return {"file": self.path, "error": self.message, "reason": self.reason}


class TemplateSetRefused(ValueError):
    """A template set file the analyzer refuses: .reason says what is wrong, .path which file."""

    def __init__(self, reason, path):
        super().__init__(reason, path)
        self.reason, self.path = reason, path

    def __str__(self):
        return f"{self.path}: {self.reason}"
