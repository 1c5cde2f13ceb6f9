/*
 * Turns folders named on the command line into the picture files beneath them, for the analysis,
 * train and evaluate alike. ExpandCommandFolders picks out the command's file list and
 * ExpandFolderNames prints what went wrong. ExpandFolders then decides name by name, and AddFolder
 * has Walk gather one folder's files before sorting them. Problems travel as lines of text beside
 * the files, so one bad folder does not stop the others from being read. It has to run on options
 * already parsed, since the lists and the -r flag come from there.
 */
#include "cli/folder_files.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <variant>

#include "base/file_read.h"
#include "base/printable_text.h"
#include "image/picture_format.h"

namespace zintara::cli {

namespace fs = std::filesystem;

namespace {

// The reason in the analyzer's plain words.
std::string Why(const std::error_code& error) {
    if (error == std::errc::permission_denied) return "permission denied";
    if (error == std::errc::no_such_file_or_directory) return "no such file";
    std::string text = error.message();
    // Only an ASCII capital is changed, so the system's "Not a directory" reads on inside the
    // brackets as "not a directory".
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z') text[0] = static_cast<char>(text[0] - 'A' + 'a');
    return text;
}

bool Hidden(const fs::path& path) {
    const std::string name = path.filename().string();
    return !name.empty() && name[0] == '.';
}

// Whether the file's first bytes make it a picture of the kind asked for. A file that
// cannot be read is kept: naming it gives its refusal, as naming it by hand would.
bool IsPicture(const fs::path& path, FolderPictures kind) {
    ReadableFile file;
    if (OpenRegularFile(path.c_str(), file) != Reason::kNone) return true;
    uint8_t head[8] = {};
    // A file shorter than 8 bytes gives a smaller n, and the format is judged on those n bytes
    // alone.
    const size_t n = ReadFully(file.Descriptor(), head, sizeof head, 0);
    const PictureFormat format = DetectPictureFormat(head, n);
    return kind == FolderPictures::kAny ? format != PictureFormat::kUnknown : format == PictureFormat::kBmp;
}

// Whether `path` lies strictly inside `root`, both canonical.
bool Inside(const fs::path& path, const fs::path& root) {
    const std::string p = path.string(), r = root.string();
    // The root folder already ends in its slash, so the test below would look for a second one and
    // find no file inside.
    if (r == "/") return p.size() > 1;
    // The slash after the prefix keeps /a/bc from counting as inside /a/b. The size test comes
    // first so that the index stays in range.
    return p.size() > r.size() && p.compare(0, r.size(), r) == 0 && p[r.size()] == '/';
}

std::string Joined(const std::string& folder, const std::string& relative) {
    // "pics" and "pics/" both give "pics/a.bmp". The folder keeps the spelling the user typed, not
    // its canonical path.
    return !folder.empty() && folder.back() == '/' ? folder + relative : folder + "/" + relative;
}

// Adds the pictures under `folder` (relative to the tree's root) to `found`; a folder
// that cannot be listed is a problem, and the walk goes on without it.
void Walk(const fs::path& root, const fs::path& relative, const std::string& shown, FolderPictures kind,
          std::vector<std::string>& found, std::vector<std::string>& problems) {
    std::error_code error;
    fs::directory_iterator it(root / relative, error), end;
    // A failed increment also ends the loop, and its error is reported below just like a folder
    // that would not open.
    for (; !error && it != end; it.increment(error)) {
        const fs::directory_entry& entry = *it;
        if (Hidden(entry.path())) continue;
        const fs::path inTree = relative / entry.path().filename();
        // Kept apart from `error`, so that one entry whose type cannot be told is passed over
        // without ending the whole listing.
        std::error_code kindError;
        // Links must be tested first: is_directory and is_regular_file follow them, so a link to a
        // parent folder would otherwise be walked round and round.
        if (entry.is_symlink(kindError)) {
            // Only to a file inside the tree: a link to a folder is never walked.
            const fs::path target = fs::canonical(entry.path(), kindError);
            if (kindError || !Inside(target, root) || !fs::is_regular_file(target, kindError)) continue;
        } else if (entry.is_directory(kindError)) {
            Walk(root, inTree, shown, kind, found, problems);
            continue;
        } else if (!entry.is_regular_file(kindError)) {
            continue;
        }
        // A link is listed under its own path, not its target's, so a file and a link to it in the
        // same tree both appear.
        if (IsPicture(entry.path(), kind)) found.push_back(Joined(shown, inTree.string()));
    }
    if (error)
        problems.push_back(PrintableText(relative.empty() ? shown : Joined(shown, relative.string())) +
                           ": cannot read the folder (" + Why(error) + ")");
}

void AddFolder(const std::string& folder, FolderPictures kind, std::vector<std::string>& files,
               std::vector<std::string>& problems) {
    std::error_code error;
    // Inside compares canonical link targets with this path, so the root has to be canonical too.
    // The typed `folder` goes along only for the names shown.
    const fs::path root = fs::canonical(folder, error);
    if (error) {
        problems.push_back(PrintableText(folder) + ": cannot read the folder (" + Why(error) + ")");
        return;
    }
    std::vector<std::string> found;
    // If the walk already reported a folder it could not read, the line about holding no pictures
    // is left out, as it might not be true.
    const size_t problemsBefore = problems.size();
    Walk(root, fs::path(), folder, kind, found, problems);
    if (found.empty() && problems.size() == problemsBefore) {
        problems.push_back(PrintableText(folder) + (kind == FolderPictures::kAny ? ": holds no PNG, JPEG or BMP file"
                                                                 : ": holds no BMP file"));
        return;
    }
    // Sorting happens before the files join the list, so each folder's files are in order among
    // themselves while the folders keep their command-line order.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
}

}  // namespace

std::vector<std::string> ExpandFolders(const std::vector<std::string>& names, FolderPictures kind,
                                       std::vector<std::string>& problems) {
    std::vector<std::string> files;
    for (const std::string& name : names) {
        std::error_code error;
        // "-" stays standard input even if a folder has that name. An error here counts as "not a
        // folder", which leaves the name in the list.
        if (name != "-" && fs::is_directory(name, error))
            AddFolder(name, kind, files, problems);
        else
            files.push_back(name);
    }
    return files;
}

void ExpandFolderNames(std::vector<std::string>& files, PictureInput& input) {
    if (!input.recursive) return;
    std::vector<std::string> problems;
    files = ExpandFolders(files, input.import ? FolderPictures::kAny : FolderPictures::kBmp, problems);
    for (const std::string& problem : problems) std::fprintf(stderr, "zintara-analyze: %s\n", problem.c_str());
    if (!problems.empty()) input.folderRefused = true;
}

std::optional<int> ExpandCommandFolders(CommandLine& command) {
    if (auto* analyze = std::get_if<AnalyzeOptions>(&command)) {
        if (!analyze->input.recursive) return std::nullopt;
        ExpandFolderNames(analyze->files, analyze->input);
        if (analyze->files.empty()) return kExitRefused;
        // ParseOptions made this check on the names as typed; one folder may since have become
        // many files, so it is made again.
        return CheckOneFileOutputs(*analyze);
    }
    if (auto* train = std::get_if<TrainOptions>(&command)) {
        if (!train->input.recursive) return std::nullopt;
        for (auto& group : train->classes) {
            // The group's first entry is the class name, which must not be expanded as if it were
            // a folder. The resize below keeps it and drops the old drawings.
            std::vector<std::string> files(group.begin() + 1, group.end());
            ExpandFolderNames(files, train->input);
            group.resize(1);
            group.insert(group.end(), files.begin(), files.end());
        }
        // Tested after the loop so that the problems of every class are printed first. Unlike the
        // analysis, train stops even if other drawings were found.
        if (train->input.folderRefused) return kExitRefused;
        return std::nullopt;
    }
    auto& evaluate = std::get<EvaluateOptions>(command);
    // The file list is empty here when --leave-one-out was given; that is no refusal, so the
    // command goes on.
    if (!evaluate.input.recursive || evaluate.files.empty()) return std::nullopt;
    ExpandFolderNames(evaluate.files, evaluate.input);
    if (evaluate.files.empty()) return kExitRefused;
    return std::nullopt;
}

}  // namespace zintara::cli
