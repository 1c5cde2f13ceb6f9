#pragma once

// The settings file, looked at before Qt reads it: Qt's reader cannot survive a lack
// of memory, so a file far larger than the settings ever make is set aside unread.

#include <QString>
#include <cstdint>
#include <string>

namespace zintara {

// The largest set the settings keep takes about 2.5 MB with its escapes; Qt reads a
// file of this size within 100 MB of address space.
inline constexpr uint64_t kMaxSettingsFileBytes = 4u << 20;

// Where QSettings keeps the user's file on this platform, once the organisation and
// application names are set.
QString UserSettingsFile();

// Renames the file to FILE.refused when it is larger than kMaxSettingsFileBytes, and
// gives the new name; empty when the file is kept (or there is none).
std::string SetAsideOversizedSettings(const QString& file);

// Whether Qt may open the file: false for something that is not a regular file (a
// FIFO, which would keep the window from ever appearing, a socket, a device, a
// folder); a file not there yet is fine.
bool SettingsFileCanBeOpened(const QString& file);

}  // namespace zintara
