/*
 * Turns a match into text in two forms: translated lines for the window, sorted by score, and a
 * single untranslated line for copying, in the set's order. Both give an empty string when the
 * match has no set or no classes, and both only read the match.
 */
#include "app/result_text.h"

#include <algorithm>
#include <charconv>
#include <numeric>
#include <vector>

#include "res/window_texts.h"

namespace zintara {

namespace {

// Fixed notation with one decimal, the same in every locale: 87.46 gives "87.5".
std::string Fixed1(float value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1).ptr);
}

std::string Shortest(float value) {
    char text[32];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

}  // namespace

std::string ResultLines(const TemplateMatch& match, const Translate& translate) {
    if (!match.set || match.count <= 0) return {};
    const auto& classes = match.set->classes;
    std::string text = FillPlaceholders(translate(kResultHeadingText, -1), ClassTitle(classes[match.best], translate));
    if (match.unsure) text.append("\n(").append(translate(kUnsureText, -1)).append(")");
    std::vector<int> order(static_cast<size_t>(match.count));
    std::iota(order.begin(), order.end(), 0);
    // Sorts class indices, not scores, so each score stays with its title. Scores 40, 90, 90 give
    // the order 1, 2, 0: the stable sort keeps equal scores in the set's order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return match.score[a] > match.score[b]; });
    for (const int k : order)
        text.append("\n").append(Fixed1(match.score[k])).append("  ").append(ClassTitle(classes[k], translate));
    return text;
}

std::string ResultCopyText(const TemplateMatch& match) {
    if (!match.set || match.count <= 0) return {};
    std::string line = match.Name(match.best);
    // Together with the space before each entry this makes two spaces after the name, as in "a
    // a=90.5 b=40".
    line.append(" ");
    for (int k = 0; k < match.count; ++k) line.append(" ").append(match.Name(k)).append("=").append(Shortest(match.score[k]));
    return line.append(match.unsure ? " (unsure)\n" : "\n");
}

}  // namespace zintara
