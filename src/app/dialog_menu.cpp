// The main dialog's window menu: teaching the set in use, its files, live analysis,
// the pen's width and the filter mode (dialog_filter.cpp). The template session and the menu do the work; here are the
// boxes, file choices and settings they need of the window.

#include "app/recognizer_dialog.h"

#include <charconv>
#include <new>

#include "app/text_fill.h"
#include "base/allocation.h"
#include "display/layout.h"
#include "image/messages.h"
#include "recognition/evaluation.h"
#include "recognition/features.h"
#include "recognition/named_sets.h"
#include "res/resources.h"
#include "res/window_texts.h"

namespace zintara {

namespace {

constexpr const char kSetSetting[] = "templates/set";  // the set in use, as its file holds it
constexpr const char kSetFileSetting[] = "templates/file";
constexpr const char kLiveSetting[] = "window/live";
constexpr const char kPenSetting[] = "window/pen";
constexpr const char kRecentSetting[] = "files/recent";

}  // namespace

bool CRecognizerDialog::OnWindowMenuCommand(uint32_t id) {
    const WindowMenu::Choice choice = WindowMenu::Decode(id);
    switch (choice.command) {
        case WindowMenu::Command::kNone: return false;
        case WindowMenu::Command::kTeach:
            if (static_cast<size_t>(choice.index) < session_.Set().classes.size()) TeachDrawing(choice.index, "");
            break;
        case WindowMenu::Command::kTeachNew: TeachUnderNewName(); break;
        case WindowMenu::Command::kTakeBack: TakeBackLastExample(); break;
        case WindowMenu::Command::kUseBuiltIn:
            if (!MayReplaceSet()) break;
            session_.UseBuiltIn();
            ShowChangedSet();
            break;
        case WindowMenu::Command::kUseDrawn: UseDrawnSet(); break;
        case WindowMenu::Command::kOpenSet: OpenTemplateSet(); break;
        case WindowMenu::Command::kSaveSet: SaveTemplateSet(); break;
        case WindowMenu::Command::kLiveAnalysis: ToggleLiveAnalysis(); break;
        case WindowMenu::Command::kPenWidth: ChoosePenWidth(choice.index); break;
        case WindowMenu::Command::kFilterMode:
        case WindowMenu::Command::kFilterLowPass:
        case WindowMenu::Command::kFilterHighPass:
        case WindowMenu::Command::kFilterBand:
        case WindowMenu::Command::kFilterSmooth:
        case WindowMenu::Command::kFilterClear: OnFilterCommand(choice.command); break;
    }
    return true;
}

// A refused name is said why, and the box opens again holding it to be mended.
void CRecognizerDialog::TeachUnderNewName() {
    std::string typed;
    for (;;) {
        const auto name = host_.AskText(kNewClassPrompt, typed);
        if (!name) return;
        int classIndex = -1;
        switch (session_.ClassForName(*name, classIndex)) {
            case ClassNameRefusal::kInvalidName: host_.ShowMessage(kBadClassNameMessage, MessageIcon::kWarning); break;
            case ClassNameRefusal::kTooManyClasses:
                host_.ShowMessage(kTooManyClassesMessage, MessageIcon::kWarning);
                break;
            case ClassNameRefusal::kNone: TeachDrawing(classIndex, classIndex < 0 ? *name : ""); return;
        }
        typed = *name;
    }
}

// The drawing as FFT would take it becomes an example of class k, or of a new class.
void CRecognizerDialog::TeachDrawing(int classIndex, const std::string& newName) {
    if (!m_pImage) OnClear();
    if (!m_pImage) return;
    if (classIndex >= 0 && session_.ClassIsFull(classIndex)) {
        host_.ShowMessage(kTooManyExamplesMessage, MessageIcon::kWarning);
        return;
    }
    // The drawing's own spectrum: the dialog's stays that of the last analysis.
    const std::unique_ptr<uint8_t[]> spectrum(AllocateBytes(kImageBytes));
    if (!spectrum || !SpectrumOfCanvas(spectrum.get())) return;  // no memory: nothing taught
    int32_t feature[kFeatureCells];
    zintara::ExtractFeatures(spectrum.get(), feature);
    int twin = -1;
    const int taught = session_.Teach(classIndex, newName, m_pImage.get(), spectrum.get(), feature, &twin);
    const TemplateClass& c = session_.Set().classes[taught];
    if (twin >= 0) {  // kept once: the set is as it was
        host_.ShowMessage(FillPlaceholders(host_.Translate(kTaughtTwiceMessage), ClassTitle(c, Translator())),
                          MessageIcon::kWarning);
        return;
    }
    ShowChangedSet();
    CheckOwnExamples();
    host_.ShowMessage(FillPlaceholders(host_.Translate(kTaughtMessage, static_cast<int>(c.ExampleCount())),
                                       ClassTitle(c, Translator())),
                      MessageIcon::kInformation);
}

void CRecognizerDialog::TakeBackLastExample() {
    const int k = session_.LastTaughtClass();
    if (k < 0) {
        host_.ShowMessage(kNothingToRemoveMessage, MessageIcon::kInformation);
        return;
    }
    const std::string title = ClassTitle(session_.Set().classes[k], Translator());
    session_.TakeBack();
    ShowChangedSet();
    CheckOwnExamples();
    host_.ShowMessage(FillPlaceholders(host_.Translate(kRemovedMessage), title), MessageIcon::kInformation);
}

void CRecognizerDialog::OpenTemplateSet() {
    if (!MayReplaceSet()) return;
    FileDialogSettings settings{true, "json", "", kOfnFileMustExist | kOfnHideReadOnly, kTemplateSetFilter};
    const auto path = host_.ChooseFile(settings);
    if (path) OpenTemplateSetFile(*path);
}

bool CRecognizerDialog::OpenTemplateSetFile(const std::string& path) {
    std::string error;
    if (!session_.Open(path, error)) {
        host_.ShowMessage(host_.Translate(kSetOpenFailedMessage) + "\n" + path + ": " + error, MessageIcon::kWarning);
        return false;
    }
    RememberRecent(RecentFiles::Kind::kTemplateSet, path);
    ShowChangedSet();
    return true;
}

void CRecognizerDialog::UseDrawnSet() {
    if (!MayReplaceSet()) return;
    std::string error;
    if (!session_.UseNamed(kDrawnSetName, error)) {
        host_.ShowMessage(host_.Translate(kSetOpenFailedMessage) + "\n" + kDrawnSetName + ": " + error,
                          MessageIcon::kWarning);
        return;
    }
    ShowChangedSet();
}

bool CRecognizerDialog::SaveTemplateSet() {
    FileDialogSettings settings{false, "json", session_.File(), kOfnHideReadOnly | kOfnOverwritePrompt,
                                kTemplateSetFilter};
    const auto path = host_.ChooseFile(settings);
    if (!path) return false;
    if (const WriteFailure failure = session_.Save(*path); failure != WriteFailure::kNone) {
        host_.ShowMessage(kWriteFailedMessage, MessageIcon::kError, *path + ": " + WriteFailureText(failure));
        return false;
    }
    host_.WriteSetting(kSetFileSetting, session_.File());
    RememberRecent(RecentFiles::Kind::kTemplateSet, *path);
    return true;
}

// Taught examples never saved are not dropped without a question: saved first, let
// go, or the command given up (false).
bool CRecognizerDialog::MayReplaceSet() {
    if (!session_.Unsaved()) return true;
    switch (host_.AskToSave(kUnsavedSetMessage)) {
        case SaveChoice::kSave: return SaveTemplateSet();
        case SaveChoice::kDiscard: return true;
        case SaveChoice::kCancel: return false;
    }
    return false;
}

// On closing, a set let go is not the one the next run starts with.
bool CRecognizerDialog::MayClose() {
    const bool unsaved = session_.Unsaved();
    if (!MayReplaceSet()) return false;
    if (unsaved && session_.Unsaved()) {
        session_.Discard();
        RememberSet();
    }
    return true;
}

void CRecognizerDialog::ToggleLiveAnalysis() {
    menu_.ToggleLiveAnalysis();
    host_.WriteSetting(kLiveSetting, menu_.LiveSetting());
    BuildWindowMenu();
    if (menu_.LiveAnalysis()) AnalyzeLive();
}

void CRecognizerDialog::ChoosePenWidth(int width) {
    menu_.SetPenWidth(width);
    host_.WriteSetting(kPenSetting, menu_.PenSetting());
    BuildWindowMenu();
}

// The scores of the last analysis are made again against the changed set, from the
// spectrum already taken; the difference view stays while its class is still there.
void CRecognizerDialog::ShowChangedSet() {
    RememberSet();
    SetLegend(MakeSetLegendBitmap(session_.Set()));
    BuildWindowMenu();
    selfCheck_.clear();
    ShowSetLines();
    if (match_.count > 0 && m_pSpectrum && m_pView) {
        MatchTemplates();
        selectedClass_ = selectedClass_ >= 0 ? session_.Set().Find(selectedName_) : -1;
        RefillView();
    } else {
        ForgetScores();
        selectedClass_ = -1;
    }
    tooltipClass_ = -1;  // its class may be gone
    host_.HideTooltip();
    host_.RequestRepaint();
    RequestLiveAnalysis();
}

void CRecognizerDialog::ShowSetLines() {
    const TemplateSet& set = session_.Set();
    // A matcher that turns is named with its window; the block matcher, the built-in
    // set's, shows no line.
    const bool turns = MatcherOf(set).turns;
    host_.ShowText(kMatchingLine, turns ? host_.Translate(kPolarMatchingText, set.window) : std::string());
    host_.ShowText(kSelfCheckLine, turns ? selfCheck_ : std::string());
}

// After each change a teaching made to a polar set: each example of each class
// recognised by the set with that example taken out of its class.
void CRecognizerDialog::CheckOwnExamples() {
    selfCheck_.clear();
    if (MatcherOf(session_.Set()).turns) {
        int skipped = 0;
        const Confusion check = LeaveOneOut(session_.Set(), skipped);
        const int total = check.Total(), correct = check.Correct();
        if (total == 0) {
            selfCheck_ = host_.Translate(kSelfCheckTooFewText);
        } else {
            char percent[32];
            const auto end = std::to_chars(percent, percent + sizeof percent, 100.0 * correct / total,
                                           std::chars_format::fixed, 1).ptr;
            // The figures kept together on one line: spaces that do not break.
            const std::string space = "\u00a0";
            selfCheck_ = FillPlaceholders(host_.Translate(kSelfCheckText),
                                          std::to_string(correct) + space + "/" + space + std::to_string(total) +
                                              space + "(" + std::string(percent, end) + space + "%)");
        }
    }
    ShowSetLines();
}

void CRecognizerDialog::RememberSet() {
    host_.WriteSetting(kSetSetting, session_.RememberedSet());
    host_.WriteSetting(kSetFileSetting, session_.File());
}

void CRecognizerDialog::RememberRecent(RecentFiles::Kind kind, const std::string& path) {
    recent_.Add(kind, path);
    host_.WriteSetting(kRecentSetting, recent_.Encode());
}

void CRecognizerDialog::BuildWindowMenu() {
    host_.TruncateMenu(windowMenuStart_);
    AppendFileMenu();
    std::vector<WindowMenu::Entry> entries = menu_.Entries(session_.Set(), session_.LastTaughtClass() >= 0, Translator());
    for (WindowMenu::Entry& entry : menu_.FilterEntries(filter_.Active())) entries.push_back(std::move(entry));
    for (const WindowMenu::Entry& entry : entries) {
        if (entry.separator)
            host_.AppendMenuSeparator();
        else if (entry.checkable)
            host_.AppendMenuCheckItem(entry.id, entry.text, entry.checked, entry.exclusive);
        else
            host_.AppendMenuItem(entry.id, entry.text, {entry.enabled});
    }
}

// The set, live analysis, pen and import polarity of the last run; what no longer reads is passed over.
void CRecognizerDialog::RecallSettings() {
    std::string error;
    bool recalled = false;
    try {
        recalled = session_.Recall(host_.ReadSetting(kSetSetting), host_.ReadSetting(kSetFileSetting), error);
    } catch (const std::bad_alloc&) {
        error = "out of memory";
    }
    if (!recalled) {
        // Said once: the built-in set is what the settings keep from now on.
        RememberSet();
        host_.ShowMessage(kRememberedSetRefusedMessage, MessageIcon::kWarning, error);
    }
    menu_.Recall(host_.ReadSetting(kLiveSetting), host_.ReadSetting(kPenSetting));
    RecallImportPolarity();
    recent_ = RecentFiles::Decode(host_.ReadSetting(kRecentSetting));
    SetLegend(MakeSetLegendBitmap(session_.Set()));
    BuildWindowMenu();
    ShowSetLines();
}

void CRecognizerDialog::SetLegend(Bitmap legend) {
    m_bmpLegend = legend;
    unmarkedLegend_ = std::move(legend);
}

}  // namespace zintara
