#ifndef LUMORA_SCENE_CLIGHTSCENENODE_H
#define LUMORA_SCENE_CLIGHTSCENENODE_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/scene/ISceneNode.h"
#include "lumora/video/CLight.h"

namespace lumora
{
namespace scene
{

//! A node that carries one dynamic light. The light's transformation source points at this
//! node's absolute matrix, so the light follows the node without copying; the node registers in
//! the light pass and hands the light to the driver when that pass is drawn. Its box and culling
//! come from the light (doLightRecalc): a point or spot light of a bounded radius is box-culled
//! with a half extent never below its radius; a directional light is never culled.
class CLightSceneNode : public ISceneNode
{
public:
	//! A new light of the defaults (a point light of unbounded radius); the flag has no effect.
	explicit CLightSceneNode(bool unused = false);
	//! A node with a copy of other's light, bound to this node, and other's members and subtree.
	explicit CLightSceneNode(CLightSceneNode& other);
	//! When the light is still held elsewhere, it keeps a pooled copy of this node's last
	//! absolute matrix; then the node's reference goes.
	~CLightSceneNode() override;

	//! Sets the box and culling from the light and remembers its type.
	void doLightRecalc();
	//! The box; a change of the light's type since the last recalculation is taken first (a
	//! change of radius alone waits for doLightRecalc).
	const core::aabbox3d<float>& getBoundingBox() const override;
	//! Registers the node in the light pass.
	bool onRegisterSceneNode() override;
	//! Adds the light to the driver's dynamic lights.
	void render(void* renderData) override;
	//! The node's attributes, then the light's inside the group "Light".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! The node's attributes, then the light's from the group "Light"; an entry that is missing
	//! or of another type leaves the light's value as it was. The box is not recomputed.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
	std::uint32_t getType() const override { return ESNT_LIGHT; }
	ISceneNode* clone() override { return new CLightSceneNode(*this); }

	//! The light, changed in place by its users.
	const boost::intrusive_ptr<video::CLight>& getLight() const { return Light; }

private:
	//! Points the light's transformation at this node's absolute matrix, returning a pooled one.
	void bindTransformationSource();

	video::STransformationSource* Source = nullptr;
	boost::intrusive_ptr<video::CLight> Light;
	std::int32_t CachedLightType;
	core::aabbox3d<float> Box;
};

} // namespace scene
} // namespace lumora

#endif
