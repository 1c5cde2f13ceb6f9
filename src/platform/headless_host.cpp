/*
 * Plays the window and the user for a dialog. Messages go through Send to the running dialog, and
 * a repaint it requests is served before Send returns. Questions to the user take their answers
 * from queues filled beforehand, one per question, an empty queue meaning cancel. DoModal comes
 * first, since it sizes the surface and begins the run; it returns without waiting for the dialog
 * to end, and the caller goes on with Send and ServeTick.
 */
#include "platform/headless_host.h"

#include <utility>

namespace zintara {

HeadlessHost::HeadlessHost(std::string windowTitle) : title(std::move(windowTitle)) {}

intptr_t HeadlessHost::Send(const Message& message) {
    const intptr_t result = run_.Send(message);
    ServeRepaints();
    return result;
}

void HeadlessHost::ServeRepaints() {
    if (!repaintPending || !run_.Running()) return;
    // Cleared before the paint message, so a repaint requested while painting stays pending for
    // the next call. The message goes to run_ directly, because Send would call back here.
    repaintPending = false;
    surface_.FillRect({0, 0, surface_.Width(), surface_.Height()}, kDialogFace);
    ++paints;
    run_.Send(Message::Plain(kMsgPaint));
}

std::optional<std::string> HeadlessHost::ChooseFile(const FileDialogSettings& settings) {
    fileRequests.push_back(settings);
    if (fileChoices.empty()) return std::nullopt;
    auto choice = fileChoices.front();
    fileChoices.pop_front();
    return choice;
}

const HeadlessHost::MenuEntry* HeadlessHost::MenuEntryOf(uint32_t id) const {
    for (const MenuEntry& entry : menu)
        if (!entry.separator && !entry.opensGroup && !entry.closesGroup && entry.commandId == id) return &entry;
    return nullptr;
}

std::string HeadlessHost::Group() const {
    std::vector<std::string> open;
    for (const MenuEntry& entry : menu) {
        if (entry.opensGroup) open.push_back(entry.text);
        // An end closes the innermost title: after begin A, begin B, end, the path is "A".
        // EndMenuGroup asks before adding its entry, so that entry still carries the path of the
        // group it closes.
        if (entry.closesGroup && !open.empty()) open.pop_back();
    }
    std::string path;
    for (const std::string& title : open) {
        if (!path.empty()) path += '/';
        path += title;
    }
    return path;
}

std::vector<const HeadlessHost::MenuEntry*> HeadlessHost::MenuLevel(const std::string& group) const {
    // The pointers lead into menu and hold only until its entries are next added to or truncated.
    std::vector<const MenuEntry*> level;
    for (const MenuEntry& entry : menu)
        if (!entry.closesGroup && entry.group == group) level.push_back(&entry);
    return level;
}

void HeadlessHost::PostWhenShown(const Message& message) {
    if (shown_)
        Send(message);
    else
        posted_.push_back(message);
}

std::string HeadlessHost::Translate(const char* text, int count) {
    std::string out = text;
    if (count < 0) return out;
    // The search resumes at the inserted digits, which cannot contain "%n": "%n of %n" with 3
    // becomes "3 of 3".
    for (size_t at = out.find("%n"); at != std::string::npos; at = out.find("%n", at))
        out.replace(at, 2, std::to_string(count));
    return out;
}

void HeadlessHost::ServeTick() {
    if (!tickPending) return;
    // Cleared first, so a tick requested by the timer's handler waits for the next call.
    tickPending = false;
    ++ticks;
    Send(Message::Plain(kMsgTimer));
}

SaveChoice HeadlessHost::AskToSave(const std::string& text) {
    saveQuestions.push_back(text);
    if (saveAnswers.empty()) return SaveChoice::kCancel;
    const SaveChoice answer = saveAnswers.front();
    saveAnswers.pop_front();
    return answer;
}

std::optional<std::vector<int>> HeadlessHost::AskNumbers(const std::string&, const std::vector<NumberField>& fields,
                                                         const Rect&,
                                                         const std::function<void(const std::vector<int>&)>& changed) {
    numberFieldsAsked = fields;
    if (numberAnswers.empty()) return std::nullopt;
    auto answer = numberAnswers.front();
    numberAnswers.pop_front();
    // A scripted cancel reports no change, yet whileAskingNumbers still runs.
    if (answer && changed) changed(*answer);
    if (whileAskingNumbers) whileAskingNumbers();
    return answer;
}

std::optional<std::string> HeadlessHost::AskText(const std::string& prompt, const std::string& typed) {
    textPrompts.push_back(prompt);
    textTyped.push_back(typed);
    if (textAnswers.empty()) return std::nullopt;
    auto answer = textAnswers.front();
    textAnswers.pop_front();
    return answer;
}

int HeadlessHost::DoModal(const DialogTemplate& window, const std::function<intptr_t(const Message&)>& dispatch,
                          const std::function<bool()>& onInit) {
    surface_ = Surface(window.ClientWidth(), window.ClientHeight());
    surface_.FillRect({0, 0, surface_.Width(), surface_.Height()}, kDialogFace);
    run_.Begin(dispatch);
    shown_ = false;
    onInit();
    ServeRepaints();
    shown_ = true;
    // With shown_ set and the queue already emptied, a message posted by one of these handlers is
    // sent at once.
    for (const Message& message : std::exchange(posted_, {})) Send(message);
    return run_.Result().value_or(-1);
}

}  // namespace zintara
