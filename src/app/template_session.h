#pragma once

// The template set the window works with: the set in use (the built-in one until the
// user teaches or opens another), the file it came from or was saved to, and the order
// in which examples were taught, so the last can be taken back. Teaching, taking back,
// opening, saving and what the settings keep of it between runs; no window involved.

#include <cstdint>
#include <string>
#include <vector>

#include "base/atomic_write.h"
#include "recognition/shape_templates.h"
#include "recognition/template_set.h"

namespace zintara {

// Why a drawing cannot be taught under a name.
enum class ClassNameRefusal { kNone, kInvalidName, kTooManyClasses };

class TemplateSession {
public:
    const TemplateSet& Set() const { return set_; }
    const std::string& File() const { return file_; }

    // Class k holds as many examples as a class may.
    bool ClassIsFull(int k) const;
    // The class a drawing taught under `name` joins: one of that name, or -1 for a new
    // one; or why there can be none.
    ClassNameRefusal ClassForName(const std::string& name, int& classIndex) const;
    // The drawing (its pixels, spectrum and feature grid) as one more example of class
    // k, or of a new class `newName` when k is -1, in the set's own way of matching; the
    // class is trained again. Gives the class's index. The class must not be full. A
    // drawing that gives the class the same example as an earlier one is not taught
    // again (TeachExample): `twin`, when given, is then that example's index, else -1.
    int Teach(int classIndex, const std::string& newName, const uint8_t* drawing, const uint8_t* spectrum,
              const int32_t feature[kFeatureCells], int* twin = nullptr);
    // The class of the example taught last, or -1 when there is none to take back.
    int LastTaughtClass() const { return taughtOrder_.empty() ? -1 : taughtOrder_.back(); }
    // Takes that example back; a class it alone made goes with it.
    void TakeBack();

    // The set in use differs from the one last opened or saved (the built-in one when
    // none was), and Discard goes back to that one.
    bool Unsaved() const;
    void Discard();

    void UseBuiltIn();
    // A set that comes with the program (":drawn"), by its name; refused when there is
    // none of that name: the set in use stays.
    Refusal UseNamed(const std::string& name);
    // A refused file leaves the set in use as it was.
    Refusal Open(const std::string& path);
    // The set written to the file, which becomes its file.
    Reason Save(const std::string& path);

    // What the settings keep: the set as its file holds it (nothing for the built-in
    // set, the name for a set that comes with the program while nothing is taught
    // into it) and its file. Recall takes both back under a set file's rules; a set that
    // does not read leaves the set in use as it was and is refused. The file, when it
    // still reads, is the set as last saved.
    std::string RememberedSet() const;
    Refusal Recall(const std::string& rememberedSet, const std::string& file);

private:
    TemplateSet set_ = BuiltInTemplateSet();
    std::string file_;
    TemplateSet saved_ = BuiltInTemplateSet();  // as last opened or saved
    std::string named_;  // the name of the set that comes with the program it began as, or empty
    std::vector<int> taughtOrder_;  // the class of each example taught, oldest first
};

}  // namespace zintara
