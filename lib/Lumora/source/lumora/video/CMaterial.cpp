/*
 * Builds materials as single memory blocks and orders or matches them by what their passes would
 * draw with. The object is followed by its parameter values and then by one 32-bit hash per
 * technique, with the renderer supplying the sizes, definitions and defaults. Value slots can hold
 * counted references, so code that overwrites them drops the old ones first and grabs the new ones
 * afterwards. Hashes are refreshed lazily from dirty masks and serve as a quick rejection before
 * the full comparison of shaders, render states and parameters.
 */
#include "lumora/video/CMaterial.h"

#include <cstring>
#include <new>

#include "lumora/core/ProcessBuffer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{

namespace
{
using Inspection = detail::SShaderParameterTypeInspection;

// Rounds up to a multiple of alignment, which must not be zero: 13 with alignment 8 gives 20 / 8 *
// 8 = 16.
std::size_t alignUp(std::size_t offset, std::size_t alignment) { return (offset + alignment - 1) / alignment * alignment; }

// Folds the low 16 bits of the shader id into one byte: 0x1234 gives 0x34 ^ 0x12 = 0x26. A pass
// without a shader counts as id 0.
std::uint8_t shaderByte(const SRenderPass& pass)
{
	const std::uint32_t s = pass.shader ? pass.shader->getId() : 0;
	return static_cast<std::uint8_t>((s ^ (s >> 8)) & 0xFF);
}

// The 68 bytes a float4x4 element hashes and compares as.
const std::uint8_t* matrixBytes(const core::CMatrix4<float>* record)
{
	// A slot without a record stands for the identity matrix, so callers need no null case.
	return reinterpret_cast<const std::uint8_t*>(record ? record : &core::IdentityMatrix);
}
constexpr std::size_t kMatrixBytes = sizeof(core::CMatrix4<float>);
static_assert(kMatrixBytes == 68, "a matrix record is 16 floats, the flag and 3 zero bytes");

// Order-dependent running hash that wraps at the width of Acc: from 0, the bytes 1 and 2 give 1
// and then 1 * 13 + 2 = 15.
template <class Acc>
void feed(Acc& acc, const std::uint8_t* bytes, std::size_t count)
{
	for (std::size_t i = 0; i < count; ++i)
		acc = static_cast<Acc>(acc * 13u + bytes[i]);
}

// The passes both techniques have, at most the asked count (0 for a technique that does not exist).
std::uint8_t commonPassCount(const CMaterialRenderer& a, std::uint8_t ta, const CMaterialRenderer& b, std::uint8_t tb,
							 std::uint8_t asked)
{
	if (ta >= a.getTechniqueCount() || tb >= b.getTechniqueCount())
		return 0;
	std::uint8_t n = asked;
	if (a.getTechnique(ta).passCount < n)
		n = a.getTechnique(ta).passCount;
	if (b.getTechnique(tb).passCount < n)
		n = b.getTechnique(tb).passCount;
	return n;
}

// Ids with the top bit set do not index the material's own values, so callers skip them.
bool isLocal(std::uint16_t id) { return (id & 0x8000) == 0; }

// Walks the bound parameter ids of two passes in step, calling f(def, thisId, otherId) for each
// pair of local ids; f answers false to stop.
template <class F>
void walkPair(const SRenderPass& a, const SRenderPass& b, F&& f)
{
	// Pairs are matched by position, not by id or name. Positions beyond the shorter list are not
	// visited, and a position where either id is non-local is passed over.
	const std::uint16_t n = a.parameterCount < b.parameterCount ? a.parameterCount : b.parameterCount;
	for (std::uint16_t k = 0; k < n; ++k)
		if (isLocal(a.parameterIds[k]) && isLocal(b.parameterIds[k]))
			if (!f(a.parameterIds[k], b.parameterIds[k]))
				return;
}
} // namespace

// Must match the offsets the constructor computes. If the object took 96 bytes, 10 value bytes
// would end at 106, the hashes would start at 108, and three techniques would make 120.
std::size_t CMaterial::blockSize(const CMaterialRenderer& r)
{
	const std::size_t values = alignUp(sizeof(CMaterial), 8);
	const std::size_t hashes = alignUp(values + r.getValueSize(), 4);
	return hashes + 4u * r.getTechniqueCount();
}

