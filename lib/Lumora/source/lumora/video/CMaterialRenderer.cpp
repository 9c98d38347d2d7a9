/*
 * Builds a material renderer inside one allocation, answers lookups on it and tears it down by
 * hand. allocate sizes the block, puts the object at its start and the arrays behind it, copies
 * the parameter definitions, then walks the techniques and cuts the flat id list into slices, one
 * per pass. From those ids it derives the grouped entries by which a pass binds. Ids with bit 15
 * set take a reference on a global parameter, which the destructor gives back through the driver's
 * manager. The last intrusive release destroys the object and frees the block, so pointers into it
 * end with the renderer.
 */
#include "lumora/video/CMaterialRenderer.h"

#include <cstring>
#include <new>
#include <set>

#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/ShaderBindables.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
namespace video
{

namespace
{
// Rounds up to a multiple of the alignment: offset 13 with alignment 8 gives (13 + 7) / 8 * 8 =
// 16, and 16 stays 16.
std::size_t alignLayoutOffset(std::size_t offset, std::size_t alignment) { return (offset + alignment - 1) / alignment * alignment; }

bool isResourceType(std::uint16_t type) { return type == ESPT_TEXTURE || type == ESPT_LIGHT || type == ESPT_TEXTURE_BIAS; }

// Offsets of the areas inside the renderer's block.
struct SLayout
{
	std::size_t techniques, parameters, defaults, passes, ids, bindings, name, total;
};

// The areas follow one another in the order of SLayout's fields. The ids need no rounding, because
// the end of a pass array is aligned for a pass and so for 16 bits; the name needs none because it
// holds chars. The extra byte in the total is the name's terminator.
SLayout layout(std::size_t techniqueCount, std::size_t parameterCount, std::size_t valueSize, std::size_t passCount,
			   std::size_t bindingCount, std::size_t nameLength)
{
	SLayout l;
	l.techniques = alignLayoutOffset(sizeof(CMaterialRenderer), alignof(STechnique));
	l.parameters = alignLayoutOffset(l.techniques + techniqueCount * sizeof(STechnique), alignof(SShaderParameterDef));
	l.defaults = alignLayoutOffset(l.parameters + parameterCount * sizeof(SShaderParameterDef), 8);
	l.passes = alignLayoutOffset(l.defaults + valueSize, alignof(SRenderPass));
	l.ids = l.passes + passCount * sizeof(SRenderPass);
	l.bindings = alignLayoutOffset(l.ids + bindingCount * sizeof(std::uint16_t), alignof(std::uint32_t));
	l.name = l.bindings + bindingCount * sizeof(std::uint32_t);
	l.total = l.name + nameLength + 1;
	return l;
}
} // namespace

boost::intrusive_ptr<CMaterialRenderer> CMaterialRenderer::allocate(
	IVideoDriver* driver, std::uint16_t id, const char* name,
	const detail::material_renderer_manager::STechniqueList& techniqueList, std::uint16_t parameterCount,
	const SShaderParameterDef* const* parameterList, std::uint32_t valueSize, std::uint16_t bindingCount,
	const std::uint16_t* bindingIds)
{
	const char* text = name != nullptr ? name : "";
	std::size_t passCount = 0;
	for (const auto& technique : techniqueList)
		passCount += technique.passes.size();
	const SLayout l = layout(techniqueList.size(), parameterCount, valueSize, passCount, bindingCount, std::strlen(text));

	std::uint8_t* block = static_cast<std::uint8_t*>(::operator new(l.total, std::nothrow));
	if (!block)
		return nullptr;
	CMaterialRenderer* r = new (block) CMaterialRenderer();
	r->driver = driver;
	r->id = id;
	r->parameterCount = parameterCount;
	r->techniqueCount = static_cast<std::uint8_t>(techniqueList.size());
	r->valueSize = valueSize;
	r->techniques = reinterpret_cast<STechnique*>(block + l.techniques);
	r->parameters = reinterpret_cast<SShaderParameterDef*>(block + l.parameters);
	r->defaults = block + l.defaults;
	r->passes = reinterpret_cast<SRenderPass*>(block + l.passes);
	r->name = reinterpret_cast<char*>(block + l.name);
	std::memcpy(r->name, text, std::strlen(text) + 1);

	// The block is raw memory, so definitions, techniques and passes are constructed in place, and
	// the destructor has to destroy the same objects by hand.
	for (std::uint16_t p = 0; p < parameterCount; ++p)
		new (&r->parameters[p]) SShaderParameterDef(*parameterList[p]);
	std::memset(r->defaults, 0, valueSize);

	CGlobalMaterialParameterManager* globals = driver ? driver->getGlobalMaterialParameterManager() : nullptr;
	std::uint16_t* ids = reinterpret_cast<std::uint16_t*>(block + l.ids);
	std::uint32_t* entries = reinterpret_cast<std::uint32_t*>(block + l.bindings);
	// Running position in the flat id list. It relies on bindingIds being ordered by technique,
	// pass and stage, as collectPassParameterIds writes it: two passes with 3 and 2 parameters own
	// slots 0 to 2 and 3 to 4.
	std::size_t used = 0;
	SRenderPass* pass = r->passes;
	for (std::size_t t = 0; t < techniqueList.size(); ++t)
	{
		const auto& description = techniqueList[t];
		new (&r->techniques[t]) STechnique();
		r->techniques[t].name = description.name;
		r->techniques[t].passCount = static_cast<std::uint8_t>(description.passes.size());
		r->techniques[t].passes = pass;
		for (const auto& source : description.passes)
		{
			new (pass) SRenderPass();
			pass->renderState = source.renderState;
			pass->shader = source.shader;
			const std::uint16_t n = detail::getBindableParameterCount(source.shader.get());
			// A pass without bindable parameters keeps null arrays and zero counts, which
			// getBindedLightCount tests for.
			if (n != 0 && used + n <= bindingCount)
			{
				pass->parameterIds = ids + used;
				pass->bindings = entries + used;
				pass->parameterCount = n;
				std::memcpy(pass->parameterIds, bindingIds + used, n * sizeof(std::uint16_t));
				used += n;
				// Group the entries: plain locals, resource locals, globals; unbound ones go last.
				std::vector<std::uint32_t> groups[3];
				std::uint16_t k = 0;
				for (unsigned s = 0; s < ESS_COUNT; ++s)
				{
					const detail::SBindableRange range =
						detail::getBindableParameters(source.shader.get(), static_cast<E_SHADER_STAGE>(s));
					for (std::uint16_t i = 0; i < range.Count; ++i, ++k)
					{
						const std::uint16_t pid = pass->parameterIds[k];
						if (pid == SRenderPass::UnboundId)
							continue;
						// Local parameter 3 for stage 1, shader parameter 5, packs to 0x00038005.
						// Global id 2 for stage 0, shader parameter 4, first gives 0x80020004 and
						// is stored as 0x00020004; from then on its place in the third group is
						// what marks it as global.
						const std::uint32_t entry = (static_cast<std::uint32_t>(pid) << 16) | (s << 15) | (range.First + i);
						if (pid & 0x8000)
						{
							// One reference per bound slot: a global bound twice is grabbed twice,
							// and the destructor walks parameterIds the same way to balance it.
							if (globals)
								globals->grabInternal(pid & 0x7FFF);
							groups[2].push_back(entry & 0x7FFFFFFFu);
						}
						else if (pid < parameterCount && isResourceType(r->parameters[pid].Type))
							groups[1].push_back(entry);
						else
							groups[0].push_back(entry);
					}
				}
				std::uint32_t* out = pass->bindings;
				for (const auto& group : groups)
					for (std::uint32_t entry : group)
						*out++ = entry;
				// Unbound slots were skipped above, so the tail gets a fixed filler; the three
				// group counts do not cover it.
				while (out < pass->bindings + n)
					*out++ = 0xFFFFFFFFu;
				pass->localBindingCount = static_cast<std::uint16_t>(groups[0].size());
				pass->resourceBindingCount = static_cast<std::uint16_t>(groups[1].size());
				pass->globalBindingCount = static_cast<std::uint16_t>(groups[2].size());
			}
			pass->renderStateChanged = 1;
			++pass;
		}
	}
	return boost::intrusive_ptr<CMaterialRenderer>(r);
}

// The order matters: dropParameter runs while definitions and values are intact, and
// getTotalPassCount reads the techniques, so these outlive the passes.
CMaterialRenderer::~CMaterialRenderer()
{
	for (std::uint16_t p = 0; p < parameterCount; ++p)
		dropParameter(p);
	CGlobalMaterialParameterManager* globals = driver ? driver->getGlobalMaterialParameterManager() : nullptr;
	const std::uint32_t total = getTotalPassCount();
	for (std::uint32_t i = 0; i < total; ++i)
	{
		SRenderPass& pass = passes[i];
		// UnboundId is ruled out before the bit 15 test, so an unbound slot is not taken for a
		// global id.
		if (globals)
			for (std::uint16_t k = 0; k < pass.parameterCount; ++k)
				if (pass.parameterIds[k] != SRenderPass::UnboundId && (pass.parameterIds[k] & 0x8000))
					globals->dropInternal(pass.parameterIds[k] & 0x7FFF);
		pass.~SRenderPass();
	}
	for (std::uint8_t t = 0; t < techniqueCount; ++t)
		techniques[t].~STechnique();
	for (std::uint16_t p = 0; p < parameterCount; ++p)
		parameters[p].~SShaderParameterDef();
}

void intrusive_ptr_add_ref(const CMaterialRenderer* renderer) { ++const_cast<CMaterialRenderer*>(renderer)->refCount; }

// The object was placed in memory from the raw operator new, so the destructor and operator delete
// are called separately. The count is a plain integer: owners on several threads need their own
// locking.
void intrusive_ptr_release(const CMaterialRenderer* renderer)
{
	CMaterialRenderer* r = const_cast<CMaterialRenderer*>(renderer);
	if (--r->refCount != 0)
		return;
	r->~CMaterialRenderer();
	::operator delete(static_cast<void*>(r));
}

std::uint32_t CMaterialRenderer::getTotalPassCount() const
{
	// Passes lie back to back in technique order: counts of 2, 1 and 3 put the last technique at
	// index 3, and 3 + 3 = 6. Without this test techniqueCount - 1 would wrap to 255.
	if (techniqueCount == 0)
		return 0;
	return getFirstPassIndex(static_cast<std::uint8_t>(techniqueCount - 1)) + techniques[techniqueCount - 1].passCount;
}

std::uint32_t CMaterialRenderer::getFirstPassIndex(std::uint8_t technique) const
{
	return static_cast<std::uint32_t>(techniques[technique].passes - passes);
}

// Passing the last hit plus one as first walks through the parameters of one type.
std::uint16_t CMaterialRenderer::getParameterID(E_SHADER_PARAMETER_TYPE type, std::uint16_t first) const
{
	for (std::uint16_t i = first; i < parameterCount; ++i)
		if (parameters[i].Type == type)
			return i;
	return INVALID_ID;
}

std::uint16_t CMaterialRenderer::getParameterID(const char* text, std::uint16_t first) const
{
	// The text is looked up without being interned, so an unknown name ends the search before a
	// definition is compared.
	const core::SSharedString interned = core::SSharedString::find(text);
	if (interned.empty())
		return INVALID_ID;
	for (std::uint16_t i = first; i < parameterCount; ++i)
		if (parameters[i].Name == interned)
			return i;
	return INVALID_ID;
}

std::uint8_t CMaterialRenderer::getTechniqueID(const char* text) const
{
	const core::SSharedString interned = core::SSharedString::find(text);
	if (interned.empty())
		return 0xFF;
	for (std::uint8_t t = 0; t < techniqueCount; ++t)
		if (techniques[t].name == interned)
			return t;
	return 0xFF;
}

void CMaterialRenderer::setRenderState(std::uint8_t technique, std::uint8_t pass,
									   const detail::renderpass::SRenderState& state)
{
	// A technique or pass out of range is ignored silently.
	if (technique >= techniqueCount || pass >= techniques[technique].passCount)
		return;
	SRenderPass& target = techniques[technique].passes[pass];
	if (target.renderState == state)
		return;
	target.renderState = state;
	target.renderStateChanged = 1;
}

std::uint16_t CMaterialRenderer::getBindedLightCount(std::uint8_t technique, std::uint8_t pass) const
{
	if (technique >= techniqueCount || pass >= techniques[technique].passCount)
		return 0;
	const SRenderPass& p = techniques[technique].passes[pass];
	if (!p.parameterIds)
		return 0;
	// Several aspects of one light can be bound to the same parameter id, and the set counts them
	// once: ids 4, 4 and 7 give 2. Lights bound as globals are left out.
	std::set<std::uint16_t> lights;
	for (std::uint16_t k = 0; k < p.parameterCount; ++k)
	{
		const std::uint16_t pid = p.parameterIds[k];
		if (!(pid & 0x8000) && pid < parameterCount && parameters[pid].Type == ESPT_LIGHT)
			lights.insert(pid);
	}
	return static_cast<std::uint16_t>(lights.size());
}

} // namespace video
} // namespace lumora
