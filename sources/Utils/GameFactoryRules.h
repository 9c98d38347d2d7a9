#ifndef UTILS_GAMEFACTORYRULES_H
#define UTILS_GAMEFACTORYRULES_H

#include <cstdint>
#include <initializer_list>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}
namespace collada
{
class CColladaDatabase;
class CColladaFactory;
class CRootSceneNode;
struct SEffect;
struct SMaterial;
} // namespace collada
} // namespace lumora

// What the game's collada factories share: name markers, counting an effect's texture inputs,
// the lit technique and the effect containers they swap in.
namespace gamefactory
{
//! Whether text carries one of the markers (plain, case-sensitive substrings); null text never.
bool hasMarker(const char* text, std::initializer_list<const char*> markers);

//! Whether a prefix counts in a file name: its first occurrence opens the name or follows a '/'.
//! Later occurrences of the same prefix are not looked at.
bool prefixCounts(const char* fileName, const char* prefix);
bool anyPrefixCounts(const char* fileName, std::initializer_list<const char*> prefixes);

//! The effect's parameter entries of the texture type: those of its fixed-function section, or of
//! its programmable section when the fixed one lists none.
std::uint32_t countTextureInputs(const lumora::collada::SEffect* effect);

//! The material's current technique becomes "fog+lighting" where its renderer has one.
void selectFogLighting(lumora::video::CMaterial& material);

//! The renderer the engine builds for an effect of another container (opened with the engine's
//! default factory); the engine's fallback renderer, with its log line, when the container or
//! the effect is missing.
boost::intrusive_ptr<lumora::video::CMaterialRenderer> effectOfContainer(lumora::video::IVideoDriver* driver,
																		 const char* fileName, const char* effectId);

//! The renderer a material record would get through the factory, resolved as the engine's base
//! operation resolves the record's effect and its identifier.
boost::intrusive_ptr<lumora::video::CMaterialRenderer> rendererOfRecord(lumora::collada::CColladaFactory& factory,
																		const lumora::collada::CColladaDatabase& database,
																		lumora::video::IVideoDriver* driver,
																		const lumora::collada::SMaterial& material,
																		lumora::collada::CRootSceneNode* root);
} // namespace gamefactory

#endif
