// The main dialog's window menu: teaching the set in use, its files, live analysis,
// the pen's width and the filter mode (dialog_filter.cpp). The template session and the menu do the work; here are the
// boxes, file choices and settings they need of the window.

#include "app/recognizer_dialog.h"

#include <charconv>
#include <new>

#include "app/text_fill.h"
#include "base/allocation.h"
#include "base/processors.h"
#include "display/layout.h"
#include "image/messages.h"
#include "recognition/evaluation.h"
#include "recognition/matcher.h"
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
            if (static_cast<size_t>(choice.index) < bench_.Session().Set().classes.size()) TeachDrawing(choice.index, "");
            break;
        case WindowMenu::Command::kTeachNew: TeachUnderNewName(); break;
        case WindowMenu::Command::kTakeBack: TakeBackLastExample(); break;
        case WindowMenu::Command::kUseBuiltIn:
            if (!MayReplaceSet()) break;
            bench_.Session().UseBuiltIn();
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
        case WindowMenu::Command::kFilterClear:
        case WindowMenu::Command::kFilterRadii: OnFilterCommand(choice.command); break;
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
        switch (bench_.Session().ClassForName(*name, classIndex)) {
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
    if (!bench_.Image()) OnClear();
    if (!bench_.Image()) return;
    if (classIndex >= 0 && bench_.Session().ClassIsFull(classIndex)) {
        host_.ShowMessage(kTooManyExamplesMessage, MessageIcon::kWarning);
        return;
    }
    int twin = -1;
    const int taught = bench_.Teach(classIndex, newName, &twin);
    if (taught < 0) {
        ShowOutOfMemory();  // nothing taught
        return;
    }
    const TemplateClass& c = bench_.Session().Set().classes[taught];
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
    const int k = bench_.Session().LastTaughtClass();
    if (k < 0) {
        host_.ShowMessage(kNothingToRemoveMessage, MessageIcon::kInformation);
        return;
    }
    const std::string title = ClassTitle(bench_.Session().Set().classes[k], Translator());
    bench_.Session().TakeBack();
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
    if (const Refusal refusal = bench_.Session().Open(path); refusal.reason != Reason::kNone) {
        host_.ShowMessage(host_.Translate(kSetOpenFailedMessage) + "\n" + path + ": " + RefusalText(refusal),
                          MessageIcon::kWarning);
        return false;
    }
    RememberRecent(RecentFiles::Kind::kTemplateSet, path);
    ShowChangedSet();
    return true;
}

void CRecognizerDialog::UseDrawnSet() {
    if (!MayReplaceSet()) return;
    if (const Refusal refusal = bench_.Session().UseNamed(kDrawnSetName); refusal.reason != Reason::kNone) {
        host_.ShowMessage(host_.Translate(kSetOpenFailedMessage) + "\n" + kDrawnSetName + ": " + RefusalText(refusal),
                          MessageIcon::kWarning);
        return;
    }
    ShowChangedSet();
}

bool CRecognizerDialog::SaveTemplateSet() {
    FileDialogSettings settings{false, "json", bench_.Session().File(), kOfnHideReadOnly | kOfnOverwritePrompt,
                                kTemplateSetFilter};
    const auto path = host_.ChooseFile(settings);
    if (!path) return false;
    if (const Reason failure = bench_.Session().Save(*path); failure != Reason::kNone) {
        host_.ShowMessage(kWriteFailedMessage, MessageIcon::kError, *path + ": " + ReasonText(failure));
        return false;
    }
    host_.WriteSetting(kSetFileSetting, bench_.Session().File());
    RememberRecent(RecentFiles::Kind::kTemplateSet, *path);
    return true;
}

// Taught examples never saved are not dropped without a question: saved first, let
// go, or the command given up (false).
bool CRecognizerDialog::MayReplaceSet() {
    if (!bench_.Session().Unsaved()) return true;
    switch (host_.AskToSave(kUnsavedSetMessage)) {
        case SaveChoice::kSave: return SaveTemplateSet();
        case SaveChoice::kDiscard: return true;
        case SaveChoice::kCancel: return false;
    }
    return false;
}

