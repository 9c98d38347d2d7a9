#ifndef LUMORA_VIDEO_IVIDEODRIVER_H
#define LUMORA_VIDEO_IVIDEODRIVER_H

#include <cstdint>
#include <memory>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/IObject.h"
#include "lumora/core/SColor.h"
#include "lumora/core/aabbox3d.h"
#include "lumora/core/dimension2d.h"
#include "lumora/core/lumoraString.h"
#include "lumora/core/position2d.h"
#include "lumora/core/rect.h"
#include "lumora/core/triangle3d.h"
#include "lumora/core/vector2d.h"
#include "lumora/core/vector3d.h"
#include "lumora/io/AttributeVideoHooks.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/video/CFPSCounter.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexAttributeMap.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/EDriverTypes.h"
#include "lumora/video/EOrientation.h"
#include "lumora/video/EPixelFormat.h"
#include "lumora/video/ETextureTypes.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/IRenderTarget.h"
#include "lumora/video/RenderStateEnums.h"
#include "lumora/video/STextureDesc.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
class IDevice;

namespace scene
{
class CAppendMeshBuffer;
}

namespace video
{
class CImage;
class IBatchBaker;
class CMaterial;
class CMaterialRenderer;
class CMaterialRendererManager;
class CTextureManager;
class CGlobalMaterialParameterManager;
class CDriverBinding;
class IShader;
class IShaderManager;
class IRenderBuffer;
class ITexture;

//! Which buffers clearBuffers clears (-1: all).
enum E_CLEAR_BUFFER : std::uint32_t
{
	ECB_COLOR = 1,
	ECB_DEPTH = 2,
	ECB_STENCIL = 4
};

//! Driver options (setOption).
enum E_VIDEO_DRIVER_OPTION : std::uint32_t
{
	EVDO_CREATE_MIP_MAPS = 0x10,        // textures of the texture manager get mip-maps (when generable)
	EVDO_BATCHING = 0x100,              // draw calls go to the batcher
	EVDO_BATCH_OUT_OF_ORDER = 0x200,    // an unbatchable draw does not flush the pending batch
	EVDO_USE_HIGHP = 0x400,
	EVDO_USE_BIAS = 0x800,
	EVDO_FORCE_USE_BIAS = 0x1000,
	EVDO_FORCE_COMMIT_TEXTURE = 0x2000  // forceCommitTexture is active
};

//! What a driver supports.
enum E_VIDEO_DRIVER_FEATURE : std::uint32_t
{
	EVDF_MULTITEXTURE = 0x2,
	EVDF_MIP_MAP_GENERATION = 0x4,
	EVDF_STENCIL_BUFFER = 0x8,
	EVDF_NON_SQUARE_TEXTURES = 0x10,
	EVDF_NPOT_TEXTURES = 0x20,
	EVDF_TEXTURE_2D = 0x40,             // 0x40 << E_TEXTURE_TYPE: that type can be created
	EVDF_TEXTURE_3D = 0x80,
	EVDF_TEXTURE_CUBE_MAP = 0x100,
	EVDF_TEXTURE_RECTANGLE = 0x200,
	EVDF_FRAMEBUFFER_OBJECT = 0x800,
	EVDF_TEXTURE_ANISOTROPY = 0x20000,
	EVDF_BLEND_EQUATION = 0x40000,
	EVDF_BLEND_FUNC_SEPARATE = 0x80000,
	EVDF_NEEDS_FORCE_COMMIT = 0x01000000 // textures must be drawn once to be uploaded
};

//! Argument of setTransform and getTransform.
enum E_TRANSFORMATION_STATE : std::uint32_t
{
	ETS_VIEW = 0,
	ETS_WORLD = 1,
	ETS_PROJECTION = 2,
	ETS_COUNT = 3
};

//! Where the storage of a process buffer comes from: the process-buffer heap for one draw, or a
//! driver binding that keeps it across frames.
enum E_PROCESS_BUFFER_TYPE : std::uint32_t
{
	EPBT_TEMPORARY = 0,
	EPBT_PERSISTENT = 1
};

//! Answers of getProcessBuffer; callers test bit 4 and then fill the redirected streams.
enum E_PROCESS_BUFFER_STATUS : std::uint32_t
{
	EPBS_READY = 4,          // the masked streams point at writable storage for the range
	EPBS_IN_BATCH = 5,       // they point into a batch mesh's own vertex data
	EPBS_NO_STORAGE = 8,     // nothing could be provided (streams unchanged)
	EPBS_OTHER_STORAGE = 9,  // the binding holds storage for another range or mask, allocation not allowed
	EPBS_NOTHING_TO_DO = 16  // the binding's data is in place, or nothing was made
};

//! Per-vertex sphere-map coordinates: each position is taken into eye space by modelView, each
//! normal by the normal matrix (normalised) or modelView's 3 x 3 (not normalised), and the
//! reflection of the eye direction gives (0.5 + r.x m, 0.5 - r.y m) with
//! m = 0.5 / |(r.x, r.y, r.z + 1)|. Strides are in bytes; a vertex at the eye uses u = 0.
void computeSphereMapTexCoords(const core::CMatrix4<float>& modelView, const core::CMatrix4<float>* normalMatrix,
							   unsigned int count, const core::vector3d<float>* positions, unsigned int positionStride,
							   const core::vector3d<float>* normals, unsigned int normalStride,
							   core::vector2d<float>* texCoords, unsigned int texCoordStride);

//! The abstract renderer every drawing subsystem talks to. It owns or shares the renderer-wide
//! managers (shaders, material renderers, textures, global material parameters), keeps the
//! current material, dispatches draws to the concrete driver (or the batcher), counts frame
//! statistics, keeps the dynamic-light and fog globals, checks texture descriptions, and holds
//! the render-target stack (element 0 the screen) and the screen orientation.
//! One reference after construction. Single-threaded.
class IVideoDriver : public IObject
{
public:
	//! Internal flag bits.
	enum : std::uint32_t
	{
		EIF_CLEAR_WHOLE_SURFACE = 0x1,      // the next GL clear blacks out the whole surface first
		EIF_IN_DRAW = 0x2,                  // inside drawImpl
		EIF_IN_PUSH_RENDER_TARGET = 0x4,    // pushRenderTarget is binding
		EIF_CONFIGURE_APPEND_BUFFER = 0x8,
		EIF_OWNS_MATERIAL_RENDERERS = 0x10,
		EIF_OWNS_TEXTURES_AND_GLOBALS = 0x20 // texture manager and global parameter manager
	};

