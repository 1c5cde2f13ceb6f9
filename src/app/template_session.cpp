#include "app/template_session.h"

#include <utility>

#include "recognition/template_set_file.h"

namespace zintara {

bool TemplateSession::ClassIsFull(int k) const { return set_.classes[k].ExampleCount() >= kMaxExamplesPerClass; }

ClassNameRefusal TemplateSession::ClassForName(const std::string& name, int& classIndex) const {
    if (!ValidClassName(name)) return ClassNameRefusal::kInvalidName;
    classIndex = set_.Find(name);
    if (classIndex < 0 && set_.classes.size() >= static_cast<size_t>(kMaxClasses))
        return ClassNameRefusal::kTooManyClasses;
    return ClassNameRefusal::kNone;
}

int TemplateSession::Teach(int classIndex, const std::string& newName, const uint8_t* drawing, const uint8_t* spectrum,
                           const int32_t feature[kFeatureCells]) {
    // Room for all of it first: when memory runs short, nothing has changed.
    taughtOrder_.reserve(taughtOrder_.size() + 1);
    if (classIndex < 0) {
        TemplateClass fresh = NewTemplateClass(newName);
        fresh.examples.reserve(1);
        set_.classes.reserve(set_.classes.size() + 1);
        set_.classes.push_back(std::move(fresh));
        classIndex = static_cast<int>(set_.classes.size()) - 1;
    } else {
        set_.classes[classIndex].examples.reserve(set_.classes[classIndex].examples.size() + 1);
    }
    zintara::Teach(set_, classIndex, drawing, spectrum, feature);
    taughtOrder_.push_back(classIndex);
    return classIndex;
}

void TemplateSession::TakeBack() {
    const int k = LastTaughtClass();
    if (k < 0) return;
    taughtOrder_.pop_back();
    TemplateClass& c = set_.classes[k];
    const bool polar = set_.matching == Matching::kPolar;
    if (polar)
        c.maps.pop_back();
    else
        c.examples.pop_back();
    // A polar class is nothing without examples; a block class named like a built-in
    // shape still has the built-in grid.
    if ((polar || c.builtIn < 0) && c.ExampleCount() == 0 && set_.classes.size() > 1) {
        set_.classes.erase(set_.classes.begin() + k);
        for (int& later : taughtOrder_)
            if (later > k) --later;
        if (polar) Retrain(set_, 0);  // the window and spreads without the class
    } else {
        Retrain(set_, k);
    }
}

bool TemplateSession::Unsaved() const { return EncodeTemplateSet(set_) != EncodeTemplateSet(saved_); }

void TemplateSession::Discard() {
    set_ = saved_;
    taughtOrder_.clear();
}

void TemplateSession::UseBuiltIn() {
    set_ = saved_ = BuiltInTemplateSet();
    file_.clear();
    taughtOrder_.clear();
}

bool TemplateSession::Open(const std::string& path, std::string& error) {
    TemplateSet opened;
    if (!ReadTemplateSetFile(path.c_str(), opened, error)) return false;
    set_ = saved_ = std::move(opened);
    file_ = path;
    taughtOrder_.clear();
    return true;
}

WriteFailure TemplateSession::Save(const std::string& path) {
    const WriteFailure failure = WriteTemplateSetFile(path.c_str(), set_);
    if (failure == WriteFailure::kNone) {
        file_ = path;
        saved_ = set_;
    }
    return failure;
}

std::string TemplateSession::RememberedSet() const { return set_.IsBuiltIn() ? std::string() : EncodeTemplateSet(set_); }

bool TemplateSession::Recall(const std::string& rememberedSet, const std::string& file, std::string& error) {
    file_ = file;
    TemplateSet saved;
    std::string unread;
    if (!file.empty() && ReadTemplateSetFile(file.c_str(), saved, unread)) saved_ = std::move(saved);
    if (rememberedSet.empty()) return true;
    TemplateSet set;
    if (!DecodeTemplateSet(rememberedSet, set, error)) return false;
    set_ = std::move(set);
    return true;
}

}  // namespace zintara
