#include "lumora_scene/shadows/ShadowTestSupport.h"

#include <cstring>
#include <string>

#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CNullShader.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/IVideoDriver.h"

namespace shadowtest
{
using namespace lumora;

boost::intrusive_ptr<scene::CMesh> makeMesh(video::IVideoDriver* driver, const Positions& positions,
											const std::vector<std::uint32_t>& indices, video::E_INDEX_TYPE indexType)
{
	auto* vertexData = new std::uint8_t[positions.size() * 12 + 1];
	for (std::size_t i = 0; i < positions.size(); ++i)
		std::memcpy(vertexData + 12 * i, &positions[i], 12);
	const std::uint32_t mask = 1u << video::EVA_POSITION;
	boost::intrusive_ptr<video::CVertexStreams> streams = video::CVertexStreams::allocate(mask);
	streams->setupStreams(driver->createBuffer(video::EBT_VERTEX, video::EBU_CLIENT,
											   static_cast<unsigned>(positions.size() * 12), vertexData, true),
						  mask);
	streams->setVertexCount(static_cast<std::uint32_t>(positions.size()));
	const std::uint32_t width = video::getIndexTypeSize(indexType);
	auto* indexData = new std::uint8_t[indices.size() * width + 1];
	for (std::size_t i = 0; i < indices.size(); ++i)
	{
		const std::uint32_t v = indices[i];
		if (width == 1)
			indexData[i] = static_cast<std::uint8_t>(v);
		else if (width == 2)
		{
			const auto s = static_cast<std::uint16_t>(v);
			std::memcpy(indexData + 2 * i, &s, 2);
		}
		else
			std::memcpy(indexData + 4 * i, &v, 4);
	}
	boost::intrusive_ptr<video::IBuffer> indexBuffer = driver->createBuffer(
		video::EBT_INDEX, video::EBU_CLIENT, static_cast<unsigned>(indices.size() * width), indexData, true);
	const auto count = static_cast<std::uint32_t>(indices.size());
	boost::intrusive_ptr<scene::CMeshBuffer> buffer = new scene::CMeshBuffer(
		streams, video::CPrimitiveStream(indexBuffer, 0, count, 0, static_cast<std::uint32_t>(positions.size()),
										 indexType, video::EPT_TRIANGLES));
	boost::intrusive_ptr<scene::CMesh> mesh = new scene::CMesh();
	mesh->addMeshBuffer(buffer, nullptr, nullptr);
	return mesh;
}

boost::intrusive_ptr<scene::CMesh> cubeMesh(video::IVideoDriver* driver, float half)
{
	Positions corners;
	for (int i = 0; i < 8; ++i)
		corners.emplace_back(i & 1 ? half : -half, i & 2 ? half : -half, i & 4 ? half : -half);
	return makeMesh(driver, corners, {0, 2, 1, 1, 2, 3, 4, 5, 6, 5, 7, 6, 0, 4, 2, 2, 4, 6,
									  1, 3, 5, 3, 7, 5, 0, 1, 4, 1, 5, 4, 2, 6, 3, 3, 6, 7});
}

namespace
{
const char* const kTechniqueNames[] = {"DepthPassFirstPass", "DepthPassSecondPass", "DepthFailFirstPass",
									   "DepthFailSecondPass", "DrawShadowZone"};

void readShadowEffect(video::IVideoDriver* driver, const char* fileName, const char* const* names, std::size_t count,
					  boost::intrusive_ptr<video::CMaterialRenderer>* renderers)
{
	++ShadowEffectReader::Calls;
	if (std::strcmp(fileName, "ShadowVolume.bdae") != 0)
		return;
	for (std::size_t i = 0; i < count; ++i)
	{
		if (std::strcmp(names[i], "ShadowVolume") != 0)
			continue;
		video::CMaterialRendererManager& manager = *driver->getMaterialRendererManager();
		const std::string name = "ShadowVolume " + std::to_string(ShadowEffectReader::Calls);
		manager.beginMaterialRenderer(name.c_str(), true);
		for (const char* technique : kTechniqueNames)
		{
			manager.beginTechnique(technique, true);
			video::detail::renderpass::SRenderState state;
			state.StencilRef = 127;
			manager.addRenderPass(new video::CNullShader(1, technique, driver), state);
			manager.endTechnique(true, 0);
		}
		renderers[i] = manager.getMaterialRenderer(manager.endMaterialRenderer());
	}
}
} // namespace

ShadowEffectReader::ShadowEffectReader() : Previous(video::CMaterialRendererManager::getEffectFileReader())
{
	Calls = 0;
	video::CMaterialRendererManager::setEffectFileReader(&readShadowEffect);
}

ShadowEffectReader::~ShadowEffectReader() { video::CMaterialRendererManager::setEffectFileReader(Previous); }

ShadowScene::ShadowScene()
	: driver(new RecordingDriver({480, 320}, video::EDT_NULL, 8, 8)),
	  manager(new scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr)), parent(new scene::CEmptySceneNode())
{
	driver->setFeature(video::EVDF_STENCIL_BUFFER, true);
	manager->getRootSceneNode()->addChild(parent);
	parent->drop();
}

ShadowScene::~ShadowScene()
{
	manager->drop();
	driver->drop();
}

scene::CShadowVolumeSceneNode* ShadowScene::addShadow(const boost::intrusive_ptr<scene::IMesh>& mesh, std::uint32_t type,
													  float infinity)
{
	auto* node = new scene::CShadowVolumeSceneNode(driver, mesh, -1, type, infinity);
	parent->addChild(node);
	node->drop();
	return node;
}

boost::intrusive_ptr<video::CLight> ShadowScene::addLight(video::E_LIGHT_TYPE type, const core::vector3d<float>& position,
														   float radius, bool castShadows)
{
	boost::intrusive_ptr<video::CLight> light = video::CLight::allocate();
	light->type = type;
	light->radius = radius;
	light->castShadows = castShadows;
	light->transformationSource.matrix->setTranslation(position);
	driver->addDynamicLight(light);
	return light;
}

std::vector<std::array<std::uint32_t, 3>> triangles(const scene::SShadowVolume& volume)
{
	std::vector<std::array<std::uint32_t, 3>> out;
	for (std::uint32_t k = 0; k + 2 < volume.indexCount; k += 3)
		out.push_back({volume.getIndex(k), volume.getIndex(k + 1), volume.getIndex(k + 2)});
	return out;
}

} // namespace shadowtest
