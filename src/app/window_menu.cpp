/*
 * Builds the window menu as a flat list of entries and turns the id of a chosen entry back into a
 * command. A submenu is an opening entry, its contents and a closing entry, so the list has to be
 * appended in order. Ids for classes and pen widths are a base plus an index, and Decode and
 * Entries must keep to the same arithmetic. The ticks and numbers come from the object's state at
 * the moment of building, so a list must be built again once that state or the template set
 * changes.
 */
#include "app/window_menu.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "display/layout.h"
#include "res/window_texts.h"

namespace zintara {

WindowMenu::Choice WindowMenu::Decode(uint32_t id) {
    // An id of 0x203 gives kTeach with index 3. This range is tested before the switch and
    // kTeachNew is 0x210, so with kMaxClasses above 16 the class range would swallow that command.
    if (id >= kTeachFirst && id < kTeachFirst + kMaxClasses) return {Command::kTeach, static_cast<int>(id - kTeachFirst)};
    // The id carries the position in kPenWidths, but the choice carries the width found there, so
    // callers need no access to the table.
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
        case kFilterRadii: return {Command::kFilterRadii};
        // An id from elsewhere gives a default Choice: kNone with index 0.
        default: return {};
    }
}

namespace {

WindowMenu::Entry Separator() {
    WindowMenu::Entry entry;
    entry.separator = true;
    return entry;
}

// Needs a matching Closes() later in the same list. Pass programText as false for a title put
// together from finished parts, which has no translation of its own.
WindowMenu::Entry Opens(const std::string& title, bool programText = true) {
    WindowMenu::Entry entry;
    entry.opensGroup = true;
    entry.text = title;
    entry.programText = programText;
    return entry;
}

WindowMenu::Entry Closes() {
    WindowMenu::Entry entry;
    entry.closesGroup = true;
    return entry;
}

}  // namespace

std::vector<WindowMenu::Entry> WindowMenu::Entries(const TemplateSet& set, bool canTakeBack,
                                                   const Translate& translate) const {
    std::vector<Entry> entries;
    entries.push_back(Opens(kDrawingMenuText));
    // The braces fill Entry's members in declaration order: separator, id, text, checkable,
    // checked, exclusive, enabled. A member inserted among them shifts the meaning of these lists.
    entries.push_back({false, kLiveAnalysis, kLiveAnalysisText, true, liveAnalysis_});
    entries.push_back(Separator());
    // A width given to SetPenWidth that is not in kPenWidths leaves none of these ticked.
    for (size_t i = 0; i < std::size(kPenWidths); ++i)
        entries.push_back({false, kPenFirst + static_cast<uint32_t>(i),
                           translate(kPenWidthText, kPenWidths[i]), true,
                           penWidth_ == kPenWidths[i], true});
    entries.push_back(Closes());

    entries.push_back(Opens(kSetsMenuText));
    entries.push_back({false, kUseBuiltIn, kUseBuiltInText});
    entries.push_back({false, kUseDrawn, kUseDrawnText});
    entries.push_back(Separator());
    entries.push_back({false, kOpenSet, kOpenSetText});
    entries.push_back({false, kSaveSet, kSaveSetText});
    entries.push_back(Closes());

    entries.push_back(Opens(kTeachMenuText));
    const size_t classes = set.classes.size();
    // Ten classes are still listed flat; with eleven, classes 0 to 7 and 8 to 10 get a submenu
    // each.
    const bool grouped = classes > kFlatClasses;
    for (size_t k = 0; k < classes; ++k) {
        if (grouped && k % kClassesPerGroup == 0) {
            // The last group may be short, so its end is clipped to the set: for k = 8 of 11
            // classes, min(11, 16) - 1 = 10.
            const size_t last = std::min(classes, k + kClassesPerGroup) - 1;
            entries.push_back(Opens(ClassTitle(set.classes[k], translate) + " \u301c " +
                                        ClassTitle(set.classes[last], translate),
                                    false));
        }
        entries.push_back({false, kTeachFirst + static_cast<uint32_t>(k),
                           FillPlaceholders(translate(kTeachAsText, -1), ClassTitle(set.classes[k], translate))});
        // A group ends at its eighth class or at the last class of the set. The second test closes
        // a short group; without it the submenu would stay open and take in the entries that
        // follow.
        if (grouped && (k % kClassesPerGroup == kClassesPerGroup - 1 || k + 1 == classes)) entries.push_back(Closes());
    }
    entries.push_back(Separator());
    // A full set has no room for another class, so the entry is left out rather than greyed.
    if (classes < static_cast<size_t>(kMaxClasses)) entries.push_back({false, kTeachNew, kTeachNewText});
    entries.push_back({false, kTakeBack, kRemoveLastText, false, false, false, canTakeBack});
    entries.push_back(Closes());
    return entries;
}

std::vector<WindowMenu::Entry> WindowMenu::FilterEntries(bool filtering, const Translate& translate) const {
    std::vector<Entry> entries;
    entries.push_back(Opens(kFilterMenuText));
    entries.push_back({false, kFilterMode, kFilterModeText, true, filtering});
    if (filtering) {
        entries.push_back(Separator());
        // The count given to the translation stands for the inner radius. It can carry only one
        // number, so the outer radius is put in afterwards in place of the word OUTER; a
        // translation without that word is kept as it is.
        std::string band = translate(kFilterBandText, radii_.inner);
        if (const size_t at = band.find("OUTER"); at != std::string::npos) band.replace(at, 5, std::to_string(radii_.outer));
        entries.push_back({false, kFilterLowPass, translate(kFilterLowPassText, radii_.radius)});
        entries.push_back({false, kFilterHighPass, translate(kFilterHighPassText, radii_.radius)});
        entries.push_back({false, kFilterBand, band});
        entries.push_back({false, kFilterRadii, kFilterRadiiText});
        entries.push_back({false, kFilterSmooth, kFilterSmoothText, true, filterSmooth_});
        entries.push_back(Separator());
        entries.push_back({false, kFilterClear, kFilterClearText});
    }
    entries.push_back(Closes());
    return entries;
}

// All three radii are checked before anything is stored, so a refusal leaves the old ones whole.
// With inner 4, an outer of 4 is refused and 5 is accepted.
bool WindowMenu::SetRadii(const FilterRadii& radii) {
    const auto inRange = [](int r) { return r >= 0 && r <= kMaxFilterRadius; };
    if (!inRange(radii.radius) || !inRange(radii.inner) || !inRange(radii.outer) || radii.inner >= radii.outer)
        return false;
    radii_ = radii;
    return true;
}

std::string WindowMenu::RadiiSetting() const {
    return std::to_string(radii_.radius) + " " + std::to_string(radii_.inner) + " " + std::to_string(radii_.outer);
}

void WindowMenu::RecallRadii(const std::string& setting) {
    FilterRadii radii;
    char end = 0;
    // The trailing %c catches anything after the third number: "8 4 16" converts three items and
    // is taken, "8 4 16x" converts four and "8 4" two, and both are passed over. SetRadii then
    // applies the range rules, so a bad setting keeps the radii already held.
    if (std::sscanf(setting.c_str(), "%d %d %d%c", &radii.radius, &radii.inner, &radii.outer, &end) == 3)
        SetRadii(radii);
}

void WindowMenu::Recall(const std::string& liveSetting, const std::string& penSetting) {
    // Anything but exactly "1" turns live analysis off, including the empty text that LiveSetting
    // gives for off.
    liveAnalysis_ = liveSetting == "1";
    for (int width : kPenWidths)
        if (penSetting == std::to_string(width)) penWidth_ = width;
}

}  // namespace zintara
