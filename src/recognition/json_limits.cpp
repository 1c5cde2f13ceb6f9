/*
 * Checks a JSON text against size limits without building a document from it, and also squeezes
 * white space and puts faults into words. CheckJsonLimits first scans the raw bytes for overlong
 * tokens, then runs the parser with LimitCheck as its handler, whose counters stop the parse at
 * the first limit passed and leave the reason in fault. The scan must come first, because the
 * parser gathers a whole token before the handler sees its length.
 */
#include "recognition/json_limits.h"

#include <nlohmann/json.hpp>
#include <cstring>
#include <vector>

namespace zintara {

namespace {

using Json = nlohmann::json;

// A SAX handler that only counts; any false stops the parse at once.
class LimitCheck {
public:
    explicit LimitCheck(const JsonLimits& limits) : limits_(limits) { open_.reserve(limits.nesting); }

    JsonFault fault = JsonFault::kNone;

    bool null() { return Item(); }
    bool boolean(bool) { return Item(); }
    bool number_integer(Json::number_integer_t) { return Item(); }
    bool number_unsigned(Json::number_unsigned_t) { return Item(); }
    bool number_float(Json::number_float_t, const Json::string_t&) { return Item(); }
    bool string(Json::string_t& s) {
        // Counts string values only; keys are bounded by their length and by objectFields.
        if (++strings_ > limits_.strings) return Fail(JsonFault::kTooManyStrings);
        return Short(s) && Item();
    }
    bool binary(Json::binary_t&) { return Item(); }
    bool start_object(size_t) { return Open(); }
    bool key(Json::string_t& s) {
        if (!Short(s)) return false;
        if (++open_.back() > limits_.objectFields) return Fail(JsonFault::kTooManyFields);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(size_t) { return Open(true); }
    bool end_array() { return Close(); }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) {
        // Numbers too large for a double, such as 1e999, are reported here as well as broken
        // syntax.
        return Fail(JsonFault::kNotJson);
    }

private:
    bool Fail(JsonFault what) {
        fault = what;
        return false;
    }
    // A value inside the innermost container; an object's are counted by their keys.
    bool Item() {
        if (++values_ > limits_.values) return Fail(JsonFault::kTooManyValues);
        // The list test stands before the increment because key() has already counted an object's
        // value: {"a":1} gives the object one item, not two.
        if (!open_.empty() && isList_.back() && ++open_.back() > limits_.listItems)
            return Fail(JsonFault::kListTooLong);
        return true;
    }
    bool Open(bool list = false) {
        // A container is first counted as an item of its parent, so [[1],[2]] makes 5 values and 3
        // containers.
        if (!Item()) return false;
        // Tested before the push: a nesting limit of 2 accepts [[]] and refuses a third level.
        if (static_cast<int>(open_.size()) >= limits_.nesting) return Fail(JsonFault::kTooDeep);
        if (++containers_ > limits_.containers) return Fail(JsonFault::kTooManyContainers);
        open_.push_back(0);
        isList_.push_back(list);
        return true;
    }
    bool Close() {
        open_.pop_back();
        isList_.pop_back();
        return true;
    }
    bool Short(const Json::string_t& s) {
        return s.size() <= limits_.stringBytes || Fail(JsonFault::kStringTooLong);
    }

    // Held by reference, so the limits must outlive the handler.
    const JsonLimits& limits_;
    std::vector<size_t> open_;  // items so far in each open container, outermost first
    std::vector<bool> isList_;
    size_t containers_ = 0;
    size_t values_ = 0;
    size_t strings_ = 0;
};

// The lengths of the numbers and strings as written, before the parser gathers any of
// them: a string's escapes take at most 6 bytes (\uXXXX) for each byte they stand for.
// At the first byte that cannot be JSON there, the parser is left to say what is wrong.
JsonFault CheckTokenLengths(const std::string& text, const JsonLimits& limits) {
    const size_t rawString = 6 * limits.stringBytes + 2;
    size_t number = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '"') {
            const size_t start = i;
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (static_cast<unsigned char>(text[i]) < 0x20) return JsonFault::kNone;
                // Steps over the escaped byte, so an escaped quote does not end the string.
                if (text[i] == '\\') ++i;
            }
            if (i - start > rawString) return JsonFault::kStringTooLong;
            number = 0;
        } else if ((c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E') {
            // The e of true and false is counted here too, but the separator after it starts the
            // run over.
            if (++number > limits.numberChars) return JsonFault::kNumberTooLong;
        } else if (std::strchr("[]{},: \t\r\nabflnrstu", c) != nullptr && c != '\0') {
            // The NUL test above is needed because strchr also finds the terminator of its own
            // string.
            number = 0;
        } else {
            return JsonFault::kNone;
        }
    }
    return JsonFault::kNone;
}

}  // namespace

JsonFault CheckJsonLimits(const std::string& text, const JsonLimits& limits) {
    if (const JsonFault fault = CheckTokenLengths(text, limits); fault != JsonFault::kNone) return fault;
    LimitCheck check(limits);
    // A limit passed has set its own fault; a parse that fails without one is reported as bad
    // JSON.
    if (!Json::sax_parse(text, &check)) return check.fault == JsonFault::kNone ? JsonFault::kNotJson : check.fault;
    // The parser takes a NUL byte for the end of the text.
    if (text.find('\0') != std::string::npos) return JsonFault::kTrailingBytes;
    return JsonFault::kNone;
}

// Turns each run of white space outside strings into one space, including a run at either end, and
// copies strings unchanged. A tab and two blanks after a comma become one blank, while the same
// bytes between quotes stay.
std::string CollapseWhiteSpace(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false, space = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            out += c;
            // An escape is copied as a pair while c still holds the backslash, so an escaped quote
            // leaves inString true.
            if (c == '\\' && i + 1 < text.size()) out += text[++i];
            inString = c != '"';
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (!space) out += ' ';
            space = true;
            continue;
        }
        space = false;
        out += c;
        inString = c == '"';
    }
    return out;
}

const char* JsonFaultText(JsonFault fault) {
    switch (fault) {
        case JsonFault::kNone: return "within the limits";
        case JsonFault::kNotJson: return "not valid JSON (damaged or cut short)";
        case JsonFault::kTrailingBytes: return "more than white space after its end";
        case JsonFault::kTooDeep: return "nested too deeply";
        case JsonFault::kListTooLong: return "a list too long";
        case JsonFault::kTooManyFields: return "an object with too many fields";
        case JsonFault::kStringTooLong: return "a text too long";
        case JsonFault::kNumberTooLong: return "a number too long";
        case JsonFault::kTooManyContainers: return "too many lists and objects";
        case JsonFault::kTooManyValues: return "too many values";
        case JsonFault::kTooManyStrings: return "too many texts";
    }
    return "not valid JSON (damaged or cut short)";
}

}  // namespace zintara
