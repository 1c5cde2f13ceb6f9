#pragma once

// The files the user opened or saved last, newest first, drawings and template sets
// apart, kept between runs as one setting.

#include <cstddef>
#include <string>
#include <vector>

namespace zintara {

class RecentFiles {
public:
    enum class Kind { kDrawing, kTemplateSet };
    struct Entry {
        Kind kind;
        std::string path;
        bool operator==(const Entry&) const = default;
    };
    static constexpr size_t kMaxEntries = 8;

    // From the setting's text: one "drawing:PATH" or "set:PATH" a line; anything
    // else is passed over.
    static RecentFiles Decode(const std::string& text);
    std::string Encode() const;

    // The file goes first, by its absolute path (a relative one is taken from the
    // current folder); an older mention of it goes, and so does the oldest past
    // kMaxEntries.
    void Add(Kind kind, const std::string& path);
    // Takes out the entries whose file is gone (a name that finds nothing; a file
    // that cannot be looked at stays). Whether any went.
    bool DropMissing();
    void Remove(const Entry& entry);

    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace zintara
