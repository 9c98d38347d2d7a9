#ifndef LUMORA_VIDEO_CFIXEDGLDRIVER_H
#define LUMORA_VIDEO_CFIXEDGLDRIVER_H

#include <cstdint>

#include "lumora/core/ProcessBuffer.h"
#include "lumora/core/vector2d.h"
#include "lumora/video/CCommonGLDriver.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/SFixedGLShaderStates.h"

namespace lumora
{
namespace video
{
class CFixedGLShader;
class CGlobalMaterialParameterManager;
class CLight;

//! What only the OpenGL ES 1.1 fixed-function pipeline needs on top of the common GL layer: the
//! three matrices with dirty bits, a shadow copy of the fixed-function GL state (so that equal
//! values cost no GL call), the application of a CFixedGLShader to it, the parameter commit that
//! turns material and global values into GL state, the client arrays and the model-view and
//! texture matrices of a draw, and the restoration of everything after foreign GL use. The bodies
//! are in lumora/video/detail/CFixedGLDriver_impl.h.
template <class Driver>
class CFixedGLDriver : public CCommonGLDriver<Driver, CFixedGLProcSet>
{
public:
	using Base = CCommonGLDriver<Driver, CFixedGLProcSet>;
	using typename CCommonGLDriverBase::SVertexRange;

	//! Matrix dirty bits, by E_TRANSFORMATION_STATE.
	enum : std::uint16_t
	{
		EMD_VIEW = 0x1,
		EMD_WORLD = 0x2,
		EMD_PROJECTION = 0x4
	};

	//! One GL light as the driver last sent it.
	struct SLightState
	{
		float Position[4] = {0, 0, 0, 0};
		float SpotDirection[4] = {0, 0, 0, 0}; // the fourth is not sent
		float Ambient[4] = {0, 0, 0, 0};
		float Diffuse[4] = {0, 0, 0, 0};
		float Specular[4] = {0, 0, 0, 0};
		float ConstantAttenuation = 1.0f;
		float LinearAttenuation = 0.0f;
		float QuadraticAttenuation = 0.0f;
		float SpotExponent = 0.0f;
		float SpotCutoff = 180.0f;
	};

	//! The driver's belief about the fixed-function GL state. Colours are packed 8-bit RGBA.
	struct SShadowState
	{
		std::uint32_t EnabledTextureUnits = 0; // units 0..n-1 have GL_TEXTURE_2D on
		std::uint32_t ClientActiveUnit = 0;
		SFixedGLShaderTexEnv TexEnv[4];
		SColor TexEnvColor[4] = {};
		std::uint32_t TexGen[4] = {0, 0, 0, 0}; // of the last vertex state
		SColor MaterialAmbient = SColor(51, 51, 51, 255);
		SColor MaterialDiffuse = SColor(204, 204, 204, 255);
		SColor MaterialSpecular = SColor(0, 0, 0, 255);
		SColor MaterialEmission = SColor(0, 0, 0, 255);
		float Shininess = 0.0f;
		SLightState Lights[8];
		float SceneAmbient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
		bool AlphaTestEnable = false;
		std::uint32_t AlphaFunc = ECF_ALWAYS;
		float AlphaRef = 0.0f;
		bool ColorMaterialEnable = false;
		bool FogEnable = false;
		std::uint32_t FogMode = EFM_NONE;
		std::uint32_t FogHint = ERH_DONT_CARE;
		SColor FogColor = SColor(0);
		float FogDensity = 0.0f;
		float FogStart = 0.0f;
		float FogEnd = 1.0f;
		bool LightingEnable = false;
		std::uint8_t EnabledLights = 0;
		bool LightModelTwoSide = false;
		bool NormalizeEnable = false;
		std::uint32_t ShadeModel = ESM_SMOOTH;
		bool ClipPlaneEnable[6] = {};
		bool PointSpriteEnable = false;
		bool CoordReplace[4] = {};
		std::uint32_t ColorGenMode = ECG_NONE;
		const CLight* ColorGenLight = nullptr; // while colour generation is on
		SColor ColorGenConstant = SColor(0, 0, 0, 255);
		SColor CurrentVertexColor = SColor(0xFFFFFFFFu); // sent when a draw has no colour array
	};

	//! The scope of one draw: the scratch arrays of generated coordinates and colours, and the
	//! matrices pushed by commitMatrices, popped at its end.
	struct SDrawSetup
	{
		SDrawSetup(CFixedGLDriver& driver, std::uint32_t pushed) : Owner(driver), Pushed(pushed) {}
		~SDrawSetup();
		SDrawSetup(const SDrawSetup&) = delete;
		SDrawSetup& operator=(const SDrawSetup&) = delete;

		CFixedGLDriver& Owner;
		std::uint32_t Pushed; // bit 0 model-view, bit 1 + u the texture matrix of unit u
		core::SScopedProcessArray<core::vector2d<float>> TexCoords[4];
		core::SScopedProcessArray<SColorf> Colors;
	};

