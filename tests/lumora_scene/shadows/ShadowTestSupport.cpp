/*
 * Fixtures that let shadow volume nodes run against a recording driver with no effect file or GPU.
 * Creating the first shadow node asks the effect reader for a material renderer, and the function
 * installed here builds it from null shaders. A scene owns that reader as its first member, so it
 * is in place before the driver and goes away only after the manager and driver have been dropped.
 */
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
		// The call count makes the renderer name differ from read to read: "ShadowVolume 1", then
		// "ShadowVolume 2".
		const std::string name = "ShadowVolume " + std::to_string(ShadowEffectReader::Calls);
		manager.beginMaterialRenderer(name.c_str(), true);
		for (const char* technique : kTechniqueNames)
		{
			manager.beginTechnique(technique, true);
			video::detail::renderpass::SRenderState state;
			// A starting value the node code must fit to the stencil depth; the material test
			// checks the result.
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
	// The counter is static, so it must be reset for each new reader.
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
	// The root holds the node from here on, so `parent` is a borrowed pointer.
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
	// Testing k + 2 avoids unsigned underflow at zero indices and skips an incomplete last triple:
	// 7 indices give two triangles.
	for (std::uint32_t k = 0; k + 2 < volume.indexCount; k += 3)
		out.push_back({volume.getIndex(k), volume.getIndex(k + 1), volume.getIndex(k + 2)});
	return out;
}

} // namespace shadowtest
