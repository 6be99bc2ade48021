// GraphViz dot turns the Hasse diagram's source <name>Hasse.txt into <name>Hasse.ps and
// <name>Hasse.gif; a section that shows the GIF goes into the word-processor and HTML files.
#pragma once
#include <cstdint>
#include <string>

namespace Form1 {

// dot at DotLocation, else the dot on the PATH; "" when there is none.
std::string DotProgram();

// Draws the current file's Hasse source. Silently does nothing when there is no dot or no
// source. dot draws into temporaries: a drawing counts (HasseDiagramMade) only when dot ended well
// within the time limit and left a GIF of at least one byte; otherwise "Sorry, I can't plot a Hasse
// diagram." and the old pictures stay. The pictures of a run's source (one waiting to go in place
// with the run's result files) go in place with those files; a replot's go in place at once.
void RunATTDot();
// A drawing is waiting for dot (and yielding) now.
bool HasseDrawingGoing();
// The "Hasse Diagram" section, written only when the last drawing of this process delivered
// its picture.
void InsertHasseDiagramIntoOutputFile(int32_t DocFile, int32_t HTMFile);

// The private copy of the last good picture, "" after a drawing that did not deliver one.
extern std::string HasseScratchPicture;
// The wait for dot's pictures (tests shorten it).
extern double PictureWaitSeconds;
// dot runs still going (only while a drawing waits for them).
int PendingDotRuns();

void ResetDotRuns();

}  // namespace Form1
