// The main dialog's template sets: teaching from the window menu, opening, saving,
// remembering.

#include "app/recognizer_dialog.h"

#include <iterator>
#include <new>

#include "app/dialog_texts.h"
#include "display/layout.h"
#include "base/allocation.h"
#include "image/messages.h"
#include "recognition/features.h"
#include "recognition/template_set_file.h"
#include "res/resources.h"

namespace zintara {

using namespace dialog_texts;

// Returns true for an id it knows, even when the user cancels or the name is refused, and false
// only for an id that matches nothing here. The ids are the ones BuildTeachingMenu hands out, so
// the two must change together.
bool CRecognizerDialog::OnTeachingCommand(uint32_t id) {
    if (id >= kCmdTeachFirst && id < kCmdTeachFirst + kMaxClasses) {
        // The id range covers kMaxClasses, the set may hold fewer. With 10 classes, offset 9
        // teaches the last one and offset 10 is taken as handled but does nothing.
        if (id - kCmdTeachFirst < set_.classes.size()) TeachDrawing(static_cast<int>(id - kCmdTeachFirst), "");
        return true;
    }
    switch (id) {
        case kCmdTeachNew: {
            const auto name = host_.AskText(kNewClassPrompt);
            if (!name) return true;
            if (!ValidClassName(*name)) {
                host_.ShowMessage(kBadClassNameMessage, MessageIcon::kWarning);
            } else if (const int known = set_.Find(*name); known >= 0) {
                // A name the set already has gets another example rather than a second class. This
                // is tested before the class limit, so known classes can still be taught by name
                // in a full set.
                TeachDrawing(known, "");
            } else if (set_.classes.size() >= static_cast<size_t>(kMaxClasses)) {
                host_.ShowMessage(kTooManyClassesMessage, MessageIcon::kWarning);
            } else {
                TeachDrawing(-1, *name);
            }
            return true;
        }
        case kCmdRemoveLast: RemoveLastExample(); return true;
        case kCmdUseBuiltIn:
            set_ = BuiltInTemplateSet();
            setFile_.clear();
            // The entries are indices into the replaced set and would point at the wrong classes
            // in the new one.
            taughtOrder_.clear();
            SetChanged();
            return true;
        case kCmdOpenSet: OpenTemplateSet(); return true;
        case kCmdSaveSet: SaveTemplateSet(); return true;
        case kCmdLiveAnalysis:
            liveAnalysis_ = !liveAnalysis_;
            host_.WriteSetting(kLiveSetting, liveAnalysis_ ? "1" : "");
            BuildTeachingMenu();
            if (liveAnalysis_) AnalyzeLive();
            return true;
        default:
            // The id gives the position in kPenWidths, but the width itself is stored, which is
            // what RestoreRememberedSet compares with.
            for (size_t i = 0; i < std::size(kPenWidths); ++i)
                if (id == kCmdPenFirst + i) {
                    penWidth_ = kPenWidths[i];
                    host_.WriteSetting(kPenSetting, std::to_string(penWidth_));
                    BuildTeachingMenu();
                    return true;
                }
            return false;
    }
}

// The drawing as FFT would take it becomes an example of class k, or of a new class.
void CRecognizerDialog::TeachDrawing(int classIndex, const std::string& newName) {
    if (!m_pImage) OnClear();
    if (!m_pImage) return;
    // Checked before anything is computed or changed, so a full class leaves the set as it was.
    if (classIndex >= 0 && set_.classes[classIndex].examples.size() >= kMaxExamplesPerClass) {
        host_.ShowMessage(kTooManyExamplesMessage, MessageIcon::kWarning);
        return;
    }
    // The drawing's own spectrum: the dialog's stays that of the last analysis.
    const std::unique_ptr<uint8_t[]> spectrum(AllocateBytes(kImageBytes));
    if (!spectrum || !SpectrumOfCanvas(spectrum.get())) return;  // no memory: nothing taught
    int32_t feature[kFeatureCells];
    zintara::ExtractFeatures(spectrum.get(), feature);
    if (classIndex < 0) {
        // A new class goes to the end, so the indices already in taughtOrder_ stay right.
        set_.classes.push_back(NewTemplateClass(newName));
        classIndex = static_cast<int>(set_.classes.size()) - 1;
    }
    // The reference is taken only after the push_back above, which may move the classes in memory.
    TemplateClass& taught = set_.classes[classIndex];
    AddExample(taught, m_pImage.get(), feature);
    Retrain(taught);
    // One entry for each example taught, newest last; RemoveLastExample takes them back from the
    // end.
    taughtOrder_.push_back(classIndex);
    SetChanged();
    host_.ShowMessage(Filled(host_.Translate(kTaughtMessage).c_str(), ClassTitle(taught, host_), taught.examples.size()),
                      MessageIcon::kInformation);
}

// Undoes teachings one at a time, newest first. Only examples recorded in taughtOrder_ can go, so
// those that came with an opened set stay.
void CRecognizerDialog::RemoveLastExample() {
    if (taughtOrder_.empty()) {
        host_.ShowMessage(kNothingToRemoveMessage, MessageIcon::kInformation);
        return;
    }
    const int k = taughtOrder_.back();
    taughtOrder_.pop_back();
    TemplateClass& c = set_.classes[k];
    // The title is copied now because the erase below leaves c no longer referring to this class.
    const std::string title = ClassTitle(c, host_);
    c.examples.pop_back();
    // Built-in classes stay even without examples, and the last remaining class is never erased,
    // so the set does not become empty.
    if (c.builtIn < 0 && c.examples.empty() && set_.classes.size() > 1) {
        // A class that was made by this example goes with it.
        set_.classes.erase(set_.classes.begin() + k);
        // Classes behind the erased one move down by one. With k = 10, an entry 11 becomes 10 and
        // an entry 9 stays. No entry equal to k is left, as the class had no examples any more.
        for (int& later : taughtOrder_)
            if (later > k) --later;
    } else {
        Retrain(c);
    }
    SetChanged();
    host_.ShowMessage(Filled(host_.Translate(kRemovedMessage).c_str(), title), MessageIcon::kInformation);
}

void CRecognizerDialog::OpenTemplateSet() {
    FileDialogSettings settings{true, "json", "", kOfnFileMustExist | kOfnHideReadOnly, kTemplateSetFilter};
    const auto path = host_.ChooseFile(settings);
    if (!path) return;
    // Read into a local set, so a file that is refused leaves the set in use, its file name and
    // the teaching order untouched.
    TemplateSet opened;
    std::string error;
    if (!ReadTemplateSetFile(path->c_str(), opened, error)) {
        host_.ShowMessage(host_.Translate(kSetOpenFailedMessage) + "\n" + *path + ": " + error, MessageIcon::kWarning);
        return;
    }
    set_ = std::move(opened);
    setFile_ = *path;
    taughtOrder_.clear();
    SetChanged();
}

void CRecognizerDialog::SaveTemplateSet() {
    FileDialogSettings settings{false, "json", setFile_, kOfnHideReadOnly | kOfnOverwritePrompt, kTemplateSetFilter};
    const auto path = host_.ChooseFile(settings);
    if (!path) return;
    if (WriteTemplateSetFile(path->c_str(), set_) != WriteFailure::kNone) {
        host_.ShowMessage(kWriteFailedMessage, MessageIcon::kError);
        return;
    }
    // The name is taken over only after a successful write; a failed one keeps the previous file
    // as the next proposal.
    setFile_ = *path;
    host_.WriteSetting(kSetFileSetting, setFile_);
}

// To be called once set_, setFile_ and taughtOrder_ agree, since it stores and shows what they
// hold.
void CRecognizerDialog::SetChanged() {
    // The whole set is stored, not just its file name, so examples taught but not saved to a file
    // survive to the next run. The built-in set is stored as an empty text, which
    // RestoreRememberedSet does not decode.
    host_.WriteSetting(kSetSetting, set_.IsBuiltIn() ? std::string() : EncodeTemplateSet(set_));
    host_.WriteSetting(kSetFileSetting, setFile_);
    m_bmpLegend = MakeSetLegendBitmap(set_);
    BuildTeachingMenu();
    ForgetScores();  // they were the old set's
    // Both this and tooltipClass_ are class indices, which may mean another class in the changed
    // set.
    selectedClass_ = -1;
    tooltipClass_ = -1;  // its class may be gone
    host_.HideTooltip();
    host_.RequestRepaint();
    AfterCanvasChange();
}

// Cuts the menu back to where this part starts and appends it anew, so it can be called again
// after any change to the classes, the live setting or the pen.
void CRecognizerDialog::BuildTeachingMenu() {
    host_.TruncateMenu(teachingMenuStart_);
    host_.AppendMenuSeparator();
    for (size_t k = 0; k < set_.classes.size(); ++k)
        host_.AppendMenuItem(kCmdTeachFirst + static_cast<uint32_t>(k),
                             Filled(host_.Translate(kTeachAsText).c_str(), ClassTitle(set_.classes[k], host_)));
    // Left out once the set holds kMaxClasses classes; OnTeachingCommand checks the limit again.
    if (set_.classes.size() < static_cast<size_t>(kMaxClasses)) host_.AppendMenuItem(kCmdTeachNew, kTeachNewText);
    host_.AppendMenuItem(kCmdRemoveLast, kRemoveLastText);
    host_.AppendMenuSeparator();
    host_.AppendMenuItem(kCmdUseBuiltIn, kUseBuiltInText);
    host_.AppendMenuItem(kCmdOpenSet, kOpenSetText);
    host_.AppendMenuItem(kCmdSaveSet, kSaveSetText);
    host_.AppendMenuSeparator();
    host_.AppendMenuCheckItem(kCmdLiveAnalysis, kLiveAnalysisText, liveAnalysis_);
    for (size_t i = 0; i < std::size(kPenWidths); ++i)
        host_.AppendMenuCheckItem(kCmdPenFirst + static_cast<uint32_t>(i),
                                  Filled(host_.Translate(kPenWidthText).c_str(), "", kPenWidths[i]),
                                  penWidth_ == kPenWidths[i]);
}

// The set of the last run, if it still reads; the built-in one otherwise.
void CRecognizerDialog::RestoreRememberedSet() {
    const std::string remembered = host_.ReadSetting(kSetSetting);
    TemplateSet set;
    std::string error;
    // Decoded into a local set, so a text that does not read leaves set_ as it was.
    if (!remembered.empty() && DecodeTemplateSet(remembered, set, error)) set_ = std::move(set);
    setFile_ = host_.ReadSetting(kSetFileSetting);
    liveAnalysis_ = host_.ReadSetting(kLiveSetting) == "1";
    const std::string pen = host_.ReadSetting(kPenSetting);
    // Only a width listed in kPenWidths is accepted; any other text keeps the current pen.
    for (int width : kPenWidths)
        if (pen == std::to_string(width)) penWidth_ = width;
    // The legend and menu are refreshed directly rather than through SetChanged, which would write
    // the settings back and drop the scores.
    m_bmpLegend = MakeSetLegendBitmap(set_);
    BuildTeachingMenu();
}

}  // namespace zintara
