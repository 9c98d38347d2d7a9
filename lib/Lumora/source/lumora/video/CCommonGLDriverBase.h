#ifndef LUMORA_VIDEO_CCOMMONGLDRIVERBASE_H
#define LUMORA_VIDEO_CCOMMONGLDRIVERBASE_H

#include <cstdint>

#include "lumora/video/EGLExtension.h"
#include "lumora/video/IRenderBuffer.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{

//! What both OpenGL ES drivers share that calls no GL: the render-state shadow copy and its
//! getters, the 2D quad vertices, the transforms, the texture and buffer binding caches, the GL
//! extension bits and the pixel-format table, and the extension detection, 2D projection,
//! projection fix-up, screen-area conversion and quad drawing built on them. The GL calls live in
//! CCommonGLDriver<Driver, ProcSet>.
class CCommonGLDriverBase : public IVideoDriver
{
public:
	//! The part of a GL buffer that does not call GL: its driver, its GL name and the pointer of an
	//! open GL mapping.
	class CBufferBase : public IBuffer
	{
	public:
		CBufferBase(CCommonGLDriverBase* driver, E_BUFFER_TYPE type, E_BUFFER_USAGE usage, std::uint32_t size,
					void* data, bool takeOwnership);

		//! GL buffer name, 0 without a buffer object.
		std::uint32_t getName() const { return Name; }
		CCommonGLDriverBase* getDriver() const { return Driver; }
		const void* getOwner() const override { return Driver; }

	protected:
		void* getMappedPtr() const override { return MappedPointer; }

		CCommonGLDriverBase* Driver;
		std::uint32_t Name = 0;
		mutable void* MappedPointer = nullptr;
	};

	//! The part of a GL texture that does not call GL: the GL name and the mapping, which always
	//! hands out the client copy (made again when it was released).
	class CTextureBase : public ITexture
	{
	public:
		CTextureBase(const char* name, IVideoDriver* driver, const STextureDesc& desc) : ITexture(name, driver, desc) {}

		//! GL texture name, 0 without a GL object.
		std::uint32_t getGLName() const { return GLName; }
		//! Whether any sampling or data bit asks for work at the next bind.
		bool needsUpdate() const { return (DirtyFlags & EDF_INITIAL) != 0; }

	protected:
		//! A pointer into the client copy of (face, level), allocated (with a warning) when the copy
		//! was released; the map is recorded with access 5 (odd access) or 4.
		void* mapImpl(std::uint8_t access, E_TEXTURE_CUBE_MAP_FACE face, std::uint8_t level) override;
		void unmapImpl() const override {}
		void* getMappedPtr() const override { return nullptr; }

		std::uint32_t GLName = 0;
	};

	//! An off-screen target: up to six attachments (colour 0 to 3, depth, stencil), each a texture
	//! level or a render buffer holding one reference, checked here for size, format and kind. The
	//! GL half (binding, compiling into a framebuffer object) is CCommonGLDriver::CRenderTarget.
	//! Its size is unset (-1 x -1) until the first attachment gives it one.
	class CRenderTargetBase : public IRenderTarget
	{
	public:
		//! One attachment: what it holds (0 texture, 1 render buffer, 255 none), the cube face and
		//! mip level of a texture, and the target with one reference.
		struct SAttachment
		{
			std::uint16_t Kind = 255;
			std::uint8_t Face = 0;
			std::uint8_t Level = 0;
			IObject* Target = nullptr;

			SAttachment() = default;
			SAttachment(const SAttachment& other) { *this = other; }
			SAttachment& operator=(const SAttachment& other);
			~SAttachment() { release(); }
			//! Drops the reference and empties the slot.
			void release();
			//! The texture held, or null.
			ITexture* texture() const;
			//! The render buffer held, or null.
			IRenderBuffer* renderBuffer() const;
		};

		explicit CRenderTargetBase(CCommonGLDriverBase* driver);

