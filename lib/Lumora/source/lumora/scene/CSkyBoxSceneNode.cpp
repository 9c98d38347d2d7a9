/*
 * Draws a textured backdrop around the active camera. Construction creates a material for each
 * face, one vertex buffer with its streams, and the attribute map, which needs both the renderer
 * and the streams. Registration queues the node for the sky-box pass, and render then chooses by
 * camera: a perspective one gets the cube moved to its position, an orthographic one a single
 * stretched image. Both paths ask the face materials for their textures, so a texture replaced in
 * a material shows at the next draw. Clones share those materials but build their own vertices.
 */
#include "lumora/scene/CSkyBoxSceneNode.h"

#include <cmath>
#include <cstring>

#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/EMaterialType.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace scene
{
namespace
{
// Six faces of four corners; a vertex is five floats of 4 bytes, hence the stride of 20.
constexpr std::uint32_t kVertexCount = 24;
constexpr std::uint32_t kStride = 20;

//! u, v, x, y, z of each face's fan, faces 0 (-Z), 1 (+X), 2 (+Z), 3 (-X), 4 (+Y), 5 (-Y).
constexpr float kFaceVertices[kVertexCount][5] = {
	{1, 1, -10, -10, -10}, {0, 1, 10, -10, -10}, {0, 0, 10, 10, -10},   {1, 0, -10, 10, -10},
	{1, 1, 10, -10, -10},  {0, 1, 10, -10, 10},  {0, 0, 10, 10, 10},    {1, 0, 10, 10, -10},
	{1, 1, 10, -10, 10},   {0, 1, -10, -10, 10}, {0, 0, -10, 10, 10},   {1, 0, 10, 10, 10},
	{1, 1, -10, -10, 10},  {0, 1, -10, -10, -10}, {0, 0, -10, 10, -10}, {1, 0, -10, 10, 10},
	{1, 1, 10, 10, -10},   {0, 1, 10, 10, 10},   {0, 0, -10, 10, 10},   {1, 0, -10, 10, -10},
	{0, 0, 10, -10, 10},   {1, 0, 10, -10, -10}, {1, 1, -10, -10, -10}, {0, 1, -10, -10, 10}};

//! The face each constructor texture goes to: top, bottom, right, left, back, front.
constexpr std::uint32_t kFaceOfTexture[6] = {4, 5, 1, 3, 0, 2};

// Points one attribute at the interleaved buffer. The streams share buffer and stride and differ
// in where they start within a vertex: texture coordinates at byte 0, the position at byte 8,
// after two floats.
void layOut(video::SVertexStream* stream, const boost::intrusive_ptr<video::IBuffer>& buffer, std::uint32_t offset,
			std::uint16_t components)
{
	stream->Buffer = buffer;
	stream->Offset = offset;
	stream->ValueType = video::EVAVT_FLOAT;
	stream->ComponentCount = components;
	stream->Stride = kStride;
}
} // namespace

CSkyBoxSceneNode::CSkyBoxSceneNode(video::IVideoDriver* driver, const boost::intrusive_ptr<video::ITexture>& top,
								   const boost::intrusive_ptr<video::ITexture>& bottom,
								   const boost::intrusive_ptr<video::ITexture>& right,
								   const boost::intrusive_ptr<video::ITexture>& left,
								   const boost::intrusive_ptr<video::ITexture>& back,
								   const boost::intrusive_ptr<video::ITexture>& front, std::int32_t id)
	: ISceneNode(id, core::vector3d<float>(0, 0, 0), core::quaternion(0, 0, 0, 1), core::vector3d<float>(1, 1, 1)),
	  Box(core::vector3d<float>(0, 0, 0))
{
	// The box is a single point at the origin, so culling by it would drop the sky whenever that
	// point is out of view.
	setAutomaticCulling(EAC_OFF);
	video::CMaterialRendererManager* renderers = driver != nullptr ? driver->getMaterialRendererManager() : nullptr;
	// Without a driver or its renderer manager the node stays empty: no materials and no streams,
	// and drawing finds no texture. Past this point driver cannot be null.
	if (renderers == nullptr)
		return;
	const std::uint16_t rendererId = renderers->createMaterialRenderer(video::EMT_UNLIT_TEXTURED_NO_DEPTH);
	const boost::intrusive_ptr<video::CMaterialRenderer> renderer =
		rendererId != 0xFFFF ? renderers->getMaterialRenderer(rendererId) : nullptr;
	std::uint16_t diffuseId = 0xFFFF;
	if (renderer)
	{
		TextureParameterId = renderer->getParameterID(video::ESPT_TEXTURE, 0);
		diffuseId = renderer->getParameterID(video::ESPT_DIFFUSE_COLOR, 0);
	}
	const boost::intrusive_ptr<video::ITexture>* textures[6] = {&top, &bottom, &right, &left, &back, &front};
	for (std::uint32_t t = 0; t < 6; ++t)
	{
		// The material is kept even when its side has no texture, so one can still be set through
		// getMaterial later. Texture 2, right, for example lands in face 1.
		boost::intrusive_ptr<video::CMaterial>& material = FaceMaterials[kFaceOfTexture[t]];
		material = renderer ? video::CMaterial::allocate(renderer) : nullptr;
		const boost::intrusive_ptr<video::ITexture>& texture = *textures[t];
		if (!material || !texture)
			continue;
		// Clamping stops filtering at a face's border from blending in texels of the opposite
		// edge, which would show as seams along the cube. The setting is made on the texture
		// object, so other users of the same texture get it too.
		for (std::uint32_t axis = 0; axis < 3; ++axis)
			texture->setWrap(axis, video::ETW_CLAMP_TO_EDGE);
		material->setParameter(TextureParameterId, 0, texture);
		if (diffuseId != 0xFFFF)
			material->setParameterCvt(diffuseId, 0, video::SColor(0xFFFFFFFFu));
	}
	createVertices(*driver);
	if (renderer)
		AttributeMap = video::CMaterialVertexAttributeMap::allocate(renderer, VertexStreams);
}

CSkyBoxSceneNode::~CSkyBoxSceneNode() = default; // map, faces 5 to 0, streams: the members' reverse order

void CSkyBoxSceneNode::createVertices(video::IVideoDriver& driver)
{
	VertexStreams = video::CVertexStreams::allocate(1, 0);
	const boost::intrusive_ptr<video::IBuffer> buffer =
		driver.createBuffer(video::EBT_VERTEX, video::EBU_STATIC, 0, nullptr, false);
	if (!VertexStreams || !buffer)
		return;
	layOut(VertexStreams->getStream(video::EVA_POSITION), buffer, 8, 3);
	layOut(VertexStreams->getStream(video::EVA_TEXCOORD0), buffer, 0, 2);
	VertexStreams->setVertexCount(kVertexCount);
	// The buffer was created with size 0; it gets its storage here, before map is asked for memory
	// to fill.
	buffer->reset(sizeof(kFaceVertices), new std::uint8_t[sizeof(kFaceVertices)], true);
	if (void* data = buffer->map(video::EBMA_CPU_WRITE))
	{
		std::memcpy(data, kFaceVertices, sizeof(kFaceVertices));
		buffer->unmap();
	}
	const bool clean = buffer->getData() == nullptr && !buffer->hasFlag(video::EBUF_DIRTY);
	if (!clean && buffer->getUsage() != video::EBU_CLIENT)
		buffer->bind(true);
	VertexStreams->updateStates(false);
}

boost::intrusive_ptr<video::CMaterial> CSkyBoxSceneNode::getMaterial(std::uint32_t index) const
{
	return index < 6 ? FaceMaterials[index] : nullptr;
}

bool CSkyBoxSceneNode::onRegisterSceneNode()
{
	if (SceneManager != nullptr)
		SceneManager->registerNodeForRendering(this, nullptr, nullptr, ESNRP_SKY_BOX, nullptr, kOwnRenderingLayer);
	return true;
}

// Callers must keep face within 0 to 5, as there is no range check here. A missing material and a
// material without a texture both give null, which makes the draw paths skip the face.
boost::intrusive_ptr<video::ITexture> CSkyBoxSceneNode::getFaceTexture(std::uint32_t face) const
{
	boost::intrusive_ptr<video::ITexture> texture;
	if (FaceMaterials[face])
		FaceMaterials[face]->getParameter(TextureParameterId, 0, texture);
	return texture;
}

// Picks the axis with the largest absolute component, then the side by its sign: (0.1, -0.9, 0.3)
// is mostly Y and negative, giving 5. Ties go to the earlier test, so X beats Y and Y beats Z.
// Each test involves all three components, so a single NaN fails them all and reaches the last
// return.
std::uint32_t CSkyBoxSceneNode::getOrthographicFace(const core::vector3d<float>& d)
{
	const float x = std::fabs(d.X), y = std::fabs(d.Y), z = std::fabs(d.Z);
	if (x >= y && x >= z)
		return d.X > 0 ? 0 : 2;
	if (y >= x && y >= z)
		return d.Y > 0 ? 4 : 5;
	if (z >= x && z >= y)
		return d.Z > 0 ? 1 : 3;
	return 0;
}

void CSkyBoxSceneNode::render(void*)
{
	ICameraSceneNode* camera = SceneManager != nullptr ? SceneManager->getActiveCamera() : nullptr;
	video::IVideoDriver* driver = SceneManager != nullptr ? SceneManager->getVideoDriver() : nullptr;
	if (camera == nullptr || driver == nullptr)
		return;
	const core::vector3d<float> cameraPosition = camera->getAbsolutePosition();
	// A parallel projection does not enlarge what is near, so a cube of 20 units would cover just
	// part of a wider view; one image over the target replaces it.
	if (camera->isOrthographic())
	{
		core::vector3d<float> direction = camera->getTarget() - cameraPosition;
		renderOrthographic(*driver, direction.normalize());
		return;
	}
	renderCube(*driver, cameraPosition);
}

void CSkyBoxSceneNode::renderOrthographic(video::IVideoDriver& driver, const core::vector3d<float>& direction) const
{
	const boost::intrusive_ptr<video::ITexture> texture = getFaceTexture(getOrthographicFace(direction));
	if (!texture)
		return;
	const core::dimension2d<std::int32_t> target = driver.getCurrentRenderTargetSize();
	// The whole texture is stretched to the target's size, whatever its proportions: 512 x 512
	// texels on an 800 x 480 target span x from -1 to 799 and y from 0 to 480.
	const core::rect<std::int32_t> source(0, 0, static_cast<std::int32_t>(texture->getWidth()),
										  static_cast<std::int32_t>(texture->getHeight()));
	// The destination starts one pixel left of the target, as stored scenes were drawn.
	const core::rect<std::int32_t> destination(-1, 0, target.Width - 1, target.Height);
	video::C2DDriver::draw2DImage(&driver, texture, destination, source, nullptr, nullptr, false);
}

void CSkyBoxSceneNode::renderCube(video::IVideoDriver& driver, const core::vector3d<float>& cameraPosition) const
{
	// The camera's position replaces the node's own in a copy of its matrix, while rotation and
	// scale stay. Moving the camera therefore brings it no nearer to a face.
	core::CMatrix4<float> world = getAbsoluteTransformation();
	world.setTranslation(cameraPosition);
	// The copy may carry an identity flag from an unmoved node; clearing it keeps the new
	// translation from being passed over.
	world.setIdentityFlag(false);
	driver.setTransform(video::ETS_WORLD, world);
	for (std::uint32_t face = 0; face < 6; ++face)
	{
		// Finding a texture also proves that the face's material exists, which the lines below
		// rely on.
		if (!getFaceTexture(face))
			continue;
		const boost::intrusive_ptr<video::CMaterial>& material = FaceMaterials[face];
		const std::uint8_t technique = material->getTechnique();
		driver.setMaterial(material, technique, AttributeMap ? &AttributeMap->get(technique, 0) : nullptr);
		// Drawn without indices: face 2 is the fan of vertices 8 to 11, two triangles.
		const video::CPrimitiveStream fan(nullptr, 0, 4, 4 * face, 4 * face + 4, video::EIT_NONE,
										  video::EPT_TRIANGLE_FAN);
		driver.draw(VertexStreams, fan, nullptr, nullptr);
	}
}

CSkyBoxSceneNode* CSkyBoxSceneNode::clone(ISceneNode*, CSceneManager* newManager)
{
	CSceneManager* manager = newManager != nullptr ? newManager : SceneManager;
	if (manager == nullptr)
		return nullptr;
	// The copy starts without textures, and its fresh materials are replaced below by this node's,
	// so a texture set on one sky box later shows on both.
	auto* copy = new CSkyBoxSceneNode(manager->getVideoDriver(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
									  getID());
	copy->cloneMembers(this);
	for (std::uint32_t face = 0; face < 6; ++face)
		copy->FaceMaterials[face] = FaceMaterials[face];
	return copy;
}

} // namespace scene
} // namespace lumora
