/*
 * Draws a sky that travels with the camera: a vertex-coloured dome, sun and moon billboards and a
 * far city. The constructor loads the scene, finds the two meshes, swaps their materials, and
 * records the dome's height bands and the city's texture coordinates, which setSkyColors and
 * setNight later work from. render draws in the far part of the depth range with a far value of
 * its own, then hands the camera and the near part back to the world. Without a dome mesh, render
 * only sets up that camera and depth range.
 */
#include "Game/LumoraExtensions/CustomSkyBoxSceneNode.h"

#include <cmath>
#include <cstring>
#include <map>
#include <string>

#include "Core/Application.h"
#include "Game/Camera/CameraManager.h"
#include "Game/LumoraExtensions/DepthSplit.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/States/GS3DStuff.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/IDevice.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/IMesh.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/EMaterialType.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"

using lumora::core::vector3d;
using lumora::video::SColor;

// Named after the file: the game's sources share unity batches.
namespace skybox
{
// Driver option 16, off while the far city's coordinates are rewritten.
constexpr unsigned int kTexCoordRewriteOption = 16;
constexpr float kSkyScale = 60000.0f;
// A body lower than this below the camera is under the horizon.
constexpr float kHorizonZ = -50.0f;
constexpr int kBodyLayer = 100;

lumora::IDevice* skyDevice()
{
	const Application* app = Application::GetInstance();
	return app != nullptr ? app->GetDevice() : nullptr;
}

lumora::video::IVideoDriver* skyDriver()
{
	lumora::IDevice* device = skyDevice();
	return device != nullptr ? device->getVideoDriver() : nullptr;
}

lumora::scene::CSceneManager* skyScenes()
{
	lumora::IDevice* device = skyDevice();
	return device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
}

//! The node itself when it draws a mesh, else the first mesh node below it (a collada node holds
//! its geometry instance as a child); null when there is none.
lumora::scene::ISceneNode* meshNodeIn(lumora::scene::ISceneNode* node)
{
	// A null node passes straight through, so a failed name lookup can be handed in directly.
	if (node == nullptr || dynamic_cast<lumora::scene::IMeshSceneNode*>(node) != nullptr)
		return node;
	for (lumora::scene::ISceneNode* child : node->getChildren())
		if (lumora::scene::ISceneNode* found = meshNodeIn(child))
			return found;
	return nullptr;
}

//! The first mesh buffer of the node's mesh, or null.
boost::intrusive_ptr<lumora::scene::CMeshBuffer> firstBuffer(lumora::scene::ISceneNode* node)
{
	// dynamic_cast of null gives null, so a missing node ends as a missing buffer without a
	// separate test.
	auto* meshNode = dynamic_cast<lumora::scene::IMeshSceneNode*>(node);
	const boost::intrusive_ptr<lumora::scene::IMesh> mesh = meshNode != nullptr ? meshNode->getMesh() : nullptr;
	return mesh && mesh->getMeshBufferCount() > 0 ? mesh->getMeshBuffer(0) : nullptr;
}

//! A mesh node draws buffer i for the render data i + 1.
void drawMeshNode(lumora::scene::ISceneNode* node)
{
	auto* meshNode = dynamic_cast<lumora::scene::IMeshSceneNode*>(node);
	const boost::intrusive_ptr<lumora::scene::IMesh> mesh = meshNode != nullptr ? meshNode->getMesh() : nullptr;
	if (!mesh)
		return;
	for (std::uintptr_t i = 0; i < mesh->getMeshBufferCount(); ++i)
		node->render(reinterpret_cast<void*>(i + 1));
}

//! One stream of a buffer mapped for writing (or reading) for as long as it lives; empty when the
//! stream is missing, of another layout than asked, or its vertices leave the buffer.
class CMappedStream
{
public:
	CMappedStream(const boost::intrusive_ptr<lumora::scene::CMeshBuffer>& buffer,
				  lumora::video::E_VERTEX_ATTRIBUTE attribute, bool write)
	{
		const boost::intrusive_ptr<lumora::video::CVertexStreams> streams =
			buffer ? buffer->getVertexStreams() : nullptr;
		if (!streams)
			return;
		const lumora::video::SVertexStream* stream = streams->getStream(attribute);
		if (stream == streams->end() || !stream->Buffer)
			return;
		// A container's mesh part names its vertices by the range its primitives use.
		const std::uint64_t count = streams->getVertexCount() > buffer->getPrimitiveStream().VertexEnd
										? streams->getVertexCount()
										: buffer->getPrimitiveStream().VertexEnd;
		const std::uint64_t step = stream->getStep();
		// The last vertex needs only its own bytes, not a full step. With offset 12, step 32, 100
		// vertices and 12 bytes each, the end is 12 + 3168 + 12 = 3192, which may equal the
		// buffer's size but not exceed it.
		if (count > 0 && stream->Offset + step * (count - 1) + stream->getVertexBytes() > stream->Buffer->getSize())
			return;
		// The cast to a const buffer picks the overload that maps for reading; nothing may be
		// written through at() in that case.
		void* data =
			write ? stream->Buffer->map(lumora::video::EBMA_CPU_WRITE)
				  : const_cast<void*>(
						static_cast<const lumora::video::IBuffer&>(*stream->Buffer).map(lumora::video::EBRMA_CURRENT));
		if (data == nullptr)
			return;
		// Set only after a successful map, so the destructor unmaps just what was mapped.
		Buffer = stream->Buffer;
		Data = static_cast<std::uint8_t*>(data) + stream->Offset;
		Step = static_cast<std::uint32_t>(step);
		Count = static_cast<std::uint32_t>(count);
		ValueType = stream->ValueType;
		Components = stream->ComponentCount;
	}
	~CMappedStream()
	{
		if (Buffer)
			Buffer->unmap();
	}
	CMappedStream(const CMappedStream&) = delete;
	CMappedStream& operator=(const CMappedStream&) = delete;