	//! What the scene manager's compile path hands a batch driver.
	struct ICompileData;

	//! Stem of the dynamic-light global names ("DynamicLight0", ...).
	static const char* const DynamicLightParameterNamePrefix;
	//! The attribute-to-stream table of draws without a vertex-attribute map (one byte per
	//! E_VERTEX_ATTRIBUTE, 0xFF for none); rewritten by every such draw.
	static std::uint8_t DefaultAttribMap[EVA_COUNT];
	//! Rewrites DefaultAttribMap for the streams (each attribute's place among them) and answers it.
	static const std::uint8_t* defaultAttributeMap(const CVertexStreams& streams);

	//! Any manager and the light may be null: the driver then makes and owns its own (only those).
	//! Calls the shader manager's init; the shader manager is always owned.
	IVideoDriver(IDevice* device, IShaderManager* shaderManager, CMaterialRendererManager* materialRendererManager,
				 CTextureManager* textureManager, CGlobalMaterialParameterManager* globalParameters,
				 const boost::intrusive_ptr<CLight>& defaultLight);
	~IVideoDriver() override;

	// --- frame -------------------------------------------------------------------------------
	//! Zeroes the frame counters.
	virtual bool beginScene();
	//! Registers the frame with the FPS counter at the current real time.
	virtual bool endScene();
	virtual bool beginScene2D() = 0;
	virtual bool endScene2D() = 0;

	// --- immediate drawing: the caller's data in the current material, no allocation ---------------
	//! One line in one colour.
	virtual void draw3DLine(const core::vector3d<float>& start, const core::vector3d<float>& end, SColor color);
	//! lineCount lines, two 16-bit indices each, over vertexCount positions and colours; refused
	//! (logged) when an index reaches past the vertices.
	virtual void draw3DLines(core::vector3d<float>* positions, unsigned short* indices, SColor* colors,
							 unsigned int vertexCount, unsigned int lineCount);
	//! The three edges.
	virtual void draw3DTriangle(const core::triangle3d<float>& triangle, SColor color);
	//! The twelve edges.
	virtual void draw3DBox(const core::aabbox3d<float>& box, SColor color);
	//! A line between pixel positions (z 0).
	virtual void draw2DLine(const core::position2d<int>& start, const core::position2d<int>& end, SColor color);
	//! As draw3DLines over pixel positions; the positions are widened in a process buffer.
	virtual void draw2DLines(core::position2d<int>* points, unsigned short* indices, SColor* colors,
							 unsigned int vertexCount, unsigned int lineCount);
	//! A rectangle with corner colours (top-left, bottom-left, bottom-right, top-right) in the
	//! current material.
	virtual void draw2DRectangle(const core::rect<int>& dest, const core::rect<int>& source, const SColor* colors,
								 const core::rect<int>* clip) = 0;

