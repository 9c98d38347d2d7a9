/*
 * Maps parameter names to typed pointers, so that values living in ordinary members can be set and
 * found by name. Constructors register the storage, writeParameter checks type and access before
 * copying a value in, and findStorage hands out the address. The table keeps only addresses, so
 * registered storage must stay in place as long as the entry is used.
 */
#include "particlesystem/include/IParticleContext.h"

#include <cstring>

#include "lumora/core/ParameterKey.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/IBuffer.h"

namespace lumora
{
namespace ps
{
namespace
{

// Indexed by E_PS_PARAMETER_TYPE, so the order must follow the enum. The null at the end lets
// callers walk the list without a count.
const char* const kTypeNames[] = {"none",    "float",     "s32",  "bool",   "vector",   "matrix", "box",
                                  "pointer", "animation", "mesh", "buffer", "material", nullptr};
// Catches a missing or extra name, but not two names in the wrong order.
static_assert(sizeof(kTypeNames) / sizeof(kTypeNames[0]) == EPSPT_COUNT + 1);

// Covers only types that may be copied byte by byte. Buffers and materials fall to 0 because
// writeParameter assigns them itself.
std::size_t getPlainSize(E_PS_PARAMETER_TYPE type)
{
	switch (type)
	{
	case EPSPT_FLOAT: return sizeof(float);
	case EPSPT_S32: return sizeof(std::int32_t);
	case EPSPT_BOOL: return sizeof(bool);
	case EPSPT_VECTOR: return sizeof(core::vector3d<float>);
	case EPSPT_MATRIX: return sizeof(core::CMatrix4<float>);
	case EPSPT_BOX: return sizeof(core::aabbox3d<float>);
	case EPSPT_POINTER: return sizeof(const void*);
	case EPSPT_ANIMATION: return sizeof(const collada::SAnimation*);
	case EPSPT_MESH: return sizeof(const SRenderData*);
	default: return 0;
	}
}

} // namespace

const char* const* getStringsInternal(E_PS_PARAMETER_TYPE*)
{
	return kTypeNames;
}

IParticleContext::IParticleContext()
{
	registerParameter("AnimationDatabase", EPSPT_POINTER, &AnimationDatabase);
}

IParticleContext::~IParticleContext() = default;

IParticleContext::SParameter& IParticleContext::getParameterEntry(std::uint32_t key)
{
	return Parameters[key];
}

void IParticleContext::registerParameter(const char* name, E_PS_PARAMETER_TYPE type, void* storage, bool readOnly)
{
	SParameter& entry = Parameters[core::getParameterKey(name)];
	entry.Storage = storage;
	entry.Type = type;
	entry.ReadOnly = readOnly;
}

bool IParticleContext::writeParameter(const char* name, E_PS_PARAMETER_TYPE type, const void* value)
{
	SParameter& entry = Parameters[core::getParameterKey(name)];
	if (!entry.Storage)
		return false;
	if (entry.ReadOnly || entry.Type != type)
	{
		os::Printer::logf(ELL_WARNING, "Particle parameter \"%s\" not set: it %s", name ? name : "",
		                  entry.ReadOnly ? "is computed by the system" : "holds another type of value");
		return false;
	}
	switch (type)
	{
	// Assigning through intrusive_ptr keeps the reference counts right, which a byte copy would
	// not. The value must point to an intrusive_ptr, not to the buffer itself.
	case EPSPT_BUFFER:
		*static_cast<boost::intrusive_ptr<video::IBuffer>*>(entry.Storage) =
			*static_cast<const boost::intrusive_ptr<video::IBuffer>*>(value);
		return true;
	case EPSPT_MATERIAL:
		*static_cast<boost::intrusive_ptr<video::CMaterial>*>(entry.Storage) =
			*static_cast<const boost::intrusive_ptr<video::CMaterial>*>(value);
		return true;
	default: std::memcpy(entry.Storage, value, getPlainSize(type)); return true;
	}
}

void* IParticleContext::findStorage(const char* name, E_PS_PARAMETER_TYPE type) const
{
	// Uses find, so a lookup never adds an entry. Read-only entries are returned as well.
	const auto found = Parameters.find(core::getParameterKey(name));
	if (found == Parameters.end() || found->second.Type != type)
		return nullptr;
	return found->second.Storage;
}

} // namespace ps
} // namespace lumora
