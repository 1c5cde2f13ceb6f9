// Arbitrary bytes as a template set file reached by its name, as the analyzer and the
// window open one: the first byte picks what the name is (a regular file, a link to
// one, a FIFO, a directory, a file past the size cap, a missing file, a link loop, a
// name of the sets that come with the program). A regular file within the cap must
// read exactly as its bytes decode; anything else is refused at once, with a reason,
// and the set in use is left as it was. Reading costs what a set's reading may.

#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "heap_peak.h"
#include "recognition/named_sets.h"
#include "recognition/template_set.h"
#include "recognition/template_set_file.h"
#include "fuzz_check.h"

namespace {

const std::string& Folder() {
    static const std::string folder = [] {
        char name[] = "/tmp/zintara-fuzz-set-XXXXXX";
        Check(::mkdtemp(name) != nullptr);
        const std::string made = name;
        Check(::mkfifo((made + "/fifo").c_str(), 0600) == 0);
        Check(::mkdir((made + "/folder").c_str(), 0700) == 0);
        Check(::symlink("loop-b", (made + "/loop-a").c_str()) == 0);
        Check(::symlink("loop-a", (made + "/loop-b").c_str()) == 0);
        Check(::symlink("set.json", (made + "/link.json").c_str()) == 0);
        return made;
    }();
    return folder;
}

bool WriteAll(const std::string& path, const uint8_t* data, size_t size, size_t length) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    const bool written = std::fwrite(data, 1, size, file) == size;
    const bool closed = std::fclose(file) == 0;
    return written && closed && ::truncate(path.c_str(), static_cast<off_t>(length)) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zintara;
    if (size == 0) return 0;
    const std::string& folder = Folder();
    const uint8_t kind = data[0] % 8;
    ++data, --size;
    const std::string set = folder + "/set.json";
    // Past the cap by a sparse tail, the bytes in front as they are.
    const size_t length = kind == 4 ? kMaxTemplateSetFileBytes + 1 : size;
    Check(WriteAll(set, data, size, length));
    static const char* const kNames[] = {"set.json", "link.json", "fifo", "folder", "set.json", "missing.json",
                                         "loop-a"};
    std::string name = kind < 7 ? folder + "/" + kNames[kind] : ":" + std::string(data, data + (size < 16 ? size : 16));

    TemplateSet opened = BuiltInTemplateSet();
    std::string error;
    bool read = false;
    Check(fuzz::HeapPeak::Of([&] { read = Accepted(OpenTemplateSet(name, opened), error); }) <= fuzz::SetReadingBudget(size));
    if (kind <= 1) {
        TemplateSet decoded = BuiltInTemplateSet();
        std::string decodeError;
        const bool decodes = Accepted(DecodeTemplateSet(std::string(data, data + size), decoded), decodeError);
        Check(read == decodes);
        if (read) Check(EncodeTemplateSet(opened) == EncodeTemplateSet(decoded));
        if (!read) Check(error == decodeError);
    } else if (kind < 7) {
        Check(!read);
    }
    if (!read) Check(opened.IsBuiltIn() && !error.empty());
    return 0;
}
