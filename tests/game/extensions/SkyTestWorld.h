#ifndef KESTRANE_TESTS_GAME_EXTENSIONS_SKYTESTWORLD_H
#define KESTRANE_TESTS_GAME_EXTENSIONS_SKYTESTWORLD_H

#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Core/Application.h"
#include "Game/Camera/CameraManager.h"
#include "Game/LumoraExtensions/CustomSkyBoxSceneNode.h"
#include "Game/States/GS3DStuff.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/IMesh.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/video/IBuffer.h"
#include "lumora_collada/ColladaTestDevice.h"

// A device with a recording driver and a scene manager under an application, so the game code
// that reaches the engine through the application finds them; and writers of small sky scenes.
namespace skytest
{
//! A null driver over the device (so textures load from its data folder) that records the depth
//! ranges, options and draws.
class SkyDriver : public lumora::video::CNullDriver
{
public:
	//! Takes textures of any shape, as the phone's drivers do (the far city's image is 512 x 128).
	explicit SkyDriver(lumora::IDevice* device) : CNullDriver(device)
	{
		FeatureFlags |= lumora::video::EVDF_NON_SQUARE_TEXTURES;
	}
	void setDepthRange(float nearValue, float farValue) override
	{
		DepthRanges.emplace_back(nearValue, farValue);
		CNullDriver::setDepthRange(nearValue, farValue);
	}
	void setOption(unsigned int bits, bool on) override
	{
		Options.emplace_back(bits, on);
		CNullDriver::setOption(bits, on);
	}
	bool drawImpl(const boost::intrusive_ptr<const lumora::video::CVertexStreams>& streams,
				  const lumora::video::CPrimitiveStream& primitives, lumora::video::CDriverBinding** binding) override
	{
		++Draws;
		return CNullDriver::drawImpl(streams, primitives, binding);
	}
	std::vector<std::pair<float, float>> DepthRanges;
	std::vector<std::pair<unsigned, bool>> Options;
	int Draws = 0;
};

//! Notes every registration: node, pass and layer.
class RegisteringScenes : public lumora::scene::CSceneManager
{
public:
	struct SRegistration
	{
		lumora::scene::ISceneNode* Node;
		int Pass;
		std::int32_t Layer;
	};
	explicit RegisteringScenes(lumora::video::IVideoDriver* driver) : CSceneManager(driver, nullptr, nullptr, nullptr, nullptr) {}
	bool registerNodeForRendering(lumora::scene::ISceneNode* node, const boost::intrusive_ptr<lumora::video::CMaterial>& material,
								  void* renderData, lumora::scene::E_SCENE_NODE_RENDER_PASS pass,
								  const lumora::core::vector3d<float>* position, std::int32_t layer) override
	{
		Registrations.push_back({node, static_cast<int>(pass), layer});
		return CSceneManager::registerNodeForRendering(node, material, renderData, pass, position, layer);
	}
	std::vector<SRegistration> Registrations;
};

class SkyDevice : public ColladaDevice
{
public:
	explicit SkyDevice(const TempDir& dir) : ColladaDevice(dir)
	{
		VideoDriver->drop();
		Driver = new SkyDriver(this);
		VideoDriver = Driver;
		Scenes = new RegisteringScenes(Driver);
		setSceneManager(Scenes);
	}
	SkyDriver* Driver;
	RegisteringScenes* Scenes;
};

class SkyApplication : public Application
{
};

//! The application over a sky device with the built-in effects in its data folder and a camera
//! at the origin looking north.
struct SkyWorld
{
	SkyWorld()
	{
		effectsWritten = default_effects::write(dir.path());
		Application::ForgetInstance();
		app = new SkyApplication();
		device = new SkyDevice(dir);
		app->SetDevice(device);
		device->drop();
		camera = new lumora::scene::CCameraSceneNode(-1, {0, 0, 10}, {0, 100, 10});
		device->Scenes->getRootSceneNode()->addChild(camera);
		camera->drop();
		device->Scenes->setActiveCamera(camera);
	}
	~SkyWorld()
	{
		GS3DStuff::ClearLevelGlobals();
		// The level's cameras go with the world, as at an unload; none is made only to be cleared.
		if (CameraManager* cameras = CameraManager::peekInstance())
		{
			cameras->camera = nullptr;
			CameraManager::destroyInstance();
		}
		delete app;
		Application::ForgetInstance();
	}
	lumora::scene::ISceneNode* root() const { return device->Scenes->getRootSceneNode(); }

