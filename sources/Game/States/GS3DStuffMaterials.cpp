// The in-game state's material helpers: fixed-function renderers by blend type, and materials
// made from a renderer and a texture.
#include <cstring>
#include <string>

#include "Core/Application.h"
#include "Game/States/GS3DStuff.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/IMesh.h"
#include "lumora/scene/IMeshSceneNode.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/IShaderManager.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/SFixedGLShaderStates.h"

namespace gs3dstuffmaterials
{
namespace video = lumora::video;

// Makes material renderers by blend type and the materials that use them. GetMaterialRenderer
// returns the renderer registered under a name or builds one from a state block, a shader and, for
// textured types, a parameter bound to the shader's texture slot. CreateTexturedMaterial and
// ReplaceNodeMaterial take a renderer id, allocate through newMaterial and pass textures to
// SetMaterialTexture. The driver comes from materialDriver, which logs and gives null when the
// application, the driver or its renderer manager is absent, so code behind it uses the manager
// unchecked.
lumora::video::IVideoDriver* materialDriver(const char* operation)
{
	const Application* app = Application::GetInstance();
	video::IVideoDriver* driver = app != nullptr ? app->GetVideoDriver() : nullptr;
	if (driver == nullptr || driver->getMaterialRendererManager() == nullptr)
	{
		lumora::os::Printer::log(operation, "no video driver: no material made", lumora::ELL_WARNING);
		return nullptr;
	}
	return driver;
}

//! A new material of the renderer of that id, or null (logged) for an id without one.
boost::intrusive_ptr<video::CMaterial> newMaterial(video::IVideoDriver& driver, std::uint16_t rendererId,
												   const char* operation)
{
	const auto& renderer = driver.getMaterialRendererManager()->getMaterialRenderer(rendererId);
	boost::intrusive_ptr<video::CMaterial> material = renderer ? video::CMaterial::allocate(renderer) : nullptr;
	if (!material)
		lumora::os::Printer::log(operation, ("no material renderer " + std::to_string(rendererId)).c_str(),
								 lumora::ELL_WARNING);
	return material;
}

// Gives the id of the renderer's first texture parameter; both callers compare it with INVALID_ID.
// The renderer is dereferenced unchecked, so they test getMaterialRenderer() first.
std::uint16_t textureParameter(const video::CMaterial& material)
{
	return material.getMaterialRenderer()->getParameterID(video::ESPT_TEXTURE, 0);
}

// passShader and buildRenderer both ask here, so the shader's texture unit and the renderer's
// texture parameter are set up for the same types. Widening the range in one of them alone would
// leave the two out of step.
bool texturedBlend(int blendType)
{
	return blendType >= 19 && blendType <= 21;
}

//! The two state words of a blend type's pass.
void stateWords(int blendType, std::uint32_t& first, std::uint32_t& second)
{
	// The base pair serves types without a case, 21 among them; a case replaces just the words
	// that differ. Type 20 yields 0x0FFF0001 and 0x01A0003B, type 22 yields 0x00FF0001 and
	// 0x0180003B.
	first = 0x0FFF0001u;
	second = 0x0180003Bu;
	switch (blendType)
	{
	case 17: first = 0x8FFF0014u; second = 0x0100003Bu; break;
	case 18: second = 0x018A003Bu; break;
	case 19: second = 0x0000003Bu; break;
	case 20: second = 0x01A0003Bu; break;
	case 22: first = 0x00FF0001u; break;
	default: break;
	}
}

video::detail::renderpass::SRenderState passState(int blendType)
{
	video::detail::renderpass::SRenderState state;
	std::uint32_t words[2];
	stateWords(blendType, words[0], words[1]);
	// The words overlay the first eight bytes of the state, so this relies on SRenderState
	// starting with its packed bits. A field moved in front of them would be overwritten instead.
	std::memcpy(static_cast<void*>(&state), words, sizeof(words));
	state.BlendColor = video::SColor(0);
	state.LineWidth = 1.0f;
	state.PointSize = 1.0f;
	state.PolygonOffsetFactor = 0.0f;
	state.PolygonOffsetUnits = 1.0f;
	state.SampleCoverageValue = 1.0f;
	return state;
}

//! The fixed-function shader of the blend type. Unnamed, so that the manager shares one shader per
//! pair of states: a fixed name would hand every later blend type the first one's shader.
boost::intrusive_ptr<video::IShader> passShader(video::IVideoDriver& driver, int blendType)
{
	video::IShaderManager* shaders = driver.getShaderManager();
	if (shaders == nullptr)
		return nullptr;
	video::CFixedGLShaderManager* fixed = shaders->asFixedGLShaderManager();
	// A manager that is not a fixed-function one gives null here, and an empty shader stands in
	// for the pass.
	if (fixed == nullptr)
		return shaders->createEmptyShader("Shader #1");
	video::SFixedGLShaderVertexState vertex;
	// The conditional applies to the whole || expression: 17 to 20 and 22 take 4, others such as
	// 21 take 20. Type 19 is then replaced by 0x1004.
	vertex.Word = (blendType >= 17 && blendType <= 20) || blendType == 22 ? 4u : 20u;
	if (blendType == 19)
		vertex.Word = 0x1004u;
	video::SFixedGLShaderFragmentState fragment;
	if (texturedBlend(blendType))
	{
		fragment.TexEnv[0].Mode = 9;
		fragment.TexEnv[0].updateTextureFlags();
		fragment.setActiveUnitCount(1);
	}
	return fixed->createShader("", vertex, fragment);
}

//! The shader's first texture parameter, 0xFFFF for none.
std::uint16_t firstShaderTexture(const video::IShader* shader)
{
	// A null shader leaves the count at 0, so the loop is skipped and 0xFFFF comes back. Otherwise
	// the result is an index into the primary stage's parameters, which buildRenderer uses as the
	// binding slot.
	const video::SShaderParameterDef* parameters = shader != nullptr ? shader->getParameters(video::ESS_PRIMARY) : nullptr;
	const std::uint16_t count = shader != nullptr ? shader->getParameterCount(video::ESS_PRIMARY) : 0;
	for (std::uint16_t i = 0; parameters != nullptr && i < count; ++i)
		if (parameters[i].Type == video::ESPT_TEXTURE)
			return i;
	return 0xFFFF;
}

std::uint16_t buildRenderer(video::IVideoDriver& driver, const char* name, int blendType)
{
	video::CMaterialRendererManager& renderers = *driver.getMaterialRendererManager();
	const boost::intrusive_ptr<video::IShader> shader = passShader(driver, blendType);
	// When the manager refuses to begin, the answer is whatever id it holds under this name, which
	// may be INVALID_ID.
	if (!renderers.beginMaterialRenderer(name, true))
		return renderers.getId(name);
	renderers.beginTechnique("Technique #1", true);
	renderers.addRenderPass(shader, passState(blendType));
	if (texturedBlend(blendType))
	{
		const video::CMaterialRendererManager::STemporaryID texture = renderers.addParameterInternal(
			lumora::core::SSharedString("texture"), video::ESPT_TEXTURE, video::ESPVT_SAMPLER2D, 1, true);
		const std::uint16_t slot = firstShaderTexture(shader.get());
		// Without a texture parameter in the shader, as with a null shader, the renderer's own
		// parameter stays declared but unbound.
		if (texture && slot != 0xFFFF)
			renderers.addDeferredBinding(texture, 0, slot);
	}
	renderers.endTechnique(true, 0);
	return renderers.endMaterialRenderer();
}
} // namespace gs3dstuffmaterials