// On closing, a set let go is not the one the next run starts with.
bool CRecognizerDialog::MayClose() {
    const bool unsaved = bench_.Session().Unsaved();
    if (!MayReplaceSet()) return false;
    if (unsaved && bench_.Session().Unsaved()) {
        bench_.Session().Discard();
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
    SetLegend(MakeSetLegendBitmap(bench_.Session().Set()));
    BuildWindowMenu();
    selfCheck_.clear();
    selfCheckWanted_ = selfCheckAgain_ = false;  // a check under way was of the set before
    ShowSetLines();
    if (bench_.HasScores()) {
        MatchTemplates();
        bench_.FindSelectedClass();
    } else {
        ForgetScores();
    }
    tooltipClass_ = -1;  // its class may be gone
    host_.HideTooltip();
    host_.RequestRepaint();
    RequestLiveAnalysis();
}

void CRecognizerDialog::ShowSetLines() {
    const TemplateSet& set = bench_.Session().Set();
    // A matcher that turns is named with its window; the block matcher, the built-in
    // set's, shows no line.
    const bool turns = MatcherOf(set).turns;
    host_.ShowText(kMatchingLine, turns ? host_.Translate(kPolarMatchingText, set.window) : std::string());
    host_.ShowText(kSelfCheckLine, turns ? selfCheck_ : std::string());
}

// After each change a teaching made to a polar set: each example of each class
// recognised by the set with that example taken out of its class. Where the host
// allows, on a thread of its own: the line shows once the check is done (OnTimer).
void CRecognizerDialog::CheckOwnExamples() {
    selfCheck_.clear();
    const TemplateSet& set = bench_.Session().Set();
    if (MatcherOf(set).turns) {
        selfCheckWanted_ = true;
        if (host_.WorksInBackground() && selfChecking_.Running()) {
            selfCheckAgain_ = true;  // checked again once this one ends
        } else if (host_.WorksInBackground() && selfChecking_.Start(set, selfCheckMaps_)) {
            host_.RequestTick();
        } else {
            int skipped = 0;
            ShowSelfCheck(LeaveOneOut(set, skipped, selfCheckMaps_, UsableProcessors()));
        }
    }
    ShowSetLines();
}

void CRecognizerDialog::FinishSelfCheck() {
    BackgroundSelfCheck::Result result = selfChecking_.Take();
    selfCheckMaps_ = std::move(result.maps);
    if (selfCheckAgain_) {
        selfCheckAgain_ = false;
        CheckOwnExamples();
    } else if (selfCheckWanted_ && MatcherOf(bench_.Session().Set()).turns) {
        ShowSelfCheck(result.confusion);
        ShowSetLines();
    }
}

void CRecognizerDialog::ShowSelfCheck(const Confusion& check) {
    selfCheckWanted_ = false;
    const int total = check.Total(), correct = check.Correct();
    if (total == 0) {
        selfCheck_ = host_.Translate(kSelfCheckTooFewText);
        return;
    }
    char percent[32];
    const auto end =
        std::to_chars(percent, percent + sizeof percent, 100.0 * correct / total, std::chars_format::fixed, 1).ptr;
    // The figures kept together on one line: spaces that do not break.
    const std::string space = "\u00a0";
    selfCheck_ = FillPlaceholders(host_.Translate(kSelfCheckText),
                                  std::to_string(correct) + space + "/" + space + std::to_string(total) + space +
                                      "(" + std::string(percent, end) + space + "%)");
}

void CRecognizerDialog::RememberSet() {
    host_.WriteSetting(kSetSetting, bench_.Session().RememberedSet());
    host_.WriteSetting(kSetFileSetting, bench_.Session().File());
}

void CRecognizerDialog::RememberRecent(RecentFiles::Kind kind, const std::string& path) {
    recent_.Add(kind, path);
    host_.WriteSetting(kRecentSetting, recent_.Encode());
}

void CRecognizerDialog::DropMissingRecent() {
    if (recent_.DropMissing()) host_.WriteSetting(kRecentSetting, recent_.Encode());
}

void CRecognizerDialog::BuildWindowMenu() {
    host_.TruncateMenu(windowMenuStart_);
    AppendFileMenu();
    std::vector<WindowMenu::Entry> entries = menu_.Entries(bench_.Session().Set(), bench_.Session().LastTaughtClass() >= 0, Translator());
    for (WindowMenu::Entry& entry : menu_.FilterEntries(bench_.Filter().Active(), Translator())) entries.push_back(std::move(entry));
    for (const WindowMenu::Entry& entry : entries) {
        if (entry.opensGroup)
            host_.BeginMenuGroup(entry.text, entry.programText);
        else if (entry.closesGroup)
            host_.EndMenuGroup();
        else if (entry.separator)
            host_.AppendMenuSeparator();
        else if (entry.checkable)
            host_.AppendMenuCheckItem(entry.id, entry.text, entry.checked, entry.exclusive);
        else
            host_.AppendMenuItem(entry.id, entry.text, {entry.enabled});
    }
}

// The set, live analysis, pen and import polarity of the last run; what no longer reads is passed over.
void CRecognizerDialog::RecallSettings() {
    Refusal refusal;
    try {
        refusal = bench_.Session().Recall(host_.ReadSetting(kSetSetting), host_.ReadSetting(kSetFileSetting));
    } catch (const std::bad_alloc&) {
        refusal.reason = Reason::kOutOfMemory;
    }
    if (refusal.reason == Reason::kOutOfMemory) {
        // The set was not refused: the settings keep it for the next run.
        ShowOutOfMemory();
    } else if (refusal.reason != Reason::kNone) {
        // Said once: the built-in set is what the settings keep from now on.
        RememberSet();
        host_.ShowMessage(kRememberedSetRefusedMessage, MessageIcon::kWarning, RefusalText(refusal));
    }
    menu_.Recall(host_.ReadSetting(kLiveSetting), host_.ReadSetting(kPenSetting));
    menu_.RecallRadii(host_.ReadSetting(kFilterRadiiSetting));
    RecallImportPolarity();
    recent_ = RecentFiles::Decode(host_.ReadSetting(kRecentSetting));
    SetLegend(MakeSetLegendBitmap(bench_.Session().Set()));
    BuildWindowMenu();
    ShowSetLines();
}

void CRecognizerDialog::SetLegend(Bitmap legend) {
    m_bmpLegend = legend;
    unmarkedLegend_ = std::move(legend);
}

}  // namespace zintara