	// Every early return in the constructor leaves Data null, so this one test covers them all.
	// Extra components are accepted, fewer are not.
	bool valid(std::uint16_t valueType, std::uint16_t components) const
	{
		return Data != nullptr && ValueType == valueType && Components >= components;
	}
	std::uint8_t* at(std::uint32_t vertex) const { return Data + static_cast<std::size_t>(Step) * vertex; }
	std::uint32_t count() const { return Count; }

private:
	boost::intrusive_ptr<lumora::video::IBuffer> Buffer;
	std::uint8_t* Data = nullptr;
	std::uint32_t Step = 0;
	std::uint32_t Count = 0;
	std::uint16_t ValueType = lumora::video::EVAVT_NONE;
	std::uint16_t Components = 0;
};

//! Writes the colour into vertices of a colour stream of bytes (the colour word's bytes are red,
//! green, blue, alpha in memory, as the stream wants them) or of floats.
template <class TVertices> void putColor(const CMappedStream& colors, const TVertices& vertices, SColor color)
{
	if (colors.valid(lumora::video::EVAVT_UBYTE, 4))
	{
		// Indices past the stream are skipped, because bands taken from the positions may
		// outnumber the colours.
		for (std::uint32_t vertex : vertices)
			if (vertex < colors.count())
				std::memcpy(colors.at(vertex), &color.color, 4);
		return;
	}
	// Anything that is not bytes is written as four floats, so callers ask colorStreamUsable
	// first. A byte of 51 becomes 0.2.
	const float floats[4] = {color.getRed() / 255.0f, color.getGreen() / 255.0f, color.getBlue() / 255.0f,
							 color.getAlpha() / 255.0f};
	for (std::uint32_t vertex : vertices)
		if (vertex < colors.count())
			std::memcpy(colors.at(vertex), floats, sizeof(floats));
}

//! The vertices 0 to n - 1, for putColor.
struct SAllVertices
{
	// Just enough of an iterator for a range-based for, so no index list has to be built.
	struct iterator
	{
		std::uint32_t v;
		std::uint32_t operator*() const { return v; }
		iterator& operator++()
		{
			++v;
			return *this;
		}
		bool operator!=(const iterator& other) const { return v != other.v; }
	};
	std::uint32_t n;
	iterator begin() const { return {0}; }
	iterator end() const { return {n}; }
};

bool colorStreamUsable(const CMappedStream& colors)
{
	return colors.valid(lumora::video::EVAVT_UBYTE, 4) || colors.valid(lumora::video::EVAVT_FLOAT, 4);
}

SColor boostedBlue(SColor color, std::uint32_t blue)
{
	// Held at 255: 200 + 100 gives 255, where a byte would wrap to 44.
	const std::uint32_t sum = color.getBlue() + blue;
	color.setBlue(sum > 255 ? 255 : sum);
	return color;
}

//! The ordering key of a dome height: 255 per unit of height, truncated; below 0 gives 0.
std::uint32_t heightKey(float z)
{
	// A height of 0.5 gives 127.5 and so key 127; heights less than 1/255 apart can share a key
	// and then share a band.
	const float scaled = z * 255.0f;
	// Written as a negated test so that NaN also gives 0.
	if (!(scaled > 0.0f))
		return 0;
	// The literal rounds to 2^32 as a float, and converting a value that large to 32 bits is
	// undefined.
	if (scaled >= 4294967295.0f)
		return 0xFFFFFFFFu;
	return static_cast<std::uint32_t>(scaled);
}

lumora::collada::CColladaFactory& skyFactory()
{
	// The world factory's alpha-tested world materials come with the game's factories; the plain
	// factory builds the sky until then.
	return lumora::collada::CColladaDatabase::DefaultFactory;
}
} // namespace skybox

