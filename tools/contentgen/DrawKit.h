#pragma once

#include <vector>

#include "contentgen/Drawings.h"
#include "contentgen/LineArt.h"

// Parts that several line drawings share: frames, sky, plants, faces and wheels.
namespace contentgen::kit {

// A rounded frame just inside the picture, so every region of a scene is closed.
void Frame(LineArt& art);
// The left and right ends of a frame's inner edge at height y, for lines across a scene.
double FrameLeft();
double FrameRight();

// A cloud outline: an ellipse with round bumps.
Poly CloudOutline(Vec2 c, double w, double h, int bumps = 7);
void Cloud(LineArt& art, Vec2 c, double w, double h, int bumps = 7);
// A sun: a disc, rays as rounded triangles and a smile when face is true.
void Sun(LineArt& art, Vec2 c, double r, int rays = 10, bool face = true);
// A five-pointed star with round corners.
void SmallStar(LineArt& art, Vec2 c, double r, double rotation = kUp);
// A four-pointed sparkle.
void Sparkle(LineArt& art, Vec2 c, double r);

// Flowers with their heads at c.
void Daisy(LineArt& art, Vec2 c, double r, int petals = 10);
void RoundFlower(LineArt& art, Vec2 c, double r, int petals = 5);
void Tulip(LineArt& art, Vec2 c, double size);
// A stem (a closed thin band) from top down to bottom along a gentle curve.
void Stem(LineArt& art, Vec2 top, Vec2 bottom, double width, double bend = 0);
// A leaf with its midrib, from base along angle.
void Leaf(LineArt& art, Vec2 base, double angle, double length, double width);
// Short blades of grass along a line.
void Grass(LineArt& art, double x0, double x1, double y, double height, int tufts);

// A friendly face: two eyes with pupils, a smile, optional cheeks.
void Eye(LineArt& art, Vec2 c, double r, Vec2 look = {0, 0.15});
void Smile(LineArt& art, Vec2 c, double w, double depth);
void Cheeks(LineArt& art, Vec2 left, Vec2 right, double r);
// A wheel with tyre, rim and hub.
void Wheel(LineArt& art, Vec2 c, double r);
// A window with a cross of bars (four panes).
void Window(LineArt& art, double x, double y, double w, double h, bool round = false);
// A water wave line across [x0, x1] at height y.
Poly WaveLine(double x0, double x1, double y, double amplitude, double wavelength);

}  // namespace contentgen::kit
