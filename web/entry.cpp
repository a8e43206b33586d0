// The page's entry into a demonstration program, compiled into the program's
// WebAssembly module beside its own source: it runs the program's own matcher
// through the occurrence driver on a learner's text and pattern, exactly as
// the program's main does with its constants. DEMO_MATCHER names the matcher.
// What the page asks of one program alone (its helpers, its slips) is in
// that program's page file, programs/NAME.cpp, which page.cmake adds to its
// module; such a file may hook into the entry through pageHooks (page.h).

#include <emscripten/emscripten.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <string_view>

#include "harness.h"
#include "page.h"

// Hands the page the lines in chars[0, length), each ending in a newline,
// decoded at once: as one string, without the last newline, as the page's
// print takes a line.
EM_JS(void, printLines, (const char* chars, int length),
    { out(new TextDecoder().decode(HEAPU8.subarray(chars, chars + length - 1))); });

namespace {

// The programs' standard output on the page. What they print through
// std::cout is kept, and handed to the page in whole lines when the page asks
// for it after a call; the runtime's own output would pass it on a byte at a
// time, and at every flush (the harness flushes every line), which costs more
// than the run itself. As each block begins it calls the page file's atBlock
// hook, if any (prefix-overlap-memo's copies its table there, for the page to
// read as it takes the block's lines).
class PageOutput : public std::streambuf {
public:
    PageOutput() { setp(buffer.data(), buffer.data() + buffer.size()); }

    // Hands over the whole lines kept; an unfinished one stays.
    void handOver()
    {
        const std::string_view kept(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        const std::size_t whole = kept.rfind('\n') + 1; // 0 when there is no newline
        if (whole > 0)
            printLines(kept.data(), static_cast<int>(whole));
        const std::string_view rest = kept.substr(whole);
        std::copy(rest.begin(), rest.end(), buffer.begin());
        setp(buffer.data(), buffer.data() + buffer.size());
        pbump(static_cast<int>(rest.size()));
        // The next lines count from 0.
        looked = 0;
        lines = 0;
        if (pageHooks.atHandOver != nullptr)
            pageHooks.atHandOver();
    }

protected:
    int_type overflow(int_type c) override
    {
        // Out of room: twice as much, keeping what was written.
        const auto used = static_cast<int>(pptr() - pbase());
        buffer.resize(2 * buffer.size());
        setp(buffer.data(), buffer.data() + buffer.size());
        pbump(used);
        if (traits_type::eq_int_type(c, traits_type::eof()))
            return traits_type::not_eof(c);
        return sputc(traits_type::to_char_type(c));
    }

    // As a block's T line is flushed, before the block's comparison, the
    // page file's atBlock hook is called with its index. Each line is looked
    // at once, at the first flush after it is whole.
    int sync() override
    {
        if (pageHooks.atBlock == nullptr)
            return 0;
        const std::string_view kept(pbase(), static_cast<std::size_t>(pptr() - pbase()));
        for (std::size_t end; (end = kept.find('\n', looked)) != kept.npos;
             looked = end + 1, lines++) {
            if (kept.compare(looked, 3, "T: ") == 0)
                pageHooks.atBlock(lines);
        }
        return 0;
    }

private:
    std::string buffer = std::string(4096, '\0');
    std::size_t looked = 0; // where the first line not looked at yet starts
    int lines = 0; // the lines looked at since the last handover
};

PageOutput pageOutput;

// From before main on, for main and every run alike.
struct OutputToPage {
    OutputToPage() { std::cout.rdbuf(&pageOutput); }
} outputToPage;

} // namespace

// What the last call printed and has not been handed over yet.
extern "C" void handOverOutput() { pageOutput.handOver(); }

PageHooks pageHooks;

int DEMO_MATCHER(std::string text, std::string pattern, int start);

extern "C" void runOn(const char* textChars, const char* patternChars)
{
    std::string text = textChars;
    std::string pattern = patternChars;
    if (pageHooks.beforeRun != nullptr)
        pageHooks.beforeRun(pattern);
    reportOccurrences(text, pattern, DEMO_MATCHER);
}
