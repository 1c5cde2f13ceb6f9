#include "image/bmp_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "image/blank_image.h"
#include "image/little_endian.h"

namespace zintara {

namespace {

constexpr uint32_t kPixelOffset = 14 + kDibHeaderBytes;

bool WriteAll(int fd, const uint8_t* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

// Mode for the new file: that of the file it replaces, else the usual default.
mode_t ModeFor(const char* path) {
    struct stat st;
    if (::stat(path, &st) == 0) return st.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// Something that is not a plain file (a device, a pipe) is written in place.
bool WriteInPlace(const char* path, const uint8_t* data, size_t size) {
    const int fd = ::open(path, O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = WriteAll(fd, data, size);
    return (::close(fd) == 0) && ok;
}

}  // namespace

void EncodeBmp(const DibHeader& header, const uint8_t* pixels, uint8_t out[kBmpFileBytes]) {
    uint8_t* p = out;
    p[0] = 'B';
    p[1] = 'M';
    WriteU32(p + 2, static_cast<uint32_t>(kBmpFileBytes));
    WriteU32(p + 6, 0);
    WriteU32(p + 10, kPixelOffset);
    p += 14;
    WriteU32(p + 0, kInfoHeaderBytes);
    WriteU32(p + 4, static_cast<uint32_t>(kImageSide));
    WriteU32(p + 8, static_cast<uint32_t>(kImageSide));
    WriteU16(p + 12, 1);
    WriteU16(p + 14, 8);
    WriteU32(p + 16, 0);
    WriteU32(p + 20, header.biSizeImage);
    WriteU32(p + 24, static_cast<uint32_t>(header.biXPelsPerMeter));
    WriteU32(p + 28, static_cast<uint32_t>(header.biYPelsPerMeter));
    WriteU32(p + 32, header.biClrUsed);
    WriteU32(p + 36, header.biClrImportant);
    p += kInfoHeaderBytes;
    std::memcpy(p, header.palette, kPaletteBytes);
    std::memcpy(p + kPaletteBytes, pixels, kImageBytes);
}

bool WriteBmp(const char* path, const DibHeader& header, const uint8_t* pixels) {
    uint8_t file[kBmpFileBytes];
    EncodeBmp(header, pixels, file);

    // Replace the file a link points to, not the link.
    std::string target = path;
    struct stat st;
    if (::lstat(path, &st) == 0 && S_ISLNK(st.st_mode)) {
        char* resolved = ::realpath(path, nullptr);
        if (resolved) {
            target = resolved;
            std::free(resolved);
        }
    }
    if (::stat(target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return WriteInPlace(target.c_str(), file, sizeof file);

    std::string temp = target + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return false;
    bool ok = ::fchmod(fd, ModeFor(target.c_str())) == 0 && WriteAll(fd, file, sizeof file) &&
              ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) ::unlink(temp.c_str());
    return ok;
}

bool WriteGreyBmp(const char* path, const uint8_t* pixels) {
    DibHeader header;
    WriteBlankHeader(header);
    return WriteBmp(path, header, pixels);
}

}  // namespace zintara
