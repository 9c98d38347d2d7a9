// The begin/end protocol of CMaterialRendererManager that builds new material renderers.
#include <cstdio>
#include <cstring>
#include <string>

#include "lumora/os/Printer.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CMaterialRendererCreationState.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/ShaderBindables.h"
#include "lumora/video/ShaderVocabulary.h"

namespace lumora
{
namespace video
{

namespace
{
// A material tracks its techniques in 8-bit dirty masks, one bit per technique, so a ninth would
// have no bit.
constexpr std::uint8_t kMaxTechniques = 8;
// Cuts the base of a generated name and stops its suffix from growing; exact names are not
// measured against it.
constexpr std::size_t kMaxNameLength = 1015;
const char* const kInvalidTechniqueName = "**invalid**";
// registerRenderer looks this parameter up by name to give it the pink default colour.
const char* const kPinkParameterName = "invalid pink stuff";

// These range tests depend on the order of the enumerators: a type inserted between the bounds
// changes what they accept.
bool isLightType(std::uint16_t type) { return type >= ESPT_LIGHT && type <= ESPT_LIGHT_CONE_ANGLES; }
// The aspects of a light without ESPT_LIGHT itself: shaders may declare them, materials hold the
// whole light.
bool isLightSubtype(std::uint16_t type) { return type >= ESPT_LIGHT_POSITION && type <= ESPT_LIGHT_CONE_ANGLES; }
bool isAutomaticOrBias(std::uint16_t type) { return type >= ESPT_TEXTURE_BIAS && type < ESPT_COUNT; }
bool isSampler(std::uint8_t type) { return type >= ESPVT_SAMPLER2D && type <= ESPVT_SAMPLERRECT; }

// The base, then the base followed by A..Z, AA..AZ, BAA, ... until the predicate finds one free.
template <class Taken>
bool createUniqueName(const char* base, std::size_t maxLength, Taken taken, std::string& out)
{
	out.assign(base, std::strlen(base) < maxLength ? std::strlen(base) : maxLength);
	if (!taken(out.c_str()))
		return true;
	const std::size_t baseLength = out.size();
	out.push_back('A');
	for (;;)
	{
		if (!taken(out.c_str()))
			return true;
		if (out.back() != 'Z')
		{
			++out.back();
			continue;
		}
		// The length is tested only when the last letter has reached Z, so the search ends with
		// false instead of growing without bound.
		if (out.size() >= maxLength)
			return false;
		out.push_back('A');
		// Carry from the letter before the new one back toward the base.
		std::size_t i = out.size() - 1;
		// Letters of the base are not touched. After FooZ the new letter gives FooZA, and the
		// carry turns Z into A: FooAA. After FooAZ it gives FooAZA, then Z becomes A and the A
		// before it becomes B: FooBAA. The name thus grows by one letter at each carry.
		while (i-- > baseLength)
		{
			if (out[i] < 'Z')
			{
				++out[i];
				break;
			}
			out[i] = 'A';
		}
	}
}

// The entry of a shader parameter in a pass's binding array, or -1 when it has none.
int bindingIndex(const IShader* shader, E_SHADER_STAGE stage, std::uint16_t shaderParameter)
{
	const detail::SBindableRange primary = detail::getBindableParameters(shader, ESS_PRIMARY);
	const detail::SBindableRange range = detail::getBindableParameters(shader, stage);
	if (shaderParameter < range.First || shaderParameter >= range.First + range.Count)
		return -1;
	// Entries of the primary stage come first, those of the secondary follow. With 3 bindable
	// primary parameters and a secondary range that starts at 1, secondary parameter 2 has entry 3
	// + (2 - 1) = 4. addRenderPass, deduceOpenParameters and collectPassParameterIds rely on this
	// same order.
	return (stage == ESS_SECONDARY ? primary.Count : 0) + (shaderParameter - range.First);
}
} // namespace

// Looks among the finished techniques of the renderer under construction. A name that was not
// interned cannot belong to one of them, so trying candidates needs no new shared strings.
struct CMaterialRendererManager::SHasTechniqueName
{
	const SCreationState* creation;
	bool operator()(const char* name) const
	{
		const core::SSharedString interned = core::SSharedString::find(name);
		if (interned.empty())
			return false;
		for (const SBuilderTechnique& t : creation->techniques)
			if (t.name == interned)
				return true;
		return false;
	}
};

struct CMaterialRendererManager::SHasMaterialRendererName
{
	const Registry* registry;
	bool operator()(const char* name) const { return registry->getId(name) != Registry::InvalidId; }
};

// Ends the construction. Temporary ids are bare pointers into this state, so those handed out
// earlier must not be used afterwards.
void CMaterialRendererManager::destroyCreationState()
{
	delete Creation;
	Creation = nullptr;
}

// Opens a construction, of which there can be one at a time; it lasts until endMaterialRenderer.
// With exactName a taken name is refused, otherwise letters are appended until the name is free. A
// null name starts from a default base.
bool CMaterialRendererManager::beginMaterialRenderer(const char* name, bool exactName)
{
	if (Creation)
	{
		os::Printer::log("Trying to create a newly material renderer while already creating one", ELL_ERROR);
		return false;
	}
	const char* base = name != nullptr ? name : "MaterialRenderer";
	std::string chosen;
	if (exactName)
	{
		const std::uint16_t existing = Renderers.getId(base);
		if (existing != Registry::InvalidId)
		{
			// The existing id is kept for endMaterialRenderer, so a caller that runs begin and end
			// without looking at this result still gets the renderer of that name.
			PendingId = existing;
			os::Printer::log("Material renderer name exists already", base, ELL_INFORMATION);
			return false;
		}
		chosen = base;
	}
	else if (!createUniqueName(base, kMaxNameLength, SHasMaterialRendererName{&Renderers}, chosen))
	{
		os::Printer::log("Could not generate a unique material name", base, ELL_ERROR);
		return false;
	}
	Creation = new SCreationState();
	Creation->name = chosen;
	return true;
}

// Opens a technique inside the open renderer. Its passes collect in openPasses and become a
// technique in endTechnique, so it has no temporary id until then.
bool CMaterialRendererManager::beginTechnique(const char* name, bool exactName)
{
	if (!Creation)
	{
		os::Printer::log("Trying to create a technique with no renderer in construction", ELL_ERROR);
		return false;
	}
	if (Creation->techniqueOpen)
	{
		os::Printer::log("Trying to create a technique while already creating one", ELL_ERROR);
		return false;
	}
	if (Creation->techniques.size() >= kMaxTechniques)
	{
		os::Printer::logf(ELL_ERROR,
						  "creating material renderer %s: can not add technique %s, maximum number of techniques reached (%d)",
						  Creation->name.c_str(), name ? name : "", static_cast<int>(kMaxTechniques));
		return false;
	}
	// A null name gets the default base only when the name may be changed; with exactName it
	// becomes empty and is refused below.
	const char* base = name != nullptr ? name : (exactName ? "" : "Technique");
	if (base[0] == '\0')
	{
		os::Printer::log("Empty technique name", ELL_ERROR);
		return false;
	}
	std::string chosen;
	const SHasTechniqueName taken{Creation};
	if (exactName)
	{
		if (taken(base))
		{
			os::Printer::log("Technique name exists already in material renderer under construction", base, ELL_ERROR);
			return false;
		}
		chosen = base;
	}
	else if (!createUniqueName(base, kMaxNameLength, taken, chosen))
	{
		os::Printer::log("Could not generate a unique technique name within material renderer under construction",
						 base, ELL_ERROR);
		return false;
	}
	Creation->currentTechnique = core::SSharedString(chosen.c_str());
	Creation->techniqueOpen = true;
	Creation->openPasses.clear();
	return true;
}

// Adds a pass to the open technique. A null shader hands over to createPinkWireFrameRenderPass and
// still returns false, so the caller learns that its own pass was not added.
bool CMaterialRendererManager::addRenderPass(const boost::intrusive_ptr<const IShader>& shader,
											 const detail::renderpass::SRenderState& renderState,
											 const detail::material::SRenderState&)
{
	if (!Creation)
		return false;
	if (!Creation->techniqueOpen)
	{
		os::Printer::log("Adding a renderpass outside of technique definition", ELL_ERROR);
		return false;
	}
	if (!shader)
	{
		createPinkWireFrameRenderPass();
		return false;
	}
	SBuilderPass pass;
	pass.renderState = renderState;
	pass.shader = shader;
	const std::uint16_t n = detail::getBindableParameterCount(shader.get());
	// One entry per bindable shader parameter, addressed through bindingIndex and unbound at
	// first. The sum over the passes later sizes the id list.
	pass.bindings.resize(n);
	Creation->totalBindingCount = static_cast<std::uint16_t>(Creation->totalBindingCount + n);
	Creation->openPasses.push_back(std::move(pass));
	return true;
}

// Declares a parameter of the renderer under construction and returns its temporary id, or an
// empty one when the declaration is refused. Unknown type, unknown value type and array size
// 0xFFFFFFFF are left open; deduceOpenParameters fills them from the shader parameters bound to
// it.
CMaterialRendererManager::STemporaryID CMaterialRendererManager::addParameterInternal(
	const core::SSharedString& name, E_SHADER_PARAMETER_TYPE type, E_SHADER_PARAMETER_VALUE_TYPE valueType,
	std::uint32_t arraySize, bool logDuplicate)
{
	if (!Creation)
		return STemporaryID{};
	// Textures and samplers go together: a sampler value type with another parameter type is
	// refused, as is a texture with a value type that is no sampler. An open value type passes.
	if (valueType != ESPVT_UNKNOWN && (type == ESPT_TEXTURE) != isSampler(valueType))
	{
		os::Printer::log("texture parameter type and value type mismatch", name.c_str(), ELL_ERROR);
		return STemporaryID{};
	}
	if (isLightSubtype(type))
	{
		os::Printer::log("Light parameter subtypes not allowed in materials, only in shaders.", name.c_str(), ELL_ERROR);
		return STemporaryID{};
	}
	if (type > ESPT_TEXTURE_BIAS && type < ESPT_COUNT)
	{
		os::Printer::log("Can not add automatic parameters to materials.", name.c_str(), ELL_ERROR);
		return STemporaryID{};
	}
	if (type == ESPT_TEXTURE_BIAS)
	{
		os::Printer::log("Can not add automatically bound parameters to materials.", name.c_str(), ELL_ERROR);
		return STemporaryID{};
	}
	// Names are unique within the renderer. With logDuplicate a repeated name is an error; without
	// it the first declaration is returned as it stands, and the arguments of this call are not
	// compared with it.
	const auto found = Creation->parameters.find(name);
	if (found != Creation->parameters.end())
	{
		if (logDuplicate)
		{
			os::Printer::log((std::string("Duplicate parameter name : ") + name.c_str()).c_str(), ELL_ERROR);
			return STemporaryID{};
		}
		return STemporaryID{found->second};
	}
	auto def = std::make_unique<SParameterDef>();
	def->Name = name;
	def->Type = type;
	def->ValueType = valueType;
	def->ArraySize = arraySize;
	def->SubID = 0xFF;
	def->Index = 0xFFFFFFFFu;
	// Remembered apart from the values, because deduction overwrites them and must still tell a
	// deduced value from a declared one when it meets the next binding.
	def->typeToDeduce = type == ESPT_UNKNOWN;
	def->valueTypeToDeduce = valueType == ESPVT_UNKNOWN;
	def->arraySizeToDeduce = arraySize == 0xFFFFFFFFu;
	SParameterDef* raw = def.get();
	// The store owns the definitions through unique pointers, so the raw pointers in the name map,
	// the bindings and the temporary ids stay valid while it grows. Its order of declaration later
	// decides the parameter ids.
	if (!Creation->parameterStore.empty())
		Creation->parameterStore.back()->next = raw;
	Creation->parameterStore.push_back(std::move(def));
	Creation->parameters.emplace(name, raw);
	return STemporaryID{raw};
}

CMaterialRendererManager::STemporaryID CMaterialRendererManager::getParameterIDInternal(
	const core::SSharedString& name) const
{
	if (!Creation)
		return STemporaryID{};
	const auto found = Creation->parameters.find(name);
	return found == Creation->parameters.end() ? STemporaryID{} : STemporaryID{found->second};
}

// A temporary id carries no kind: the pointer is cast as it is, so a technique id must come here
// and a parameter id must go to getParameterDef. With no construction open both give null.
CMaterialRendererManager::SBuilderTechnique* CMaterialRendererManager::getTechnique(STemporaryID id) const
{
	return Creation ? static_cast<SBuilderTechnique*>(id.Pointer) : nullptr;
}

CMaterialRendererManager::SParameterDef* CMaterialRendererManager::getParameterDef(STemporaryID id) const
{
	return Creation ? static_cast<SParameterDef*>(id.Pointer) : nullptr;
}

// Finds finished techniques; the one still open is not in the list yet.
CMaterialRendererManager::STemporaryID CMaterialRendererManager::getTechniqueID(const char* name) const
{
	if (!Creation)
		return STemporaryID{};
	const core::SSharedString interned = core::SSharedString::find(name);
	if (interned.empty())
		return STemporaryID{};
	for (SBuilderTechnique& t : Creation->techniques)
		if (t.name == interned)
			return STemporaryID{&t};
	return STemporaryID{};
}

// Common path of the binding calls. def is the declaration to match against the shader parameter.
// For a material parameter local points to the same definition and globalId is INVALID_ID; for a
// global local is null. type is the aspect wanted, which for a light may be one of its subtypes.
// The pass's entry is touched after the checks have passed, so a refused bind keeps the earlier
// binding.
bool CMaterialRendererManager::bindInternal(const SShaderParameterDef& def, SParameterDef* local,
											std::uint16_t globalId, std::uint16_t type, SBuilderPass& pass,
											std::uint16_t shaderParameter, E_SHADER_STAGE stage)
{
	const IShader* shader = pass.shader.get();
	const int entryIndex = bindingIndex(shader, stage, shaderParameter);
	if (!shader || shaderParameter >= shader->getParameterCount(stage) || entryIndex < 0)
	{
		os::Printer::log("invalid shader parameter id", def.Name.c_str(), ELL_ERROR);
		return false;
	}
	SShaderParameterDef& s = detail::getWritableParameters(shader, stage)[shaderParameter];
	if (s.Type == ESPT_TEXTURE && def.Type != ESPT_TEXTURE && def.Type != ESPT_UNKNOWN)
	{
		os::Printer::log("texture parameter type mismatch", def.Name.c_str(), ELL_ERROR);
		return false;
	}
	// The wanted type has to be the declared one, except that a light may be bound by aspect: a
	// parameter of type ESPT_LIGHT is accepted with ESPT_LIGHT_POSITION.
	if (!(def.Type == ESPT_LIGHT && isLightSubtype(type)) && def.Type != type)
	{
		os::Printer::log("invalid subtype", def.Name.c_str(), ELL_ERROR);
		return false;
	}
	// An undeclared type would hide such a shader parameter, so for ESPT_UNKNOWN the shader's own
	// type is tested as well.
	if (isAutomaticOrBias(type) || (def.Type == ESPT_UNKNOWN && isAutomaticOrBias(s.Type)))
	{
		os::Printer::log("parameter type is not bindable", def.Name.c_str(), ELL_ERROR);
		return false;
	}
	if (type != ESPT_UNKNOWN && type != s.Type)
	{
		// A shader type equal to the guess from the parameter's name counts as a default that a
		// binding may replace. A type that differs from the guess was chosen otherwise and is
		// kept. The replacement is written into the shader's definition, so later binds to this
		// shader meet the new type.
		if (s.Type != guessShaderParameterType(s.Name.c_str()))
		{
			os::Printer::log("subtype mismatch with shader parameter type", def.Name.c_str(), ELL_ERROR);
			return false;
		}
		s.Type = type;
	}
	const bool lightValue = isLightType(s.Type) && def.ValueType == ESPVT_LIGHT;
	// The table has a row per shader value type and a bit per declared value type. The range tests
	// come first because they guard the index and the shift. A whole light is exempt, since its
	// aspects have value types of their own.
	if (def.ValueType != ESPVT_UNKNOWN && !lightValue &&
		(s.ValueType >= ESPVT_COUNT || def.ValueType >= ESPVT_COUNT ||
		 !(detail::SShaderParameterTypeInspection::Convertions[s.ValueType] & (1u << def.ValueType))))
	{
		os::Printer::log("parameter value type mismatch", def.Name.c_str(), ELL_ERROR);
		return false;
	}
	if (def.ArraySize != 0xFFFFFFFFu && def.ArraySize != s.ArraySize)
	{
		os::Printer::log("parameter array size mismatch", def.Name.c_str(), ELL_ERROR);
		return false;
	}
	SBuilderPass::SBinding& entry = pass.bindings[static_cast<std::size_t>(entryIndex)];
	// Rebinding first gives back the use of the previous parameter. For the same parameter bound
	// again the count goes from 1 to 0 and back to 1, and its SubID is cleared and set anew below.
	if (!entry.isGlobal && entry.local)
	{
		if (--entry.local->useCount == 0)
			entry.local->SubID = 0xFF;
	}
	entry = SBuilderPass::SBinding();
	if (globalId != INVALID_ID)
	{
		// A global is not counted here; the finished renderer takes its references in
		// CMaterialRenderer::allocate.
		entry.isGlobal = 1;
		entry.globalId = globalId;
		return true;
	}
	entry.local = local;
	// The count decides whether layOutParameters keeps the parameter: at 0 it gets neither an id
	// nor room in the values.
	++local->useCount;
	local->SubID = s.SubID;
	return true;
}

// Binds a declared parameter in a finished technique. Ids that are empty fail without a message,
// as does a call with no construction open.
bool CMaterialRendererManager::bindParameter(STemporaryID parameter, E_SHADER_PARAMETER_TYPE type,
											 STemporaryID technique, std::uint8_t pass, std::uint16_t shaderParameter,
											 E_SHADER_STAGE stage)
{
	SParameterDef* def = getParameterDef(parameter);
	SBuilderTechnique* t = getTechnique(technique);
	if (!def || !t)
		return false;
	if (pass >= t->passes.size())
	{
		os::Printer::log("invalid pass", def->Name.c_str(), ELL_ERROR);
		return false;
	}
	return bindInternal(*def, def, INVALID_ID, type, t->passes[pass], shaderParameter, stage);
}

// Uses Driver without a test, so callers make sure it is set. A definition without a name means
// that no global has this id.
bool CMaterialRendererManager::bindGlobalByDefinition(std::uint16_t globalId, std::uint16_t type, SBuilderPass& pass,
													  std::uint16_t shaderParameter, E_SHADER_STAGE stage)
{
	const SShaderParameterDef& global = Driver->getGlobalMaterialParameterManager()->getParameterDef(globalId);
	if (global.Name.empty())
		return false;
	return bindInternal(global, nullptr, globalId, type, pass, shaderParameter, stage);
}

// The caller names the type here, for instance one aspect of a global light. The overload without
// a type derives it from the shader parameter.
bool CMaterialRendererManager::bindGlobalParameter(std::uint16_t globalId, E_SHADER_PARAMETER_TYPE type,
												   STemporaryID technique, std::uint8_t pass,
												   std::uint16_t shaderParameter, E_SHADER_STAGE stage)
{
	if (!Creation || !Driver)
		return false;
	if (Driver->getGlobalMaterialParameterManager()->getParameterDef(globalId).Name.empty())
	{
		os::Printer::log("invalid global parameter", ELL_ERROR);
		return false;
	}
	SBuilderTechnique* t = getTechnique(technique);
	if (!t)
	{
		os::Printer::log("invalid technique", ELL_ERROR);
		return false;
	}
	if (pass >= t->passes.size())
	{
		os::Printer::log("invalid pass", ELL_ERROR);
		return false;
	}
	if (!t->passes[pass].shader)
	{
		os::Printer::log("no shader in render pass", ELL_ERROR);
		return false;
	}
	return bindGlobalByDefinition(globalId, type, t->passes[pass], shaderParameter, stage);
}

bool CMaterialRendererManager::bindGlobalParameter(std::uint16_t globalId, STemporaryID technique, std::uint8_t pass,
												   std::uint16_t shaderParameter, E_SHADER_STAGE stage)
{
	if (!Creation || !Driver)
		return false;
	const SShaderParameterDef& global = Driver->getGlobalMaterialParameterManager()->getParameterDef(globalId);
	if (global.Name.empty())
	{
		os::Printer::log("invalid global parameter", ELL_ERROR);
		return false;
	}
	SBuilderTechnique* t = getTechnique(technique);
	if (!t)
	{
		os::Printer::log("invalid technique", ELL_ERROR);
		return false;
	}
	// The shader parameter index is checked here because the type is read through it below, before
	// bindInternal makes its own check.
	if (pass >= t->passes.size() || !t->passes[pass].shader ||
		shaderParameter >= t->passes[pass].shader->getParameterCount(stage))
	{
		os::Printer::log("invalib global bind parameters", ELL_ERROR);
		return false;
	}
	// A global light takes the aspect the shader parameter asks for, which bindInternal accepts
	// for ESPT_LIGHT. Another global must be bound under its own type.
	const std::uint16_t type =
		global.Type == ESPT_LIGHT ? t->passes[pass].shader->getParameters(stage)[shaderParameter].Type : global.Type;
	return bindGlobalByDefinition(globalId, type, t->passes[pass], shaderParameter, stage);
}

// Notes a binding for the technique that is still open, where passes are known by number alone.
// endTechnique carries it out in the primary stage; a parameter id that is empty is dropped here.
void CMaterialRendererManager::addDeferredBinding(STemporaryID parameter, std::uint8_t pass,
												  std::uint16_t shaderParameter)
{
	if (SParameterDef* def = getParameterDef(parameter))
		Creation->deferredBindings.push_back({def, pass, shaderParameter});
}

// Finds a partner for one shader parameter by its type and name: a material light, a dynamic
// light, a scene or fog global, or a material parameter of the same name. Returns the number of
// material lights created so far, which the caller passes to the next call. A parameter without a
// partner stays unbound.
std::uint16_t CMaterialRendererManager::autoAddAndBindParameter(SBuilderPass& pass, std::uint16_t shaderParameter,
																 E_SHADER_STAGE stage, std::uint16_t lightCounter,
																 std::uint16_t materialLightCount)
{
	const IShader* shader = pass.shader.get();
	const SShaderParameterDef& s = shader->getParameters(stage)[shaderParameter];
	CGlobalMaterialParameterManager* globals = Driver ? Driver->getGlobalMaterialParameterManager() : nullptr;
	if (isLightType(s.Type))
	{
		core::SSharedString lightName = getLightParameterName(s.Name.c_str());
		// Aspects of a light meet under the light's name; when none can be derived, the
		// parameter's own name serves.
		if (lightName.empty())
			lightName = s.Name;
		STemporaryID def = getParameterIDInternal(lightName);
		// Every aspect of a light the material holds binds to that light, also once the count of
		// the material's lights is reached: only lights not yet met go to the dynamic lights.
		const SParameterDef* declared = getParameterDef(def);
		const bool materialLight = materialLightCount > 0 && declared != nullptr && declared->Type == ESPT_LIGHT;
		// With a count of 1, the position of the first light creates it and raises the counter to
		// 1. Its colour finds the declared light and binds to it. An aspect of a second light is
		// neither declared nor within the count, so it goes on to the dynamic lights.
		if (materialLight || lightCounter < materialLightCount)
		{
			if (!def)
			{
				def = addParameterInternal(lightName, ESPT_LIGHT, ESPVT_LIGHT, 0xFFFFFFFFu, false);
				++lightCounter;
			}
			if (SParameterDef* d = getParameterDef(def))
				bindInternal(*d, d, INVALID_ID, s.Type, pass, shaderParameter, stage);
			return lightCounter;
		}
		if (!globals || !Driver || Driver->getDynamicLightSlots() == 0)
			return lightCounter;
		// Dynamic lights are numbered after the material's own. With lowest index 1, SubID 3 and
		// one material light, 3 - 1 = 2 and 2 - 1 = 1 select dynamic light 1. An index within the
		// material's share falls back to 0, and one beyond the slots is held to the last slot.
		std::uint8_t d = static_cast<std::uint8_t>(s.SubID - shader->getLowestLightIndex());
		if (d < materialLightCount)
		{
			os::Printer::log(s.Name.c_str(), "binding dynamic light with ID value less than IDs of lights in material instance",
							 ELL_WARNING);
			d = 0;
		}
		else
			d = static_cast<std::uint8_t>(d - materialLightCount);
		if (d >= Driver->getDynamicLightSlots())
		{
			os::Printer::log(s.Name.c_str(), "light ID exceeds max dynamic light count", ELL_WARNING);
			d = static_cast<std::uint8_t>(Driver->getDynamicLightSlots() - 1);
		}
		char name[64];
		std::snprintf(name, sizeof(name), "%s%u", IVideoDriver::DynamicLightParameterNamePrefix, static_cast<unsigned>(d));
		const std::uint16_t id = globals->getId(name);
		if (id != INVALID_ID)
			bindGlobalByDefinition(id, s.Type, pass, shaderParameter, stage);
		return lightCounter;
	}
	if (s.Type == ESPT_SCENE_AMBIENT_LIGHT)
	{
		const std::uint16_t id = Driver ? Driver->getSceneAmbientLightId() : INVALID_ID;
		if (globals && id != INVALID_ID)
			bindGlobalByDefinition(id, globals->getParameterDef(id).Type, pass, shaderParameter, stage);
		return lightCounter;
	}
	if (s.Type == ESPT_FOG_DENSITY || s.Type == ESPT_FOG_START_END || s.Type == ESPT_FOG_COLOR)
	{
		if (!globals || s.SubID >= 4)
			return lightCounter;
		// The three fog globals of a SubID have consecutive ids, starting with the colour: for
		// colour id 10 the density is 11 and the start and end pair 12. The driver has to register
		// them in this order.
		const std::uint16_t color = Driver->getFogColorId(s.SubID);
		if (color == INVALID_ID)
			return lightCounter;
		const std::uint16_t id = s.Type == ESPT_FOG_COLOR ? color : (s.Type == ESPT_FOG_DENSITY ? color + 1 : color + 2);
		bindGlobalByDefinition(id, globals->getParameterDef(id).Type, pass, shaderParameter, stage);
		return lightCounter;
	}
	// The remaining types in this range have no partner by name and stay unbound without a
	// message.
	if (s.Type >= ESPT_LIGHT && s.Type <= ESPT_CLIP_PLANE)
		return lightCounter;
	// Asked before the parameter is added, since afterwards the name would be found in either
	// case. Parameters created here are marked automatic, which spares them the warning about
	// unused parameters.
	const bool declared = static_cast<bool>(getParameterIDInternal(s.Name));
	const STemporaryID def = addParameterInternal(s.Name, ESPT_UNKNOWN, ESPVT_UNKNOWN, 0xFFFFFFFFu, false);
	if (SParameterDef* d = getParameterDef(def))
	{
		d->automatic = d->automatic || !declared;
		bindInternal(*d, d, INVALID_ID, d->Type, pass, shaderParameter, stage);
	}
	return lightCounter;
}

// Closes the open technique, binds its passes and returns its temporary id. Automatic binding runs
// first and the deferred bindings after it, so an explicit choice replaces an automatic one.
CMaterialRendererManager::STemporaryID CMaterialRendererManager::endTechnique(bool automaticBinding,
																				std::uint16_t materialLightCount)
{
	if (!Creation || !Creation->techniqueOpen)
	{
		os::Printer::log("Ending a technique when none is begun", ELL_ERROR);
		return STemporaryID{};
	}
	Creation->techniqueOpen = false;
	// A technique without passes is dropped together with its name and deferred bindings; the
	// empty id tells the caller.
	if (Creation->openPasses.empty())
	{
		Creation->currentTechnique = core::SSharedString();
		Creation->deferredBindings.clear();
		return STemporaryID{};
	}
	Creation->techniques.push_back(SBuilderTechnique{Creation->currentTechnique, std::move(Creation->openPasses)});
	Creation->openPasses.clear();
	Creation->currentTechnique = core::SSharedString();
	SBuilderTechnique& technique = Creation->techniques.back();

	if (automaticBinding)
	{
		// One counter for the passes and stages of the technique, so materialLightCount limits the
		// new lights of the whole technique and not of a single pass.
		std::uint16_t counter = 0;
		for (SBuilderPass& pass : technique.passes)
			for (unsigned st = 0; st < ESS_COUNT; ++st)
			{
				const E_SHADER_STAGE stage = static_cast<E_SHADER_STAGE>(st);
				const detail::SBindableRange range = detail::getBindableParameters(pass.shader.get(), stage);
				for (std::uint16_t i = 0; i < range.Count; ++i)
				{
					const std::uint16_t index = static_cast<std::uint16_t>(range.First + i);
					if (!isAutomaticOrBias(range.Parameters[index].Type))
						counter = autoAddAndBindParameter(pass, index, stage, counter, materialLightCount);
				}
			}
	}

	for (const auto& deferred : Creation->deferredBindings)
	{
		if (deferred.pass >= technique.passes.size())
		{
			os::Printer::log("invalid pass", deferred.parameter->Name.c_str(), ELL_ERROR);
			continue;
		}
		// A parameter created by automatic binding can lose its last use here; layOutParameters
		// then leaves it out.
		bindInternal(*deferred.parameter, deferred.parameter, INVALID_ID, deferred.parameter->Type,
					 technique.passes[deferred.pass], deferred.shaderParameter, ESS_PRIMARY);
	}
	Creation->deferredBindings.clear();
	return STemporaryID{&technique};
}

// Ends the protocol and returns the renderer's id, or INVALID_ID when none could be made.
std::uint16_t CMaterialRendererManager::endMaterialRenderer()
{
	if (!Creation)
	{
		// No construction is open: the id noted by beginMaterialRenderer for an existing name is
		// returned once and then cleared.
		const std::uint16_t id = PendingId;
		PendingId = INVALID_ID;
		return id;
	}
	if (Creation->techniqueOpen)
		endTechnique(false, 0);
	// A renderer needs a technique to draw with, so one is built through the same begin and end
	// calls.
	if (Creation->techniques.empty())
	{
		beginTechnique(kInvalidTechniqueName, true);
		createPinkWireFrameRenderPass();
		endTechnique(false, 0);
	}
	return finishRenderer();
}

// The steps depend on each other. Deduction fixes types and array sizes and may still bind
// parameters, the layout needs both to size the values and number the parameters, and the id list
// needs those numbers. The definitions in used belong to the creation state, which
// registerRenderer deletes.
std::uint16_t CMaterialRendererManager::finishRenderer()
{
	deduceOpenParameters();
	std::vector<const SShaderParameterDef*> used;
	const std::uint32_t valueSize = layOutParameters(used);
	std::vector<std::uint16_t> ids;
	collectPassParameterIds(ids);
	return registerRenderer(used, valueSize, ids);
}

void CMaterialRendererManager::deduceOpenParameters()
{
	SCreationState& c = *Creation;
	// Deduce what the declarations left open from the shader parameters they are bound to.
	for (SBuilderTechnique& technique : c.techniques)
		for (SBuilderPass& pass : technique.passes)
		{
			if (!pass.shader)
				continue;
			std::uint16_t counter = 0;
			for (unsigned st = 0; st < ESS_COUNT; ++st)
			{
				const E_SHADER_STAGE stage = static_cast<E_SHADER_STAGE>(st);
				const detail::SBindableRange range = detail::getBindableParameters(pass.shader.get(), stage);
				for (std::uint16_t i = 0; i < range.Count; ++i)
				{
					const std::uint16_t index = static_cast<std::uint16_t>(range.First + i);
					const SShaderParameterDef& s = range.Parameters[index];
					SBuilderPass::SBinding* entry = &pass.bindings[bindingIndex(pass.shader.get(), stage, index)];
					// A texture bias gets its id from its texture later, and a global has its own
					// definition, so neither leaves anything to deduce.
					if (s.Type == ESPT_TEXTURE_BIAS || entry->isGlobal)
						continue;
					if (!entry->local)
					{
						if (!(s.Type >= ESPT_LIGHT && s.Type <= ESPT_CLIP_PLANE))
							os::Printer::log((std::string("unbound parameter ") + s.Name.c_str() + " for shader " +
											  pass.shader->getName().c_str())
												 .c_str(),
											 ELL_WARNING);
						// A light count of 0 keeps this late binding from adding lights to the
						// material: lights can go to dynamic lights alone.
						autoAddAndBindParameter(pass, index, stage, counter, 0);
						entry = &pass.bindings[bindingIndex(pass.shader.get(), stage, index)];
						// Still without a material parameter, or bound to a global by the call
						// above: there is no declaration to complete.
						if (!entry->local || entry->isGlobal)
							continue;
					}
					SParameterDef& d = *entry->local;
					// The first binding met in order of technique, pass and stage decides; a later
					// one that differs is reported and changes nothing.
					if (d.typeToDeduce)
					{
						if (d.Type == ESPT_UNKNOWN)
							d.Type = s.Type;
						else if (d.Type != s.Type)
							os::Printer::log("parameter type deduction ambiguous", d.Name.c_str(), ELL_WARNING);
					}
					// Comes after the type, because a parameter just deduced to be a light takes
					// the light value type instead of the value type of the aspect.
					if (d.valueTypeToDeduce)
					{
						if (d.Type == ESPT_LIGHT)
							d.ValueType = ESPVT_LIGHT;
						else if (d.ValueType == ESPVT_UNKNOWN)
							d.ValueType = s.ValueType;
						else if (d.ValueType != s.ValueType)
							os::Printer::log("parameter value type deduction ambiguous", d.Name.c_str(), ELL_WARNING);
					}
					if (d.Type == ESPT_LIGHT)
						++counter;
					// Bound first to an array of 4 and then to one of 8, the parameter keeps 4 and
					// the renderer is still built.
					if (d.arraySizeToDeduce)
					{
						if (d.ArraySize == 0xFFFFFFFFu)
							d.ArraySize = s.ArraySize;
						else if (d.ArraySize != s.ArraySize)
							os::Printer::logf(ELL_WARNING,
											  "finalizing renderer %s: parameter %s array size deduction ambiguous",
											  c.name.c_str(), d.Name.c_str());
					}
				}
			}
		}

}

// Numbers the used parameters without gaps and gives each its offset in the value block; returns
// the block's size.
std::uint32_t CMaterialRendererManager::layOutParameters(std::vector<const SShaderParameterDef*>& used)
{
	SCreationState& c = *Creation;
	// Ids in order of declaration for the used parameters, then the packed value layout.
	std::uint32_t valueSize = 0;
	for (const auto& owned : c.parameterStore)
	{
		SParameterDef& d = *owned;
		if (d.useCount == 0)
		{
			if (!d.automatic)
				os::Printer::logf(ELL_WARNING, "finalizing renderer %s: unused parameter: %s", c.name.c_str(), d.Name.c_str());
			continue;
		}
		// A size still open after deduction counts as a single element.
		if (d.ArraySize == 0xFFFFFFFFu)
			d.ArraySize = 1;
		d.id = static_cast<std::uint16_t>(used.size());
		// Index is a byte offset, with no padding between values. A parameter of 4 elements of 16
		// bytes at offset 0 puts the next one at 64; an unknown value type takes no room.
		d.Index = valueSize;
		const std::uint32_t size =
			d.ValueType < ESPVT_COUNT ? detail::SShaderParameterTypeInspection::ValueTypeSize[d.ValueType] : 0;
		valueSize += d.ArraySize * size;
		used.push_back(&d);
	}
	return valueSize;
}

// Writes one id per bindable shader parameter, bound or not, in order of technique, pass and
// stage. CMaterialRenderer::allocate cuts the list by parameter counts alone, so a skipped slot
// would shift the bindings of the passes behind it.
void CMaterialRendererManager::collectPassParameterIds(std::vector<std::uint16_t>& ids) const
{
	const SCreationState& c = *Creation;
	// Parameter ids of every pass; a texture bias follows the texture of its unit in its pass.
	ids.reserve(c.totalBindingCount);
	struct SUnit
	{
		std::size_t technique, pass;
		std::uint8_t subId;
		std::uint16_t id;
	};
	std::vector<SUnit> textures;
	struct SBias
	{
		std::size_t technique, pass, slot;
		std::uint8_t subId;
	};
	std::vector<SBias> biases;
	for (std::size_t t = 0; t < c.techniques.size(); ++t)
		for (std::size_t p = 0; p < c.techniques[t].passes.size(); ++p)
		{
			const SBuilderPass& pass = c.techniques[t].passes[p];
			for (unsigned st = 0; st < ESS_COUNT; ++st)
			{
				const detail::SBindableRange range =
					detail::getBindableParameters(pass.shader.get(), static_cast<E_SHADER_STAGE>(st));
				for (std::uint16_t i = 0; i < range.Count; ++i)
				{
					const SShaderParameterDef& s = range.Parameters[range.First + i];
					const SBuilderPass::SBinding& entry =
						pass.bindings[bindingIndex(pass.shader.get(), static_cast<E_SHADER_STAGE>(st),
												   static_cast<std::uint16_t>(range.First + i))];
					// Bit 15 separates the two kinds of id: global 5 is written as 0x8005,
					// material parameter 5 as 5.
					std::uint16_t id = SRenderPass::UnboundId;
					if (entry.isGlobal)
						id = static_cast<std::uint16_t>(entry.globalId | 0x8000);
					else if (entry.local && entry.local->id != INVALID_ID)
						id = entry.local->id;
					if (s.Type == ESPT_TEXTURE && id != SRenderPass::UnboundId)
						textures.push_back({t, p, s.SubID, id});
					// The texture may come later in the pass or in the other stage, so the slot is
					// noted and filled after the loops.
					if (s.Type == ESPT_TEXTURE_BIAS)
						biases.push_back({t, p, ids.size(), s.SubID});
					ids.push_back(id);
				}
			}
		}
	// The match needs the same technique, pass and SubID. The id is copied with its bit 15, so the
	// bias of a global texture refers to that global; a bias whose texture is not bound stays
	// unbound.
	for (const SBias& bias : biases)
		for (const SUnit& unit : textures)
			if (unit.technique == bias.technique && unit.pass == bias.pass && unit.subId == bias.subId)
			{
				ids[bias.slot] = unit.id;
				break;
			}
}

// Turns the finished construction into a registered renderer and returns its id, or INVALID_ID on
// failure.
std::uint16_t CMaterialRendererManager::registerRenderer(const std::vector<const SShaderParameterDef*>& used,
														 std::uint32_t valueSize, const std::vector<std::uint16_t>& ids)
{
	SCreationState& c = *Creation;
	// The immutable renderer from the techniques, registered; the pink default and the fall-back
	// for a renderer without techniques.
	detail::material_renderer_manager::STechniqueList list;
	for (const SBuilderTechnique& technique : c.techniques)
	{
		detail::material_renderer_manager::STechniqueDescription description;
		description.name = technique.name;
		for (const SBuilderPass& pass : technique.passes)
			description.passes.push_back({pass.renderState, pass.shader});
		list.push_back(std::move(description));
	}
	// Copied because the messages below still need the name after the creation state is gone.
	const std::string name = c.name;
	boost::intrusive_ptr<CMaterialRenderer> renderer = CMaterialRenderer::allocate(
		Driver, Renderers.getNextFreeId(), name.c_str(), list, static_cast<std::uint16_t>(used.size()), used.data(),
		valueSize, static_cast<std::uint16_t>(ids.size()), ids.data());
	// allocate has copied the definitions and ids, so the state can go, on success and on failure
	// alike. From here c and the pointers in used are invalid, and a new construction may begin.
	destroyCreationState();
	if (!renderer)
	{
		os::Printer::log("Could not allocate the material renderer", name.c_str(), ELL_ERROR);
		return INVALID_ID;
	}
	// Neutral values are set first, as the pink colour below would otherwise be overwritten.
	renderer->initParametersToIdentity();
	const std::uint16_t id = insert(renderer->getName(), renderer, false);
	if (id == Registry::InvalidId)
		return INVALID_ID;

	const std::uint16_t pink = renderer->getParameterID(kPinkParameterName);
	if (pink != INVALID_ID)
		renderer->setParameterCvt(pink, 0, SColor(204, 76, 127, 255));

	if (renderer->getTechniqueCount() == 0)
	{
		// The local reference is released before the entry is cleared and removed, so this
		// function does not keep the unusable renderer alive.
		renderer.reset();
		clearUnusedInstance(id);
		remove(id, false);
		// Stops the recursion: if the fallback itself ends up without techniques, building another
		// would lead back here.
		if (BuildingPinkFallback)
		{
			os::Printer::log("The pink wireframe renderer cannot be built for this driver", name.c_str(), ELL_ERROR);
			return INVALID_ID;
		}
		os::Printer::log("MaterialRenderer is not valid, using pink wireframe.", name.c_str(), ELL_ERROR);
		const boost::intrusive_ptr<CMaterialRenderer> fallback = createPinkWireFrameMaterialRenderer(name.c_str());
		// The caller gets the id of the fallback, which was requested under the same name.
		return fallback ? fallback->getId() : INVALID_ID;
	}
	return id;
}

} // namespace video
} // namespace lumora
