#ifndef VECTA_FLASH_PACKAGE_H
#define VECTA_FLASH_PACKAGE_H

//! The global "flash" package: an object holding "geom" and "Events"; geom holds the geometry
//! and colour constructors. Made anew for each player.

namespace vecta
{

class as_object;
class player;

//! The flash object with its geom object and the Events object.
as_object* flash_init(player* p);
//! The geom object: "Point", "Matrix", "Transform", "ColorTransform".
as_object* geom_init(player* p);

} // namespace vecta

#endif
