// The main dialog's pictures and files in the window menu: the drawing, the spectrum
// and the view saved (PNG or BMP, the BMP as the analyzer writes it) and copied, and the
// files used last.

#include <string>

#include "app/recognizer_dialog.h"
#include "display/difference_palette.h"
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

bool CRecognizerDialog::OnFileCommand(uint32_t id) {
    if (id >= kCmdRecentFirst && id < kCmdRecentFirst + RecentFiles::kMaxEntries) {
        OpenRecent(id - kCmdRecentFirst);
        return true;
    }
    switch (id) {
        case kIdUndo: OnUndo(); return true;
        case kIdRedo: OnRedo(); return true;
        case kIdFileOpen: OnOpen(); return true;
        case kIdFileSave: OnSaveDrawing(); return true;
        case kIdEditCopy: OnCopyView(); return true;
        case kCmdSaveSpectrum:
            if (m_pSpectrum) SavePicture(BlankHeader(), m_pSpectrum.get(), false);
            return true;
        case kCmdSaveView:
            if (m_pSpectrum && m_pView)
                SavePicture(selectedClass_ >= 0 ? DifferenceHeader() : ViewHeader(), m_pView.get(), false);
            return true;
        case kCmdCopyDrawing: CopyRegion(kCanvasRect); return true;
        case kCmdImportPicture: OnImportPicture(); return true;
        case kCmdImportPolarityFirst + static_cast<uint32_t>(ImportPolarity::kAuto):
        case kCmdImportPolarityFirst + static_cast<uint32_t>(ImportPolarity::kKeep):
        case kCmdImportPolarityFirst + static_cast<uint32_t>(ImportPolarity::kInvert):
            ChooseImportPolarity(static_cast<ImportPolarity>(id - kCmdImportPolarityFirst));
            return true;
        case kCmdCopySpectrum: {
            if (m_pSpectrum) host_.CopyToClipboard(GreyBitmap(m_pSpectrum.get()));
            return true;
        }
        default: return false;
    }
}

// The menu opens without the recent files that are gone.
void CRecognizerDialog::OnInitMenu() {
    DropMissingRecent();
    BuildWindowMenu();
}

void CRecognizerDialog::AppendFileMenu() {
    const bool analysed = m_pSpectrum && m_pView;
    host_.AppendMenuSeparator();
    host_.AppendMenuItem(kIdUndo, kUndoText, {history_.UndoSteps() > 0, "Ctrl+Z"});
    host_.AppendMenuItem(kIdRedo, kRedoText, {history_.RedoSteps() > 0, "Ctrl+Shift+Z"});
    host_.AppendMenuSeparator();
    host_.AppendMenuItem(kIdFileOpen, kOpenImageText, {true, "Ctrl+O"});
    host_.AppendMenuItem(kCmdImportPicture, kImportPictureText, {true});
    for (uint32_t i = 0; i < 3; ++i)
        host_.AppendMenuCheckItem(kCmdImportPolarityFirst + i, kImportPolarityTexts[i],
                                  import_.polarity == static_cast<ImportPolarity>(i), true);
    host_.AppendMenuItem(kIdFileSave, kSaveDrawingText, {m_pImage != nullptr, "Ctrl+S"});
    host_.AppendMenuItem(kCmdSaveSpectrum, kSaveSpectrumText, {analysed});
    host_.AppendMenuItem(kCmdSaveView, kSaveViewText, {analysed});
    host_.AppendMenuItem(kIdEditCopy, kCopyViewText, {analysed, "Ctrl+C"});
    host_.AppendMenuItem(kCmdCopySpectrum, kCopySpectrumText, {analysed});
    host_.AppendMenuItem(kCmdCopyDrawing, kCopyDrawingText, {m_pImage != nullptr});
    const auto& entries = recent_.Entries();
    if (entries.empty()) return;
    host_.AppendMenuSeparator();
    for (size_t i = 0; i < entries.size(); ++i)
        host_.AppendMenuItem(kCmdRecentFirst + static_cast<uint32_t>(i), RecentEntryText(i, entries[i].path),
                             {true, nullptr, false});
}

void CRecognizerDialog::OnSaveDrawing() {
    if (!m_pImage || !m_pDibHeader) return;
    SavePicture(*m_pDibHeader, DrawingPixels().data(), true);
}

void CRecognizerDialog::OnCopyView() {
    if (m_pSpectrum && m_pView) CopyRegion(kViewRect);
}

// Asks for a file and writes the picture to it, as its name's extension says.
void CRecognizerDialog::SavePicture(const DibHeader& header, const uint8_t* pixels, bool drawing) {
    FileDialogSettings settings{false, "bmp", "", kOfnHideReadOnly | kOfnOverwritePrompt, kPictureFilter, true};
    const auto path = host_.ChooseFile(settings);
    if (!path) return;
    const WriteFailure failure = WritePictureFile(*path, header, pixels);
    if (failure != WriteFailure::kNone) {
        host_.ShowMessage(kWriteFailedMessage, MessageIcon::kError, *path + ": " + WriteFailureText(failure));
        return;
    }
    if (drawing) RememberRecent(RecentFiles::Kind::kDrawing, *path);
}

// What the window shows in the region, as it shows it.
void CRecognizerDialog::CopyRegion(const Rect& region) {
    host_.CopyToClipboard(host_.ClientSurface().Copy(region));
}

std::vector<uint8_t> CRecognizerDialog::DrawingPixels() const {
    std::vector<uint8_t> pixels(kImageBytes, 0);
    if (m_bCanvasDirty)
        ReadCanvas(host_.ClientSurface(), pixels.data());
    else if (m_pImage)
        std::copy(m_pImage.get(), m_pImage.get() + kImageBytes, pixels.begin());
    return pixels;
}

void CRecognizerDialog::OpenRecent(size_t index) {
    if (index >= recent_.Entries().size()) return;
    const RecentFiles::Entry entry = recent_.Entries()[index];
    if (entry.kind == RecentFiles::Kind::kDrawing)
        OpenOrImport(entry.path);
    else if (MayReplaceSet())
        OpenTemplateSetFile(entry.path);
}

}  // namespace zintara
