#include "platform/headless_host.h"

#include <utility>

namespace zintara {

HeadlessHost::HeadlessHost(std::string windowTitle) : title(std::move(windowTitle)) {
    surface_.FillRect({0, 0, kClientWidth, kClientHeight}, kDialogFace);
}

intptr_t HeadlessHost::Send(const Message& message) {
    const intptr_t result = dispatch(message);
    ServeRepaints();
    return result;
}

void HeadlessHost::ServeRepaints() {
    if (!repaintPending || destroyed) return;
    repaintPending = false;
    surface_.FillRect({0, 0, kClientWidth, kClientHeight}, kDialogFace);
    ++paints;
    dispatch(Message::Plain(kMsgPaint));
}

std::optional<std::string> HeadlessHost::ChooseFile(const FileDialogSettings& settings) {
    fileRequests.push_back(settings);
    if (fileChoices.empty()) return std::nullopt;
    auto choice = fileChoices.front();
    fileChoices.pop_front();
    return choice;
}

void HeadlessHost::EndDialog(int result) {
    if (endResult) return;
    endResult = result;
    // The window goes, and with it the dialog's buffers.
    dispatch(Message::Plain(kMsgDestroy));
    destroyed = true;
}

void HeadlessHost::DefaultProcessing(const Message& message) {
    // Closing from the window menu or the close box is a Cancel.
    if (message.id == kMsgSysCommand && (message.wParam & 0xFFF0) == kSysCommandClose)
        dispatch(Message::Command(kIdCancel));
}

int HeadlessHost::DoModal(const std::function<intptr_t(const Message&)>& dispatchTo,
                          const std::function<bool()>& onInit) {
    dispatch = dispatchTo;
    onInit();
    ServeRepaints();
    return endResult.value_or(-1);
}

}  // namespace zintara