CMaterial::CMaterial(const boost::intrusive_ptr<CMaterialRenderer>& r, const char* text,
					 const SStateWithoutRenderState& s, const std::uint8_t* sourceValues, std::uint8_t* block)
	: renderer(r), state(s), name(text)
{
	values = block + alignUp(sizeof(CMaterial), 8);
	hashCodes = reinterpret_cast<std::uint32_t*>(block + alignUp(alignUp(sizeof(CMaterial), 8) + r->getValueSize(), 4));
	if (r->getParameterCount() != 0)
	{
		// A raw copy duplicates reference slots without counting them; grabParameters then takes
		// this material's own share, which the destructor drops.
		std::memcpy(values, sourceValues, r->getValueSize());
		grabParameters();
	}
	// Only the shader byte, bits 24 to 31, is set here; updateHashCode fills in the lower bits.
	// Each technique must have at least one pass, because passes[0] is read unchecked.
	for (std::uint8_t t = 0; t < r->getTechniqueCount(); ++t)
		hashCodes[t] = static_cast<std::uint32_t>(shaderByte(r->getTechnique(t).passes[0])) << 24;
}

CMaterial::~CMaterial()
{
	// The renderer's definitions are still needed here; the renderer member itself is released
	// only after this body ends.
	for (std::uint16_t p = 0; p < renderer->getParameterCount(); ++p)
		dropParameter(p);
	if (IVideoDriver* driver = renderer->getDriver())
		driver->onMaterialDestroyed(this);
}

boost::intrusive_ptr<CMaterial> CMaterial::allocate(const boost::intrusive_ptr<CMaterialRenderer>& renderer,
													const char* name, std::uint8_t)
{
	if (!renderer)
		return nullptr;
	// The nothrow form reports exhaustion as null, which the check below turns into an empty
	// pointer.
	void* block = ::operator new(blockSize(*renderer), std::nothrow);
	if (!block)
		return nullptr;
	CMaterial* m = new (block) CMaterial(renderer, name, SStateWithoutRenderState(), renderer->getDefaultValues(),
										 static_cast<std::uint8_t*>(block));
	return boost::intrusive_ptr<CMaterial>(m);
}

// The block must hold blockSize bytes and be aligned for a CMaterial. The constructor copies this
// material's current values and grabs their references, so both materials can be destroyed
// independently.
CMaterial* CMaterial::constructCopy(void* block, const char* newName) const
{
	// The name is copied as a shared string before the new one is interned, so a null name keeps ours.
	CMaterial* copy = new (block) CMaterial(renderer, nullptr, state, values, static_cast<std::uint8_t*>(block));
	copy->name = newName != nullptr ? core::SSharedString(newName) : name;
	return copy;
}

boost::intrusive_ptr<CMaterial> CMaterial::clone(const char* newName) const
{
	void* block = ::operator new(blockSize(*renderer), std::nothrow);
	if (!block)
		return nullptr;
	return boost::intrusive_ptr<CMaterial>(constructCopy(block, newName));
}

CMaterial* CMaterial::cloneHeap(const char* newName) const
{
	// Heap blocks are only 4-byte aligned; the material needs 8, so the block is padded and the
	// padding recorded just before the material.
	std::uint8_t* block = static_cast<std::uint8_t*>(core::allocProcessBuffer(blockSize(*renderer) + 8));
	if (!block)
		return nullptr;
	// Adding 4 before aligning leaves room for the padding count. A block at 0x1000 starts the
	// material at 0x1008 with padding 8, and one at 0x1004 also at 0x1008 with padding 4, so the 8
	// extra bytes suffice.
	std::uint8_t* start = reinterpret_cast<std::uint8_t*>(alignUp(reinterpret_cast<std::uintptr_t>(block) + 4, 8));
	const std::uint32_t padding = static_cast<std::uint32_t>(start - block);
	std::memcpy(start - 4, &padding, 4);
	return constructCopy(start, newName);
}

