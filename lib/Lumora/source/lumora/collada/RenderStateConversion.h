#ifndef LUMORA_COLLADA_RENDERSTATECONVERSION_H
#define LUMORA_COLLADA_RENDERSTATECONVERSION_H

#include "lumora/collada/SColladaResources.h"
#include "lumora/video/RenderStateEnums.h"

namespace lumora
{
namespace collada
{

//! The pass render state that an effect pass's 19 render-state words describe.
video::detail::renderpass::SRenderState convertRenderState(const SRenderStatesGLES& source);

} // namespace collada
} // namespace lumora

#endif