	TempDir dir;
	bool effectsWritten = false;
	SkyApplication* app = nullptr;
	SkyDevice* device = nullptr;
	lumora::scene::CCameraSceneNode* camera = nullptr;
};

//! A triangle list over the vertices in order (enough for the loader: the sky code never reads
//! the indices).
inline ColladaWriter::SPart listPart(std::uint32_t vertexCount)
{
	ColladaWriter::SPart part;
	for (std::uint32_t i = 0; i + 2 < vertexCount; i += 3)
		part.Indices.insert(part.Indices.end(), {i, i + 1, i + 2});
	if (part.Indices.empty())
		part.Indices = {0, 0, 0};
	part.LastVertex = vertexCount - 1;
	return part;
}

inline std::string whiteColors(std::uint32_t vertexCount)
{
	return std::string(4 * vertexCount, '\xFF');
}

//! A dome with `columns` vertices at each height (radius sqrt(1 - z^2), 0 above 1) and white
//! colours; a far city quad of texture rows v0 and v1 when asked. Each may be left out.
inline std::string skyScene(const std::vector<float>& heights, bool withDome = true, bool withCity = true,
							float v0 = 0.5f, float v1 = 0.75f, int columns = 4)
{
	return writeContainer([&](ContainerWriter&, ColladaWriter& c) {
		std::vector<ColladaWriter::SNode> nodes;
		if (withDome)
		{
			std::vector<float> positions;
			for (float z : heights)
			{
				const float r = z < 1.0f ? std::sqrt(1.0f - z * z) : 0.0f;
				for (int k = 0; k < columns; ++k)
				{
					const float a = 6.2831853f * static_cast<float>(k) / static_cast<float>(columns);
					positions.insert(positions.end(), {r * std::cos(a), r * std::sin(a), z});
				}
			}
			const auto n = static_cast<std::uint32_t>(heights.size() * columns);
			ColladaWriter::SMesh dome;
			dome.Sources = {{lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats(positions), static_cast<std::int32_t>(3 * n)},
							{lumora::video::EVAVT_UBYTE, 4, whiteColors(n), static_cast<std::int32_t>(4 * n)}};
			ColladaWriter::SPart part = listPart(n);
			part.Streams[6] = 1;
			dome.Parts = {part};
			c.addGeometry("dome", dome);
			ColladaWriter::SNode node;
			node.Uid = "sky-mesh";
			node.GeometryUrls = {"#dome"};
			nodes.push_back(node);
		}
		if (withCity)
		{
			ColladaWriter::SMesh city;
			city.Sources = {{lumora::video::EVAVT_FLOAT, 3, ColladaWriter::floats({1, 0, 0, 1, 0, 0.04f, 0, 1, 0, 0, 1, 0.04f}), 12},
							{lumora::video::EVAVT_FLOAT, 2, ColladaWriter::floats({0, v0, 0, v1, 1, v0, 1, v1}), 8},
							{lumora::video::EVAVT_UBYTE, 4, whiteColors(4), 16}};
			ColladaWriter::SPart part = listPart(4);
			part.Indices = {0, 1, 2, 2, 1, 3};
			part.Streams[1] = 1;
			part.Streams[6] = 2;
			city.Parts = {part};
			c.addGeometry("city", city);
			ColladaWriter::SNode node;
			node.Uid = "farcity-mesh";
			node.GeometryUrls = {"#city"};
			nodes.push_back(node);
		}
		c.addVisualScene("sky", nodes);
		c.addSceneInstance("#sky");
	});
}

//! The first mesh buffer of a mesh node.
inline boost::intrusive_ptr<lumora::scene::CMeshBuffer> bufferOf(lumora::scene::ISceneNode* node)
{
	auto* meshNode = dynamic_cast<lumora::scene::IMeshSceneNode*>(node);
	return meshNode != nullptr && meshNode->getMesh() ? meshNode->getMesh()->getMeshBuffer(0) : nullptr;
}

//! Bytes of one vertex of a stream of the node's first buffer.
inline const std::uint8_t* vertexBytes(lumora::scene::ISceneNode* node, lumora::video::E_VERTEX_ATTRIBUTE attribute,
									   std::uint32_t vertex)
{
	const auto buffer = bufferOf(node);
	const lumora::video::SVertexStream* s = buffer->getVertexStreams()->getStream(attribute);
	return static_cast<const std::uint8_t*>(s->Buffer->getData()) + s->Offset + s->getStep() * vertex;
}

inline lumora::video::SColor colorAt(lumora::scene::ISceneNode* node, std::uint32_t vertex)
{
	const std::uint8_t* b = vertexBytes(node, lumora::video::EVA_COLOR0, vertex);
	return lumora::video::SColor(b[0], b[1], b[2], b[3]);
}

inline float texV(lumora::scene::ISceneNode* node, std::uint32_t vertex)
{
	float v;
	std::memcpy(&v, vertexBytes(node, lumora::video::EVA_TEXCOORD0, vertex) + 4, 4);
	return v;
}
} // namespace skytest

#endif