CustomSkyBoxSceneNode::CustomSkyBoxSceneNode(const char* backgroundTextureName, std::int32_t id)
	: ISceneNode(id, vector3d<float>(0, 0, 0), lumora::core::quaternion(), vector3d<float>(1, 1, 1)),
	  Box(vector3d<float>(0, 0, 0))
{
	// The node follows the camera and its Box starts as a single point, so the bounds say nothing
	// about whether it can be seen.
	setAutomaticCulling(lumora::scene::EAC_OFF);
	lumora::video::IVideoDriver* driver = skybox::skyDriver();
	if (driver == nullptr)
	{
		lumora::os::Printer::log("Sky box", "no video driver: the sky is not drawn", lumora::ELL_ERROR);
		return;
	}
	lumora::collada::CRootSceneNode* scene =
		lumora::collada::CColladaDatabase::constructScene(driver, "./skybox.bdae", &skybox::skyFactory());
	if (scene == nullptr)
	{
		if (!lumora::io::CMissingDataFile::report("./skybox.bdae", "sky box", "the sky is not drawn"))
			lumora::os::Printer::log("Sky box", "./skybox.bdae could not be loaded: the sky is not drawn",
								 lumora::ELL_ERROR);
		return;
	}
	// addChild keeps its own reference, so the one from construction can be dropped.
	addChild(scene);
	scene->drop();

	// A null cityMesh, also the result when this flag is off, makes the later city steps do
	// nothing.
	if (gDrawSkyboxTexture)
		cityMesh = skybox::meshNodeIn(scene->getSceneNodeFromUID("farcity-mesh"));
	skyMesh = skybox::meshNodeIn(scene->getSceneNodeFromUID("sky-mesh"));
	if (skyMesh == nullptr)
	{
		// Drawing a sky without its dome would only show the far city floating in the clear colour.
		lumora::os::Printer::log("Sky box", "./skybox.bdae has no \"sky-mesh\": the sky is not drawn",
								 lumora::ELL_ERROR);
		cityMesh = nullptr;
		return;
	}

	lumora::video::CMaterialRendererManager& renderers = *driver->getMaterialRendererManager();
	const std::uint16_t cityRenderer = GS3DStuff::GetMaterialRenderer("UNLIT_TEXTURED_ALPHATEST_NO_DEPTH", 19);
	if (cityMesh != nullptr)
		GS3DStuff::ReplaceNodeMaterial(cityMesh, 0, cityRenderer);
	GS3DStuff::ReplaceNodeMaterial(skyMesh, 0,
								   renderers.createMaterialRenderer(lumora::video::EMT_UNLIT_NON_TEXTURED_NO_DEPTH));

	domeBuffer = skybox::firstBuffer(skyMesh);
	cityBuffer = skybox::firstBuffer(cityMesh);
	if (domeBuffer)
		domeBuffer->setFlag(1);

	// The parameter hides the member of the same name, which setBackgroundTexture fills.
	if (backgroundTextureName != nullptr && cityMesh != nullptr)
		setBackgroundTexture(backgroundTextureName);
	if (gDrawSkyboxSun)
		sunBillboard = createSkyBillboard("./add-sun.tga");
	if (gDrawSkyboxMoon)
		moonBillboard = createSkyBillboard("./add-moon.tga");

	// Both run while the vertex data is as loaded; setNight needs the city's unshifted
	// coordinates.
	buildColorBands();
	saveCityTexCoords();
	// Hidden from the start, not only after the first draw: the scene manager draws the sky itself
	// and its registration walk must never reach it.
	setVisible(false);
}

