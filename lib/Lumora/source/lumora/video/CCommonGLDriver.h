#ifndef LUMORA_VIDEO_CCOMMONGLDRIVER_H
#define LUMORA_VIDEO_CCOMMONGLDRIVER_H

#include <cstdint>

#include "lumora/video/CCommonGLDriverBase.h"
#include "lumora/video/CImage.h"
#include "lumora/video/CMaterialRenderer.h"

namespace lumora
{
namespace video
{

//! Everything both OpenGL ES drivers do through GL, over the entry points of ProcSet: the
//! render-state setters and apply groups (GL is touched only where the shadow copy differs),
//! buffers, initialisation and capabilities, drawing and clearing, the viewport. The final driver
//! (Driver, reached by a static cast) supplies the shader commit, the parameter commit, the vertex
//! arrays and the matrices. The bodies are in lumora/video/detail/CCommonGLDriver_impl.h; the
//! final driver's source instantiates them.
template <class Driver, class ProcSet>
class CCommonGLDriver : public CCommonGLDriverBase
{
public:
	//! A vertex or index buffer backed by a GL buffer object, made at its first bind. A buffer
	//! whose buffer object cannot be filled becomes a client buffer for good.
	class CBuffer : public CBufferBase
	{
	public:
		CBuffer(CCommonGLDriver* driver, E_BUFFER_TYPE type, E_BUFFER_USAGE usage, std::uint32_t size, void* data,
				bool takeOwnership);
		//! Ends an open GL mapping and deletes the buffer object.
		~CBuffer() override;

		//! Uploads the CPU copy into the existing buffer object (a GL error turns the buffer into a
		//! client buffer).
		void upload();
		//! Binds the buffer object through the driver's cache.
		void bindObject() const;

	protected:
		bool bindImpl(bool release) override;
		void unbindImpl() override;
		void* mapImpl(unsigned int access) const override;
		void unmapImpl() const override;
		boost::intrusive_ptr<IBuffer> cloneImpl() const override;

	private:
		CCommonGLDriver* owner() const { return static_cast<CCommonGLDriver*>(Driver); }
		//! After a failed fill: client memory from now on, the fall-back flag kept.
		void fallBackToClient();
	};

	//! A GL texture object behind the driver-independent texture, made at the first bind; later
	//! binds send only what is dirty (sampling settings, then the dirty levels as sub-images).
	class CTexture : public CTextureBase
	{
	public:
		CTexture(const char* name, CCommonGLDriver* driver, const STextureDesc& desc)
			: CTextureBase(name, driver, desc)
		{
		}
		//! Ends a driver map and deletes the GL object.
		~CTexture() override;

		//! Sends the sampling settings whose dirty bits are set to the bound GL object.
		void updateParameters();
		//! Uploads the dirty levels: whole images when full, else sub-images; answers whether the
		//! upload went through (a GL error marks the texture as failed).
		bool updateData(bool full);

	protected:
		//! Makes the GL object exist and current on the work unit and uploads what is dirty; true
		//! when pixel data went up.
		bool bindImpl(bool releaseClientData) override;
		//! Deletes the GL object; everything is uploaded again at the next bind.
		void unbindImpl() override;
		//! GL mipmap generation from level 0 on the work unit.
		void generateMipmapsImpl() override;

	private:
		CCommonGLDriver* owner() const { return static_cast<CCommonGLDriver*>(Driver); }
		std::uint32_t target() const { return ProcSet::TextureTargets[getType() & 3]; }
		//! Binds the GL object on the work unit through the driver's cache.
		void bindOnWorkUnit();
	};

	//! A render buffer with GL storage made when a render target first compiles it; listed in the
	//! driver's live render buffers from creation to destruction.
	class CRenderBuffer : public IRenderBuffer
	{
	public:
		CRenderBuffer(CCommonGLDriver* driver, E_PIXEL_FORMAT format, const core::dimension2d<std::int32_t>& size);
		~CRenderBuffer() override;
		//! Deletes the GL storage.
		void unbind() override;

		std::uint32_t getGLName() const { return GLName; }
		//! Makes the GL storage when it is missing.
		void compile();

	private:
		CCommonGLDriver* Owner;
		std::uint32_t GLName = 0;
	};

	//! An off-screen target on the GL: compiled into a framebuffer object when the driver has them,
	//! else rendered into the back buffer and copied into its colour texture at unbind. Binding
	//! turns the image upside down in GL terms, so that its first row is the top when sampled.
	class CRenderTarget : public CRenderTargetBase
	{
	public:
		explicit CRenderTarget(CCommonGLDriver* driver) : CRenderTargetBase(driver) {}
		//! Deletes the framebuffer object, then releases the attachments.
		~CRenderTarget() override;
		bool bind() override;
		void unbind() override;

