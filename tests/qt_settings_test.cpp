// The window's settings file when it is not one Qt may open: refused before Qt reads
// it, the settings then kept for the run alone.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QSettings>
#include <cstring>
#include <memory>
#include <string>

#include "app/recognizer_dialog.h"
#include "bmp_fixture.h"
#include "platform/qt/qt_dialog_host.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_settings_file.h"
#include "res/resources.h"

namespace zintara {
namespace {

// Checks which paths SettingsFileCanBeOpened accepts, using several kinds of file made for the
// test, and that a host told to keep its settings in memory gives back what was written without
// storing it. Both tests share the process's one QApplication, which the fixture makes if there is
// none yet.
class QtSettings : public testing::TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        // Static, because QApplication keeps referring to argc and argv for as long as it lives,
        // well past this call.
        static int argc = 1;
        static char name[] = "zintara_qt_tests";
        static char* argv[] = {name, nullptr};
        if (!QApplication::instance()) new QApplication(argc, argv);
    }
};

TEST_F(QtSettings, OnlyRegularFilesAreOpened) {
    const std::string fifo = PathOf("fifo.conf"), folder = PathOf("folder.conf"), socket = PathOf("socket.conf");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // Copying one byte less than the array holds leaves the last zero of the cleared address as
    // terminator.
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
    // Binding alone creates the socket's entry in the file system; nothing has to listen on it.
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::symlink(fifo.c_str(), PathOf("link.conf").c_str()), 0);
    WriteFile("plain.conf", {'[', 'a', ']', '\n'});
    // The link is judged by the FIFO it leads to, and none.conf, which nothing creates, counts as
    // openable.
    const struct {
        std::string path;
        bool opened;
    } cases[] = {
        {fifo, false}, {PathOf("link.conf"), false}, {folder, false}, {socket, false},
        {"/dev/null", false}, {PathOf("plain.conf"), true}, {PathOf("none.conf"), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SettingsFileCanBeOpened(QFile::decodeName(c.path.c_str())), c.opened) << c.path;
    ::close(fd);
}

TEST_F(QtSettings, SettingsKeptInMemoryNeverReachTheFile) {
    QtDialogHost host("zintara", ProgramIcon(), MakePencilCursor());
    // Comes before the first read or write, so that both use the memory.
    host.KeepSettingsInMemory();
    EXPECT_EQ(host.ReadSetting("test/memory"), "");
    host.WriteSetting("test/memory", "kept");
    EXPECT_EQ(host.ReadSetting("test/memory"), "kept");
    // A separate QSettings looks in the application's stored settings, where the key would show
    // had the host written it there.
    EXPECT_FALSE(QSettings().contains("test/memory"));
}

}  // namespace
}  // namespace zintara
