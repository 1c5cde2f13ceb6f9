// The main dialog's pictures and files in the window menu: the drawing, the spectrum
// and the view saved (PNG or BMP, the BMP as the analyzer writes it) and copied, and the
// files used last.

#include <string>

#include "app/recognizer_dialog.h"
#include "app/result_text.h"
#include "display/difference_palette.h"
#include "display/draw_dib.h"
#include "display/layout.h"
#include "display/paint.h"
#include "image/blank_image.h"
#include "image/image_refusal.h"
#include "image/messages.h"
#include "image/picture_writer.h"
#include "res/window_texts.h"

namespace zintara {

namespace {

// A recent file's entry: its number as the mnemonic, then its path.
std::string RecentEntryText(size_t index, const std::string& path) {
    // Path "/a&b.bmp" at index 0 becomes "&1 /a&&b.bmp": the first & marks the 1 as the mnemonic,
    // the doubled one shows as a plain character.
    std::string text(1, '&');
    text += std::to_string(index + 1);
    text += ' ';
    for (char c : path) {
        if (c == '&') text.push_back('&');  // a plain "&", not a mnemonic
        text.push_back(c);
    }
    return text;
}

}  // namespace

// Returns true for an id handled here even when there was nothing to save or copy, so true means
// the command was known, not that it did something.
bool CRecognizerDialog::OnFileCommand(uint32_t id) {
    // The offset from kCmdRecentFirst is the entry's index, as AppendFileMenu hands the ids out;
    // the range covers kMaxEntries, so OpenRecent still checks the index against the list's
    // length.
    if (id >= kCmdRecentFirst && id < kCmdRecentFirst + RecentFiles::kMaxEntries) {
        OpenRecent(id - kCmdRecentFirst);
        return true;
    }
    switch (id) {
        case kIdUndo: OnUndo(); return true;
        case kIdRedo: OnRedo(); return true;
        case kIdFileOpen: OnOpen(); return true;
        case kIdFileSave: OnSaveDrawing(); return true;
        case kIdEditCopy: OnCopyViewToClipboard(); return true;
        case kCmdSaveSpectrum:
            if (bench_.Spectrum()) SavePicture(BlankHeader(), bench_.Spectrum(), false);
            return true;
        case kCmdSaveView:
            // The header has to match the pixels: with a class selected (index 0 or above)
            // DifferenceHeader goes with them, otherwise ViewHeader.
            if (bench_.Spectrum() && bench_.View())
                SavePicture(bench_.SelectedClass() >= 0 ? DifferenceHeader() : ViewHeader(), bench_.View(), false);
            return true;
        case kCmdCopyDrawing: OnCopyDrawing(); return true;
        case kCmdCopyResult:
            if (bench_.HasScores()) host_.CopyTextToClipboard(ResultCopyText(bench_.Match()));
            return true;
        case kCmdImportPicture: OnImportPicture(); return true;
        case kCmdCancelImport: CancelImport(); return true;
        case kCmdImportPolarityFirst + static_cast<uint32_t>(ImportPolarity::kAuto):
        case kCmdImportPolarityFirst + static_cast<uint32_t>(ImportPolarity::kKeep):
        case kCmdImportPolarityFirst + static_cast<uint32_t>(ImportPolarity::kInvert):
            ChooseImportPolarity(static_cast<ImportPolarity>(id - kCmdImportPolarityFirst));
            return true;
        case kCmdCopySpectrum: {
            if (bench_.Spectrum()) host_.CopyToClipboard(GreyBitmap(bench_.Spectrum()));
            return true;
        }
        // Fit, fill, strokes and paper ids are sorted out there; an id it doesn't know either
        // returns false.
        default: return ChooseImportOption(id);
    }
}

// The menu opens without the recent files that are gone.
void CRecognizerDialog::OnInitMenu() {
    // Has to come before the menu is built, because the entries' ids are their places in the list.
    DropMissingRecent();
    BuildWindowMenu();
}

// Undo and redo, then the submenus of files, imports and the view's pictures.
void CRecognizerDialog::AppendFileMenu() {
    // Enables the items that need an analysis. OnFileCommand tests for the pictures again, so a
    // command that arrives without the menu does nothing when its picture is absent.
    const bool analysed = bench_.Spectrum() && bench_.View();
    host_.AppendMenuSeparator();
    host_.AppendMenuItem(kIdUndo, kUndoText, {bench_.UndoSteps() > 0, "Ctrl+Z"});
    host_.AppendMenuItem(kIdRedo, kRedoText, {bench_.RedoSteps() > 0, "Ctrl+Shift+Z"});
    host_.AppendMenuSeparator();

    host_.BeginMenuGroup(kFileMenuText);
    host_.AppendMenuItem(kIdFileOpen, kOpenImageText, {true, "Ctrl+O"});
    host_.AppendMenuItem(kIdFileSave, kSaveDrawingText, {bench_.Image() != nullptr, "Ctrl+S"});
    host_.AppendMenuItem(kCmdCopyDrawing, kCopyDrawingText, {bench_.Image() != nullptr});
    const auto& entries = recent_.Entries();
    if (!entries.empty()) host_.AppendMenuSeparator();
    for (size_t i = 0; i < entries.size(); ++i)
        host_.AppendMenuItem(kCmdRecentFirst + static_cast<uint32_t>(i), RecentEntryText(i, entries[i].path),
                             {true, nullptr, false});
    host_.EndMenuGroup();

    host_.BeginMenuGroup(kImportMenuText);
    host_.AppendMenuItem(kCmdImportPicture, kImportPictureText, {true});
    if (Importing()) host_.AppendMenuItem(kCmdCancelImport, kCancelImportText, {true, "Esc"});
    host_.AppendMenuSeparator();
    // i is the id's offset, the index of the text and the enum's value at once, so the three must
    // keep one order: i = 2 is kInvert. The fit and strokes loops below rely on the same.
    for (uint32_t i = 0; i < 3; ++i)
        host_.AppendMenuCheckItem(kCmdImportPolarityFirst + i, kImportPolarityTexts[i],
                                  import_.polarity == static_cast<ImportPolarity>(i), true);
    // Each choice a group of its own, between separators; the paper's evening on or off.
    host_.AppendMenuSeparator();
    for (uint32_t i = 0; i < 2; ++i)
        host_.AppendMenuCheckItem(kCmdImportFitFirst + i, kImportFitTexts[i], import_.fit == static_cast<ImportFit>(i),
                                  true);
    host_.AppendMenuSeparator();
    // The fill is stored as a percentage, not a place in the list, so the mark is found by
    // comparing it with kImportFills[i].
    for (uint32_t i = 0; i < 3; ++i)
        host_.AppendMenuCheckItem(kCmdImportFillFirst + i, kImportFillTexts[i], import_.fillPercent == kImportFills[i],
                                  true);
    host_.AppendMenuSeparator();
    for (uint32_t i = 0; i < 2; ++i)
        host_.AppendMenuCheckItem(kCmdImportStrokesFirst + i, kImportStrokesTexts[i],
                                  import_.strokes == static_cast<ImportStrokes>(i), true);
    host_.AppendMenuSeparator();
    host_.AppendMenuCheckItem(kCmdImportEvenPaper, kImportEvenPaperText, import_.evenPaper);
    host_.EndMenuGroup();

    host_.BeginMenuGroup(kViewMenuText);
    host_.AppendMenuItem(kCmdSaveSpectrum, kSaveSpectrumText, {analysed});
    host_.AppendMenuItem(kCmdSaveView, kSaveViewText, {analysed});
    host_.AppendMenuSeparator();
    host_.AppendMenuItem(kIdEditCopy, kCopyViewText, {analysed, "Ctrl+C"});
    host_.AppendMenuItem(kCmdCopySpectrum, kCopySpectrumText, {analysed});
    host_.AppendMenuItem(kCmdCopyResult, kCopyResultText, {bench_.HasScores()});
    host_.EndMenuGroup();
}

void CRecognizerDialog::OnSaveDrawing() {
    if (!bench_.Image() || !bench_.Header()) return;
    uint8_t pixels[kImageBytes];
    // Image() can lag behind strokes not yet taken in, so the pixels to write are gathered in a
    // buffer of their own.
    bench_.DrawingPixels(pixels);
    SavePicture(*bench_.Header(), pixels, true);
}

// The view as the window shows it, to the clipboard.
void CRecognizerDialog::OnCopyViewToClipboard() {
    if (!bench_.Spectrum() || !bench_.View()) return;
    Surface picture(kViewRect.Width(), kViewRect.Height());
    // The surface holds nothing but the view, so it is painted at {0, 0} instead of its place in
    // the window.
    PaintView(picture, {0, 0});
    host_.CopyToClipboard(picture.Copy({0, 0, picture.Width(), picture.Height()}));
}

// The canvas as the window shows it, strokes and all, to the clipboard.
void CRecognizerDialog::OnCopyDrawing() {
    if (!bench_.Image() || !bench_.Header()) return;
    Surface picture(kCanvasRect.Width(), kCanvasRect.Height());
    DrawDib(picture, 0, 0, bench_.Image(), *bench_.Header());
    // Over the image, as strokes not yet taken in are kept apart from it; drawn first they would
    // be covered.
    if (bench_.HasStrokes()) picture.DrawTransparent(0, 0, StrokesBitmap(bench_.Strokes()));
    host_.CopyToClipboard(picture.Copy({0, 0, picture.Width(), picture.Height()}));
}

// Asks for a file and writes the picture to it, as its name's extension says.
void CRecognizerDialog::SavePicture(const DibHeader& header, const uint8_t* pixels, bool drawing) {
    // False asks for a file to save, where OnImportPicture passes true to open one; the overwrite
    // flag has the dialog confirm before an existing file is chosen.
    FileDialogSettings settings{false, "bmp", "", kOfnHideReadOnly | kOfnOverwritePrompt, kPictureFilter, true};
    const auto path = host_.ChooseFile(settings);
    if (!path) return;
    const Reason failure = WritePictureFile(*path, header, pixels);
    if (failure != Reason::kNone) {
        host_.ShowMessage(kWriteFailedMessage, MessageIcon::kError, *path + ": " + ReasonText(failure));
        return;
    }
    // Reached only after a successful write. The spectrum and the view pass false, so they don't
    // enter the list of files to reopen.
    if (drawing) RememberRecent(RecentFiles::Kind::kDrawing, *path);
}

void CRecognizerDialog::OpenRecent(size_t index) {
    if (index >= recent_.Entries().size()) return;
    // A copy, so the path stays valid if opening the file changes the recent list.
    const RecentFiles::Entry entry = recent_.Entries()[index];
    // A drawing opens without a question, OpenOrImport taking a snapshot for undo first; a
    // template set is opened only if MayReplaceSet agrees.
    if (entry.kind == RecentFiles::Kind::kDrawing)
        OpenOrImport(entry.path);
    else if (MayReplaceSet())
        OpenTemplateSetFile(entry.path);
}

}  // namespace zintara
