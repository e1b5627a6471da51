#pragma once
// In the browser the page owns the frame loop: App::Run hands each frame to the page's animation
// frames (no faster than the display, none while the page is hidden) and the rest of the program
// waits on them, so the caller's stack stays as it is on the desktop. The page's visibility is the
// app's pause and resume, run at once: a hidden page gets no more frames to notice it in.

namespace engine {

class App;

// Runs frames of real time until a quit request, or maxFrames frames when above zero.
void RunInBrowser(App& app, long maxFrames);

}  // namespace engine
