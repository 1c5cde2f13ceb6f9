// The main dialog's filter mode: a mask painted over the spectrum view filters the
// drawing on the canvas, one inverse transform a frame, one undo step a stroke.

#include "app/recognizer_dialog.h"

#include "display/layout.h"

namespace zintara {

void CRecognizerDialog::OnFilterCommand(WindowMenu::Command command) {
    switch (command) {
        case WindowMenu::Command::kFilterMode:
            if (filter_.Active())
                LeaveFilterMode();
            else
                EnterFilterMode();
            break;
        case WindowMenu::Command::kFilterSmooth:
            menu_.ToggleFilterSmooth();
            BuildWindowMenu();
            break;
        case WindowMenu::Command::kFilterLowPass: UsePresetMask(FilterKind::kLowPass, 8); break;
        case WindowMenu::Command::kFilterHighPass: UsePresetMask(FilterKind::kHighPass, 8); break;
        case WindowMenu::Command::kFilterBand: UsePresetMask(FilterKind::kBand, 4, 16); break;
        case WindowMenu::Command::kFilterClear: ClearMask(); break;
        default: break;
    }
}

// The drawing is analysed as it stands, so the view shows its spectrum to paint on.
void CRecognizerDialog::EnterFilterMode() {
    if (!m_pImage) OnClear();
    if (!m_pImage) return;
    ImageFromCanvas();
    if (!filter_.Begin(m_pImage.get())) return;  // no memory: the mode stays off
    AnalyzeLive();
    BuildWindowMenu();
    host_.RequestRepaint();
}

// The canvas keeps the filtered drawing; the view shows the spectrum without the mask.
void CRecognizerDialog::LeaveFilterMode() {
    ShowFiltered();
    EndMaskStroke();
    filter_.End();
    BuildWindowMenu();
    host_.RequestRepaint();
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
    if (!filter_.Active()) return;
    ImageFromCanvas();
    if (!filter_.Shows(m_pImage.get()) && !filter_.TakeSource(m_pImage.get())) return;
    RecordChange();
    filter_.SetMask(mask);
    ShowFiltered();
}

// The view's cells as the view shows them now (the difference view as the block means).
ViewCells CRecognizerDialog::ShownCells() const {
    return CellsShownBy(selectedClass_ >= 0 ? ViewMode::kBlockMeans : chosenView_);
}

bool CRecognizerDialog::BeginMaskStroke(Point point, uint8_t weight) {
    if (!filter_.Active() || !kViewRect.Contains(point) || !m_pImage) return false;
    // A drawing changed since the last filtering (strokes, Clear, Open) is filtered from now on.
    ImageFromCanvas();
    if (!filter_.Shows(m_pImage.get()) && !filter_.TakeSource(m_pImage.get())) return true;
    RecordChange();
    host_.CaptureMouse();
    filter_.BeginStroke(ShownCells(), {point.x - kViewOrigin.x, point.y - kViewOrigin.y}, weight);
    host_.RequestTick();
    return true;
}

void CRecognizerDialog::ContinueMaskStroke(Point point) {
    if (!filter_.Stroking()) return;
    filter_.ContinueStroke(ShownCells(), {point.x - kViewOrigin.x, point.y - kViewOrigin.y});
    if (filter_.Pending()) host_.RequestTick();
}

void CRecognizerDialog::EndMaskStroke() {
    if (filter_.EndStroke()) host_.ReleaseMouse();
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
    if (!filter_.Active() || !m_pImage || !filter_.TakeFiltered(m_pImage.get())) return;
    MarkCanvasTakenIn();
    host_.RequestRepaint();
}

}  // namespace zintara
