// The symbols drawn on buttons and widgets, as shapes centred on (cx, cy)
// and scaled to a size in pixels (the symbol's nominal height).
#pragma once

#include "Shapes.h"

namespace assetgen {

Shape pauseSymbol(float cx, float cy, float size);
Shape playSymbol(float cx, float cy, float size);
Shape crossSymbol(float cx, float cy, float size, float halfWidth);
Shape checkSymbol(float cx, float cy, float size, float halfWidth);
Shape retrySymbol(float cx, float cy, float size);     // a circular arrow
Shape shareSymbol(float cx, float cy, float size);     // three linked nodes
Shape exitSymbol(float cx, float cy, float size);      // a door with an arrow out
Shape questionSymbol(float cx, float cy, float size);  // built from strokes, no font
Shape bookSymbol(float cx, float cy, float size);      // an open book, for the rules
Shape trophySymbol(float cx, float cy, float size);
Shape personSymbol(float cx, float cy, float size);
Shape friendsSymbol(float cx, float cy, float size);  // two people
Shape cloudSymbol(float cx, float cy, float size);
Shape arrowUpSymbol(float cx, float cy, float size, float halfWidth);
Shape envelopeOutline(float cx, float cy, float size, float halfWidth);
Shape clockSymbol(float cx, float cy, float size, float halfWidth);
Shape infinitySymbol(float cx, float cy, float width, float halfWidth);
Shape letterF(float cx, float cy, float size);        // the social network's mark
Shape notesSymbol(float cx, float cy, float size);    // two beamed notes, for music
Shape speakerSymbol(float cx, float cy, float size);  // a speaker sounding, for effects
Shape marksSymbol(float cx, float cy, float size);    // a bead with marks under its number
// The symbol struck through from top left to bottom right, with a gap
// along the stroke: the switched-off form of a switch's symbol.
Shape struckSymbol(const Shape& symbol, float cx, float cy, float size);
// A pointing glove whose fingertip is at the top centre of the box.
struct GloveShapes {
    Shape hand;     // the whole glove, filled
    Shape creases;  // the lines between fingers and the cuff seam
};
GloveShapes gloveSymbol(float width, float height);

}  // namespace assetgen
