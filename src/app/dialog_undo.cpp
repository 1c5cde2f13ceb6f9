// The main dialog's undo and redo of the drawing; the workbench keeps the steps.

#include "app/recognizer_dialog.h"

namespace zintara {

void CRecognizerDialog::OnUndo() {
    ShowFiltered();  // a mask painted since the last frame is part of the step
    const bool filtering = bench_.Filter().Active();
    if (bench_.Undo()) ShowRestored(filtering);
}

void CRecognizerDialog::OnRedo() {
    ShowFiltered();
    const bool filtering = bench_.Filter().Active();
    if (bench_.Redo()) ShowRestored(filtering);
}

void CRecognizerDialog::ShowRestored(bool wasFiltering) {
    if (wasFiltering && !bench_.Filter().Active()) {
        // No memory for the filter's transform: the mode ended.
        host_.ReleaseMouse();
        BuildWindowMenu();
        ShowOutOfMemory();
    }
    host_.RequestRepaint();
    RequestLiveAnalysis();
}

}  // namespace zintara
