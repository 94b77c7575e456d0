#pragma once
// The system clipboard, for developer tools that hand text to the person at
// the machine (the level editor's export).
//
// setText keeps the text here and, when SDL's video subsystem runs (a
// window, or SDL's own offscreen driver), also puts it on SDL's clipboard.
// Without one (headless on EGL, tests) the text stays here only; getText
// gives the last text set either way. Engine thread only.

#include <string>

namespace engine {

class Clipboard {
public:
    // True when the system clipboard took the text too.
    static bool setText(const std::string& text);
    static const std::string& getText();
};

}  // namespace engine
