#ifndef LUMORA_SCENE_ISHADOWVOLUMESCENENODE_H
#define LUMORA_SCENE_ISHADOWVOLUMESCENENODE_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/ISceneNode.h"
#include "lumora/video/CMaterial.h"

namespace lumora
{
namespace scene
{

//! A node that draws the shadow volume of its parent's mesh. All shadow volumes share one
//! material with three techniques (z-pass, z-fail and the darkening quad); the material is null
//! and the techniques 255 until the shadow-volume effect is loaded.
class IShadowVolumeSceneNode : public ISceneNode
{
public:
	using ISceneNode::ISceneNode;

	std::uint32_t getType() const override { return ESNT_SHADOW_VOLUME; }

	inline static boost::intrusive_ptr<video::CMaterial> Material;
	inline static std::uint8_t TechniqueZPass = 255;
	inline static std::uint8_t TechniqueZFail = 255;
	inline static std::uint8_t TechniqueDraw = 255;
};

} // namespace scene
} // namespace lumora

#endif
