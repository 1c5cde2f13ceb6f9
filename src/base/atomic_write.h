#pragma once

#include <cstddef>

#include "base/refusal.h"

namespace zintara {


// Replaces the file at path with the bytes, or leaves it exactly as it was. The bytes
// go into a new file beside the target, which gets a name only once it is complete
// and synced (an unnamed O_TMPFILE where the file system has it) and is then renamed
// over the target; an interrupted write leaves no file behind. A symbolic link is
// written through: its target is replaced and the link stays. A replaced file keeps
// its mode and, where the process may set them, its owner and group. Something that
// is not a regular file (a FIFO, a device, a socket) is refused without being opened.
//
// What a caller takes on: while a temporary file has a name, the write holds a lock of
// the process (such writes take turns), may hold back SIGINT, SIGTERM and SIGHUP on its
// own thread, and puts a handler of its own for those three signals in place of the
// process's. A signal that comes meanwhile, on any thread, removes the temporary file
// and then gets the handling it had before; once the name is gone, the previous
// handlers are back. A caller that changes those handlers from another thread during
// a write may lose its change, or the removal.
Reason WriteFileAtomically(const char* path, const void* data, size_t size);

// A file-size limit (ulimit -f) makes a write that passes it fail with EFBIG, which the
// writes above report as kFileTooLarge, instead of ending the process with SIGXFSZ.
// Called once at start, before any thread.
void KeepFileSizeLimitFromEndingProcess();

// Test seam: write as on a file system without unnamed files (true) or as usual.
void UseNamedTemporaryFiles(bool named);

}  // namespace zintara
