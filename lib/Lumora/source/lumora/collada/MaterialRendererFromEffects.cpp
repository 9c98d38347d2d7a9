/*
 * Builds one material renderer from a list of effects, the first as the base and later ones adding
 * what it lacks. The driver type selects a traits struct, which tells the shared template which
 * effect tables to read, how to get a pass's shader and how to resolve a binding. The template
 * then drives the manager's builder in a fixed order: begin, then for each effect its techniques
 * with passes, its parameters and its bindings, then end. Default values come last, because they
 * are written into the finished renderer.
 */
#include "lumora/collada/MaterialRendererFromEffects.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "lumora/IDevice.h"
#include "lumora/collada/CResFactory.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/EffectParameterValues.h"
#include "lumora/collada/NullShaderNames.h"
#include "lumora/collada/RenderStateConversion.h"
#include "lumora/collada/SColladaResources.h"
#include "lumora/collada/SEffectList.h"
#include "lumora/os/Printer.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora/video/CFixedGLShaderManager.h"
#include "lumora/video/CGLSLShaderManager.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CMaterialRendererCreationState.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullShaderManager.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/IVideoDriver.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
using namespace video;

namespace
{
using Manager = CMaterialRendererManager;
using ShaderPtr = boost::intrusive_ptr<const IShader>;

// The name table ends in a null entry, so walking it up to the index keeps an out-of-range type
// from reading past the end; such a type is reported as unknown.
const char* parameterTypeName(std::uint32_t type)
{
	if (type == ESPT_UNKNOWN)
		return "unknown";
	const char* const* names = getStringsInternal(static_cast<E_SHADER_PARAMETER_TYPE*>(nullptr));
	for (std::uint32_t i = 0; names[i] != nullptr; ++i)
		if (i == type)
			return names[i];
	return "unknown";
}

// Turns an unreadable string into an empty one, so the result can go to strcmp, std::string or a
// log format without a null test.
const char* text(const res::String& s)
{
	const char* chars = res::File::string(s);
	return chars != nullptr ? chars : "";
}

//! The parameter index a fixed binding names: the ordinal-th parameter of its type, or the first.
std::uint16_t findByType(const IShader& shader, const SFixedBinding& binding, bool useOrdinal)
{
	const E_SHADER_STAGE stage = static_cast<E_SHADER_STAGE>(binding.Stage);
	// The stage is a stored number, so it is range checked before the shader is asked for that
	// stage's parameters.
	if (stage >= ESS_COUNT)
		return 0xFFFF;
	const std::uint32_t wanted = useOrdinal ? (binding.Ordinal & 0xFFFF) : 0;
	std::uint32_t seen = 0;
	const SShaderParameterDef* parameters = shader.getParameters(stage);
	// The increment runs only after the type has matched, so seen counts parameters of the wanted
	// type alone. With types A, B, A and ordinal 1 for type A, index 0 raises seen to 1, index 1
	// is passed over and index 2 is returned.
	for (std::uint16_t i = 0; parameters != nullptr && i < shader.getParameterCount(stage); ++i)
		if (parameters[i].Type == binding.ParameterType && seen++ == wanted)
			return i;
	return 0xFFFF;
}
} // namespace

// Traits for fixed-function drivers. A pass carries two state blocks instead of programs, and its
// bindings name no symbol, so a parameter is found by its type and its ordinal among parameters of
// that type.
struct SProfileGLESTraits
{
	using SPassRecord = collada::SPass;
	using SBindingRecord = SFixedBinding;
	static const res::vector<const STechniqueEntry>& techniques(const SEffect& e) { return e.FixedTechniques; }
	static const res::vector<SEffectParameter>& parameters(const SEffect& e) { return e.FixedParameters; }
	static ShaderPtr shader(IVideoDriver* driver, const SPassRecord& pass)
	{
		CFixedGLShaderManager* shaders =
			driver->getShaderManager() != nullptr ? driver->getShaderManager()->asFixedGLShaderManager() : nullptr;
		if (shaders == nullptr)
			return nullptr;
		SFixedGLShaderVertexState vertex;
		SFixedGLShaderFragmentState fragment;
		static_assert(sizeof(vertex) == sizeof(pass.VertexState) && sizeof(fragment) == sizeof(pass.FragmentState),
					  "fixed-function states as stored");
		// The pass keeps the states as plain arrays, hence the copy. The assertion above compares
		// sizes only, so reordering fields of equal size would still build and misread the stored
		// data.
		std::memcpy(&vertex, pass.VertexState, sizeof(vertex));
		std::memcpy(&fragment, pass.FragmentState, sizeof(fragment));
		return shaders->createShader("", vertex, fragment);
	}
	static std::uint16_t find(const IShader& shader, const SBindingRecord& b) { return findByType(shader, b, true); }
	static const char* symbol(const SBindingRecord& b) { return parameterTypeName(b.ParameterType); }
	static const char* globalName(const SBindingRecord& b) { return text(res::String{{b.Target}}); }
};

