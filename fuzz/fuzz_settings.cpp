// Arbitrary bytes as the window's settings file: set aside unread when past its cap,
// else read by Qt as the window reads it, and the remembered set taken back under a
// set file's rules. A refusal leaves the built-in set in use and says why.

#include <unistd.h>

#include <QSettings>
#include <QString>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/template_session.h"
#include "heap_peak.h"
#include "recognition/template_set_file.h"
#include "platform/qt/qt_settings_file.h"
#include "fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace zintara;
    static const std::string folder = [] {
        char name[] = "/tmp/zintara-fuzz-settings-XXXXXX";
        Check(::mkdtemp(name) != nullptr);
        return std::string(name);
    }();
    const std::string path = folder + "/zintara.conf";
    FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr && std::fwrite(data, 1, size, file) == size && std::fclose(file) == 0);

    const QString settingsFile = QString::fromStdString(path);
    const std::string aside = SetAsideOversizedSettings(settingsFile);
    if (size > kMaxSettingsFileBytes) {
        Check(!aside.empty() && ::access(path.c_str(), F_OK) != 0);
        ::unlink(aside.c_str());
        return 0;
    }
    Check(aside.empty());
    std::string remembered, setFile;
    {
        const QSettings settings(settingsFile, QSettings::IniFormat);
        remembered = settings.value("templates/set").toString().toStdString();
        setFile = settings.value("templates/file").toString().toStdString();
    }
    TemplateSession session;
    std::string error;
    bool recalled = false;
    const int64_t cost = fuzz::HeapPeak::Of([&] { recalled = Accepted(session.Recall(remembered, setFile), error); });
    // The remembered set and the set file it names, each read as a set file is.
    Check(cost <= 2 * fuzz::SetReadingBudget(kMaxTemplateSetFileBytes));
    if (!recalled) Check(session.Set().IsBuiltIn() && !error.empty());
    return 0;
}