		E_PIXEL_FORMAT getColorFormat() const { return static_cast<E_PIXEL_FORMAT>(ColorFormat); }
		//! Adds a render buffer (needs framebuffer objects); false when refused.
		virtual bool addTarget(E_ATTACHMENT_TYPE type, const boost::intrusive_ptr<IRenderBuffer>& buffer);
		//! Adds a level of a texture (not a 3D one; depth and stencil need framebuffer objects).
		virtual bool addTarget(E_ATTACHMENT_TYPE type, const boost::intrusive_ptr<ITexture>& texture,
							   E_TEXTURE_CUBE_MAP_FACE face, unsigned int level);
		//! Replaces colour attachment index (or the depth or stencil slot) with a render buffer.
		virtual bool setTarget(E_ATTACHMENT_TYPE type, const boost::intrusive_ptr<IRenderBuffer>& buffer,
							   unsigned int index);
		virtual bool setTarget(E_ATTACHMENT_TYPE type, const boost::intrusive_ptr<ITexture>& texture,
							   E_TEXTURE_CUBE_MAP_FACE face, unsigned int level, unsigned int index);
		//! Colour attachments, or 1 / 0 for depth, stencil and a packed depth-stencil target.
		virtual unsigned int getTargetCount(E_ATTACHMENT_TYPE type) const;
		//! Empties the slot (colour ones move down); a depth-stencil removal needs one packed target
		//! in both slots. True except for that refusal.
		virtual bool removeTarget(E_ATTACHMENT_TYPE type, unsigned int index);

		const SAttachment& getAttachment(unsigned int slot) const { return Attachments[slot]; }
		std::uint32_t getFramebufferName() const { return FramebufferName; }
		bool isDirty() const { return Dirty != 0; }

		static constexpr unsigned int kDepthSlot = 4;
		static constexpr unsigned int kStencilSlot = 5;

	protected:
		//! The common step of the four variants: the slot the attachment goes into (emptied), or
		//! null when refused. index -1 adds.
		SAttachment* prepareSlot(E_ATTACHMENT_TYPE type, E_PIXEL_FORMAT format, const core::dimension2d<int>& size,
								 const IObject* target, int index);
		//! Fills a prepared slot; a packed depth-stencil target goes into the stencil slot too.
		void fillSlot(SAttachment& slot, E_ATTACHMENT_TYPE type, std::uint16_t kind, std::uint8_t face,
					  std::uint8_t level, IObject* target);
		//! The pixel format of what a slot holds.
		static E_PIXEL_FORMAT formatOf(const SAttachment& slot);
		CCommonGLDriverBase* owner() const { return static_cast<CCommonGLDriverBase*>(Driver); }

		std::uint32_t FramebufferName = 0;
		SAttachment Attachments[6];
		std::uint8_t ColorFormat = UNKNOWN;
		std::uint8_t ColorCount = 0;
		std::uint8_t Dirty = 1;
	};

	//! The screen target without its GL half: no margins, the framebuffer the platform made.
	class CFramebufferBase : public IScreenRenderTarget
	{
	public:
		CFramebufferBase(IVideoDriver* driver, const core::dimension2d<std::int32_t>& size, std::uint32_t name)
			: IScreenRenderTarget(driver, size), Name(name)
		{
		}
		void unbind() override {}
		//! GL framebuffer name (0: the context's default framebuffer).
		std::uint32_t getName() const { return Name; }

	protected:
		std::uint32_t Name;
	};

	//! One row of the pixel-format table: the format a texture of this format is made in (UNKNOWN:
	//! none), the format used for render targets and render buffers, the glTexImage2D values of
	//! the row's own format (0 where unused) and the render-buffer storage format (0: none).
	struct SPixelFormatRow
	{
		std::uint16_t TextureFormat = UNKNOWN;
		std::uint16_t RenderTargetFormat = UNKNOWN;
		std::uint32_t InternalFormat = 0;
		std::uint32_t Format = 0;
		std::uint32_t Type = 0;
		std::uint32_t RenderBufferFormat = 0;
	};