	CFixedGLDriver(IDevice* device, IShaderManager* shaderManager, const CFixedGLProcSet& procs);
	~CFixedGLDriver() override;

	//! 7 while the final driver is being made or destroyed.
	E_DRIVER_TYPE getDriverType() const override { return static_cast<E_DRIVER_TYPE>(7); }
	//! View and projection flush pending geometry first; the world never does.
	void setTransform(E_TRANSFORMATION_STATE state, const core::CMatrix4<float>& matrix) override;
	//! Sends every recorded fixed-function and render state to GL again.
	void restoreShadowState() override;
	unsigned int getMaxUserClipPlanes() const override { return MaxUserClipPlanes; }

	//! The fixed-function part of the start-up; always true.
	bool driverInit(const core::dimension2d<int>& screenSize);
	//! Applies a fixed-function shader's states where they differ from the current shader's; a
	//! shader of another kind is refused with a log line.
	void commitShader(const IShader* shader);
	void setColorMaterialEnable(bool on);
	//! The model-view and projection, and the matrices that dequantise positions and texture
	//! coordinates or map normals for sphere maps; answers what was pushed.
	std::uint32_t commitMatrices(const CFixedGLShader& shader, const CVertexStreams& streams,
								 const std::uint8_t* attributeMap);
	//! The client arrays of a draw; false (logged) when the positions cannot be drawn.
	bool setupArrays(const CFixedGLShader& shader, const CVertexStreams& streams, const std::uint8_t* attributeMap,
					 const CPrimitiveStream& primitives, const SVertexRange& range, SDrawSetup& setup);
	//! The plain parameters of a pass (committed with the material).
	void commitPassParameters(const SRenderPass& pass);
	//! The per-draw parameters of a pass (textures, lights, point size, then globals); answers
	//! the pushed-matrix mask of commitMatrices.
	std::uint32_t commitCurrentMaterialIndirectParameters(std::uint8_t pass, const CVertexStreams& streams,
														  const std::uint8_t* attributeMap);
	void commitLightParameter(std::uint8_t light, const CLight* value, std::uint32_t aspect);
	//! Draws pass `pass` of the current technique: indirect parameters, arrays, primitives.
	void drawPass(std::uint8_t pass, const CVertexStreams& streams, const std::uint8_t* attributeMap,
				  const CPrimitiveStream& primitives, const unsigned char* indexBase, const SVertexRange& range);
	void markMatricesDirty() { MatrixDirty = EMD_VIEW | EMD_WORLD | EMD_PROJECTION; }
	//! Points the arrays of the running draw at vertex firstVertex of their streams.
	void rebaseArrays(std::uint32_t firstVertex);

	const SShadowState& getShadowState() const { return Shadow; }
	std::uint32_t getEnabledArrayMask() const { return EnabledArrays; }
	std::uint16_t getMatrixDirtyBits() const { return MatrixDirty; }
	std::uint8_t getTextureMatrixIdentityMask() const { return TextureMatrixIdentity; }

protected:
	// One value source of a parameter run: definitions by id and their value block.
	struct SMaterialSource;
	struct SGlobalSource;
	template <class Source>
	void commitCurrentMaterialParametersAux(const CFixedGLShader& shader, const Source& source,
											const std::uint32_t* first, const std::uint32_t* end);
	void commitMaterialColor(SColor& recorded, SColor value, GLenum pname);
	void sendMaterialColor(GLenum pname, SColor value);
	void selectClientUnit(std::uint32_t unit);
	void enableClientArray(GLenum array, std::uint32_t bit, bool on);
	const CFixedGLShader* currentFixedShader() const;
	void sendLight(std::uint32_t index);

	// An array set for the running draw, kept so that rebaseArrays can move it.
	struct SArraySetup
	{
		std::uint8_t Kind = 0; // 0 vertex, 1 texture coordinates, 2 normal, 3 colour
		std::uint8_t Unit = 0;
		GLint Size = 0;
		GLenum Type = 0;
		GLsizei Stride = 0;
		std::uintptr_t Pointer = 0;
		std::uint32_t Buffer = 0;
		std::uint32_t Step = 0; // bytes from one vertex to the next
	};
	//! Binds the stream's buffer and answers the pointer GL reads from; false (logged) when the
	//! stream has no data or its vertices [range) do not lie inside it.
	bool prepareStream(const SVertexStream& stream, const SVertexRange& range, const char* what, std::uintptr_t& pointer,
					   std::uint32_t& buffer);
	void sendArray(const SArraySetup& array, std::uint32_t firstVertex);
	void recordArray(const SArraySetup& array);

	std::uint32_t MaxUserClipPlanes = 0;
	std::uint16_t MatrixDirty = 0;
	std::uint8_t TextureMatrixIdentity = 0;
	SShadowState Shadow;
	std::uint32_t EnabledArrays = 0;
	SArraySetup Arrays[7];
	std::uint32_t ArrayCount = 0;
};

} // namespace video
} // namespace lumora

#endif
