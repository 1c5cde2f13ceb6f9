#include "image/image_refusal.h"

#include "image/messages.h"

namespace zintara {

const char* RefusalMessage(ImageRefusal reason) {
    switch (reason) {
        case ImageRefusal::kNone: return nullptr;
        case ImageRefusal::kWrongSize: return kWrongSizeMessage;
        case ImageRefusal::kWrongDepth: return kWrongDepthMessage;
        case ImageRefusal::kNoDrawing: return kNoDrawingMessage;
        case ImageRefusal::kMostlyInk: return kMostlyInkMessage;
        default: return kLoadFailedMessage;
    }
}

ImageRefusal RefusalFromOpen(OpenFailure failure) {
    switch (failure) {
        case OpenFailure::kNone: return ImageRefusal::kNone;
        case OpenFailure::kNoSuchFile: return ImageRefusal::kNoSuchFile;
        case OpenFailure::kPermissionDenied: return ImageRefusal::kPermissionDenied;
        case OpenFailure::kIsDirectory: return ImageRefusal::kIsDirectory;
        case OpenFailure::kNotRegularFile: return ImageRefusal::kNotRegularFile;
        case OpenFailure::kNameTooLong: return ImageRefusal::kNameTooLong;
        case OpenFailure::kTooManyOpenFiles: return ImageRefusal::kTooManyOpenFiles;
        case OpenFailure::kCannotOpen: return ImageRefusal::kCannotOpen;
    }
    return ImageRefusal::kCannotOpen;
}

const char* RefusalReasonText(ImageRefusal reason) {
    switch (reason) {
        case ImageRefusal::kNone: return "accepted";
        case ImageRefusal::kCannotOpen: return "cannot be read";
        case ImageRefusal::kNoSuchFile: return "no such file";
        case ImageRefusal::kPermissionDenied: return "permission denied";
        case ImageRefusal::kIsDirectory: return "is a directory";
        case ImageRefusal::kNotRegularFile: return "not a regular file";
        case ImageRefusal::kNameTooLong: return "name too long";
        case ImageRefusal::kTooManyOpenFiles: return "too many open files";
        case ImageRefusal::kTruncated: return "truncated";
        case ImageRefusal::kCompressed: return "compressed";
        case ImageRefusal::kHeaderNotUnderstood: return "header not understood";
        case ImageRefusal::kFewerThan8Bits: return "not 8-bit";
        case ImageRefusal::kTopDown: return "rows stored top-down";
        case ImageRefusal::kTooLarge: return "too large";
        case ImageRefusal::kOutOfMemory: return "out of memory";
        case ImageRefusal::kWrongSize: return "not 128 x 128";
        case ImageRefusal::kWrongDepth: return "not 8-bit";
        case ImageRefusal::kNotAPicture: return "not a PNG, JPEG or BMP picture";
        case ImageRefusal::kUndecodable: return "damaged";
        case ImageRefusal::kNoDrawing: return "no drawing found";
        case ImageRefusal::kMostlyInk: return "the picture is mostly ink: is it a photo of a drawing?";
    }
    return "cannot be read";
}

}  // namespace zintara