CustomSkyBoxSceneNode::~CustomSkyBoxSceneNode()
{
	// The bodies hang under the scene root, not under the sky box: they leave it with the sky.
	for (SkyBillboardSceneNode* body : {sunBillboard, moonBillboard})
	{
		if (body == nullptr)
			continue;
		// remove takes the body out of the scene, and drop gives up the reference kept since its
		// creation.
		body->remove();
		body->drop();
	}
}

// The caller must have checked the driver, which is used here without a test. The returned body
// still holds its creation reference, which the sky box's destructor drops.
SkyBillboardSceneNode* CustomSkyBoxSceneNode::createSkyBillboard(const char* textureName)
{
	lumora::video::IVideoDriver* driver = skybox::skyDriver();
	auto* body =
		new SkyBillboardSceneNode(driver, 0, vector3d<float>(0, 0, 0), lumora::core::dimension2d<float>(1024, 1024),
								  SColor(0xFFFFFFFFu), SColor(0xFFFFFFFFu));
	const std::uint16_t additive = driver->getMaterialRendererManager()->createMaterialRenderer(
		lumora::video::EMT_UNLIT_TEXTURED_ADDITIVE_BLEND_NO_DEPTH_NO_CULLING);
	body->setMaterial(GS3DStuff::CreateTexturedMaterial(textureName, additive));
	body->setVisible(false);
	body->setRenderingLayer(skybox::kBodyLayer);
	// Under the scene root the body's position is not multiplied by the sky box's large scale.
	if (lumora::scene::CSceneManager* scenes = skybox::skyScenes())
		scenes->getRootSceneNode()->addChild(body);
	return body;
}

void CustomSkyBoxSceneNode::buildColorBands()
{
	const skybox::CMappedStream positions(domeBuffer, lumora::video::EVA_POSITION, false);
	if (!positions.valid(lumora::video::EVAVT_FLOAT, 3))
	{
		lumora::os::Printer::log("Sky box", "the dome has no float positions: it keeps its colours",
								 lumora::ELL_WARNING);
		return;
	}
	// The map keeps its keys sorted, so band 0 is the lowest ring of vertices and the order
	// matches the colour table in setSkyColors.
	std::map<std::uint32_t, std::vector<std::uint32_t>> bands;
	for (std::uint32_t v = 0; v < positions.count(); ++v)
	{
		float z = 0.0f;
		std::memcpy(&z, positions.at(v) + 2 * sizeof(float), sizeof(z));
		bands[skybox::heightKey(z)].push_back(v);
	}
	if (bands.size() > kMaxColorBands)
		lumora::os::Printer::log(
			"Sky box",
			("the dome has " + std::to_string(bands.size()) + " heights: only the lowest 256 are coloured").c_str(),
			lumora::ELL_WARNING);
	colorBandCount = 0;
	for (auto& band : bands)
	{
		if (colorBandCount == kMaxColorBands)
			break;
		skyColorGroups[colorBandCount++] = std::move(band.second);
	}
}

void CustomSkyBoxSceneNode::saveCityTexCoords()
{
	if (cityMesh == nullptr)
		return;
	const skybox::CMappedStream coords(cityBuffer, lumora::video::EVA_TEXCOORD0, false);
	if (!coords.valid(lumora::video::EVAVT_FLOAT, 2))
	{
		lumora::os::Printer::log("Sky box", "the far city has no float texture coordinates: it has no night image",
								 lumora::ELL_WARNING);
		return;
	}
	// When the stream was not usable this stays empty, and setNight then writes no coordinates.
	savedCityTexCoords.resize(coords.count());
	for (std::uint32_t v = 0; v < coords.count(); ++v)
		std::memcpy(&savedCityTexCoords[v], coords.at(v), 2 * sizeof(float));
}

boost::intrusive_ptr<lumora::video::CMaterial>& CustomSkyBoxSceneNode::getMaterialRef(bool first)
{
	return first ? cityMaterial : secondMaterial;
}

lumora::scene::ISceneNode* CustomSkyBoxSceneNode::clone()
{
	lumora::os::Printer::log("Sky box", "a sky box cannot be cloned", lumora::ELL_WARNING);
	return nullptr;
}