	//! The GL state the driver believes in; the getters answer from it and never ask GL. Packed
	//! words let one comparison decide a group: the stencil function (function, reference, mask
	//! from the low byte), the stencil operations (fail, z-fail, z-pass), the blend factors
	//! (source low) and the colour mask (red low).
	struct SRenderStateCache
	{
		bool BlendEnable = false;
		SColor BlendColor = SColor(0);
		std::uint8_t BlendEquation = EBE_ADD;
		std::uint16_t BlendFunc = EBF_ONE | (EBF_ZERO << 8);
		std::uint32_t ColorMask = 0x01010101u;
		SColor ClearColor = SColor(0, 0, 0, 255);
		bool CullFaceEnable = false;
		std::uint8_t CullFace = EFS_BACK;
		std::uint8_t FrontFace = EFW_CCW;
		bool DepthTestEnable = true;
		std::uint8_t DepthFunc = ECF_LEQUAL;
		bool DepthMask = true;
		float ClearDepth = 1.0f;
		float DepthRange[2] = {0.0f, 1.0f};
		bool DitherEnable = false;
		float LineWidth = 1.0f;
		float PointSize = 1.0f;
		std::uint8_t PolygonModeFront = EPM_FILL;
		std::uint8_t PolygonModeBack = EPM_FILL;
		bool PolygonOffsetFillEnable = false;
		bool PolygonOffsetLineEnable = false;
		bool PolygonOffsetPointEnable = false;
		float PolygonOffset[2] = {0.0f, 1.0f};
		bool SampleAlphaToCoverageEnable = false;
		bool SampleCoverageEnable = false;
		bool SampleCoverageInvert = false;
		float SampleCoverageValue = 1.0f;
		bool ScissorEnable = false;
		core::rect<int> Scissor = core::rect<int>(0, 0, 0, 0);
		bool StencilTestEnable = false;
		std::uint32_t StencilFunc = ECF_ALWAYS | (0u << 8) | (255u << 16);
		std::uint32_t StencilOp = ESO_KEEP | (ESO_KEEP << 8) | (ESO_KEEP << 16);
		std::uint8_t StencilMask = 255;
		std::uint8_t ClearStencil = 0;
	};

	//! The vertices a draw reads: [First, End).
	struct SVertexRange
	{
		std::uint32_t First = 0;
		std::uint32_t End = 0;
	};

	//! One vertex of the 2D quad: texture coordinates, colour, position (24 bytes).
	struct SQuadVertex
	{
		float U = 0, V = 0;
		SColor Color = SColor(0xFFFFFFFFu);
		float X = 0, Y = 0, Z = 0;
	};

	//! The device and the shader manager (owned); no default light.
	CCommonGLDriverBase(IDevice* device, IShaderManager* shaderManager);
	~CCommonGLDriverBase() override;

	E_PIXEL_FORMAT getColorFormat() const override { return ColorFormat; }
	//! The transform of that number (0 view, 1 world, 2 projection; 3 to 5 the ones saved by
	//! beginScene2D).
	const core::CMatrix4<float>& getTransform(E_TRANSFORMATION_STATE state) const override;

