// The main dialog's imported pictures: any PNG, JPEG or BMP fitted to the canvas by
// the import step the analyzer's --import uses, from the window menu, or for a
// dropped or named file that Open's reader refuses.

#include "app/recognizer_dialog.h"

#include <algorithm>
#include <cstring>

#include "base/allocation.h"
#include "display/layout.h"
#include "image/blank_image.h"
#include "image/import_picture.h"
#include "image/open_image.h"
#include "res/window_texts.h"

namespace zintara {

namespace {

// Refusals of the file itself, which the import would only repeat.
bool RefusedBeforeReading(Reason refusal) {
    switch (refusal) {
        case Reason::kCannotOpen:
        case Reason::kNoSuchFile:
        case Reason::kPermissionDenied:
        case Reason::kIsDirectory:
        case Reason::kNotRegularFile:
        case Reason::kNameTooLong:
        case Reason::kTooManyOpenFiles: return true;
        default: return false;
    }
}

constexpr const char kImportPolaritySetting[] = "window/importPolarity";
constexpr const char kImportFitSetting[] = "window/importFit";
constexpr const char kImportFillSetting[] = "window/importFill";
constexpr const char kImportStrokesSetting[] = "window/importStrokes";
constexpr const char kImportPaperSetting[] = "window/importPaper";
constexpr const char* kFitNames[] = {"content", "whole"};  // in ImportFit's order
constexpr const char* kStrokesNames[] = {"solid", "grey"};  // in ImportStrokes' order
constexpr const char* kPolarityNames[] = {"auto", "keep", "invert"};  // in ImportPolarity's order

}  // namespace

void CRecognizerDialog::ChooseImportPolarity(ImportPolarity polarity) {
    import_.polarity = polarity;
    host_.WriteSetting(kImportPolaritySetting, kPolarityNames[static_cast<int>(polarity)]);
    ShowImportAgain();
}

void CRecognizerDialog::RecallImportPolarity() {
    const std::string name = host_.ReadSetting(kImportPolaritySetting);
    for (int i = 0; i < 3; ++i)
        if (name == kPolarityNames[i]) import_.polarity = static_cast<ImportPolarity>(i);
    const std::string fit = host_.ReadSetting(kImportFitSetting), strokes = host_.ReadSetting(kImportStrokesSetting);
    for (int i = 0; i < 2; ++i) {
        if (fit == kFitNames[i]) import_.fit = static_cast<ImportFit>(i);
        if (strokes == kStrokesNames[i]) import_.strokes = static_cast<ImportStrokes>(i);
    }
    const std::string fill = host_.ReadSetting(kImportFillSetting);
    for (const int percent : kImportFills)
        if (fill == std::to_string(percent)) import_.fillPercent = percent;
    const std::string paper = host_.ReadSetting(kImportPaperSetting);
    if (paper == "even" || paper == "as-is") import_.evenPaper = paper == "even";
}

bool CRecognizerDialog::ChooseImportOption(uint32_t id) {
    if (id >= kCmdImportFitFirst && id < kCmdImportFitFirst + 2) {
        import_.fit = static_cast<ImportFit>(id - kCmdImportFitFirst);
        host_.WriteSetting(kImportFitSetting, kFitNames[id - kCmdImportFitFirst]);
    } else if (id >= kCmdImportFillFirst && id < kCmdImportFillFirst + 3) {
        import_.fillPercent = kImportFills[id - kCmdImportFillFirst];
        host_.WriteSetting(kImportFillSetting, std::to_string(import_.fillPercent));
    } else if (id >= kCmdImportStrokesFirst && id < kCmdImportStrokesFirst + 2) {
        import_.strokes = static_cast<ImportStrokes>(id - kCmdImportStrokesFirst);
        host_.WriteSetting(kImportStrokesSetting, kStrokesNames[id - kCmdImportStrokesFirst]);
    } else if (id == kCmdImportEvenPaper) {
        import_.evenPaper = !import_.evenPaper;
        host_.WriteSetting(kImportPaperSetting, import_.evenPaper ? "even" : "as-is");
    } else {
        return false;
    }
    ShowImportAgain();
    return true;
}

void CRecognizerDialog::OnImportPicture() {
    FileDialogSettings settings{true, "", "", kOfnFileMustExist | kOfnHideReadOnly, kImportFilter};
    const auto path = host_.ChooseFile(settings);
    if (!path) return;
    ImportPicture(*path);
}

void CRecognizerDialog::ImportPicture(const std::string& path) { StartImport(path, Reason::kNone); }

// While the canvas still shows the picture imported last, a changed import option
// shows it again as the option makes it: the same import, so one undo step still
// takes it back.
void CRecognizerDialog::ShowImportAgain() {
    if (previewPath_.empty() || !bench_.Image() ||
        !std::equal(previewImage_.begin(), previewImage_.end(), bench_.Image()) ||
        previewImage_.size() != kImageBytes)
        return;
    ImportedFrom from;
    const Refusal failure =
        ImportImageFile(previewPath_.c_str(), import_, bench_.HeaderSlot(), bench_.ImageSlot(), from);
    if (failure.reason != Reason::kNone) {
        host_.ShowMessage(RefusalMessage(failure.reason), MessageIcon::kWarning,
                          previewPath_ + ": " + RefusalText(failure));
        return;  // the picture stays as it was
    }
    if (bench_.Filter().Active()) FilterTakenInImage();
    previewImage_.assign(bench_.Image(), bench_.Image() + kImageBytes);
    bench_.MarkTakenIn();
    host_.RequestRepaint();
    RequestLiveAnalysis();
}

void CRecognizerDialog::OpenOrImport(const std::string& path) {
    std::optional<CanvasSnapshot> before = bench_.Snapshot();
    const Reason refusal = LoadBmp(path.c_str(), bench_.HeaderSlot(), bench_.ImageSlot());
    if (refusal == Reason::kNone) {
        CancelImport();  // the file opened last wins
        ShowOpenedImage(std::move(before), path);
        return;
    }
    if (RefusedBeforeReading(refusal)) {
        host_.ShowMessage(RefusalMessage(refusal), MessageIcon::kWarning, OpenRefusalDetails(path, refusal));
        return;
    }
    StartImport(path, refusal);
}

// On a thread of its own where the host has them (a large picture takes a while to
// decode), else at once; one at a time, the last one asked for.
void CRecognizerDialog::StartImport(const std::string& path, Reason openRefusal) {
    if (host_.WorksInBackground() && importing_.Start(path, import_, openRefusal)) {
        ShowImportLine();
        host_.RequestTick();
        return;
    }
    BackgroundImport::Result result;
    result.path = path;
    result.openRefusal = openRefusal;
    result.pixels.assign(kImageBytes, 0);
    result.failure = ImportPictureFile(path.c_str(), import_, result.pixels.data(), result.from);
    FinishImport(std::move(result));
}

// The imported image replaces the canvas as one undo step; a refusal changes nothing.
void CRecognizerDialog::FinishImport(BackgroundImport::Result result) {
    const std::string& path = result.path;
    if (result.failure.reason != Reason::kNone) {
        // A picture says what the import found, any other file what Open says of it.
        if (result.openRefusal == Reason::kNone || result.from.format != PictureFormat::kUnknown)
            host_.ShowMessage(RefusalMessage(result.failure.reason), MessageIcon::kWarning,
                              path + ": " + RefusalText(result.failure));
        else
            host_.ShowMessage(RefusalMessage(result.openRefusal), MessageIcon::kWarning,
                              OpenRefusalDetails(path, result.openRefusal));
        return;
    }
    std::optional<CanvasSnapshot> before = bench_.Snapshot();
    std::unique_ptr<DibHeader> header(AllocateNoThrow<DibHeader>());
    std::unique_ptr<uint8_t[]> pixels(AllocateBytes(kImageBytes));
    if (!header || !pixels) {
        host_.ShowMessage(RefusalMessage(Reason::kOutOfMemory), MessageIcon::kWarning,
                          path + ": " + ReasonText(Reason::kOutOfMemory));
        return;
    }
    WriteBlankHeader(*header);
    std::memcpy(pixels.get(), result.pixels.data(), kImageBytes);
    bench_.HeaderSlot() = std::move(header);
    bench_.ImageSlot() = std::move(pixels);
    ShowOpenedImage(std::move(before), path);
    if (result.openRefusal == Reason::kNone) {  // from the menu: the import options preview it
        previewPath_ = path;
        previewImage_.assign(bench_.Image(), bench_.Image() + kImageBytes);
    }
}

void CRecognizerDialog::CancelImport() {
    if (!importing_.Running()) return;
    importing_.Cancel();
    ShowImportLine();
}

void CRecognizerDialog::ShowImportLine() {
    host_.ShowText(kImportLine, importing_.Running() ? host_.Translate(kImportingText) : std::string());
}

}  // namespace zintara
