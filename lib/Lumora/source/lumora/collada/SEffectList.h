#ifndef LUMORA_COLLADA_SEFFECTLIST_H
#define LUMORA_COLLADA_SEFFECTLIST_H

#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/MaterialRendererFromEffects.h"

namespace lumora
{
namespace collada
{

//! One effect merged into a renderer, with a handle on its container, so that an effect of
//! another file that a factory adds stays loaded while the renderer is built from it.
struct SEffectListEntry
{
	CColladaDatabase Database;
	const SEffect* Effect;
};

} // namespace collada
} // namespace lumora

#endif