// Counterpart of cloneHeap only: a material from allocate or clone has no padding count in front
// of it.
void CMaterial::destroyHeap(CMaterial* material)
{
	if (!material)
		return;
	std::uint8_t* start = reinterpret_cast<std::uint8_t*>(material);
	std::uint32_t padding;
	// Read before destruction, as the block's real start can only be found through this count.
	std::memcpy(&padding, start - 4, 4);
	material->~CMaterial();
	core::releaseProcessBuffer(start - padding);
}

void intrusive_ptr_add_ref(const CMaterial* material) { ++const_cast<CMaterial*>(material)->refCount; }

// The last release destroys the object by hand and then frees the raw block, matching the
// placement new in allocate and clone. A cloneHeap material must not end here, since its address
// is not the start of its allocation.
void intrusive_ptr_release(const CMaterial* material)
{
	CMaterial* m = const_cast<CMaterial*>(material);
	if (--m->refCount != 0)
		return;
	m->~CMaterial();
	::operator delete(static_cast<void*>(m));
}

void CMaterial::reset(const detail::material::SRenderState&)
{
	state = SStateWithoutRenderState();
	// The old references have to go before memcpy overwrites the slots; afterwards they could no
	// longer be found to drop.
	for (std::uint16_t p = 0; p < renderer->getParameterCount(); ++p)
		dropParameter(p);
	std::memcpy(values, renderer->getDefaultValues(), renderer->getValueSize());
	grabParameters();
}

// Translates the material's own technique through the driver's current map, falling back to it
// unchanged when a table is absent. With a map entry of 4 and technique 2, the answer is table[6].
std::uint8_t CMaterial::getTechnique() const
{
	const std::uint8_t t = state.technique;
	IVideoDriver* driver = renderer->getDriver();
	if (!driver || !driver->getTechniqueMap() || !driver->getMaterialRendererManager())
		return t;
	const std::uint8_t* table = driver->getMaterialRendererManager()->getTechniqueMapTable(renderer->getId());
	if (!table)
		return t;
	return table[driver->getTechniqueMap()[state.techniqueMapIndex] + t];
}

// Hashes the first pass only, with textures and plain values accumulated separately so each gets
// its own bit field.
void CMaterial::updateParametersHashCode(std::uint8_t technique) const
{
	if (technique >= renderer->getTechniqueCount())
		return;
	const SRenderPass& pass = renderer->getTechnique(technique).passes[0];
	std::uint8_t v = 0;
	std::uint32_t tex = 0;
	for (std::uint16_t k = 0; k < pass.parameterCount; ++k)
	{
		const std::uint16_t id = pass.parameterIds[k];
		if (!isLocal(id) || id >= renderer->getParameterCount())
			continue;
		const SShaderParameterDef& def = renderer->getParameterDef(id);
		// Bone matrices and weight masks stay out of the hash; differences in them are left to
		// areParametersEqual.
		if (def.Type == ESPT_BONE_MATRICES || def.Type == ESPT_WEIGHT_MASK || def.ValueType >= ESPVT_COUNT)
			continue;
		const std::uint8_t size = Inspection::ValueTypeSize[def.ValueType];
		const std::uint8_t* at = values + def.Index;
		// Feeds the stored reference bytes, so the hash follows which texture is bound, not its
		// pixels.
		if (def.Type == ESPT_TEXTURE)
			feed(tex, at, static_cast<std::size_t>(size) * def.ArraySize);
		else if (def.ValueType == ESPVT_FLOAT4X4)
			for (std::uint32_t e = 0; e < def.ArraySize; ++e)
				feed(v, matrixBytes(detail::materialparameters::getMatrixRecord(def, values, e)), kMatrixBytes);
		else
			feed(v, at, static_cast<std::size_t>(size) * def.ArraySize);
	}
	std::uint32_t& hash = hashCodes[technique];
	// Textures take bits 12 to 23 and values bits 0 to 7, while the mask keeps the shader byte and
	// the blend bits. A tex of 0x12345 contributes 0x345000.
	hash = ((tex << 12) & 0xFFF000u) | (v & 0xFFu) | (hash & 0xFF000F00u);
}