	//! A primitive stream of count 0 draws nothing; with EVDO_BATCHING the draw goes to the
	//! batcher, else to drawImpl.
	virtual bool draw(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitives,
					  CDriverBinding** binding, const boost::intrusive_ptr<const scene::CMeshBuffer>& meshBuffer);

	virtual E_DRIVER_TYPE getDriverType() const = 0;
	virtual std::uint32_t getMaximalPrimitiveCount() const { return 0xFFFFFFFFu; }
	virtual bool checkDriverReset() { return false; }
	//! Pixel format of the back buffer.
	virtual E_PIXEL_FORMAT getColorFormat() const = 0;
	virtual void setTransform(E_TRANSFORMATION_STATE state, const core::CMatrix4<float>& matrix) = 0;
	virtual const core::CMatrix4<float>& getTransform(E_TRANSFORMATION_STATE state) const = 0;
	//! Sends the whole shadow state to the hardware again (after foreign GL use).
	virtual void restoreShadowState() = 0;
	virtual boost::intrusive_ptr<IBuffer> createBuffer(E_BUFFER_TYPE type, E_BUFFER_USAGE usage, unsigned int size,
													   void* data, bool takeOwnership) = 0;
	//! A new binding of this driver for one mesh buffer, owned (and deleted) by the caller; the base
	//! binding, which holds nothing of the driver's, unless a driver keeps more per buffer.
	virtual CDriverBinding* createBinding();
	virtual void setMaxTextureSize(const core::dimension2d<int>& size) { MaxTextureSize = size; }
	virtual boost::intrusive_ptr<IRenderBuffer> createRenderBuffer(const core::dimension2d<int>& size,
																   E_PIXEL_FORMAT format) = 0;
	virtual boost::intrusive_ptr<IRenderTarget> createRenderTarget(const boost::intrusive_ptr<ITexture>& texture,
																   unsigned int flags) = 0;
	virtual boost::intrusive_ptr<IRenderTarget> createMultipleRenderTarget() = 0;

	// --- render targets and orientation --------------------------------------------------------
	//! Appends the target and binds it (the previous top is not unbound).
	virtual void pushRenderTarget(const boost::intrusive_ptr<IRenderTarget>& target);
	//! Unbinds and removes the top and binds the new top; the screen target (the last entry) is
	//! answered but never removed; null on an empty stack.
	virtual boost::intrusive_ptr<IRenderTarget> popRenderTarget();
	//! The window (in device orientation) has a new size; the screen target follows.
	virtual void onResize(const core::dimension2d<int>& windowSize);

	virtual boost::intrusive_ptr<CImage> createScreenShot() = 0;
	virtual bool captureFramebufferImpl(const boost::intrusive_ptr<ITexture>& texture, const core::position2d<int>& at,
										const core::rect<int>& area, unsigned char level,
										E_TEXTURE_CUBE_MAP_FACE face, bool flip) = 0;
	//! Sets or clears option bits; clearing EVDO_BATCHING always flushes.
	virtual void setOption(unsigned int bits, bool on);
	virtual bool swapBuffers(int flags) = 0;
	//! Clears the buffers of the mask (E_CLEAR_BUFFER bits, -1 all).
	virtual void clearBuffers(int mask) = 0;
	//! Frees what only the driver's collections still hold (2D textures, batch bakers, unused
	//! material instances and renderers, placeholders, textures).
	virtual void removeUnused();

