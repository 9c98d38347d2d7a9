#ifndef LUMORA_SCENE_SHADOWZONEQUAD_H
#define LUMORA_SCENE_SHADOWZONEQUAD_H

#include "lumora/core/SColor.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}
namespace scene
{

//! Darkens the screen where the shadow volumes left their stencil mark: a quad over the whole
//! view in the four colours (top left, top right, bottom left, bottom right) drawn with the
//! shared shadow material's darkening technique. Nothing without that material. The driver's
//! three transformations are as before afterwards.
void drawShadowZone(video::IVideoDriver* driver, const video::SColor (&colors)[4]);

} // namespace scene
} // namespace lumora

#endif
