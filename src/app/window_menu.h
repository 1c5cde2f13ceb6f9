#pragma once

// The window menu's entries below the about box's: teaching the set in use and the
// set's files, live analysis and the pen's width, the filter mode and its presets; and
// which command a chosen entry gives. Live analysis, the pen width and the presets'
// edge are kept here, and what the settings keep of the first two. No window involved: the dialog appends the entries and acts on the command.

#include <cstdint>
#include <string>
#include <vector>

#include "app/text_fill.h"
#include "recognition/template_set.h"

namespace zintara {

class WindowMenu {
public:
    static constexpr uint32_t kTeachFirst = 0x200;  // + class index
    static constexpr uint32_t kTeachNew = 0x210;
    static constexpr uint32_t kTakeBack = 0x211;
    static constexpr uint32_t kUseBuiltIn = 0x212;
    static constexpr uint32_t kOpenSet = 0x213;
    static constexpr uint32_t kSaveSet = 0x214;
    static constexpr uint32_t kUseDrawn = 0x215;
    static constexpr uint32_t kLiveAnalysis = 0x220;
    static constexpr uint32_t kPenFirst = 0x230;  // + index into kPenWidths
    static constexpr uint32_t kFilterMode = 0x260;
    static constexpr uint32_t kFilterLowPass = 0x261;
    static constexpr uint32_t kFilterHighPass = 0x262;
    static constexpr uint32_t kFilterBand = 0x263;
    static constexpr uint32_t kFilterSmooth = 0x264;
    static constexpr uint32_t kFilterClear = 0x265;
    static constexpr uint32_t kFilterRadii = 0x266;

    enum class Command {
        kNone, kTeach, kTeachNew, kTakeBack, kUseBuiltIn, kUseDrawn, kOpenSet, kSaveSet, kLiveAnalysis, kPenWidth,
        kFilterMode, kFilterLowPass, kFilterHighPass, kFilterBand, kFilterSmooth, kFilterClear, kFilterRadii
    };
    struct Choice {
        Command command = Command::kNone;  // kNone: not one of this menu's
        int index = 0;                     // kTeach: the class; kPenWidth: the width
    };
    static Choice Decode(uint32_t id);

    struct Entry {
        bool separator = false;
        uint32_t id = 0;
        std::string text;
        bool checkable = false;
        bool checked = false;
        bool exclusive = false;  // one of a radio group
        bool enabled = true;
        // A submenu's beginning (text: its title; programText: whether it is one to
        // translate) or its end.
        bool opensGroup = false, closesGroup = false;
        bool programText = true;
    };
    // More classes than this are taught from submenus of kClassesPerGroup each, so
    // that no level of the menu outgrows a small screen.
    static constexpr size_t kFlatClasses = 10;
    static constexpr size_t kClassesPerGroup = 8;
    // The submenus for the set in use, in menu order: live analysis and the pen, the
    // template sets, teaching. `translate` gives the texts that are filled in, the
    // others are handed on as they are. Taking back is greyed when nothing was taught.
    std::vector<Entry> Entries(const TemplateSet& set, bool canTakeBack, const Translate& translate) const;
    // The filter's submenu: the mode's entry, and while `filtering` its presets and
    // the clearing.
    std::vector<Entry> FilterEntries(bool filtering, const Translate& translate) const;

    bool LiveAnalysis() const { return liveAnalysis_; }
    void ToggleLiveAnalysis() { liveAnalysis_ = !liveAnalysis_; }
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int width) { penWidth_ = width; }
    // Whether the filter presets have smooth edges.
    bool FilterSmooth() const { return filterSmooth_; }
    void ToggleFilterSmooth() { filterSmooth_ = !filterSmooth_; }
    // The presets' radii in frequency cells: low-pass and high-pass, and the band's
    // inner and outer (inner below outer); kept between runs as "R INNER OUTER".
    struct FilterRadii {
        int radius = 8, inner = 4, outer = 16;
        bool operator==(const FilterRadii&) const = default;
    };
    static constexpr int kMaxFilterRadius = 91;  // past the spectrum's corners
    const FilterRadii& Radii() const { return radii_; }
    // False, and nothing changed, for radii out of range or a band not inner < outer.
    bool SetRadii(const FilterRadii& radii);
    std::string RadiiSetting() const;
    void RecallRadii(const std::string& setting);

    // What the settings keep, and both taken back (a pen width not on the menu is
    // passed over).
    std::string LiveSetting() const { return liveAnalysis_ ? "1" : ""; }
    std::string PenSetting() const { return std::to_string(penWidth_); }
    void Recall(const std::string& liveSetting, const std::string& penSetting);

private:
    bool liveAnalysis_ = false;
    int penWidth_ = 4;
    bool filterSmooth_ = false;
    FilterRadii radii_;
};

}  // namespace zintara