	// --- render state: each getter followed by its setter -------------------------------------
	virtual bool getBlendEnable() const = 0;
	virtual void setBlendEnable(bool on) = 0;
	virtual SColor getBlendColor() const = 0;
	virtual void setBlendColor(SColor color) = 0;
	virtual E_BLEND_EQUATION getBlendEquation() const = 0;
	virtual void setBlendEquation(E_BLEND_EQUATION equation) = 0;
	virtual void getBlendFunc(E_BLEND_FACTOR& source, E_BLEND_FACTOR& destination) const = 0;
	virtual void setBlendFunc(E_BLEND_FACTOR source, E_BLEND_FACTOR destination) = 0;
	virtual void getColorMask(bool& red, bool& green, bool& blue, bool& alpha) const = 0;
	virtual void setColorMask(bool red, bool green, bool blue, bool alpha) = 0;
	virtual SColor getClearColor() const = 0;
	virtual void setClearColor(SColor color) = 0;
	virtual bool getCullFaceEnable() const = 0;
	virtual void setCullFaceEnable(bool on) = 0;
	virtual E_FACE_SIDE getCullFace() const = 0;
	virtual void setCullFace(E_FACE_SIDE side) = 0;
	virtual E_FACE_WINDING getFrontFace() const = 0;
	virtual void setFrontFace(E_FACE_WINDING winding) = 0;
	virtual bool getDepthTestEnable() const = 0;
	virtual void setDepthTestEnable(bool on) = 0;
	virtual E_COMPARE_FUNC getDepthFunc() const = 0;
	virtual void setDepthFunc(E_COMPARE_FUNC func) = 0;
	virtual bool getDepthMask() const = 0;
	virtual void setDepthMask(bool on) = 0;
	virtual float getClearDepth() const = 0;
	virtual void setClearDepth(float depth) = 0;
	virtual void getDepthRange(float& nearValue, float& farValue) const = 0;
	virtual void setDepthRange(float nearValue, float farValue) = 0;
	virtual bool getDitherEnable() const = 0;
	virtual void setDitherEnable(bool on) = 0;
	virtual float getLineWidth() const = 0;
	virtual void setLineWidth(float width) = 0;
	virtual float getPointSize() const = 0;
	virtual void setPointSize(float size) = 0;
	virtual E_POLYGON_MODE getPolygonModeFront() const = 0;
	virtual void setPolygonModeFront(E_POLYGON_MODE mode) = 0;
	virtual E_POLYGON_MODE getPolygonModeBack() const = 0;
	virtual void setPolygonModeBack(E_POLYGON_MODE mode) = 0;
	virtual bool getPolygonOffsetFillEnable() const = 0;
	virtual void setPolygonOffsetFillEnable(bool on) = 0;
	virtual bool getPolygonOffsetLineEnable() const = 0;
	virtual void setPolygonOffsetLineEnable(bool on) = 0;
	virtual bool getPolygonOffsetPointEnable() const = 0;
	virtual void setPolygonOffsetPointEnable(bool on) = 0;
	virtual void getPolygonOffset(float& factor, float& units) const = 0;
	virtual void setPolygonOffset(float factor, float units) = 0;
	virtual bool getSampleAlphaToCoverageEnable() const = 0;
	virtual void setSampleAlphaToCoverageEnable(bool on) = 0;
	virtual bool getSampleCoverageEnable() const = 0;
	virtual void setSampleCoverageEnable(bool on) = 0;
	virtual bool getSampleCoverageInvert() const = 0;
	virtual void setSampleCoverageInvert(bool on) = 0;
	virtual float getSampleCoverageValue() const = 0;
	virtual void setSampleCoverageValue(float value) = 0;
	virtual bool getScissorEnable() const = 0;
	virtual void setScissorEnable(bool on) = 0;
	virtual core::rect<int> getScissor() const = 0;
	virtual void setScissor(const core::rect<int>& area) = 0;
	virtual bool getStencilTestEnable() const = 0;
	virtual void setStencilTestEnable(bool on) = 0;
	virtual E_COMPARE_FUNC getStencilFunc() const = 0;
	virtual void setStencilFunc(E_COMPARE_FUNC func) = 0;
	virtual unsigned char getStencilRef(bool* separate = nullptr) const = 0;
	virtual void setStencilRef(unsigned char ref) = 0;
	virtual unsigned char getStencilFuncMask(bool* separate = nullptr) const = 0;
	virtual void setStencilFuncMask(unsigned char mask) = 0;
	virtual E_STENCIL_OP getStencilFail() const = 0;
	virtual void setStencilFail(E_STENCIL_OP op) = 0;
	virtual E_STENCIL_OP getStencilDepthFail() const = 0;
	virtual void setStencilDepthFail(E_STENCIL_OP op) = 0;
	virtual E_STENCIL_OP getStencilDepthPass() const = 0;
	virtual void setStencilDepthPass(E_STENCIL_OP op) = 0;
	virtual unsigned char getStencilWriteMask(bool* separate = nullptr) const = 0;
	virtual void setStencilWriteMask(unsigned char mask) = 0;
	virtual unsigned char getClearStencil() const = 0;
	virtual void setClearStencil(unsigned char value) = 0;
	virtual void getRenderState(detail::driver::SRenderState& state) const = 0;
	virtual void setRenderState(const detail::driver::SRenderState& state) = 0;

