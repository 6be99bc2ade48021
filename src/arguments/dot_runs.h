// GraphViz dot turns the Hasse diagram's source <name>Hasse.txt into <name>Hasse.ps and
// <name>Hasse.gif; a section that shows the GIF goes into the word-processor and HTML files.
#pragma once
#include <cstdint>
#include <string>

namespace Form1 {

// dot at DotLocation, else the dot on the PATH; "" when there is none.
std::string DotProgram();

// Draws the current file's Hasse source. Silently does nothing when there is no dot or no
// source. A drawing counts (HasseDiagramMade) only when dot ended well within the time limit and
// left a GIF of at least one byte; otherwise "Sorry, I can't plot a Hasse diagram.".
void RunATTDot();
// A drawing is waiting for dot (and yielding) now.
bool HasseDrawingGoing();
// The "Hasse Diagram" section, written only when the last drawing of this process delivered
// its picture.
void InsertHasseDiagramIntoOutputFile(int32_t DocFile, int32_t HTMFile);

// The private copy of the last good picture, "" after a drawing that did not deliver one.
extern std::string HasseScratchPicture;
// The waits for the old picture to go and for dot's GIF (tests shorten them).
extern double OldPictureWaitSeconds, PictureWaitSeconds;
// PostScript runs still going; polled (and so reaped) by every drawing. Returns how many remain.
int PendingDotRuns();

void ResetDotRuns();

}  // namespace Form1
