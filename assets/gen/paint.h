// Picture recipes, drawn with cairo. A recipe is "name:arg:...", texts use '|' for a new line and
// colours are names (red, orange, yellow, gold, green, lime, teal, cyan, blue, navy, purple, pink,
// brown, tan, cream, white, grey, silver, bronze, dark). The names:
//   clear                          fully transparent
//   dim:ALPHA                      black at ALPHA (0-255), the popup shade
//   bg:board|main|hall|brown       full-screen backgrounds (board: the 22-lamp ring)
//   guide:TITLE|LINE...            a first-time guide over a shade
//   lamp:SYMBOL[:TAG]              118-frame lamp; SYMBOL apple orange mango bell watermelon star 777
//                                  bar chance chance2 luck; TAG a corner badge (x2, 50, 100)
//   icon:SYMBOL                    a bet symbol alone
//   digits:CHARS:red|gold|white    a number strip, one glyph per cell of width / count
//   segments:N                     N unlit LED cells, the backing of the red digits
//   word:TEXT[:STYLE]              lettering; STYLE gold white yellow green red brown glow dim
//   button:LABEL:COLOUR[:STATE]    rounded gradient button, LABEL '-' for none; STATE pressed|disabled
//   ibutton:ICON:LABEL:COLOUR[:STATE]  the same with an icon (trophy cart gift tree gear person
//                                  speaker mute help mail news back plus)
//   panel:COLOUR[:pressed]  card:COLOUR  room:LABEL:COLOUR[:pressed]  plate:TEXT:COLOUR
//   badge:TEXT:COLOUR  corner:TEXT:COLOUR  ribbon:TEXT:COLOUR  tab:COLOUR  dot:COLOUR[:TEXT]
//   medal:TEXT:COLOUR screen[:streak]  gloss  topbar  bottombar  bar:COLOUR  track  line:COLOUR  slot:COLOUR
//   ring:COLOUR  frame:COLOUR  glow:COLOUR  mask:window  input  bubble  spinner
//   avatar:female|male:N  radio:male|female  coinface:heads|tails|edge  coins:N  tree[:coins|:up]
//   rays:COLOUR  sparkles:COUNT  effect:TEXT:COLOUR  days:A,B,C,D,E  dots:LIT  lamplet:COLOUR:on|off
//   bulbs:row|frame:PHASE pic:NAME[:COLOUR]              coin diamond sparkle star balloon crown seal chest
//   goldbars ingot
//                                  house speaker purse chat arrow pencil phone tablet goddess gift
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "assets/gen/manifest.h"

namespace assetgen {

// Draws the recipe at width x height and returns straight RGBA bytes in rgba. Returns an empty
// string on success, else why the recipe cannot be drawn.
std::string paintPicture(const Recipe& recipe, int width, int height, std::vector<uint8_t>& rgba);

}  // namespace assetgen