	//! Applies a viewport of the current target to the hardware.
	virtual void setViewportImpl(const core::rect<int>& viewport) = 0;
	virtual unsigned int getMaxUserClipPlanes() const = 0;
	// --- process buffers (storage for vertices computed on the CPU each frame) -------------------
	//! Re-points the masked streams of [first, end) at writable storage; an E_PROCESS_BUFFER_STATUS.
	//! A persistent request keeps the storage in *binding (made when missing); a temporary one
	//! takes it from the process-buffer heap until releaseProcessBuffer.
	virtual std::uint32_t getProcessBuffer(E_PROCESS_BUFFER_TYPE type, unsigned int first, unsigned int end,
										   unsigned int mask, const boost::intrusive_ptr<CVertexStreams>& streams,
										   CDriverBinding** binding, bool allowAllocation);
	//! Detaches the masked streams again; a temporary buffer's memory goes back to the heap and its
	//! buffer object to the pool, a persistent one is emptied (null streams: only emptied).
	virtual void releaseProcessBuffer(E_PROCESS_BUFFER_TYPE type, const boost::intrusive_ptr<CVertexStreams>& streams,
									  unsigned int first, unsigned int mask, CDriverBinding* binding);
	//! Draws the pending batch and moves to the next append buffer; nothing without one.
	virtual void flush();
	//! The concrete drawing; false when nothing was drawn.
	virtual bool drawImpl(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitives,
						  CDriverBinding** binding) = 0;
	virtual boost::intrusive_ptr<ITexture> createTextureImpl(const char* name, const STextureDesc& desc) = 0;
	//! Commits the current material and technique to the hardware.
	virtual void commitCurrentMaterial() = 0;
	//! Re-commits the per-draw part of an already committed material.
	virtual void commitMaterialRenderer(CMaterialRenderer* renderer) = 0;
	//! Forgets the material when it is the current or the committed one.
	virtual void onMaterialDestroyed(CMaterial* material);
	//! Clears the current shader when it is this one.
	virtual void onShaderDestroyed(IShader* shader);

	// --- non-virtual -------------------------------------------------------------------------
	//! Stores the counts and registers the renderer-wide globals: DynamicLight0.. (when slots >
	//! 0), "SceneAmbientLight", and per fog index FogColor, FogDensity, FogStartEnd.
	void init(unsigned short hardwareLights, unsigned short dynamicLightSlots, unsigned char stencilBits);

	//! Without batching: drops the batch baker and commits the material (null forgets the current
	//! one, commits nothing). With batching: keeps a copy of the material, picks its shader's batch
	//! baker (flushing when the material cannot join the batch) and commits the batch material.
	void setMaterial(const boost::intrusive_ptr<CMaterial>& material, unsigned char technique,
					 const boost::intrusive_ptr<CVertexAttributeMap>* attributeMap);
	//! The batching draw: appends the primitives to the current append buffer through the baker,
	//! or draws them directly when they cannot be batched (more vertices than the limit, points,
	//! lines and quads, 8-bit indices, no CPU data, no batch material, more than one append buffer
	//! holds, an append buffer that gives no memory). A draw is never lost.
	bool appendBatch(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitives,
					 CDriverBinding** binding);
	//! A full-screen quad with corner colours (bottom left, top left, bottom right, top right) under
	//! identity matrices; the three matrices are restored exactly.
	void drawFullScreenQuad(const SColor* colors);

	//! Checks the description against the driver's features, then makes the texture; null with
	//! a log line when the type, size or block alignment is not supported.
	boost::intrusive_ptr<ITexture> createTexture(const char* name, const STextureDesc& desc);
	//! Draws the texture once so that drivers that upload lazily take it now (option 0x2000).
	void forceCommitTexture(const boost::intrusive_ptr<ITexture>& texture);

	//! Puts a light into the next free DynamicLight slot; ignored when all are used.
	void addDynamicLight(const boost::intrusive_ptr<CLight>& light);
	//! The light of a used slot, or a null light past the count; valid until the slots change.
	const boost::intrusive_ptr<CLight>& getDynamicLight(unsigned short index) const;
	//! Sets every used slot back to the default light.
	void deleteAllDynamicLights();
	unsigned short getDynamicLightCount() const { return DynamicLightCount; }

	std::int32_t getFPS() const { return FPSCounter.getFPS(); }
	std::uint32_t getDrawCallCount() const { return FPSCounter.getDrawCalls(); }
	std::uint32_t getDrawCall2DCount() const { return FPSCounter.getDrawCalls2D(); }
	//! 0 last frame, 1 per-second average, anything else the total.
	std::uint32_t getPrimitiveCountDrawn(unsigned int which = 0) const;

