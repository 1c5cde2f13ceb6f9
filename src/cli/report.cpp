/*
 * Puts an analysis or a refusal into one line of text, plain or JSON, and writes two notices to
 * standard error. The lines are returned with their newline for the caller to write, and both
 * result lines take names, scores and the unsure mark from the analysis's match.
 */
#include "cli/report.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "base/json_text.h"
#include "cli/analyze_file.h"
#include "image/messages.h"

namespace zintara::cli {

// Written piece by piece, because joining the pieces into a string would need the memory that has
// just run out.
void WriteBareRefusal(const std::string& file) {
    std::fputs(kProgram, stderr);
    std::fputs(": ", stderr);
    std::fputs(file.c_str(), stderr);
    std::fputs(": ", stderr);
    std::fputs(kLoadFailedMessage, stderr);
    std::fputs(" (out of memory)\n", stderr);
}

void WriteFewerThreads(unsigned started, unsigned jobs, size_t count) {
    // No more threads are wanted than there are files. With 8 jobs, 3 files and none started it
    // reads "only 0 of 3 threads; going on with 1".
    std::fprintf(stderr, "%s: could start only %u of %u threads; going on with %u\n", kProgram, started,
                 static_cast<unsigned>(std::min<size_t>(jobs, count)), std::max(started, 1u));
}

namespace {

// The plain line: the best name, then name=score for every class.
template <class Name>
std::string ScoreLine(const std::string& file, int count, int best, const float* score, Name name) {
    // This space and the one that opens each score make the double space after the best name.
    std::string line = file + ": " + name(best) + " ";
    for (int k = 0; k < count; ++k) {
        line += ' ';
        line += name(k);
        line += '=';
        line += FloatText(score[k]);
    }
    return line;
}


}  // namespace

std::string PlainLine(const std::string& file, const Analysis& analysis) {
    const TemplateMatch& m = analysis.match;
    return ScoreLine(file, m.count, m.best, m.score, [&](int k) { return m.Name(k); }) +
           (m.unsure ? " (unsure)\n" : "\n");
}

std::string JsonLine(const std::string& file, const Analysis& analysis) {
    const TemplateMatch& m = analysis.match;
    std::string line = "{\"file\": " + JsonString(file) + ", \"shape\": " + JsonString(m.Name(m.best)) + ", ";
    if (m.set->namesClasses)
        line += "\"classes\": " + JsonList(m.count, [&](int k) { return JsonString(m.Name(k)); }) + ", ";
    // The object stays open up to here so that "unsure" can still join it as the last field.
    return line + ResultFieldsJson(m.count, m.score, m.distance, analysis.feature, kFeatureCells) +
           (m.unsure ? ", \"unsure\": true}\n" : "}\n");
}

std::string JsonErrorLine(const std::string& file, const char* message, const char* reason) {
    return "{\"file\": " + JsonString(file) + ", \"error\": " + JsonString(message) +
           ", \"reason\": " + JsonString(reason) + "}\n";
}

}  // namespace zintara::cli