// The name alone identifies a renderer; blendType counts only while the name is new. Asking with
// type 19 for a name built with type 17 returns the type 17 renderer.
std::uint16_t GS3DStuff::GetMaterialRenderer(const char* name, int blendType)
{
	lumora::video::IVideoDriver* driver = gs3dstuffmaterials::materialDriver("GS3DStuff::GetMaterialRenderer");
	if (driver == nullptr)
		return lumora::video::INVALID_ID;
	if (name == nullptr || name[0] == '\0')
	{
		lumora::os::Printer::log("GS3DStuff::GetMaterialRenderer", "a renderer needs a name", lumora::ELL_WARNING);
		return lumora::video::INVALID_ID;
	}
	lumora::video::CMaterialRendererManager& renderers = *driver->getMaterialRendererManager();
	// Looked up before the isCreating test, so a registered renderer is still found while another
	// is under construction; only a new build is refused.
	const std::uint16_t named = renderers.getId(name);
	if (named != lumora::video::INVALID_ID)
		return named;
	if (renderers.isCreating())
	{
		lumora::os::Printer::log("GS3DStuff::GetMaterialRenderer: another renderer is being built", name,
								 lumora::ELL_WARNING);
		return lumora::video::INVALID_ID;
	}
	return gs3dstuffmaterials::buildRenderer(*driver, name, blendType);
}