	//! Auxiliary objects made once the concrete driver has its context, and released before it
	//! goes away.
	void initImplementationDependentData();
	void clearImplementationDependentData();

	void setOrientation(E_ORIENTATION orientation);
	E_ORIENTATION getOrientation() const { return Orientation; }
	//! Device (framebuffer) coordinates to screen coordinates and back.
	void device2Screen(core::rect<int>& r) const;
	void screen2Device(core::rect<int>& r) const;
	//! Rotates the projection for the screen orientation when drawing to the screen.
	void fixUpProjectionMatrixOrientation(core::CMatrix4<float>& m) const;
	//! Clips a destination rectangle with its source rectangle and corner colours (top-left,
	//! bottom-left, bottom-right, top-right; may be null) to the clip rectangle; false (nothing
	//! changed) when they do not overlap. Touching edges overlap.
	static bool clip(core::rect<int>& dest, core::rect<float>& source, const core::rect<int>& clipRect, SColor* colors);

	//! The top of the render-target stack, or null.
	IRenderTarget* getCurrentRenderTarget() const;
	//! The screen target (stack element 0), or null before it is pushed.
	IScreenRenderTarget* getScreenRenderTarget() const;
	std::size_t getRenderTargetCount() const { return RenderTargets.size(); }
	//! Size of the top render target (0 x 0 when none).
	core::dimension2d<std::int32_t> getCurrentRenderTargetSize() const;

	IDevice* getDevice() const { return Device; }
	IShaderManager* getShaderManager() const { return ShaderManager.get(); }
	CMaterialRendererManager* getMaterialRendererManager() const { return MaterialRendererManager; }
	//! Makes, for every renderer's techniques, the batch baker of its first pass's shader and the
	//! baker's batch renderer and material, as their first batched draw would; a load runs it so
	//! that a material first drawn in play asks the heap for nothing. A baker keeps the batch
	//! renderer it has; the selected baker and material stay as they were.
	void prepareBatchBakers();
	CTextureManager* getTextureManager() const { return TextureManager; }
	CGlobalMaterialParameterManager* getGlobalMaterialParameterManager() const { return GlobalParameters; }
	const boost::intrusive_ptr<CLight>& getDefaultLight() const { return DefaultLight; }
	unsigned int getOptions() const { return Options; }
	//! Whether all the bits are set.
	bool getOption(unsigned int bits) const { return (Options & bits) == bits; }
	std::uint32_t getFeatureFlags() const { return FeatureFlags; }
	std::uint32_t getInternalFlags() const { return InternalFlags; }
	//! Asks the next clearBuffers of the GL drivers to black out the whole surface first.
	void requestWholeSurfaceClear() { InternalFlags |= EIF_CLEAR_WHOLE_SURFACE; }
	//! 0 at construction; the GL drivers keep 1 in 2D mode and 2 in 3D mode.
	std::uint32_t getRenderMode() const { return RenderMode; }
	const core::stringc& getName() const { return Name; }
	const core::stringc& getInformation() const { return Information; }
	const core::dimension2d<int>& getMaxTextureSize() const { return MaxTextureSize; }
	unsigned int getTextureUnitCount() const { return TextureUnitCount; }
	unsigned short getDynamicLightSlots() const { return DynamicLightSlots; }
	unsigned short getHardwareLightCount() const { return HardwareLightCount; }
	unsigned char getStencilBits() const { return StencilBits; }
	unsigned short getFirstDynamicLightId() const { return FirstDynamicLightId; }
	unsigned short getFogColorId(unsigned int fog) const { return FogColorIds[fog]; }
	unsigned short getSceneAmbientLightId() const { return SceneAmbientLightId; }
	CMaterial* getCurrentMaterial() const { return CurrentMaterial; }
	unsigned char getCurrentTechnique() const { return CurrentTechnique; }
	CMaterial* getCommittedMaterial() const { return CommittedMaterial; }
	unsigned char getCommittedTechnique() const { return CommittedTechnique; }
	//! The technique map materials read (offsets by a material's map index), null for none.
	const std::int32_t* getTechniqueMap() const { return TechniqueMap; }
	//! Installs a technique map (kept by the caller; null removes it).
	void setTechniqueMap(const std::int32_t* map) { TechniqueMap = map; }
	const CFPSCounter& getFPSCounter() const { return FPSCounter; }
	//! The append buffers batching fills in turn, and the current one (null before the auxiliary
	//! data exist).
	const std::vector<boost::intrusive_ptr<scene::CAppendMeshBuffer>>& getAppendBuffers() const { return AppendBuffers; }
	scene::CAppendMeshBuffer* getCurrentAppendBuffer() const { return CurrentAppendBuffer; }
	std::uint32_t getCurrentAppendBufferIndex() const { return CurrentAppendBufferIndex; }
	const boost::intrusive_ptr<CMaterial>& getBatchMaterial() const { return BatchMaterial; }
	const boost::intrusive_ptr<IBatchBaker>& getBatchBaker() const { return BatchBaker; }
	//! The process-buffer-heap copy of the last material set while batching, and that material.
	const CMaterial* getLastBatchedMaterialCopy() const { return LastBatchedMaterialCopy; }
	const CMaterial* getLastBatchedMaterial() const { return LastBatchedMaterial; }
	//! Idle buffers of temporary process buffers.
	std::size_t getProcessBufferPoolSize() const { return ProcessBufferPool.size(); }
	//! The auxiliary stream sets and buffers of immediate drawing.
	const boost::intrusive_ptr<CVertexStreams>& getLineStreams() const { return LineStreams; }
	const boost::intrusive_ptr<CVertexStreams>& getListStreams() const { return ListStreams; }
	const boost::intrusive_ptr<CVertexStreams>& getQuadStreams() const { return QuadStreams; }