// Traits for the null driver: the fixed-function tables are read as they are, but the pass's
// states are ignored and each shader gets the next name from takeNextNullShaderName.
struct SProfileNullTraits : SProfileGLESTraits
{
	static ShaderPtr shader(IVideoDriver* driver, const SPassRecord&)
	{
		CNullShaderManager* shaders = dynamic_cast<CNullShaderManager*>(driver->getShaderManager());
		if (shaders == nullptr)
			return nullptr;
		SNullShaderName name;
		takeNextNullShaderName(name);
		return shaders->createShader(name);
	}
	// The ordinal is ignored here, so two bindings of the same type and stage both resolve to the
	// first such parameter.
	static std::uint16_t find(const IShader& shader, const SBindingRecord& b) { return findByType(shader, b, false); }
};

// Traits for programmable drivers: a pass names two program files with their options, and a
// binding is found by its symbol name within its stage.
struct SProfileGLES2Traits
{
	using SPassRecord = SProgrammablePass;
	using SBindingRecord = SProgrammableBinding;
	static const res::vector<const STechniqueEntry>& techniques(const SEffect& e) { return e.ProgrammableTechniques; }
	static const res::vector<SEffectParameter>& parameters(const SEffect& e) { return e.ProgrammableParameters; }
	//! The GLSL program of the pass's two program files, opened through the device's file system
	//! (as plain files without one, like the container); none (the manager then adds its
	//! pink-wireframe pass) when a file does not open.
	static ShaderPtr shader(IVideoDriver* driver, const SPassRecord& pass)
	{
		CGLSLShaderManager* shaders =
			driver->getShaderManager() != nullptr ? driver->getShaderManager()->asGLSLShaderManager() : nullptr;
		IDevice* device = driver->getDevice();
		io::IFileSystem* files = device != nullptr ? device->getFileSystem() : nullptr;
		if (shaders == nullptr)
			return nullptr;
		const char* names[2] = {text(pass.VertexProgram), text(pass.FragmentProgram)};
		io::IReadFile* opened[2] = {nullptr, nullptr};
		// The second name is tried even when the first has failed, so one run logs both problems.
		// A name that leaves the data folders is refused before any open is attempted.
		for (int k = 0; k < 2; ++k)
		{
			if (!isContainedFileName(names[k]))
				os::Printer::log("Program file name leaves the data folders", names[k], ELL_ERROR);
			else if ((opened[k] = files != nullptr ? files->createAndOpenFile(names[k]) : io::createReadFile(names[k])) ==
					 nullptr)
				os::Printer::log("Program file not found", names[k], ELL_ERROR);
		}
		ShaderPtr shader;
		if (opened[0] != nullptr && opened[1] != nullptr)
		{
			// The options are part of the shader's name, because the same two files with other
			// options make a different program.
			const std::string name = std::string(names[0]) + text(pass.VertexOptions) + names[1] + text(pass.FragmentOptions);
			shader = shaders->createShader(name.c_str(), opened[0], text(pass.VertexOptions), opened[1],
										   text(pass.FragmentOptions));
		}
		// This also runs when only one of the two files opened, so that its reference is still
		// given up.
		for (io::IReadFile* file : opened)
			if (file != nullptr)
				file->drop();
		return shader;
	}
	static std::uint16_t find(const IShader& shader, const SBindingRecord& b)
	{
		const E_SHADER_STAGE stage = static_cast<E_SHADER_STAGE>(b.Stage);
		return stage < ESS_COUNT ? shader.getParameterID(text(b.Symbol), stage) : 0xFFFF;
	}
	static const char* symbol(const SBindingRecord& b) { return text(b.Symbol); }
	static const char* globalName(const SBindingRecord& b) { return text(res::String{{b.Target}}); }
};

