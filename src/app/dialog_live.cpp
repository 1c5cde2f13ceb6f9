// The main dialog's difference view, class tooltips and live analysis.

#include "app/recognizer_dialog.h"

#include <charconv>
#include <string>

#include "app/text_fill.h"
#include "display/cell_readout.h"
#include "display/layout.h"
#include "display/paint.h"
#include "recognition/matcher.h"
#include "display/views.h"
#include "res/window_texts.h"

namespace zintara {

void CRecognizerDialog::SelectClass(int k) {
    if (bench_.SelectClass(k)) host_.RequestRepaint();
}

void CRecognizerDialog::OnTimer() {
    if (importing_.Done()) {
        BackgroundImport::Result result = importing_.Take();
        ShowImportLine();
        FinishImport(std::move(result));
    } else if (importing_.Running()) {
        host_.RequestTick();  // looked at again next frame
    }
    if (selfChecking_.Done())
        FinishSelfCheck();
    else if (selfChecking_.Running())
        host_.RequestTick();
    ShowFiltered();
    if (menu_.LiveAnalysis()) AnalyzeLive();
}

void CRecognizerDialog::RequestLiveAnalysis() {
    if (menu_.LiveAnalysis()) host_.RequestTick();
}

// FFT without the button: the spectrum, the view and the bars follow the drawing; the
// chosen view stays.
void CRecognizerDialog::AnalyzeLive() {
    if (!bench_.Image() || !bench_.MakeAnalysisStore()) return;
    bench_.TakeInDrawing();
    if (!bench_.Analyze() || !bench_.View()) return;
    bench_.RefillView();
    ShowResultLines();
    // Only what the analysis changed is painted again.
    PaintResults();
}

// Hovering a class's band shows its name, its score and distance in the last
// analysis, and its own grid as the block means would show it, or a polar class's map
// as its difference view lays it out. Hovering the view once there is a spectrum reads
// out the cell under the pointer.
void CRecognizerDialog::ShowClassTooltip(Point point) {
    const TemplateSet& set = bench_.Session().Set();
    const int k = LegendClassAt(point, static_cast<int>(set.classes.size()));
    if (k < 0 && kViewRect.Contains(point) && bench_.Spectrum()) {
        const std::string text = CellTooltipText(point);
        if (tooltipClass_ == kCellTooltip && text == tooltipText_) return;
        tooltipClass_ = kCellTooltip;
        tooltipText_ = text;
        host_.ShowTooltip(text, Bitmap(), point);
        return;
    }
    const std::string text = k >= 0 ? ClassTooltipText(k) : std::string();
    if (k == tooltipClass_ && text == tooltipText_) return;
    tooltipClass_ = k;
    tooltipText_ = text;
    if (k < 0) {
        host_.HideTooltip();
        return;
    }
    Bitmap picture;
    {
        uint8_t grid[kImageBytes];
        FillClassPicture(set, k, grid);
        picture = GreyBitmap(grid);
    }
    host_.ShowTooltip(text, picture, point);
}

// The pointer gone from the window takes the tooltip with it; coming back shows it again.
void CRecognizerDialog::OnMouseLeave() {
    if (tooltipClass_ == -1) return;
    tooltipClass_ = -1;
    tooltipText_.clear();
    host_.HideTooltip();
}

std::string CRecognizerDialog::CellTooltipText(Point point) const {
    const CellReadout cell =
        ReadCell(ShownCells(), point.x - kViewOrigin.x, point.y - kViewOrigin.y, bench_.Spectrum());
    auto fixed = [](double value, int digits) {
        char text[32];
        return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, digits).ptr);
    };
    return host_.Translate(kCellFrequencyLabel) + ": (" + std::to_string(cell.u) + ", " + std::to_string(cell.v) +
           ")\n" + host_.Translate(kCellRadiusLabel) + ": " + fixed(cell.radius, 2) + "\n" +
           host_.Translate(kCellAngleLabel) + ": " + fixed(cell.angleDegrees, 1) + "\u00b0\n" +
           host_.Translate(kCellLevelLabel) + ": " + std::to_string(cell.level);
}

std::string CRecognizerDialog::ClassTooltipText(int k) {
    const TemplateMatch& match = bench_.Match();
    std::string text = ClassTitle(bench_.Session().Set().classes[k], Translator());
    if (k >= match.count) return text;  // no scores
    char score[32];
    const auto end = std::to_chars(score, score + sizeof score, match.score[k], std::chars_format::fixed, 1).ptr;
    auto line = [&text](const std::string& label, const std::string& value) {
        text.append(1, '\n').append(label);
        if (!value.empty()) text.append(1, ' ').append(value);
    };
    line(host_.Translate(kScoreLabel), std::string(score, end));
    line(host_.Translate(kDistanceLabel), std::to_string(match.distance[k]));
    if (k == match.best && match.unsure) line(host_.Translate(kUnsureText), "");
    return text;
}

}  // namespace zintara
