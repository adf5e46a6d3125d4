#pragma once
// The game scene's tuning values, in one place, each with the reason for it.
#include "engine/core/Math.h"

namespace game::SceneTuning
{

// Unit mass: a still touch (pull 1.92) launches at 115 * 1.92 * 0.02 = 4.4
// units/s, about 1.9 units of range at 51 degrees, the gap of an easy pole;
// a full pull (10 units/s) crosses the whole view.
constexpr float CatMass = 1.0f;
// No drag: the prediction damps by (1 - dt * drag) while the physics damps by
// 1 / (1 + dt * drag); only at zero do the drawn arc and the flight agree.
constexpr float CatDrag = 0.0f;
// The prediction uses gravity unscaled (the scale only switches it on), so
// any scale but 1 would make the drawn arc lie.
constexpr float CatGravityScale = 1.0f;
// A 10-unit-high view: on the 9:16 reference screen it is 5.6 units wide. The
// cat stands a quarter of the width from the left, so the next pole (2.7 to
// 3.25 on) is always in view, and the cat is about a twelfth of the height
// tall: big enough to read on a phone.
constexpr float CameraOrthographicSize = 5.0f;

// Arc colours that colour-blind players tell apart: a warm yellow for an
// allowed angle, a light cyan for a forbidden one. They differ along the
// blue-yellow axis, which red-green colour blindness keeps, and both are
// light, so either stands out on the dusk-purple sky (a violet did not).
constexpr engine::Color CorrectAngleColor = engine::Color::Hex(0xFFD23F);
constexpr engine::Color WrongAngleColor = engine::Color::Hex(0x5FE0F0);

// The density of the 720 x 1280 reference phone, on which the slingshot's
// pull was tuned: the pull per pixel scales by ReferenceScreenDpi / density.
constexpr float ReferenceScreenDpi = 320.0f;
// The density the slingshot assumes on a desktop window. Its pull per pixel
// is inversely proportional to width * density, so the full pull covers the
// same share of the width (42 %) on every window at a fixed density: the
// reference phone's.
constexpr float DesktopScreenDpi = ReferenceScreenDpi;

}  // namespace game::SceneTuning