namespace
{
// Connects one stored binding to the shader parameter it refers to. Target has two meanings: for a
// global binding it leads to the name string, otherwise it is an index into this effect's
// parameter table, which parameterIds follows entry by entry.
template <class Traits>
void bindEntry(Manager& manager, const char* rendererName, const char* techniqueName, const ShaderPtr& shader,
		  const typename Traits::SBindingRecord& binding, Manager::STemporaryID technique, std::uint8_t pass,
		  const std::vector<Manager::STemporaryID>& parameterIds, const SEffectParameter* parameters,
		  std::int32_t parameterCount)
{
	// A pass without a shader is treated like an unknown symbol, so each of its bindings is
	// logged.
	const std::uint16_t index = shader ? Traits::find(*shader, binding) : 0xFFFF;
	if (index == 0xFFFF)
	{
		os::Printer::logf(ELL_ERROR, "%s/%s: invalid bind symbol: %s", rendererName, techniqueName, Traits::symbol(binding));
		return;
	}
	const E_SHADER_STAGE stage = static_cast<E_SHADER_STAGE>(binding.Stage);
	const SShaderParameterDef& def = shader->getParameters(stage)[index];
	if (binding.Global == 1)
	{
		CGlobalMaterialParameterManager* globals = manager.getDriver()->getGlobalMaterialParameterManager();
		if (globals == nullptr)
			return;
		const char* name = Traits::globalName(binding);
		std::uint16_t id = globals->getId(name);
		// The first binding to use a global's name enters it; later ones, from whichever effect,
		// find that entry and share it.
		if (id == 0xFFFF)
		{
			// A shader parameter that takes just one part of a light, such as its cone angles,
			// still enters the global as a whole light, so parameters wanting different parts can
			// share it.
			const bool light = def.Type >= ESPT_LIGHT && def.Type <= ESPT_LIGHT_CONE_ANGLES;
			id = light ? globals->addParameter(name, ESPT_LIGHT, ESPVT_LIGHT, def.ArraySize, def.SubID)
					   : globals->addParameter(name, static_cast<E_SHADER_PARAMETER_TYPE>(def.Type),
											   static_cast<E_SHADER_PARAMETER_VALUE_TYPE>(def.ValueType), def.ArraySize,
											   def.SubID);
		}
		if (id != 0xFFFF)
			manager.bindGlobalParameter(id, technique, pass, index, stage);
		return;
	}
	// Both limits matter, as parameterIds is sized for the largest effect. With tables of 3 and 8
	// entries, a Target of 5 in the smaller effect lies inside the array but is stopped by
	// parameterCount.
	if (binding.Target >= static_cast<std::uint32_t>(parameterCount) || binding.Target >= parameterIds.size())
		return;
	// The id is empty for a parameter that was not entered, such as a multidimensional one; its
	// bindings are then dropped without a message.
	const Manager::STemporaryID parameter = parameterIds[binding.Target];
	const SShaderParameterDef* local = parameter ? manager.getParameterDef(parameter) : nullptr;
	if (local == nullptr)
		return;
	// A light is bound with the type the shader parameter expects, since that says which part of
	// the light is wanted; other values keep their declared type.
	const std::uint16_t type = parameters[binding.Target].ValueType == EEVC_LIGHT ? def.Type : local->Type;
	manager.bindParameter(parameter, static_cast<E_SHADER_PARAMETER_TYPE>(type), technique, pass, index, stage);
}

//! The defaults: renderer parameters in id order matched by name against the effects in order.
template <class Traits>
void setDefaults(CMaterialRenderer& renderer, const SEffectList& effects, CRootSceneNode* root)
{
	// k runs on across the effects, while the search within each effect starts at its first
	// record. For renderer parameters A, B, C and effects holding A, B and then C, the first
	// effect sets A and B and stops with k at 2, and the second sets C.
	std::uint16_t k = 0;
	for (const SEffectListEntry& entry : effects)
	{
		if (entry.Effect == nullptr)
			continue;
		const SEffectParameter* parameters = res::File::table(Traits::parameters(*entry.Effect));
		const std::int32_t count = parameters != nullptr ? Traits::parameters(*entry.Effect).Count : 0;
		std::int32_t from = 0;
		while (k < renderer.getParameterCount() && from < count)
		{
			const char* wanted = renderer.getParameterDef(k).Name.c_str();
			std::int32_t q = from;
			while (q < count && std::strcmp(text(parameters[q].Name), wanted) != 0)
				++q;
			if (q == count)
				break;
			setValues(renderer, renderer.getName(), k, SValueRecord::of(parameters[q]), root);
			// The next search starts at the record just used and does not go back, so within one
			// effect the renderer's ids must follow the order of the table.
			from = q;
			++k;
		}
	}
}
} // namespace

