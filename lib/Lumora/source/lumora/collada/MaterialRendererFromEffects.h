#ifndef LUMORA_COLLADA_MATERIALRENDERERFROMEFFECTS_H
#define LUMORA_COLLADA_MATERIALRENDERERFROMEFFECTS_H

#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/CMaterialRenderer.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace collada
{
struct SEffect;
class CRootSceneNode;

struct SEffectListEntry;
//! The effects merged into one renderer, in order, each with its container's handle
//! (SEffectList.h): the material's (or the asked) effect first.
using SEffectList = std::vector<SEffectListEntry>;

//! The renderer of the name built from the effects for the driver's profile and registered in
//! its material-renderer manager, with the effects' parameter values as defaults; null for an
//! empty list, a driver of no profile, or a renderer the manager did not make (logged). Light
//! defaults are registered with the root.
boost::intrusive_ptr<video::CMaterialRenderer> createMaterialRenderer(video::IVideoDriver* driver, const char* name,
																	  const SEffectList& effects,
																	  CRootSceneNode* root = nullptr);

//! The same for one profile: SProfileGLESTraits, SProfileGLES2Traits or SProfileNullTraits.
template <class Traits>
boost::intrusive_ptr<video::CMaterialRenderer> createMaterialRendererForProfile(video::IVideoDriver* driver,
																				const char* name,
																				const SEffectList& effects,
																				CRootSceneNode* root);

//! The fixed-function OpenGL ES 1.1 profile.
struct SProfileGLESTraits;
//! The programmable OpenGL ES 2.0 profile.
struct SProfileGLES2Traits;
//! The null driver's profile.
struct SProfileNullTraits;

} // namespace collada
} // namespace lumora

#endif
