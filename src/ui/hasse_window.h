// The Hasse diagram: the Hasse menu of the main window (view, edit the source, replot) and the
// window frmHasse that shows the picture dot drew, fitted to the screen or at its own size.
#pragma once
#include <string>

#include "platform/controls.h"

namespace frmHasse {

extern platform::Window Form;
extern platform::Image imgHasse;
extern platform::MenuItem mnuView, mnuShrink, mnuOriginalSize, mnuPaint, mnuClose, mnuExit;

// Places in twips: the window's left, top, width and height, and the image's inside it.
struct Geometry {
  long Left, Top, Width, Height;
  long ImageLeft, ImageTop, ImageWidth, ImageHeight;
  bool operator==(const Geometry&) const = default;
};
// The picture at its own size: the window 500 wider and 800 higher, at the screen's top right.
Geometry OriginalSize(long imageWidth, long imageHeight, const platform::ScreenSize& screen);
// The window brought within the screen (its height within the screen's less 200), at the top
// right, with the picture stretched over it.
Geometry Fitted(long windowWidth, long windowHeight, const platform::ScreenSize& screen);

// Shows the window without blocking the main window; a window already shown comes to the front
// and keeps its picture.
void Main();

void Form_Load();
void mnuShrink_Click();
void mnuOriginalSize_Click();
void mnuPaint_Click();
void mnuClose_Click();
void mnuExit_Click();

// Unloads the window and puts it back to its design state.
void Reset();

}  // namespace frmHasse

namespace Form1 {

void mnuViewHasseDiagram_Click();
void mnuViewHasseDiagramII_Click();
void mnuEditHasseTextFile_Click();
void mnuReplotHasse_Click();

void ConnectHasseHandlers();

}  // namespace Form1