// Does nothing, and logs nothing, for a null material, one without a renderer, or a renderer
// without a texture parameter. A null texture is not filtered here but handed to setParameter.
void GS3DStuff::SetMaterialTexture(const boost::intrusive_ptr<lumora::video::CMaterial>& material,
								   const boost::intrusive_ptr<lumora::video::ITexture>& texture)
{
	if (!material || !material->getMaterialRenderer())
		return;
	const std::uint16_t id = gs3dstuffmaterials::textureParameter(*material);
	if (id != lumora::video::INVALID_ID)
		material->setParameter(id, 0, texture);
}

// The new material is completed before it is installed, so each early return leaves the old one in
// place. The change is made on the mesh, so another node sharing that mesh shows it too.
void GS3DStuff::ReplaceNodeMaterial(lumora::scene::ISceneNode* node, std::uint32_t materialIndex,
									std::uint16_t rendererId)
{
	auto* meshNode = dynamic_cast<lumora::scene::IMeshSceneNode*>(node);
	const boost::intrusive_ptr<lumora::scene::IMesh> mesh = meshNode != nullptr ? meshNode->getMesh() : nullptr;
	if (!mesh || materialIndex >= mesh->getMeshBufferCount())
	{
		lumora::os::Printer::log("GS3DStuff::ReplaceNodeMaterial", "the node has no mesh buffer at that index",
								 lumora::ELL_WARNING);
		return;
	}
	lumora::video::IVideoDriver* driver = gs3dstuffmaterials::materialDriver("GS3DStuff::ReplaceNodeMaterial");
	if (driver == nullptr)
		return;
	const boost::intrusive_ptr<lumora::video::CMaterial> material =
		gs3dstuffmaterials::newMaterial(*driver, rendererId, "GS3DStuff::ReplaceNodeMaterial");
	if (!material)
		return;
	const boost::intrusive_ptr<lumora::video::CMaterial> old = mesh->getMaterial(materialIndex);
	if (old && old->getMaterialRenderer())
	{
		boost::intrusive_ptr<lumora::video::ITexture> texture;
		const std::uint16_t oldTexture = gs3dstuffmaterials::textureParameter(*old);
		// The texture moves over only if the old renderer has a texture parameter and its value
		// can be read; otherwise the new material goes in without one.
		if (oldTexture != lumora::video::INVALID_ID && old->getParameter(oldTexture, 0, texture))
			SetMaterialTexture(material, texture);
	}
	const lumora::video::SShaderParameterDef* defs = material->getParameterDefinitions();
	// Only the first colour parameter, of either value type, is set to opaque white; the breaks
	// leave later ones as allocated.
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
	mesh->setMaterial(materialIndex, material, nullptr);
}

// Null means no driver or no renderer of that id. A null file name, an absent texture manager or a
// texture that fails to load still gives a material, just without a texture, so a non-null result
// does not prove one was set.
boost::intrusive_ptr<lumora::video::CMaterial> GS3DStuff::CreateTexturedMaterial(const char* textureFile,
																				 std::uint16_t rendererId)
{
	lumora::video::IVideoDriver* driver = gs3dstuffmaterials::materialDriver("GS3DStuff::CreateTexturedMaterial");
	if (driver == nullptr)
		return nullptr;
	const boost::intrusive_ptr<lumora::video::CMaterial> material =
		gs3dstuffmaterials::newMaterial(*driver, rendererId, "GS3DStuff::CreateTexturedMaterial");
	if (!material || textureFile == nullptr || driver->getTextureManager() == nullptr)
		return material;
	const boost::intrusive_ptr<lumora::video::ITexture> texture = driver->getTextureManager()->getTexture(textureFile);
	if (texture)
		SetMaterialTexture(material, texture);
	return material;
}
