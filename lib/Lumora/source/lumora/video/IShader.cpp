/*
 * Looks up shader parameters, writes and reads the shader's tables as attributes, and shares batch
 * bakers among shaders through BakerMap. A shader takes its baker from the map's slot for its
 * driver and key and holds its own reference beside the map's. Deserializing fills tables that
 * already exist, so the subclass must have built them first.
 */
#include "lumora/video/IShader.h"

#include <cstdio>

#include "lumora/io/IAttributes.h"
#include "lumora/video/CGenericBaker.h"
#include "lumora/video/EShaderParameterValueType.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{

std::map<video::SBakerKey, video::IBatchBaker*> BakerMap;

namespace video
{
namespace
{
const char* stageGroupName(unsigned int stage) { return stage == 0 ? "Stage 0" : "Stage 1"; }

void releaseRegisteredBaker(IBatchBaker* baker)
{
	// Every baker made here is a generic one or derives from it.
	static_cast<CGenericBaker*>(baker)->releaseBatchMaterial();
	// Gives up the map's reference. It comes last because it may destroy the baker, whose material
	// has to be released before that.
	baker->drop();
}
} // namespace

void releaseAllBatchBakers()
{
	for (auto& entry : BakerMap)
		releaseRegisteredBaker(entry.second);
	BakerMap.clear();
}

void releaseBatchBakersOf(const IVideoDriver* driver)
{
	// Pairs sort by driver first, so one driver's entries lie together, and key 0, the lowest
	// unsigned value, finds the first of them.
	auto it = BakerMap.lower_bound(SBakerKey(driver, 0));
	while (it != BakerMap.end() && it->first.first == driver)
	{
		releaseRegisteredBaker(it->second);
		it = BakerMap.erase(it);
	}
}

IShader::IShader(unsigned short id, const char* name, IVideoDriver* driver)
	: Driver(driver), Name(name != nullptr ? name : ""), Id(id)
{
	ReferenceCounter = 0;
}

IShader::~IShader()
{
	// Null once detachDriver has run, so a shader that outlives its driver does not call into it.
	if (Driver != nullptr)
		Driver->onShaderDestroyed(this);
	BatchBaker.reset();
}

// To walk through several definitions of one type, pass the last result plus one as first; a first
// at or past Count finds nothing.
unsigned short IShader::getParameterID(E_SHADER_PARAMETER_TYPE type, E_SHADER_STAGE stage, unsigned short first) const
{
	const SStage& s = Stages[stage];
	for (unsigned int i = first; i < s.Count; ++i)
		if (s.Parameters[i].Type == type)
			return static_cast<unsigned short>(i);
	return INVALID_ID;
}

unsigned short IShader::getParameterID(const char* name, E_SHADER_STAGE stage, unsigned short first) const
{
	const core::SSharedString interned = core::SSharedString::find(name);
	if (interned.empty())
		return INVALID_ID;
	const SStage& s = Stages[stage];
	for (unsigned int i = first; i < s.Count; ++i)
		if (s.Parameters[i].Name == interned)
			return static_cast<unsigned short>(i);
	return INVALID_ID;
}

// A missing key is inserted with a null baker. The caller must fill the slot through the returned
// reference, as the release functions use every entry without a null check.
IBatchBaker*& IShader::bakerSlot(std::uint32_t key) const { return BakerMap[SBakerKey(Driver, key)]; }

void IShader::initBatchBaker(std::uint32_t key) const
{
	IBatchBaker*& slot = bakerSlot(key);
	if (slot == nullptr)
		slot = new CGenericBaker(this);
	// The assignment counts a reference for this shader on top of the map's, so the baker survives
	// for it when the map lets go. A later shader with the same key gets the baker built with the
	// first one.
	BatchBaker = slot;
}

void IShader::serializeAttributes(io::IAttributes* out) const
{
	out->addString("Name", Name.c_str(), true);
	out->push("Vertex Attributes");
	for (unsigned int i = 0; i < VertexAttributeCount; ++i)
	{
		out->push(VertexAttributes[i].Name.c_str());
		// The null pointer carries no data; its type selects the overload that returns this enum's
		// names.
		out->addEnum("Type", VertexAttributes[i].Type, getStringsInternal(static_cast<E_VERTEX_ATTRIBUTE*>(nullptr)), false);
		out->addInt("Index", VertexAttributes[i].Index, false);
		out->pop();
	}
	out->pop();
	out->addInt("VertexAttributeMask", static_cast<std::int32_t>(VertexAttributeMask), true);
	for (unsigned int stage = 0; stage < 2; ++stage)
	{
		// The nesting of stage, "Parameters" and parameter name must stay the same as in
		// deserializeAttributes, which enters the groups by these names.
		const SStage& s = Stages[stage];
		out->push(stageGroupName(stage));
		out->addInt("ParameterCount", s.Count, true);
		out->push("Parameters");
		for (unsigned int i = 0; i < s.Count; ++i)
		{
			const SShaderParameterDef& def = s.Parameters[i];
			out->push(def.Name.c_str());
			out->addEnum("Type", def.Type, getStringsInternal(static_cast<E_SHADER_PARAMETER_TYPE*>(nullptr)), false);
			out->addEnum("ValueType", def.ValueType,
						 getStringsInternal(static_cast<E_SHADER_PARAMETER_VALUE_TYPE*>(nullptr)), true);
			out->addInt("SubID", def.SubID, false);
			out->addInt("ArraySize", static_cast<std::int32_t>(def.ArraySize), true);
			out->addInt("Index", static_cast<std::int32_t>(def.Index), true);
			out->pop();
		}
		out->pop();
		out->pop();
	}
}

// ValueType, ArraySize, Index and ParameterCount are not read back: they keep what the existing
// tables hold, and the tables' own counts drive the loops.
void IShader::deserializeAttributes(io::IAttributes* in)
{
	Name = in->getString("Name");
	in->push("Vertex Attributes");
	std::uint32_t mask = 0;
	for (unsigned int i = 0; i < VertexAttributeCount; ++i)
	{
		SShaderVertexAttributeDef& attribute = VertexAttributes[i];
		in->push(attribute.Name.c_str());
		const std::int32_t type = in->getEnum("Type", getStringsInternal(static_cast<E_VERTEX_ATTRIBUTE*>(nullptr)));
		attribute.Type = static_cast<std::uint16_t>(type);
		attribute.Index = static_cast<std::uint16_t>(in->getInt("Index"));
		// Type 5 sets bit 5 (0x20). A type such as -1 or 32 adds no bit, since shifting a 32-bit
		// value by it would be undefined.
		if (type >= 0 && type < 32)
			mask |= 1u << type;
		in->pop();
	}
	in->pop();
	VertexAttributeMask = mask;
	for (unsigned int stage = 0; stage < 2; ++stage)
	{
		SStage& s = Stages[stage];
		in->push(stageGroupName(stage));
		if (s.Parameters != nullptr)
		{
			in->push("Parameters");
			for (unsigned int i = 0; i < s.Count; ++i)
			{
				SShaderParameterDef& def = s.Parameters[i];
				in->push(def.Name.c_str());
				def.Type = static_cast<std::uint16_t>(
					in->getEnum("Type", getStringsInternal(static_cast<E_SHADER_PARAMETER_TYPE*>(nullptr))));
				// Keeps the low byte only: 300 is stored as 44.
				def.SubID = static_cast<std::uint8_t>(in->getInt("SubID") & 0xFF);
				in->pop();
			}
			in->pop();
		}
		in->pop();
	}
	// Replaces the mask gathered from the attribute types, so the serialized value decides.
	VertexAttributeMask = static_cast<std::uint32_t>(in->getInt("VertexAttributeMask"));
}

} // namespace video
} // namespace lumora
