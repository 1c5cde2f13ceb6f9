/*
 * Keeps the template set in use together with the state it was last saved or opened in, and lets
 * examples be taught and taken back. set_ is the working copy and saved_ the one Unsaved and
 * Discard compare with or return to; file_ and named_ say where the set came from. taughtOrder_
 * holds the class of each example taught, newest last, and must stay in step with set_. Opening
 * reads into a local set first, so a refusal leaves the session unchanged.
 */
#include "app/template_session.h"

#include <utility>

#include "recognition/matcher.h"
#include "recognition/named_sets.h"
#include "recognition/template_set_file.h"

namespace zintara {

bool TemplateSession::ClassIsFull(int k) const { return set_.classes[k].ExampleCount() >= kMaxExamplesPerClass; }

// An invalid name leaves classIndex untouched. A known name gives its index even when the set is
// full; a new name gives a negative index, which Teach takes as a request for a new class.
ClassNameRefusal TemplateSession::ClassForName(const std::string& name, int& classIndex) const {
    if (!ValidClassName(name)) return ClassNameRefusal::kInvalidName;
    classIndex = set_.Find(name);
    if (classIndex < 0 && set_.classes.size() >= static_cast<size_t>(kMaxClasses))
        return ClassNameRefusal::kTooManyClasses;
    return ClassNameRefusal::kNone;
}

int TemplateSession::Teach(int classIndex, const std::string& newName, const uint8_t* drawing, const uint8_t* spectrum,
                           const int32_t feature[kFeatureCells], int* twin) {
    // Room for all of it first: when memory runs short, nothing has changed.
    taughtOrder_.reserve(taughtOrder_.size() + 1);
    if (classIndex < 0) {
        TemplateClass fresh = NewTemplateClass(newName);
        fresh.blockExamples.reserve(1);
        fresh.maps.reserve(1);
        set_.classes.reserve(set_.classes.size() + 1);
        set_.classes.push_back(std::move(fresh));
        classIndex = static_cast<int>(set_.classes.size()) - 1;
    } else {
        TemplateClass& c = set_.classes[classIndex];
        c.blockExamples.reserve(c.blockExamples.size() + 1);
        c.maps.reserve(c.maps.size() + 1);
    }
    DrawingMeasures measures;
    measures.drawing = drawing;
    measures.spectrum = spectrum;
    measures.feature = feature;
    // A result of 0 or more names an earlier example that matches this one. Nothing is then
    // retrained or added to taughtOrder_, so TakeBack cannot remove an example that was not added.
    const int earlier = TeachExample(set_, classIndex, measures);
    if (twin) *twin = earlier;
    if (earlier >= 0) return classIndex;  // the set is as it was
    Retrain(set_, classIndex);
    taughtOrder_.push_back(classIndex);
    return classIndex;
}

void TemplateSession::TakeBack() {
    const int k = LastTaughtClass();
    if (k < 0) return;
    taughtOrder_.pop_back();
    const size_t classes = set_.classes.size();
    TakeBackLastExample(set_, k);
    // Indices above the removed class move down by one. If class 2 goes, a remaining order of 0, 3
    // becomes 0, 2.
    if (set_.classes.size() < classes)  // the class it alone made went with it
        for (int& later : taughtOrder_)
            if (later > k) --later;
}

// Compares the encoded contents and keeps no flag, so changes that cancel out leave nothing
// unsaved.
bool TemplateSession::Unsaved() const { return EncodeTemplateSet(set_) != EncodeTemplateSet(saved_); }

void TemplateSession::Discard() {
    set_ = saved_;
    taughtOrder_.clear();
}

void TemplateSession::UseBuiltIn() {
    set_ = saved_ = BuiltInTemplateSet();
    file_.clear();
    named_.clear();
    taughtOrder_.clear();
}

// Names of sets that come with the program begin with a colon; anything else is refused before a
// lookup is tried.
Refusal TemplateSession::UseNamed(const std::string& name) {
    if (name.empty() || name[0] != ':')
        return Refusal{Reason::kNoSuchFile, "not the name of a set that comes with the program"};
    TemplateSet named;
    if (Refusal refusal = OpenTemplateSet(name, named); refusal.reason != Reason::kNone) return refusal;
    set_ = saved_ = std::move(named);
    file_.clear();
    named_ = name;
    taughtOrder_.clear();
    return Refusal{};
}

Refusal TemplateSession::Open(const std::string& path) {
    TemplateSet opened;
    if (Refusal refusal = ReadTemplateSetFile(path.c_str(), opened); refusal.reason != Reason::kNone) return refusal;
    set_ = saved_ = std::move(opened);
    file_ = path;
    named_.clear();
    taughtOrder_.clear();
    return Refusal{};
}

// After a failed write, file_ and saved_ stay as they were, so the changes still count as unsaved.
// taughtOrder_ is kept on success too, so examples can be taken back after saving.
Reason TemplateSession::Save(const std::string& path) {
    const Reason failure = WriteTemplateSetFile(path.c_str(), set_);
    if (failure == Reason::kNone) {
        file_ = path;
        saved_ = set_;
        named_.clear();  // a set of its own now, kept whole
    }
    return failure;
}

// Gives the text that Recall reads: empty for the built-in set, a name with a colon for an
// unchanged named set, otherwise the whole set encoded.
std::string TemplateSession::RememberedSet() const {
    if (set_.IsBuiltIn()) return std::string();
    // Everything taught since has been taken back: the set is the named one again.
    if (!named_.empty() && taughtOrder_.empty()) return named_;
    return EncodeTemplateSet(set_);
}

Refusal TemplateSession::Recall(const std::string& rememberedSet, const std::string& file) {
    file_ = file;
    TemplateSet saved;
    // The file only supplies the state to compare with, not the set in use. If it cannot be read,
    // saved_ keeps its value while file_ still holds the path.
    if (!file.empty() && ReadTemplateSetFile(file.c_str(), saved).reason == Reason::kNone) saved_ = std::move(saved);
    if (rememberedSet.empty()) return Refusal{};
    TemplateSet set;
    const bool named = rememberedSet[0] == ':';
    // Decoded into a local set, so a refusal leaves set_ and named_ alone, though file_ and saved_
    // may have changed above.
    if (Refusal refusal = named ? OpenTemplateSet(rememberedSet, set) : DecodeTemplateSet(rememberedSet, set);
        refusal.reason != Reason::kNone)
        return refusal;
    // Copied before set is moved from on the next line. With this, a recalled named set does not
    // count as unsaved.
    if (named && file.empty()) saved_ = set;  // as it comes with the program
    set_ = std::move(set);
    named_ = named ? rememberedSet : std::string();
    return Refusal{};
}

}  // namespace zintara
