// The main dialog's imported pictures: any PNG, JPEG or BMP fitted to the canvas by
// the import step the analyzer's --import uses, from the window menu, or for a
// dropped or named file that Open's reader refuses.

#include "app/recognizer_dialog.h"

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
constexpr const char* kPolarityNames[] = {"auto", "keep", "invert"};  // in ImportPolarity's order

}  // namespace

void CRecognizerDialog::ChooseImportPolarity(ImportPolarity polarity) {
    import_.polarity = polarity;
    host_.WriteSetting(kImportPolaritySetting, kPolarityNames[static_cast<int>(polarity)]);
}

void CRecognizerDialog::RecallImportPolarity() {
    const std::string name = host_.ReadSetting(kImportPolaritySetting);
    for (int i = 0; i < 3; ++i)
        if (name == kPolarityNames[i]) import_.polarity = static_cast<ImportPolarity>(i);
}

void CRecognizerDialog::OnImportPicture() {
    FileDialogSettings settings{true, "", "", kOfnFileMustExist | kOfnHideReadOnly, kImportFilter};
    const auto path = host_.ChooseFile(settings);
    if (!path) return;
    ImportPicture(*path);
}

void CRecognizerDialog::ImportPicture(const std::string& path) {
    std::optional<CanvasSnapshot> before = bench_.Snapshot();
    ImportedFrom from;
    const Refusal failure = ImportImageFile(path.c_str(), import_, bench_.HeaderSlot(), bench_.ImageSlot(), from);
    if (failure.reason != Reason::kNone) {
        host_.ShowMessage(RefusalMessage(failure.reason), MessageIcon::kWarning,
                          path + ": " + RefusalText(failure));
        return;  // nothing changed, nothing to undo
    }
    ShowOpenedImage(std::move(before), path);
}

void CRecognizerDialog::OpenOrImport(const std::string& path) {
    std::optional<CanvasSnapshot> before = bench_.Snapshot();
    const Reason refusal = LoadBmp(path.c_str(), bench_.HeaderSlot(), bench_.ImageSlot());
    if (refusal == Reason::kNone) {
        ShowOpenedImage(std::move(before), path);
        return;
    }
    ImportedFrom from;
    const Refusal failure = RefusedBeforeReading(refusal)
                                      ? Refusal{refusal, {}}
                                      : ImportImageFile(path.c_str(), import_, bench_.HeaderSlot(), bench_.ImageSlot(), from);
    if (failure.reason == Reason::kNone) {
        ShowOpenedImage(std::move(before), path);
        return;
    }
    // Refused both ways: a picture says what the import found, any other file what
    // Open says of it.
    if (from.format != PictureFormat::kUnknown)
        host_.ShowMessage(RefusalMessage(failure.reason), MessageIcon::kWarning,
                          path + ": " + RefusalText(failure));
    else
        host_.ShowMessage(RefusalMessage(refusal), MessageIcon::kWarning, path + ": " + ReasonText(refusal));
}

}  // namespace zintara
