// The bodies of CProgrammableGLDriver<ShaderHandler>, included by the final driver's source, which
// instantiates them.
#ifndef LUMORA_VIDEO_DETAIL_CPROGRAMMABLEGLDRIVER_IMPL_H
#define LUMORA_VIDEO_DETAIL_CPROGRAMMABLEGLDRIVER_IMPL_H

#include <algorithm>
#include <cstdint>

#include "lumora/core/ProcessBuffer.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/video/CGLSLShader.h"
#include "lumora/video/CGLSLShaderManager.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CLight.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CProgrammableGLDriver.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/IMaterialParameters.h"
#include "lumora/video/detail/CCommonGLDriver_impl.h"

namespace lumora
{
namespace video
{
namespace detail
{
namespace programmablegl
{
//! The constant an attribute reads when no stream feeds it.
inline const float* attributeDefault(std::uint32_t attribute)
{
	// The arrays are static because callers receive a pointer into them. All have four components,
	// since setupArrays passes value[0] to value[3] to glVertexAttrib4f.
	static const float kPosition[4] = {0, 0, 0, 1}, kNormal[4] = {0, 0, 1, 1}, kColor[4] = {1, 1, 1, 1},
					   kTangent[4] = {1, 0, 0, 1}, kBinormal[4] = {0, 1, 0, 1};
	switch (attribute)
	{
	case EVA_NORMAL: return kNormal;
	case EVA_COLOR0:
	case EVA_COLOR1: return kColor;
	case EVA_TANGENT: return kTangent;
	case EVA_BINORMAL: return kBinormal;
	// Attributes without a case of their own read (0, 0, 0, 1), which is also GL's initial value
	// for a generic attribute.
	default: return kPosition;
	}
}

// Maps a stream's value type to the GL enum. 0 marks a type with no mapping; setupArrays then
// treats the attribute as unfed and gives it a constant.
inline GLenum glValueType(std::uint32_t valueType)
{
	switch (valueType)
	{
	case EVAVT_BYTE: return GL_BYTE;
	case EVAVT_UBYTE: return GL_UNSIGNED_BYTE;
	case EVAVT_SHORT: return GL_SHORT;
	case EVAVT_USHORT: return GL_UNSIGNED_SHORT;
	case EVAVT_FLOAT: return GL_FLOAT;
	default: return 0;
	}
}

inline core::CMatrix4<float> transposed(const core::CMatrix4<float>& m)
{
	core::CMatrix4<float> out;
	for (unsigned r = 0; r < 4; ++r)
		for (unsigned c = 0; c < 4; ++c)
			out[r * 4 + c] = m[c * 4 + r];
	// A matrix is the identity exactly when its transpose is, so the flag carries over unchanged.
	out.setIdentityFlag(m.getIdentityFlag());
	return out;
}

//! Value sources of a binding run: definitions by id and their value block.
struct SMaterialValues
{
	// Held by reference, so the material must outlive this view. commitBindings uses it through
	// definition(), values() and valueSize(), the same three members SGlobalValues offers.
	const CMaterial& Material;
	const SShaderParameterDef* definition(std::uint16_t id) const
	{
		// An id past the renderer's definitions gives null, which makes commitBindings skip the
		// binding.
		return id < Material.getParameterDefinitionCount() ? &Material.getParameterDefinitions()[id] : nullptr;
	}
	const std::uint8_t* values() const { return Material.getParameterValues(); }
	// Dereferences the renderer without a test; commitMaterialBindings checks for one before it
	// builds this object.
	std::uint32_t valueSize() const { return Material.getMaterialRenderer()->getValueSize(); }
};
struct SGlobalValues
{
	const CGlobalMaterialParameterManager& Globals;
	const SShaderParameterDef* definition(std::uint16_t id) const
	{
		const SShaderParameterDef& def = Globals.getParameterDef(id);
		// Here a missing parameter shows as a definition with an empty name, and is turned into
		// the null that commitBindings expects.
		return def.Name.empty() ? nullptr : &def;
	}
	const std::uint8_t* values() const { return Globals.getValues(); }
	std::uint32_t valueSize() const { return Globals.getValuesSize(); }
};
} // namespace programmablegl
} // namespace detail

template <class ShaderHandler>
CProgrammableGLDriver<ShaderHandler>::CProgrammableGLDriver(IDevice* device, const CProgrammableGLProcSet& procs)
	: Base(device, new CGLSLShaderManager(&procs), procs), Handler(&procs)
{
}

template <class ShaderHandler>
CProgrammableGLDriver<ShaderHandler>::~CProgrammableGLDriver() = default;

template <class ShaderHandler>
std::uint32_t CProgrammableGLDriver<ShaderHandler>::computeProgrammableFeatureFlags(std::int32_t textureUnits) const
{
	// Starts from the flags already in FeatureFlags and only adds to them. The result is returned,
	// not stored, so the caller has to assign it.
	std::uint32_t flags = this->FeatureFlags | 0x1u | EVDF_MIP_MAP_GENERATION | EVDF_STENCIL_BUFFER |
						  EVDF_NON_SQUARE_TEXTURES | EVDF_TEXTURE_CUBE_MAP | EVDF_FRAMEBUFFER_OBJECT | 0x1000u |
						  EVDF_BLEND_EQUATION | EVDF_BLEND_FUNC_SEPARATE | 0x200000u | EVDF_NEEDS_FORCE_COMMIT;
	if (textureUnits >= 2)
		flags |= EVDF_MULTITEXTURE;
	// One of these extensions is enough to set the flag, including the one with limited support
	// for such textures.
	if (this->hasExtension(EGLE_ARB_TEXTURE_NON_POWER_OF_TWO) || this->hasExtension(EGLE_OES_TEXTURE_NPOT) ||
		this->hasExtension(EGLE_APPLE_TEXTURE_2D_LIMITED_NPOT))
		flags |= EVDF_NPOT_TEXTURES;
	if (this->hasExtension(EGLE_EXT_TEXTURE3D) || this->hasExtension(EGLE_OES_TEXTURE_3D))
		flags |= EVDF_TEXTURE_3D;
	if (this->hasExtension(EGLE_ARB_TEXTURE_RECTANGLE) || this->hasExtension(EGLE_NV_TEXTURE_RECTANGLE))
		flags |= EVDF_TEXTURE_RECTANGLE;
	if (this->hasExtension(EGLE_EXT_TEXTURE_FILTER_ANISOTROPIC))
		flags |= EVDF_TEXTURE_ANISOTROPY;
	return flags;
}

template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::fixUpPixelFormats()
{
	this->PixelFormats[STENCIL8].RenderTargetFormat = STENCIL8;
	this->PixelFormats[STENCIL8].RenderBufferFormat = GL_STENCIL_INDEX8;
}

template <class ShaderHandler>
bool CProgrammableGLDriver<ShaderHandler>::driverInit(const core::dimension2d<int>&)
{
	Handler.initShaderHandler(this->getShaderManager());
	// Starts at 0 because a failed glGetIntegerv leaves its output untouched. A zero or negative
	// answer gives MaxVertexAttributes 0, and restoreShadowState then touches no arrays.
	GLint attributes = 0;
	this->GL.glGetIntegerv(GL_MAX_VERTEX_ATTRIBS, &attributes);
	MaxVertexAttributes = static_cast<std::uint32_t>(std::max<GLint>(attributes, 0));
	this->RenderMode = 2;
	return true;
}

template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::setTransform(E_TRANSFORMATION_STATE state, const core::CMatrix4<float>& m)
{
	// The cast to unsigned lets one comparison reject negative states too. Transforms keeps the
	// matrix exactly as the caller gave it; the near and far values and the restore of World after
	// dequantization rely on that.
	if (static_cast<unsigned>(state) < 6)
		this->Transforms[state] = m;
	switch (state)
	{
	case ETS_PROJECTION:
	{
		// Flushed before Projection is replaced, so that whatever the flush draws still uses the
		// old one.
		this->flush();
		// The adjustment works on a copy: Projection gets the adjusted matrix while
		// Transforms[ETS_PROJECTION] stays raw.
		core::CMatrix4<float> fixed = m;
		this->fixUpProjectionMatrix(fixed);
		Projection = fixed;
		// No derived matrix is computed here. The mask holds one bit per entry of Derived, and
		// getDerivedMatrix recomputes an entry when it is next asked for.
		DirtyMask |= EDM_PROJECTION;
		break;
	}
	case ETS_WORLD:
		World = m;
		DirtyMask |= EDM_WORLD;
		break;
	case ETS_VIEW:
		// As with the projection, pending work has to go out while View still holds the old
		// matrix.
		this->flush();
		View = m;
		DirtyMask |= EDM_VIEW;
		break;
	default:
		break;
	}
}

template <class ShaderHandler>
const CGLSLShader* CProgrammableGLDriver<ShaderHandler>::currentGLSLShader() const
{
	return this->CurrentShader != nullptr ? this->CurrentShader->asGLSLShader() : nullptr;
}

template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::commitShader(const IShader* shader)
{
	const CGLSLShader* glsl = shader != nullptr ? shader->asGLSLShader() : nullptr;
	// A shader of another kind is logged and leaves the program in use as it was, whereas a null
	// shader goes on to select program 0.
	if (shader != nullptr && glsl == nullptr)
	{
		os::Printer::log("Shader is not a GLSL program; not used", shader->getName().c_str(), ELL_ERROR);
		return;
	}
	this->GL.glUseProgram(glsl != nullptr ? glsl->getProgram() : 0);
}

template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::onShaderDestroyed(IShader* shader)
{
	// Forwards to IVideoDriver only for the shader in use; the destruction of another one changes
	// nothing here.
	if (shader == this->CurrentShader)
		IVideoDriver::onShaderDestroyed(shader);
}

template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::commitPassParameters(const SRenderPass& pass)
{
	const CGLSLShader* shader = currentGLSLShader();
	// Reset even when the method returns early, so sampler numbering for a new pass starts from
	// unit 0.
	NextTextureUnit = 0;
	if (shader == nullptr || this->CurrentMaterial == nullptr || pass.bindings == nullptr)
		return;
	// A pass stores its bindings as three runs in one array: local, resource, global. Only the
	// local run is committed here; commitPerDrawParameters handles the other two for each draw.
	commitMaterialBindings(*shader, *this->CurrentMaterial, pass.bindings, pass.bindings + pass.localBindingCount);
}

template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::commitPerDrawParameters(const SRenderPass& pass, const CVertexStreams& streams,
																	 const std::uint8_t* attributeToStream)
{
	const CGLSLShader* shader = currentGLSLShader();
	if (shader == nullptr)
		return;
	// Samplers of the pass's ordinary values took the first units; resources and globals follow.
	NextTextureUnit = 0;
	// Recounts the units instead of trusting the running value, because a pass can be drawn
	// repeatedly and each draw has already moved NextTextureUnit on. With null bindings the loop
	// ends at once.
	for (const std::uint32_t* b = pass.bindings; b != nullptr && b != pass.bindings + pass.localBindingCount; ++b)
	{
		const std::uint16_t index = static_cast<std::uint16_t>(*b & 0x7FFF);
		if ((*b & 0x8000) == 0 && index < shader->getParameterCount(ESS_PRIMARY))
		{
			const SShaderParameterDef& def = shader->getParameters(ESS_PRIMARY)[index];
			// Must agree with how commitSampler hands out units: a bias takes none and an array
			// takes its whole size. Two plain samplers and one bias in the local run make the
			// resources start at unit 2.
			if (def.ValueType >= ESPVT_SAMPLER2D && def.ValueType <= ESPVT_SAMPLERRECT && def.Type != ESPT_TEXTURE_BIAS)
				NextTextureUnit += def.ArraySize;
		}
	}
	if (pass.bindings != nullptr && this->CurrentMaterial != nullptr)
	{
		const std::uint32_t* resources = pass.bindings + pass.localBindingCount;
		const std::uint32_t* globals = resources + pass.resourceBindingCount;
		commitMaterialBindings(*shader, *this->CurrentMaterial, resources, globals);
		if (CGlobalMaterialParameterManager* manager = this->getGlobalMaterialParameterManager())
			commitGlobalBindings(*shader, *manager, globals, globals + pass.globalBindingCount);
	}
	// Runs even when the pass has no bindings, since automatic parameters come from the shader's
	// own list.
	commitCurrentMaterialAutomaticParameters(*shader, &streams, attributeToStream);
}

template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::drawPass(std::uint8_t pass, const CVertexStreams& streams,
													 const std::uint8_t* attributeMap, const CPrimitiveStream& primitives,
													 const unsigned char* indexBase, const SVertexRange&)
{
	// Pass indexes the current technique's passes, so it must be valid for that technique.
	// Uniforms and arrays are both set before the draw, which reads them; without a GLSL shader or
	// a renderer nothing is drawn.
	const CGLSLShader* shader = currentGLSLShader();
	const CMaterialRenderer* renderer =
		this->CurrentMaterial != nullptr ? this->CurrentMaterial->getMaterialRenderer().get() : nullptr;
	if (shader == nullptr || renderer == nullptr)
		return;
	const STechnique& technique = renderer->getTechnique(this->CurrentTechnique);
	commitPerDrawParameters(technique.passes[pass], streams, attributeMap);
	setupArrays(*shader, streams, attributeMap);
	this->drawPrimitives(primitives, static_cast<E_POLYGON_MODE>(this->RS.PolygonModeFront), indexBase);
}

// Points each vertex attribute of the shader at its stream, or gives it a constant, then enables
// and disables arrays to match. The setup is also recorded in Arrays so that rebaseArrays can
// shift it later.
template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::setupArrays(const CGLSLShader& shader, const CVertexStreams& streams,
														const std::uint8_t* attributeToStream)
{
	using namespace detail::programmablegl;
	const CProgrammableGLProcSet& gl = this->GL;
	std::uint32_t enabled = 0;
	const IBuffer* previous = nullptr;
	std::uintptr_t base = 0;
	ArrayCount = 0;
	const std::uint8_t streamCount = streams.getStreamCount();
	for (std::uint32_t i = 0; i < shader.getVertexAttributeCount(); ++i)
	{
		const SShaderVertexAttributeDef& attribute = shader.getVertexAttributes()[i];
		// An attribute the vocabulary does not know has no entry to feed.
		if (attribute.Type >= EVA_COUNT)
			continue;
		const GLuint location = attribute.Index;
		// 255 means no stream: it can never be below the 8-bit streamCount, so the test on the
		// next line yields null.
		const std::uint8_t s = attributeToStream != nullptr ? attributeToStream[attribute.Type] : 255;
		const SVertexStream* stream = s < streamCount ? &streams.begin()[s] : nullptr;
		IBuffer* buffer = stream != nullptr ? stream->Buffer.get() : nullptr;
		const GLenum type = stream != nullptr ? glValueType(stream->ValueType) : 0;
		// Four cases fall back to a constant: no buffer, client memory without data, an unmapped
		// value type, and a location that does not fit the 32-bit masks used below.
		if (buffer == nullptr || (buffer->getUsage() == EBU_CLIENT && buffer->getData() == nullptr) || type == 0 ||
			location >= 32)
		{
			const float* value = attributeDefault(attribute.Type);
			// GL reads this constant only while the location's array is disabled. As the continue
			// skips the enabled bit, the loop at the end turns off an array left on by an earlier
			// draw.
			gl.glVertexAttrib4f(location, value[0], value[1], value[2], value[3]);
			continue;
		}
		typename Base::CBuffer* own = this->asOwnBuffer(buffer);
		// Neighbouring attributes from one interleaved buffer share the upload, the binding and
		// base; only the first of them does this work.
		if (buffer != previous)
		{
			// Pending changes go to the driver before the name is read below, because a buffer
			// whose name is still 0 is drawn from client memory.
			if (own != nullptr && buffer->hasFlag(EBUF_DIRTY) && buffer->getUsage() != EBU_CLIENT)
			{
				if (buffer->hasFlag(EBUF_IN_DRIVER))
					own->upload();
				else
					own->bind(false);
			}
			const bool client = own == nullptr || own->getName() == 0 || buffer->getUsage() == EBU_CLIENT;
			const std::uint32_t name = client ? 0 : own->getName();
			// With a buffer object bound, GL takes the pointer as a byte offset, so base is 0.
			// With name 0 it is a real address, so base is the data's address. A stream offset of
			// 12 gives 12 in the first case and data + 12 in the second.
			base = client ? reinterpret_cast<std::uintptr_t>(buffer->getData()) : 0;
			this->bindBuffer(buffer->getType(), name);
			previous = buffer;
		}
		SArraySetup& array = Arrays[ArrayCount++];
		array.Location = location;
		array.Size = stream->ComponentCount;
		array.Type = type;
		// Integer data is scaled to the unit range except for attribute types 0 and 23, whose bits
		// are clear in the mask. Type 3 with unsigned bytes finds bit 3 set and is normalized;
		// floats never are.
		array.Normalized = stream->ValueType != EVAVT_FLOAT && ((0xFF7FFFFEu >> attribute.Type) & 1u) ? GL_TRUE : GL_FALSE;
		array.Stride = stream->Stride;
		// The detour through a signed 32-bit value sign-extends the offset: 0xFFFFFFF4 becomes -12
		// and moves back from base, instead of adding almost 4 GiB on a 64-bit build.
		array.Pointer = base + static_cast<std::uintptr_t>(static_cast<std::intptr_t>(static_cast<std::int32_t>(stream->Offset)));
		// Records the binding in force at this moment, because glVertexAttribPointer captures the
		// bound buffer along with the pointer.
		array.Buffer = this->getBoundBuffer(buffer->getType());
		array.BufferType = buffer->getType();
		array.Step = stream->getStep();
		gl.glVertexAttribPointer(location, array.Size, array.Type, array.Normalized, array.Stride,
								 reinterpret_cast<const void*>(array.Pointer));
		enabled |= 1u << location;
	}
	// Only locations whose state differs are switched. With arrays 0 and 1 on and 0, 1 and 2
	// wanted, 0b011 ^ 0b111 leaves 0b100, so a single enable call is made.
	const std::uint32_t changed = enabled ^ EnabledArrays;
	for (std::uint32_t i = 0; i < 32; ++i)
	{
		if ((changed & (1u << i)) == 0)
			continue;
		if (enabled & (1u << i))
			gl.glEnableVertexAttribArray(i);
		else
			gl.glDisableVertexAttribArray(i);
	}
	EnabledArrays = enabled;
}

// Repeats the pointer calls of the last setupArrays, moved forward by firstVertex vertices. The
// recorded Pointer is not modified, so each call counts from the original start and shifts do not
// add up.
template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::rebaseArrays(std::uint32_t firstVertex)
{
	for (std::uint32_t i = 0; i < ArrayCount; ++i)
	{
		const SArraySetup& a = Arrays[i];
		this->bindBuffer(a.BufferType, a.Buffer);
		// Uses Step rather than Stride because GL reads a stride of 0 as tightly packed, which
		// would move nothing. Pointer 12 with step 32 and firstVertex 100 gives 3212. The
		// multiplication is done at pointer width.
		this->GL.glVertexAttribPointer(a.Location, a.Size, a.Type, a.Normalized, a.Stride,
									   reinterpret_cast<const void*>(a.Pointer + std::uintptr_t(firstVertex) * a.Step));
	}
}

// Sends the driver's recorded state to GL again without comparing first, for use when GL's real
// state may no longer match the record.
template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::restoreShadowState()
{
	this->restoreRenderState();
	const CGLSLShader* shader = currentGLSLShader();
	if (shader != nullptr)
	{
		// The program has to be current before commitPassParameters runs below, since glUniform
		// calls act on the program in use.
		this->GL.glUseProgram(shader->getProgram());
		// EnabledArrays has 32 bits, so only the first 32 locations can be looked up in it. Higher
		// ones are switched off in the next loop, as setupArrays never enables them.
		const std::uint32_t n = std::min<std::uint32_t>(MaxVertexAttributes, 32);
		for (std::uint32_t i = 0; i < n; ++i)
		{
			if (EnabledArrays & (1u << i))
				this->GL.glEnableVertexAttribArray(i);
			else
				this->GL.glDisableVertexAttribArray(i);
		}
		for (std::uint32_t i = n; i < MaxVertexAttributes; ++i)
			this->GL.glDisableVertexAttribArray(i);
	}
	// Clears every unit for each of the four texture types. This has to come before
	// commitPassParameters, which binds the textures of pass 0 again and would otherwise have them
	// removed.
	for (std::uint32_t type = 0; type < 4; ++type)
		for (std::uint32_t unit = 0; unit < this->TextureUnitCount; ++unit)
			this->setTexture(unit, nullptr, static_cast<E_TEXTURE_TYPE>(type));
	const CMaterialRenderer* renderer =
		this->CurrentMaterial != nullptr ? this->CurrentMaterial->getMaterialRenderer().get() : nullptr;
	// CurrentTechnique is checked against this renderer's count before it is used as an index.
	if (shader != nullptr && renderer != nullptr && this->CurrentTechnique < renderer->getTechniqueCount())
		commitPassParameters(renderer->getTechnique(this->CurrentTechnique).passes[0]);
}

template <class ShaderHandler>
bool CProgrammableGLDriver<ShaderHandler>::swapBuffersImpl(int clearMask)
{
	// A mask of 0 means no clear. The result is true either way.
	if (clearMask != 0)
		this->clearBuffers(clearMask);
	return true;
}

// --- uniforms ----------------------------------------------------------------------------------

template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::commitMaterialBindings(const CGLSLShader& shader, const CMaterial& material,
																   const std::uint32_t* first, const std::uint32_t* last)
{
	if (material.getMaterialRenderer())
		commitBindings(shader, detail::programmablegl::SMaterialValues{material}, first, last);
}

template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::commitGlobalBindings(const CGLSLShader& shader,
																 const CGlobalMaterialParameterManager& globals,
																 const std::uint32_t* first, const std::uint32_t* last)
{
	commitBindings(shader, detail::programmablegl::SGlobalValues{globals}, first, last);
}

// Uploads a run of bindings from either value source. Each binding packs the shader's parameter
// index into bits 0 to 14 and the source's definition id into bits 16 to 30: 0x00030002 copies
// definition 3 to parameter 2. A binding that fails a check is skipped and its uniform keeps its
// value.
template <class ShaderHandler>
template <class Source>
void CProgrammableGLDriver<ShaderHandler>::commitBindings(const CGLSLShader& shader, const Source& source,
														   const std::uint32_t* first, const std::uint32_t* last)
{
	const CProgrammableGLProcSet& gl = this->GL;
	const SShaderParameterDef* defs = shader.getParameters(ESS_PRIMARY);
	const std::uint16_t count = shader.getParameterCount(ESS_PRIMARY);
	const std::uint8_t* values = source.values();
	const std::uint32_t valueSize = source.valueSize();
	for (const std::uint32_t* binding = first; binding != last; ++binding)
	{
		const std::uint16_t index = static_cast<std::uint16_t>(*binding & 0x7FFF);
		// Bit 15 excludes a binding from this upload; commitPerDrawParameters applies the same
		// test when it counts units.
		if ((*binding & 0x8000) != 0 || index >= count)
			continue;
		const SShaderParameterDef* def = source.definition(static_cast<std::uint16_t>((*binding >> 16) & 0x7FFF));
		if (def == nullptr || def->ValueType >= ESPVT_COUNT || values == nullptr)
			continue;
		const SShaderParameterDef& target = defs[index];
		// Index has two meanings here: in the shader's definition it is the uniform location, in
		// the source's definition it is a byte offset into the value block.
		const GLint location = static_cast<GLint>(target.Index);
		// The shorter of the two arrays decides: 8 elements in the shader and 4 in the source
		// upload 4. A size of 0 counts as 1.
		const std::uint32_t n = std::max<std::uint32_t>(std::min(target.ArraySize, def->ArraySize), 1);
		const std::uint32_t bytes = detail::SShaderParameterTypeInspection::ValueTypeSize[def->ValueType] * n;
		// Added in 64 bits so that a large offset cannot wrap around and pass. Four FLOAT4 values
		// of 16 bytes at offset 100 end at 164 and are skipped if the block has 160 bytes.
		if (static_cast<std::uint64_t>(def->Index) + bytes > valueSize)
			continue;
		const std::uint8_t* at = values + def->Index;
		const GLsizei gn = static_cast<GLsizei>(n);
		// The source's type picks the GL call, not the shader's, so the two must be compatible for
		// the upload to take effect.
		switch (def->ValueType)
		{
		case ESPVT_INT: gl.glUniform1iv(location, gn, reinterpret_cast<const GLint*>(at)); break;
		case ESPVT_INT2: gl.glUniform2iv(location, gn, reinterpret_cast<const GLint*>(at)); break;
		case ESPVT_INT3: gl.glUniform3iv(location, gn, reinterpret_cast<const GLint*>(at)); break;
		case ESPVT_INT4: gl.glUniform4iv(location, gn, reinterpret_cast<const GLint*>(at)); break;
		case ESPVT_FLOAT: gl.glUniform1fv(location, gn, reinterpret_cast<const GLfloat*>(at)); break;
		case ESPVT_FLOAT2: gl.glUniform2fv(location, gn, reinterpret_cast<const GLfloat*>(at)); break;
		case ESPVT_FLOAT3: gl.glUniform3fv(location, gn, reinterpret_cast<const GLfloat*>(at)); break;
		case ESPVT_FLOAT4:
		case ESPVT_COLORF: gl.glUniform4fv(location, gn, reinterpret_cast<const GLfloat*>(at)); break;
		case ESPVT_FLOAT4X4:
		{
			// GL wants the matrices as consecutive groups of 16 floats, so the records are packed
			// into a temporary block first. If the allocation fails, the uniform keeps its old
			// value.
			core::SScopedProcessArray<float> block;
			if (!block.allocate(16 * n))
				break;
			for (std::uint32_t i = 0; i < n; ++i)
			{
				const core::CMatrix4<float>* m = detail::materialparameters::getMatrixRecord(*def, values, i);
				const core::CMatrix4<float> identity;
				// An element without a matrix record is sent as the identity, so the upload always
				// covers all n elements.
				std::copy(m != nullptr ? m->pointer() : identity.pointer(), (m != nullptr ? m->pointer() : identity.pointer()) + 16,
						  block.get() + 16 * i);
			}
			gl.glUniformMatrix4fv(location, gn, GL_FALSE, block.get());
			break;
		}
		case ESPVT_COLOR:
		{
			core::SScopedProcessArray<float> block;
			if (!block.allocate(4 * n))
				break;
			for (std::uint32_t i = 0; i < n; ++i)
				for (std::uint32_t c = 0; c < 4; ++c)
					block[4 * i + c] = at[4 * i + c] * (1.0f / 255.0f);
			gl.glUniform4fv(location, gn, block.get());
			break;
		}
		case ESPVT_SAMPLER2D:
		case ESPVT_SAMPLER3D:
		case ESPVT_SAMPLERCUBE:
		case ESPVT_SAMPLERRECT:
			// Only the first reference is read; commitSampler itself turns away targets that are
			// arrays.
			commitSampler(target, static_cast<ITexture*>(detail::materialparameters::getReference(*def, values, 0)),
						  def->ValueType);
			break;
		case ESPVT_LIGHT:
			commitLightParameter(static_cast<const CLight*>(detail::materialparameters::getReference(*def, values, 0)),
								 target);
			break;
		default: // ubyte, float2x2, float3x3: nothing
			break;
		}
	}
}

template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::commitSampler(const SShaderParameterDef& target, ITexture* value,
														  std::uint8_t valueType)
{
	// Holds a reference for the length of the call and lets a placeholder take the place of the
	// given texture.
	boost::intrusive_ptr<ITexture> texture(value);
	CTextureManager* textures = this->getTextureManager();
	// The subtraction requires the sampler value types to be numbered in the same order as
	// E_TEXTURE_TYPE.
	const E_TEXTURE_TYPE type = static_cast<E_TEXTURE_TYPE>(valueType - ESPVT_SAMPLER2D);
	// A missing texture and one flagged ESF_DRIVER_BINDING get different placeholders, so the two
	// cases can be told apart on screen. Without a texture manager the value stays as it came,
	// possibly null.
	if (!texture && textures != nullptr)
		texture = textures->getPlaceHolder(CTextureManager::EPH_NOT_FOUND, type);
	else if (texture && (texture->getStateFlags() & ITexture::ESF_DRIVER_BINDING) && textures != nullptr)
		texture = textures->getPlaceHolder(CTextureManager::EPH_BIND_FAILED, type);
	const GLint location = static_cast<GLint>(target.Index);
	// Handled before any unit is assigned, because a bias is a plain float uniform and must not
	// use up a unit.
	if (target.Type == ESPT_TEXTURE_BIAS)
	{
		// The texture records keep no level-of-detail bias: every texture has the bias 0.
		this->GL.glUniform1f(location, 0.0f);
		return;
	}
	if (target.ArraySize != 1)
	{
		os::Printer::log("Sampler arrays are not bound", target.Name.c_str(), ELL_WARNING);
		// The array's units are still counted although nothing is bound, which keeps later
		// samplers on the numbers that commitPerDrawParameters expects.
		NextTextureUnit += target.ArraySize;
		return;
	}
	if (NextTextureUnit >= this->TextureUnitCount)
	{
		os::Printer::log("More samplers than texture units; not bound", target.Name.c_str(), ELL_WARNING);
		++NextTextureUnit;
		return;
	}
	const std::uint32_t unit = NextTextureUnit++;
	// Binds under the texture's own type, not the one the sampler asked for. If there is no
	// texture, the uniform still receives its unit number.
	if (texture)
		this->setTexture(unit, texture.get(), texture->getType());
	this->GL.glUniform1i(location, static_cast<GLint>(unit));
}

// Here def is the shader's parameter: its Type selects which property of the light to send, and
// its location is where the value goes. A null light leaves the uniform unchanged.
template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::commitLightParameter(const CLight* light, const SShaderParameterDef& def)
{
	if (light == nullptr)
		return;
	const CProgrammableGLProcSet& gl = this->GL;
	const GLint location = static_cast<GLint>(def.Index);
	const core::CMatrix4<float> identity;
	// A light without a matrix acts as if it had the identity: position (0, 0, 0) and direction
	// (0, 0, 1).
	const core::CMatrix4<float>& m =
		light->transformationSource.matrix != nullptr ? *light->transformationSource.matrix : identity;
	// Sends three or four components according to what the shader declares; other declared types
	// are ignored.
	auto vector = [&](const float* v) {
		if (def.ValueType == ESPVT_FLOAT4)
			gl.glUniform4fv(location, 1, v);
		else if (def.ValueType == ESPVT_FLOAT3)
			gl.glUniform3fv(location, 1, v);
	};
	switch (def.Type)
	{
	case ESPT_LIGHT_POSITION:
	{
		// The fourth component tells the shader which kind it has: 0 for a direction, 1 for a
		// point. A point light translated to (5, 2, 0) sends (5, 2, 0, 1), while a directional one
		// with the identity sends (0, 0, 1, 0).
		const float directional[4] = {m[8], m[9], m[10], 0.0f};
		const float positional[4] = {m[12], m[13], m[14], 1.0f};
		vector(light->type == ELT_DIRECTIONAL ? directional : positional);
		break;
	}
	case ESPT_LIGHT_DIRECTION:
	{
		const float direction[4] = {m[8], m[9], m[10], 0.0f};
		vector(direction);
		break;
	}
	case ESPT_LIGHT_ATTENUATION:
	{
		const float a[3] = {light->attenuation.X, light->attenuation.Y, light->attenuation.Z};
		// Always sent as three floats, without looking at the declared type.
		gl.glUniform3fv(location, 1, a);
		break;
	}
	case ESPT_LIGHT_AMBIENT_COLOR:
	case ESPT_LIGHT_DIFFUSE_COLOR:
	case ESPT_LIGHT_SPECULAR_COLOR:
	{
		const SColorf& c = def.Type == ESPT_LIGHT_AMBIENT_COLOR   ? light->ambientColor
						   : def.Type == ESPT_LIGHT_DIFFUSE_COLOR ? light->diffuseColor
																  : light->specularColor;
		const float v[4] = {c.r, c.g, c.b, c.a};
		vector(v);
		break;
	}
	case ESPT_LIGHT_SPOT_EXPONENT: gl.glUniform1f(location, light->falloff); break;
	// The angle is passed on as stored, with no conversion of unit or to a cosine.
	case ESPT_LIGHT_SPOT_CUTOFF: gl.glUniform1f(location, light->outerConeAngle); break;
	default: break;
	}
}

// Rebuilds one entry of Derived from World, View, Projection or other entries. Each entry refers
// only to lower-numbered ones, so the recursion through getDerivedMatrix ends. A new entry must
// keep that order and needs its bit in the EDM masks of all matrices it depends on, or it will go
// stale.
template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::recompute(unsigned k)
{
	using detail::programmablegl::transposed;
	using M = core::CMatrix4<float>;
	auto product = [](const M& a, const M& b) {
		M out;
		M::setProduct(out, a, b);
		return out;
	};
	auto invert = [&](const M& source, unsigned entry) {
		// A singular matrix keeps the entry's previous value.
		source.getInverse(Derived[entry]);
	};
	// Counts nested work too: asking for entry 11 with everything dirty goes through 6, 1 and 0
	// and adds 4.
	++DerivedRecomputations;
	switch (k)
	{
	case 0: Derived[0] = product(View, World); break;
	// Goes through getDerivedMatrix rather than Derived[0], so a stale entry 0 is refreshed first.
	// The other cases that build on an entry do the same.
	case 1: Derived[1] = product(Projection, getDerivedMatrix(0)); break;
	case 2: invert(World, 2); break;
	case 3: invert(View, 3); break;
	case 4: invert(product(View, Projection), 4); break;
	case 5: invert(getDerivedMatrix(0), 5); break;
	case 6: invert(getDerivedMatrix(1), 6); break;
	case 7: Derived[7] = transposed(getDerivedMatrix(2)); break;
	case 8: Derived[8] = transposed(getDerivedMatrix(3)); break;
	case 9: Derived[9] = transposed(getDerivedMatrix(4)); break;
	case 10: Derived[10] = transposed(getDerivedMatrix(5)); break;
	case 11: Derived[11] = transposed(getDerivedMatrix(6)); break;
	case 12: Derived[12] = transposed(World); break;
	case 13: Derived[13] = transposed(View); break;
	case 14: Derived[14] = transposed(getDerivedMatrix(0)); break;
	case 15: Derived[15] = transposed(getDerivedMatrix(1)); break;
	case 16: invert(Projection, 16); break;
	case 17: Derived[17] = transposed(Projection); break;
	case 18: Derived[18] = transposed(getDerivedMatrix(16)); break;
	default: break;
	}
}

template <class ShaderHandler>
const core::CMatrix4<float>& CProgrammableGLDriver<ShaderHandler>::getDerivedMatrix(unsigned k)
{
	// An index outside the table returns entry 0 as it stands, without recomputing it.
	if (k >= DerivedMatrixCount)
		return Derived[0];
	if (DirtyMask & (1u << k))
	{
		// The bit is cleared whatever recompute achieves, so a singular matrix is not tried again
		// until one of its inputs changes.
		DirtyMask &= ~(1u << k);
		recompute(k);
	}
	return Derived[k];
}

// Fills the uniforms whose values come from the driver's state. When the position stream is
// quantized, its scale and offset are folded into World for the length of this call, so the shader
// can use the packed positions directly.
template <class ShaderHandler>
void CProgrammableGLDriver<ShaderHandler>::commitCurrentMaterialAutomaticParameters(const CGLSLShader& shader,
																					 const CVertexStreams* streams,
																					 const std::uint8_t* attributeToStream)
{
	const CProgrammableGLProcSet& gl = this->GL;
	bool dequantized = false;
	if (streams != nullptr && attributeToStream != nullptr && attributeToStream[EVA_POSITION] < streams->getStreamCount())
	{
		const SVertexStream& position = streams->begin()[attributeToStream[EVA_POSITION]];
		const std::uint32_t a = position.Attribute == EVA_POSITION ? 0 : position.Attribute;
		if (a <= streams->getPairCount() && a < 12 && (streams->getStates() & (0x4u << a)) != 0)
		{
			if (const core::vector3d<float>* pair = streams->getPair(a))
			{
				const core::vector3d<float>& s = pair[0];
				const core::vector3d<float>& o = pair[1];
				core::CMatrix4<float> w = World;
				for (unsigned r = 0; r < 4; ++r)
				{
					// Computes World * translate(o) * scale(s), reading from World so that the
					// translation uses unscaled axes. With an identity World, s = (2, 2, 2) and o
					// = (10, 0, 0), w[0] is 2 and w[12] is 10, so a packed x of 3 lands at 16.
					w[12 + r] = World[12 + r] + o.X * World[r] + o.Y * World[4 + r] + o.Z * World[8 + r];
					w[r] = World[r] * s.X;
					w[4 + r] = World[4 + r] * s.Y;
					w[8 + r] = World[8 + r] * s.Z;
				}
				// The copy took over World's flag, which no longer holds once scale and offset are
				// in.
				w.setIdentityFlag(false);
				World = w;
				// Matrices derived from World have to include the scale and offset as well.
				DirtyMask |= EDM_WORLD;
				dequantized = true;
			}
		}
	}
	const SShaderParameterDef* defs = shader.getParameters(ESS_PRIMARY);
	const std::uint16_t automatic = shader.getAutomaticParameterCount(ESS_PRIMARY);
	// Relies on the shader listing its automatic parameters first, in front of those set by
	// bindings.
	for (std::uint16_t i = 0; i < automatic; ++i)
	{
		const SShaderParameterDef& def = defs[i];
		const GLint location = static_cast<GLint>(def.Index);
		switch (def.Type)
		{
		case ESPT_POINT_SIZE: gl.glUniform1f(location, this->RS.PointSize); break;
		case ESPT_MODEL_MATRIX: gl.glUniformMatrix4fv(location, 1, GL_FALSE, World.pointer()); break;
		case ESPT_VIEW_MATRIX: gl.glUniformMatrix4fv(location, 1, GL_FALSE, View.pointer()); break;
		case ESPT_PROJECTION_MATRIX: gl.glUniformMatrix4fv(location, 1, GL_FALSE, Projection.pointer()); break;
		case ESPT_CAMERA_NEAR_AND_FAR:
		{
			// Reads the raw matrix, as Projection has been through fixUpProjectionMatrix and would
			// not fit these formulas. They assume depth from 0 to 1: for near 1 and far 101, q[10]
			// is 1.01 and q[14] is -1.01, which gives back 1 and 101.
			const core::CMatrix4<float>& q = this->Transforms[ETS_PROJECTION];
			const float nearValue = -q[14] / q[10], farValue = -q[14] / (q[10] - 1.0f);
			if (def.ValueType == ESPVT_INT2)
			{
				const GLint v[2] = {static_cast<GLint>(nearValue), static_cast<GLint>(farValue)};
				gl.glUniform2iv(location, 1, v);
			}
			else if (def.ValueType == ESPVT_FLOAT2)
			{
				const GLfloat v[2] = {nearValue, farValue};
				gl.glUniform2fv(location, 1, v);
			}
			break;
		}
		case ESPT_EYE_POSITION:
		{
			// The translation part of the inverse view, elements 12 to 14, is the camera's
			// position in world space.
			const core::CMatrix4<float>& inverseView = getDerivedMatrix(3);
			if (def.ValueType == ESPVT_FLOAT4)
				gl.glUniform4fv(location, 1, inverseView.pointer() + 12);
			else
				gl.glUniform3fv(location, 1, inverseView.pointer() + 12);
			break;
		}
		case ESPT_VIEWPORT:
		case ESPT_VIEWPORT_DIMENSIONS:
		case ESPT_VIEWPORT_DIMENSIONS_INVERSE:
		{
			const IRenderTarget* target = this->getCurrentRenderTarget();
			if (target == nullptr)
				break;
			const core::rect<std::int32_t>& v = target->getViewport();
			const GLint width = v.LowerRightCorner.X - v.UpperLeftCorner.X;
			const GLint height = v.LowerRightCorner.Y - v.UpperLeftCorner.Y;
			// The rectangle's corners become origin and size: (10, 20) to (650, 500) gives {10,
			// 20, 640, 480}. Combinations of parameter and declared type not listed below send
			// nothing, and neither does the inverse when a side is 0, which would divide by zero.
			const GLint whole[4] = {v.UpperLeftCorner.X, v.UpperLeftCorner.Y, width, height};
			if (def.Type == ESPT_VIEWPORT && def.ValueType == ESPVT_INT4)
				gl.glUniform4iv(location, 1, whole);
			else if (def.Type == ESPT_VIEWPORT && def.ValueType == ESPVT_FLOAT4)
			{
				const GLfloat f[4] = {GLfloat(whole[0]), GLfloat(whole[1]), GLfloat(width), GLfloat(height)};
				gl.glUniform4fv(location, 1, f);
			}
			else if (def.Type == ESPT_VIEWPORT_DIMENSIONS && def.ValueType == ESPVT_INT2)
				gl.glUniform2iv(location, 1, whole + 2);
			else if (def.Type == ESPT_VIEWPORT_DIMENSIONS && def.ValueType == ESPVT_FLOAT2)
				gl.glUniform2f(location, GLfloat(width), GLfloat(height));
			else if (def.Type == ESPT_VIEWPORT_DIMENSIONS_INVERSE && def.ValueType == ESPVT_FLOAT2 && width != 0 &&
					 height != 0)
				gl.glUniform2f(location, 1.0f / GLfloat(width), 1.0f / GLfloat(height));
			break;
		}
		case ESPT_TIME:
		{
			const GLint t = static_cast<GLint>(os::Timer::getTime());
			if (def.ValueType == ESPVT_INT)
				gl.glUniform1iv(location, 1, &t);
			else if (def.ValueType == ESPVT_FLOAT)
				gl.glUniform1f(location, static_cast<GLfloat>(t / 1000.0));
			break;
		}
		default:
			// The parameter types from ESPT_MODEL_VIEW_MATRIX on must follow the case numbers in
			// recompute: the one 3 places after it reads entry 3, the inverse view.
			if (def.Type >= ESPT_MODEL_VIEW_MATRIX && def.Type < ESPT_MODEL_VIEW_MATRIX + DerivedMatrixCount)
				gl.glUniformMatrix4fv(location, 1, GL_FALSE,
									  getDerivedMatrix(def.Type - ESPT_MODEL_VIEW_MATRIX).pointer());
			break;
		}
	}
	if (dequantized)
	{
		// Puts back the matrix given to setTransform; otherwise the next quantized draw would
		// apply its scale and offset on top of this one's. The derived matrices are marked again
		// because they were built from the temporary World.
		World = this->Transforms[ETS_WORLD];
		DirtyMask |= EDM_WORLD;
	}
}

} // namespace video
} // namespace lumora

#endif
