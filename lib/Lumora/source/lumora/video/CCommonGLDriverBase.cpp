/*
 * Keeps the part of the GL drivers that makes no GL call itself: texture mapping, the attachment
 * slots of render targets, read access to the shadow render state, and the tables derived from the
 * extension string. The extension bits come first: initExtensions sets them, and
 * computeFeatureFlags and fillPixelFormatTable read them, so those two give wrong answers if run
 * earlier. Render targets check an attachment in prepareSlot, store it in fillSlot and raise Dirty
 * for a later compile. The last part turns top-left pixel coordinates and 0..1 depth into GL's
 * conventions, which depend on the render-target stack, the orientation and the vertical flip.
 */
#include "lumora/video/CCommonGLDriverBase.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string_view>
#include <utility>

#include "lumora/os/Printer.h"

namespace lumora
{
namespace video
{

namespace
{
// GL values of the pixel-format table (the ES 1.1 headers do not name all of them).
constexpr std::uint32_t GL_UBYTE = 0x1401, GL_USHORT = 0x1403, GL_UINT = 0x1405, GL_FLOAT_ = 0x1406;
constexpr std::uint32_t GL_ALPHA_ = 0x1906, GL_RGB_ = 0x1907, GL_RGBA_ = 0x1908, GL_LUMINANCE_ = 0x1909,
						GL_LUMINANCE_ALPHA_ = 0x190A, GL_DEPTH_COMPONENT_ = 0x1902, GL_BGRA = 0x80E1;
constexpr std::uint32_t GL_USHORT_4444 = 0x8033, GL_USHORT_5551 = 0x8034, GL_USHORT_565 = 0x8363,
						GL_UINT_2_10_10_10_REV = 0x8368, GL_HALF_FLOAT = 0x8D61;
// Sized formats. The table uses them as storage for render buffers, while the integer colour
// textures carry the unsized names above as their internal format.
constexpr std::uint32_t GL_RGBA4 = 0x8056, GL_RGB5_A1 = 0x8057, GL_RGB8 = 0x8051, GL_RGBA8 = 0x8058, GL_RGB565 = 0x8D62;
constexpr std::uint32_t GL_DEPTH16 = 0x81A5, GL_DEPTH24 = 0x81A6, GL_DEPTH32 = 0x81A7, GL_DEPTH24_STENCIL8 = 0x88F0,
						GL_STENCIL1 = 0x8D46, GL_STENCIL4 = 0x8D47, GL_STENCIL8 = 0x8D48;
// Sized float formats, which the table uses as internal formats of textures and not for render
// buffers.
constexpr std::uint32_t GL_RGB16F = 0x881B, GL_RGBA16F = 0x881A, GL_RGB32F = 0x8815, GL_RGBA32F = 0x8814;

// Feature bits the GL drivers set that the interface names no meaning for.
constexpr std::uint32_t EVDF_ALWAYS_0 = 0x1, EVDF_ALWAYS_12 = 0x1000;
} // namespace

// Ownership of data becomes the flag EBUF_OWNS_DATA. No GL object is made here.
CCommonGLDriverBase::CBufferBase::CBufferBase(CCommonGLDriverBase* driver, E_BUFFER_TYPE type, E_BUFFER_USAGE usage,
											  std::uint32_t size, void* data, bool takeOwnership)
	: IBuffer(type, usage, size, data, takeOwnership ? EBUF_OWNS_DATA : 0), Driver(driver)
{
}

// --- textures and render targets that need no GL -------------------------------------------------

void* CCommonGLDriverBase::CTextureBase::mapImpl(std::uint8_t access, E_TEXTURE_CUBE_MAP_FACE face, std::uint8_t level)
{
	// The level is marked dirty when it is mapped, whatever the access, because the caller works
	// directly in client memory and the next bind has to send the result.
	if (Data != nullptr)
	{
		DirtyFlags |= EDF_DATA;
		setLevelDirty(static_cast<std::uint32_t>(face), level, true);
	}
	else
	{
		// The client copy went with the upload; a map needs one again (all of it becomes dirty).
		std::uint8_t* buffer = new (std::nothrow) std::uint8_t[getClientDataSize()];
		// Nothing has been changed yet at this point, so a failed allocation leaves the texture
		// unmapped and as it was.
		if (buffer == nullptr)
			return nullptr;
		// The block is allocated without being initialised and nothing is read back from GL, so
		// the earlier pixels are not in it; the mapper has to write what it needs.
		setData(buffer, true, (StateFlags & ESF_LEVEL0_ONLY) != 0);
		os::Printer::log("CTexture::mapImpl", "reallocating client data", ELL_WARNING);
	}
	// Gives 0xA1 when bit 0 of access is set (5 << 5 | 1) and 0x81 when it is not (4 << 5 | 1).
	MapState = static_cast<std::uint8_t>(((access & 1u) ? 5u : 4u) << 5 | 1u);
	// The face takes the low three bits and the level the five above: face 2 of level 3 is stored
	// as 2 | 24 = 26. A level above 31 would not fit.
	MappedFaceLevel = static_cast<std::uint8_t>(face | level << 3);
	if (face == ETCMF_POSITIVE_X && level == 0)
		StateFlags |= ESF_MAPPED_ALL;
	return getLevelAddress(static_cast<std::uint32_t>(face), level);
}

// Each slot holds its own reference to its target, so a copied slot can be released independently
// of the one it came from.
CCommonGLDriverBase::CRenderTargetBase::SAttachment&
CCommonGLDriverBase::CRenderTargetBase::SAttachment::operator=(const SAttachment& other)
{
	if (this == &other)
		return *this;
	// The new target is grabbed before the old one is dropped. If both slots hold the same object,
	// its count cannot reach zero in between.
	if (other.Target != nullptr)
		other.Target->grab();
	release();
	Kind = other.Kind;
	Face = other.Face;
	Level = other.Level;
	Target = other.Target;
	return *this;
}

void CCommonGLDriverBase::CRenderTargetBase::SAttachment::release()
{
	// The slot is emptied before the drop, so that anything run by the target's destruction
	// already finds it empty. Releasing an empty slot is harmless.
	IObject* target = Target;
	// 255 marks an empty slot; 0 stands for a texture and 1 for a render buffer.
	Kind = 255;
	Face = 0;
	Level = 0;
	Target = nullptr;
	if (target != nullptr)
		target->drop();
}

// Kind decides which downcast of Target is valid, so it must be written together with Target. Any
// other kind answers null.
ITexture* CCommonGLDriverBase::CRenderTargetBase::SAttachment::texture() const
{
	return Kind == 0 ? static_cast<ITexture*>(Target) : nullptr;
}

IRenderBuffer* CCommonGLDriverBase::CRenderTargetBase::SAttachment::renderBuffer() const
{
	return Kind == 1 ? static_cast<IRenderBuffer*>(Target) : nullptr;
}

// A size of -1 by -1 means that no size is set yet; prepareSlot takes it from the first attachment
// it accepts.
CCommonGLDriverBase::CRenderTargetBase::CRenderTargetBase(CCommonGLDriverBase* driver)
	: IRenderTarget(driver, core::dimension2d<std::int32_t>(-1, -1))
{
}

// An empty slot answers UNKNOWN, which lets callers compare formats without testing the slot
// first.
E_PIXEL_FORMAT CCommonGLDriverBase::CRenderTargetBase::formatOf(const SAttachment& slot)
{
	if (const ITexture* texture = slot.texture())
		return texture->getPixelFormat();
	if (const IRenderBuffer* buffer = slot.renderBuffer())
		return buffer->getPixelFormat();
	return UNKNOWN;
}

// Checks an attachment against those already there and returns its slot, emptied, for fillSlot to
// fill; null means refused. A negative index adds an attachment, any other index replaces one.
// Each test must come before the first change to a member, or a refusal would leave the target
// half changed.
CCommonGLDriverBase::CRenderTargetBase::SAttachment*
CCommonGLDriverBase::CRenderTargetBase::prepareSlot(E_ATTACHMENT_TYPE type, E_PIXEL_FORMAT format,
													const core::dimension2d<int>& size, const IObject* target, int index)
{
	// A refused attachment leaves the target as it was: the size is taken only once it is accepted.
	const bool sized = Size.Width >= 0 && Size.Height >= 0;
	// Attachments must agree exactly in size: a 256 x 256 colour texture rules out a 128 x 128
	// depth buffer. removeTarget leaves Size alone, so a target that was emptied still accepts
	// only its first size.
	if (sized && (size.Width != Size.Width || size.Height != Size.Height))
		return nullptr;
	const bool adding = index < 0;
	SAttachment& depth = Attachments[kDepthSlot];
	SAttachment& stencil = Attachments[kStencilSlot];
	SAttachment* slot = nullptr;
	switch (type)
	{
	case EAT_COLOR:
		if (adding)
		{
			// The cap of 4 bounds the index into Attachments, even when the driver reports a
			// higher limit.
			const unsigned int limit = std::min<unsigned int>(owner()->getColorAttachmentLimit(), 4);
			if (ColorCount >= limit)
			{
				os::Printer::log("Color attachment overflow!", ELL_WARNING);
				return nullptr;
			}
			// Colour attachments share one format, set by the first that is added.
			if (ColorCount > 0 && format != ColorFormat)
				return nullptr;
			slot = &Attachments[ColorCount];
			ColorFormat = static_cast<std::uint8_t>(format);
			++ColorCount;
		}
		else
		{
			// Replacing works only on an existing slot; it cannot extend the list, so the colour
			// slots stay without gaps.
			if (static_cast<unsigned int>(index) >= ColorCount)
			{
				os::Printer::log("color attachment index out of bounds", ELL_INFORMATION);
				return nullptr;
			}
			// A sole colour attachment may change the common format because no other has to agree
			// with it. With two R8G8B8A8 attachments, replacing one by an R5G6B5 texture is
			// refused.
			if (ColorCount == 1)
				ColorFormat = static_cast<std::uint8_t>(format);
			else if (format != ColorFormat)
				return nullptr;
			slot = &Attachments[index];
		}
		break;
	case EAT_DEPTH:
		if (adding && depth.Target != nullptr)
		{
			os::Printer::log("depth attachement already added", ELL_ERROR);
			return nullptr;
		}
		// A packed depth-stencil object may be attached in two steps, first as depth and then as
		// stencil, but both slots must then hold the same object.
		if (format == DEPTH24_STENCIL8 && stencil.Target != nullptr && stencil.Target != target)
		{
			os::Printer::log("invalid packed depth stencil attachment (does not match added stencil attachment)", ELL_ERROR);
			return nullptr;
		}
		// The opposite case: a plain depth format cannot stand beside a packed object in the
		// stencil slot.
		if (format != DEPTH24_STENCIL8 && stencil.Target != nullptr && formatOf(stencil) == DEPTH24_STENCIL8)
		{
			os::Printer::log("invalid depth attachment (does not match added packed depth stencil attachment)", ELL_ERROR);
			return nullptr;
		}
		slot = &depth;
		break;
	case EAT_STENCIL:
		if (adding && stencil.Target != nullptr)
		{
			os::Printer::log("stencil attachment already added", ELL_ERROR);
			return nullptr;
		}
		// The same two rules as for depth, seen from the stencil side.
		if (format == DEPTH24_STENCIL8 && depth.Target != nullptr && depth.Target != target)
		{
			os::Printer::log("invalid packed depth stencil attachment (does not match added depth attachment)", ELL_ERROR);
			return nullptr;
		}
		if (format != DEPTH24_STENCIL8 && depth.Target != nullptr && formatOf(depth) == DEPTH24_STENCIL8)
		{
			os::Printer::log("invalid stencil attachment (does not match added packed depth stencil attachment)", ELL_ERROR);
			return nullptr;
		}
		slot = &stencil;
		break;
	case EAT_DEPTH_STENCIL:
		if (format != DEPTH24_STENCIL8)
		{
			os::Printer::log("invalid depth stencil pixel format", ELL_ERROR);
			return nullptr;
		}
		if (adding && (depth.Target != nullptr || stencil.Target != nullptr))
		{
			os::Printer::log("depth or stencil attachment already added", ELL_ERROR);
			return nullptr;
		}
		// Only the stencil slot is released here; the depth slot follows in the common release
		// below. fillSlot then writes both.
		stencil.release();
		slot = &depth;
		break;
	default: return nullptr;
	}
	// The first accepted attachment fixes the size and opens the viewport to all of it.
	if (!sized)
	{
		Size = size;
		setViewport(core::rect<std::int32_t>(0, 0, size.Width, size.Height));
	}
	// This may drop the very object that is about to be attached again. The smart pointer held by
	// the caller of setTarget keeps it alive until fillSlot grabs it.
	slot->release();
	// Tells the driver's target that its attachments changed and the framebuffer object has to be
	// compiled again.
	Dirty = 1;
	return slot;
}

// Expects the emptied slot that prepareSlot returned, since Target is overwritten without dropping
// an earlier one.
void CCommonGLDriverBase::CRenderTargetBase::fillSlot(SAttachment& slot, E_ATTACHMENT_TYPE type, std::uint16_t kind,
													  std::uint8_t face, std::uint8_t level, IObject* target)
{
	target->grab();
	slot.Kind = kind;
	slot.Face = face;
	slot.Level = level;
	slot.Target = target;
	// The copy takes a second reference through the assignment operator, so the depth and stencil
	// slots can each be released on their own.
	if (type == EAT_DEPTH_STENCIL)
		Attachments[kStencilSlot] = slot;
}

bool CCommonGLDriverBase::CRenderTargetBase::addTarget(E_ATTACHMENT_TYPE type,
													   const boost::intrusive_ptr<IRenderBuffer>& buffer)
{
	// The largest unsigned value turns into -1 in setTarget, which prepareSlot reads as a request
	// to add.
	return setTarget(type, buffer, static_cast<unsigned int>(-1));
}

bool CCommonGLDriverBase::CRenderTargetBase::addTarget(E_ATTACHMENT_TYPE type, const boost::intrusive_ptr<ITexture>& texture,
													   E_TEXTURE_CUBE_MAP_FACE face, unsigned int level)
{
	return setTarget(type, texture, face, level, static_cast<unsigned int>(-1));
}

bool CCommonGLDriverBase::CRenderTargetBase::setTarget(E_ATTACHMENT_TYPE type,
													   const boost::intrusive_ptr<IRenderBuffer>& buffer,
													   unsigned int index)
{
	// Render buffers can be attached only to a framebuffer object, so without that feature the
	// call is refused before any slot is touched.
	if (!(owner()->getFeatureFlags() & EVDF_FRAMEBUFFER_OBJECT) || !buffer)
		return false;
	SAttachment* slot = prepareSlot(type, buffer->getPixelFormat(), buffer->getSize(), buffer.get(),
									static_cast<int>(index));
	if (slot == nullptr)
		return false;
	fillSlot(*slot, type, 1, 0, 0, buffer.get());
	return true;
}

bool CCommonGLDriverBase::CRenderTargetBase::setTarget(E_ATTACHMENT_TYPE type, const boost::intrusive_ptr<ITexture>& texture,
													   E_TEXTURE_CUBE_MAP_FACE face, unsigned int level,
													   unsigned int index)
{
	if (!texture || texture->getType() == ETT_3D)
		return false;
	// Without framebuffer objects the picture is drawn in the back buffer and copied into the
	// colour texture, so a depth or stencil texture could not be served.
	if (type != EAT_COLOR && !(owner()->getFeatureFlags() & EVDF_FRAMEBUFFER_OBJECT))
		return false;
	const core::dimension2d<int> size(static_cast<int>(texture->getWidth()), static_cast<int>(texture->getHeight()));
	SAttachment* slot = prepareSlot(type, texture->getPixelFormat(), size, texture.get(), static_cast<int>(index));
	if (slot == nullptr)
		return false;
	fillSlot(*slot, type, 0, static_cast<std::uint8_t>(face), static_cast<std::uint8_t>(level), texture.get());
	return true;
}

unsigned int CCommonGLDriverBase::CRenderTargetBase::getTargetCount(E_ATTACHMENT_TYPE type) const
{
	const SAttachment& depth = Attachments[kDepthSlot];
	const SAttachment& stencil = Attachments[kStencilSlot];
	switch (type)
	{
	case EAT_COLOR: return ColorCount;
	case EAT_DEPTH: return depth.Target != nullptr ? 1 : 0;
	case EAT_STENCIL: return stencil.Target != nullptr ? 1 : 0;
	// Counts only when both slots hold the same object; separate depth and stencil attachments
	// answer 0 here and 1 each under their own types.
	case EAT_DEPTH_STENCIL: return depth.Target != nullptr && depth.Target == stencil.Target ? 1 : 0;
	default: return 0;
	}
}

// Answers false only when EAT_DEPTH_STENCIL finds no object shared by both slots. A colour index
// out of range removes nothing, yet still marks the target dirty and answers true.
bool CCommonGLDriverBase::CRenderTargetBase::removeTarget(E_ATTACHMENT_TYPE type, unsigned int index)
{
	switch (type)
	{
	case EAT_COLOR:
		if (index < ColorCount)
		{
			// Closes the gap so that the colour slots stay at 0 to ColorCount - 1. Removing index
			// 0 from A, B, C gives B, C, C, and releasing the last slot leaves B, C.
			for (unsigned int i = index; i + 1 < ColorCount; ++i)
				Attachments[i] = Attachments[i + 1];
			Attachments[ColorCount - 1].release();
			if (--ColorCount == 0)
				ColorFormat = UNKNOWN;
		}
		break;
	case EAT_DEPTH: Attachments[kDepthSlot].release(); break;
	case EAT_STENCIL: Attachments[kStencilSlot].release(); break;
	case EAT_DEPTH_STENCIL:
		if (Attachments[kDepthSlot].Target == nullptr || Attachments[kDepthSlot].Target != Attachments[kStencilSlot].Target)
			return false;
		Attachments[kStencilSlot].release();
		Attachments[kDepthSlot].release();
		break;
	default: break;
	}
	Dirty = 1;
	return true;
}

CCommonGLDriverBase::CCommonGLDriverBase(IDevice* device, IShaderManager* shaderManager)
	: IVideoDriver(device, shaderManager, nullptr, nullptr, nullptr, nullptr)
{
	for (SQuadVertex& vertex : QuadVertices)
		vertex = SQuadVertex();
}

CCommonGLDriverBase::~CCommonGLDriverBase() = default;

const core::CMatrix4<float>& CCommonGLDriverBase::getTransform(E_TRANSFORMATION_STATE state) const
{
	// There are six matrices; a state of 6 or above gets the view matrix instead of a read past
	// the array.
	return Transforms[state < 6 ? state : ETS_VIEW];
}

void CCommonGLDriverBase::getBlendFunc(E_BLEND_FACTOR& source, E_BLEND_FACTOR& destination) const
{
	// The shadow word holds the source factor in its low byte and the destination factor above it:
	// 0x0504 gives source 4 and destination 5.
	source = static_cast<E_BLEND_FACTOR>(RS.BlendFunc & 0xFF);
	destination = static_cast<E_BLEND_FACTOR>(RS.BlendFunc >> 8);
}

void CCommonGLDriverBase::getColorMask(bool& red, bool& green, bool& blue, bool& alpha) const
{
	// One byte per channel, red lowest: 0x01000001 means that red and alpha are written, green and
	// blue are not.
	red = (RS.ColorMask & 0xFF) != 0;
	green = ((RS.ColorMask >> 8) & 0xFF) != 0;
	blue = ((RS.ColorMask >> 16) & 0xFF) != 0;
	alpha = (RS.ColorMask >> 24) != 0;
}

void CCommonGLDriverBase::getDepthRange(float& nearValue, float& farValue) const
{
	nearValue = RS.DepthRange[0];
	farValue = RS.DepthRange[1];
}

void CCommonGLDriverBase::getPolygonOffset(float& factor, float& units) const
{
	factor = RS.PolygonOffset[0];
	units = RS.PolygonOffset[1];
}

// Copies the shadow values without asking GL, so the answer is right only while state changes go
// through the setters or are followed by restoreRenderState.
void CCommonGLDriverBase::getRenderState(detail::driver::SRenderState& state) const
{
	state.DitherEnable = RS.DitherEnable ? 1 : 0;
	state.ScissorTestEnable = RS.ScissorEnable ? 1 : 0;
	state.StencilMask = RS.StencilMask;
	state.ClearStencil = RS.ClearStencil;
	state.ClearColor = RS.ClearColor;
	state.ClearDepth = RS.ClearDepth;
	state.DepthRangeNear = RS.DepthRange[0];
	state.DepthRangeFar = RS.DepthRange[1];
	state.Scissor = RS.Scissor;
}

// --- extensions and capabilities ---------------------------------------------------------------

bool CCommonGLDriverBase::hasExtension(E_GL_EXTENSION extension) const
{
	// The bits lie in words of 32: extension 37 is bit 5 of word 1. A value outside the
	// enumeration counts as absent.
	return extension < EGLE_COUNT && (ExtensionBits[extension >> 5] & (1u << (extension & 31))) != 0;
}

void CCommonGLDriverBase::setExtension(E_GL_EXTENSION extension, bool present)
{
	// Out-of-range values are ignored, so the result of a name lookup can be passed in without a
	// test.
	if (extension >= EGLE_COUNT)
		return;
	if (present)
		ExtensionBits[extension >> 5] |= 1u << (extension & 31);
	else
		ExtensionBits[extension >> 5] &= ~(1u << (extension & 31));
}

void CCommonGLDriverBase::initExtensions(const char* extensions)
{
	// A null string leaves the bits as they are. Bits from an earlier call are not cleared either,
	// so calls add up.
	if (extensions == nullptr)
		return;
	os::Printer::log("Available OpenGL extensions:", ELL_INFORMATION);
	// Read in place, so that a string of any length needs no copy; a last name without a blank
	// after it counts like the others.
	const std::string_view all(extensions);
	std::size_t start = 0;
	while (start < all.size())
	{
		std::size_t end = all.find(' ', start);
		if (end == std::string_view::npos)
			end = all.size();
		const std::string_view token = all.substr(start, end - start);
		if (!token.empty())
		{
			setExtension(findGLExtension(token), true);
			// The token is a view into the whole string with no terminator of its own, hence the
			// explicit length.
			os::Printer::logf(ELL_INFORMATION, "\t%.*s", static_cast<int>(token.size()), token.data());
		}
		// Steps over the blank. Two blanks in a row give an empty token, which is skipped, and
		// after the last name start lies beyond the end and stops the loop.
		start = end + 1;
	}
	// The IMG and APPLE BGRA extensions are one feature.
	if (hasExtension(EGLE_IMG_TEXTURE_FORMAT_BGRA8888))
	{
		// Only the APPLE bit stays set, so later code has to test just that one for this way of
		// uploading BGRA.
		setExtension(EGLE_IMG_TEXTURE_FORMAT_BGRA8888, false);
		setExtension(EGLE_APPLE_TEXTURE_FORMAT_BGRA8888, true);
	}
}

std::uint32_t CCommonGLDriverBase::computeFeatureFlags(std::int32_t textureUnits, std::int32_t stencilBits,
													   bool& separateBlendRefused) const
{
	// Starts from the flags already held and returns the result without storing it; the caller has
	// to do that.
	std::uint32_t flags = FeatureFlags | EVDF_ALWAYS_0 | EVDF_NON_SQUARE_TEXTURES | EVDF_ALWAYS_12 | EVDF_NEEDS_FORCE_COMMIT;
	if (textureUnits > 1)
		flags |= EVDF_MULTITEXTURE;
	const bool framebufferObjects = hasExtension(EGLE_EXT_FRAMEBUFFER_OBJECT) ||
									hasExtension(EGLE_ARB_FRAMEBUFFER_OBJECT) || hasExtension(EGLE_OES_FRAMEBUFFER_OBJECT);
	if (framebufferObjects)
		flags |= EVDF_MIP_MAP_GENERATION | EVDF_FRAMEBUFFER_OBJECT;
	const bool stencilFormats =
		hasExtension(EGLE_OES_STENCIL1) || hasExtension(EGLE_OES_STENCIL4) || hasExtension(EGLE_OES_STENCIL8);
	// Stencil is available either off screen, through framebuffer objects with a stencil format,
	// or on screen, through at least one stencil bit. Otherwise the flag is removed, as it may
	// have come in with FeatureFlags.
	if ((framebufferObjects && stencilFormats) || stencilBits >= 1)
		flags |= EVDF_STENCIL_BUFFER;
	else
		flags &= ~static_cast<std::uint32_t>(EVDF_STENCIL_BUFFER);
	// The limited extension counts too, so this flag alone does not promise mipmaps or repeat
	// wrapping for such textures.
	if (hasExtension(EGLE_ARB_TEXTURE_NON_POWER_OF_TWO) || hasExtension(EGLE_OES_TEXTURE_NPOT) ||
		hasExtension(EGLE_APPLE_TEXTURE_2D_LIMITED_NPOT))
		flags |= EVDF_NPOT_TEXTURES;
	if (hasExtension(EGLE_EXT_TEXTURE3D) || hasExtension(EGLE_OES_TEXTURE_3D))
		flags |= EVDF_TEXTURE_3D;
	if (hasExtension(EGLE_OES_TEXTURE_CUBE_MAP))
		flags |= EVDF_TEXTURE_CUBE_MAP;
	if (hasExtension(EGLE_ARB_TEXTURE_RECTANGLE) || hasExtension(EGLE_NV_TEXTURE_RECTANGLE))
		flags |= EVDF_TEXTURE_RECTANGLE;
	if (hasExtension(EGLE_EXT_TEXTURE_FILTER_ANISOTROPIC))
		flags |= EVDF_TEXTURE_ANISOTROPY;
	if (hasExtension(EGLE_OES_BLEND_SUBTRACT) || hasExtension(EGLE_EXT_BLEND_MINMAX))
		flags |= EVDF_BLEND_EQUATION;
	separateBlendRefused = false;
	if (hasExtension(EGLE_OES_BLEND_FUNC_SEPARATE))
	{
		// Separate blend functions are granted when there is no blend equation at all, or when the
		// equation can be set separately too. With an equation that cannot be separated they are
		// withheld, and the caller learns it through separateBlendRefused.
		if (!(flags & EVDF_BLEND_EQUATION) || hasExtension(EGLE_OES_BLEND_EQUATION_SEPARATE))
			flags |= EVDF_BLEND_FUNC_SEPARATE;
		else
			separateBlendRefused = true;
	}
	return flags;
}

// Each row names the format to use instead as a texture, the one to use instead as a render
// target, and then the GL values for upload and render-buffer storage. A format that is replaced
// can leave its GL values at 0, because the substitute's own row supplies them. Without
// extensions, for example, R8G8B8A8 renders as R4G4B4A4, whose row holds GL_RGBA4.
void CCommonGLDriverBase::fillPixelFormatTable()
{
	auto has = [this](E_GL_EXTENSION e) { return hasExtension(e); };
	const bool rgba8 = has(EGLE_OES_RGB8_RGBA8) || has(EGLE_ARM_RGBA8);
	const bool rgb8 = has(EGLE_OES_RGB8_RGBA8);
	const bool arm = has(EGLE_ARM_RGBA8);
	const bool appleBgra = has(EGLE_APPLE_TEXTURE_FORMAT_BGRA8888);
	const bool bgra = has(EGLE_EXT_TEXTURE_FORMAT_BGRA8888) || appleBgra;
	const bool half = (has(EGLE_ARB_TEXTURE_FLOAT) && (has(EGLE_ARB_HALF_FLOAT_PIXEL) || has(EGLE_NV_HALF_FLOAT))) ||
					  has(EGLE_OES_TEXTURE_HALF_FLOAT);
	const bool oesHalf = has(EGLE_OES_TEXTURE_HALF_FLOAT);
	const bool oesFloat = has(EGLE_OES_TEXTURE_FLOAT);
	const bool arbFloat = has(EGLE_ARB_TEXTURE_FLOAT);
	const bool depthTexture = has(EGLE_OES_DEPTH_TEXTURE);
	const bool d24 = has(EGLE_OES_DEPTH24);
	const bool d32 = has(EGLE_OES_DEPTH32);
	const bool packedDepthStencil =
		has(EGLE_EXT_PACKED_DEPTH_STENCIL) || has(EGLE_NV_PACKED_DEPTH_STENCIL) || has(EGLE_OES_PACKED_DEPTH_STENCIL);
	const bool packed10 = has(EGLE_EXT_TEXTURE_TYPE_2_10_10_10_REV);
	const bool s3tc = has(EGLE_EXT_TEXTURE_COMPRESSION_DXT1) || has(EGLE_EXT_TEXTURE_COMPRESSION_S3TC);
	const bool pvrtc = has(EGLE_IMG_TEXTURE_COMPRESSION_PVRTC);
	const bool s1 = has(EGLE_OES_STENCIL1), s4 = has(EGLE_OES_STENCIL4), s8 = has(EGLE_OES_STENCIL8);

	// Without 8-bit storage, targets fall back to 16-bit formats. The ARM extension brings only
	// the four-channel format, so an RGB target then becomes R8G8B8A8 and not R5G6B5.
	const E_PIXEL_FORMAT rgbaTarget = rgba8 ? R8G8B8A8 : R4G4B4A4;
	const E_PIXEL_FORMAT rgbTarget = rgb8 ? R8G8B8 : (arm ? R8G8B8A8 : R5G6B5);
	auto row = [this](E_PIXEL_FORMAT format, E_PIXEL_FORMAT texture, E_PIXEL_FORMAT target, std::uint32_t internal = 0,
					  std::uint32_t glFormat = 0, std::uint32_t type = 0, std::uint32_t renderBuffer = 0) {
		PixelFormats[format] = {static_cast<std::uint16_t>(texture), static_cast<std::uint16_t>(target), internal,
								glFormat, type, renderBuffer};
	};
	// Picks the first supported stencil format in the order given, or UNKNOWN when there is none.
	auto firstStencil = [&](bool a, E_PIXEL_FORMAT fa, bool b, E_PIXEL_FORMAT fb, bool c, E_PIXEL_FORMAT fc) {
		return a ? fa : (b ? fb : (c ? fc : UNKNOWN));
	};

	// Luminance and alpha formats can be sampled but not rendered to, so their targets are colour
	// formats.
	row(L8, L8, rgba8 ? R8G8B8A8 : R5G6B5, GL_LUMINANCE_, GL_LUMINANCE_, GL_UBYTE);
	row(L16, L8, rgba8 ? R8G8B8A8 : R5G6B5);
	row(A8, A8, rgbaTarget, GL_ALPHA_, GL_ALPHA_, GL_UBYTE);
	row(A8L8, L8A8, rgbaTarget);
	row(L8A8, L8A8, rgbaTarget, GL_LUMINANCE_ALPHA_, GL_LUMINANCE_ALPHA_, GL_UBYTE);
	row(R5G6B5, R5G6B5, R5G6B5, GL_RGB_, GL_RGB_, GL_USHORT_565, GL_RGB565);
	row(A4R4G4B4, R4G4B4A4, R4G4B4A4);
	row(R4G4B4A4, R4G4B4A4, R4G4B4A4, GL_RGBA_, GL_RGBA_, GL_USHORT_4444, GL_RGBA4);
	row(A1R5G5B5, R5G5B5A1, R5G5B5A1);
	row(R5G5B5A1, R5G5B5A1, R5G5B5A1, GL_RGBA_, GL_RGBA_, GL_USHORT_5551, GL_RGB5_A1);
	row(R8G8B8, R8G8B8, rgbTarget, GL_RGB_, GL_RGB_, GL_UBYTE, rgb8 ? GL_RGB8 : 0);
	row(B8G8R8, R8G8B8, rgbTarget);
	row(A8R8G8B8, R8G8B8A8, R8G8B8A8);
	// The two BGRA extensions differ in the internal format: the APPLE one wants GL_RGBA with BGRA
	// data, the EXT one wants BGRA for both. Mixing them up makes the upload fail.
	if (appleBgra)
		row(B8G8R8A8, B8G8R8A8, rgbaTarget, GL_RGBA_, GL_BGRA, GL_UBYTE);
	else if (bgra)
		row(B8G8R8A8, B8G8R8A8, rgbaTarget, GL_BGRA, GL_BGRA, GL_UBYTE);
	else
		row(B8G8R8A8, R8G8B8A8, rgbaTarget);
	row(R8G8B8A8, R8G8B8A8, rgbaTarget, GL_RGBA_, GL_RGBA_, GL_UBYTE, rgba8 ? GL_RGBA8 : 0);
	row(A8B8G8R8, R8G8B8A8, rgbaTarget);
	row(A2B10G10R10, packed10 ? A2B10G10R10 : R8G8B8A8, rgba8 ? R8G8B8A8 : R5G5B5A1, packed10 ? GL_RGBA_ : 0, GL_RGBA_,
		packed10 ? GL_UINT_2_10_10_10_REV : 0);
	row(COMPRESSED_RGB_S3TC_DXT1, s3tc ? COMPRESSED_RGB_S3TC_DXT1 : R5G6B5, R5G6B5, s3tc ? 0x83F0u : 0u);
	row(COMPRESSED_RGBA_S3TC_DXT1, s3tc ? COMPRESSED_RGBA_S3TC_DXT1 : R5G5B5A1, R5G5B5A1, s3tc ? 0x83F1u : 0u);
	// DXT3 and DXT5 are replaced by R8G8B8A8 here even when s3tc is true; only the DXT1 rows
	// depend on it.
	row(COMPRESSED_RGBA_S3TC_DXT3, R8G8B8A8, rgbaTarget);
	row(COMPRESSED_RGBA_S3TC_DXT5, R8G8B8A8, rgbaTarget);
	row(COMPRESSED_RGB_PVRTC_2BPP, pvrtc ? COMPRESSED_RGB_PVRTC_2BPP : R8G8B8A8, R5G6B5, pvrtc ? 0x8C01u : 0u);
	row(COMPRESSED_RGBA_PVRTC_2BPP, pvrtc ? COMPRESSED_RGBA_PVRTC_2BPP : R8G8B8A8, R4G4B4A4, pvrtc ? 0x8C03u : 0u);
	row(COMPRESSED_RGB_PVRTC_4BPP, pvrtc ? COMPRESSED_RGB_PVRTC_4BPP : R8G8B8A8, R5G6B5, pvrtc ? 0x8C00u : 0u);
	row(COMPRESSED_RGBA_PVRTC_4BPP, pvrtc ? COMPRESSED_RGBA_PVRTC_4BPP : R8G8B8A8, R4G4B4A4, pvrtc ? 0x8C02u : 0u);
	// Half-float textures fall back first to 32-bit floats, which keep the range, and only then to
	// 8 bits.
	row(RGB16F, half ? RGB16F : (oesFloat ? RGB32F : R8G8B8A8), rgbTarget, oesHalf ? GL_RGB16F : 0,
		oesHalf ? GL_RGB_ : 0, oesHalf ? GL_HALF_FLOAT : 0);
	row(RGBA16F, half ? RGBA16F : (oesFloat ? RGBA32F : R8G8B8A8), rgb8 ? R8G8B8 : (arm ? R8G8B8A8 : R4G4B4A4),
		oesHalf ? GL_RGBA16F : 0, oesHalf ? GL_RGBA_ : 0, oesHalf ? GL_HALF_FLOAT : 0);
	// The 32-bit formats go the other way, down to half floats and then to 8 bits. RGB32F shares
	// this choice, so its substitute has four channels.
	const E_PIXEL_FORMAT floatTexture = (arbFloat || oesFloat) ? RGBA32F : (oesHalf ? RGBA16F : R8G8B8A8);
	row(RGB32F, floatTexture, rgbTarget, oesFloat ? GL_RGB32F : 0, (arbFloat || oesFloat) ? GL_RGB_ : 0,
		(arbFloat || oesFloat) ? GL_FLOAT_ : 0);
	if (arbFloat || oesFloat)
		row(RGBA32F, floatTexture, rgbaTarget, GL_RGBA32F, GL_RGBA_, GL_FLOAT_);
	else
		row(RGBA32F, floatTexture, rgbaTarget);
	// UNKNOWN in the texture column means that the format cannot be a texture at all; DEPTH16
	// still works as a render buffer.
	if (depthTexture)
		row(DEPTH16, DEPTH16, DEPTH16, GL_DEPTH_COMPONENT_, GL_DEPTH_COMPONENT_, GL_USHORT, GL_DEPTH16);
	else
		row(DEPTH16, UNKNOWN, DEPTH16, 0, 0, 0, GL_DEPTH16);
	row(DEPTH24, depthTexture ? DEPTH16 : UNKNOWN, d24 ? DEPTH24 : DEPTH16, 0, 0, 0, d24 ? GL_DEPTH24 : 0);
	// As a target, 32-bit depth steps down to 24 and then to 16 bits, the nearest supported
	// precision first.
	row(DEPTH32, depthTexture ? DEPTH32 : UNKNOWN, d32 ? DEPTH32 : (d24 ? DEPTH24 : DEPTH16),
		depthTexture ? GL_DEPTH_COMPONENT_ : 0, depthTexture ? GL_DEPTH_COMPONENT_ : 0, depthTexture ? GL_UINT : 0,
		d32 ? GL_DEPTH32 : 0);
	row(DEPTH24_STENCIL8, UNKNOWN, packedDepthStencil ? DEPTH24_STENCIL8 : UNKNOWN, 0, 0, 0,
		packedDepthStencil ? GL_DEPTH24_STENCIL8 : 0);
	// The order differs by row. STENCIL1 looks upwards, STENCIL4 tries 8 bits before 1, and
	// STENCIL8 looks downwards. With only 8-bit stencil present, all three become STENCIL8.
	row(STENCIL1, UNKNOWN, firstStencil(s1, STENCIL1, s4, STENCIL4, s8, STENCIL8), 0, 0, 0, s1 ? GL_STENCIL1 : 0);
	row(STENCIL4, UNKNOWN, firstStencil(s4, STENCIL4, s8, STENCIL8, s1, STENCIL1), 0, 0, 0, s4 ? GL_STENCIL4 : 0);
	row(STENCIL8, UNKNOWN, firstStencil(s8, STENCIL8, s4, STENCIL4, s1, STENCIL1), 0, 0, 0, s8 ? GL_STENCIL8 : 0);
	// An empty row that getPixelFormatRow hands out for any value outside the table.
	PixelFormats[UNKNOWN] = SPixelFormatRow();
}

const CCommonGLDriverBase::SPixelFormatRow& CCommonGLDriverBase::getPixelFormatRow(E_PIXEL_FORMAT format) const
{
	return PixelFormats[format < UNKNOWN ? format : UNKNOWN];
}

// --- projections and screen areas --------------------------------------------------------------

void CCommonGLDriverBase::set2DProjection()
{
	const IRenderTarget* top = getCurrentRenderTarget();
	if (top == nullptr)
		return;
	const float w = static_cast<float>(top->getViewport().getWidth());
	const float h = static_cast<float>(top->getViewport().getHeight());
	// A viewport clamped to nothing would divide by zero: the projection stays as it is.
	if (w <= 0.0f || h <= 0.0f)
		return;
	// Column-major: x from 0 to w becomes -1 to 1, and y is negated so that 0 is the top. The
	// shift by 0.375 pixel keeps whole coordinates off both pixel edges and pixel centres: at w =
	// 800, x = 0 lands at -1 + 0.75 / 800. Depth 0 becomes 0.5, the middle of the 0..1 range,
	// which fixUpProjectionMatrix turns into GL's 0.
	const float elements[16] = {2.0f / w, 0, 0, 0, 0, -2.0f / h, 0, 0, 0, 0, 0.5f, 0,
								-1.0f + 0.375f * 2.0f / w, 1.0f - 0.375f * 2.0f / h, 0.5f, 1.0f};
	setTransform(ETS_PROJECTION, core::CMatrix4<float>(elements, false));
}

void CCommonGLDriverBase::fixUpProjectionMatrix(core::CMatrix4<float>& m) const
{
	// The elements change below, so a matrix still flagged as identity would be skipped by code
	// that trusts the flag.
	m.setIdentityFlag(false);
	float* e = m.pointer();
	// Turns a depth range of 0..w into GL's -w..w, that is z' = 2z - w. Element 11 tells the kind
	// of projection: at 0 it is orthographic with w = 1, so the 1 comes off the translation;
	// otherwise w is taken to be z itself, so it comes off the z factor.
	if (e[11] == 0.0f)
	{
		e[14] = 2.0f * e[14] - 1.0f;
		e[10] = 2.0f * e[10];
	}
	else
	{
		e[10] = 2.0f * e[10] - 1.0f;
		e[14] = 2.0f * e[14];
	}
	// These four elements make up the y row, so negating them turns the picture upside down, as
	// off-screen targets need.
	if (VerticalFlip)
		for (int i : {1, 5, 9, 13})
			e[i] = -e[i];
	fixUpProjectionMatrixOrientation(m);
}

std::int32_t CCommonGLDriverBase::getConversionKey() const
{
	// The orientation matters only while the screen is the sole target on the stack; off-screen
	// targets use key 0, unrotated.
	return RenderTargets.size() == 1 ? static_cast<std::int32_t>(Orientation) : 0;
}

// Turns a rectangle measured from the top left into GL's x, y, width and height, measured from the
// bottom left. False means that the area is empty and allowEmpty is off; x and y are then not
// written.
bool CCommonGLDriverBase::fixUpScreenArea(const core::rect<int>& area, int& x, int& y, int& width, int& height,
										  bool allowEmpty, bool forceConversion) const
{
	width = area.LowerRightCorner.X - area.UpperLeftCorner.X;
	height = area.LowerRightCorner.Y - area.UpperLeftCorner.Y;
	if (!allowEmpty && (width < 1 || height < 1))
		return false;
	const IScreenRenderTarget* screen = getScreenRenderTarget();
	// Off-screen targets are already drawn upside down in GL terms, so their rows need no
	// conversion unless the caller forces it.
	if ((!forceConversion && RenderTargets.size() != 1) || screen == nullptr)
	{
		x = area.UpperLeftCorner.X;
		y = area.UpperLeftCorner.Y;
		return true;
	}
	core::rect<int> converted = area;
	screen2Device(converted);
	int edge;
	// A quarter turn exchanges the sides, so the screen's width becomes the length from which y is
	// measured.
	if (RenderTargets.size() <= 1 && (Orientation == EO_90 || Orientation == EO_270))
	{
		std::swap(width, height);
		edge = screen->HorizontalMargin + screen->getSize().Width;
	}
	else
		edge = screen->VerticalMargin + screen->getSize().Height;
	x = converted.UpperLeftCorner.X;
	// GL wants the lower edge: with a screen 480 high, no margin and no rotation, a rectangle from
	// y = 20 to 70 gives 480 - 20 - 50 = 410.
	y = edge - converted.UpperLeftCorner.Y - height;
	return true;
}

void CCommonGLDriverBase::drawQuads(const core::rect<int>& dest, const core::rect<float>& textureRect,
									const SColor* colors)
{
	// Colours must point to four entries: upper left, lower left, lower right, upper right.
	// Without the auxiliary buffer and streams nothing is drawn.
	if (!AuxVertexBuffer || !QuadStreams || colors == nullptr)
		return;
	const float left = static_cast<float>(dest.UpperLeftCorner.X), top = static_cast<float>(dest.UpperLeftCorner.Y);
	const float right = static_cast<float>(dest.LowerRightCorner.X), bottom = static_cast<float>(dest.LowerRightCorner.Y);
	const core::rect<float>& t = textureRect;
	// The order right bottom, right top, left bottom, left top makes the four vertices a triangle
	// strip that covers the rectangle.
	QuadVertices[0] = {t.LowerRightCorner.X, t.LowerRightCorner.Y, colors[2], right, bottom, 0.0f};
	QuadVertices[1] = {t.LowerRightCorner.X, t.UpperLeftCorner.Y, colors[3], right, top, 0.0f};
	QuadVertices[2] = {t.UpperLeftCorner.X, t.LowerRightCorner.Y, colors[1], left, bottom, 0.0f};
	QuadVertices[3] = {t.UpperLeftCorner.X, t.UpperLeftCorner.Y, colors[0], left, top, 0.0f};
	// QuadVertices is a member and not a local array, so the memory handed over outlives this
	// call.
	AuxVertexBuffer->reset(sizeof(QuadVertices), QuadVertices, false);
	QuadStreams->setVertexCount(4);
	draw(QuadStreams, CPrimitiveStream(nullptr, 0, 4, 0, 4, EIT_NONE, EPT_TRIANGLE_STRIP), nullptr, nullptr);
}

// Multiplies only the upper 3 x 3 parts, a times b, for matrices that are pure rotations. The
// identity shortcuts copy the other matrix whole, while the product has no translation.
void CCommonGLDriverBase::multiplyRotations(core::CMatrix4<float>& out, const core::CMatrix4<float>& a,
											const core::CMatrix4<float>& b)
{
	if (a.getIdentityFlag())
	{
		out = b;
		return;
	}
	if (b.getIdentityFlag())
	{
		out = a;
		return;
	}
	// The result is built in a local array, so out may be the same object as a or b.
	float m[16] = {};
	for (int c = 0; c < 3; ++c)
		for (int r = 0; r < 3; ++r)
		{
			float sum = 0.0f;
			for (int k = 0; k < 3; ++k)
				sum += a[4 * k + r] * b[4 * c + k];
			m[4 * c + r] = sum;
		}
	m[15] = 1.0f;
	out = core::CMatrix4<float>(m, false);
}

// Answers which vertices a draw reads, as a range whose End is one past the last: from the stream
// itself without an index buffer, from the declared bounds when the indices cannot be read, else
// from the indices.
CCommonGLDriverBase::SVertexRange CCommonGLDriverBase::computeVertexRange(const CPrimitiveStream& primitives,
																		  const unsigned char* indices)
{
	SVertexRange range;
	if (!primitives.IndexBuffer)
	{
		range.First = primitives.VertexStart;
		// Added in 64 bits, since 0xFFFFFFF0 + 0x20 would wrap to 0x10 and give an end before the
		// start; the sum is clamped instead.
		const std::uint64_t end = static_cast<std::uint64_t>(primitives.VertexStart) + primitives.IndexCount;
		range.End = end > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(end);
		return range;
	}
	if (indices == nullptr)
	{
		range.First = primitives.VertexStart;
		range.End = primitives.VertexEnd;
		return range;
	}
	// The caller checked that the indices lie inside their buffer.
	const unsigned char* at = indices + primitives.IndexOffset;
	// Starting values that the first index replaces on both sides. Indices 5, 2, 9 give First 2
	// and End 10.
	std::uint32_t low = 0xFFFFFFFFu, high = 0;
	for (std::uint32_t i = 0; i < primitives.IndexCount; ++i)
	{
		std::uint32_t index;
		if (primitives.IndexType == EIT_8BIT)
			index = at[i];
		else
		{
			std::uint16_t value;
			// The byte offset may be odd, so the value is copied out and not read through a 16-bit
			// pointer.
			std::memcpy(&value, at + 2 * i, 2);
			index = value;
		}
		low = std::min(low, index);
		high = std::max(high, index);
	}
	// Without indices the range keeps its default, as low and high still hold their starting
	// values.
	if (primitives.IndexCount != 0)
	{
		range.First = low;
		range.End = high + 1;
	}
	return range;
}

// True when a draw has to take the vertices from the CPU copy: the buffer has data and is either a
// client buffer or not yet in a buffer object.
bool CCommonGLDriverBase::readsClientMemory(const SVertexStream& stream)
{
	const IBuffer* buffer = stream.Buffer.get();
	return buffer != nullptr && buffer->getData() != nullptr &&
		   (buffer->getUsage() == EBU_CLIENT || !buffer->hasFlag(EBUF_IN_DRIVER));
}

// For use when a buffer object is deleted. GL drops its binding then and may hand out the same
// name again; with the old name still in the cache, the bind of a new buffer of that name would be
// skipped.
void CCommonGLDriverBase::forgetBoundBuffer(E_BUFFER_TYPE type, std::uint32_t name)
{
	if (type < EBT_COUNT && BoundBuffers[type] == name)
		BoundBuffers[type] = 0;
}

} // namespace video
} // namespace lumora
