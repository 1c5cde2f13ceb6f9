/*
 * Checks how BMP pictures are made, read and written, by building files byte by byte in a
 * temporary directory and comparing what comes back. Most tests share a fixture that starts from a
 * recognisable previous image, so a refused file can be shown to have left both the header and the
 * pixels alone. Reading is tried with broken, oversized, special and unreadable files, and with
 * allocations or descriptors running out. Writing is tried through links, into places that refuse
 * it, and in child processes ended by signals. Several tests change state of the whole process,
 * such as the failing allocation, the descriptor limit, the signal handlers and the temporary file
 * mode, and put it back before they end.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <random>

#include <cstring>
#include <memory>

#include "bmp_fixture.h"
#include "image/blank_image.h"
#include "image/bmp_reader.h"
#include "image/bmp_writer.h"
#include "image/open_image.h"
#include "base/allocation.h"

namespace zintara {
namespace {

using testing::BmpLayout;
using testing::BuildBmp;

// A new image has the plain 40-byte information header, a grey ramp as its palette and pixels that
// are all 0.
TEST(BlankImage, HeaderRampAndBlackPixels) {
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    ASSERT_TRUE(MakeBlankImage(header, pixels));
    EXPECT_EQ(header->biSize, 40u);
    EXPECT_EQ(header->biWidth, 128);
    EXPECT_EQ(header->biHeight, 128);
    EXPECT_EQ(header->biPlanes, 1);
    EXPECT_EQ(header->biBitCount, 8);
    // Fields joined by OR give 0 exactly when each of them is 0, so one comparison covers all
    // four. The two resolution fields are compared apart from these, against a signed 0.
    EXPECT_EQ(header->biCompression | header->biSizeImage | header->biClrUsed |
                  header->biClrImportant,
              0u);
    EXPECT_EQ(header->biXPelsPerMeter | header->biYPelsPerMeter, 0);
    for (int i = 0; i < 256; ++i) {
        const RgbQuad& q = header->palette[i];
        ASSERT_TRUE(q.rgbBlue == i && q.rgbGreen == i && q.rgbRed == i && q.rgbReserved == 0);
    }
    for (int i = 0; i < kImageBytes; ++i) ASSERT_EQ(pixels[i], 0);
}

// The argument counts allocations from the call on, so 1 fails the first one and 2 the second. The
// slots are filled in that order: when the second fails, the header is already in its slot while
// the pixels stay empty, so a caller has to look at the result and not at the header alone.
TEST(BlankImage, AllocationFailures) {
    std::unique_ptr<DibHeader> header;
    std::unique_ptr<uint8_t[]> pixels;
    FailNthAllocation(1);  // the header block
    EXPECT_FALSE(MakeBlankImage(header, pixels));
    EXPECT_FALSE(header);

    FailNthAllocation(2);  // the pixel buffer
    EXPECT_FALSE(MakeBlankImage(header, pixels));
    ASSERT_TRUE(header);
    EXPECT_EQ(header->biWidth, 128);
    EXPECT_FALSE(pixels);
    // Ends the failing, so that allocations in the tests after this one go through.
    FailNthAllocation(0);
}

// The fixture for tests on real files. header_ and pixels_ are the slots a load writes to, and the
// previous members are plain copies to compare them with.
class BmpFiles : public testing::TempDir {
protected:
    // A previous image that no refused file may touch.
    void SetUp() override {
        TempDir::SetUp();
        ASSERT_TRUE(MakeBlankImage(header_, pixels_));
        // Since i ^ 0x55 differs from i for each index (entry 0 gets 85), this palette cannot be
        // mistaken for the grey ramp of a new blank image.
        for (int i = 0; i < 256; ++i) header_->palette[i].rgbRed = static_cast<uint8_t>(i ^ 0x55);
        // Each value fills 64 bytes, half a row, and the 16384 pixels run through 0 to 255 once. A
        // partly overwritten buffer therefore shows.
        for (int i = 0; i < kImageBytes; ++i) pixels_[i] = static_cast<uint8_t>(i / 64);
        std::memcpy(&previousHeader_, header_.get(), sizeof previousHeader_);
        std::memcpy(previousPixels_, pixels_.get(), kImageBytes);
    }

    // Writes the layout under one fixed name, replacing the file of the call before, and loads it
    // into the fixture's slots. Once a file is accepted the slots hold its picture, and Unchanged
    // no longer applies.
    Reason Open(const BmpLayout& layout) {
        return LoadBmp(WriteFile("file.bmp", BuildBmp(layout)).c_str(), header_, pixels_);
    }

    // Compares contents and not addresses. Both slots must be filled, since they are read without
    // a check.
    bool Unchanged() const {
        return std::memcmp(header_.get(), &previousHeader_, sizeof previousHeader_) == 0 &&
               std::memcmp(pixels_.get(), previousPixels_, kImageBytes) == 0;
    }

    std::unique_ptr<DibHeader> header_;
    std::unique_ptr<uint8_t[]> pixels_;
    DibHeader previousHeader_;
    uint8_t previousPixels_[kImageBytes];
};

// The expected values follow the builder's pattern. The blue of a palette entry is its index plus
// the palette seed (10 + 9 = 19), the red is 255 minus the index (245), and pixel byte i is i * 7
// plus the pixel seed modulo 256, so byte 100 is 703 mod 256 = 191.
TEST_F(BmpFiles, AcceptedFileReplacesHeaderPaletteAndPixels) {
    BmpLayout layout;
    layout.signature[0] = 'X';  // the signature is not looked at
    layout.pixelSeed = 3;
    layout.paletteSeed = 9;
    ASSERT_EQ(Open(layout), Reason::kNone);
    EXPECT_EQ(header_->biWidth, 128);
    EXPECT_EQ(header_->palette[10].rgbBlue, 19);
    EXPECT_EQ(header_->palette[10].rgbRed, 245);
    for (int i = 0; i < kImageBytes; ++i) ASSERT_EQ(pixels_[i], static_cast<uint8_t>(i * 7 + 3));
}

TEST_F(BmpFiles, RefusedFilesGetTheirMessageAndKeepThePreviousImage) {
    struct Case {
        const char* what;
        BmpLayout layout;
        Reason reason;
        const char* message;  // what the user is shown
    };
    // Starts from the default layout, an accepted 128 x 128 8-bit file, and applies one change, so
    // each case names just what is wrong with it.
    auto layout = [](auto change) {
        BmpLayout s;
        change(s);
        return s;
    };
    // Cases with two faults fix the order of the checks: 4 bits at 64 x 64 is a depth refusal, 24
    // bits at 64 x 64 a size refusal, and 32 bits with bit fields a compression refusal. The cuts
    // fall one byte short of the 14-byte file header, of the 54 bytes of both headers and of the
    // last pixel, which starts from 1078 = 54 + 256 * 4. 70000 * 70000 is 4.9 billion and exceeds
    // 32 bits, while 40000 * 40000 fits and so fails later, as a file too short.
    const Case cases[] = {
        {"1-bit", layout([](BmpLayout& s) { s.bitCount = 1, s.paletteEntries = 2; }), Reason::kFewerThan8Bits, kLoadFailedMessage},
        {"4-bit", layout([](BmpLayout& s) { s.bitCount = 4, s.paletteEntries = 16; }), Reason::kFewerThan8Bits, kLoadFailedMessage},
        {"4-bit 64x64", layout([](BmpLayout& s) { s.bitCount = 4, s.width = s.height = 64; }), Reason::kFewerThan8Bits, kLoadFailedMessage},
        {"16-bit", layout([](BmpLayout& s) { s.bitCount = 16, s.paletteEntries = 0; }), Reason::kWrongDepth, kWrongDepthMessage},
        {"24-bit", layout([](BmpLayout& s) { s.bitCount = 24, s.paletteEntries = 0; }), Reason::kWrongDepth, kWrongDepthMessage},
        {"32-bit", layout([](BmpLayout& s) { s.bitCount = 32, s.paletteEntries = 0; }), Reason::kWrongDepth, kWrongDepthMessage},
        {"64x64 8-bit", layout([](BmpLayout& s) { s.width = s.height = 64; }), Reason::kWrongSize, kWrongSizeMessage},
        {"64x64 24-bit", layout([](BmpLayout& s) { s.width = s.height = 64, s.bitCount = 24; }), Reason::kWrongSize, kWrongSizeMessage},
        {"128x64", layout([](BmpLayout& s) { s.height = 64; }), Reason::kWrongSize, kWrongSizeMessage},
        {"width 0", layout([](BmpLayout& s) { s.width = 0; }), Reason::kWrongSize, kWrongSizeMessage},
        {"top-down", layout([](BmpLayout& s) { s.height = -128; }), Reason::kTopDown, kLoadFailedMessage},
        {"RLE8", layout([](BmpLayout& s) { s.compression = 1; }), Reason::kCompressed, kLoadFailedMessage},
        {"bit fields", layout([](BmpLayout& s) { s.bitCount = 32, s.compression = 3; }), Reason::kCompressed, kLoadFailedMessage},
        {"empty", layout([](BmpLayout& s) { s.cutTo = 0; }), Reason::kTruncated, kLoadFailedMessage},
        {"file header cut", layout([](BmpLayout& s) { s.cutTo = 13; }), Reason::kTruncated, kLoadFailedMessage},
        {"info header cut", layout([](BmpLayout& s) { s.cutTo = 53; }), Reason::kTruncated, kLoadFailedMessage},
        {"palette cut", layout([](BmpLayout& s) { s.cutTo = 600; }), Reason::kTruncated, kLoadFailedMessage},
        {"last pixel missing", layout([](BmpLayout& s) { s.cutTo = 1078 + kImageBytes - 1; }), Reason::kTruncated, kLoadFailedMessage},
        {"pixels beyond end", layout([](BmpLayout& s) { s.pixelOffset = 4000; s.cutTo = 4000 + 100; }), Reason::kTruncated, kLoadFailedMessage},
        {"huge width", layout([](BmpLayout& s) { s.width = 0x7FFFFFFF; }), Reason::kTooLarge, kLoadFailedMessage},
        {"32-bit overflow", layout([](BmpLayout& s) { s.width = 70000, s.height = 70000; }), Reason::kTooLarge, kLoadFailedMessage},
        {"huge but in range", layout([](BmpLayout& s) { s.width = 40000, s.height = 40000; }), Reason::kTruncated, kLoadFailedMessage},
        {"stride beyond 32 bits", layout([](BmpLayout& s) { s.width = 0x7FFFFFFF, s.bitCount = 0xFFFF, s.height = 0x7FFFFFFF; }), Reason::kTooLarge, kLoadFailedMessage},
        {"negative both", layout([](BmpLayout& s) { s.width = -128, s.height = -128; }), Reason::kWrongSize, kWrongSizeMessage},
    };
    // The slots are not reset between cases, so the image from SetUp has to survive the whole
    // table.
    for (const Case& c : cases) {
        const Reason reason = Open(c.layout);
        EXPECT_EQ(reason, c.reason) << c.what;
        EXPECT_STREQ(RefusalMessage(reason), c.message) << c.what;
        EXPECT_TRUE(Unchanged()) << c.what;
    }
    EXPECT_TRUE(Unchanged());
}

// A listening UNIX socket at path.
std::string MakeSocket(const std::string& path) {
    // Binding creates the name in the file system, and the name outlives the descriptor. That is
    // enough for a path that exists but is not a regular file.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The path has to fit into sun_path, 108 bytes on Linux, because snprintf cuts a longer one
    // and the socket would then get another name.
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
    // string.
    EXPECT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(fd);  // the name stays
    return path;
}

// What is not a readable regular file is refused at once, each with its own reason.
TEST_F(BmpFiles, FilesThatCannotBeReadSayWhy) {
    // Opening a FIFO for reading normally blocks until a writer comes, and none does here. A
    // reader that waited would hang the test instead of failing it.
    const std::string fifo = PathOf("fifo.bmp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string locked = WriteFile("locked.bmp", BuildBmp(BmpLayout{}));
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    const bool root = ::geteuid() == 0;  // root reads whatever the mode says
    const struct {
        std::string path;
        Reason reason;
    } cases[] = {
        {PathOf("missing.bmp"), Reason::kNoSuchFile},
        {PathOf("missing/dir.bmp"), Reason::kNoSuchFile},
        {dir_, Reason::kIsDirectory},
        {fifo, Reason::kNotRegularFile},  // never waited on
        {"/dev/null", Reason::kNotRegularFile},
        {MakeSocket(PathOf("socket.bmp")), Reason::kNotRegularFile},
        {PathOf(std::string(300, 'n')), Reason::kNameTooLong},
        {locked, root ? Reason::kNone : Reason::kPermissionDenied},
    };
    for (const auto& c : cases) {
        // For root the locked file would load and replace the previous image, which would break
        // Unchanged, so that row is passed over.
        if (c.reason == Reason::kNone) continue;
        EXPECT_EQ(LoadBmp(c.path.c_str(), header_, pixels_), c.reason) << c.path;
        EXPECT_STREQ(RefusalMessage(c.reason), kLoadFailedMessage);
        EXPECT_TRUE(Unchanged()) << c.path;
    }
}

// Out of descriptors with none of the readers' own to wait for: its own reason, not
// the file's fault.
TEST_F(BmpFiles, NoDescriptorLeftIsTooManyOpenFiles) {
    // Written before the descriptors run out, because writing the file needs one itself.
    const std::string path = WriteFile("ok.bmp", BuildBmp(BmpLayout{}));
    rlimit before;
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &before), 0);
    std::vector<int> taken;
    // Takes descriptors until open fails. The body lowers the limit once, after the first success,
    // so the loop ends after a few more.
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
        taken.push_back(fd);
        if (taken.size() == 1) {  // a limit just above what is open now
            rlimit tight = before;
            // The soft limit bounds the descriptor number: if the first one is 5 the limit becomes
            // 13 and 12 is the last that can be had. The hard limit stays as it was, so the soft
            // one can be raised again below.
            tight.rlim_cur = static_cast<rlim_t>(fd) + 8;
            ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        }
    }
    // The result is kept and judged only after the descriptors and the limit are given back, so a
    // failing expectation cannot leave the process without them.
    const Reason refusal = LoadBmp(path.c_str(), header_, pixels_);
    for (int fd : taken) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &before);
    EXPECT_EQ(refusal, Reason::kTooManyOpenFiles);
    EXPECT_STREQ(ReasonText(refusal), "too many open files");
    EXPECT_TRUE(Unchanged());
    // The same file loads as soon as descriptors are free again, which shows that the shortage was
    // the whole reason and that nothing of it lingers.
    EXPECT_EQ(LoadBmp(path.c_str(), header_, pixels_), Reason::kNone);
}

// The user sees these texts word for word, so a change to one has to be made here too. An accepted
// file has no message at all, which is a null pointer and not an empty string.
TEST(OpenMessages, ExactTexts) {
    EXPECT_STREQ(kLoadFailedMessage, "画像の読み込みに失敗しました。");
    EXPECT_STREQ(kWrongSizeMessage, "画像サイズが 128 x 128 でありません");
    EXPECT_STREQ(kWrongDepthMessage, "カラーデプスが８ビットではありません");
    EXPECT_EQ(RefusalMessage(Reason::kNone), nullptr);
}

// With a 124-byte information header the palette starts at 14 + 124 = 138. A reader that assumed
// 40 bytes would take the rest of the header for colours, and entry 0 would not have the seed 40
// as its blue.
TEST_F(BmpFiles, PaletteFollowsALongInformationHeader) {
    BmpLayout layout;
    layout.infoSize = 124;
    layout.paletteSeed = 40;
    ASSERT_EQ(Open(layout), Reason::kNone);
    EXPECT_EQ(header_->biSize, 124u);
    EXPECT_EQ(header_->palette[0].rgbBlue, 40);
    EXPECT_EQ(header_->palette[255].rgbRed, 0);
}

// Two entries end at byte 14 + 40 + 2 * 4 = 62, where the pixels begin. The reader takes 256
// entries whatever biClrUsed says, so those pixel bytes serve both as colours, in the order blue,
// green, red, reserved, and as pixels.
TEST_F(BmpFiles, ShortPaletteStillReadsAllEntries) {
    BmpLayout layout;
    layout.clrUsed = 2;
    layout.paletteEntries = 2;
    layout.pixelSeed = 1;
    ASSERT_EQ(Open(layout), Reason::kNone);
    EXPECT_EQ(header_->palette[1].rgbRed, 254);
    // Entry 2 onwards takes the pixel bytes that follow: 1, 8, 15, 22, ...
    EXPECT_EQ(header_->palette[2].rgbBlue, 1);
    EXPECT_EQ(header_->palette[2].rgbGreen, 8);
    EXPECT_EQ(pixels_[0], 1);  // pixels still from the pixel data offset
}

TEST_F(BmpFiles, ReaderAllocationFailureChangesNothing) {
    // Written before the failure is armed, so that the allocations of building and writing the
    // file are not counted.
    const std::string path = WriteFile("ok.bmp", BuildBmp(BmpLayout{}));
    for (long n = 1; n <= 2; ++n) {  // the header block, then the pixels
        FailNthAllocation(n);
        EXPECT_EQ(LoadBmp(path.c_str(), header_, pixels_), Reason::kOutOfMemory) << n;
        EXPECT_TRUE(Unchanged()) << n;
    }
    FailNthAllocation(0);
}

// The reader alone does not vet: a file read through fills both slots whatever its
// size or depth; one that is not fills neither.
TEST_F(BmpFiles, ReaderFillsTheSlotsWhenReadThrough) {
    // The 64 x 64 24-bit file is accepted here although LoadBmp refuses it for its size, whereas
    // fewer than 8 bits is refused by the reader itself.
    const struct {
        const char* what;
        BmpLayout layout;
        Reason result;
    } cases[] = {
        {"4-bit", [] { BmpLayout s; s.bitCount = 4, s.paletteEntries = 16; return s; }(), Reason::kFewerThan8Bits},
        {"pixels cut", [] { BmpLayout s; s.cutTo = 1078 + 100; return s; }(), Reason::kTruncated},
        {"128x128 8-bit", BmpLayout{}, Reason::kNone},
        {"64x64 24-bit", [] { BmpLayout s; s.width = s.height = 64, s.bitCount = 24, s.paletteEntries = 0; return s; }(),
         Reason::kNone},
    };
    LoadedImage missing;
    EXPECT_EQ(ReadBmpFile(PathOf("missing.bmp").c_str(), nullptr, missing), Reason::kNoSuchFile);
    EXPECT_FALSE(missing.header || missing.pixels);
    for (const auto& c : cases) {
        const std::string path = WriteFile("load.bmp", BuildBmp(c.layout));
        LoadedImage loaded;
        ASSERT_EQ(ReadBmpFile(path.c_str(), header_.get(), loaded), c.result) << c.what;
        // The format is set for refused files as well, so it can be looked at before the result.
        EXPECT_EQ(loaded.format, PictureFormat::kBmp) << c.what;
        if (c.result != Reason::kNone) {
            EXPECT_FALSE(loaded.header || loaded.pixels) << c.what;
            continue;
        }
        EXPECT_EQ(loaded.header->biWidth, c.layout.width) << c.what;
        EXPECT_EQ(loaded.header->biBitCount, c.layout.bitCount) << c.what;
        // With pixel seed 0 byte 1 is 1 * 7 = 7. That holds at each size and depth, because the
        // builder fills bytes and not pixels.
        EXPECT_EQ(loaded.pixels[1], 7) << c.what;  // the file's pixels
    }
}

// A file that is no BMP at all is said to be what it is, under the message a file
// that cannot be read gets; the import step takes a PNG or a JPEG. One with the BMP
// signature keeps the reader's own reason, and one without a signature is still read
// (and, read through, vetted as ever).
TEST_F(BmpFiles, AFileThatIsNoBmpIsSaidToBeNone) {
    // The eight bytes of the PNG signature and then filler. The content, and not the name, decides
    // what a file is said to be.
    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    png.resize(2000, 0x11);
    std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0};
    // 20000 bytes are more than the 1078 + 16384 = 17462 of a whole BMP, so the refusal cannot
    // come from the file being too short.
    jpeg.resize(20000, 0x22);
    std::vector<uint8_t> unsigned8 = BuildBmp(BmpLayout{});
    unsigned8[0] = 'X';
    unsigned8[1] = 'Y';
    std::vector<uint8_t> unsignedSmall = BuildBmp([] { BmpLayout s; s.width = s.height = 64; return s; }());
    unsignedSmall[0] = unsignedSmall[1] = 0;
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        Reason reason;
    } cases[] = {
        {"a.png", png, Reason::kPngPicture},
        {"a.jpg", jpeg, Reason::kJpegPicture},
        {"notes.txt", {'h', 'e', 'l', 'l', 'o', '\n'}, Reason::kNotBmp},
        {"words.bmp", std::vector<uint8_t>(30000, 'a'), Reason::kNotBmp},
        {"empty.bmp", {}, Reason::kTruncated},
        {"cut.bmp", [] { BmpLayout s; s.cutTo = 1078 + 100; return BuildBmp(s); }(), Reason::kTruncated},
        {"xy.bmp", unsigned8, Reason::kNone},
        {"small-unsigned.bmp", unsignedSmall, Reason::kWrongSize},
    };
    for (const auto& c : cases) {
        const std::string path = WriteFile(c.name, c.bytes);
        EXPECT_EQ(LoadBmp(path.c_str(), header_, pixels_), c.reason) << c.name;
        // The same bytes from memory have to give the same reason as from the file, the empty case
        // with its size of 0 included.
        EXPECT_EQ(LoadBmpMemory(c.bytes.data(), c.bytes.size(), header_, pixels_), c.reason) << c.name;
        // The size refusal is left out for two reasons: it has a message of its own, and its row
        // follows the accepted xy.bmp, which has already replaced the previous image.
        if (c.reason != Reason::kNone && c.reason != Reason::kWrongSize) {
            EXPECT_STREQ(RefusalMessage(c.reason), kLoadFailedMessage) << c.name;
            EXPECT_TRUE(Unchanged()) << c.name;
        }
    }
    EXPECT_STREQ(ReasonText(Reason::kNotBmp), "not a BMP picture");
    EXPECT_STREQ(ReasonText(Reason::kPngPicture), "a PNG picture: import it");
    EXPECT_STREQ(ReasonText(Reason::kJpegPicture), "a JPEG picture: import it");
}

TEST_F(BmpFiles, WrittenFileReadsBackTheSame) {
    DibHeader header;
    std::memcpy(&header, &previousHeader_, sizeof header);
    // A blank image has 0 here, so another value shows that the field is carried through the file
    // and not filled in again.
    header.biXPelsPerMeter = 2835;
    const std::string path = PathOf("out.bmp");
    ASSERT_EQ(WriteBmp(path.c_str(), header, previousPixels_), Reason::kNone);
    EXPECT_EQ(ReadFile(path).size(), kBmpFileBytes);

    std::unique_ptr<DibHeader> readHeader;
    std::unique_ptr<uint8_t[]> readPixels;
    ASSERT_EQ(LoadBmp(path.c_str(), readHeader, readPixels), Reason::kNone);
    // The header block includes the palette, so this also compares the 256 colours, whose reds
    // SetUp made unlike a grey ramp.
    EXPECT_EQ(std::memcmp(readHeader.get(), &header, sizeof header), 0);
    EXPECT_EQ(std::memcmp(readPixels.get(), previousPixels_, kImageBytes), 0);

    // Replacing keeps the mode of the file it replaces.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(WriteGreyBmp(path.c_str(), previousPixels_), Reason::kNone);
    struct stat st;
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    // The mask drops the file type bits, which st_mode holds as well.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// The count at the end is the four names made here: the old file, the dangling link, the FIFO and
// the link to it. A path that goes through a regular file as if it were a folder is reported like
// a folder that does not exist, and 256 bytes is one more than a file name may have.
TEST_F(BmpFiles, FailedWritesSayWhyAndLeaveNothingBehind) {
    const std::vector<uint8_t> old{'o', 'l', 'd'};
    const std::string existing = WriteFile("existing.bmp", old);
    const std::string dangling = PathOf("dangling.bmp");
    ASSERT_EQ(::symlink("nowhere.bmp", dangling.c_str()), 0);
    const std::string fifo = PathOf("fifo.bmp"), fifoLink = PathOf("fifo-link.bmp");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink("fifo.bmp", fifoLink.c_str()), 0);
    const struct {
        std::string path;
        Reason failure;
    } cases[] = {
        {PathOf("no/such/dir.bmp"), Reason::kNoSuchDirectory},
        {existing + "/below.bmp", Reason::kNoSuchDirectory},
        {dir_.string(), Reason::kIsDirectory},
        {dir_.string() + "/", Reason::kIsDirectory},
        {dangling, Reason::kDanglingLink},  // as cp does: not written through
        {fifo, Reason::kNotRegularFile},    // never waited on for a reader
        {fifoLink, Reason::kNotRegularFile},
        {"/dev/full", Reason::kNotRegularFile},
        {PathOf(std::string(256, 'n')), Reason::kNameTooLong},
    };
    for (const auto& c : cases) EXPECT_EQ(WriteGreyBmp(c.path.c_str(), previousPixels_), c.failure) << c.path;
    EXPECT_EQ(ReadFile(existing), old);
    // Only the files made here: no temporary file stays behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 4);
}

TEST_F(BmpFiles, WritesGoThroughLinksAndTakeAnyName) {
    // A link is written through: its target is replaced, the link stays.
    const std::string target = WriteFile("target.bmp", {'o', 'l', 'd'});
    // 0604 is a mode no usual umask gives a new file, so finding it afterwards means it was taken
    // over from the old target.
    ASSERT_EQ(::chmod(target.c_str(), 0604), 0);
    const std::string link = PathOf("link.bmp");
    // The link is relative and resolves from its own folder, not from the folder the test runs in.
    ASSERT_EQ(::symlink("target.bmp", link.c_str()), 0);
    ASSERT_EQ(WriteGreyBmp(link.c_str(), previousPixels_), Reason::kNone);
    struct stat st;
    // lstat looks at the link itself, while the stat below follows such links to a file.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0604u);
    EXPECT_EQ(ReadFile(target).size(), kBmpFileBytes);

    // The longest name a directory takes.
    const std::string longest = PathOf(std::string(251, 'n') + ".bmp");
    // 251 + 4 = 255 bytes, so a temporary name made by adding to this one would be too long for
    // the directory.
    ASSERT_EQ(WriteGreyBmp(longest.c_str(), previousPixels_), Reason::kNone);
    EXPECT_EQ(ReadFile(longest).size(), kBmpFileBytes);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 3);
}

TEST_F(BmpFiles, UnwritableDirectoryIsPermissionDenied) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes whatever the mode says";
    const std::string locked = PathOf("locked");
    // Mode 0555 lets the folder be entered and listed, but no file can be created in it.
    ASSERT_EQ(::mkdir(locked.c_str(), 0555), 0);
    EXPECT_EQ(WriteGreyBmp((locked + "/x.bmp").c_str(), previousPixels_), Reason::kPermissionDenied);
    ::chmod(locked.c_str(), 0755);
}

// A process ended by a signal in the middle of its writes leaves the target whole and,
// for the signals it can catch, nothing else.
class InterruptedWrites : public BmpFiles, public ::testing::WithParamInterface<bool> {
protected:
    // The parameter chooses the kind of temporary file, true for named ones. The switch belongs to
    // the whole process, so TearDown sets it back for the tests that follow.
    void SetUp() override {
        BmpFiles::SetUp();
        UseNamedTemporaryFiles(GetParam());
    }
    void TearDown() override {
        UseNamedTemporaryFiles(false);
        BmpFiles::TearDown();
    }
};

TEST_P(InterruptedWrites, LeaveTheTargetWhole) {
    const std::string target = PathOf("o.bmp");
    // The first write runs undisturbed and gives the bytes to compare with. The children write the
    // same picture, so the target has to equal them whether a write was finished or dropped.
    ASSERT_EQ(WriteGreyBmp(target.c_str(), previousPixels_), Reason::kNone);
    const std::vector<uint8_t> whole = ReadFile(target);
    std::mt19937 rng(11);
    for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGKILL}) {
        for (int run = 0; run < 15; ++run) {
            const pid_t child = ::fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                // The child writes until the signal ends it and so does not return into the test
                // framework. The parent waits between 0.2 and 3.2 ms, which lets the signal land
                // at different points of a write.
                for (;;) WriteGreyBmp(target.c_str(), previousPixels_);
            }
            ::usleep(200 + rng() % 3000);
            ::kill(child, sig);
            int status;
            ASSERT_EQ(::waitpid(child, &status, 0), child);
            // The child has to die of the signal itself. A handler that tidied up and then called
            // exit would give an exit status here and fail.
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig);
            EXPECT_EQ(ReadFile(target), whole) << sig;
            if (sig == SIGKILL) {
                // Nothing can stop SIGKILL while a temporary file has a name; clear
                // what it may have left for the next run.
                for (const auto& entry : std::filesystem::directory_iterator(dir_))
                    if (entry.path() != target) std::filesystem::remove(entry.path());
                continue;
            }
            ASSERT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1) << sig << " run " << run;
        }
    }
}

// A handler may write to a volatile sig_atomic_t. The sum is written out because C++20 deprecates
// ++ on volatile objects.
volatile sig_atomic_t ownHandlerRuns = 0;
void OwnHandler(int) { ownHandlerRuns = ownHandlerRuns + 1; }

// The process's own handlers stand again once a write is done, and still get the signal.
TEST_P(InterruptedWrites, LeaveTheProcessHandlersAsTheyWere) {
    struct sigaction own {}, before[3];
    own.sa_handler = OwnHandler;
    sigemptyset(&own.sa_mask);
    const int signals[] = {SIGINT, SIGTERM, SIGHUP};
    for (int i = 0; i < 3; ++i) ASSERT_EQ(::sigaction(signals[i], &own, &before[i]), 0);
    const std::string target = PathOf("h.bmp");
    for (int write = 0; write < 2; ++write)  // a new file, then one replaced
        ASSERT_EQ(WriteGreyBmp(target.c_str(), previousPixels_), Reason::kNone);
    // Counting starts after the writes, so the total of 3 below is one run for each signal raised.
    ownHandlerRuns = 0;
    for (int i = 0; i < 3; ++i) {
        struct sigaction now {};
        // With a null second argument sigaction just reports the current handler and changes
        // nothing.
        ASSERT_EQ(::sigaction(signals[i], nullptr, &now), 0);
        EXPECT_EQ(now.sa_handler, &OwnHandler) << signals[i];
        ::raise(signals[i]);
    }
    EXPECT_EQ(ownHandlerRuns, 3);
    // The handlers from before the test are put back, so that an interrupt from the terminal works
    // again for the rest of the run.
    for (int i = 0; i < 3; ++i) ::sigaction(signals[i], &before[i], nullptr);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), {}), 1);
}

// Unnamed temporary files where the file system has them, named ones elsewhere.
INSTANTIATE_TEST_SUITE_P(BmpFiles, InterruptedWrites, ::testing::Bool());

}  // namespace
}  // namespace zintara