	//! Largest vertex range that is batched; the application sets it every frame.
	std::int32_t BatchIndexRangeLimit = 96;
	//! The application's flag word (it clears bit 4 at set-up); the driver reads none of it.
	std::uint32_t Flags = 0;

protected:
	//! Counts one draw of the primitives (the concrete drivers call it when they draw).
	void countDraw(const CPrimitiveStream& primitives, bool is2D);
	//! The attribute table a pass draws the streams with: the current map's, else the default one.
	const std::uint8_t* passAttributeMap(std::uint8_t pass, const CVertexStreams& streams) const;
	//! Applies the material when it or its dirty state changed (the material must not be null).
	void commitMaterial(CMaterial* material, unsigned char technique,
						const boost::intrusive_ptr<CVertexAttributeMap>* attributeMap);
	//! Sets the active area of the screen target to a screen rectangle inside a window.
	static void setActiveArea(IScreenRenderTarget& screen, const core::rect<int>& area, const core::dimension2d<int>& window);
	//! Window size (active area plus margins) of the screen target.
	core::dimension2d<int> getWindowSize() const;
	//! Looks up the dynamic-light, fog and ambient ids in the (shared) global manager.
	void lookUpGlobalIds();
	//! Points the auxiliary buffers at the caller's line data and draws it as lines.
	void drawLineSet(void* positions, std::uint32_t positionBytes, SColor* colors, unsigned short* indices,
					 unsigned int vertexCount, unsigned int lineCount);
	//! The batching path of setMaterial.
	void setBatchedMaterial(const boost::intrusive_ptr<CMaterial>& material, unsigned char technique,
							const boost::intrusive_ptr<CVertexAttributeMap>* attributeMap);
	//! Picks the batch baker and batch material for a material (null drops both).
	void selectBatchBaker(const boost::intrusive_ptr<CMaterial>& material, unsigned char technique);
	//! The baker lays out the current append buffer when internal flag 0x8 asks for it.
	void configureAppendBufferIfNeeded();
	//! Destroys the process-buffer-heap copy of the last batched material.
	void releaseLastBatchedMaterial();
	//! Commits a batching material (the last batched copy or the batch material) with the current
	//! attribute map, or clears the current material when there is none.
	void commitBatchedOrClear(CMaterial* material, unsigned char technique);
	//! Draws through drawImpl under the last batched material (none without a copy), then commits
	//! the batch material again when asked.
	void drawUnbatched(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitives,
					   CDriverBinding** binding, bool restoreBatchMaterial);
	//! A draw that cannot join the batch: flushed first unless EVDO_BATCH_OUT_OF_ORDER, then drawn
	//! through drawUnbatched (the batch material committed again after it only out of order).
	void drawInsteadOfBatching(const boost::intrusive_ptr<const CVertexStreams>& streams,
							   const CPrimitiveStream& primitives, CDriverBinding** binding);
	//! Whether a draw must go to drawImpl instead of the batch.
	bool isUnbatchable(const CVertexStreams& streams, const CPrimitiveStream& primitives) const;
	//! Bakes the whole draw with the current baker behind what the mapped append buffer holds and
	//! counts it in; the caller made sure it fits.
	void bakeIntoAppendBuffer(scene::CAppendMeshBuffer& buffer, const boost::intrusive_ptr<const CVertexStreams>& streams,
							  const CPrimitiveStream& primitives);

