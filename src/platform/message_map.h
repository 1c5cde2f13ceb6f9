#pragma once

// A message map: a table of (message, control id, handler) in a fixed order, and the
// dispatcher that hands a message to the first entry that takes it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/messages.h"

namespace zintara {

template <class Target>
struct MessageMapEntry {
    uint32_t message;
    uint32_t controlId;  // for commands; 0 otherwise
    intptr_t (*invoke)(Target& target, const Message& message);
};

// Adaptors from the handler shapes to the table's one signature.
template <class T, void (T::*Handler)()>
intptr_t InvokePlain(T& target, const Message&) {
    (target.*Handler)();
    return 0;
}

template <class T, void (T::*Handler)(uint32_t, Point)>
intptr_t InvokeMouse(T& target, const Message& m) {
    (target.*Handler)(m.wParam, m.point);
    return 0;
}

template <class T, intptr_t (T::*Handler)(uint32_t, Point)>
intptr_t InvokeMouseReturning(T& target, const Message& m) {
    return (target.*Handler)(m.wParam, m.point);
}

template <class T, void (T::*Handler)(uint32_t, intptr_t)>
intptr_t InvokeSysCommand(T& target, const Message& m) {
    (target.*Handler)(m.wParam, 0);
    return 0;
}

template <class T, void (T::*Handler)(const std::string&)>
intptr_t InvokeWithPath(T& target, const Message& m) {
    (target.*Handler)(m.path);
    return 0;
}

template <class T, void (T::*Handler)(const std::string&, uint32_t)>
intptr_t InvokeWithDrop(T& target, const Message& m) {
    (target.*Handler)(m.path, m.wParam);
    return 0;
}

template <class T, intptr_t (T::*Handler)()>
intptr_t InvokeReturning(T& target, const Message&) {
    return (target.*Handler)();
}

// Runs the entry for the message, if there is one; true when one ran.
template <class Target, size_t N>
bool DispatchMessage(const MessageMapEntry<Target> (&map)[N], Target& target, const Message& m,
                     intptr_t& result) {
    for (const auto& entry : map) {
        if (entry.message != m.id) continue;
        if (m.id == kMsgCommand && entry.controlId != m.wParam) continue;
        result = entry.invoke(target, m);
        return true;
    }
    return false;
}

}  // namespace zintara
