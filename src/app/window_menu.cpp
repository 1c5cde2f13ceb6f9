/*
 * Turns the menu's state into a list of entries and a chosen id back into a command, so both
 * directions must use the same id arithmetic. Classes and pen widths take runs of consecutive ids,
 * the other commands one fixed id each. The entries are built afresh on each call from the set and
 * the flags passed in, along with the live analysis, pen width and smooth edge settings kept here.
 */
#include "app/window_menu.h"

#include <iterator>

#include "display/layout.h"
#include "res/window_texts.h"

namespace zintara {

WindowMenu::Choice WindowMenu::Decode(uint32_t id) {
    // The run of class ids must end before kTeachNew, 16 above its start: with more than 16
    // classes allowed, 0x210 would be taken for class 16.
    if (id >= kTeachFirst && id < kTeachFirst + kMaxClasses) return {Command::kTeach, static_cast<int>(id - kTeachFirst)};
    // The choice carries the width itself, not its place in the table, so the caller needs no
    // lookup.
    for (size_t i = 0; i < std::size(kPenWidths); ++i)
        if (id == kPenFirst + i) return {Command::kPenWidth, kPenWidths[i]};
    switch (id) {
        case kTeachNew: return {Command::kTeachNew};
        case kTakeBack: return {Command::kTakeBack};
        case kUseBuiltIn: return {Command::kUseBuiltIn};
        case kUseDrawn: return {Command::kUseDrawn};
        case kOpenSet: return {Command::kOpenSet};
        case kSaveSet: return {Command::kSaveSet};
        case kLiveAnalysis: return {Command::kLiveAnalysis};
        case kFilterMode: return {Command::kFilterMode};
        case kFilterLowPass: return {Command::kFilterLowPass};
        case kFilterHighPass: return {Command::kFilterHighPass};
        case kFilterBand: return {Command::kFilterBand};
        case kFilterSmooth: return {Command::kFilterSmooth};
        case kFilterClear: return {Command::kFilterClear};
        // An empty choice is kNone, which lets the caller try the id elsewhere.
        default: return {};
    }
}

std::vector<WindowMenu::Entry> WindowMenu::Entries(const TemplateSet& set, bool canTakeBack,
                                                   const Translate& translate) const {
    std::vector<Entry> entries;
    Entry separator;
    separator.separator = true;
    entries.push_back(separator);
    for (size_t k = 0; k < set.classes.size(); ++k)
        entries.push_back({false, kTeachFirst + static_cast<uint32_t>(k),
                           FillPlaceholders(translate(kTeachAsText, -1), ClassTitle(set.classes[k], translate))});
    // Left out once the set is full, the same limit at which ClassForName refuses a new name.
    if (set.classes.size() < static_cast<size_t>(kMaxClasses)) entries.push_back({false, kTeachNew, kTeachNewText});
    // The three false values are checkable, checked and exclusive; the last one is enabled.
    entries.push_back({false, kTakeBack, kRemoveLastText, false, false, false, canTakeBack});
    entries.push_back(separator);
    entries.push_back({false, kUseBuiltIn, kUseBuiltInText});
    entries.push_back({false, kUseDrawn, kUseDrawnText});
    entries.push_back({false, kOpenSet, kOpenSetText});
    entries.push_back({false, kSaveSet, kSaveSetText});
    entries.push_back(separator);
    entries.push_back({false, kLiveAnalysis, kLiveAnalysisText, true, liveAnalysis_});
    // The id is counted by table index, as Decode expects, while the width goes to the translation
    // as its count. One entry is checked when the current width is in the table, none otherwise.
    for (size_t i = 0; i < std::size(kPenWidths); ++i)
        entries.push_back({false, kPenFirst + static_cast<uint32_t>(i),
                           translate(kPenWidthText, kPenWidths[i]), true,
                           penWidth_ == kPenWidths[i], true});
    return entries;
}

std::vector<WindowMenu::Entry> WindowMenu::FilterEntries(bool filtering) const {
    std::vector<Entry> entries;
    Entry separator;
    separator.separator = true;
    entries.push_back(separator);
    entries.push_back({false, kFilterMode, kFilterModeText, true, filtering});
    // Outside the filter mode the list ends here, with just the separator and the mode's own
    // entry.
    if (!filtering) return entries;
    entries.push_back({false, kFilterLowPass, kFilterLowPassText});
    entries.push_back({false, kFilterHighPass, kFilterHighPassText});
    entries.push_back({false, kFilterBand, kFilterBandText});
    entries.push_back({false, kFilterSmooth, kFilterSmoothText, true, filterSmooth_});
    entries.push_back({false, kFilterClear, kFilterClearText});
    return entries;
}

void WindowMenu::Recall(const std::string& liveSetting, const std::string& penSetting) {
    // Anything but "1" means off, including the empty text that LiveSetting gives for off.
    liveAnalysis_ = liveSetting == "1";
    // The text is compared, not parsed, so malformed settings cannot fail: "04" matches no width
    // and the current one stays.
    for (int width : kPenWidths)
        if (penSetting == std::to_string(width)) penWidth_ = width;
}

}  // namespace zintara
