#pragma once
// Every sprite of the game, each drawn by its own recipe. Icons are full colour and drawn
// untinted; frames are white to grey so the theme's colours tint them.

#include <cstdint>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "tools/spritegen/Canvas.h"

namespace spritegen {

// An sRGB colour written 0xRRGGBB.
glm::vec4 Hex(std::uint32_t rgb, float alpha = 1.0f);

// Points of a design grid `designSide` units across, drawn on a canvas `side` pixels across.
class Grid {
 public:
  Grid(float side, float designSide) : scale_(side / designSide) {}
  glm::vec2 operator()(float x, float y) const { return glm::vec2(x, y) * scale_; }
  float operator()(float length) const { return length * scale_; }

 private:
  float scale_;
};

// Icons, square.
Canvas Lock();
Canvas Coin();
Canvas HealthPack();
Canvas Grenade();
Canvas Cog();
// The daily reward's chest, 4:3.
Canvas Chest();

// Weapons seen from the side, muzzle to the right, 2:1.
Canvas Pistol();
Canvas Ak47();
Canvas M416();
Canvas Mp5();
Canvas Sniper();

// The survival sandbox's items, square, named as its item database names their icons.
Canvas Wood();
Canvas Stone();
Canvas Rope();
Canvas StoneAxe();
Canvas Bandage();
Canvas Tunic();
Canvas Hat();

// Frames drawn 9-sliced: the corners keep their size, the edges and middle stretch. Their
// border widths are kPanelBorder and kButtonBorder sprite pixels.
inline constexpr int kPanelBorder = 24;
inline constexpr int kButtonBorder = 20;
Canvas PanelFrame();
Canvas ButtonFrame();

// The play controls: round faces (drawn untinted, see-through so the hunt shows), the movement
// stick's base and knob, and the white glyphs on the faces, all square.
Canvas ControlFace();
Canvas ControlFacePressed();
Canvas StickBase();
Canvas StickKnob();
Canvas FireGlyph();
Canvas ZoomGlyph();
Canvas ReloadGlyph();
Canvas GrenadeGlyph();
Canvas SwapGlyph();
Canvas JumpGlyph();
Canvas CrouchGlyph();
Canvas RunGlyph();
Canvas PickUpGlyph();
Canvas DropGlyph();
Canvas PauseGlyph();

// The picture behind the menus: a meadow at the edge of a wood under an evening sky.
Canvas MenuBackdrop();

}  // namespace spritegen
