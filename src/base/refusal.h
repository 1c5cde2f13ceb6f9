#pragma once

// Why something was refused, at every boundary alike: a file that could not be opened
// or read, a picture not taken as the image, a mask, a template set, a file that could
// not be written. One code, its words in one table, and beside it a detail in the
// refuser's own words where it has some (a decoder's, a set file's).

#include <string>

namespace zintara {

enum class Reason {
    kNone,                 // accepted, opened, written
    // Opening and reading.
    kCannotOpen,           // any other failure to open or read
    kNoSuchFile,
    kPermissionDenied,
    kIsDirectory,
    kNotRegularFile,       // a FIFO, socket or device: never opened, never waited on
    kNameTooLong,
    kTooManyOpenFiles,     // out of descriptors, with none of ours to wait for
    kOutOfMemory,
    kTooLarge,
    // The 128 x 128 8-bit BMP the window and the analyzer take.
    kTruncated,            // ends before the end of a header or of the pixel data
    kCompressed,
    kHeaderNotUnderstood,  // no bit depth
    kFewerThan8Bits,
    kTopDown,              // rows stored top row first
    kWrongSize,            // read through, but not 128 x 128
    kWrongDepth,           // read through, but not 8 bits per pixel
    kNotBmp,               // no BMP at all, nor a picture of a kind told by its first bytes
    kPngPicture,           // a PNG, which the import step takes
    kJpegPicture,          // a JPEG, likewise
    // The import step.
    kNotAPicture,          // neither PNG, JPEG nor BMP
    kUndecodable,          // damaged or of a kind the decoder cannot read
    kNoDrawing,            // no stroke found on the paper
    kMostlyInk,            // ink over more than half of the canvas once fitted
    // Template sets.
    kNotATemplateSet,      // damaged, cut short, foreign, newer or too large: the detail says
    // Writing.
    kNoSuchDirectory,
    kDiskFull,
    kFileTooLarge,         // over the process's file-size limit (ulimit -f)
    kDanglingLink,         // the target is a symbolic link to nothing: not written through
    kNotWritten,           // any other failure to write
};

// The reason in plain words, for people and scripts: "no such file", "truncated",
// "disk full", ...
const char* ReasonText(Reason reason);

// A reason with the refuser's own words, when it has some.
struct Refusal {
    Reason reason = Reason::kNone;
    std::string detail;
};

// The detail when there is one, else the reason's words.
std::string RefusalText(const Refusal& refusal);

}  // namespace zintara