// The order of the effects decides precedence: the first to define a technique or parameter name
// keeps it. Entries with a null effect are passed over, and the result is null for an empty list,
// a null name or a driver without a renderer manager.
template <class Traits>
boost::intrusive_ptr<CMaterialRenderer> createMaterialRendererForProfile(IVideoDriver* driver, const char* name,
																		 const SEffectList& effects, CRootSceneNode* root)
{
	Manager* manager = driver != nullptr ? driver->getMaterialRendererManager() : nullptr;
	if (effects.empty() || manager == nullptr || name == nullptr)
		return nullptr;
	std::size_t maxTechniques = 0, maxParameters = 0;
	for (const SEffectListEntry& entry : effects)
	{
		if (entry.Effect == nullptr)
			continue; // an additional effect that was not found
		// Only tables that lie inside the file count: a damaged count must not size the id arrays.
		if (res::File::table(Traits::techniques(*entry.Effect)) != nullptr)
			maxTechniques = std::max<std::size_t>(maxTechniques, std::max(0, Traits::techniques(*entry.Effect).Count));
		if (res::File::table(Traits::parameters(*entry.Effect)) != nullptr)
			maxParameters = std::max<std::size_t>(maxParameters, std::max(0, Traits::parameters(*entry.Effect).Count));
	}
	// One pair of id arrays, sized for the largest tables, serves all the effects in turn.
	std::vector<Manager::STemporaryID> techniqueIds(maxTechniques), parameterIds(maxParameters);
	// When this answers false, nothing is built and no defaults are written, but the end call and
	// the lookup after the loop still run and decide what is returned.
	const bool begun = manager->beginMaterialRenderer(name, true);
	for (std::size_t e = 0; begun && e < effects.size(); ++e)
	{
		if (effects[e].Effect == nullptr)
			continue;
		const bool first = e == 0;
		const SEffect& effect = *effects[e].Effect;
		const STechniqueEntry* techniques = res::File::table(Traits::techniques(effect));
		const std::int32_t techniqueCount = techniques != nullptr ? Traits::techniques(effect).Count : 0;
		const SEffectParameter* parameters = res::File::table(Traits::parameters(effect));
		const std::int32_t parameterCount = parameters != nullptr ? Traits::parameters(effect).Count : 0;
		// Ids are stored by position in the current effect's tables, so any left from the previous
		// effect would attach bindings to the wrong techniques.
		std::fill(techniqueIds.begin(), techniqueIds.end(), Manager::STemporaryID());
		bool anyBindings = false;
		for (std::int32_t t = 0; t < techniqueCount; ++t)
		{
			const char* techniqueName = text(techniques[t].Name);
			if (!first)
				techniqueIds[t] = manager->getTechniqueID(techniqueName);
			// A technique found from an earlier effect keeps the passes it has: this effect's
			// passes for it are not added, though its bindings can still be applied in the last
			// loop.
			if (techniqueIds[t] || !manager->beginTechnique(techniqueName, true))
				continue;
			const auto* passes = res::File::record(
				res::Ptr32<const typename Traits::SPassRecord>{techniques[t].Passes.Value},
				static_cast<std::uint32_t>(std::max(0, techniques[t].PassCount)));
			for (std::int32_t p = 0; passes != nullptr && p < techniques[t].PassCount; ++p)
			{
				manager->addRenderPass(Traits::shader(driver, passes[p]), convertRenderState(passes[p].RenderStates));
				anyBindings = anyBindings || passes[p].BindingCount > 0;
			}
			techniqueIds[t] = manager->endTechnique(parameterCount == 0, 0);
		}
		if (parameterCount == 0 && !anyBindings)
			continue;
		std::fill(parameterIds.begin(), parameterIds.end(), Manager::STemporaryID());
		for (std::int32_t q = 0; q < parameterCount; ++q)
		{
			const char* parameterName = text(parameters[q].Name);
			if (parameters[q].DimensionCount > 1)
			{
				os::Printer::logf(ELL_WARNING, "%s/%s: multidimensional parameters not supported yet", name, parameterName);
				continue;
			}
			const core::SSharedString shared(parameterName);
			if (!first)
				parameterIds[q] = manager->getParameterIDInternal(shared);
			if (parameterIds[q])
				continue;
			// A missing, zero or negative count enters a single value, while a count of 4 enters
			// an array of four.
			const std::int32_t* count = res::File::record(parameters[q].ValueCount);
			parameterIds[q] = manager->addParameterInternal(
				shared, static_cast<E_SHADER_PARAMETER_TYPE>(parameters[q].ParameterType), ESPVT_UNKNOWN,
				count != nullptr && *count > 0 ? static_cast<std::uint32_t>(*count) : 1u, true);
		}
		// Bindings wait until all of the effect's parameters have been entered, because bindEntry
		// resolves them through parameterIds.
		for (std::int32_t t = 0; t < techniqueCount; ++t)
		{
			Manager::SBuilderTechnique* built = techniqueIds[t] ? manager->getTechnique(techniqueIds[t]) : nullptr;
			const auto* passes = res::File::record(
				res::Ptr32<const typename Traits::SPassRecord>{techniques[t].Passes.Value},
				static_cast<std::uint32_t>(std::max(0, techniques[t].PassCount)));
			// The built technique may come from an earlier effect with fewer passes, so both
			// counts limit the loop: with 3 passes here and 2 built, only passes 0 and 1 are
			// bound.
			for (std::int32_t p = 0; built != nullptr && passes != nullptr && p < techniques[t].PassCount &&
									 static_cast<std::size_t>(p) < built->passes.size();
				 ++p)
			{
				const auto* bindings = res::File::record(passes[p].Bindings,
														 static_cast<std::uint32_t>(std::max(0, passes[p].BindingCount)));
				for (std::int32_t b = 0; bindings != nullptr && b < passes[p].BindingCount; ++b)
					bindEntry<Traits>(*manager, name, text(techniques[t].Name), built->passes[p].shader, bindings[b],
								 techniqueIds[t], static_cast<std::uint8_t>(p), parameterIds, parameters, parameterCount);
			}
		}
	}
	const boost::intrusive_ptr<CMaterialRenderer> renderer = manager->getMaterialRenderer(manager->endMaterialRenderer());
	if (!renderer)
		os::Printer::logf(ELL_ERROR, "failed to create material renderer %s", name);
	else if (begun)
		setDefaults<Traits>(*renderer, effects, root);
	return renderer;
}