	bool getBlendEnable() const override { return RS.BlendEnable; }
	SColor getBlendColor() const override { return RS.BlendColor; }
	E_BLEND_EQUATION getBlendEquation() const override { return static_cast<E_BLEND_EQUATION>(RS.BlendEquation); }
	void getBlendFunc(E_BLEND_FACTOR& source, E_BLEND_FACTOR& destination) const override;
	void getColorMask(bool& red, bool& green, bool& blue, bool& alpha) const override;
	SColor getClearColor() const override { return RS.ClearColor; }
	bool getCullFaceEnable() const override { return RS.CullFaceEnable; }
	E_FACE_SIDE getCullFace() const override { return static_cast<E_FACE_SIDE>(RS.CullFace); }
	E_FACE_WINDING getFrontFace() const override { return static_cast<E_FACE_WINDING>(RS.FrontFace); }
	bool getDepthTestEnable() const override { return RS.DepthTestEnable; }
	E_COMPARE_FUNC getDepthFunc() const override { return static_cast<E_COMPARE_FUNC>(RS.DepthFunc); }
	bool getDepthMask() const override { return RS.DepthMask; }
	float getClearDepth() const override { return RS.ClearDepth; }
	void getDepthRange(float& nearValue, float& farValue) const override;
	bool getDitherEnable() const override { return RS.DitherEnable; }
	float getLineWidth() const override { return RS.LineWidth; }
	float getPointSize() const override { return RS.PointSize; }
	E_POLYGON_MODE getPolygonModeFront() const override { return static_cast<E_POLYGON_MODE>(RS.PolygonModeFront); }
	E_POLYGON_MODE getPolygonModeBack() const override { return static_cast<E_POLYGON_MODE>(RS.PolygonModeBack); }
	bool getPolygonOffsetFillEnable() const override { return RS.PolygonOffsetFillEnable; }
	bool getPolygonOffsetLineEnable() const override { return RS.PolygonOffsetLineEnable; }
	bool getPolygonOffsetPointEnable() const override { return RS.PolygonOffsetPointEnable; }
	void getPolygonOffset(float& factor, float& units) const override;
	bool getSampleAlphaToCoverageEnable() const override { return RS.SampleAlphaToCoverageEnable; }
	bool getSampleCoverageEnable() const override { return RS.SampleCoverageEnable; }
	bool getSampleCoverageInvert() const override { return RS.SampleCoverageInvert; }
	float getSampleCoverageValue() const override { return RS.SampleCoverageValue; }
	bool getScissorEnable() const override { return RS.ScissorEnable; }
	core::rect<int> getScissor() const override { return RS.Scissor; }
	bool getStencilTestEnable() const override { return RS.StencilTestEnable; }
	E_COMPARE_FUNC getStencilFunc() const override { return static_cast<E_COMPARE_FUNC>(RS.StencilFunc & 0xFF); }
	unsigned char getStencilRef(bool* separate) const override { return (RS.StencilFunc >> 8) & 0xFF; }
	unsigned char getStencilFuncMask(bool* separate) const override { return (RS.StencilFunc >> 16) & 0xFF; }
	E_STENCIL_OP getStencilFail() const override { return static_cast<E_STENCIL_OP>(RS.StencilOp & 0xFF); }
	E_STENCIL_OP getStencilDepthFail() const override { return static_cast<E_STENCIL_OP>((RS.StencilOp >> 8) & 0xFF); }
	E_STENCIL_OP getStencilDepthPass() const override { return static_cast<E_STENCIL_OP>((RS.StencilOp >> 16) & 0xFF); }
	unsigned char getStencilWriteMask(bool* separate) const override { return RS.StencilMask; }
	unsigned char getClearStencil() const override { return RS.ClearStencil; }
	//! Bits 16 and 17 of word 0 from dither and scissor, bits 0-15 from the stencil write mask and
	//! clear value; the other bits of word 0 stay as passed. The rest is copied.
	void getRenderState(detail::driver::SRenderState& state) const override;

	//! Records every name of the table found in the blank-separated string (a last name without a
	//! blank after it too), logging each name; the IMG BGRA bit is folded into the APPLE one.
	//! Nothing for a null string. The string is read in place.
	void initExtensions(const char* extensions);
	bool hasExtension(E_GL_EXTENSION extension) const;
	//! Sets the bit of the extension (for drivers and tests that decide capabilities).
	void setExtension(E_GL_EXTENSION extension, bool present);

	//! The feature bits the extension bits, GL_MAX_TEXTURE_UNITS and GL_STENCIL_BITS give, added to
	//! the current ones. separateBlendRefused is set when a separate blend function comes without
	//! a separate blend equation (the function bit then stays clear).
	std::uint32_t computeFeatureFlags(std::int32_t textureUnits, std::int32_t stencilBits,
									  bool& separateBlendRefused) const;
	//! Fills the 36 rows from the extension bits.
	void fillPixelFormatTable();
	//! The row of a format; the UNKNOWN row (all unknown) for values outside the table.
	const SPixelFormatRow& getPixelFormatRow(E_PIXEL_FORMAT format) const;

