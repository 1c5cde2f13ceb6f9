/*
 * Keeps a short list of file paths, newest first, and turns it into the text of one setting and
 * back. A path is made absolute before it is compared, so different spellings of it become one
 * entry. Decoding keeps the order of the lines, which is how the newest stays in front from run to
 * run.
 */
#include "app/recent_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace zintara {

namespace {

constexpr const char kDrawingTag[] = "drawing:";
constexpr const char kSetTag[] = "set:";

// The path from the root, as given otherwise: "." and ".." taken out, links kept.
std::string AbsolutePath(const std::string& path) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

bool Gone(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // This follows links, so a link whose target is gone counts as gone; a folder that may not be
    // read gives another type, and the entry stays.
    return status.type() == std::filesystem::file_type::not_found;
}

bool StartsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

}  // namespace

RecentFiles RecentFiles::Decode(const std::string& text) {
    RecentFiles recent;
    size_t start = 0;
    while (start < text.size() && recent.entries_.size() < kMaxEntries) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        // After the last line this is past the text's end, which ends the loop: in "set:/a" end is
        // 6 and start becomes 7.
        start = end + 1;
        for (const auto& [tag, kind] : {std::pair{kDrawingTag, Kind::kDrawing}, std::pair{kSetTag, Kind::kTemplateSet}}) {
            const std::string prefix = tag;
            if (StartsWith(line, prefix) && line.size() > prefix.size()) {
                const Entry entry{kind, line.substr(prefix.size())};
                // The first mention wins, being the newer; the kind is compared too, so one path
                // may stand under both tags.
                if (std::find(recent.entries_.begin(), recent.entries_.end(), entry) == recent.entries_.end())
                    recent.entries_.push_back(entry);
            }
        }
    }
    return recent;
}

std::string RecentFiles::Encode() const {
    std::string text;
    for (const Entry& entry : entries_) {
        if (!text.empty()) text += '\n';
        text += (entry.kind == Kind::kDrawing ? kDrawingTag : kSetTag) + entry.path;
    }
    return text;
}

void RecentFiles::Add(Kind kind, const std::string& path) {
    // A name with a line break would not read back as itself.
    if (path.empty() || path.find('\n') != std::string::npos) return;
    const std::string absolute = AbsolutePath(path);
    // Taken out before the insertion, so adding a listed file again to a full list pushes no other
    // out: 8 become 7, then 8.
    Remove({kind, absolute});
    entries_.insert(entries_.begin(), {kind, absolute});
    if (entries_.size() > kMaxEntries) entries_.resize(kMaxEntries);
}

bool RecentFiles::DropMissing() {
    const size_t before = entries_.size();
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const Entry& e) { return Gone(e.path); }),
                   entries_.end());
    // True tells the caller that the stored setting needs writing again.
    return entries_.size() != before;
}

void RecentFiles::Remove(const Entry& entry) {
    entries_.erase(std::remove(entries_.begin(), entries_.end(), entry), entries_.end());
}

}  // namespace zintara