	core::stringc Name;
	core::stringc Information;
	unsigned short FirstDynamicLightId = INVALID_ID;
	unsigned short DynamicLightCount = 0;
	unsigned short DynamicLightSlots = 0;
	unsigned short HardwareLightCount = 0;
	boost::intrusive_ptr<CLight> DefaultLight;
	core::dimension2d<int> MaxTextureSize;
	unsigned int TextureUnitCount = 4;
	CFPSCounter FPSCounter;
	std::uint32_t PrimitivesDrawn = 0;
	std::uint32_t DrawCalls = 0;
	std::uint32_t DrawCalls2D = 0;
	std::uint32_t TextureBinds = 0;
	unsigned int Options = EVDO_CREATE_MIP_MAPS;
	std::uint32_t FeatureFlags = EVDF_TEXTURE_2D;
	std::uint32_t RenderMode = 0;
	boost::intrusive_ptr<CVertexStreams> LineStreams; // colour and position interleaved (16 bytes)
	boost::intrusive_ptr<CVertexStreams> ListStreams; // positions, and colours in their own buffer
	boost::intrusive_ptr<CVertexStreams> QuadStreams; // the 2D quads of the GL drivers
	boost::intrusive_ptr<IBuffer> AuxVertexBuffer;     // the vertices of the three sets
	boost::intrusive_ptr<IBuffer> AuxColorBuffer;      // the list set's colours
	boost::intrusive_ptr<IBuffer> AuxIndexBuffer;      // the list set's line indices
	std::vector<boost::intrusive_ptr<IBuffer>> ProcessBufferPool; // idle client buffers for temporary process buffers
	std::vector<boost::intrusive_ptr<IRenderTarget>> RenderTargets;
	IDevice* Device;
	std::unique_ptr<IShaderManager> ShaderManager;
	// The managers in use, shared or owned; the owned ones are also held below.
	CMaterialRendererManager* MaterialRendererManager;
	CTextureManager* TextureManager;
	CGlobalMaterialParameterManager* GlobalParameters;
	std::unique_ptr<CMaterialRendererManager> OwnedMaterialRendererManager;
	std::unique_ptr<CTextureManager> OwnedTextureManager;
	std::unique_ptr<CGlobalMaterialParameterManager> OwnedGlobalParameters;
	const boost::intrusive_ptr<CVertexAttributeMap>* CurrentAttributeMap = nullptr;
	CMaterial* CurrentMaterial = nullptr;
	CMaterial* CommittedMaterial = nullptr;
	IShader* CurrentShader = nullptr;
	unsigned char CurrentTechnique = 0xFF;
	unsigned char CommittedTechnique = 0xFF;
	unsigned short FogColorIds[4] = {INVALID_ID, INVALID_ID, INVALID_ID, INVALID_ID};
	const std::int32_t* TechniqueMap = nullptr; // row offsets into the renderers' technique tables
	unsigned char StencilBits = 0;
	unsigned short SceneAmbientLightId = INVALID_ID;
	std::uint32_t InternalFlags = 0;
	E_ORIENTATION Orientation = EO_0;
	// Batching.
	std::vector<boost::intrusive_ptr<scene::CAppendMeshBuffer>> AppendBuffers;
	std::uint32_t CurrentAppendBufferIndex = 0;
	scene::CAppendMeshBuffer* CurrentAppendBuffer = nullptr;
	boost::intrusive_ptr<CMaterial> BatchMaterial;
	boost::intrusive_ptr<IBatchBaker> BatchBaker;
	CMaterial* LastBatchedMaterialCopy = nullptr; // in the process-buffer heap
	CMaterial* LastBatchedMaterial = nullptr;      // not referenced; compared only
	unsigned char LastBatchedTechnique = 0xFF;
	bool Flushing = false;
	boost::intrusive_ptr<CVertexStreams> ForceCommitStreams;
	boost::intrusive_ptr<CVertexAttributeMap> ForceCommitAttributeMaps[4];
public:
	//! The live render buffers of the GL drivers, in creation order; each removes itself when it
	//! goes (not owned).
	std::vector<IRenderBuffer*> RenderBuffers;

protected:
	// The lights of the used slots, mirrored here so that getDynamicLight never points into the
	// global value block, which moves when it grows.
	std::vector<boost::intrusive_ptr<CLight>> DynamicLights;
};

} // namespace video
} // namespace lumora

#endif
