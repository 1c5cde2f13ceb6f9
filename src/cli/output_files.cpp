/*
 * Turns the paths of a command into file identities and stops the command with a usage error when
 * an output coincides with another output or with an input. The paths are gathered per command
 * first, leaving out outputs that are not files, then each output is compared with the outputs
 * before it and with the inputs. A command without an output file passes before the file system is
 * asked anything.
 */
#include "cli/output_files.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <variant>
#include <vector>

#include "base/printable_text.h"

namespace zintara::cli {

namespace {

// The path is borrowed from the command's options, so a Named must not outlive them.
struct Named {
    std::string what;  // the option, or "the input"
    const std::string* path;
};

// What tells one file from another: its device and inode, else its resolved path.
struct Identity {
    bool exists = false;
    dev_t device = 0;
    ino_t inode = 0;
    std::filesystem::path path;

    explicit Identity(const std::string& name) {
        struct stat st;
        // stat follows links, so a link and its target give the same device and inode, as do two
        // hard links to one file.
        if (::stat(name.c_str(), &st) == 0) {
            exists = true;
            device = st.st_dev;
            inode = st.st_ino;
            return;
        }
        std::error_code error;
        // Nothing could be found under this name, as is usual for a new output. Normalizing first
        // turns "a/../out.bmp" into "out.bmp" even when there is no folder "a"; weakly_canonical
        // below then resolves links in the part of the path that exists.
        path = std::filesystem::path(name).lexically_normal();
        const std::filesystem::path absolute = std::filesystem::absolute(path, error);
        if (error) return;  // no working folder: the names alone
        const std::filesystem::path resolved = std::filesystem::weakly_canonical(absolute, error);
        path = error ? absolute.lexically_normal() : resolved;
    }
    bool operator==(const Identity& other) const {
        // The two kinds hold different fields, so they are never compared with each other. An
        // inode number is unique only within its device, hence both are needed.
        if (exists != other.exists) return false;
        return exists ? device == other.device && inode == other.inode : path == other.path;
    }
};

// An empty name is an option that was not given.
bool IsFile(const std::string& name) { return !name.empty() && name != "-" && name.front() != ':'; }

}  // namespace

std::optional<int> CheckOutputFiles(const CommandLine& command) {
    std::string name;
    std::vector<Named> outputs;
    std::vector<const std::string*> inputs;
    if (const auto* analyze = std::get_if<AnalyzeOptions>(&command)) {
        for (const Named& output :
             {Named{"--spectrum-out", &analyze->spectrumOut}, Named{"--view-out", &analyze->viewOut},
              Named{"--filtered-out", &analyze->filter.filteredOut}, Named{"--mask-out", &analyze->filter.maskOut},
              Named{"--import-out", &analyze->importOut}})
            if (IsFile(*output.path)) outputs.push_back(output);
        // Inputs go in unfiltered; IsFile sorts out empty names and standard input when they are
        // compared.
        for (const std::string& file : analyze->files) inputs.push_back(&file);
        inputs.push_back(&analyze->templatesPath);
        inputs.push_back(&analyze->filter.maskFile);
    } else if (const auto* train = std::get_if<TrainOptions>(&command)) {
        name = "train";
        if (IsFile(train->out)) outputs.push_back(Named{"--out", &train->out});
        // Element 0 of a group is the class name, so the files start at 1.
        for (const auto& group : train->classes)
            for (size_t i = 1; i < group.size(); ++i) inputs.push_back(&group[i]);
    }
    if (outputs.empty()) return std::nullopt;

    std::vector<Identity> seen;
    for (size_t k = 0; k < outputs.size(); ++k) {
        const Identity output(*outputs[k].path);
        // seen[j] belongs to outputs[j], because each output that passes is appended in order.
        for (size_t j = 0; j < k; ++j)
            if (seen[j] == output)
                return UsageError(name, outputs[j].what + " '" + PrintableText(*outputs[j].path) + "' and " +
                                               outputs[k].what + " '" + PrintableText(*outputs[k].path) +
                                               "' are the same file");
        for (const std::string* input : inputs)
            if (IsFile(*input) && Identity(*input) == output)
                return UsageError(name, outputs[k].what + " '" + PrintableText(*outputs[k].path) +
                                               "' is the same file as the input '" + PrintableText(*input) + "'");
        seen.push_back(output);
    }
    return std::nullopt;
}

}  // namespace zintara::cli