	private:
		CCommonGLDriver* gl() const { return static_cast<CCommonGLDriver*>(Driver); }
		//! Whether an attachment changed or a target lost its GL object since the last compile.
		bool needsCompile() const;
		void compile();
		void compileAttachment(std::uint32_t attachmentPoint, const SAttachment& slot);
	};

	//! The screen target: binds the platform's framebuffer (with framebuffer objects) and its
	//! viewport, and ends the vertical flip of an off-screen target.
	class CFramebuffer : public CFramebufferBase
	{
	public:
		using CFramebufferBase::CFramebufferBase;
		bool bind() override;
	};

	CCommonGLDriver(IDevice* device, IShaderManager* shaderManager, const ProcSet& procs);
	~CCommonGLDriver() override;

	//! The GL start-up once the context is current (version, extensions, capabilities, pixel
	//! formats, the screen target, the shadow state sent to GL, the auxiliary objects); false for
	//! an OpenGL ES 2.0 or later context.
	bool genericDriverInit(const core::dimension2d<int>& screenSize, bool flag);
	//! Whether GL takes one 4 x 4 block of the compressed format (tried on a scratch texture,
	//! unit binding left at 0); true when no texture name can be had to try.
	bool takesCompressedBlock(std::uint32_t internalFormat);

	// Frame.
	bool beginScene() override;
	//! Flushes pending geometry and GL.
	bool endScene() override;
	//! Batching on, identity view and world, a pixel projection; render mode 1.
	bool beginScene2D() override;
	//! Batching and the three transforms as they were; render mode 2.
	bool endScene2D() override;
	//! In the current material (nothing without one): textured with texture parameter 0 of it.
	void draw2DRectangle(const core::rect<int>& dest, const core::rect<int>& source, const SColor* colors,
						 const core::rect<int>* clip) override;
	std::uint32_t getMaximalPrimitiveCount() const override { return 65535; }
	boost::intrusive_ptr<IBuffer> createBuffer(E_BUFFER_TYPE type, E_BUFFER_USAGE usage, unsigned int size, void* data,
											   bool takeOwnership) override;
	//! A render buffer of the format's render-target substitute (logged when it differs); null
	//! without framebuffer objects, for an unsupported format or a size of 0 or above GL's limit.
	boost::intrusive_ptr<IRenderBuffer> createRenderBuffer(const core::dimension2d<int>& size,
														   E_PIXEL_FORMAT format) override;
	//! A target drawing into level `level` of the texture; null when the texture's format is not its
	//! own render-target format or the attachment is refused.
	boost::intrusive_ptr<IRenderTarget> createRenderTarget(const boost::intrusive_ptr<ITexture>& texture,
														   unsigned int level) override;
	//! An empty target to fill with addTarget and setTarget.
	boost::intrusive_ptr<IRenderTarget> createMultipleRenderTarget() override;
	//! The top render target as an R8G8B8 image, first row the top row, in the screen's orientation;
	//! null when the target has no size.
	boost::intrusive_ptr<CImage> createScreenShot() override;
	bool captureFramebufferImpl(const boost::intrusive_ptr<ITexture>& texture, const core::position2d<int>& at,
								const core::rect<int>& area, unsigned char level, E_TEXTURE_CUBE_MAP_FACE face,
								bool flip) override
	{
		return false;
	}
	bool swapBuffers(int flags) override;
	//! Clears the buffers of the mask (1 colour, 2 depth, 4 stencil) inside the screen's active
	//! area; restores masks and scissor directly.
	void clearBuffers(int mask) override;

	// Render-state setters: a value equal to the shadow copy costs nothing, a change flushes,
	// calls GL and is recorded.
	void setBlendEnable(bool on) override;
	void setBlendColor(SColor color) override;
	void setBlendEquation(E_BLEND_EQUATION equation) override;
	void setBlendFunc(E_BLEND_FACTOR source, E_BLEND_FACTOR destination) override;
	void setColorMask(bool red, bool green, bool blue, bool alpha) override;
	void setClearColor(SColor color) override;
	void setCullFaceEnable(bool on) override;
	void setCullFace(E_FACE_SIDE side) override;
	void setFrontFace(E_FACE_WINDING winding) override;
	void setDepthTestEnable(bool on) override;
	void setDepthFunc(E_COMPARE_FUNC func) override;
	void setDepthMask(bool on) override;
	void setClearDepth(float depth) override;
	void setDepthRange(float nearValue, float farValue) override;
	void setDitherEnable(bool on) override;
	void setLineWidth(float width) override;
	void setPointSize(float size) override;
	void setPolygonModeFront(E_POLYGON_MODE mode) override;
	void setPolygonModeBack(E_POLYGON_MODE mode) override;
	void setPolygonOffsetFillEnable(bool on) override;
	void setPolygonOffsetLineEnable(bool on) override;
	void setPolygonOffsetPointEnable(bool on) override;
	void setPolygonOffset(float factor, float units) override;
	void setSampleAlphaToCoverageEnable(bool on) override;
	void setSampleCoverageEnable(bool on) override;
	void setSampleCoverageInvert(bool on) override;
	void setSampleCoverageValue(float value) override;
	void setScissorEnable(bool on) override;
	void setScissor(const core::rect<int>& area) override;
	void setStencilTestEnable(bool on) override;
	void setStencilFunc(E_COMPARE_FUNC func) override;
	void setStencilRef(unsigned char ref) override;
	void setStencilFuncMask(unsigned char mask) override;
	void setStencilFail(E_STENCIL_OP op) override;
	void setStencilDepthFail(E_STENCIL_OP op) override;
	void setStencilDepthPass(E_STENCIL_OP op) override;
	void setStencilWriteMask(unsigned char mask) override;
	void setClearStencil(unsigned char value) override;
	//! Scissor, then clear values, depth range, dither and stencil write mask; no flush.
	void setRenderState(const detail::driver::SRenderState& state) override;

