#ifndef LUMORA_VIDEO_CMATERIALRENDERERMANAGER_H
#define LUMORA_VIDEO_CMATERIALRENDERERMANAGER_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SSharedString.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/EMaterialType.h"
#include "lumora/video/EShaderStage.h"
#include "lumora/video/RenderStateEnums.h"
#include "lumora/video/SIDedCollection.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
class IShader;

namespace detail
{
namespace materialrenderermanager
{
//! What the registry keeps per renderer name.
struct SProperties
{
	boost::intrusive_ptr<CMaterial> defaultInstance; // cached instance with default values
	const std::uint8_t* techniqueMap = nullptr;     // the renderer's technique-map table; null: none
	std::uint16_t builtInType = EMT_COUNT;           // E_MATERIAL_TYPE it was built for, EMT_COUNT none
};
} // namespace materialrenderermanager
} // namespace detail

//! Owns every material renderer of a driver: registers them under a 16-bit id and a unique
//! name, caches one default instance per renderer, keeps the built-in material types, builds
//! new renderers through a begin/end protocol (one at a time) and removes unused ones.
//! Single-threaded.
class CMaterialRendererManager
{
public:
	using Registry = core::detail::SIDedCollection<boost::intrusive_ptr<CMaterialRenderer>, std::uint16_t, false,
												   detail::materialrenderermanager::SProperties>;

	//! A handle on a technique or parameter of the renderer under construction; valid until
	//! endMaterialRenderer.
	struct STemporaryID
	{
		void* Pointer = nullptr;
		explicit operator bool() const { return Pointer != nullptr; }
		bool operator==(const STemporaryID& other) const { return Pointer == other.Pointer; }
	};

	struct SCreationState;
	struct SParameterDef;
	struct SBuilderTechnique;
	struct SBuilderPass;

	explicit CMaterialRendererManager(IVideoDriver* driver);
	//! Frees an open construction, forgets the driver in every renderer, releases all.
	~CMaterialRendererManager();

	// --- registry ------------------------------------------------------------------------------
	//! Registers the renderer; its properties start empty. InvalidId when the name is taken.
	std::uint16_t insert(const char* name, const boost::intrusive_ptr<CMaterialRenderer>& renderer, bool ownName);
	//! Refused while others hold the renderer, unless forced; clears a built-in type's slot.
	bool remove(std::uint16_t id, bool force);
	//! remove for every renderer in name order; answers how many went.
	std::uint16_t removeAll(bool force);
	std::uint16_t getId(const char* name) const { return Renderers.getId(name); }
	//! The renderer of the id, or null.
	const boost::intrusive_ptr<CMaterialRenderer>& getMaterialRenderer(std::uint16_t id) const
	{
		return Renderers.getValue(id);
	}
	std::uint16_t getMaterialRendererCount() const { return Renderers.getCount(); }
	const Registry& getRegistry() const { return Renderers; }
	//! The renderer's technique-map table (null: none), and its setter.
	const std::uint8_t* getTechniqueMapTable(std::uint16_t id) const;
	void setTechniqueMapTable(std::uint16_t id, const std::uint8_t* table);

	// --- instances -----------------------------------------------------------------------------
	//! The cached default instance (reset first with the flag), made on first request; null for
	//! an id without renderer.
	boost::intrusive_ptr<CMaterial> getMaterialInstance(std::uint16_t id, bool reset);
	//! Drops the cached instance when only the registry and the cache hold renderer and instance.
	void clearUnusedInstance(std::uint16_t id);
	void clearUnusedInstances();
	//! Releases every batch baker (BakerMap and the shaders' own).
	void removeAllBatchBaker();

	// --- built-in types ------------------------------------------------------------------------
	//! Builds the renderers of named effects of one effects file: for each name its renderer, or
	//! null. The built-in types come from "./DefaultEffects.bdae" through it; the device installs
	//! the collada layer's reader, so this library knows no collada type.
	using EffectFileReader = void (*)(IVideoDriver* driver, const char* fileName, const char* const* effectNames,
									  std::size_t count, boost::intrusive_ptr<CMaterialRenderer>* renderers);
	//! Installs the reader for every manager (null: no built-in type can be built).
	static void setEffectFileReader(EffectFileReader reader);
	static EffectFileReader getEffectFileReader();
	//! The file the built-in types are read from.
	static const char* getDefaultEffectsFileName();

	//! The renderer id of the type, building every missing built-in renderer on first need;
	//! INVALID_ID when the type has none (also without an effect-file reader).
	std::uint16_t createMaterialRenderer(E_MATERIAL_TYPE type);
	//! A new material of the type's renderer, or null.
	boost::intrusive_ptr<CMaterial> createMaterialInstance(E_MATERIAL_TYPE type);
	std::uint16_t getBuiltInId(E_MATERIAL_TYPE type) const { return type < EMT_COUNT ? BuiltInIds[type] : INVALID_ID; }
	//! The "Pink Bad Shader" of the driver's kind, or null.
	boost::intrusive_ptr<IShader> createPinkWireFrameShader();
	//! Adds the pink wireframe pass to the technique under construction.
	void createPinkWireFrameRenderPass();
	//! A whole renderer of the name made of the pink wireframe pass (or the one of that name).
	boost::intrusive_ptr<CMaterialRenderer> createPinkWireFrameMaterialRenderer(const char* name);
	//! The pass render state of the pink wireframe: lines, depth tested, no blending.
	static detail::renderpass::SRenderState getPinkWireFrameRenderState();

