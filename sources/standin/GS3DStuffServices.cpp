/*
 * Makes and swaps materials through the video driver, and handles orientation and debug-line
 * calls. GetMaterialRenderer turns a name or blend type into a renderer id, which
 * ReplaceNodeMaterial and CreateTexturedMaterial take to build a material. All three go through
 * materialDriver first, so without a usable driver they log a warning and return an invalid id,
 * nothing or null. Drawing debug lines is only recorded.
 */
#include "Game/States/GS3DStuff.h"

#include <string>

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/IMesh.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/EMaterialType.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/ITexture.h"
#include "standin/CallRecorder.h"

void GS3DStuff::DrawDebugLines()
{
	CallRecorder::Record("GS3DStuff::DrawDebugLines");
}

void GS3DStuff::SetOrientation(int orientation)
{
	gScreenOrientation = orientation;
	Application* app = Application::GetInstance();
	// Both the application and its driver may be absent; the orientation is then kept in the
	// global alone. The mask limits the driver's value to 0 to 3, so 6 arrives as 2.
	if (app != nullptr && app->GetVideoDriver() != nullptr)
		app->GetVideoDriver()->setOrientation(static_cast<lumora::video::E_ORIENTATION>(orientation & 3));
}

// Named after the file: the game's sources share unity batches.
namespace gsmaterials
{
// A driver is returned only if it also has a material renderer manager, so callers may dereference
// the manager without testing it again.
lumora::video::IVideoDriver* materialDriver(const char* operation)
{
	const Application* app = Application::GetInstance();
	lumora::video::IVideoDriver* driver = app != nullptr ? app->GetVideoDriver() : nullptr;
	if (driver == nullptr || driver->getMaterialRendererManager() == nullptr)
		lumora::os::Printer::log(operation, "no video driver: no material made", lumora::ELL_WARNING);
	return driver != nullptr && driver->getMaterialRendererManager() != nullptr ? driver : nullptr;
}

//! A new material of the renderer of that id, or null (logged) for an id without one.
boost::intrusive_ptr<lumora::video::CMaterial> newMaterial(lumora::video::IVideoDriver& driver,
														   std::uint16_t rendererId, const char* operation)
{
	const auto& renderer = driver.getMaterialRendererManager()->getMaterialRenderer(rendererId);
	// An id without a renderer must not reach allocate, so it becomes a null material, which the
	// next test logs.
	boost::intrusive_ptr<lumora::video::CMaterial> material =
		renderer ? lumora::video::CMaterial::allocate(renderer) : nullptr;
	if (!material)
		lumora::os::Printer::log(operation, ("no material renderer " + std::to_string(rendererId)).c_str(),
								 lumora::ELL_WARNING);
	return material;
}

// The id found is that of the first texture parameter. It can be INVALID_ID, so callers compare it
// before use, and the material must have a renderer because it is dereferenced here.
std::uint16_t textureParameter(const lumora::video::CMaterial& material)
{
	return material.getMaterialRenderer()->getParameterID(lumora::video::ESPT_TEXTURE, 0);
}
} // namespace gsmaterials

std::uint16_t GS3DStuff::GetMaterialRenderer(const char* name, int blendType)
{
	if (CallRecorder::Listening())
		CallRecorder::Record("GS3DStuff::GetMaterialRenderer",
							 std::string(name != nullptr ? name : "") + " " + std::to_string(blendType));
	lumora::video::IVideoDriver* driver = gsmaterials::materialDriver("GS3DStuff::GetMaterialRenderer");
	if (driver == nullptr)
		return lumora::video::INVALID_ID;
	lumora::video::CMaterialRendererManager& renderers = *driver->getMaterialRendererManager();
	// A renderer already registered under the name wins, and blendType is then ignored.
	const std::uint16_t named = name != nullptr ? renderers.getId(name) : lumora::video::INVALID_ID;
	if (named != lumora::video::INVALID_ID)
		return named;
	// This is the fallback for every blend type other than 19 and 20.
	lumora::video::E_MATERIAL_TYPE nearest = lumora::video::EMT_UNLIT_TEXTURED_BLEND;
	// The alpha-tested look without depth: texture-alpha blending, so what is clear stays clear.
	if (blendType == 19)
		nearest = lumora::video::EMT_UNLIT_TEXTURED_BLEND_TEXTURE_ALPHA_NO_CULLING_NO_DEPTH;
	else if (blendType == 20)
		nearest = lumora::video::EMT_UNLIT_TEXTURED_BLEND_TEXTURE_ALPHA_NO_CULLING;
	return renderers.createMaterialRenderer(nearest);
}