void CMaterial::updateHashCode(std::uint8_t technique) const
{
	// The early return leaves the dirty bit set, so the hash is still regarded as stale.
	const std::uint8_t current = getTechnique();
	if (technique >= renderer->getTechniqueCount() || current >= renderer->getTechniqueCount())
		return;
	// The active technique decides this, not the one being hashed. Materials that both carry
	// NotHashed pass the hash test and are settled by the full comparison.
	if (renderer->getTechnique(current).passCount >= 2)
		hashCodes[technique] = NotHashed;
	else
	{
		if (state.parametersDirtyMask & (1u << technique))
			updateParametersHashCode(technique);
		const STechnique& t = renderer->getTechnique(technique);
		if (t.passCount >= 2 || t.passes[0].renderStateChanged)
		{
			// The low four bits of the state word go to bits 8 to 11: a word ending in 0x35 stores
			// 0x500.
			const std::uint32_t blend = t.passes[0].renderState.getWord0() & 0xF;
			hashCodes[technique] = (hashCodes[technique] & ~0xF00u) | (blend << 8);
		}
	}
	state.hashDirtyMask &= static_cast<std::uint8_t>(~(1u << technique));
}

// A "sorts before" test with keys in falling priority: shader id, textures, low render state byte,
// then other values. Full ties answer false in both directions. Each pass is settled before the
// next is looked at.
bool CMaterial::compare(std::uint8_t technique, std::uint8_t passCount, const CMaterial& other,
						std::uint8_t otherTechnique) const
{
	passCount = commonPassCount(*renderer, technique, *other.renderer, otherTechnique, passCount);
	for (std::uint8_t p = 0; p < passCount; ++p)
	{
		const SRenderPass& a = renderer->getTechnique(technique).passes[p];
		const SRenderPass& b = other.renderer->getTechnique(otherTechnique).passes[p];
		const std::uint16_t sa = a.shader ? a.shader->getId() : 0;
		const std::uint16_t sb = b.shader ? b.shader->getId() : 0;
		if (sa != sb)
			return sa < sb;
		// Holds the first value difference while the walk goes on, because a texture found later
		// in the same pass still outranks it.
		int recorded = 0;
		int textureOrder = 0; // -1: this first, 1: other first
		walkPair(a, b, [&](std::uint16_t ia, std::uint16_t ib) {
			if (ia >= renderer->getParameterCount() || ib >= other.renderer->getParameterCount())
				return true;
			const SShaderParameterDef& da = renderer->getParameterDef(ia);
			const SShaderParameterDef& db = other.renderer->getParameterDef(ib);
			if (da.Type == ESPT_TEXTURE)
			{
				const std::uint32_t n = da.ArraySize < db.ArraySize ? da.ArraySize : db.ArraySize;
				for (std::uint32_t e = 0; e < n; ++e)
				{
					// Textures are ordered by address, which groups equal ones together but gives
					// no order that is stable between runs.
					const auto ta = reinterpret_cast<std::uintptr_t>(detail::materialparameters::getReference(da, values, e));
					const auto tb =
						reinterpret_cast<std::uintptr_t>(detail::materialparameters::getReference(db, other.values, e));
					if (ta != tb)
					{
						textureOrder = ta < tb ? -1 : 1;
						return false;
					}
				}
				return true;
			}
			// Once a difference is recorded, later values cannot change it; only textures still
			// matter.
			if (recorded != 0 || da.ValueType != db.ValueType || da.ValueType >= ESPVT_COUNT)
				return true;
			if (da.ValueType == ESPVT_FLOAT4X4)
			{
				const std::uint32_t n = da.ArraySize < db.ArraySize ? da.ArraySize : db.ArraySize;
				for (std::uint32_t e = 0; e < n && recorded == 0; ++e)
					recorded = std::memcmp(matrixBytes(detail::materialparameters::getMatrixRecord(da, values, e)),
										   matrixBytes(detail::materialparameters::getMatrixRecord(db, other.values, e)),
										   kMatrixBytes);
				return true;
			}
			// Arrays of different length are compared over their common elements only.
			const std::uint32_t n = da.ArraySize < db.ArraySize ? da.ArraySize : db.ArraySize;
			recorded = std::memcmp(values + da.Index, other.values + db.Index,
								   static_cast<std::size_t>(Inspection::ValueTypeSize[da.ValueType]) * n);
			return true;
		});
		if (textureOrder != 0)
			return textureOrder < 0;
		const std::uint32_t ba = a.renderState.getWord0() & 0xFF;
		const std::uint32_t bb = b.renderState.getWord0() & 0xFF;
		if (ba != bb)
			return ba < bb;
		if (recorded != 0)
			return recorded < 0;
	}
	return false;
}

