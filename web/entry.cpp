// The page's entry into a demonstration program, compiled into the program's
// WebAssembly module beside its own source: it runs the program's own matcher
// through the occurrence driver on a learner's text and pattern, exactly as
// the program's main does with its constants. DEMO_MATCHER names the matcher,
// DEMO_PREPARE, where the program's list entry names one (its `prepare`),
// the function of the pattern's length that main calls before its search,
// and DEMO_RESUME (its `resume`) its own move after an occurrence.
// What the page asks of one program alone (its helpers, its slips) is in
// that program's page file, programs/NAME.cpp, which page.cmake adds to its
// module; such a file may hook into the entry through pageHooks (page.h).

#include <emscripten/emscripten.h>

#include <iostream>
#include <string>

#include "harness.h"
#include "page.h"

// Hands the page the lines in chars[0, length), each ending in a newline,
// decoded at once: as one string, without the last newline, as the page's
// print takes a line.
EM_JS(void, printLines, (const char* chars, int length),
    { out(new TextDecoder().decode(HEAPU8.subarray(chars, chars + length - 1))); });

// The programs' standard output on the page: the page's std::cout (the
// page's <iostream>, stream/iostream) keeps what they print, and hands it to
// the page in whole lines when the page asks for it after a call; handing
// over each line as it is flushed (the harness flushes every line) would cost
// more than the run itself. Standard error takes only the line a program
// prints when its output fails, which a string's never does.
namespace std {
page::Output cout;
page::Output cerr;
} // namespace std

namespace {

std::size_t looked = 0; // where the first line not looked at yet starts
int lines = 0; // the lines looked at since the last handover

// As a block's T line is flushed, before the block's comparison, the page
// file's atBlock hook is called with its index (prefix-overlap-memo's copies
// its table there, for the page to read as it takes the block's lines). Each
// line is looked at once, at the first flush after it is whole.
void lookAtLines(page::Output& output)
{
    if (pageHooks.atBlock == nullptr)
        return;
    const std::string& kept = output.kept;
    for (std::size_t end; (end = kept.find('\n', looked)) != std::string::npos;
         looked = end + 1, lines++) {
        if (kept.compare(looked, 3, "T: ") == 0)
            pageHooks.atBlock(lines);
    }
}

// From before main on, for main and every run alike.
struct OutputToPage {
    OutputToPage() { std::cout.atFlush = lookAtLines; }
} outputToPage;

} // namespace

// Hands over the whole lines that the last call printed; an unfinished one
// stays. The next lines count from 0.
extern "C" void handOverOutput()
{
    std::string& kept = std::cout.kept;
    const std::size_t whole = kept.rfind('\n') + 1; // 0 when there is no newline
    if (whole > 0)
        printLines(kept.data(), static_cast<int>(whole));
    kept.erase(0, whole);
    looked = 0;
    lines = 0;
    if (pageHooks.atHandOver != nullptr)
        pageHooks.atHandOver();
}

PageHooks pageHooks;

int DEMO_MATCHER(std::string text, std::string pattern, int start);
#ifdef DEMO_PREPARE
void DEMO_PREPARE(int m);
#endif
#ifdef DEMO_RESUME
int DEMO_RESUME(const std::string& text, const std::string& pattern, int s);
#else
#define DEMO_RESUME oneShiftOn
#endif

extern "C" void runOn(const char* textChars, const char* patternChars)
{
    std::string text = textChars;
    std::string pattern = patternChars;
#ifdef DEMO_PREPARE
    DEMO_PREPARE(static_cast<int>(pattern.length()));
#endif
    reportOccurrences(text, pattern, DEMO_MATCHER, DEMO_RESUME);
}