void CustomSkyBoxSceneNode::setBackgroundTexture(const char* name)
{
	if (cityMesh == nullptr || name == nullptr || backgroundTextureName == name)
		return;
	// Stored before the lookup, so a repeated call with the same name returns early whether or not
	// a texture was found.
	backgroundTextureName = name;
	lumora::video::IVideoDriver* driver = skybox::skyDriver();
	const boost::intrusive_ptr<lumora::video::ITexture> texture =
		driver != nullptr && driver->getTextureManager() != nullptr ? driver->getTextureManager()->getTexture(name)
																	: nullptr;
	cityMaterial = cityMesh->getMaterial(0);
	if (cityMaterial && cityMaterial->getMaterialRenderer())
	{
		const lumora::video::CMaterialRenderer& renderer = *cityMaterial->getMaterialRenderer();
		cityMaterial->setParameter(renderer.getParameterID(lumora::video::ESPT_DIFFUSE_COLOR, 0), 0,
								   SColor(0xFFFFFFFFu));
		cityMaterial->setParameter(renderer.getParameterID(lumora::video::ESPT_AMBIENT_COLOR, 0), 0,
								   SColor(0x80, 0x80, 0x80, 0xFF));
		if (texture)
			cityMaterial->setParameter(renderer.getParameterID(lumora::video::ESPT_TEXTURE, 0), 0, texture);
		cityMaterial->setParameter(renderer.getParameterID(lumora::video::ESPT_ALPHA_REF, 0), 0, 0.5f);
	}
	// Repeat wrapping lets coordinates that setNight moves past the image's edge come round on the
	// other side.
	if (texture)
		for (std::uint32_t axis = 0; axis < 3; ++axis)
			if (texture->getWrap(axis) != lumora::video::ETW_REPEAT)
				texture->setWrap(axis, lumora::video::ETW_REPEAT);
}

void CustomSkyBoxSceneNode::setSkyColors(SColor c0, SColor c1, SColor c2, SColor c3, SColor c4)
{
	// With no bands there is no vertex to colour, and the dome keeps its own colours.
	if (colorBandCount == 0)
		return;
	const std::uint32_t blue = c4.getBlue();
	// Colours run from the lowest band up: c0, c1 and c2 with c4's blue added, then c3, then c2,
	// c1 and c0 plain. c4 gives only its blue, and bands from 7 up are white. With a c4 blue of
	// 40, a c0 blue of 230 becomes 255 in band 0 and stays 230 in band 6.
	const SColor lowest[7] = {
		skybox::boostedBlue(c0, blue), skybox::boostedBlue(c1, blue), skybox::boostedBlue(c2, blue), c3, c2, c1, c0};
	const skybox::CMappedStream colors(domeBuffer, lumora::video::EVA_COLOR0, true);
	if (!skybox::colorStreamUsable(colors))
		return;
	for (std::size_t band = 0; band < colorBandCount; ++band)
		skybox::putColor(colors, skyColorGroups[band], band < 7 ? lowest[band] : SColor(0xFFFFFFFFu));
	++colorCommits;
}

void CustomSkyBoxSceneNode::setCityColor(SColor color)
{
	if (cityMesh == nullptr)
		return;
	const skybox::CMappedStream colors(cityBuffer, lumora::video::EVA_COLOR0, true);
	if (!skybox::colorStreamUsable(colors))
		return;
	skybox::putColor(colors, skybox::SAllVertices{colors.count()}, color);
}

void CustomSkyBoxSceneNode::setNight(bool night)
{
	if (cityMesh == nullptr || night == isNight)
		return;
	isNight = night;
	lumora::video::IVideoDriver* driver = skybox::skyDriver();
	const bool option = driver != nullptr && driver->getOption(skybox::kTexCoordRewriteOption);
	if (driver != nullptr)
		driver->setOption(skybox::kTexCoordRewriteOption, false);
	{
		// The inner block ends the mapping before the driver option is put back.
		const skybox::CMappedStream coords(cityBuffer, lumora::video::EVA_TEXCOORD0, true);
		if (coords.valid(lumora::video::EVAVT_FLOAT, 2))
		{
			// The shift is added to the saved value, not the current one, so switching back and
			// forth builds up no error and day restores the exact coordinates.
			const float shift = night ? kNightTexCoordShift : 0.0f;
			const std::uint32_t n = coords.count() < savedCityTexCoords.size()
										? coords.count()
										: static_cast<std::uint32_t>(savedCityTexCoords.size());
			for (std::uint32_t v = 0; v < n; ++v)
			{
				const float value = savedCityTexCoords[v].Y + shift;
				std::memcpy(coords.at(v) + sizeof(float), &value, sizeof(value));
			}
		}
	}
	if (driver != nullptr)
		driver->setOption(skybox::kTexCoordRewriteOption, option);
}

