/*
 * Draws a coloured rectangle that turns to face the active camera. The node registers itself with
 * its material, and render then recomputes the four corners from the camera's view direction and
 * up vector before drawing. Size and colours live in the node and its quad, and setSize also
 * derives the bounding box, so size changes have to go through it.
 */
#include "lumora/scene/CBillboardSceneNode.h"

#include "lumora/io/IAttributes.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
core::vector3d<float> normalizedUnlessZero(core::vector3d<float> v)
{
	return v.normalize();
}

//! The offset turned the way the rotation part of a node's relative matrix turns a vector.
core::vector3d<float> turnedByNodeRotation(const core::vector3d<float>& o, const core::quaternion& r)
{
	// Expects a unit quaternion. A quarter turn about Z, with Z and W both about 0.707, takes (1,
	// 0, 0) to (0, -1, 0); the identity leaves the offset unchanged.
	const core::vector3d<float> q(r.X, r.Y, r.Z);
	const core::vector3d<float> c = o.crossProduct(q);
	return o + c * (2.0f * r.W) + c.crossProduct(q) * 2.0f;
}
} // namespace

CBillboardSceneNode::CBillboardSceneNode(video::IVideoDriver* driver, std::int32_t id,
										 const core::vector3d<float>& position, const core::dimension2d<float>& size,
										 video::SColor top, video::SColor bottom)
	: ISceneNode(id, position, core::quaternion(0, 0, 0, 1), core::vector3d<float>(1, 1, 1)), Quad(driver)
{
	setSize(size);
	setColor(top, bottom);
}

// A zero side is replaced by 1. The box is a cube around the origin, whichever way the quad faces:
// a size of 4 by 2 gives a half extent of 1.
void CBillboardSceneNode::setSize(const core::dimension2d<float>& size)
{
	const float half = (size.Width + size.Height) / 6.0f;
	Size = size;
	if (Size.Width == 0.0f)
		Size.Width = 1.0f;
	if (Size.Height == 0.0f)
		Size.Height = 1.0f;
	Box = core::aabbox3d<float>(-half, -half, -half, half, half, half);
}

void CBillboardSceneNode::setColor(const video::SColor& color)
{
	for (std::uint32_t k = 0; k < 4; ++k)
		Quad[k].Color = color;
}

// Vertices 0 and 2 are the lower corners and 1 and 3 the upper ones, matching the offsets built in
// render, where the vertical vector points down.
void CBillboardSceneNode::setColor(const video::SColor& top, const video::SColor& bottom)
{
	Quad[0].Color = bottom;
	Quad[1].Color = top;
	Quad[2].Color = bottom;
	Quad[3].Color = top;
}

void CBillboardSceneNode::getColor(video::SColor& top, video::SColor& bottom) const
{
	top = Quad[1].Color;
	bottom = Quad[0].Color;
}

bool CBillboardSceneNode::onRegisterSceneNode()
{
	static int registered = 1; // a non-null marker: the pass draws what it registered
	if (SceneManager != nullptr)
		SceneManager->registerNodeForRendering(this, Material, &registered, ESNRP_AUTOMATIC, nullptr,
											   kOwnRenderingLayer);
	return true;
}

// The corners are absolute positions plus offsets turned by Rotation; the node's scale takes no
// part. Without a camera or driver nothing is changed or drawn.
void CBillboardSceneNode::render(void* renderData)
{
	ICameraSceneNode* camera = SceneManager != nullptr ? SceneManager->getActiveCamera() : nullptr;
	video::IVideoDriver* driver = SceneManager != nullptr ? SceneManager->getVideoDriver() : nullptr;
	if (camera == nullptr || driver == nullptr)
		return;

	const core::vector3d<float> position = getAbsolutePosition();
	const core::vector3d<float> cameraPosition = camera->getAbsolutePosition();
	const core::vector3d<float> up = camera->getUpVector();
	const core::vector3d<float> view = normalizedUnlessZero(camera->getTarget() - cameraPosition);
	// The cross product is zero when the view runs along the up vector. Looking down (0, -1, 0)
	// with up (0, 1, 0), the replacement is (1, 0, 0) and the quad lies in the XZ plane.
	core::vector3d<float> horizontal = view.crossProduct(up);
	// Looking along the up vector: the up vector with x and y exchanged still gives a rectangle.
	if (horizontal.getLength() == 0.0f)
		horizontal = core::vector3d<float>(up.Y, up.X, up.Z);
	horizontal = normalizedUnlessZero(horizontal) * (Size.Width * 0.5f);
	// The horizontal vector already carries half the width, so the product is normalized again
	// before half the height is applied.
	const core::vector3d<float> vertical = normalizedUnlessZero(view.crossProduct(horizontal)) * (Size.Height * 0.5f);

	const core::vector3d<float> offsets[4] = {horizontal + vertical, horizontal - vertical, -horizontal + vertical,
											  -horizontal - vertical};
	for (std::uint32_t k = 0; k < 4; ++k)
		Quad.setPosition(k, position + turnedByNodeRotation(offsets[k], Rotation));
	// The normals point against the view direction, back towards the camera's side.
	Quad.setNormals(-view);

	if (renderData != nullptr)
		Quad.draw(*driver, Material);
}

void CBillboardSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options) const
{
	if (out == nullptr)
		return;
	ISceneNode::serializeAttributes(out, options);
	out->addFloat("Width", Size.Width);
	out->addFloat("Height", Size.Height);
	out->addColor("Shade_Top", Quad[1].Color);
	out->addColor("Shade_Down", Quad[0].Color);
}

void CBillboardSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options)
{
	if (in == nullptr)
		return;
	ISceneNode::deserializeAttributes(in, options);
	// Works on a copy so that setSize can apply both sides at once and rebuild the box. An
	// attribute that is missing or of another type leaves its side as it was.
	core::dimension2d<float> size = Size;
	if (in->getAttributeType("Width") == io::EAT_FLOAT)
		size.Width = in->getFloat("Width");
	if (in->getAttributeType("Height") == io::EAT_FLOAT)
		size.Height = in->getFloat("Height");
	if (in->getAttributeType("Shade_Top") == io::EAT_COLOR)
		Quad[1].Color = in->getColor("Shade_Top");
	if (in->getAttributeType("Shade_Down") == io::EAT_COLOR)
		Quad[0].Color = in->getColor("Shade_Down");
	setSize(size);
}

// Needs the scene manager for its driver and returns null without one. The caller receives a newly
// allocated node.
ISceneNode* CBillboardSceneNode::clone()
{
	if (SceneManager == nullptr)
		return nullptr;
	auto* copy = new CBillboardSceneNode(SceneManager->getVideoDriver(), getID(), getPosition(), Size);
	copy->cloneMembers(this);
	copy->Material = Material;
	return copy;
}

} // namespace scene
} // namespace lumora
