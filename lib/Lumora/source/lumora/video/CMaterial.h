#ifndef LUMORA_VIDEO_CMATERIAL_H
#define LUMORA_VIDEO_CMATERIAL_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SSharedString.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/IMaterialParameters.h"
#include "lumora/video/RenderStateEnums.h"

namespace lumora
{
namespace video
{

//! One instance of a material renderer: the renderer, the current technique and a value for
//! every parameter the renderer defines, plus one 32-bit hash code per technique that sorting
//! and batching compare before any value. Header, values and hash codes live in one block sized
//! by the renderer; counted from 0, the last release destroys and frees it.
class CMaterial : public detail::IMaterialParameters<CMaterial, CMaterial>
{
public:
	//! Technique and the two dirty masks (bit t: technique t).
	struct SStateWithoutRenderState
	{
		std::uint8_t technique = 0;
		std::uint8_t parametersDirtyMask = 0xFF; // values changed since the driver committed t
		std::uint8_t hashDirtyMask = 0xFF;       // hash code of t is stale
		std::uint8_t techniqueMapIndex = 0;      // row of the driver's technique map
	};

	//! Hash code of a technique drawn in two or more passes: such techniques are not hashed.
	static constexpr std::uint32_t NotHashed = 0xFFFFFFFFu;

	//! A new material with the renderer's defaults, technique 0, everything dirty; null when the
	//! renderer is null or the block cannot be allocated.
	static boost::intrusive_ptr<CMaterial> allocate(const boost::intrusive_ptr<CMaterialRenderer>& renderer,
													const char* name = nullptr, std::uint8_t unused = 0);
	//! A copy with this material's state and values; a null name keeps this one's name.
	boost::intrusive_ptr<CMaterial> clone(const char* name = nullptr) const;
	//! The same copy in a process-buffer block, not counted: destroy it with destroyHeap. Null
	//! when the heap refuses the block.
	CMaterial* cloneHeap(const char* name = nullptr) const;
	//! Destroys a cloneHeap copy and gives its block back to the process-buffer heap.
	static void destroyHeap(CMaterial* material);

	//! Back to the renderer's defaults and technique 0, everything dirty.
	void reset(const detail::material::SRenderState& unused = detail::material::SRenderState());

	//! The technique to draw with, after the driver's technique map when one is installed.
	std::uint8_t getTechnique() const;
	//! Selects the current technique (marks nothing dirty: each technique has its own bits).
	void setTechnique(std::uint8_t technique) { state.technique = technique; }
	void setTechniqueMapIndex(std::uint8_t index) { state.techniqueMapIndex = index; }

	//! Recomputes the value and texture bits of hash code t.
	void updateParametersHashCode(std::uint8_t technique) const;
	//! Refreshes hash code t and clears its stale bit (callers pass the current technique).
	void updateHashCode(std::uint8_t technique) const;
	std::uint32_t getHashCode(std::uint8_t technique) const { return hashCodes[technique]; }

	//! Strict ordering of this material's technique over the first passCount passes.
	bool compare(std::uint8_t technique, std::uint8_t passCount, const CMaterial& other,
				 std::uint8_t otherTechnique) const;
	//! Whether this material's technique draws like the other's: equal hash codes (refreshed
	//! when stale), pass counts, pass shaders and render states, then equal bound values.
	bool isEquivalent(std::uint8_t technique, const CMaterial& other, std::uint8_t otherTechnique) const;
	//! Whether the bound values of those passes are equal.
	bool areParametersEqual(std::uint8_t technique, std::uint8_t passCount, const CMaterial& other,
							std::uint8_t otherTechnique) const;

	const boost::intrusive_ptr<CMaterialRenderer>& getMaterialRenderer() const { return renderer; }
	const core::SSharedString& getName() const { return name; }
	const SStateWithoutRenderState& getState() const { return state; }
	//! The driver clears the committed technique's bit.
	void clearParametersDirty(std::uint8_t technique) const { state.parametersDirtyMask &= ~(1u << technique); }
	std::int32_t getReferenceCount() const { return refCount; }

	// The owner side of the parameter family.
	const SShaderParameterDef* getParameterDefinitions() const { return renderer->getParameterDefs(); }
	std::uint16_t getParameterDefinitionCount() const { return renderer->getParameterCount(); }
	std::uint8_t* getParameterValues() const { return values; }
	void onParametersChanged()
	{
		state.parametersDirtyMask = 0xFF;
		state.hashDirtyMask = 0xFF;
	}

	std::int32_t refCount = 0;

private:
	friend void intrusive_ptr_release(const CMaterial* material);

	CMaterial(const boost::intrusive_ptr<CMaterialRenderer>& renderer, const char* name,
			  const SStateWithoutRenderState& state, const std::uint8_t* sourceValues, std::uint8_t* block);
	~CMaterial();

	//! Bytes a material of the renderer takes.
	static std::size_t blockSize(const CMaterialRenderer& renderer);
	//! Constructs a copy of this material in a block of blockSize bytes.
	CMaterial* constructCopy(void* block, const char* newName) const;

	boost::intrusive_ptr<CMaterialRenderer> renderer;
	mutable SStateWithoutRenderState state;
	std::uint32_t* hashCodes;
	core::SSharedString name;
	std::uint8_t* values;
};

void intrusive_ptr_add_ref(const CMaterial* material);
void intrusive_ptr_release(const CMaterial* material);

} // namespace video
} // namespace lumora

#endif
