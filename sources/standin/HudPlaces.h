#ifndef STANDIN_HUDPLACES_H
#define STANDIN_HUDPLACES_H

#include "Game/HUD/Elements/HudElement.h"

//! Where the HUD's frames and animations lie until the HUD sheet exists (design units). The
//! sample pack's HUD sheet keeps these places.
namespace hudplaces
{
//! The touch rectangle of a frame (or, with animation set, of an animation); false for an id
//! with no place, which leaves the rectangle empty.
bool placeOf(int id, bool animation, SHudRect& out);
} // namespace hudplaces

#endif