	//! A pixel projection of the top target's viewport (origin top left, shifted by 0.375 pixel,
	//! depth 0..1 onto the middle of the range), made the projection; a viewport of no width or
	//! height keeps the previous projection.
	void set2DProjection();
	//! Turns a projection for depth 0..1 into GL's -1..1, applies the vertical flip of an off-screen
	//! target and the screen orientation.
	void fixUpProjectionMatrix(core::CMatrix4<float>& m) const;
	//! A screen rectangle (origin top left) as GL window coordinates (origin bottom left); false for
	//! an empty rectangle unless allowEmpty. Off-screen targets keep their own coordinates unless
	//! forceConversion.
	bool fixUpScreenArea(const core::rect<int>& area, int& x, int& y, int& width, int& height, bool allowEmpty,
						 bool forceConversion) const;
	//! Draws a quad over dest with the texture rectangle and the corner colours (top left, bottom
	//! left, bottom right, top right) through the quad stream set, in the current material.
	void drawQuads(const core::rect<int>& dest, const core::rect<float>& textureRect, const SColor* colors);
	//! The product of the rotation parts of a and b (identity flags taken as shortcuts), with no
	//! translation.
	static void multiplyRotations(core::CMatrix4<float>& out, const core::CMatrix4<float>& a,
								  const core::CMatrix4<float>& b);
	//! Orientation key of cached screen rectangles: the orientation while only the screen target
	//! is bound, else 0.
	std::int32_t getConversionKey() const;

	std::uint32_t getGLVersion() const { return GLVersion; }
	float getMaxAnisotropy() const { return MaxAnisotropy; }
	bool getOldCompressedUpdate() const { return OldCompressedUpdate; }
	bool getVerticalFlip() const { return VerticalFlip; }
	std::uint8_t getColorAttachmentLimit() const { return ColorAttachmentLimit; }
	std::uint32_t getBoundBuffer(E_BUFFER_TYPE type) const { return type < EBT_COUNT ? BoundBuffers[type] : 0; }
	//! The texture last bound for the type on the unit (null past the table).
	ITexture* getBoundTexture(E_TEXTURE_TYPE type, unsigned int unit) const
	{
		return static_cast<std::uint32_t>(type) < 4 && unit < 4 ? BoundTextures[type][unit] : nullptr;
	}
	std::int32_t getActiveTextureUnit() const { return ActiveTextureUnit; }
	std::int32_t getUnpackAlignment() const { return UnpackAlignment; }
	//! GL_MAX_TEXTURE_SIZE as initialisation read it (0 when unknown).
	std::int32_t getGLMaxTextureSize() const { return GLMaxTextureSize; }
	//! The unit textures are bound on outside drawing: the last one.
	std::int32_t getWorkUnit() const { return TextureUnitCount > 0 ? static_cast<std::int32_t>(TextureUnitCount) - 1 : 0; }
	const core::rect<int>& getViewportCache() const { return ViewportCache; }

protected:
	//! The vertices a draw reads: its index values when the indices are in client memory, else
	//! the declared range; unindexed the first vertex and the count.
	static SVertexRange computeVertexRange(const CPrimitiveStream& primitives, const unsigned char* indices);
	//! Whether a stream must fit [range) in client memory: it has CPU data that GL reads directly.
	static bool readsClientMemory(const SVertexStream& stream);
	//! Forgets a bound buffer (a buffer object being deleted while it is the cached binding).
	void forgetBoundBuffer(E_BUFFER_TYPE type, std::uint32_t name);

	bool SavedBatching = false;
	SQuadVertex QuadVertices[4];
	SRenderStateCache RS;
	std::int32_t ScissorKey = 0;
	core::rect<int> ViewportCache = core::rect<int>(0, 0, 0, 0);
	std::int32_t ViewportKey = 0;
	std::uint32_t BoundBuffers[5] = {0, 0, 0, 0, 0};
	std::int32_t ActiveTextureUnit = 0;
	std::int32_t UnpackAlignment = 4;
	E_PIXEL_FORMAT ColorFormat = R8G8B8;
	core::CMatrix4<float> Transforms[6];
	ITexture* BoundTextures[4][4] = {};
	bool VerticalFlip = false;
	std::uint8_t ColorAttachmentLimit = 0;
	std::uint32_t GLVersion = 0;
	float MaxAnisotropy = 0.0f;
	SPixelFormatRow PixelFormats[UNKNOWN + 1];
	std::uint32_t ExtensionBits[14] = {};
	bool OldCompressedUpdate = false;
	std::int32_t GLMaxTextureSize = 0;
};

} // namespace video
} // namespace lumora

#endif
