#ifndef LUMORA_VIDEO_CPROGRAMMABLEGLDRIVER_H
#define LUMORA_VIDEO_CPROGRAMMABLEGLDRIVER_H

#include <cstdint>

#include "lumora/core/CMatrix4.h"
#include "lumora/video/CCommonGLDriver.h"
#include "lumora/video/CProgrammableGLProcSet.h"

namespace lumora
{
namespace video
{
class CGLSLShader;
class CGlobalMaterialParameterManager;
class CLight;

//! What the OpenGL ES 2.0 pipeline needs on top of the common GL layer: programs made current
//! with glUseProgram, material, global and automatic values written as uniforms, vertex data fed
//! to generic attributes (constants for attributes without a stream), and 19 derived matrices
//! (products, inverses, transposes of view, world and projection) kept with one dirty bit each so
//! they are recomputed only after an input changed and only when a program reads them. The bodies
//! are in lumora/video/detail/CProgrammableGLDriver_impl.h.
template <class ShaderHandler>
class CProgrammableGLDriver : public CCommonGLDriver<CProgrammableGLDriver<ShaderHandler>, CProgrammableGLProcSet>
{
public:
	using Base = CCommonGLDriver<CProgrammableGLDriver<ShaderHandler>, CProgrammableGLProcSet>;
	using typename CCommonGLDriverBase::SVertexRange;

	//! Dirty bits ORed in by a change of each input (bit k: derived entry k).
	enum : std::uint32_t
	{
		EDM_VIEW = 0xEF7B,
		EDM_WORLD = 0xDCE7,
		EDM_PROJECTION = 0x78A52,
		EDM_ALL = 0x7FFFF
	};
	static constexpr unsigned DerivedMatrixCount = 19;

	//! Owns a new shader manager over the table.
	CProgrammableGLDriver(IDevice* device, const CProgrammableGLProcSet& procs);
	~CProgrammableGLDriver() override;

	//! 120 while the final driver is being made or destroyed.
	E_DRIVER_TYPE getDriverType() const override { return static_cast<E_DRIVER_TYPE>(120); }
	unsigned int getMaxUserClipPlanes() const override { return 6; }
	//! Stores the matrix; view and projection flush pending geometry first, the world never does.
	void setTransform(E_TRANSFORMATION_STATE state, const core::CMatrix4<float>& matrix) override;
	//! Sends render state, program, attribute arrays, textures and the pass's material values
	//! to GL again (after foreign GL use).
	void restoreShadowState() override;
	//! Forgets the current shader when it is the one destroyed.
	void onShaderDestroyed(IShader* shader) override;

	// Steps of the common layer.
	bool doVersionCheck(std::uint32_t glVersion) { return Handler.doVersionCheck(glVersion); }
	//! The capability word of an ES 2.0 context with the units GL reports.
	std::uint32_t computeProgrammableFeatureFlags(std::int32_t textureUnits) const;
	//! Stencil render buffers always exist.
	void fixUpPixelFormats();
	//! The programmable part of the start-up: shader handler, attribute limit, 3D mode; true.
	bool driverInit(const core::dimension2d<int>& screenSize);
	//! Makes the program current when it is not.
	void commitShader(const IShader* shader);
	//! The ordinary material values of a pass (written when the pass becomes current).
	void commitPassParameters(const SRenderPass& pass);
	void markMatricesDirty() {}
	//! Draws one pass: per-draw uniforms, arrays, primitives.
	void drawPass(std::uint8_t pass, const CVertexStreams& streams, const std::uint8_t* attributeMap,
				  const CPrimitiveStream& primitives, const unsigned char* indexBase, const SVertexRange& range);
	//! Points the arrays of the running draw at vertex firstVertex of their streams.
	void rebaseArrays(std::uint32_t firstVertex);
	//! Clears the buffers of the mask when it is not 0; true. The final driver ends the frame first.
	virtual bool swapBuffersImpl(int clearMask);

	//! The generic attribute arrays of a program: one array per attribute with a stream, a
	//! constant default for the others; arrays enabled or disabled only where the mask changes.
	void setupArrays(const CGLSLShader& shader, const CVertexStreams& streams, const std::uint8_t* attributeToStream);

	// Uniform commit.
	//! Writes the uniforms of bindings [first, last) from the material's or the global values;
	//! samplers take units from the driver's running counter.
	void commitMaterialBindings(const CGLSLShader& shader, const CMaterial& material, const std::uint32_t* first,
								const std::uint32_t* last);
	void commitGlobalBindings(const CGLSLShader& shader, const CGlobalMaterialParameterManager& globals,
							  const std::uint32_t* first, const std::uint32_t* last);
	void commitLightParameter(const CLight* light, const SShaderParameterDef& def);
	void commitCurrentMaterialAutomaticParameters(const CGLSLShader& shader, const CVertexStreams* streams,
												  const std::uint8_t* attributeToStream);

	//! The derived matrix of entry k (0 to 18), recomputed when dirty.
	const core::CMatrix4<float>& getDerivedMatrix(unsigned k);
	std::uint32_t getDirtyMask() const { return DirtyMask; }
	//! How many derived matrices were recomputed since the driver was made.
	std::uint64_t getDerivedRecomputations() const { return DerivedRecomputations; }
	std::uint32_t getMaxVertexAttributes() const { return MaxVertexAttributes; }
	std::uint32_t getEnabledArrayMask() const { return EnabledArrays; }
	const ShaderHandler& getShaderHandler() const { return Handler; }
	const CGLSLShader* currentGLSLShader() const;

protected:
	template <class Source>
	void commitBindings(const CGLSLShader& shader, const Source& source, const std::uint32_t* first,
						const std::uint32_t* last);
	void commitSampler(const SShaderParameterDef& target, ITexture* value, std::uint8_t valueType);
	void recompute(unsigned k);
	//! The pass's resource and global bindings and the automatic values.
	void commitPerDrawParameters(const SRenderPass& pass, const CVertexStreams& streams,
								 const std::uint8_t* attributeToStream);

	// One attribute array of the running draw, kept so rebaseArrays can move it.
	struct SArraySetup
	{
		GLuint Location = 0;
		GLint Size = 0;
		GLenum Type = 0;
		GLboolean Normalized = GL_FALSE;
		GLsizei Stride = 0;
		std::uintptr_t Pointer = 0;
		std::uint32_t Buffer = 0;
		E_BUFFER_TYPE BufferType = EBT_VERTEX;
		std::uint32_t Step = 0;
	};

	ShaderHandler Handler;
	std::uint32_t MaxVertexAttributes = 0;
	core::CMatrix4<float> View, World, Projection;
	core::CMatrix4<float> Derived[DerivedMatrixCount];
	std::uint32_t DirtyMask = EDM_ALL;
	std::uint64_t DerivedRecomputations = 0;
	std::uint32_t EnabledArrays = 0;
	// The texture unit the next sampler of the current pass takes; one counter for all groups.
	std::uint32_t NextTextureUnit = 0;
	SArraySetup Arrays[32];
	std::uint32_t ArrayCount = 0;
};

} // namespace video
} // namespace lumora

#endif
