#ifndef LUMORA_VIDEO_CMATERIALRENDERERCREATIONSTATE_H
#define LUMORA_VIDEO_CMATERIALRENDERERCREATIONSTATE_H

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
namespace video
{

//! A parameter declared in the renderer under construction.
struct CMaterialRendererManager::SParameterDef : SShaderParameterDef
{
	SParameterDef* next = nullptr;  // in order of declaration
	std::uint16_t id = INVALID_ID;      // given when the renderer ends
	std::uint32_t useCount = 0;     // bindings that point here
	bool typeToDeduce = false;
	bool valueTypeToDeduce = false;
	bool arraySizeToDeduce = false;
	// Declared by automatic binding, not by the caller: when a later binding takes its place it
	// goes without a word, as nobody asked for it.
	bool automatic = false;
};

//! A pass under construction: one binding entry per bindable shader parameter.
struct CMaterialRendererManager::SBuilderPass
{
	struct SBinding
	{
		std::uint8_t isGlobal = 0;
		std::uint16_t globalId = INVALID_ID;
		SParameterDef* local = nullptr; // null and not global: unbound
	};

	detail::renderpass::SRenderState renderState;
	boost::intrusive_ptr<const IShader> shader;
	std::vector<SBinding> bindings;
};

//! A technique of the construction.
struct CMaterialRendererManager::SBuilderTechnique
{
	core::SSharedString name;
	std::vector<SBuilderPass> passes;
};

//! Everything a renderer under construction holds until it ends.
struct CMaterialRendererManager::SCreationState
{
	struct SDeferredBinding
	{
		SParameterDef* parameter;
		std::uint8_t pass;
		std::uint16_t shaderParameter;
	};

	std::string name;
	core::SSharedString currentTechnique;
	bool techniqueOpen = false;
	std::deque<SBuilderTechnique> techniques; // finished; a deque keeps handles stable
	std::vector<SBuilderPass> openPasses;
	std::vector<SDeferredBinding> deferredBindings;
	std::map<core::SSharedString, SParameterDef*> parameters;
	std::vector<std::unique_ptr<SParameterDef>> parameterStore; // in order of declaration
	std::uint16_t totalBindingCount = 0;
};

} // namespace video
} // namespace lumora

#endif