void GS3DStuff::ReplaceNodeMaterial(lumora::scene::ISceneNode* node, std::uint32_t materialIndex,
									std::uint16_t rendererId)
{
	// The cast also yields null for a null node, so one test on the mesh covers no node, the wrong
	// kind of node and a node without a mesh.
	auto* meshNode = dynamic_cast<lumora::scene::IMeshSceneNode*>(node);
	const boost::intrusive_ptr<lumora::scene::IMesh> mesh = meshNode != nullptr ? meshNode->getMesh() : nullptr;
	if (!mesh || materialIndex >= mesh->getMeshBufferCount())
	{
		lumora::os::Printer::log("GS3DStuff::ReplaceNodeMaterial", "the node has no mesh buffer at that index",
								 lumora::ELL_WARNING);
		return;
	}
	lumora::video::IVideoDriver* driver = gsmaterials::materialDriver("GS3DStuff::ReplaceNodeMaterial");
	if (driver == nullptr)
		return;
	const boost::intrusive_ptr<lumora::video::CMaterial> material =
		gsmaterials::newMaterial(*driver, rendererId, "GS3DStuff::ReplaceNodeMaterial");
	// Up to this point the mesh is untouched, so each failure leaves the node with its old
	// material.
	if (!material)
		return;
	// The old material is fetched before the swap so that its texture can be carried over to the
	// new one.
	const boost::intrusive_ptr<lumora::video::CMaterial> old = mesh->getMaterial(materialIndex);
	const std::uint16_t newTexture = gsmaterials::textureParameter(*material);
	if (old && old->getMaterialRenderer() && newTexture != lumora::video::INVALID_ID)
	{
		boost::intrusive_ptr<lumora::video::ITexture> texture;
		const std::uint16_t oldTexture = gsmaterials::textureParameter(*old);
		// If the old material has no texture parameter or the read fails, the new material keeps
		// its own default texture.
		if (oldTexture != lumora::video::INVALID_ID && old->getParameter(oldTexture, 0, texture))
			material->setParameter(newTexture, 0, texture);
	}
	// Only the first colour parameter in id order is set to white, in whichever of the two colour
	// types it has; the break leaves later ones alone. With definitions texture, COLORF, COLOR, id
	// 1 is set and id 2 is not.
	const lumora::video::SShaderParameterDef* defs = material->getParameterDefinitions();
	for (std::uint16_t id = 0; id < material->getParameterDefinitionCount(); ++id)
	{
		if (defs[id].ValueType == lumora::video::ESPVT_COLOR)
		{
			material->setParameter(id, 0, lumora::video::SColor(0xFFFFFFFFu));
			break;
		}
		if (defs[id].ValueType == lumora::video::ESPVT_COLORF)
		{
			material->setParameter(id, 0, lumora::video::SColorf(1, 1, 1, 1));
			break;
		}
	}
	// The material is set on the mesh, not the node, so other nodes that share this mesh change
	// too.
	mesh->setMaterial(materialIndex, material, nullptr);
}

boost::intrusive_ptr<lumora::video::CMaterial> GS3DStuff::CreateTexturedMaterial(const char* textureFile,
																				 std::uint16_t rendererId)
{
	lumora::video::IVideoDriver* driver = gsmaterials::materialDriver("GS3DStuff::CreateTexturedMaterial");
	if (driver == nullptr)
		return nullptr;
	const boost::intrusive_ptr<lumora::video::CMaterial> material =
		gsmaterials::newMaterial(*driver, rendererId, "GS3DStuff::CreateTexturedMaterial");
	// A missing file name or texture manager still gives a usable material without a texture,
	// while a failed material is returned as null.
	if (!material || textureFile == nullptr || driver->getTextureManager() == nullptr)
		return material;
	const std::uint16_t id = gsmaterials::textureParameter(*material);
	const boost::intrusive_ptr<lumora::video::ITexture> texture = driver->getTextureManager()->getTexture(textureFile);
	// A texture that could not be had is skipped without a log entry here, and the caller gets the
	// material untextured.
	if (id != lumora::video::INVALID_ID && texture)
		material->setParameter(id, 0, texture);
	return material;
}
