// The symbols, each composed of the basic distance shapes.
#include "Icons.h"

#include <cmath>
#include <vector>

namespace assetgen {

namespace {

constexpr float PI = 3.14159265358979f;

// Everything below the line y (y grows downward).
Shape below(float y) {
    // A shape returns a signed distance, negative inside. For below(10) a point at y 14 gives -4
    // and is in, one at y 6 gives 4 and is out. Swapping the operands turns it into above().
    return [y](float, float py) { return y - py; };
}
Shape above(float y) {
    return [y](float, float py) { return py - y; };
}

Shape triangle(Point a, Point b, Point c) { return polygon({a, b, c}); }

}  // namespace

// As in most symbols here, the measures are fractions of s around the centre, so the drawing
// scales as a whole. The rectangles take half sizes: at s 34 a bar is 8.8 pixels wide and 34 high,
// with 6.1 between the two.
Shape pauseSymbol(float cx, float cy, float s) {
    return unite(roundRect(cx - 0.22f * s, cy, 0.13f * s, 0.5f * s, 0.07f * s),
                 roundRect(cx + 0.22f * s, cy, 0.13f * s, 0.5f * s, 0.07f * s));
}

Shape playSymbol(float cx, float cy, float s) {
    Shape head = triangle({cx - 0.34f * s, cy - 0.46f * s}, {cx + 0.46f * s, cy}, {cx - 0.34f * s, cy + 0.46f * s});
    // Growing the triangle by a distance pushes its sides out by 0.04 s and rounds the corners.
    return offset(head, 0.04f * s);
}

Shape crossSymbol(float cx, float cy, float s, float hw) {
    // s measures the strokes' centre lines only. The round caps add hw beyond them: s 24 with hw
    // 3.6 reaches 15.6 from the centre along either axis.
    float h = 0.5f * s;
    return unite(capsule({cx - h, cy - h}, {cx + h, cy + h}, hw), capsule({cx - h, cy + h}, {cx + h, cy - h}, hw));
}

Shape checkSymbol(float cx, float cy, float s, float hw) {
    // Both strokes end in this one point, so their round caps merge into a smooth joint. It is the
    // lowest point of the tick, as y grows downward.
    Point bend{cx - 0.12f * s, cy + 0.32f * s};
    return unite(capsule({cx - 0.45f * s, cy}, bend, hw), capsule(bend, {cx + 0.48f * s, cy - 0.38f * s}, hw));
}

Shape retrySymbol(float cx, float cy, float s) {
    float r = 0.36f * s, hw = 0.08f * s;
    // With y downward, growing angles turn clockwise on screen. The ring starts at -81 degrees,
    // just right of the top, and runs 288 degrees to 207, on the left a little above the middle,
    // leaving a gap of 72 degrees at the upper left.
    float from = -0.45f * PI, to = 1.15f * PI;
    Shape ring = arc(cx, cy, r, from, to, hw);
    Point end{cx + r * std::cos(to), cy + r * std::sin(to)};
    // The derivative of (cos, sin) at the ring's end, so it points the way the ring is travelling;
    // the normal points outward from the centre.
    Point tangent{-std::sin(to), std::cos(to)};
    Point normal{std::cos(to), std::sin(to)};
    float len = 0.24f * s, wide = 0.2f * s;
    // The tip lies 0.24 s ahead along the tangent. The base is 0.4 s wide across the ring's band
    // of 0.16 s, and is set back by 0.04 s so that it overlaps the end of the ring without a seam.
    Shape head =
        triangle({end.x + tangent.x * len, end.y + tangent.y * len},
                 {end.x + normal.x * wide - tangent.x * 0.04f * s, end.y + normal.y * wide - tangent.y * 0.04f * s},
                 {end.x - normal.x * wide - tangent.x * 0.04f * s, end.y - normal.y * wide - tangent.y * 0.04f * s});
    return unite(ring, head);
}

Shape shareSymbol(float cx, float cy, float s) {
    Point top{cx + 0.3f * s, cy - 0.34f * s}, mid{cx - 0.3f * s, cy}, bottom{cx + 0.3f * s, cy + 0.34f * s};
    float r = 0.15f * s, hw = 0.055f * s;
    // The bars run from centre to centre; their ends disappear in the discs, whose radius is
    // larger than the bars' half width.
    return unite({disc(top.x, top.y, r), disc(mid.x, mid.y, r), disc(bottom.x, bottom.y, r), capsule(mid, top, hw),
                  capsule(mid, bottom, hw)});
}

Shape exitSymbol(float cx, float cy, float s) {
    float hw = 0.065f * s;
    Shape door = outline(roundRect(cx - 0.18f * s, cy, 0.24f * s, 0.44f * s, 0.06f * s), hw);
    // An opening in the door's right side for the arrow.
    door = subtract(door, roundRect(cx + 0.06f * s, cy, 0.1f * s, 0.16f * s, 0.02f * s));
    // The opening spans 0.16 s above and below the centre, the shaft only 0.065 s, which leaves a
    // gap of 0.095 s on both sides so that the arrow does not touch the door.
    Shape shaft = capsule({cx - 0.1f * s, cy}, {cx + 0.3f * s, cy}, hw);
    Shape head = unite(capsule({cx + 0.46f * s, cy}, {cx + 0.28f * s, cy - 0.18f * s}, hw),
                       capsule({cx + 0.46f * s, cy}, {cx + 0.28f * s, cy + 0.18f * s}, hw));
    return unite({door, shaft, head, capsule({cx + 0.3f * s, cy}, {cx + 0.44f * s, cy}, hw)});
}

Shape questionSymbol(float cx, float cy, float s) {
    float hw = 0.085f * s;
    float r = 0.22f * s, hookY = cy - 0.2f * s;
    // From the left, clockwise over the top and the right side to the bottom of the circle, three
    // quarters of a turn. The arc ends at (cx, hookY + r), exactly where the stem begins.
    Shape hook = arc(cx, hookY, r, PI, 2.5f * PI, hw);
    Shape stem = capsule({cx, hookY + r}, {cx, cy + 0.16f * s}, hw);
    // The dot's top is at 0.31 s below the centre and the stem's cap ends at 0.245 s. The gap of
    // 0.065 s is 2.6 pixels at size 40; thicker strokes would close it.
    return unite({hook, stem, disc(cx, cy + 0.4f * s, 0.09f * s)});
}

Shape bookSymbol(float cx, float cy, float s) {
    float hw = 0.06f * s;
    // Two pages rising from the spine to their outer corners, a line of text on each twice.
    auto page = [&](float side) {
        // side is -1 for the left page and 1 for the right and mirrors only the x values, so one
        // description serves both.
        float outer = cx + side * 0.46f * s;
        float inner = cx + side * 0.04f * s;
        Shape sheet = outline(
            polygon(
                {{inner, cy - 0.26f * s}, {outer, cy - 0.34f * s}, {outer, cy + 0.3f * s}, {inner, cy + 0.38f * s}}),
            hw);
        Shape lines =
            unite(capsule({cx + side * 0.14f * s, cy - 0.1f * s}, {cx + side * 0.34f * s, cy - 0.14f * s}, hw * 0.7f),
                  capsule({cx + side * 0.14f * s, cy + 0.06f * s}, {cx + side * 0.34f * s, cy + 0.02f * s}, hw * 0.7f));
        return unite(sheet, lines);
    };
    return unite(page(-1.f), page(1.f));
}

Shape trophySymbol(float cx, float cy, float s) {
    // The cut lies 0.14 s above the disc's centre and gives the bowl a flat rim.
    Shape bowl = intersect(disc(cx, cy - 0.3f * s, 0.34f * s), below(cy - 0.44f * s));
    Shape handles = unite(outline(disc(cx - 0.32f * s, cy - 0.26f * s, 0.13f * s), 0.045f * s),
                          outline(disc(cx + 0.32f * s, cy - 0.26f * s, 0.13f * s), 0.045f * s));
    handles = subtract(handles, bowl);
    // Stem, plate and base overlap or meet vertically, from the bowl down to 0.455 s, so the cup
    // stands in one piece.
    Shape stem = roundRect(cx, cy + 0.12f * s, 0.06f * s, 0.12f * s, 0.02f * s);
    Shape plate = roundRect(cx, cy + 0.26f * s, 0.14f * s, 0.045f * s, 0.02f * s);
    Shape base = roundRect(cx, cy + 0.38f * s, 0.24f * s, 0.075f * s, 0.03f * s);
    return unite({bowl, handles, stem, plate, base});
}

Shape personSymbol(float cx, float cy, float s) {
    Shape head = disc(cx, cy - 0.22f * s, 0.21f * s);
    // The rounded body would reach down to 0.6 s; cutting it at 0.5 s leaves flat
    // shoulders-and-chest instead of a lozenge.
    Shape body = intersect(roundRect(cx, cy + 0.36f * s, 0.38f * s, 0.24f * s, 0.22f * s), above(cy + 0.5f * s));
    body = subtract(body, disc(cx, cy - 0.22f * s, 0.28f * s));
    return unite(head, body);
}

Shape friendsSymbol(float cx, float cy, float s) {
    // The person behind is smaller and set higher: its base ends 0.33 s below the centre, the
    // front one's at 0.51 s.
    Shape back = personSymbol(cx + 0.2f * s, cy - 0.06f * s, 0.78f * s);
    Shape front = personSymbol(cx - 0.14f * s, cy + 0.06f * s, 0.9f * s);
    // A gap around the front person keeps the two apart.
    return unite(subtract(back, offset(front, 0.06f * s)), front);
}

Shape cloudSymbol(float cx, float cy, float s) {
    // The bar along the bottom reaches 0.28 s, a little lower than the three discs, and so gives
    // the puffs a flat underside.
    return unite({disc(cx - 0.24f * s, cy + 0.06f * s, 0.2f * s), disc(cx + 0.04f * s, cy - 0.1f * s, 0.28f * s),
                  disc(cx + 0.3f * s, cy + 0.08f * s, 0.18f * s),
                  roundRect(cx + 0.02f * s, cy + 0.14f * s, 0.42f * s, 0.14f * s, 0.14f * s)});
}

Shape arrowUpSymbol(float cx, float cy, float s, float hw) {
    // All three strokes start at the tip, so their caps form one rounded point.
    Point tip{cx, cy - 0.5f * s};
    return unite({capsule(tip, {cx, cy + 0.5f * s}, hw), capsule(tip, {cx - 0.34f * s, cy - 0.14f * s}, hw),
                  capsule(tip, {cx + 0.34f * s, cy - 0.14f * s}, hw)});
}

Shape envelopeOutline(float cx, float cy, float s, float hw) {
    float hwBox = 0.5f * s, hhBox = 0.34f * s;
    Shape box = outline(roundRect(cx, cy, hwBox, hhBox, 0.06f * s), hw);
    Point fold{cx, cy + 0.06f * s};
    // The flap's upper ends are drawn in by hw on both axes, so that their round caps stay within
    // the corners of the box.
    Shape flap = unite(capsule({cx - hwBox + hw, cy - hhBox + hw}, fold, hw),
                       capsule({cx + hwBox - hw, cy - hhBox + hw}, fold, hw));
    return unite(box, flap);
}

Shape clockSymbol(float cx, float cy, float s, float hw) {
    Shape face = outline(disc(cx, cy, 0.42f * s), hw);
    // One hand points straight up, the shorter one to the right and slightly down. Both are a
    // little thinner than the rim.
    Shape hands = unite(capsule({cx, cy}, {cx, cy - 0.27f * s}, hw * 0.9f),
                        capsule({cx, cy}, {cx + 0.2f * s, cy + 0.08f * s}, hw * 0.9f));
    Shape knob = roundRect(cx, cy - 0.52f * s, 0.09f * s, 0.05f * s, 0.02f * s);
    return unite({face, hands, knob});
}

Shape infinitySymbol(float cx, float cy, float width, float hw) {
    // Bernoulli's lemniscate as a chain of short strokes.
    float a = 0.5f * width - hw;
    // a is half the width less the stroke, so the round caps bring the finished symbol to exactly
    // the requested width: width 68 with hw 4.2 gives 29.8.
    std::vector<Shape> strokes;
    constexpr int STEPS = 72;
    Point previous{};
    // The bound is inclusive: 73 points give 72 strokes of 5 degrees each, and the last returns to
    // the starting point and closes the curve. The first point has no predecessor and draws
    // nothing.
    for (int i = 0; i <= STEPS; ++i) {
        float t = 2.f * PI * i / STEPS;
        float d = 1.f + std::sin(t) * std::sin(t);
        // At t 0 the point is the right end, cx + a; at a quarter turn the cosine vanishes and the
        // curve crosses the centre. The factor 1.15 makes the loops taller: for a 29.8 they rise
        // 12.1 pixels instead of 10.5.
        Point p{cx + a * std::cos(t) / d, cy + a * std::sin(t) * std::cos(t) / d * 1.15f};
        if (i > 0) strokes.push_back(capsule(previous, p, hw));
        previous = p;
    }
    return unite(std::move(strokes));
}

Shape letterF(float cx, float cy, float s) {
    float hw = 0.095f * s;
    float stemX = cx - 0.02f * s;
    float hookR = 0.2f * s, hookY = cy - 0.24f * s;
    Shape stem = capsule({stemX, cy + 0.5f * s}, {stemX, hookY}, hw);
    // The arc's centre lies one radius right of the stem, so its start at angle PI is the stem's
    // upper end. It then runs over the top and stops at about 310 degrees, at the upper right.
    Shape hook = arc(stemX + hookR, hookY, hookR, PI, 1.72f * PI, hw);
    Shape bar = capsule({cx - 0.2f * s, cy - 0.06f * s}, {cx + 0.2f * s, cy - 0.06f * s}, hw * 0.9f);
    return unite({stem, hook, bar});
}

Shape notesSymbol(float cx, float cy, float s) {
    float hw = 0.045f * s;
    // A note head is a short tilted pill; its stem rises from its right side.
    auto note = [&](float x, float y, float top) {
        Shape head = capsule({x - 0.08f * s, y + 0.03f * s}, {x + 0.08f * s, y - 0.03f * s}, 0.11f * s);
        Point foot{x + 0.15f * s, y - 0.02f * s};
        return unite(head, capsule(foot, {foot.x, top}, hw));
    };
    // The right note's head and top are both 0.1 s higher than the left one's, so the two stems
    // come out equally long, 0.64 s, and the beam slants.
    float left = cx - 0.26f * s, right = cx + 0.24f * s;
    float topLeft = cy - 0.36f * s, topRight = cy - 0.46f * s;
    // The beam starts and ends at the outer edges of the stems: 0.15 s is the stem's offset from
    // its note head, hw its half width. Change the offset in note() and it must change here too.
    float xl = left + 0.15f * s - hw, xr = right + 0.15f * s + hw, thick = 0.15f * s;
    Shape beam = polygon({{xl, topLeft}, {xr, topRight}, {xr, topRight + thick}, {xl, topLeft + thick}});
    return unite({note(left, cy + 0.3f * s, topLeft), note(right, cy + 0.2f * s, topRight), beam});
}

Shape speakerSymbol(float cx, float cy, float s) {
    float hw = 0.05f * s;
    float mouth = cx - 0.04f * s;
    Shape box = roundRect(cx - 0.34f * s, cy, 0.1f * s, 0.14f * s, 0.03f * s);
    Shape cone = offset(polygon({{cx - 0.27f * s, cy - 0.13f * s},
                                 {mouth, cy - 0.34f * s},
                                 {mouth, cy + 0.34f * s},
                                 {cx - 0.27f * s, cy + 0.13f * s}}),
                        0.02f * s);
    // About 49 degrees either side of straight right. Both waves are centred on the cone's mouth,
    // which keeps them parallel.
    float spread = 0.27f * PI;
    return unite(
        {box, cone, arc(mouth, cy, 0.2f * s, -spread, spread, hw), arc(mouth, cy, 0.36f * s, -spread, spread, hw)});
}

Shape marksSymbol(float cx, float cy, float s) {
    // The bead's ring, a bar for its number, and a dot, a tick and a
    // triangle under it as the marks.
    Shape ring = outline(disc(cx, cy, 0.42f * s), 0.05f * s);
    Shape number = capsule({cx - 0.15f * s, cy - 0.14f * s}, {cx + 0.15f * s, cy - 0.14f * s}, 0.07f * s);
    const float y = cy + 0.12f * s, g = 0.09f * s, side = 0.2f * s;
    Shape dot = disc(cx - side, y, g);
    // The ends are drawn in by the tick's own half width, so with its round caps it is as high as
    // the dot and the triangle, from y - g to y + g.
    Shape tick = capsule({cx, y - g + 0.04f * s}, {cx, y + g - 0.04f * s}, 0.04f * s);
    Shape triangle = polygon({{cx + side, y - g}, {cx + side + g, y + g}, {cx + side - g, y + g}});
    return unite({ring, number, dot, tick, triangle});
}

Shape struckSymbol(const Shape& symbol, float cx, float cy, float s) {
    float h = 0.42f * s;
    Shape stroke = capsule({cx - h, cy - h}, {cx + h, cy + h}, 0.06f * s);
    // The gap is cut from the symbol before the stroke is added; the other way round the stroke
    // would be cut away too. At s 46 the stroke is 5.5 pixels wide with 3.2 pixels cleared on both
    // sides.
    return unite(subtract(symbol, offset(stroke, 0.07f * s)), stroke);
}

GloveShapes gloveSymbol(float w, float h) {
    // Positions are fractions of the width or height. Radii go through X alone, which keeps the
    // capsules round in a picture that is not square.
    auto X = [w](float f) { return f * w; };
    auto Y = [h](float f) { return f * h; };
    float fingerHalf = X(0.115f);
    // Adding the half width keeps the round fingertip inside the picture: at 96 by 128 it tops out
    // at y 4.6, which leaves room for the rim of 2.6 pixels that glove() grows around the hand.
    Shape index = capsule({X(0.5f), Y(0.02f) + fingerHalf + 2.f}, {X(0.5f), Y(0.5f)}, fingerHalf);
    Shape palm = roundRect(X(0.56f), Y(0.64f), X(0.27f), Y(0.17f), X(0.14f));
    // The three folded fingers, each a knuckle bulging to the right.
    Shape fingers = unite({capsule({X(0.6f), Y(0.455f)}, {X(0.8f), Y(0.455f)}, X(0.1f)),
                           capsule({X(0.62f), Y(0.555f)}, {X(0.83f), Y(0.555f)}, X(0.1f)),
                           capsule({X(0.62f), Y(0.655f)}, {X(0.8f), Y(0.655f)}, X(0.095f))});
    Shape thumb = capsule({X(0.36f), Y(0.68f)}, {X(0.2f), Y(0.52f)}, X(0.095f));
    Shape cuff = roundRect(X(0.57f), Y(0.89f), X(0.26f), Y(0.075f), X(0.04f));
    GloveShapes glove;
    glove.hand = unite({index, palm, fingers, thumb, cuff});
    float crease = 1.2f;
    // Kept apart from the hand so that the caller can paint them in another colour. The first two
    // lie midway between the finger centres, at 0.505 between 0.455 and 0.555 for example; the
    // third marks the wrist just above the cuff, the last the root of the thumb.
    glove.creases = unite({capsule({X(0.62f), Y(0.505f)}, {X(0.86f), Y(0.505f)}, crease),
                           capsule({X(0.64f), Y(0.605f)}, {X(0.88f), Y(0.605f)}, crease),
                           capsule({X(0.33f), Y(0.8f)}, {X(0.81f), Y(0.8f)}, crease),
                           capsule({X(0.36f), Y(0.62f)}, {X(0.44f), Y(0.7f)}, crease)});
    return glove;
}

}  // namespace assetgen
