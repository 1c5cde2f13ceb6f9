#pragma once

// What every host does alike around a modal run: messages reach the dialog until it
// ends, the destroy message is sent exactly once, and closing from the window menu
// or the close box is a Cancel.

#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "platform/messages.h"

namespace zintara {

class ModalRun {
public:
    using Dispatch = std::function<intptr_t(const Message&)>;

    void Begin(Dispatch dispatch) { dispatch_ = std::move(dispatch); }
    bool Running() const { return dispatch_ && !result_; }
    std::optional<int> Result() const { return result_; }

    // Hands the message to the dialog while the run lasts; 0 otherwise.
    intptr_t Send(const Message& message) const { return Running() ? dispatch_(message) : 0; }

    // Ends the run: the dialog hears the destroy message, then nothing more. False
    // when the run had already ended.
    bool End(int result) {
        if (!Running()) return false;
        result_ = result;
        dispatch_(Message::Plain(kMsgDestroy));  // the window goes, and the dialog's buffers with it
        return true;
    }

    // The default processing both hosts share; true when it took the message.
    bool DefaultProcessing(const Message& message) const {
        if (message.id != kMsgSysCommand || (message.wParam & 0xFFF0) != kSysCommandClose) return false;
        Send(Message::Command(kIdCancel));
        return true;
    }

private:
    Dispatch dispatch_;
    std::optional<int> result_;
};

}  // namespace zintara
