// What a program's page file (programs/NAME.cpp) may add to the page's entry
// (entry.cpp), which every program's module holds: work as each block begins
// (when its T line is flushed, before its comparison, with that line's index
// among the lines not yet handed over to the page) and as the lines are
// handed over. Set by the page file as the module starts; none by default.
// What a run needs made first is the list's `prepare`, which the entry calls.

#pragma once

struct PageHooks {
    void (*atBlock)(int line) = nullptr;
    void (*atHandOver)() = nullptr;
};

extern PageHooks pageHooks;
