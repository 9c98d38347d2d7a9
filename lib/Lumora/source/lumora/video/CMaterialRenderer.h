#ifndef LUMORA_VIDEO_CMATERIALRENDERER_H
#define LUMORA_VIDEO_CMATERIALRENDERER_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SSharedString.h"
#include "lumora/video/IMaterialParameters.h"
#include "lumora/video/IShader.h"
#include "lumora/video/RenderStateEnums.h"
#include "lumora/video/SShaderParameterDef.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
struct SRenderPass;

//! One technique of a renderer: a name and a slice of the renderer's pass array.
struct STechnique
{
	core::SSharedString name;
	std::uint8_t passCount = 0; // at least 1
	SRenderPass* passes = nullptr;
};

//! One pass: render state, shader and the binding of every bindable shader parameter.
struct SRenderPass
{
	//! Parameter id meaning "bound to nothing" (a clip plane, a bias without its texture).
	static constexpr std::uint16_t UnboundId = INVALID_ID;

	detail::renderpass::SRenderState renderState;
	boost::intrusive_ptr<const IShader> shader;
	//! One id per bindable parameter, stage 0 first; bit 15 set: a global id in the low 15 bits.
	std::uint16_t* parameterIds = nullptr;
	//! (parameter id << 16) | (stage << 15) | shader parameter index: plain locals, then locals
	//! of texture, light or texture-bias type, then globals (bit 31 cleared). Unbound
	//! parameters are left out, so the three groups may cover fewer than parameterCount.
	std::uint32_t* bindings = nullptr;
	std::uint16_t parameterCount = 0;
	std::uint16_t localBindingCount = 0;
	std::uint16_t resourceBindingCount = 0;
	std::uint16_t globalBindingCount = 0;
	std::uint8_t renderStateChanged = 1; // the driver clears it once it applied the pass
};

namespace detail
{
namespace material_renderer_manager
{
//! A finished pass as the builder hands it over.
struct SPassDescription
{
	renderpass::SRenderState renderState;
	boost::intrusive_ptr<const IShader> shader;
};
//! A finished technique of the builder.
struct STechniqueDescription
{
	core::SSharedString name;
	std::vector<SPassDescription> passes;
};
using STechniqueList = std::vector<STechniqueDescription>;
} // namespace material_renderer_manager
} // namespace detail

//! An immutable description of how a kind of material is drawn: techniques of passes, the
//! parameters materials of this renderer hold (with their defaults) and how each pass binds
//! the shader's parameters to them or to globals. One block holds everything; counted from 0,
//! the last release frees it. Only default values and pass render states change.
class CMaterialRenderer : public detail::IMaterialParameters<CMaterialRenderer, CMaterialRenderer>
{
public:
	//! Builds the renderer from the builder's techniques; bindingIds hold the parameter ids of
	//! every pass in order. Null when the block cannot be allocated.
	static boost::intrusive_ptr<CMaterialRenderer> allocate(IVideoDriver* driver, std::uint16_t id, const char* name,
															const detail::material_renderer_manager::STechniqueList& techniques,
															std::uint16_t parameterCount,
															const SShaderParameterDef* const* parameters,
															std::uint32_t valueSize, std::uint16_t bindingCount,
															const std::uint16_t* bindingIds);

	//! Smallest id at or after first of that type, or INVALID_ID.
	std::uint16_t getParameterID(E_SHADER_PARAMETER_TYPE type, std::uint16_t first = 0) const;
	//! Smallest id at or after first of that name, or INVALID_ID (a name never interned stays so).
	std::uint16_t getParameterID(const char* name, std::uint16_t first = 0) const;
	//! Index of the technique of the name, or 0xFF.
	std::uint8_t getTechniqueID(const char* name) const;
	//! Replaces a pass's render state and marks it changed, unless it is equal.
	void setRenderState(std::uint8_t technique, std::uint8_t pass, const detail::renderpass::SRenderState& state);
	//! Distinct light parameters bound in the pass.
	std::uint16_t getBindedLightCount(std::uint8_t technique, std::uint8_t pass) const;
	//! Neutral first elements for every default value.
	void initParametersToIdentity() { initParametersToIdentityInternal(); }

	IVideoDriver* getDriver() const { return driver; }
	//! The manager forgets its driver here when it goes first.
	void setDriver(IVideoDriver* newDriver) { driver = newDriver; }
	const char* getName() const { return name; }
	std::uint16_t getId() const { return id; }
	std::uint16_t getParameterCount() const { return parameterCount; }
	std::uint8_t getTechniqueCount() const { return techniqueCount; }
	std::uint32_t getValueSize() const { return valueSize; }
	const STechnique& getTechnique(std::uint8_t technique) const { return techniques[technique]; }
	STechnique* getTechniques() const { return techniques; }
	SRenderPass* getPasses() const { return passes; }
	//! Passes of all techniques.
	std::uint32_t getTotalPassCount() const;
	//! First index of the technique's passes in the pass array.
	std::uint32_t getFirstPassIndex(std::uint8_t technique) const;
	const SShaderParameterDef* getParameterDefs() const { return parameters; }
	const SShaderParameterDef& getParameterDef(std::uint16_t id) const { return parameters[id]; }
	const std::uint8_t* getDefaultValues() const { return defaults; }
	std::int32_t getReferenceCount() const { return refCount; }

	// The owner side of the parameter family (the default values).
	const SShaderParameterDef* getParameterDefinitions() const { return parameters; }
	std::uint16_t getParameterDefinitionCount() const { return parameterCount; }
	std::uint8_t* getParameterValues() const { return defaults; }
	void onParametersChanged() {}

	std::int32_t refCount = 0;

private:
	friend void intrusive_ptr_release(const CMaterialRenderer* renderer);
	CMaterialRenderer() = default;
	~CMaterialRenderer();

	IVideoDriver* driver = nullptr;
	char* name = nullptr;
	std::uint16_t id = INVALID_ID;
	std::uint16_t parameterCount = 0;
	std::uint8_t techniqueCount = 0;
	std::uint32_t valueSize = 0;
	STechnique* techniques = nullptr;
	SRenderPass* passes = nullptr;
	SShaderParameterDef* parameters = nullptr;
	std::uint8_t* defaults = nullptr;
};

void intrusive_ptr_add_ref(const CMaterialRenderer* renderer);
void intrusive_ptr_release(const CMaterialRenderer* renderer);

} // namespace video
} // namespace lumora

#endif
