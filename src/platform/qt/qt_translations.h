#pragma once

class QCoreApplication;

namespace zintara {

// Whether the user's locale asks for English: the first of LC_ALL, LC_MESSAGES and
// LANG that is set and not empty starts with "en".
bool LocaleAsksForEnglish();

// English: the program's own translation of its texts. Otherwise the window's texts
// stay Japanese, and Qt's standard dialogs (files, message-box buttons, input boxes)
// speak Japanese too.
void InstallTranslations(QCoreApplication& application);

}  // namespace zintara