// The template's body is in this source file, so each profile is instantiated here explicitly; a
// new profile used from another source file needs its own instantiation to link.
template boost::intrusive_ptr<CMaterialRenderer> createMaterialRendererForProfile<SProfileGLESTraits>(
	IVideoDriver*, const char*, const SEffectList&, CRootSceneNode*);
template boost::intrusive_ptr<CMaterialRenderer> createMaterialRendererForProfile<SProfileGLES2Traits>(
	IVideoDriver*, const char*, const SEffectList&, CRootSceneNode*);
template boost::intrusive_ptr<CMaterialRenderer> createMaterialRendererForProfile<SProfileNullTraits>(
	IVideoDriver*, const char*, const SEffectList&, CRootSceneNode*);

// Chooses the profile from the bits of the driver type. A type of 0x2 takes the fixed-function
// profile and 0x10 the programmable one; 0 has no bit to test, so it is compared directly and
// takes the null profile. Other types, such as 0x20, give no renderer.
boost::intrusive_ptr<CMaterialRenderer> createMaterialRenderer(IVideoDriver* driver, const char* name,
															   const SEffectList& effects, CRootSceneNode* root)
{
	if (driver == nullptr)
		return nullptr;
	const std::uint32_t type = driver->getDriverType();
	if (type & 0x7u)
		return createMaterialRendererForProfile<SProfileGLESTraits>(driver, name, effects, root);
	if (type & 0x18u)
		return createMaterialRendererForProfile<SProfileGLES2Traits>(driver, name, effects, root);
	if (type == 0)
		return createMaterialRendererForProfile<SProfileNullTraits>(driver, name, effects, root);
	return nullptr;
}

} // namespace collada
} // namespace lumora