bool CMaterial::isEquivalent(std::uint8_t technique, const CMaterial& other, std::uint8_t otherTechnique) const
{
	if (technique >= renderer->getTechniqueCount() || otherTechnique >= other.renderer->getTechniqueCount())
		return false;
	// For techniques 0 to 7 a stale hash is recomputed first, so outdated bits do not reject a
	// match.
	if (technique < 8 && (state.hashDirtyMask & (1u << technique)))
		updateHashCode(technique);
	if (otherTechnique < 8 && (other.state.hashDirtyMask & (1u << otherTechnique)))
		other.updateHashCode(otherTechnique);
	// Different hashes end the test cheaply. Equal ones prove nothing, as all plain values share 8
	// bits, so the checks below still run.
	if (hashCodes[technique] != other.hashCodes[otherTechnique])
		return false;
	const STechnique& a = renderer->getTechnique(technique);
	const STechnique& b = other.renderer->getTechnique(otherTechnique);
	if (a.passCount != b.passCount)
		return false;
	for (std::uint8_t p = 0; p < a.passCount; ++p)
		if (a.passes[p].shader != b.passes[p].shader || a.passes[p].renderState != b.passes[p].renderState)
			return false;
	return areParametersEqual(technique, a.passCount, other, otherTechnique);
}

bool CMaterial::areParametersEqual(std::uint8_t technique, std::uint8_t passCount, const CMaterial& other,
								   std::uint8_t otherTechnique) const
{
	// With no common pass, as for a technique out of range, the loop is skipped and the answer is
	// true; isEquivalent rules such techniques out beforehand.
	passCount = commonPassCount(*renderer, technique, *other.renderer, otherTechnique, passCount);
	bool equal = true;
	for (std::uint8_t p = 0; p < passCount && equal; ++p)
	{
		const SRenderPass& a = renderer->getTechnique(technique).passes[p];
		const SRenderPass& b = other.renderer->getTechnique(otherTechnique).passes[p];
		walkPair(a, b, [&](std::uint16_t ia, std::uint16_t ib) {
			if (ia >= renderer->getParameterCount() || ib >= other.renderer->getParameterCount())
				return true;
			const SShaderParameterDef& da = renderer->getParameterDef(ia);
			const SShaderParameterDef& db = other.renderer->getParameterDef(ib);
			// Unlike compare, a differing type or array length already means unequal here.
			if (da.ValueType != db.ValueType || da.ArraySize != db.ArraySize || da.ValueType >= ESPVT_COUNT)
			{
				equal = false;
				return false;
			}
			if (da.ValueType == ESPVT_FLOAT4X4)
			{
				for (std::uint32_t e = 0; e < da.ArraySize && equal; ++e)
				{
					const core::CMatrix4<float>* ma = detail::materialparameters::getMatrixRecord(da, values, e);
					const core::CMatrix4<float>* mb = detail::materialparameters::getMatrixRecord(db, other.values, e);
					const core::CMatrix4<float>& ra = ma ? *ma : core::IdentityMatrix;
					const core::CMatrix4<float>& rb = mb ? *mb : core::IdentityMatrix;
					// Two flagged identities match without their floats being read.
					if (ra.getIdentityFlag() && rb.getIdentityFlag())
						continue;
					// Compares the 64 bytes of floats bit by bit, leaving out the flag; 0.0 and
					// -0.0 therefore count as different.
					equal = std::memcmp(ra.pointer(), rb.pointer(), 16 * sizeof(float)) == 0;
				}
				return equal;
			}
			equal = std::memcmp(values + da.Index, other.values + db.Index,
								static_cast<std::size_t>(Inspection::ValueTypeSize[da.ValueType]) * da.ArraySize) == 0;
			return equal;
		});
	}
	return equal;
}

} // namespace video
} // namespace lumora
