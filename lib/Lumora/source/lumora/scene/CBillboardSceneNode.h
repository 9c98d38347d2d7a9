#ifndef LUMORA_SCENE_CBILLBOARDSCENENODE_H
#define LUMORA_SCENE_CBILLBOARDSCENENODE_H

#include "lumora/scene/CFacingQuad.h"
#include "lumora/scene/IBillboardSceneNode.h"

namespace lumora
{
namespace scene
{

//! A textured, coloured rectangle that faces the active camera: each draw rebuilds its four
//! corners across the camera's viewing direction and up vector, turned by the node's own
//! relative rotation, and draws them as one strip in the automatic pass. Corners 1 and 3 are the
//! top edge (top colour), 0 and 2 the bottom. The vertices are valid only after a render.
class CBillboardSceneNode : public IBillboardSceneNode
{
public:
	//! Size and box as setSize gives them; rotation identity, scale 1.
	CBillboardSceneNode(video::IVideoDriver* driver, std::int32_t id, const core::vector3d<float>& position,
						const core::dimension2d<float>& size, video::SColor top = video::SColor(0xFFFFFFFFu),
						video::SColor bottom = video::SColor(0xFFFFFFFFu));

	//! Size = d with a 0 replaced by 1; the box is ±(d.width + d.height) / 6 of the size given.
	void setSize(const core::dimension2d<float>& size) override;
	const core::dimension2d<float>& getSize() const override { return Size; }
	void setColor(const video::SColor& color) override;
	void setColor(const video::SColor& top, const video::SColor& bottom) override;
	//! Top from corner 1, bottom from corner 0.
	void getColor(video::SColor& top, video::SColor& bottom) const override;
	//! Registers in the automatic pass with its material; always true.
	bool onRegisterSceneNode() override;
	//! Rebuilds the corners for the active camera; draws them when renderData is not null.
	//! Nothing without an active camera or a driver.
	void render(void* renderData) override;
	const core::aabbox3d<float>& getBoundingBox() const override { return Box; }
	std::uint32_t getType() const override { return ESNT_BILLBOARD; }
	std::uint32_t getMaterialCount() const override { return 1; }
	boost::intrusive_ptr<video::CMaterial> getMaterial(std::uint32_t) const override { return Material; }
	void setMaterial(const boost::intrusive_ptr<video::CMaterial>& material) { Material = material; }

	//! The node's attributes, then "Width", "Height", "Shade_Top" (corner 1), "Shade_Down" (corner 0).
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! The same names; the shades go to corners 1 and 0 only; then setSize.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;
	//! A billboard on the scene manager's driver with this id, position, size and material and
	//! white corners; null without a scene manager.
	ISceneNode* clone() override;

	//! The corners as last rebuilt.
	const CFacingQuad& getQuad() const { return Quad; }

private:
	core::dimension2d<float> Size;
	core::aabbox3d<float> Box;
	boost::intrusive_ptr<video::CMaterial> Material;
	CFacingQuad Quad;
};

} // namespace scene
} // namespace lumora

#endif
