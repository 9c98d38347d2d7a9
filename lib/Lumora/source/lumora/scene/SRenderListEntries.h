#ifndef LUMORA_SCENE_SRENDERLISTENTRIES_H
#define LUMORA_SCENE_SRENDERLISTENTRIES_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/video/CMaterial.h"

namespace lumora
{
namespace scene
{
class ISceneNode;

//! An entry of the camera, sky box and shadow caster lists. Render data is whatever the node
//! registered and gets back in render.
struct SNodeEntry
{
	ISceneNode* Node;
	void* RenderData;
};

//! An entry of the light list; the key is the squared distance from the camera minus half the
//! squared diagonal of the light's box, so near and large lights come first.
struct SLightEntry
{
	ISceneNode* Node;
	void* RenderData;
	double Key;
};

//! An entry of the solid list; the material stays alive until the list is drawn.
struct SSolidEntry
{
	ISceneNode* Node;
	void* RenderData;
	boost::intrusive_ptr<video::CMaterial> Material;
	std::int32_t Layer;
};

//! An entry of the transparent list; the distance is the squared distance from the camera plus
//! the node's camera offset.
struct STransparentEntry
{
	ISceneNode* Node;
	void* RenderData;
	boost::intrusive_ptr<video::CMaterial> Material;
	std::int32_t Layer;
	float Distance;
};

//! An entry of the shadow volume and after-shadows lists, ordered by the address of its render
//! data so that entries sharing render data are drawn together.
struct SRenderDataSortNodeEntry
{
	ISceneNode* Node;
	void* RenderData;

	bool operator<(const SRenderDataSortNodeEntry& other) const
	{
		return reinterpret_cast<std::uintptr_t>(RenderData) < reinterpret_cast<std::uintptr_t>(other.RenderData);
	}
};

//! The entry being drawn or the one after it, as render can ask for them. Extra is the layer of
//! solid and transparent entries, 0 otherwise.
struct SRenderedNode
{
	ISceneNode* Node = nullptr;
	void* RenderData = nullptr;
	std::int32_t Extra = 0;
};

} // namespace scene
} // namespace lumora

#endif