	//! Sends the whole shadow copy to GL again (after foreign GL use).
	void restoreRenderState();
	//! Brings GL to a pass's render state, group by group; no flush.
	void apply(const detail::renderpass::SRenderState& state);
	template <class State>
	void applyRenderStateBlend(const State& state);
	template <class State>
	void applyRenderStateStencil(const State& state);
	void applyRenderStateNonGrouped(const detail::renderpass::SRenderState& state);
	void applyRenderStateScissor(const detail::driver::SRenderState& state);
	void applyRenderStateNonGrouped(const detail::driver::SRenderState& state);
	//! Commits pass `pass` of the current material's technique: its render state (unless nothing
	//! can have changed), its shader when it is not the current one, its plain parameters.
	void applyRenderStates(std::uint8_t pass);

	void setViewportImpl(const core::rect<int>& viewport) override;
	//! Draws every pass of the current technique.
	bool drawImpl(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitives,
				  CDriverBinding** binding) override;
	//! A GL texture for the description after the GL's own checks: NPOT limits, depth formats,
	//! layouts and the pixel-format table's substitute (logged); null when refused.
	boost::intrusive_ptr<ITexture> createTextureImpl(const char* name, const STextureDesc& desc) override;
	void commitCurrentMaterial() override;
	//! Applies pass 0 of the renderer's current technique again: its render state, and for a
	//! technique of several passes (the last pass left GL in its own state) its shader and
	//! parameters too.
	void commitMaterialRenderer(CMaterialRenderer* renderer) override;

	//! Binds the texture on the unit (null is only recorded), creating its GL object or uploading
	//! what is dirty; a texture already bound there costs no GL call unless it is dirty. False for
	//! a unit beyond the driver's.
	bool setTexture(unsigned int unit, ITexture* texture, E_TEXTURE_TYPE type);

	//! Issues the GL draw calls of a primitive stream in a polygon mode, emulating quads and the
	//! line and point modes; indexBase is the client index memory, or null for a buffer object.
	bool drawPrimitives(const CPrimitiveStream& primitives, E_POLYGON_MODE mode, const unsigned char* indexBase);

	//! Binds a buffer name to its target through the cache.
	void bindBuffer(E_BUFFER_TYPE type, std::uint32_t name);
	//! Makes a texture unit the active one through the cache.
	void selectTextureUnit(std::int32_t unit);

	const ProcSet& getProcs() const { return GL; }

protected:
	Driver& self() { return static_cast<Driver&>(*this); }
	void enable(std::uint32_t cap, bool on);
	void sendClearColor(SColor color);
	void sendFrontFace(std::uint8_t winding);
	void sendStencilFunc(std::uint32_t word);
	void sendStencilOp(std::uint32_t word);
	//! Puts the index buffer of a draw in GL; answers false (logged) when its client memory does
	//! not hold the indices.
	bool prepareIndices(const CPrimitiveStream& primitives, const unsigned char*& indexBase);
	bool drawIndexedSoftPolygonMode(const CPrimitiveStream& primitives, E_POLYGON_MODE mode,
									const unsigned char* indexBase);
	bool drawUnindexedSoftPolygonMode(const CPrimitiveStream& primitives, E_POLYGON_MODE mode);
	bool drawUnindexedSoftQuads(const CPrimitiveStream& primitives);
	//! The GL buffer of this driver behind an IBuffer, or null for another driver's buffer.
	CBuffer* asOwnBuffer(IBuffer* buffer) const;

	ProcSet GL;
	// The pass and technique the last render state was applied for (this driver's own).
	std::uint8_t LastPass = 0xFF;
	std::uint8_t LastTechnique = 0xFF;
};

} // namespace video
} // namespace lumora

#endif
