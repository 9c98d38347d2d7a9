#ifndef VECTA_SPRITE_MOUSE_CALLBACK_H
#define VECTA_SPRITE_MOUSE_CALLBACK_H

//! The host's rule for which characters take touches (the "btn" rule), defined by the Flash
//! facade (RenderFX). Sprites ask it in can_handle_mouse_event.

namespace vecta
{

class character;

//! False for null. A name containing "btn": a sprite's own enabled flag, true for any other
//! character. Otherwise the character's mouse-handler flag.
bool sprite_can_handle_mouse_event_callback(character* ch);

} // namespace vecta

#endif
