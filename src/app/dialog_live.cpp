// The main dialog's difference view, class tooltips and live analysis.

#include "app/recognizer_dialog.h"

#include <charconv>
#include <string>

#include "app/text_fill.h"
#include "display/layout.h"
#include "display/paint.h"
#include "display/views.h"
#include "recognition/features.h"
#include "recognition/matcher.h"
#include "res/window_texts.h"

namespace zintara {

void CRecognizerDialog::SelectClass(int k) {
    if (!m_pSpectrum || !m_pView || match_.count == 0) return;  // no scores: nothing to explain
    selectedClass_ = selectedClass_ == k ? -1 : k;
    if (selectedClass_ >= 0) selectedName_ = session_.Set().classes[selectedClass_].name;
    RefillView();
    host_.RequestRepaint();
}

// The view for the current choice: the difference against the selected class, or the
// radio button's picture.
void CRecognizerDialog::RefillView() {
    if (!m_pView || !m_pSpectrum) return;
    if (selectedClass_ >= 0)
        FillClassDifference(session_.Set(), selectedClass_, AnalysedMeasures(), m_pView.get());
    else
        FillView(chosenView_, m_pSpectrum.get(), m_nFeature, m_pView.get());
}

void CRecognizerDialog::OnTimer() {
    ShowFiltered();
    if (menu_.LiveAnalysis()) AnalyzeLive();
}

void CRecognizerDialog::RequestLiveAnalysis() {
    if (menu_.LiveAnalysis()) host_.RequestTick();
}

// FFT without the button: the spectrum, the view and the bars follow the canvas; the
// chosen view stays.
void CRecognizerDialog::AnalyzeLive() {
    if (!m_pImage || !SpectrumBuffer() || !SpectrumOfCanvas(m_pSpectrum.get())) return;
    if (!m_pView) return;
    zintara::ExtractFeatures(m_pSpectrum.get(), m_nFeature);
    KeepPolarMap();
    MatchTemplates();
    RefillView();
    // Only what the analysis changed is painted again: a repaint would wipe strokes
    // drawn after this capture.
    PaintResults();
}

// Hovering a class's band shows its name, its score and distance in the last
// analysis, and its own grid as the block means would show it, or a polar class's map
// as its difference view lays it out.
void CRecognizerDialog::ShowClassTooltip(Point point) {
    const int k = LegendClassAt(point, static_cast<int>(session_.Set().classes.size()));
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
        FillClassPicture(session_.Set(), k, grid);
        picture = GreyBitmap(grid);
    }
    host_.ShowTooltip(text, picture, point);
}

// The pointer gone from the window takes the tooltip with it; coming back shows it again.
void CRecognizerDialog::OnMouseLeave() {
    if (tooltipClass_ < 0) return;
    tooltipClass_ = -1;
    tooltipText_.clear();
    host_.HideTooltip();
}

std::string CRecognizerDialog::ClassTooltipText(int k) {
    std::string text = ClassTitle(session_.Set().classes[k], Translator());
    if (k >= match_.count) return text;  // no scores
    char score[32];
    const auto end = std::to_chars(score, score + sizeof score, match_.score[k], std::chars_format::fixed, 1).ptr;
    auto line = [&text](const std::string& label, const std::string& value) {
        text.append(1, '\n').append(label);
        if (!value.empty()) text.append(1, ' ').append(value);
    };
    line(host_.Translate(kScoreLabel), std::string(score, end));
    line(host_.Translate(kDistanceLabel), std::to_string(match_.distance[k]));
    if (k == match_.best && match_.unsure) line(host_.Translate(kUnsureText), "");
    return text;
}

}  // namespace zintara
