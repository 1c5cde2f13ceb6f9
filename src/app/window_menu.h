#pragma once

// The window menu's entries below the about box's: teaching the set in use and the
// set's files, live analysis and the pen's width; and which command a chosen entry
// gives. Live analysis and the pen width are kept here, and what the settings keep of
// them. No window involved: the dialog appends the entries and acts on the command.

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
    static constexpr uint32_t kLiveAnalysis = 0x220;
    static constexpr uint32_t kPenFirst = 0x230;  // + index into kPenWidths

    enum class Command { kNone, kTeach, kTeachNew, kTakeBack, kUseBuiltIn, kOpenSet, kSaveSet, kLiveAnalysis, kPenWidth };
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
    };
    // The entries for the set in use, in menu order; `translate` gives the texts that
    // are filled in, the others are handed on as they are. Taking back is greyed
    // when nothing was taught.
    std::vector<Entry> Entries(const TemplateSet& set, bool canTakeBack, const Translate& translate) const;

    bool LiveAnalysis() const { return liveAnalysis_; }
    void ToggleLiveAnalysis() { liveAnalysis_ = !liveAnalysis_; }
    int PenWidth() const { return penWidth_; }
    void SetPenWidth(int width) { penWidth_ = width; }

    // What the settings keep, and both taken back (a pen width not on the menu is
    // passed over).
    std::string LiveSetting() const { return liveAnalysis_ ? "1" : ""; }
    std::string PenSetting() const { return std::to_string(penWidth_); }
    void Recall(const std::string& liveSetting, const std::string& penSetting);

private:
    bool liveAnalysis_ = false;
    int penWidth_ = 4;
};

}  // namespace zintara
