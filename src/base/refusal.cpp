/*
 * Turns a refusal into the words shown for it: a non-empty detail stands alone, otherwise the
 * reason's code picks a fixed phrase from one table.
 */
#include "base/refusal.h"

namespace zintara {

const char* ReasonText(Reason reason) {
    // Without a default label, a compiler that checks switches over enums can warn when a new
    // reason has no words here.
    switch (reason) {
        case Reason::kNone: return "accepted";
        case Reason::kCannotOpen: return "cannot be read";
        case Reason::kNoSuchFile: return "no such file";
        case Reason::kPermissionDenied: return "permission denied";
        case Reason::kIsDirectory: return "is a directory";
        case Reason::kNotRegularFile: return "not a regular file";
        case Reason::kNameTooLong: return "name too long";
        case Reason::kTooManyOpenFiles: return "too many open files";
        case Reason::kOutOfMemory: return "out of memory";
        case Reason::kTooLarge: return "too large";
        case Reason::kTruncated: return "truncated";
        case Reason::kCompressed: return "compressed";
        case Reason::kHeaderNotUnderstood: return "header not understood";
        // Same words as kWrongDepth, so the text alone does not tell the two apart; compare the
        // codes for that.
        case Reason::kFewerThan8Bits: return "not 8-bit";
        case Reason::kTopDown: return "rows stored top-down";
        // The size is spelled out here and does not follow kImageSide if that changes.
        case Reason::kWrongSize: return "not 128 x 128";
        case Reason::kWrongDepth: return "not 8-bit";
        case Reason::kNotBmp: return "not a BMP picture";
        case Reason::kPngPicture: return "a PNG picture: import it";
        case Reason::kJpegPicture: return "a JPEG picture: import it";
        case Reason::kNotAPicture: return "not a PNG, JPEG or BMP picture";
        case Reason::kUndecodable: return "damaged";
        case Reason::kNoDrawing: return "no drawing found";
        case Reason::kMostlyInk: return "the picture is mostly ink: is it a photo of a drawing?";
        case Reason::kNotATemplateSet: return "not a template set";
        case Reason::kNoSuchDirectory: return "no such directory";
        case Reason::kDiskFull: return "disk full";
        case Reason::kFileTooLarge: return "file too large";
        case Reason::kDanglingLink: return "not writing through a dangling symbolic link";
        case Reason::kNotWritten: return "cannot write";
    }
    // Reached only by a value that matches no case, such as a number cast to Reason.
    return "cannot be read";
}

std::string RefusalText(const Refusal& refusal) {
    // The detail replaces the reason's words and is not joined to them, so it has to make sense by
    // itself. With no detail, kNone gives "accepted".
    return refusal.detail.empty() ? ReasonText(refusal.reason) : refusal.detail;
}

}  // namespace zintara
