#ifndef LUMORA_VIDEO_CNULLDRIVER_H
#define LUMORA_VIDEO_CNULLDRIVER_H

#include <cstdint>

#include "lumora/video/CImage.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/IRenderBuffer.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{

//! A complete driver that draws nothing and reports fixed defaults, so code written against
//! IVideoDriver runs unchanged on it. Stand-alone it owns its managers; the sharing form (the
//! base of the batch driver) uses another driver's managers and must not outlive that driver.
class CNullDriver : public IVideoDriver
{
public:
	//! Buffers that keep only their CPU copy.
	class CBuffer : public IBuffer
	{
	public:
		CBuffer(E_BUFFER_TYPE type, E_BUFFER_USAGE usage, std::uint32_t size, void* data, bool takeOwnership);

	protected:
		bool bindImpl(bool release) override { return false; }
		void unbindImpl() override {}
		void* mapImpl(unsigned int access) const override { return nullptr; }
		void unmapImpl() const override {}
		void* getMappedPtr() const override { return nullptr; }
		//! A buffer of the same type, usage and size with its own copy of the data.
		boost::intrusive_ptr<IBuffer> cloneImpl() const override;
	};

	//! Textures that keep only their client copy; a bind marks the data as taken.
	class CTexture : public ITexture
	{
	public:
		CTexture(const char* name, IVideoDriver* driver, const STextureDesc& desc) : ITexture(name, driver, desc) {}

	protected:
		bool bindImpl(bool releaseClientData) override;
		void unbindImpl() override {}
		void* mapImpl(std::uint8_t access, E_TEXTURE_CUBE_MAP_FACE face, std::uint8_t level) override { return nullptr; }
		void unmapImpl() const override {}
		void* getMappedPtr() const override { return nullptr; }
		void generateMipmapsImpl() override {}
	};

	//! The screen target; binding does nothing.
	class CFramebuffer : public IScreenRenderTarget
	{
	public:
		CFramebuffer(IVideoDriver* driver, const core::dimension2d<std::int32_t>& size) : IScreenRenderTarget(driver, size) {}
		bool bind() override { return true; }
		void unbind() override {}
	};

	//! Stand-alone: its own null shader manager and managers, the device's screen size, one light.
	explicit CNullDriver(IDevice* device);
	//! Shares other's device, managers and default light (none owned); init is not run.
	explicit CNullDriver(IVideoDriver* other);
	~CNullDriver() override;

	//! Pushes the screen target of the device's screen size.
	void initDriver();

	// Slots the null driver adds.
	virtual bool setRenderTarget(const boost::intrusive_ptr<ITexture>& texture, int flags) { return false; }
	virtual void beginCompile(IVideoDriver::ICompileData* compileData) {}
	virtual void endCompile() {}
	virtual void commitCurrentMaterial(bool force) {}

	bool beginScene() override { return IVideoDriver::beginScene(); }
	bool endScene() override { return IVideoDriver::endScene(); }
	bool beginScene2D() override { return true; }
	bool endScene2D() override { return true; }
	void draw2DLine(const core::position2d<int>& start, const core::position2d<int>& end, SColor color) override {}
	void draw2DRectangle(const core::rect<int>& dest, const core::rect<int>& source, const SColor* colors,
						 const core::rect<int>* clip) override
	{
	}
	E_DRIVER_TYPE getDriverType() const override { return EDT_NULL; }
	E_PIXEL_FORMAT getColorFormat() const override { return R5G6B5; }
	bool checkDriverReset() override { return false; }
	void setTransform(E_TRANSFORMATION_STATE state, const core::CMatrix4<float>& matrix) override;
	const core::CMatrix4<float>& getTransform(E_TRANSFORMATION_STATE state) const override;
	void restoreShadowState() override {}
	boost::intrusive_ptr<IBuffer> createBuffer(E_BUFFER_TYPE type, E_BUFFER_USAGE usage, unsigned int size, void* data,
											   bool takeOwnership) override;
	boost::intrusive_ptr<IRenderBuffer> createRenderBuffer(const core::dimension2d<int>& size, E_PIXEL_FORMAT format) override
	{
		return nullptr;
	}
	boost::intrusive_ptr<IRenderTarget> createRenderTarget(const boost::intrusive_ptr<ITexture>& texture,
														   unsigned int flags) override
	{
		return nullptr;
	}
	boost::intrusive_ptr<IRenderTarget> createMultipleRenderTarget() override { return nullptr; }
	boost::intrusive_ptr<CImage> createScreenShot() override { return nullptr; }
	bool captureFramebufferImpl(const boost::intrusive_ptr<ITexture>& texture, const core::position2d<int>& at,
								const core::rect<int>& area, unsigned char level, E_TEXTURE_CUBE_MAP_FACE face,
								bool flip) override
	{
		return false;
	}
	bool swapBuffers(int flags) override { return true; }
	void clearBuffers(int mask) override {}

