#pragma once

#include "base/file_read.h"

namespace zintara {

// Why a file was not taken as the image. The reader gives the reasons up to
// kOutOfMemory; vetting an image that was read adds kWrongSize and kWrongDepth, the
// import step the last two.
enum class ImageRefusal {
    kNone,                 // accepted
    kCannotOpen,           // any other failure to open or read
    kNoSuchFile,
    kPermissionDenied,
    kIsDirectory,
    kNotRegularFile,       // a FIFO, socket or device: never waited on
    kNameTooLong,
    kTooManyOpenFiles,     // out of descriptors, with none of ours to wait for
    kTruncated,            // ends before the end of a header or of the pixel data
    kCompressed,
    kHeaderNotUnderstood,  // no bit depth
    kFewerThan8Bits,
    kTopDown,              // rows stored top row first
    kTooLarge,             // byte counts beyond 32 bits
    kOutOfMemory,
    kWrongSize,            // read through, but not 128 x 128
    kWrongDepth,           // read through, but not 8 bits per pixel
    kNotAPicture,          // imported: neither PNG, JPEG nor BMP
    kUndecodable,          // imported: damaged or of a kind the decoder cannot read
    kNoDrawing,            // imported: no stroke found on the paper
    kMostlyInk,            // imported: ink over more than half of the canvas once fitted
};

// A file that could not be opened, as the reader refuses it.
ImageRefusal RefusalFromOpen(OpenFailure failure);

// The program's own message for a refusal (one of its three texts, or the import's
// own for a picture without a drawing); null for kNone.
const char* RefusalMessage(ImageRefusal reason);

// The reason in plain words, for people and scripts: "no such file", "truncated", ...
const char* RefusalReasonText(ImageRefusal reason);

}  // namespace zintara
