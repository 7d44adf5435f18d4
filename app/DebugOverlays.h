#pragma once
// The debug overlays of the window build, over each frame: the frame-rate label, the log console and the
// testers' A/B panel. Debug builds show them; a release build has none.
//
// Each interface pass feeds the overlays' models first (the frame-rate label refreshes its figure; the
// console collects the log on its own), then, when there is an immediate-mode frame to draw in, lays
// them out with Dear ImGui. Headless, the pass is not run, and the models stay as they are.
#include <string>

class DebugOverlays {
public:
#ifdef NDEBUG
    static constexpr bool kShown = false;
#else
    static constexpr bool kShown = true;
#endif

    // Makes the frame-rate label (active), the log console (collecting from now on) and arms the A/B
    // panel.
    DebugOverlays();

    // One interface pass: feeds the models; with `layout`, lays their panels out in the current ImGui frame.
    void Pass(bool layout);

    // Text of the panels' labels, for the glyphs their font needs beyond Latin.
    static std::string GlyphText();
};
