#ifndef LUMORA_SCENE_RENDERLISTORDER_H
#define LUMORA_SCENE_RENDERLISTORDER_H

#include <cstdint>

#include "lumora/scene/SRenderListEntries.h"
#include "lumora/video/CMaterial.h"

namespace lumora
{
namespace scene
{

//! The hash code of the material's current technique, refreshed first when it is stale.
std::uint32_t getCurrentHashCode(const video::CMaterial& material);

//! Whether the first pass of the material's current technique blends (the transparency bit).
bool isTransparent(const video::CMaterial& material);

//! The order of materials in the lists: smaller hash code of the current technique first, then
//! fewer passes, then the materials' own comparison.
bool materialLess(const video::CMaterial& a, const video::CMaterial& b);

//! Solid order: higher layer first; equal layers group equal materials (by hash code), fewer
//! vertices first among those; entries without a material by their addresses.
bool solidEntryLess(const SSolidEntry& l, const SSolidEntry& r);

//! Transparent order: higher layer first, then farther first; equal distances as the solid
//! order, CMaterial::isEquivalent deciding when vertex counts are compared.
bool transparentEntryLess(const STransparentEntry& l, const STransparentEntry& r);

//! Light order: smaller key first.
inline bool lightEntryLess(const SLightEntry& l, const SLightEntry& r) { return l.Key < r.Key; }

} // namespace scene
} // namespace lumora

#endif