	// --- builder -------------------------------------------------------------------------------
	bool beginMaterialRenderer(const char* name, bool exactName);
	bool beginTechnique(const char* name, bool exactName);
	//! False when refused, or when a null shader was replaced by the pink wireframe pass.
	bool addRenderPass(const boost::intrusive_ptr<const IShader>& shader,
					   const detail::renderpass::SRenderState& renderState,
					   const detail::material::SRenderState& materialState = detail::material::SRenderState());
	//! Declares a parameter; type 0xFF, value type 0xFF and array size 0xFFFFFFFF are deduced.
	STemporaryID addParameterInternal(const core::SSharedString& name, E_SHADER_PARAMETER_TYPE type,
									  E_SHADER_PARAMETER_VALUE_TYPE valueType, std::uint32_t arraySize,
									  bool logDuplicate);
	STemporaryID getParameterIDInternal(const core::SSharedString& name) const;
	bool bindParameter(STemporaryID parameter, E_SHADER_PARAMETER_TYPE type, STemporaryID technique,
					   std::uint8_t pass, std::uint16_t shaderParameter, E_SHADER_STAGE stage);
	bool bindGlobalParameter(std::uint16_t globalId, E_SHADER_PARAMETER_TYPE type, STemporaryID technique,
							 std::uint8_t pass, std::uint16_t shaderParameter, E_SHADER_STAGE stage);
	//! The type comes from the global, or for a light global from the shader parameter.
	bool bindGlobalParameter(std::uint16_t globalId, STemporaryID technique, std::uint8_t pass,
							 std::uint16_t shaderParameter, E_SHADER_STAGE stage);
	//! Records a binding applied when the open technique ends (stage 0).
	void addDeferredBinding(STemporaryID parameter, std::uint8_t pass, std::uint16_t shaderParameter);
	//! Finishes the open technique (null when it had no passes), binding automatically first
	//! when asked, then the deferred bindings.
	STemporaryID endTechnique(bool automaticBinding, std::uint16_t materialLightCount);
	//! A finished technique of the open construction, or null.
	STemporaryID getTechniqueID(const char* name) const;
	//! Deduces, lays out, builds and registers the renderer; answers its id. With no
	//! construction open: the id the failed exact begin found (create-or-get), else INVALID_ID.
	std::uint16_t endMaterialRenderer();
	//! Whether a construction is open.
	bool isCreating() const { return Creation != nullptr; }

	SBuilderTechnique* getTechnique(STemporaryID id) const;
	SParameterDef* getParameterDef(STemporaryID id) const;

	IVideoDriver* getDriver() const { return Driver; }

private:
	struct SHasTechniqueName;
	struct SHasMaterialRendererName;

	bool bindInternal(const SShaderParameterDef& def, SParameterDef* local, std::uint16_t globalId,
					  std::uint16_t type, SBuilderPass& pass, std::uint16_t shaderParameter, E_SHADER_STAGE stage);
	std::uint16_t autoAddAndBindParameter(SBuilderPass& pass, std::uint16_t shaderParameter, E_SHADER_STAGE stage,
										  std::uint16_t lightCounter, std::uint16_t materialLightCount);
	bool bindGlobalByDefinition(std::uint16_t globalId, std::uint16_t type, SBuilderPass& pass,
								std::uint16_t shaderParameter, E_SHADER_STAGE stage);
	//! Deduces, lays out, builds and registers the open construction (endMaterialRenderer's work).
	std::uint16_t finishRenderer();
	//! Types, value types and array sizes left open, from the shader parameters bound to them.
	void deduceOpenParameters();
	//! Ids of the used parameters in order of declaration and their packed offsets; answers the
	//! value size.
	std::uint32_t layOutParameters(std::vector<const SShaderParameterDef*>& used);
	//! The parameter id of every bindable shader parameter of every pass, in order.
	void collectPassParameterIds(std::vector<std::uint16_t>& ids) const;
	std::uint16_t registerRenderer(const std::vector<const SShaderParameterDef*>& used, std::uint32_t valueSize,
								   const std::vector<std::uint16_t>& ids);
	void destroyCreationState();

	Registry Renderers;
	IVideoDriver* Driver;
	std::uint16_t BuiltInIds[EMT_COUNT];
	SCreationState* Creation = nullptr;
	std::uint16_t PendingId = INVALID_ID;
	bool BuildingPinkFallback = false; // the fallback itself never falls back again
};

} // namespace video
} // namespace lumora

#endif
