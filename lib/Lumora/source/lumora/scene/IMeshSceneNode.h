#ifndef LUMORA_SCENE_IMESHSCENENODE_H
#define LUMORA_SCENE_IMESHSCENENODE_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/IMesh.h"
#include "lumora/scene/ISceneNode.h"

namespace lumora
{
namespace scene
{

//! A node that places one static mesh in the scene.
class IMeshSceneNode : public ISceneNode
{
public:
	using ISceneNode::ISceneNode;

	//! Replaces the mesh (the old one is released); null allowed.
	virtual void setMesh(const boost::intrusive_ptr<IMesh>& mesh) = 0;
	virtual const boost::intrusive_ptr<IMesh>& getMesh() const = 0;

	//! Sets or clears this node's own shadow-caster flag, then passes the value to the children.
	void setNodeHierarchyAsShadowCaster(bool caster) override
	{
		if (caster)
			Flags |= ESNF_SHADOW_CASTER;
		else
			Flags &= ~static_cast<std::uint32_t>(ESNF_SHADOW_CASTER);
		ISceneNode::setNodeHierarchyAsShadowCaster(caster);
	}
};

} // namespace scene
} // namespace lumora

#endif