	bool getBlendEnable() const override { return false; }
	void setBlendEnable(bool on) override {}
	SColor getBlendColor() const override { return SColor(0); }
	void setBlendColor(SColor color) override {}
	E_BLEND_EQUATION getBlendEquation() const override { return EBE_ADD; }
	void setBlendEquation(E_BLEND_EQUATION equation) override {}
	void getBlendFunc(E_BLEND_FACTOR& source, E_BLEND_FACTOR& destination) const override
	{
		source = EBF_ONE;
		destination = EBF_ZERO;
	}
	void setBlendFunc(E_BLEND_FACTOR source, E_BLEND_FACTOR destination) override {}
	void getColorMask(bool& red, bool& green, bool& blue, bool& alpha) const override
	{
		red = green = blue = alpha = true;
	}
	void setColorMask(bool red, bool green, bool blue, bool alpha) override {}
	SColor getClearColor() const override { return SColor(0); }
	void setClearColor(SColor color) override {}
	bool getCullFaceEnable() const override { return false; }
	void setCullFaceEnable(bool on) override {}
	E_FACE_SIDE getCullFace() const override { return EFS_BACK; }
	void setCullFace(E_FACE_SIDE side) override {}
	E_FACE_WINDING getFrontFace() const override { return EFW_CCW; }
	void setFrontFace(E_FACE_WINDING winding) override {}
	bool getDepthTestEnable() const override { return false; }
	void setDepthTestEnable(bool on) override {}
	E_COMPARE_FUNC getDepthFunc() const override { return ECF_LESS; }
	void setDepthFunc(E_COMPARE_FUNC func) override {}
	bool getDepthMask() const override { return true; }
	void setDepthMask(bool on) override {}
	float getClearDepth() const override { return 0.0f; }
	void setClearDepth(float depth) override {}
	void getDepthRange(float& nearValue, float& farValue) const override
	{
		nearValue = 0.0f;
		farValue = 1.0f;
	}
	void setDepthRange(float nearValue, float farValue) override {}
	bool getDitherEnable() const override { return false; }
	void setDitherEnable(bool on) override {}
	float getLineWidth() const override { return 1.0f; }
	void setLineWidth(float width) override {}
	float getPointSize() const override { return 1.0f; }
	void setPointSize(float size) override {}
	E_POLYGON_MODE getPolygonModeFront() const override { return EPM_FILL; }
	void setPolygonModeFront(E_POLYGON_MODE mode) override {}
	E_POLYGON_MODE getPolygonModeBack() const override { return EPM_FILL; }
	void setPolygonModeBack(E_POLYGON_MODE mode) override {}
	bool getPolygonOffsetFillEnable() const override { return false; }
	void setPolygonOffsetFillEnable(bool on) override {}
	bool getPolygonOffsetLineEnable() const override { return false; }
	void setPolygonOffsetLineEnable(bool on) override {}
	bool getPolygonOffsetPointEnable() const override { return false; }
	void setPolygonOffsetPointEnable(bool on) override {}
	void getPolygonOffset(float& factor, float& units) const override
	{
		factor = 0.0f;
		units = 1.0f;
	}
	void setPolygonOffset(float factor, float units) override {}
	bool getSampleAlphaToCoverageEnable() const override { return false; }
	void setSampleAlphaToCoverageEnable(bool on) override {}
	bool getSampleCoverageEnable() const override { return false; }
	void setSampleCoverageEnable(bool on) override {}
	bool getSampleCoverageInvert() const override { return false; }
	void setSampleCoverageInvert(bool on) override {}
	float getSampleCoverageValue() const override { return 0.0f; }
	void setSampleCoverageValue(float value) override {}
	bool getScissorEnable() const override { return false; }
	void setScissorEnable(bool on) override {}
	//! The viewport of the top render target.
	core::rect<int> getScissor() const override;
	void setScissor(const core::rect<int>& area) override {}
	bool getStencilTestEnable() const override { return false; }
	void setStencilTestEnable(bool on) override {}
	E_COMPARE_FUNC getStencilFunc() const override { return ECF_ALWAYS; }
	void setStencilFunc(E_COMPARE_FUNC func) override {}
	unsigned char getStencilRef(bool* separate) const override { return 0; }
	void setStencilRef(unsigned char ref) override {}
	unsigned char getStencilFuncMask(bool* separate) const override { return 0xFF; }
	void setStencilFuncMask(unsigned char mask) override {}
	E_STENCIL_OP getStencilFail() const override { return ESO_KEEP; }
	void setStencilFail(E_STENCIL_OP op) override {}
	E_STENCIL_OP getStencilDepthFail() const override { return ESO_KEEP; }
	void setStencilDepthFail(E_STENCIL_OP op) override {}
	E_STENCIL_OP getStencilDepthPass() const override { return ESO_KEEP; }
	void setStencilDepthPass(E_STENCIL_OP op) override {}
	unsigned char getStencilWriteMask(bool* separate) const override { return 0xFF; }
	void setStencilWriteMask(unsigned char mask) override {}
	unsigned char getClearStencil() const override { return 0; }
	void setClearStencil(unsigned char value) override {}
	void getRenderState(detail::driver::SRenderState& state) const override {}
	void setRenderState(const detail::driver::SRenderState& state) override {}

	void setViewportImpl(const core::rect<int>& viewport) override {}
	unsigned int getMaxUserClipPlanes() const override { return 0; }
	bool drawImpl(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitives,
				  CDriverBinding** binding) override
	{
		// Counted as a real driver counts them, so a frame's figures on this driver name its draws.
		countDraw(primitives, getRenderMode() == 1);
		return false;
	}
	boost::intrusive_ptr<ITexture> createTextureImpl(const char* name, const STextureDesc& desc) override;
	void commitCurrentMaterial() override {}
	void commitMaterialRenderer(CMaterialRenderer* renderer) override {}

protected:
	//! Selects the constructor that leaves init to the subclass.
	struct SWithoutInit
	{
	};
	//! Stand-alone like CNullDriver(IDevice*), but init is not run: the subclass runs it with
	//! its own light and stencil counts.
	CNullDriver(IDevice* device, SWithoutInit);
	//! Over the managers given (any may be null: the driver makes and owns the missing ones);
	//! init is not run.
	CNullDriver(IDevice* device, CMaterialRendererManager* materialRenderers, CTextureManager* textures,
				CGlobalMaterialParameterManager* globals);

	core::CMatrix4<float> Matrices[ETS_COUNT]; // view, world, projection
};

} // namespace video
} // namespace lumora

#endif