bool CustomSkyBoxSceneNode::onRegisterSceneNode()
{
	if (SceneManager != nullptr)
		SceneManager->registerNodeForRendering(this, nullptr, nullptr, lumora::scene::ESNRP_AUTOMATIC, nullptr,
											   0x7FFFFFFF);
	return true;
}

void CustomSkyBoxSceneNode::placeBody(SkyBillboardSceneNode* body, lumora::scene::ICameraSceneNode& camera)
{
	if (body == nullptr)
		return;
	// The body's direction is an offset from the camera. A Z of exactly -50 counts as set.
	body->setVisible(body->direction.Z > skybox::kHorizonZ);
	// Brings the camera's absolute position up to date before the body is placed from it.
	camera.updateAbsolutePosition(false);
	body->setPosition(camera.getAbsolutePosition() + body->direction);
	// The body is drawn later in the same render, so its absolute position is needed now.
	body->updateAbsolutePosition(false);
}

void CustomSkyBoxSceneNode::render(void*)
{
	lumora::scene::ICameraSceneNode* camera = CameraManager::getInstance()->getCamera();
	lumora::video::IVideoDriver* driver = skybox::skyDriver();
	if (camera == nullptr || driver == nullptr)
		return;
	const float nearFar = static_cast<float>(gPerformanceProfile.perfFarHighRes);
	if (!gDrawSkybox || skyMesh == nullptr)
	{
		// Even with no sky the world still needs its far value and its share of the depth range.
		camera->setFarValue(nearFar);
		camera->render(nullptr);
		driver->setDepthRange(0.0f, depthSplit);
		return;
	}
	// The sky fills depths from depthSplit to 1 and the world those below, so the world lies in
	// front.
	driver->setDepthRange(depthSplit, 1.0f);
	setVisible(true);
	camera->setFarValue(kSkyFarValue);
	camera->render(nullptr);

	const vector3d<float> eye = camera->getAbsolutePosition();
	const vector3d<float> target = camera->getTarget();
	vector3d<float> heading(target.X - eye.X, target.Y - eye.Y, 0.0f);
	// A camera looking straight up or down has no heading; atan2(0, 0) is then 0 and the dome is
	// not turned.
	if (heading.getLength() != 0.0f)
		heading.normalize();
	// A quaternion takes half the angle. A heading of (0, 1) is 90 degrees, so half is -45 and the
	// dome turns by -90 about Z.
	const float half = -std::atan2(heading.Y, heading.X) / 2.0f;
	lumora::core::quaternion turn(0.0f, 0.0f, std::sin(half), std::cos(half));
	skyMesh->setRotation(turn.normalize());

	// Follows the camera sideways only; Z stays 0, so the dome does not rise with it.
	setPosition(vector3d<float>(eye.X, eye.Y, 0.0f));
	setScale(vector3d<float>(skybox::kSkyScale, skybox::kSkyScale, skybox::kSkyScale * camera->getAspectRatio()));
	placeBody(sunBillboard, *camera);
	placeBody(moonBillboard, *camera);

	// Must follow the changes above, or the meshes would be drawn with the last frame's place,
	// scale and turn.
	updateAbsolutePosition(true);
	// The constructor gave dome, bodies and city materials without depth, so draw order decides:
	// each covers what came before.
	skybox::drawMeshNode(skyMesh);
	static int drawMarker = 1; // a billboard draws only with render data
	for (SkyBillboardSceneNode* body : {sunBillboard, moonBillboard})
		if (body != nullptr && body->isVisible())
			body->render(&drawMarker);
	if (cityMesh != nullptr)
		skybox::drawMeshNode(cityMesh);

	camera->setFarValue(nearFar);
	camera->render(nullptr);
	driver->setDepthRange(0.0f, depthSplit);
	setVisible(false);
	// A night switch already marked the far city's coordinates for upload at their next draw, so
	// they are not mapped again here (which would upload them every frame).
	for (SkyBillboardSceneNode* body : {sunBillboard, moonBillboard})
		if (body != nullptr)
			body->setVisible(false);
}
