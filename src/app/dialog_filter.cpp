// The main dialog's filter mode: a mask painted over the spectrum view filters the
// drawing on the canvas, one inverse transform a frame, one undo step a stroke.

#include "app/recognizer_dialog.h"

#include "display/layout.h"
#include "res/window_texts.h"

namespace zintara {

const char CRecognizerDialog::kFilterRadiiSetting[] = "filter/radii";

void CRecognizerDialog::OnFilterCommand(WindowMenu::Command command) {
    switch (command) {
        case WindowMenu::Command::kFilterMode:
            if (bench_.Filter().Active())
                LeaveFilterMode();
            else
                EnterFilterMode();
            break;
        case WindowMenu::Command::kFilterSmooth:
            menu_.ToggleFilterSmooth();
            BuildWindowMenu();
            break;
        case WindowMenu::Command::kFilterLowPass: UsePresetMask(FilterKind::kLowPass, menu_.Radii().radius); break;
        case WindowMenu::Command::kFilterHighPass: UsePresetMask(FilterKind::kHighPass, menu_.Radii().radius); break;
        case WindowMenu::Command::kFilterBand:
            UsePresetMask(FilterKind::kBand, menu_.Radii().inner, menu_.Radii().outer);
            break;
        case WindowMenu::Command::kFilterRadii: ChooseFilterRadii(); break;
        case WindowMenu::Command::kFilterClear: ClearMask(); break;
        default: break;
    }
}

// The drawing is analysed as it stands, so the view shows its spectrum to paint on.
void CRecognizerDialog::EnterFilterMode() {
    if (!bench_.Image()) OnClear();
    if (!bench_.Image()) return;
    bench_.TakeInDrawing();
    if (!bench_.Filter().Begin(bench_.Image())) {
        ShowOutOfMemory();  // the mode stays off
        return;
    }
    AnalyzeLive();
    BuildWindowMenu();
    host_.RequestRepaint();
}

// The canvas keeps the filtered drawing; the view shows the spectrum without the mask.
void CRecognizerDialog::LeaveFilterMode() {
    ShowFiltered();
    EndMaskStroke();
    bench_.Filter().End();
    BuildWindowMenu();
    host_.RequestRepaint();
}

// A picture opened, dropped or imported in the filter mode is filtered through the
// mask shown, as a drawing is; without the memory for that the mode is left.
void CRecognizerDialog::FilterTakenInImage() {
    FilterSession& filter = bench_.Filter();
    if (!filter.TakeSource(bench_.Image())) {
        EndMaskStroke();
        filter.End();
        BuildWindowMenu();
        return;
    }
    filter.SetMask(filter.Mask());
    bench_.TakeFiltered();
}

// A box of the three radii; meanwhile the view shows their circles (the low-pass and
// high-pass radius yellow, the band's green). The radii taken are remembered.
void CRecognizerDialog::ChooseFilterRadii() {
    const WindowMenu::FilterRadii now = menu_.Radii();
    const int most = WindowMenu::kMaxFilterRadius;
    const std::vector<DialogHost::NumberField> fields = {{kFilterRadiusLabel, now.radius, 0, most},
                                                         {kFilterInnerLabel, now.inner, 0, most - 1},
                                                         {kFilterOuterLabel, now.outer, 1, most}};
    const auto show = [this](const std::vector<int>& numbers) {
        shownRadii_ = WindowMenu::FilterRadii{numbers[0], numbers[1], numbers[2]};
        host_.RequestRepaint();
    };
    show({now.radius, now.inner, now.outer});
    const auto chosen = host_.AskNumbers(kFilterRadiiPrompt, fields, kViewRect, show);
    shownRadii_.reset();
    host_.RequestRepaint();
    if (!chosen || chosen->size() != 3) return;
    if (!menu_.SetRadii({(*chosen)[0], (*chosen)[1], (*chosen)[2]})) {
        host_.ShowMessage(kFilterBandOrderMessage, MessageIcon::kWarning);
        return;
    }
    host_.WriteSetting(kFilterRadiiSetting, menu_.RadiiSetting());
    BuildWindowMenu();
}

void CRecognizerDialog::UsePresetMask(FilterKind kind, double radius, double outerRadius) {
    FilterMask mask;
    MakePresetMask({kind, radius, outerRadius, menu_.FilterSmooth()}, mask);
    UseWholeMask(mask);
}

void CRecognizerDialog::ClearMask() {
    FilterMask all;
    FillMask(all, kPassWeight);
    UseWholeMask(all);
}

// A whole new mask is one undo step, shown at once.
void CRecognizerDialog::UseWholeMask(const FilterMask& mask) {
    FilterSession& filter = bench_.Filter();
    if (!filter.Active()) return;
    bench_.TakeInDrawing();
    if (!filter.Shows(bench_.Image()) && !filter.TakeSource(bench_.Image())) {
        ShowOutOfMemory();
        return;
    }
    bench_.RecordChange();
    filter.SetMask(mask);
    ShowFiltered();
}

// The view's cells as the view shows them now (the difference view as the block means).
ViewCells CRecognizerDialog::ShownCells() const {
    return CellsShownBy(bench_.SelectedClass() >= 0 ? ViewMode::kBlockMeans : bench_.ChosenView());
}

bool CRecognizerDialog::BeginMaskStroke(Point point, uint8_t weight) {
    FilterSession& filter = bench_.Filter();
    if (!filter.Active() || !kViewRect.Contains(point) || !bench_.Image()) return false;
    // A drawing changed since the last filtering (strokes, Clear, Open) is filtered from now on.
    bench_.TakeInDrawing();
    if (!filter.Shows(bench_.Image()) && !filter.TakeSource(bench_.Image())) {
        ShowOutOfMemory();
        return true;
    }
    bench_.RecordChange();
    host_.CaptureMouse();
    filter.BeginStroke(ShownCells(), {point.x - kViewOrigin.x, point.y - kViewOrigin.y}, weight);
    host_.RequestTick();
    return true;
}

void CRecognizerDialog::ContinueMaskStroke(Point point) {
    FilterSession& filter = bench_.Filter();
    if (!filter.Stroking()) return;
    filter.ContinueStroke(ShownCells(), {point.x - kViewOrigin.x, point.y - kViewOrigin.y});
    if (filter.Pending()) host_.RequestTick();
}

void CRecognizerDialog::EndMaskStroke() {
    if (bench_.Filter().EndStroke()) host_.ReleaseMouse();
}

intptr_t CRecognizerDialog::OnRButtonDown(uint32_t, Point point) {
    if (!BeginMaskStroke(point, kPassWeight)) {
        Default(current_);
        return 0;
    }
    return 1;
}

void CRecognizerDialog::OnRButtonUp(uint32_t, Point) {
    EndMaskStroke();
    Default(current_);
}

void CRecognizerDialog::ShowFiltered() {
    if (bench_.TakeFiltered()) host_.RequestRepaint();
}

}  // namespace zintara
