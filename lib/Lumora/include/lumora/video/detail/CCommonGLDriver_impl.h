// The bodies of CCommonGLDriver<Driver, ProcSet>, included by the final driver's source, which
// instantiates them.
#ifndef LUMORA_VIDEO_DETAIL_CCOMMONGLDRIVER_IMPL_H
#define LUMORA_VIDEO_DETAIL_CCOMMONGLDRIVER_IMPL_H

// The bodies name the OpenGL ES 1.1 types and its framebuffer extension, which both drivers use.
#include <GLES/gl.h>
#include <GLES/glext.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <vector>
#include <string>
#include <utility>

#include "lumora/core/ProcessBuffer.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CCommonGLDriver.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/IShader.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
namespace video
{
namespace detail
{
namespace commongl
{
//! Whether the entry points are those of a programmable (OpenGL ES 2.0) GL.
template <class ProcSet>
constexpr bool isProgrammable()
{
	// The requires test lets an entry-point set leave Programmable out altogether: such a set
	// takes the else branch and counts as fixed-function instead of failing to compile.
	if constexpr (requires { ProcSet::Programmable; })
		return ProcSet::Programmable;
	else
		return false;
}

//! The GL constant of an engine value, or false (logged) when the value is outside the table.
template <std::size_t N>
bool lookUp(const GLenum (&table)[N], std::uint32_t value, const char* what, GLenum& out)
{
	// N is deduced from the array passed in, so the bound follows the table's own length. On
	// failure out is left unwritten, which is why the setters return before they flush or record
	// anything.
	if (value >= N)
	{
		os::Printer::logf(ELL_ERROR, "%s %u is not a valid value; GL keeps its state", what, value);
		return false;
	}
	out = table[value];
	return true;
}

inline GLfloat channel(std::uint32_t value) { return static_cast<GLfloat>(value) * COLOR_CHANNEL_SCALE; }

// One byte per channel with red lowest, so red and alpha alone give 0x01000001. restoreRenderState
// takes the word apart with the same shifts, so the two must change together.
inline std::uint32_t colorMaskWord(bool red, bool green, bool blue, bool alpha)
{
	return (red ? 1u : 0u) | (green ? 1u << 8 : 0u) | (blue ? 1u << 16 : 0u) | (alpha ? 1u << 24 : 0u);
}

// With a null base the result is the bare offset, which GL reads as a position inside the bound
// buffer object; with a client base it is a real address. Adding as integers avoids pointer
// arithmetic on null.
inline const void* offsetPointer(const unsigned char* base, std::uintptr_t offset)
{
	return reinterpret_cast<const void*>(reinterpret_cast<std::uintptr_t>(base) + offset);
}

//! The number read from the first ASCII digit on, saturated to 16 bits; 0 without digits.
inline std::uint32_t readNumber(const char*& at)
{
	std::uint32_t value = 0;
	while (*at >= '0' && *at <= '9')
	{
		// Saturating at each step keeps the product within 32 bits, since 65535 * 10 + 9 still
		// fits, however many digits follow. "70000" gives 65535, and the pointer still moves past
		// the last digit.
		value = std::min<std::uint32_t>(value * 10u + static_cast<std::uint32_t>(*at - '0'), 0xFFFFu);
		++at;
	}
	return value;
}

//! major x 100 + minor of the first "major.minor" of the string; 0 without a digit.
inline std::uint32_t parseVersion(const char* text)
{
	// "OpenGL ES-CM 1.1" gives 101 and "OpenGL ES 2.0" gives 200. A null text gives 0, which
	// genericDriverInit relies on when GL returns no version string.
	if (text == nullptr)
		return 0;
	while (*text != '\0' && !(*text >= '0' && *text <= '9'))
		++text;
	if (*text == '\0')
		return 0;
	const std::uint32_t major = readNumber(text);
	std::uint32_t minor = 0;
	// Without a dot the minor part stays 0, so "3" gives 300. The minor is capped at 99 below so
	// that it cannot spill into the major: "1.123" gives 199, not 223.
	if (*text == '.')
	{
		++text;
		minor = readNumber(text);
	}
	return std::min<std::uint32_t>(major, 9999u) * 100u + std::min<std::uint32_t>(minor, 99u);
}

//! Outline stride and corner count of a surface primitive drawn as lines; false for other types.
inline bool outlineOf(std::uint32_t type, std::uint32_t& stride, std::uint32_t& corners)
{
	// stride is the distance, in vertices or indices, from the start of one outline to the next,
	// and corners is how many each outline takes. Both stay unwritten when the result is false, so
	// callers test the result before they read them.
	switch (type)
	{
	case EPT_TRIANGLE_STRIP:
	case EPT_TRIANGLE_FAN: stride = 1; corners = 3; return true;
	case EPT_TRIANGLES: stride = 3; corners = 3; return true;
	case EPT_QUAD_STRIP: stride = 2; corners = 4; return true;
	case EPT_QUADS: stride = 4; corners = 4; return true;
	default: return false;
	}
}

// These types are lines already, so the line polygon mode draws them with their own GL mode
// instead of building outlines.
inline bool isLineType(std::uint32_t type)
{
	return type == EPT_LINE_STRIP || type == EPT_LINE_LOOP || type == EPT_LINES;
}

inline GLenum usageOf(E_BUFFER_USAGE usage)
{
	// Value 3 has no meaning of its own; values past the enumeration come from damaged data.
	switch (usage)
	{
	// Usages other than EBU_STATIC get the dynamic hint, EBU_CLIENT included. The hint affects how
	// GL may place the storage, not what can be done with it.
	case EBU_STATIC: return GL_STATIC_DRAW;
	default: return GL_DYNAMIC_DRAW;
	}
}

// Types other than index fall to the array target, so a caller with some further buffer type has
// to sort it out first, as bindImpl and mapImpl do with their type tests.
inline GLenum targetOf(E_BUFFER_TYPE type) { return type == EBT_INDEX ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER; }
} // namespace commongl
} // namespace detail

// --- buffers -----------------------------------------------------------------------------------

template <class Driver, class ProcSet>
CCommonGLDriver<Driver, ProcSet>::CBuffer::CBuffer(CCommonGLDriver* driver, E_BUFFER_TYPE type, E_BUFFER_USAGE usage,
												   std::uint32_t size, void* data, bool takeOwnership)
	: CBufferBase(driver, type, usage, size, data, takeOwnership)
{
}

// Unmapping comes first because it needs the buffer object bound by its name, and unbindImpl
// deletes that object and sets Name to 0.
template <class Driver, class ProcSet>
CCommonGLDriver<Driver, ProcSet>::CBuffer::~CBuffer()
{
	if (Flags & EBUF_DRIVER_MAPPED)
	{
		bindObject();
		owner()->GL.glUnmapBufferOES(detail::commongl::targetOf(Type));
		MappedPointer = nullptr;
		clearFlags(EBUF_DRIVER_MAPPED);
	}
	if (Name != 0)
		unbindImpl();
}

// Goes through the driver's binding cache, so GL is called just when the binding changes. It is
// const because mapImpl and unmapImpl, which are const, have to bind the object too.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::CBuffer::bindObject() const
{
	owner()->bindBuffer(Type, Name);
}

// Gives up the buffer object and turns the buffer into a client-memory one. bindImpl calls it when
// no object can be made or filled, and upload when GL refuses the data. Callers must read Name
// again afterwards, because it is 0 by then.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::CBuffer::fallBackToClient()
{
	const ProcSet& gl = owner()->GL;
	if (Name != 0)
	{
		// The driver hears of it before the name is deleted. GL may hand the same number out
		// again, and a cache that still held it would make bindBuffer skip the bind of the new
		// object.
		owner()->forgetBoundBuffer(Type, Name);
		gl.glDeleteBuffers(1, &Name);
		Name = 0;
	}
	// Kept for good: the buffer is drawn from its CPU copy from now on.
	clearFlags(EBUF_IN_DRIVER | EBUF_DIRTY);
	addFlags(EBUF_CLIENT_FALLBACK);
	// The client usage is what steers later draws: prepareIndices takes the CPU pointer for such a
	// buffer, and mapImpl stops marking it dirty since there is no object to refresh.
	setUsage(EBU_CLIENT);
}

// Sends the whole CPU copy again with glBufferData, which also replaces the object's storage. The
// buffer must have a name already; bindImpl makes the object when it has none.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::CBuffer::upload()
{
	const ProcSet& gl = owner()->GL;
	bindObject();
	// GL keeps an error until it is read. Reading here drops one left by an earlier call, so that
	// the test after glBufferData judges this upload alone.
	gl.glGetError();
	gl.glBufferData(detail::commongl::targetOf(Type), static_cast<GLsizeiptr>(Size), Data,
					detail::commongl::usageOf(Usage));
	if (gl.glGetError() != GL_NO_ERROR && Usage != EBU_CLIENT)
	{
		fallBackToClient();
		return;
	}
	clearFlags(EBUF_DIRTY);
}

// Ensures that the buffer has a GL object holding its current data, and returns whether it has
// one. An existing object is refreshed only when dirty; otherwise a name is generated and filled.
// With release set, the CPU copy is given up once the object holds the data.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::CBuffer::bindImpl(bool release)
{
	const ProcSet& gl = owner()->GL;
	if (Name != 0)
	{
		if (Flags & EBUF_DIRTY)
			upload();
		// Name is tested again because upload may just have fallen back to client memory. In that
		// case the CPU copy is the last copy of the data and must not be released.
		if (release && Data != nullptr && Name != 0)
		{
			// The size stays while the data pointer becomes null. The dirty flag is cleared with
			// it, since another upload with null data would replace the object's contents with
			// undefined storage.
			reset(Size, nullptr, true);
			clearFlags(EBUF_DIRTY);
		}
		return Name != 0;
	}
	if (Type != EBT_VERTEX && Type != EBT_INDEX)
		return false;
	GLuint name = 0;
	gl.glGenBuffers(1, &name);
	if (name == 0)
	{
		// Without a buffer object the buffer is still drawn, from its CPU copy.
		if (Usage != EBU_CLIENT)
		{
			os::Printer::log("Could not create a GL buffer object; the buffer is drawn from client memory",
							 ELL_WARNING);
			fallBackToClient();
		}
		return false;
	}
	// Name is stored before the upload because bindObject binds whatever Name holds.
	Name = name;
	// An empty buffer still gets its name, but no storage is set for it and its dirty flag stays
	// as it was.
	if (Size != 0)
	{
		bindObject();
		gl.glGetError();
		gl.glBufferData(detail::commongl::targetOf(Type), static_cast<GLsizeiptr>(Size), Data,
						detail::commongl::usageOf(Usage));
		// On refusal a buffer with client usage merely loses the new object, while another one is
		// switched to client memory for good. Both return false with Name back at 0.
		if (gl.glGetError() != GL_NO_ERROR)
		{
			if (Usage != EBU_CLIENT)
				fallBackToClient();
			else
			{
				owner()->forgetBoundBuffer(Type, Name);
				gl.glDeleteBuffers(1, &Name);
				Name = 0;
			}
			return false;
		}
		if (release && Data != nullptr)
			reset(Size, nullptr, true);
		clearFlags(EBUF_DIRTY);
	}
	// prepareIndices reads this flag to choose between refreshing the existing object with upload
	// and creating one through bind.
	addFlags(EBUF_IN_DRIVER);
	return true;
}

// Deletes the buffer object but leaves the CPU copy alone. The order matters: the driver's cached
// binding goes first, then the name, then the flag that says an object exists.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::CBuffer::unbindImpl()
{
	if (Name != 0)
	{
		owner()->forgetBoundBuffer(Type, Name);
		owner()->GL.glDeleteBuffers(1, &Name);
		Name = 0;
	}
	// A buffer that fell back to client memory says so for good.
	clearFlags(EBUF_IN_DRIVER);
	// With the object gone, its contents have to be sent again, so the buffer is marked dirty and
	// the next bind fills a new object. A buffer of size 0 has nothing to send.
	if (Size != 0)
	{
		clearFlags(EBUF_STALE);
		addFlags(EBUF_DIRTY);
	}
}

// Gives out a pointer either into the GL object or to the CPU copy, and records the access in the
// map state byte. Null comes back when there is no CPU copy and GL cannot map the object for the
// access asked.
template <class Driver, class ProcSet>
void* CCommonGLDriver<Driver, ProcSet>::CBuffer::mapImpl(unsigned int access) const
{
	// The buffer object is mapped only when no CPU copy exists: writes into a mapped object would
	// leave an older CPU copy to be uploaded again after the object is dropped.
	if (Data == nullptr && Name != 0 && (access == 2 || access == 3) && (Type == EBT_VERTEX || Type == EBT_INDEX))
	{
		bindObject();
		void* pointer = owner()->GL.glMapBufferOES(detail::commongl::targetOf(Type),
													access == 2 ? GL_WRITE_ONLY_OES : 0x88BAu /* read-write */);
		if (pointer != nullptr)
		{
			MappedPointer = pointer;
			// The access code goes into the top three bits, above a low value of 1: access 2 gives
			// 0x41 and access 3 gives 0x61.
			setMapState(static_cast<std::uint8_t>((access << 5) | 1u));
			addFlags(EBUF_DRIVER_MAPPED);
			return pointer;
		}
	}
	if (Data == nullptr)
		return nullptr;
	// Access below 2 does not mark the buffer dirty, so mapping it this way causes no upload
	// later. The state byte is 0x21, that is code 1 in the top bits above the low 1.
	if (access < 2)
	{
		setMapState(0x21);
		return Data;
	}
	// The flag is set when the pointer is handed out, not at unmap: the caller may write at any
	// moment from now on, and unmapImpl does nothing for CPU mappings. A client-usage buffer has
	// no object to bring up to date.
	if (Usage != EBU_CLIENT)
		addFlags(EBUF_DIRTY);
	// On the CPU copy access 3 is recorded as code 5, so the state byte becomes 0xA1, where the
	// same access on a mapped GL object gives 0x61.
	const std::uint32_t code = access == 3 ? 5u : access;
	setMapState(static_cast<std::uint8_t>(((code & 7u) << 5) | 1u));
	return Data;
}

// Only a mapping made by GL has work left here. The object is bound again first because other
// buffers may have been bound since the mapping, and glUnmapBufferOES acts on the current binding.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::CBuffer::unmapImpl() const
{
	if (!(Flags & EBUF_DRIVER_MAPPED))
		return;
	bindObject();
	owner()->GL.glUnmapBufferOES(detail::commongl::targetOf(Type));
	MappedPointer = nullptr;
	clearFlags(EBUF_DRIVER_MAPPED);
}

// Copies the contents into a new buffer of the same type and usage, which owns its array. The
// array starts zeroed, so a source that cannot be read leaves zeroes, not garbage. An empty source
// or a failed allocation gives a clone of size 0.
template <class Driver, class ProcSet>
boost::intrusive_ptr<IBuffer> CCommonGLDriver<Driver, ProcSet>::CBuffer::cloneImpl() const
{
	std::uint8_t* copy = Size != 0 ? new (std::nothrow) std::uint8_t[Size]() : nullptr;
	if (copy != nullptr)
	{
		if (Data != nullptr)
			std::memcpy(copy, Data, Size);
		else
		{
			// OpenGL ES 1.1 maps buffer objects for writing only: nothing can be read back.
			const void* current = map(EBRMA_CURRENT);
			if (current != nullptr)
			{
				std::memcpy(copy, current, Size);
				unmap();
			}
			else
				os::Printer::log("Buffer object cannot be read back; its clone starts zeroed", ELL_WARNING);
		}
	}
	return new CBuffer(owner(), Type, Usage, copy != nullptr ? Size : 0, copy, true);
}

// Makes the screen the current target again. It restores the viewport and, when coming back from
// an off-screen target, undoes the vertical flip that CRenderTarget::bind switched on.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::CFramebuffer::bind()
{
	auto* driver = static_cast<CCommonGLDriver*>(Driver);
	// Without framebuffer objects, off-screen targets draw into this same back buffer, so their
	// leftovers are cleared here. The mask -1 has every bit set, which takes colour, depth and
	// stencil together.
	if (driver->getFeatureFlags() & EVDF_FRAMEBUFFER_OBJECT)
		driver->GL.glBindFramebufferOES(GL_FRAMEBUFFER_OES, Name);
	else
		driver->clearBuffers(-1);
	driver->setViewportImpl(Viewport);
	if (driver->VerticalFlip)
	{
		// The flag changes before the two calls that follow: sendFrontFace reads it to choose the
		// winding. The projection is then set again through a local copy, because the orientation
		// it was sent for has changed.
		driver->VerticalFlip = false;
		driver->sendFrontFace(driver->RS.FrontFace);
		const core::CMatrix4<float> projection = driver->getTransform(ETS_PROJECTION);
		driver->setTransform(ETS_PROJECTION, projection);
	}
	return true;
}

// --- construction and start-up -----------------------------------------------------------------

template <class Driver, class ProcSet>
CCommonGLDriver<Driver, ProcSet>::CCommonGLDriver(IDevice* device, IShaderManager* shaderManager, const ProcSet& procs)
	: CCommonGLDriverBase(device, shaderManager), GL(procs)
{
}

// Tears down in dependency order: batch bakers, then the material renderers, then the textures.
// Both manager steps are skipped when the driver does not own the manager.
template <class Driver, class ProcSet>
CCommonGLDriver<Driver, ProcSet>::~CCommonGLDriver()
{
	// Batch bakers keep copies of this driver's materials: they go with it, before its managers.
	releaseBatchBakersOf(this);
	// Textures reach this driver's GL state as they go: the managers that own them go while the
	// driver still stands, the materials (which hold textures) first.
	if (OwnedMaterialRendererManager)
	{
		OwnedMaterialRendererManager.reset();
		// The plain pointer names the object that was just destroyed, so it is cleared for
		// whatever still runs during the teardown.
		MaterialRendererManager = nullptr;
	}
	if (OwnedTextureManager)
	{
		OwnedTextureManager.reset();
		TextureManager = nullptr;
	}
}

// Starts the driver in a fixed order: version, extensions, limits, feature flags, pixel formats,
// base initialisation, screen target, and finally the GL state. Later steps read what earlier ones
// stored. False means that the GL version does not suit this entry-point set.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::genericDriverInit(const core::dimension2d<int>& screenSize, bool flag)
{
	const char* version = reinterpret_cast<const char*>(GL.glGetString(GL_VERSION));
	GLVersion = detail::commongl::parseVersion(version);
	if (GLVersion >= 101)
		os::Printer::log("    OpenGL|ES driver version is 1.1 or better.", ELL_INFORMATION);
	else
		os::Printer::log("    Warning: OpenGL|ES driver version is not 1.1 or better.", ELL_WARNING);
	constexpr bool programmable = detail::commongl::isProgrammable<ProcSet>();
	if constexpr (programmable)
	{
		// The programmable driver judges the version itself. The fixed-function one refuses 200
		// and above, so "2.0" fails while 1.1, read as 101, passes. A version that could not be
		// read is 0, which gets the warning above but goes on.
		if (!self().doVersionCheck(GLVersion))
			return false;
	}
	else if (GLVersion > 199)
		return false;

	// The extension list has to be known before anything below, since the compressed-texture probe
	// and the anisotropy query both ask hasExtension.
	initExtensions(reinterpret_cast<const char*>(GL.glGetString(GL_EXTENSIONS)));
	if ((hasExtension(EGLE_EXT_TEXTURE_COMPRESSION_DXT1) || hasExtension(EGLE_EXT_TEXTURE_COMPRESSION_S3TC)) &&
		!takesCompressedBlock(0x83F0 /* GL_COMPRESSED_RGB_S3TC_DXT1_EXT */))
	{
		// Mesa's OpenGL ES 1.1 names DXT1 and lists its formats, yet refuses them in
		// glCompressedTexImage2D: such textures are decoded instead.
		os::Printer::log("OpenGL|ES driver init", "S3TC textures are refused by the GL; they will be decoded",
						 ELL_WARNING);
		// Both names are withdrawn before the feature flags and the pixel format table are worked
		// out, so those steps already find them switched off.
		setExtension(EGLE_EXT_TEXTURE_COMPRESSION_DXT1, false);
		setExtension(EGLE_EXT_TEXTURE_COMPRESSION_S3TC, false);
	}
	if (hasExtension(EGLE_EXT_TEXTURE_FILTER_ANISOTROPIC))
		GL.glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &MaxAnisotropy);

	// Both start at 0, so a query that GL rejects leaves a defined value behind.
	GLint units = 0, stencilBits = 0;
	GL.glGetIntegerv(programmable ? 0x8872 /* GL_MAX_TEXTURE_IMAGE_UNITS */ : GL_MAX_TEXTURE_UNITS, &units);
	// Four is the ceiling of the BoundTextures table: setTexture refuses units from 4 up and
	// bindImpl masks the unit with 3. A GL that reports 8 units is used with 4.
	TextureUnitCount = static_cast<unsigned int>(std::clamp<GLint>(units, 0, 4));
	GL.glGetIntegerv(GL_STENCIL_BITS, &stencilBits);
	if constexpr (programmable)
		FeatureFlags = self().computeProgrammableFeatureFlags(units);
	else
	{
		bool separateBlendRefused = false;
		FeatureFlags = computeFeatureFlags(units, stencilBits, separateBlendRefused);
		if (separateBlendRefused)
			os::Printer::log("OpenGL|ES driver init",
							 "separate blend func without separate blend equation not supported", ELL_ERROR);
	}

	ColorAttachmentLimit = 1;
	fillPixelFormatTable();
	if constexpr (programmable)
		self().fixUpPixelFormats();

	os::Printer::log("Driver informations:", ELL_INFORMATION);
	const std::string versionText = version != nullptr ? version : "";
	// The prefix is added when the text lacks it: "OpenGL ES-CM 1.1" stays as it is, while a bare
	// "1.1" becomes "OpenGL 1.1".
	Name = versionText.find("OpenGL ") != std::string::npos ? versionText.c_str() : ("OpenGL " + versionText).c_str();
	os::Printer::log("    Driver ", Name.c_str(), ELL_INFORMATION);
	const char* renderer = reinterpret_cast<const char*>(GL.glGetString(GL_RENDERER));
	const char* vendor = reinterpret_cast<const char*>(GL.glGetString(GL_VENDOR));
	if (renderer != nullptr && vendor != nullptr)
	{
		os::Printer::log("    Renderer ", renderer, ELL_INFORMATION);
		os::Printer::log("    Vendor ", vendor, ELL_INFORMATION);
		Information = vendor;
		// Old PowerVR MBX drivers take compressed texture updates only as whole images.
		const char* open = version != nullptr ? std::strchr(version, '(') : nullptr;
		// The build number is taken only when a digit directly follows the first parenthesis, so
		// "1.1 (40)" reads 40 and sets the flag. With it set, updateData replaces whole compressed
		// images instead of sending sub-images.
		if (std::strncmp(renderer, "PowerVR MBX", 11) == 0 && open != nullptr && open[1] >= '0' && open[1] <= '9')
		{
			const char* at = open + 1;
			if (detail::commongl::readNumber(at) <= 48)
				OldCompressedUpdate = true;
		}
	}

	// Programs take up to 8 lights; the fixed-function GL says how many it has.
	GLint lights = 8;
	if constexpr (!programmable)
		GL.glGetIntegerv(GL_MAX_LIGHTS, &lights);
	lights = std::clamp<GLint>(lights, 0, 0xFFFF);
	// The first count is what GL offers, the second is capped at 8, so a GL with 16 lights passes
	// 16 and 8. The clamps keep the narrowing casts from wrapping.
	init(static_cast<unsigned short>(lights), static_cast<unsigned short>(std::min<GLint>(lights, 8)),
		 static_cast<unsigned char>(std::clamp<GLint>(stencilBits, 0, 255)));

	// The window system's framebuffer need not have the name 0. The one bound at start-up is taken
	// as the screen, and CFramebuffer::bind goes back to this name after off-screen drawing.
	GLint framebuffer = 0;
	if (FeatureFlags & EVDF_FRAMEBUFFER_OBJECT)
		GL.glGetIntegerv(GL_FRAMEBUFFER_BINDING_OES, &framebuffer);
	pushRenderTarget(new CFramebuffer(this, screenSize, static_cast<std::uint32_t>(framebuffer)));

	// Pixels read back (screenshots) come tightly packed.
	GL.glPixelStorei(GL_PACK_ALIGNMENT, 1);
	self().driverInit(screenSize);
	// Bound directly and not through bindBuffer, which compares with the cache and would skip the
	// call. After this, GL and the cache agree whatever driverInit has bound; the state setters
	// skip equal values, so a difference would otherwise persist.
	GL.glBindBuffer(GL_ARRAY_BUFFER, BoundBuffers[EBT_VERTEX]);
	GL.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, BoundBuffers[EBT_INDEX]);
	self().restoreShadowState();
	clearBuffers(ECB_COLOR);
	initImplementationDependentData();
	return true;
}

// Tries out a format by uploading one block of 4 by 4 texels, which takes 8 bytes in DXT1, and
// reads GL's verdict. The throwaway texture is bound past the BoundTextures cache, so binding 0 is
// put back before it is deleted.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::takesCompressedBlock(std::uint32_t internalFormat)
{
	static const std::uint8_t kBlock[16] = {};
	GLuint name = 0;
	GL.glGenTextures(1, &name);
	if (name == 0)
		return true; // nothing to learn from: the extension string holds
	GL.glBindTexture(GL_TEXTURE_2D, name);
	// Drops an error left by an earlier call, which would otherwise count as a refusal of the
	// format.
	GL.glGetError();
	GL.glCompressedTexImage2D(GL_TEXTURE_2D, 0, internalFormat, 4, 4, 0, 8, kBlock);
	const bool taken = GL.glGetError() == GL_NO_ERROR;
	GL.glBindTexture(GL_TEXTURE_2D, 0);
	GL.glDeleteTextures(1, &name);
	return taken;
}

// --- frame -------------------------------------------------------------------------------------

template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::beginScene()
{
	return IVideoDriver::beginScene();
}

// flush comes before glFlush, so that draws the driver still holds back are among the commands
// pushed on to GL.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::endScene()
{
	flush();
	GL.glFlush();
	return IVideoDriver::endScene();
}

// Switches to screen-space drawing: batching on, view and world set to the identity, a 2D
// projection. endScene2D undoes it. The pair does not nest, because a second begin would overwrite
// the saved transforms and the saved batching option.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::beginScene2D()
{
	flush();
	SavedBatching = getOption(EVDO_BATCHING);
	if (!SavedBatching)
		setOption(EVDO_BATCHING, true);
	// Slots 3 to 5 hold the 3D projection, world and view until endScene2D. They have to be filled
	// before the identities are set below.
	Transforms[3] = Transforms[ETS_PROJECTION];
	Transforms[4] = Transforms[ETS_WORLD];
	Transforms[5] = Transforms[ETS_VIEW];
	const core::CMatrix4<float> identity;
	setTransform(ETS_VIEW, identity);
	setTransform(ETS_WORLD, identity);
	// Mode 1 marks 2D drawing: drawImpl counts draws as 2D under it, and setViewportImpl rebuilds
	// the 2D projection when the viewport's size changes.
	RenderMode = 1;
	set2DProjection();
	return true;
}

// Restores what beginScene2D saved. The flush comes first, so 2D draws still held back go out with
// the 2D matrices and the batching they were made under.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::endScene2D()
{
	flush();
	if (!SavedBatching)
		setOption(EVDO_BATCHING, false);
	RenderMode = 2;
	// Local copies are taken so that setTransform is not handed a reference into the very array it
	// updates.
	const core::CMatrix4<float> projection = Transforms[3], world = Transforms[4], view = Transforms[5];
	setTransform(ETS_WORLD, world);
	setTransform(ETS_VIEW, view);
	setTransform(ETS_PROJECTION, projection);
	return true;
}

// Draws one rectangle with the current material. Source pixels become texture coordinates by
// dividing by the size of the material's texture: x 32 in a texture 128 wide gives 0.25. Without a
// usable texture the coordinates stay 0.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::draw2DRectangle(const core::rect<int>& dest, const core::rect<int>& source,
														const SColor* colors, const core::rect<int>* clip)
{
	// Without a current material there is nothing to draw with, and no texture to read.
	if (CurrentMaterial == nullptr)
		return;
	// Without colours every corner is opaque white. When colours are given, the array must hold
	// four entries, as all four are copied.
	SColor corners[4] = {SColor(0xFFFFFFFFu), SColor(0xFFFFFFFFu), SColor(0xFFFFFFFFu), SColor(0xFFFFFFFFu)};
	if (colors != nullptr)
		std::copy(colors, colors + 4, corners);
	boost::intrusive_ptr<ITexture> texture;
	if (const CMaterialRenderer* renderer = CurrentMaterial->getMaterialRenderer().get())
	{
		const std::uint16_t id = renderer->getParameterID(ESPT_TEXTURE);
		if (id != INVALID_ID)
			CurrentMaterial->getParameter(id, 0, texture);
	}
	core::rect<int> area = dest;
	core::rect<float> textureRect(0.0f, 0.0f, 0.0f, 0.0f);
	// A texture with a zero side is treated like none, since the divisions below would be by zero.
	if (texture && texture->getWidth() != 0 && texture->getHeight() != 0)
	{
		const float w = static_cast<float>(texture->getWidth()), h = static_cast<float>(texture->getHeight());
		textureRect = core::rect<float>(static_cast<float>(source.UpperLeftCorner.X) / w,
										static_cast<float>(source.UpperLeftCorner.Y) / h,
										static_cast<float>(source.LowerRightCorner.X) / w,
										static_cast<float>(source.LowerRightCorner.Y) / h);
		// With a texture the area, its texture coordinates and the corner colours go to the
		// clipping together, because cutting the area alone would stretch the picture. A false
		// result means that nothing is left to draw.
		if (clip != nullptr && !IVideoDriver::clip(area, textureRect, *clip, corners))
			return;
	}
	else if (clip != nullptr)
	{
		area.LowerRightCorner.X = std::min(area.LowerRightCorner.X, clip->LowerRightCorner.X);
		area.LowerRightCorner.Y = std::min(area.LowerRightCorner.Y, clip->LowerRightCorner.Y);
		area.UpperLeftCorner.X = std::max(area.UpperLeftCorner.X, clip->UpperLeftCorner.X);
		area.UpperLeftCorner.Y = std::max(area.UpperLeftCorner.Y, clip->UpperLeftCorner.Y);
		// Pulling the upper left corner back makes a rectangle wholly outside collapse instead of
		// turning inside out. For x 10 to 20 and a clip from 30 to 40 the right edge is 20 and the
		// left edge 30, which this brings to 20: width 0.
		area.UpperLeftCorner.Y = std::min(area.UpperLeftCorner.Y, area.LowerRightCorner.Y);
		area.UpperLeftCorner.X = std::min(area.UpperLeftCorner.X, area.LowerRightCorner.X);
	}
	drawQuads(area, textureRect, corners);
}

// The GL object is not made here but by the first CBuffer::bindImpl, so a buffer that is never
// bound costs no GL name.
template <class Driver, class ProcSet>
boost::intrusive_ptr<IBuffer> CCommonGLDriver<Driver, ProcSet>::createBuffer(E_BUFFER_TYPE type, E_BUFFER_USAGE usage,
																			  unsigned int size, void* data,
																			  bool takeOwnership)
{
	return new CBuffer(this, type, usage, size, data, takeOwnership);
}

template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::swapBuffers(int flags)
{
	return self().swapBuffersImpl(flags);
}

// glClear obeys the depth and stencil write masks, so these are opened for the clear and put back
// at the end. RS is not changed by that: it keeps what the masks should be, and the restoring
// lines read it.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::clearBuffers(int mask)
{
	flush();
	GLbitfield bits = 0;
	if (mask & ECB_DEPTH)
	{
		if (!RS.DepthMask)
			GL.glDepthMask(GL_TRUE);
		bits |= GL_DEPTH_BUFFER_BIT;
	}
	if (mask & ECB_COLOR)
		bits |= GL_COLOR_BUFFER_BIT;
	if (mask & ECB_STENCIL)
	{
		if (RS.StencilMask != 255)
			GL.glStencilMask(255);
		bits |= GL_STENCIL_BUFFER_BIT;
	}
	// Tracks what GL has at this moment, apart from RS.ScissorEnable, which is what it should
	// have. The two are compared after the clears, and GL is called only if they differ.
	bool scissorOn = RS.ScissorEnable;
	if (InternalFlags & EIF_CLEAR_WHOLE_SURFACE)
	{
		if (scissorOn)
		{
			GL.glDisable(GL_SCISSOR_TEST);
			scissorOn = false;
		}
		// The whole surface is cleared to black with alpha 0. When the current clear colour has no
		// red, green or blue it is used as it is, whatever its alpha, which saves two colour
		// changes.
		const SColor c = RS.ClearColor;
		if (c.getRed() == 0 && c.getGreen() == 0 && c.getBlue() == 0)
			GL.glClear(GL_COLOR_BUFFER_BIT);
		else
		{
			GL.glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
			GL.glClear(GL_COLOR_BUFFER_BIT);
			sendClearColor(c);
		}
		// The request is dropped once served, so the surface-wide clear happens once for each time
		// the flag is set.
		InternalFlags &= ~static_cast<std::uint32_t>(EIF_CLEAR_WHOLE_SURFACE);
	}
	if (bits != 0)
	{
		const IScreenRenderTarget* screen = getScreenRenderTarget();
		if (RenderTargets.size() == 1 && screen != nullptr &&
			(screen->HorizontalMargin != 0 || screen->VerticalMargin != 0))
		{
			// The margins around the active area keep what they show.
			if (!scissorOn)
			{
				GL.glEnable(GL_SCISSOR_TEST);
				scissorOn = true;
			}
			setScissor(screen->getViewport());
		}
		GL.glClear(bits);
	}
	if (scissorOn != RS.ScissorEnable)
		enable(GL_SCISSOR_TEST, RS.ScissorEnable);
	if ((mask & ECB_DEPTH) && !RS.DepthMask)
		GL.glDepthMask(GL_FALSE);
	if ((mask & ECB_STENCIL) && RS.StencilMask != 255)
		GL.glStencilMask(RS.StencilMask);
}

// --- render states -----------------------------------------------------------------------------

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::enable(std::uint32_t cap, bool on)
{
	// Talks to GL only. Recording the new value in RS is left to the caller, which lets
	// clearBuffers and restoreRenderState use it without disturbing the record.
	if (on)
		GL.glEnable(cap);
	else
		GL.glDisable(cap);
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::sendClearColor(SColor c)
{
	using detail::commongl::channel;
	GL.glClearColor(channel(c.getRed()), channel(c.getGreen()), channel(c.getBlue()), channel(c.getAlpha()));
}

// RS.FrontFace keeps the winding as asked for, without the flip. That is why the bind methods of
// both target classes call this again with the recorded value whenever VerticalFlip changes.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::sendFrontFace(std::uint8_t winding)
{
	// An off-screen target is drawn upside down, which turns the winding around.
	const std::uint32_t sent = VerticalFlip ? 1u - (winding & 1u) : (winding & 1u);
	GL.glFrontFace(ProcSet::FaceWindings[sent]);
}

// The word holds the function in its lowest byte, the reference value in the next and the compare
// mask in the third: 0x00FF0103 is function 3, reference 1, mask 0xFF. GL takes all three in one
// call, so they are cached as one.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::sendStencilFunc(std::uint32_t word)
{
	GL.glStencilFunc(ProcSet::CompareFuncs[word & 0x7], static_cast<GLint>((word >> 8) & 0xFF), (word >> 16) & 0xFF);
}

// Packed like the stencil function word: stencil fail in the lowest byte, depth fail in the next,
// depth pass in the third. The macro setters below and applyRenderStateStencil build it with the
// same shifts.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::sendStencilOp(std::uint32_t word)
{
	GL.glStencilOp(ProcSet::StencilOps[word & 0x7], ProcSet::StencilOps[(word >> 8) & 0x7],
				   ProcSet::StencilOps[(word >> 16) & 0x7]);
}

// The pattern of the single setters: leave when the cached value is equal, flush, change GL,
// record. The flush has to come before the change, or draws still held back would be made under
// the new state.
#define LUMORA_GL_ENABLE_SETTER(setter, field, cap)                                                                   \
	template <class Driver, class ProcSet>                                                                             \
	void CCommonGLDriver<Driver, ProcSet>::setter(bool on)                                                              \
	{                                                                                                                  \
		if (RS.field == on)                                                                                            \
			return;                                                                                                    \
		flush();                                                                                                       \
		enable(cap, on);                                                                                               \
		RS.field = on;                                                                                                 \
	}
LUMORA_GL_ENABLE_SETTER(setBlendEnable, BlendEnable, GL_BLEND)
LUMORA_GL_ENABLE_SETTER(setCullFaceEnable, CullFaceEnable, GL_CULL_FACE)
LUMORA_GL_ENABLE_SETTER(setDepthTestEnable, DepthTestEnable, GL_DEPTH_TEST)
LUMORA_GL_ENABLE_SETTER(setDitherEnable, DitherEnable, GL_DITHER)
LUMORA_GL_ENABLE_SETTER(setPolygonOffsetFillEnable, PolygonOffsetFillEnable, GL_POLYGON_OFFSET_FILL)
LUMORA_GL_ENABLE_SETTER(setSampleAlphaToCoverageEnable, SampleAlphaToCoverageEnable, GL_SAMPLE_ALPHA_TO_COVERAGE)
LUMORA_GL_ENABLE_SETTER(setSampleCoverageEnable, SampleCoverageEnable, GL_SAMPLE_COVERAGE)
LUMORA_GL_ENABLE_SETTER(setScissorEnable, ScissorEnable, GL_SCISSOR_TEST)
LUMORA_GL_ENABLE_SETTER(setStencilTestEnable, StencilTestEnable, GL_STENCIL_TEST)
#undef LUMORA_GL_ENABLE_SETTER

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setBlendColor(SColor color)
{
	// OpenGL ES 1.1 has no blend colour: nothing is recorded either.
	if constexpr (ProcSet::HasBlendColor)
	{
		if (RS.BlendColor == color)
			return;
		flush();
		GL.glBlendColor(color.getRed() / 255.0f, color.getGreen() / 255.0f, color.getBlue() / 255.0f,
						color.getAlpha() / 255.0f);
		RS.BlendColor = color;
	}
}

// Without the blend equation feature nothing is recorded either, so RS keeps the equation GL
// really uses; restoreRenderState makes the same test.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setBlendEquation(E_BLEND_EQUATION equation)
{
	if (!(FeatureFlags & EVDF_BLEND_EQUATION) || RS.BlendEquation == equation)
		return;
	GLenum value;
	if (!detail::commongl::lookUp(ProcSet::BlendEquations, equation, "Blend equation", value))
		return;
	flush();
	GL.glBlendEquationOES(value);
	RS.BlendEquation = equation;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setBlendFunc(E_BLEND_FACTOR source, E_BLEND_FACTOR destination)
{
	// Source in the low byte, destination in the high one: factors 1 and 5 give 0x0501. One
	// compare then covers both.
	const std::uint16_t word = static_cast<std::uint16_t>(source | (destination << 8));
	if (RS.BlendFunc == word)
		return;
	GLenum s, d;
	// Both factors are looked up before the flush, so one bad value leaves GL and RS untouched
	// instead of changing half of the pair.
	if (!detail::commongl::lookUp(ProcSet::BlendFactors, source, "Blend factor", s) ||
		!detail::commongl::lookUp(ProcSet::BlendFactors, destination, "Blend factor", d))
		return;
	flush();
	GL.glBlendFunc(s, d);
	RS.BlendFunc = word;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setColorMask(bool red, bool green, bool blue, bool alpha)
{
	const std::uint32_t word = detail::commongl::colorMaskWord(red, green, blue, alpha);
	if (RS.ColorMask == word)
		return;
	flush();
	GL.glColorMask(red, green, blue, alpha);
	RS.ColorMask = word;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setClearColor(SColor color)
{
	if (RS.ClearColor == color)
		return;
	flush();
	sendClearColor(color);
	RS.ClearColor = color;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setCullFace(E_FACE_SIDE side)
{
	if (RS.CullFace == side)
		return;
	GLenum value;
	if (!detail::commongl::lookUp(ProcSet::FaceSides, side, "Cull face", value))
		return;
	flush();
	GL.glCullFace(value);
	RS.CullFace = side;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setFrontFace(E_FACE_WINDING winding)
{
	if (RS.FrontFace == winding)
		return;
	// sendFrontFace looks at the lowest bit alone, so an out-of-range value would quietly turn
	// into a valid winding there. It is caught here and RS keeps the old one.
	if (winding > EFW_CW)
	{
		os::Printer::logf(ELL_ERROR, "Front face %u is not a valid value; GL keeps its state",
						  static_cast<unsigned>(winding));
		return;
	}
	flush();
	sendFrontFace(winding);
	RS.FrontFace = winding;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setDepthFunc(E_COMPARE_FUNC func)
{
	if (RS.DepthFunc == func)
		return;
	GLenum value;
	if (!detail::commongl::lookUp(ProcSet::CompareFuncs, func, "Depth function", value))
		return;
	flush();
	GL.glDepthFunc(value);
	RS.DepthFunc = func;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setDepthMask(bool on)
{
	if (RS.DepthMask == on)
		return;
	flush();
	GL.glDepthMask(on ? GL_TRUE : GL_FALSE);
	RS.DepthMask = on;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setClearDepth(float depth)
{
	if (RS.ClearDepth == depth)
		return;
	flush();
	GL.glClearDepthf(depth);
	RS.ClearDepth = depth;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setDepthRange(float nearValue, float farValue)
{
	if (RS.DepthRange[0] == nearValue && RS.DepthRange[1] == farValue)
		return;
	flush();
	GL.glDepthRangef(nearValue, farValue);
	RS.DepthRange[0] = nearValue;
	RS.DepthRange[1] = farValue;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setLineWidth(float width)
{
	if (RS.LineWidth == width)
		return;
	flush();
	GL.glLineWidth(width);
	RS.LineWidth = width;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setPointSize(float size)
{
	if (RS.PointSize == size)
		return;
	flush();
	// Programs read the point size as a uniform.
	if constexpr (!detail::commongl::isProgrammable<ProcSet>())
		GL.glPointSize(size);
	RS.PointSize = size;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setPolygonModeFront(E_POLYGON_MODE mode)
{
	// OpenGL ES has no polygon mode: drawing emulates it, so it is only recorded.
	if (RS.PolygonModeFront == mode || mode > EPM_POINT)
		return;
	// No GL call follows, but the flush is still needed: draws held back would otherwise be
	// emulated in the new mode. Values past EPM_POINT were dropped above without a log line.
	flush();
	RS.PolygonModeFront = mode;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setPolygonModeBack(E_POLYGON_MODE mode)
{
	if (RS.PolygonModeBack == mode || mode > EPM_POINT)
		return;
	flush();
	RS.PolygonModeBack = mode;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setPolygonOffsetLineEnable(bool on)
{
	// OpenGL ES 1.1 offsets filled polygons only.
	if constexpr (ProcSet::HasLineAndPointOffsets)
	{
		if (RS.PolygonOffsetLineEnable != on)
		{
			flush();
			RS.PolygonOffsetLineEnable = on;
		}
	}
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setPolygonOffsetPointEnable(bool on)
{
	if constexpr (ProcSet::HasLineAndPointOffsets)
	{
		if (RS.PolygonOffsetPointEnable != on)
		{
			flush();
			RS.PolygonOffsetPointEnable = on;
		}
	}
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setPolygonOffset(float factor, float units)
{
	if (RS.PolygonOffset[0] == factor && RS.PolygonOffset[1] == units)
		return;
	flush();
	GL.glPolygonOffset(factor, units);
	RS.PolygonOffset[0] = factor;
	RS.PolygonOffset[1] = units;
}

// GL sets the coverage value and its inversion in one call, so this setter and the next each send
// the half they do not change from RS.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setSampleCoverageInvert(bool on)
{
	if (RS.SampleCoverageInvert == on)
		return;
	flush();
	GL.glSampleCoverage(RS.SampleCoverageValue, on ? GL_TRUE : GL_FALSE);
	RS.SampleCoverageInvert = on;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setSampleCoverageValue(float value)
{
	if (RS.SampleCoverageValue == value)
		return;
	flush();
	GL.glSampleCoverage(value, RS.SampleCoverageInvert ? GL_TRUE : GL_FALSE);
	RS.SampleCoverageValue = value;
}

// The GL rectangle depends on the conversion key as well as on the area. The same area under
// another key lands elsewhere in GL, so both are compared and both are recorded.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setScissor(const core::rect<int>& area)
{
	const std::int32_t key = getConversionKey();
	if (RS.Scissor == area && ScissorKey == key)
		return;
	flush();
	int x, y, w, h;
	fixUpScreenArea(area, x, y, w, h, true, false);
	// glScissor rejects negative sizes with an error and keeps the old rectangle; clamping to 0
	// makes an inverted area cut away everything instead.
	GL.glScissor(x, y, std::max(w, 0), std::max(h, 0));
	RS.Scissor = area;
	ScissorKey = key;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setStencilFunc(E_COMPARE_FUNC func)
{
	// Replaces the function byte and keeps reference and mask: 0x00FF0103 with function 7 becomes
	// 0x00FF0107. The whole word is sent again since GL has no call for the function alone.
	const std::uint32_t word = (RS.StencilFunc & ~0xFFu) | func;
	if (RS.StencilFunc == word)
		return;
	if (func > ECF_ALWAYS)
	{
		os::Printer::logf(ELL_ERROR, "Stencil function %u is not a valid value; GL keeps its state",
						  static_cast<unsigned>(func));
		return;
	}
	flush();
	sendStencilFunc(word);
	RS.StencilFunc = word;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setStencilRef(unsigned char ref)
{
	// Replaces the second byte: 0x00FF0107 with reference 2 becomes 0x00FF0207. No range check is
	// needed, because an unsigned char fills exactly that byte.
	const std::uint32_t word = (RS.StencilFunc & ~0xFF00u) | (static_cast<std::uint32_t>(ref) << 8);
	if (RS.StencilFunc == word)
		return;
	flush();
	sendStencilFunc(word);
	RS.StencilFunc = word;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setStencilFuncMask(unsigned char mask)
{
	const std::uint32_t word = (RS.StencilFunc & ~0xFF0000u) | (static_cast<std::uint32_t>(mask) << 16);
	if (RS.StencilFunc == word)
		return;
	flush();
	sendStencilFunc(word);
	RS.StencilFunc = word;
}

// shift picks the byte to replace while the other two operations stay. The range is checked before
// sending because sendStencilOp masks each index to three bits and so would not notice a larger
// value.
#define LUMORA_GL_STENCIL_OP_SETTER(setter, shift)                                                                    \
	template <class Driver, class ProcSet>                                                                             \
	void CCommonGLDriver<Driver, ProcSet>::setter(E_STENCIL_OP op)                                                      \
	{                                                                                                                  \
		const std::uint32_t word = (RS.StencilOp & ~(0xFFu << (shift))) | (static_cast<std::uint32_t>(op) << (shift)); \
		if (RS.StencilOp == word)                                                                                      \
			return;                                                                                                    \
		if (op > ESO_INVERT)                                                                                           \
		{                                                                                                              \
			os::Printer::logf(ELL_ERROR, "Stencil operation %u is not a valid value; GL keeps its state",             \
							  static_cast<unsigned>(op));                                                              \
			return;                                                                                                    \
		}                                                                                                              \
		flush();                                                                                                       \
		sendStencilOp(word);                                                                                           \
		RS.StencilOp = word;                                                                                           \
	}
// The shifts 0, 8 and 16 follow the argument order of glStencilOp: stencil fail, depth fail, depth
// pass. They must match the unpacking in sendStencilOp.
LUMORA_GL_STENCIL_OP_SETTER(setStencilFail, 0)
LUMORA_GL_STENCIL_OP_SETTER(setStencilDepthFail, 8)
LUMORA_GL_STENCIL_OP_SETTER(setStencilDepthPass, 16)
#undef LUMORA_GL_STENCIL_OP_SETTER

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setStencilWriteMask(unsigned char mask)
{
	if (RS.StencilMask == mask)
		return;
	flush();
	GL.glStencilMask(mask);
	RS.StencilMask = mask;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setClearStencil(unsigned char value)
{
	if (RS.ClearStencil == value)
		return;
	flush();
	GL.glClearStencil(value);
	RS.ClearStencil = value;
}

// Applies a whole driver state by comparing field by field with RS. Unlike the single setters,
// neither half calls flush, so draws the driver still holds back should be out before this runs.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setRenderState(const detail::driver::SRenderState& state)
{
	applyRenderStateScissor(state);
	applyRenderStateNonGrouped(state);
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::applyRenderStateScissor(const detail::driver::SRenderState& state)
{
	const bool on = state.ScissorTestEnable != 0;
	if (RS.ScissorEnable != on)
	{
		enable(GL_SCISSOR_TEST, on);
		RS.ScissorEnable = on;
	}
	// The rectangle is brought up to date even while the test is off, so it is right at once when
	// a later setter merely enables the test.
	const std::int32_t key = getConversionKey();
	if (RS.Scissor == state.Scissor && ScissorKey == key)
		return;
	int x, y, w, h;
	fixUpScreenArea(state.Scissor, x, y, w, h, true, false);
	GL.glScissor(x, y, std::max(w, 0), std::max(h, 0));
	RS.Scissor = state.Scissor;
	ScissorKey = key;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::applyRenderStateNonGrouped(const detail::driver::SRenderState& state)
{
	if (RS.ClearColor != state.ClearColor)
	{
		sendClearColor(state.ClearColor);
		RS.ClearColor = state.ClearColor;
	}
	if (RS.ClearDepth != state.ClearDepth)
	{
		GL.glClearDepthf(state.ClearDepth);
		RS.ClearDepth = state.ClearDepth;
	}
	if (RS.DepthRange[0] != state.DepthRangeNear || RS.DepthRange[1] != state.DepthRangeFar)
	{
		GL.glDepthRangef(state.DepthRangeNear, state.DepthRangeFar);
		RS.DepthRange[0] = state.DepthRangeNear;
		RS.DepthRange[1] = state.DepthRangeFar;
	}
	if (RS.DitherEnable != (state.DitherEnable != 0))
	{
		RS.DitherEnable = state.DitherEnable != 0;
		enable(GL_DITHER, RS.DitherEnable);
	}
	if (RS.StencilMask != state.StencilMask)
	{
		RS.StencilMask = static_cast<std::uint8_t>(state.StencilMask);
		GL.glStencilMask(RS.StencilMask);
	}
	if (RS.ClearStencil != state.ClearStencil)
	{
		RS.ClearStencil = static_cast<std::uint8_t>(state.ClearStencil);
		GL.glClearStencil(RS.ClearStencil);
	}
}

// Runs when blending is wanted, and works for state types with or without a BlendColor member; the
// requires test below drops the colour step for those without. The enable comes first, then each
// value that differs from RS.
template <class Driver, class ProcSet>
template <class State>
void CCommonGLDriver<Driver, ProcSet>::applyRenderStateBlend(const State& state)
{
	if (!RS.BlendEnable)
	{
		GL.glEnable(GL_BLEND);
		RS.BlendEnable = true;
	}
	if (FeatureFlags & EVDF_BLEND_EQUATION)
	{
		GLenum value;
		// The compare comes first, so an equal equation costs no lookup. A value outside the table
		// is logged and leaves both GL and RS as they were.
		if (RS.BlendEquation != state.BlendEquation &&
			detail::commongl::lookUp(ProcSet::BlendEquations, state.BlendEquation, "Blend equation", value))
		{
			GL.glBlendEquationOES(value);
			RS.BlendEquation = static_cast<std::uint8_t>(state.BlendEquation);
		}
	}
	else if (state.BlendEquation != EBE_ADD)
		os::Printer::log("Blend equation not supported", "ignoring", ELL_ERROR);
	// A pass's constant blend colour, where the GL has one.
	if constexpr (ProcSet::HasBlendColor && requires { state.BlendColor; })
	{
		if (RS.BlendColor != state.BlendColor)
		{
			const SColor c = state.BlendColor;
			GL.glBlendColor(c.getRed() / 255.0f, c.getGreen() / 255.0f, c.getBlue() / 255.0f, c.getAlpha() / 255.0f);
			RS.BlendColor = c;
		}
	}
	const std::uint16_t word = static_cast<std::uint16_t>(state.BlendSrcFactor | (state.BlendDstFactor << 8));
	if (RS.BlendFunc != word)
	{
		GL.glBlendFunc(ProcSet::BlendFactors[state.BlendSrcFactor & 0xF], ProcSet::BlendFactors[state.BlendDstFactor & 0xF]);
		RS.BlendFunc = word;
	}
}

template <class Driver, class ProcSet>
template <class State>
void CCommonGLDriver<Driver, ProcSet>::applyRenderStateStencil(const State& state)
{
	if (!RS.StencilTestEnable)
	{
		GL.glEnable(GL_STENCIL_TEST);
		RS.StencilTestEnable = true;
	}
	// The top byte of the cached word is carried over, so the compare looks at the three packed
	// fields alone. All of them are gathered first, which turns up to three changes into one GL
	// call.
	const std::uint32_t function = (RS.StencilFunc & 0xFF000000u) | state.StencilFunc |
								   (static_cast<std::uint32_t>(state.StencilRef) << 8) |
								   (static_cast<std::uint32_t>(state.StencilFuncMask) << 16);
	if (RS.StencilFunc != function)
	{
		sendStencilFunc(function);
		RS.StencilFunc = function;
	}
	const std::uint32_t operations = (RS.StencilOp & 0xFF000000u) | state.StencilOpFail |
									 (static_cast<std::uint32_t>(state.StencilOpZFail) << 8) |
									 (static_cast<std::uint32_t>(state.StencilOpZPass) << 16);
	if (RS.StencilOp != operations)
	{
		sendStencilOp(operations);
		RS.StencilOp = operations;
	}
}

// Handles the pass states that take effect without an enabling flag of their own; apply deals with
// the grouped ones first and then ends here.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::applyRenderStateNonGrouped(const detail::renderpass::SRenderState& state)
{
	const std::uint32_t mask = detail::commongl::colorMaskWord(state.ColorMaskRed, state.ColorMaskGreen,
															   state.ColorMaskBlue, state.ColorMaskAlpha);
	if (RS.ColorMask != mask)
	{
		GL.glColorMask(state.ColorMaskRed ? GL_TRUE : GL_FALSE, state.ColorMaskGreen ? GL_TRUE : GL_FALSE,
					   state.ColorMaskBlue ? GL_TRUE : GL_FALSE, state.ColorMaskAlpha ? GL_TRUE : GL_FALSE);
		RS.ColorMask = mask;
	}
	if (RS.FrontFace != state.FrontFace)
	{
		RS.FrontFace = static_cast<std::uint8_t>(state.FrontFace);
		sendFrontFace(RS.FrontFace);
	}
	if (RS.DepthMask != (state.DepthMask != 0))
	{
		RS.DepthMask = state.DepthMask != 0;
		GL.glDepthMask(RS.DepthMask ? GL_TRUE : GL_FALSE);
	}
	if (RS.LineWidth != state.LineWidth)
	{
		GL.glLineWidth(state.LineWidth);
		RS.LineWidth = state.LineWidth;
	}
	if (RS.PointSize != state.PointSize)
	{
		if constexpr (!detail::commongl::isProgrammable<ProcSet>())
			GL.glPointSize(state.PointSize);
		RS.PointSize = state.PointSize;
	}
	// A mode out of range leaves the recorded one in place. Nothing is sent, as the mode is
	// emulated when drawing.
	if (state.PolygonModeFront <= EPM_POINT)
		RS.PolygonModeFront = static_cast<std::uint8_t>(state.PolygonModeFront);
	if (state.PolygonModeBack <= EPM_POINT)
		RS.PolygonModeBack = static_cast<std::uint8_t>(state.PolygonModeBack);
	if (RS.SampleAlphaToCoverageEnable != (state.SampleAlphaToCoverageEnable != 0))
	{
		RS.SampleAlphaToCoverageEnable = state.SampleAlphaToCoverageEnable != 0;
		enable(GL_SAMPLE_ALPHA_TO_COVERAGE, RS.SampleAlphaToCoverageEnable);
	}
}

// Brings GL to a pass's render state with the fewest calls. Each group is switched on and its
// values compared, or just switched off. Values of a group that is off are neither read nor
// changed, so going from one blended pass over an unblended one to another with equal factors
// costs two enable calls and no glBlendFunc.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::apply(const detail::renderpass::SRenderState& state)
{
	if (state.BlendEnable)
		applyRenderStateBlend(state);
	else if (RS.BlendEnable)
	{
		GL.glDisable(GL_BLEND);
		RS.BlendEnable = false;
	}

	if (state.CullFaceEnable)
	{
		if (!RS.CullFaceEnable)
		{
			GL.glEnable(GL_CULL_FACE);
			RS.CullFaceEnable = true;
		}
		GLenum side;
		// The lookup runs only when the side differs, so a bad value is logged without changing
		// GL, and RS keeps the last valid side.
		if (RS.CullFace != state.CullFace && detail::commongl::lookUp(ProcSet::FaceSides, state.CullFace, "Cull face", side))
		{
			GL.glCullFace(side);
			RS.CullFace = static_cast<std::uint8_t>(state.CullFace);
		}
	}
	else if (RS.CullFaceEnable)
	{
		GL.glDisable(GL_CULL_FACE);
		RS.CullFaceEnable = false;
	}

	if (state.DepthTestEnable)
	{
		if (!RS.DepthTestEnable)
		{
			GL.glEnable(GL_DEPTH_TEST);
			RS.DepthTestEnable = true;
		}
		if (RS.DepthFunc != state.DepthFunc)
		{
			GL.glDepthFunc(ProcSet::CompareFuncs[state.DepthFunc & 0x7]);
			RS.DepthFunc = static_cast<std::uint8_t>(state.DepthFunc);
		}
	}
	else if (RS.DepthTestEnable)
	{
		GL.glDisable(GL_DEPTH_TEST);
		RS.DepthTestEnable = false;
	}

	const bool anyOffset = state.PolygonOffsetFillEnable || state.PolygonOffsetLineEnable || state.PolygonOffsetPointEnable;
	if (anyOffset)
	{
		// Only filled polygons are offset: a pass with line or point offsets alone leaves them as is.
		const bool fill = state.PolygonOffsetFillEnable != 0;
		if (RS.PolygonOffsetFillEnable != fill)
		{
			enable(GL_POLYGON_OFFSET_FILL, fill);
			RS.PolygonOffsetFillEnable = fill;
		}
		if (RS.PolygonOffset[0] != state.PolygonOffsetFactor || RS.PolygonOffset[1] != state.PolygonOffsetUnits)
		{
			GL.glPolygonOffset(state.PolygonOffsetFactor, state.PolygonOffsetUnits);
			RS.PolygonOffset[0] = state.PolygonOffsetFactor;
			RS.PolygonOffset[1] = state.PolygonOffsetUnits;
		}
	}
	else if (RS.PolygonOffsetFillEnable || RS.PolygonOffsetLineEnable || RS.PolygonOffsetPointEnable)
	{
		// One glDisable answers for the three flags because the fill offset is the one this
		// function switches on in GL. The flags are cleared together so that this branch is not
		// entered again next time.
		GL.glDisable(GL_POLYGON_OFFSET_FILL);
		RS.PolygonOffsetFillEnable = RS.PolygonOffsetLineEnable = RS.PolygonOffsetPointEnable = false;
	}

	if (state.SampleCoverageEnable)
	{
		if (!RS.SampleCoverageEnable)
		{
			GL.glEnable(GL_SAMPLE_COVERAGE);
			RS.SampleCoverageEnable = true;
		}
		// Value and inversion travel in a single GL call, so a change in either one sends both.
		if (RS.SampleCoverageValue != state.SampleCoverageValue || RS.SampleCoverageInvert != (state.SampleCoverageInvert != 0))
		{
			RS.SampleCoverageValue = state.SampleCoverageValue;
			RS.SampleCoverageInvert = state.SampleCoverageInvert != 0;
			GL.glSampleCoverage(RS.SampleCoverageValue, RS.SampleCoverageInvert ? GL_TRUE : GL_FALSE);
		}
	}
	else if (RS.SampleCoverageEnable)
	{
		GL.glDisable(GL_SAMPLE_COVERAGE);
		RS.SampleCoverageEnable = false;
	}

	if (state.StencilTestEnable)
		applyRenderStateStencil(state);
	else if (RS.StencilTestEnable)
	{
		GL.glDisable(GL_STENCIL_TEST);
		RS.StencilTestEnable = false;
	}
	applyRenderStateNonGrouped(state);
}

// Sends every recorded state without comparing, for when GL may not hold what RS says. RS is the
// source and stays as it is; the setters rely on this agreement, since they skip values equal to
// the record.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::restoreRenderState()
{
	using detail::commongl::channel;
	enable(GL_BLEND, RS.BlendEnable);
	if ((FeatureFlags & EVDF_BLEND_EQUATION) && RS.BlendEquation < std::size(ProcSet::BlendEquations))
		GL.glBlendEquationOES(ProcSet::BlendEquations[RS.BlendEquation]);
	// The packed word is taken apart as setBlendFunc built it, source low and destination high.
	// The masks keep each index within 16 entries.
	GL.glBlendFunc(ProcSet::BlendFactors[RS.BlendFunc & 0xF], ProcSet::BlendFactors[(RS.BlendFunc >> 8) & 0xF]);
	GL.glColorMask((RS.ColorMask & 0xFF) ? GL_TRUE : GL_FALSE, ((RS.ColorMask >> 8) & 0xFF) ? GL_TRUE : GL_FALSE,
				   ((RS.ColorMask >> 16) & 0xFF) ? GL_TRUE : GL_FALSE, (RS.ColorMask >> 24) ? GL_TRUE : GL_FALSE);
	sendClearColor(RS.ClearColor);
	enable(GL_CULL_FACE, RS.CullFaceEnable);
	GL.glCullFace(ProcSet::FaceSides[std::min<std::uint32_t>(RS.CullFace, 2)]);
	sendFrontFace(RS.FrontFace);
	enable(GL_DEPTH_TEST, RS.DepthTestEnable);
	GL.glDepthFunc(ProcSet::CompareFuncs[RS.DepthFunc & 0x7]);
	GL.glDepthMask(RS.DepthMask ? GL_TRUE : GL_FALSE);
	GL.glClearDepthf(RS.ClearDepth);
	GL.glDepthRangef(RS.DepthRange[0], RS.DepthRange[1]);
	enable(GL_DITHER, RS.DitherEnable);
	GL.glLineWidth(RS.LineWidth);
	if constexpr (!detail::commongl::isProgrammable<ProcSet>())
		GL.glPointSize(RS.PointSize);
	enable(GL_POLYGON_OFFSET_FILL, RS.PolygonOffsetFillEnable);
	GL.glPolygonOffset(RS.PolygonOffset[0], RS.PolygonOffset[1]);
	enable(GL_SAMPLE_ALPHA_TO_COVERAGE, RS.SampleAlphaToCoverageEnable);
	enable(GL_SAMPLE_COVERAGE, RS.SampleCoverageEnable);
	GL.glSampleCoverage(RS.SampleCoverageValue, RS.SampleCoverageInvert ? GL_TRUE : GL_FALSE);
	enable(GL_SCISSOR_TEST, RS.ScissorEnable);
	int x, y, w, h;
	fixUpScreenArea(RS.Scissor, x, y, w, h, true, false);
	GL.glScissor(x, y, std::max(w, 0), std::max(h, 0));
	// The rectangle was converted under the present key, so that key is recorded. With an older
	// one, the next setScissor would send the same rectangle again.
	ScissorKey = getConversionKey();
	enable(GL_STENCIL_TEST, RS.StencilTestEnable);
	// The stencil function, operations, write mask and clear value are GL state too.
	sendStencilFunc(RS.StencilFunc);
	sendStencilOp(RS.StencilOp);
	GL.glStencilMask(RS.StencilMask);
	GL.glClearStencil(RS.ClearStencil);
	// Bound directly, because bindBuffer would find the names equal to its cache and skip the
	// calls.
	GL.glBindBuffer(GL_ARRAY_BUFFER, BoundBuffers[EBT_VERTEX]);
	GL.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, BoundBuffers[EBT_INDEX]);
}

// Commits one pass of the current material in three steps: render state, shader, parameters. The
// render state is skipped when the last commit left it in place, the shader when it is the current
// one; the parameters are committed each time. Without a material, a valid technique or a valid
// pass nothing happens.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::applyRenderStates(std::uint8_t pass)
{
	CMaterial* material = CurrentMaterial;
	if (material == nullptr)
		return;
	CMaterialRenderer* renderer = material->getMaterialRenderer().get();
	const std::uint8_t t = CurrentTechnique;
	if (renderer == nullptr || t >= renderer->getTechniqueCount())
		return;
	const STechnique& technique = renderer->getTechnique(t);
	if (pass >= technique.passCount)
		return;
	SRenderPass& p = technique.passes[pass];
	// Skipping needs the same renderer, technique and pass as last time and no change flagged
	// since. Techniques with several passes do not qualify: their previous draw ended on the last
	// pass, so the state in GL is not that of the first.
	const bool unchanged = CommittedMaterial != nullptr && CommittedMaterial->getMaterialRenderer().get() == renderer &&
						   technique.passCount <= 1 && !technique.passes[0].renderStateChanged && LastPass == pass &&
						   LastTechnique == t;
	if (!unchanged)
	{
		apply(p.renderState);
		technique.passes[0].renderStateChanged = 0;
	}
	LastPass = pass;
	LastTechnique = t;
	// Compared apart from the render state, since two renderers may share a shader while their
	// states differ.
	if (p.shader.get() != CurrentShader)
	{
		self().commitShader(p.shader.get());
		CurrentShader = const_cast<IShader*>(p.shader.get());
	}
	self().commitPassParameters(p);
}

// Commits pass 0 only. drawImpl applies the passes from 1 on itself, just before it draws each of
// them, and so counts on this having run.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::commitCurrentMaterial()
{
	applyRenderStates(0);
}

// Brings the render state of the current technique into GL. For a single pass it leaves shader and
// parameters alone; several passes go through applyRenderStates, which commits all three for pass
// 0.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::commitMaterialRenderer(CMaterialRenderer* renderer)
{
	if (renderer == nullptr || CurrentTechnique >= renderer->getTechniqueCount())
		return;
	const STechnique& technique = renderer->getTechnique(CurrentTechnique);
	// Needed because the code below reads passes[0], which a technique without passes does not
	// have.
	if (technique.passCount == 0)
		return;
	if (technique.passCount > 1)
	{
		// The previous draw ended on the last pass: its shader and parameters are in GL now.
		applyRenderStates(0);
		return;
	}
	apply(technique.passes[0].renderState);
	technique.passes[0].renderStateChanged = 0;
	LastPass = 0;
	LastTechnique = CurrentTechnique;
}

// --- textures ----------------------------------------------------------------------------------

namespace detail
{
namespace commongl
{
constexpr GLenum kTextureWrapR = 0x8072;        // GL_TEXTURE_WRAP_R_OES
constexpr GLenum kTextureMaxLevel = 0x813D;     // GL_TEXTURE_MAX_LEVEL_APPLE
constexpr GLenum kTextureMaxAnisotropy = 0x84FE;
constexpr std::uint16_t kSamplingBits = 0x1FFC;  // DirtyFlags bits 2 to 12
// Bits 0 and 1, just below the sampling bits. updateData clears them once the levels have been
// sent.
constexpr std::uint16_t kDriverDataBits = 0x0003;

//! Unpack alignment of rows of that many bytes: 1 for odd rows, 4 for multiples of 4, else 2.
inline GLint rowAlignment(std::uint32_t pitch) { return (pitch & 1u) ? 1 : ((pitch % 4u) == 0 ? 4 : 2); }

// Relies on the order of the enumeration: the mipmap filters follow the two plain ones without a
// gap, up to ETFT_COUNT.
inline bool usesMipmaps(std::uint32_t filter) { return filter >= ETFT_NEAREST_MIPMAP_NEAREST && filter < ETFT_COUNT; }
// These two filters mix neighbouring levels, which is why updateParameters rounds the largest
// level up for them.
inline bool blendsMipmaps(std::uint32_t filter)
{
	return filter == ETFT_NEAREST_MIPMAP_LINEAR || filter == ETFT_LINEAR_MIPMAP_LINEAR;
}
} // namespace commongl
} // namespace detail

// Ends a driver mapping first and drops the GL object second, each only when its flag says there
// is one.
template <class Driver, class ProcSet>
CCommonGLDriver<Driver, ProcSet>::CTexture::~CTexture()
{
	if (StateFlags & ESF_DRIVER_MAPPED)
		unmapImpl();
	if (StateFlags & ESF_IN_DRIVER)
		unbindImpl();
	// A unit may still name this texture after a failed creation: nothing may compare against it later.
	CCommonGLDriver* d = owner();
	// Every type and unit of the cache is searched, not just the slots of this texture's type, so
	// no entry can keep a pointer to the destroyed object.
	for (auto& units : d->BoundTextures)
		for (ITexture*& bound : units)
			if (bound == this)
				bound = nullptr;
}

// Uploads and parameter calls act on the texture bound to the active unit. The work unit is
// therefore selected even if the texture is already bound there, and the bind itself is skipped in
// that case.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::CTexture::bindOnWorkUnit()
{
	CCommonGLDriver* d = owner();
	const std::int32_t work = d->getWorkUnit();
	d->selectTextureUnit(work);
	ITexture*& bound = d->BoundTextures[getType() & 3][work];
	if (bound != this)
	{
		d->GL.glBindTexture(target(), GLName);
		bound = this;
	}
}

// Makes the GL object on first use, sends whatever is dirty, and can then give up the client data.
// The result says whether pixels were sent, not whether the texture is usable. ESF_DRIVER_BINDING
// carries a failure from updateData back to here.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::CTexture::bindImpl(bool releaseClientData)
{
	CCommonGLDriver* d = owner();
	bool uploaded = false;
	if (GLName != 0)
	{
		// If the active unit already shows this texture, it is updated there, which saves a unit
		// switch. Otherwise it goes to the work unit, so that the calls below reach this texture.
		if (d->BoundTextures[getType() & 3][d->ActiveTextureUnit & 3] != this)
			bindOnWorkUnit();
		if (DirtyFlags & detail::commongl::kSamplingBits)
			updateParameters();
		if (DirtyFlags & EDF_DATA)
			uploaded = updateData(false);
	}
	else
	{
		// The failure mark of an earlier attempt is removed before a new one, so that only this
		// attempt decides what happens at the end.
		StateFlags &= static_cast<std::uint8_t>(~ESF_DRIVER_BINDING);
		GLuint name = 0;
		d->GL.glGenTextures(1, &name);
		if (name == 0)
		{
			StateFlags |= ESF_DRIVER_BINDING;
			os::Printer::log("texture", "could not create a GL texture object", ELL_ERROR);
		}
		else
		{
			GLName = name;
			bindOnWorkUnit();
			// Left out of the filter swap below: for compressed data with level 0 alone,
			// updateParameters would reject a mipmap filter, log it and set the filter to nearest.
			const bool compressedLevel0 = (StateFlags & ESF_LEVEL0_ONLY) &&
										  pixel_format::hasFlag(getPixelFormat(), EPFF_COMPRESSED);
			const E_TEXTURE_FILTER_TYPE filter = getMinFilter();
			// Every level goes up under a mipmap filter; the texture's own filter follows at the next bind.
			const bool replaced =
				LevelCount >= 2 && !compressedLevel0 && (filter == ETFT_NEAREST || filter == ETFT_LINEAR);
			if (replaced)
				setMinFilter(ETFT_NEAREST_MIPMAP_NEAREST);
			StateFlags |= ESF_IN_DRIVER;
			if (DirtyFlags & detail::commongl::kSamplingBits)
				updateParameters();
			if (DirtyFlags & EDF_DATA)
				uploaded = updateData(true);
			if (replaced)
				setMinFilter(filter);
		}
	}
	// After a refused upload the half-filled object is deleted again. unbindImpl clears the
	// failure mark, so it is set once more afterwards. The client data is released only in the
	// other branch, so after a failure the pixels are still there for another attempt.
	if ((StateFlags & ESF_DRIVER_BINDING) && GLName != 0)
	{
		unbindImpl();
		StateFlags |= ESF_DRIVER_BINDING;
	}
	else if (releaseClientData && Data != nullptr && !(StateFlags & ESF_DRIVER_BINDING))
		setData(nullptr, true, (StateFlags & ESF_LEVEL0_ONLY) != 0);
	return uploaded;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::CTexture::unbindImpl()
{
	CCommonGLDriver* d = owner();
	const E_TEXTURE_TYPE type = getType();
	// Units that show this texture are set to null through setTexture before the name is deleted,
	// so the cache drops its pointers while the texture still stands.
	for (unsigned int unit = 0; unit < d->TextureUnitCount && unit < 4; ++unit)
		if (d->BoundTextures[type & 3][unit] == this)
			d->setTexture(unit, nullptr, type);
	if (GLName != 0)
	{
		d->GL.glDeleteTextures(1, &GLName);
		GLName = 0;
	}
	StateFlags &= static_cast<std::uint8_t>(~(ESF_IN_DRIVER | ESF_DRIVER_BINDING));
	DirtyFlags |= EDF_INITIAL;
	// A texture that carries level 0 alone has no other level to send. All the others are marked
	// dirty on every face, so the next bindImpl fills a new object completely.
	const bool level0 = (StateFlags & ESF_LEVEL0_ONLY) != 0;
	for (std::uint32_t face = 0; face < getFaceCount(); ++face)
		for (std::uint32_t level = 0; level < (level0 ? 1u : LevelCount); ++level)
			setLevelDirty(face, level, true);
}

// Sends the dirty sampling settings to the texture bound on the active unit, so the caller must
// have bound this one first. Settings whose feature or extension is absent are not sent, yet their
// bits are cleared with the rest.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::CTexture::updateParameters()
{
	using namespace detail::commongl;
	CCommonGLDriver* d = owner();
	const ProcSet& gl = d->GL;
	const GLenum t = target();
	// The bits are copied at the start, as setMinFilter in the first branch may alter DirtyFlags.
	// At the end all sampling bits are cleared together, including any set on the way.
	const std::uint16_t bits = DirtyFlags;
	// Filters and wraps beyond their enumeration become linear and repeat, so a damaged value
	// cannot index past the tables.
	auto filterOf = [](std::uint32_t filter) { return ProcSet::TextureFilters[filter < ETFT_COUNT ? filter : std::uint32_t(ETFT_LINEAR)]; };
	auto wrapOf = [](std::uint32_t wrap) { return ProcSet::TextureWraps[wrap < ETW_COUNT ? wrap : std::uint32_t(ETW_REPEAT)]; };
	if (bits & EDF_MIN_FILTER)
	{
		const bool compressed = pixel_format::hasFlag(getPixelFormat(), EPFF_COMPRESSED);
		const bool generation = (d->getFeatureFlags() & EVDF_MIP_MAP_GENERATION) != 0;
		if ((StateFlags & ESF_LEVEL0_ONLY) && (compressed || !generation) && getMinFilter() != ETFT_NEAREST)
		{
			os::Printer::logf(ELL_ERROR,
							  "texture %s: mipmap filtering with level 0 only data and %s not supported; using %s instead",
							  Name.c_str(), compressed ? "compressed pixel format" : "no mipmap generation", "Nearest");
			setMinFilter(ETFT_NEAREST);
		}
		gl.glTexParameteri(t, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(filterOf(getMinFilter())));
	}
	if (bits & EDF_MAG_FILTER)
		gl.glTexParameteri(t, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(filterOf(getMagFilter())));
	if (bits & EDF_WRAP_U)
		gl.glTexParameteri(t, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrapOf(getWrap(0))));
	if (bits & EDF_WRAP_V)
		gl.glTexParameteri(t, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrapOf(getWrap(1))));
	if ((bits & EDF_WRAP_W) && (d->getFeatureFlags() & EVDF_TEXTURE_3D))
		gl.glTexParameteri(t, kTextureWrapR, static_cast<GLint>(wrapOf(getWrap(2))));
	if ((bits & EDF_ANISOTROPY) && (d->getFeatureFlags() & EVDF_TEXTURE_ANISOTROPY))
		gl.glTexParameterf(t, kTextureMaxAnisotropy, std::min(d->getMaxAnisotropy(), MaxAnisotropy));
	if ((bits & EDF_MAX_LEVEL) && d->hasExtension(EGLE_APPLE_TEXTURE_MAX_LEVEL))
	{
		// Filters that blend two levels need the upper one as well, so 1.3 is rounded up to 2. The
		// others use the nearest level, so 1.3 gives 1 and 1.6 gives 2. Negative levels count as
		// 0.
		const float level = std::max(MaxLevel, 0.0f);
		const GLint value = blendsMipmaps(getMinFilter()) ? static_cast<GLint>(std::ceil(level))
														  : static_cast<GLint>(level + 0.5f);
		gl.glTexParameteri(t, kTextureMaxLevel, value);
	}
	DirtyFlags &= static_cast<std::uint16_t>(~kSamplingBits);
}

// Sends every dirty level of every face to the texture bound on the active unit. With full set,
// the images define the storage; otherwise they overwrite storage that exists already. Returns
// false if GL refused any level, and then leaves the mark on which bindImpl deletes the new
// object.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::CTexture::updateData(bool full)
{
	using namespace detail::commongl;
	CCommonGLDriver* d = owner();
	const ProcSet& gl = d->GL;
	const E_PIXEL_FORMAT format = getPixelFormat();
	const CCommonGLDriverBase::SPixelFormatRow& row = d->getPixelFormatRow(format);
	const bool compressed = pixel_format::hasFlag(format, EPFF_COMPRESSED);
	const bool level0 = (StateFlags & ESF_LEVEL0_ONLY) != 0;
	const bool cube = getType() == ETT_CUBE_MAP;
	gl.glGetError();
	bool failed = false;
	for (std::uint32_t face = 0; face < getFaceCount(); ++face)
		for (std::uint32_t level = 0; level < (level0 ? 1u : LevelCount); ++level)
		{
			if (!isLevelDirty(face, level))
				continue;
			// The mark goes before the upload, whatever its outcome. A refused level is therefore
			// not tried again on each bind, but only after unbindImpl has marked all levels anew.
			setLevelDirty(face, level, false);
			if (getType() == ETT_3D)
				continue;
			const std::uint8_t* data = Data != nullptr ? getLevelAddress(face, level) : nullptr;
			// Each level halves the sides, with 1 as the floor: a 64x16 texture has 2x1 at level
			// 5, where 16 >> 5 alone would give 0.
			const GLsizei w = static_cast<GLsizei>(std::max(Width >> level, 1u));
			const GLsizei h = static_cast<GLsizei>(std::max(Height >> level, 1u));
			// The six cube face targets are consecutive GL values that start at positive x, so the
			// face index can be added.
			const GLenum t = cube ? GL_TEXTURE_CUBE_MAP_POSITIVE_X_OES + face : target();
			// The byte size is the gap between neighbouring offsets, so LevelOffsets needs one
			// entry past the last level. The compressed uploads use it.
			const GLsizei size = static_cast<GLsizei>(LevelOffsets[level + 1] - LevelOffsets[level]);
			// Sub-images need pixels; whole images without any only reserve the storage.
			const bool whole = full || (compressed && d->OldCompressedUpdate);
			if (!whole && data == nullptr)
				continue;
			if (!compressed && data != nullptr)
			{
				// Each level's rows are packed for its own width: the alignment follows the level.
				const GLint alignment = rowAlignment(pixel_format::computePitch(format, static_cast<std::uint32_t>(w)));
				// The alignment belongs to the GL context, not to the texture, so it is cached in
				// the driver and sent when it changes. A pitch of 15 bytes needs 1, a pitch of 6
				// gets 2 and one of 12 gets 4.
				if (alignment != d->UnpackAlignment)
				{
					gl.glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
					d->UnpackAlignment = alignment;
				}
			}
			if (compressed && whole)
				gl.glCompressedTexImage2D(t, static_cast<GLint>(level), row.InternalFormat, w, h, 0, size, data);
			else if (compressed)
				gl.glCompressedTexSubImage2D(t, static_cast<GLint>(level), 0, 0, w, h, row.InternalFormat, size, data);
			else if (whole)
				gl.glTexImage2D(t, static_cast<GLint>(level), static_cast<GLint>(row.InternalFormat), w, h, 0, row.Format,
								row.Type, data);
			else
				gl.glTexSubImage2D(t, static_cast<GLint>(level), 0, 0, w, h, row.Format, row.Type, data);
			// The error is read after each level, so that the message can name the one refused.
			// Only the first refusal is logged; the remaining levels are still tried.
			const GLenum error = gl.glGetError();
			if (error != GL_NO_ERROR && !failed)
			{
				failed = true;
				os::Printer::logf(ELL_ERROR, "texture %s: GL refused face %u level %u (%ux%u %s, error 0x%04X)", Name.c_str(),
								  face, level, static_cast<unsigned>(w), static_cast<unsigned>(h),
								  getPixelFormatName(format), static_cast<unsigned>(error));
			}
		}
	// Cleared before the mipmaps are generated: that step calls setTexture, which would start
	// another upload if it found the texture still dirty.
	DirtyFlags &= static_cast<std::uint16_t>(~kDriverDataBits);
	if (failed)
	{
		StateFlags |= ESF_DRIVER_BINDING;
		return false;
	}
	if (LevelCount >= 2 && level0)
	{
		if (compressed)
			os::Printer::logf(ELL_WARNING,
							  "texture %s: mipmap generation with compressed pixel format not supported; provide full data",
							  Name.c_str());
		else if (Data != nullptr && (d->getFeatureFlags() & EVDF_MIP_MAP_GENERATION))
			generateMipmapsImpl();
	}
	return true;
}

// Lets GL derive the smaller levels from level 0. The texture is put on the work unit, and the
// unit is selected separately because setTexture makes no unit switch when the texture is already
// bound there and up to date.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::CTexture::generateMipmapsImpl()
{
	CCommonGLDriver* d = owner();
	const std::int32_t work = d->getWorkUnit();
	d->setTexture(static_cast<unsigned int>(work), this, getType());
	d->selectTextureUnit(work);
	const GLenum t = target();
	if (detail::commongl::usesMipmaps(getMinFilter()))
		d->GL.glGenerateMipmapOES(t);
	else
	{
		// With a plain filter a mipmap filter is set around the generation and the texture's own
		// is put back afterwards. This goes straight to GL, so the recorded filter and the dirty
		// bits do not change.
		d->GL.glTexParameteri(t, GL_TEXTURE_MIN_FILTER, GL_NEAREST_MIPMAP_NEAREST);
		d->GL.glGenerateMipmapOES(t);
		d->GL.glTexParameteri(t, GL_TEXTURE_MIN_FILTER,
							  static_cast<GLint>(ProcSet::TextureFilters[std::min<std::uint32_t>(getMinFilter(), ETFT_LINEAR)]));
	}
	if (!(StateFlags & ESF_LEVEL0_ONLY))
		DirtyFlags |= 0x0002;
}

// Checks a description against what this GL can do. Size, type and format problems that cannot be
// worked around are logged and give null; a replaceable format or layout is logged and changed in
// a copy of the description.
template <class Driver, class ProcSet>
boost::intrusive_ptr<ITexture> CCommonGLDriver<Driver, ProcSet>::createTextureImpl(const char* name,
																					const STextureDesc& desc)
{
	const char* shown = name != nullptr ? name : "";
	// A power of two shares no bit with the number below it: 64 & 63 is 0, while 96 & 95 is 64.
	// The test for v > 0 is needed because 0 would pass the bit test.
	auto pow2 = [](std::int32_t v) { return v > 0 && (v & (v - 1)) == 0; };
	const std::int32_t depth = desc.Type == ETT_3D ? desc.Depth : 1;
	const bool powerOfTwo = pow2(desc.Width) && pow2(desc.Height) && pow2(depth);
	if (hasExtension(EGLE_APPLE_TEXTURE_2D_LIMITED_NPOT) && desc.Type != ETT_2D && desc.Type != ETT_RECTANGLE &&
		!powerOfTwo)
	{
		os::Printer::logf(ELL_ERROR, "creating %s: %s NPOT (%dx%dx%u) texture not supported", shown,
						  getTextureTypeName(desc.Type), desc.Width, desc.Height, static_cast<unsigned>(depth));
		return nullptr;
	}
	// Asked once and kept: 0 means not asked yet. If GL gives no usable limit, -1 is stored, which
	// avoids asking again and switches the size check below off.
	if (GLMaxTextureSize == 0)
	{
		GLint limit = 0;
		GL.glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
		GLMaxTextureSize = limit > 0 ? limit : -1;
	}
	if (GLMaxTextureSize > 0 && (desc.Width > GLMaxTextureSize || desc.Height > GLMaxTextureSize))
	{
		os::Printer::logf(ELL_ERROR, "creating %s: %dx%d is larger than the GL's largest texture (%d)", shown,
						  desc.Width, desc.Height, GLMaxTextureSize);
		return nullptr;
	}
	if (pixel_format::hasFlag(desc.Format, EPFF_DEPTH | EPFF_STENCIL) && desc.Type != ETT_2D && desc.Type != ETT_CUBE_MAP)
	{
		os::Printer::logf(ELL_ERROR, "creating %s: %s formats can only be used with 2D textures", shown,
						  getPixelFormatName(desc.Format));
		return nullptr;
	}
	// The table gives one replacement for textures and another for render targets, so the same
	// format may be accepted for one use and exchanged or refused for the other.
	const SPixelFormatRow& row = getPixelFormatRow(desc.Format);
	const E_PIXEL_FORMAT format =
		static_cast<E_PIXEL_FORMAT>(desc.IsRenderTarget ? row.RenderTargetFormat : row.TextureFormat);
	if (format == UNKNOWN)
	{
		os::Printer::logf(ELL_ERROR, "creating %s: pixel format %s not supported", shown, getPixelFormatName(desc.Format));
		return nullptr;
	}
	if (format != desc.Format)
		os::Printer::logf(ELL_WARNING, "creating %s: %s is not a supported %s pixel format; using %s instead", shown,
						  getPixelFormatName(desc.Format), desc.IsRenderTarget ? "render target" : "texture",
						  getPixelFormatName(format));
	STextureDesc adjusted = desc;
	adjusted.Format = format;
	if (desc.Layout == ETL_TILED_32)
	{
		os::Printer::logf(ELL_ERROR, "creating %s: %s layout not supported", shown, getLayoutName(desc.Layout));
		return nullptr;
	}
	// The size is checked before the layout is replaced below, so a swizzled texture with other
	// sides is refused even though the accepted ones end up linear too.
	if (desc.Layout == ETL_SWIZZLED && !powerOfTwo)
	{
		os::Printer::logf(ELL_ERROR, "creating %s: swizzled textures must have power-of-two size (provided: %dx%dx%u)",
						  shown, desc.Width, desc.Height, static_cast<unsigned>(depth));
		return nullptr;
	}
	if (desc.Layout == ETL_LINEAR_UNIFORM_PITCH || desc.Layout == ETL_SWIZZLED)
	{
		os::Printer::logf(ELL_WARNING, "creating %s: %s layout not supported (will convert to linear)", shown,
						  getLayoutName(desc.Layout));
		adjusted.Layout = ETL_LINEAR;
	}
	return new CTexture(shown, this, adjusted);
}

// Shows a texture on a unit and sends its pending changes at the same time. False means that the
// unit or the type is out of range. BoundTextures is the record compared against, so a texture
// that is already there and up to date costs no GL call.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::setTexture(unsigned int unit, ITexture* texture, E_TEXTURE_TYPE type)
{
	if (unit >= TextureUnitCount || unit >= 4 || static_cast<std::uint32_t>(type) >= 4)
		return false;
	ITexture*& bound = BoundTextures[type][unit];
	// Only this driver's textures have GL objects; another's are recorded and not bound.
	CTexture* own = texture != nullptr && texture->getDriver() == this ? static_cast<CTexture*>(texture) : nullptr;
	// A texture without a GL object takes this path even if the cache already names it, for
	// instance after unbinding, because its object has still to be made.
	if (bound != texture || (own != nullptr && own->getGLName() == 0))
	{
		// For null only the record changes: GL is not called, and the function ends here.
		bound = texture;
		if (texture == nullptr)
			return true;
		++TextureBinds;
		if (own == nullptr)
			return true;
		selectTextureUnit(static_cast<std::int32_t>(unit));
		if (own->getGLName() != 0)
		{
			// The bind precedes the updates, since those act on whatever the active unit shows.
			GL.glBindTexture(ProcSet::TextureTargets[own->getType() & 3], own->getGLName());
			if (own->getDirtyFlags() & detail::commongl::kSamplingBits)
				own->updateParameters();
			if (own->getDirtyFlags() & ITexture::EDF_DATA)
				own->updateData(false);
			return true;
		}
		// The new GL object is bound where it is made: the cache must not claim it already is.
		bound = nullptr;
		// False keeps the client data, so merely showing a texture does not give up its pixels.
		own->bind(false);
		// A new GL object is made on the work unit: the asked unit must show it too.
		if (own->getGLName() != 0 && static_cast<std::int32_t>(unit) != getWorkUnit())
		{
			selectTextureUnit(static_cast<std::int32_t>(unit));
			GL.glBindTexture(ProcSet::TextureTargets[own->getType() & 3], own->getGLName());
		}
		// Recorded last, because the bind above writes the cache for the work unit, which may be
		// this very entry.
		BoundTextures[type][unit] = texture;
		return true;
	}
	if (own != nullptr && own->needsUpdate())
	{
		// The texture is bound on this unit, but another unit may be active. It has to be selected
		// first, or the changes would go to the texture shown there.
		selectTextureUnit(static_cast<std::int32_t>(unit));
		if (own->getDirtyFlags() & detail::commongl::kSamplingBits)
			own->updateParameters();
		if (own->getDirtyFlags() & ITexture::EDF_DATA)
			own->updateData(false);
	}
	return true;
}

// --- render buffers, render targets and screenshots ------------------------------------------------

template <class Driver, class ProcSet>
CCommonGLDriver<Driver, ProcSet>::CRenderBuffer::CRenderBuffer(CCommonGLDriver* driver, E_PIXEL_FORMAT format,
															   const core::dimension2d<std::int32_t>& size)
	: IRenderBuffer(format, size), Owner(driver)
{
	// The driver keeps a plain list of its live render buffers; the destructor takes this entry
	// out again. The list does not own them.
	Owner->RenderBuffers.push_back(this);
}

// The GL object goes first and the list entry second. An entry that is no longer in the list is
// tolerated.
template <class Driver, class ProcSet>
CCommonGLDriver<Driver, ProcSet>::CRenderBuffer::~CRenderBuffer()
{
	unbind();
	std::vector<IRenderBuffer*>& live = Owner->RenderBuffers;
	const auto found = std::find(live.begin(), live.end(), static_cast<IRenderBuffer*>(this));
	if (found != live.end())
		live.erase(found);
}

// Setting the name to 0 is what makes needsCompile report this buffer and lets compile create a
// new object later.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::CRenderBuffer::unbind()
{
	if (GLName == 0)
		return;
	Owner->GL.glDeleteRenderbuffersOES(1, &GLName);
	GLName = 0;
}

// Creates the GL object and its storage on first use and does nothing after that. If GL gives no
// name, the name stays 0, so the next needsCompile asks for another try.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::CRenderBuffer::compile()
{
	if (GLName != 0)
		return;
	const ProcSet& gl = Owner->GL;
	GLuint name = 0;
	gl.glGenRenderbuffersOES(1, &name);
	if (name == 0)
		return;
	GLName = name;
	gl.glBindRenderbufferOES(GL_RENDERBUFFER_OES, name);
	gl.glRenderbufferStorageOES(GL_RENDERBUFFER_OES, Owner->getPixelFormatRow(Format).RenderBufferFormat, Width, Height);
}

// The framebuffer is deleted before its attachments are released, so none of them is destroyed
// while still attached to it.
template <class Driver, class ProcSet>
CCommonGLDriver<Driver, ProcSet>::CRenderTarget::~CRenderTarget()
{
	if (FramebufferName != 0)
		gl()->GL.glDeleteFramebuffersOES(1, &FramebufferName);
	for (int slot = 5; slot >= 0; --slot)
		Attachments[slot].release();
}

// Says whether the framebuffer must be put together again: after a change of attachments, for a
// colour slot without a target, or when an attached texture or render buffer has lost its GL
// object since. Empty depth and stencil slots are fine.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::CRenderTarget::needsCompile() const
{
	auto missing = [](const SAttachment& slot) {
		if (const ITexture* texture = slot.texture())
			return texture->getDriver() != nullptr && static_cast<const CTextureBase*>(texture)->getGLName() == 0;
		if (const IRenderBuffer* buffer = slot.renderBuffer())
			return static_cast<const CRenderBuffer*>(buffer)->getGLName() == 0;
		return false;
	};
	if (Dirty)
		return true;
	for (unsigned int i = 0; i < ColorCount; ++i)
		if (Attachments[i].Target == nullptr || missing(Attachments[i]))
			return true;
	return missing(Attachments[kDepthSlot]) || missing(Attachments[kStencilSlot]);
}

// Attaches one slot to the framebuffer that is currently bound, which compile has seen to. A
// texture of another driver has no object in this GL and is left out.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::CRenderTarget::compileAttachment(std::uint32_t attachmentPoint,
																		 const SAttachment& slot)
{
	CCommonGLDriver* d = gl();
	if (IRenderBuffer* buffer = slot.renderBuffer())
	{
		CRenderBuffer* own = static_cast<CRenderBuffer*>(buffer);
		own->compile();
		d->GL.glFramebufferRenderbufferOES(GL_FRAMEBUFFER_OES, attachmentPoint, GL_RENDERBUFFER_OES, own->getGLName());
		return;
	}
	ITexture* texture = slot.texture();
	if (texture == nullptr || texture->getDriver() != d)
		return;
	CTexture* own = static_cast<CTexture*>(texture);
	// Only an existing GL object with its storage in place can be attached. Setting the texture on
	// the work unit creates the object or sends pending changes.
	if (own->needsUpdate() || own->getGLName() == 0)
		d->setTexture(static_cast<unsigned int>(d->getWorkUnit()), own, own->getType());
	const GLenum target = own->getType() == ETT_CUBE_MAP ? GL_TEXTURE_CUBE_MAP_POSITIVE_X_OES + slot.Face
														 : ProcSet::TextureTargets[own->getType() & 3];
	d->GL.glFramebufferTexture2DOES(GL_FRAMEBUFFER_OES, attachmentPoint, target, own->getGLName(), slot.Level);
}

// Builds the framebuffer from the attachment slots and leaves it bound. The name is generated once
// and reused, so a later compile just replaces attachments.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::CRenderTarget::compile()
{
	const ProcSet& procs = gl()->GL;
	if (FramebufferName == 0)
		procs.glGenFramebuffersOES(1, &FramebufferName);
	procs.glBindFramebufferOES(GL_FRAMEBUFFER_OES, FramebufferName);
	for (unsigned int i = 0; i < ColorCount; ++i)
		if (Attachments[i].Target != nullptr)
			compileAttachment(GL_COLOR_ATTACHMENT0_OES + i, Attachments[i]);
	if (Attachments[kDepthSlot].Target != nullptr)
		compileAttachment(GL_DEPTH_ATTACHMENT_OES, Attachments[kDepthSlot]);
	if (Attachments[kStencilSlot].Target != nullptr)
		compileAttachment(GL_STENCIL_ATTACHMENT_OES, Attachments[kStencilSlot]);
	const GLenum status = procs.glCheckFramebufferStatusOES(GL_FRAMEBUFFER_OES);
	const char* problem = nullptr;
	switch (status)
	{
	case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT_OES: problem = "Some attachments are incomplete"; break;
	case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT_OES: problem = "Some attachments are missing"; break;
	case GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS_OES: problem = "Dimensions are not the same"; break;
	case GL_FRAMEBUFFER_INCOMPLETE_FORMATS_OES: problem = "Some attachments formats are not legal"; break;
	case 0x8CDB: problem = "Draw buffer is not set"; break;
	case 0x8CDC: problem = "Read buffer is not set"; break;
	case GL_FRAMEBUFFER_UNSUPPORTED_OES: problem = "Framebuffer objects are not supported"; break;
	default: break;
	}
	if (problem != nullptr)
		os::Printer::log(problem, ELL_ERROR);
	// Cleared even when a problem was found, so that an incomplete target is reported once per
	// change and not on every bind, unless needsCompile has another reason.
	Dirty = 0;
}

template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::CRenderTarget::bind()
{
	CCommonGLDriver* d = gl();
	// The viewport call also flushes, so draws still held back go out before the framebuffer
	// changes below.
	d->setViewportImpl(Viewport);
	if (d->getFeatureFlags() & EVDF_FRAMEBUFFER_OBJECT)
	{
		if (needsCompile())
			compile();
		d->GL.glBindFramebufferOES(GL_FRAMEBUFFER_OES, FramebufferName);
	}
	// Only a switch from the screen to an off-screen target has work here; between two off-screen
	// targets the flip is already on. The flag is set first because sendFrontFace reads it.
	if (!d->VerticalFlip)
	{
		d->VerticalFlip = true;
		d->sendFrontFace(d->RS.FrontFace);
		const core::CMatrix4<float> projection = d->getTransform(ETS_PROJECTION);
		d->setTransform(ETS_PROJECTION, projection);
	}
	return true;
}

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::CRenderTarget::unbind()
{
	CCommonGLDriver* d = gl();
	// With framebuffer objects the drawing went straight into the attachments, so there is nothing
	// to copy.
	if (d->getFeatureFlags() & EVDF_FRAMEBUFFER_OBJECT)
		return;
	// Without framebuffer objects the drawing went to the back buffer: it is copied into the first
	// colour texture.
	for (unsigned int i = 0; i < 4; ++i)
	{
		// The search ends at the first empty slot and passes over render buffers, which cannot
		// receive the copy. At most one texture is filled.
		const SAttachment& slot = Attachments[i];
		if (slot.Target == nullptr)
			return;
		ITexture* texture = slot.texture();
		if (texture == nullptr)
			continue;
		const std::int32_t work = d->getWorkUnit();
		d->setTexture(static_cast<unsigned int>(work), texture, texture->getType());
		// glCopyTexImage2D writes to the texture on the active unit, and setTexture may have
		// returned without selecting it.
		d->selectTextureUnit(work);
		d->GL.glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, static_cast<GLsizei>(texture->getWidth()),
							   static_cast<GLsizei>(texture->getHeight()), 0);
		return;
	}
}

template <class Driver, class ProcSet>
boost::intrusive_ptr<IRenderBuffer> CCommonGLDriver<Driver, ProcSet>::createRenderBuffer(const core::dimension2d<int>& size,
																						  E_PIXEL_FORMAT format)
{
	if (!(FeatureFlags & EVDF_FRAMEBUFFER_OBJECT))
		return nullptr;
	GLint limit = 0;
	GL.glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE_OES, &limit);
	// Sizes of 0 or less are refused in any case. The upper limit counts only if GL reported one,
	// as a failed query leaves it at 0.
	if (size.Width <= 0 || size.Height <= 0 || (limit > 0 && (size.Width > limit || size.Height > limit)))
	{
		os::Printer::logf(ELL_ERROR, "Render buffer size %dx%d not supported (largest %d)", size.Width, size.Height,
						  static_cast<int>(limit));
		return nullptr;
	}
	// A replacement from the table is accepted here, since a new buffer can take any format;
	// createRenderTarget cannot do so because its texture already exists in its own format.
	const E_PIXEL_FORMAT substitute = static_cast<E_PIXEL_FORMAT>(getPixelFormatRow(format).RenderTargetFormat);
	if (substitute == UNKNOWN)
	{
		os::Printer::log("Render buffer format not supported", getPixelFormatName(format), ELL_ERROR);
		return nullptr;
	}
	if (substitute != format)
	{
		char detail[96];
		std::snprintf(detail, sizeof(detail), "using %s instead of %s", getPixelFormatName(substitute),
					  getPixelFormatName(format));
		os::Printer::log("Render buffer format not supported", detail, ELL_ERROR);
	}
	// Only the description is stored; the GL object follows in CRenderBuffer::compile, when a
	// render target first attaches it.
	return new CRenderBuffer(this, substitute, size);
}

template <class Driver, class ProcSet>
boost::intrusive_ptr<IRenderTarget> CCommonGLDriver<Driver, ProcSet>::createRenderTarget(
	const boost::intrusive_ptr<ITexture>& texture, unsigned int level)
{
	if (!texture)
	{
		os::Printer::log("Render target without a texture", ELL_ERROR);
		return nullptr;
	}
	const E_PIXEL_FORMAT format = texture->getPixelFormat();
	const E_PIXEL_FORMAT suggested = static_cast<E_PIXEL_FORMAT>(getPixelFormatRow(format).RenderTargetFormat);
	if (suggested != format)
	{
		char detail[96];
		std::snprintf(detail, sizeof(detail), "%s (%s is suggested instead)", getPixelFormatName(format),
					  getPixelFormatName(suggested));
		os::Printer::log("Texture has an unsupported render target pixel format", detail, ELL_ERROR);
		return nullptr;
	}
	// Held by a counted pointer from the start, so the early return below destroys the target by
	// itself.
	boost::intrusive_ptr<CRenderTarget> target = new CRenderTarget(this);
	// A target that cannot draw into its colour texture is no target: the caller gets null.
	if (!target->addTarget(IRenderTarget::EAT_COLOR, texture, ETCMF_POSITIVE_X, level))
		return nullptr;
	return target;
}

template <class Driver, class ProcSet>
boost::intrusive_ptr<IRenderTarget> CCommonGLDriver<Driver, ProcSet>::createMultipleRenderTarget()
{
	return new CRenderTarget(this);
}

// Reads the current target back into an RGB image whose rows start at the top of the screen. It
// works out how screen pixels map to GL pixels, reads the covering block in one call and then
// copies pixel by pixel. Returns null if the target has no size or memory runs out.
template <class Driver, class ProcSet>
boost::intrusive_ptr<CImage> CCommonGLDriver<Driver, ProcSet>::createScreenShot()
{
	flush();
	const core::dimension2d<std::int32_t> size = getCurrentRenderTargetSize();
	if (size.Width <= 0 || size.Height <= 0)
	{
		os::Printer::log("Screenshot of a render target without size", ELL_ERROR);
		return nullptr;
	}
	// Where screen pixels (0, 0), (1, 0) and (0, 1) lie in GL: orientations only swap and mirror
	// axes, so the three give every pixel's place.
	int corner[3][2] = {};
	const int probes[3][2] = {{0, 0}, {1, 0}, {0, 1}};
	for (int k = 0; k < 3; ++k)
	{
		int w, h;
		const core::rect<int> pixel(probes[k][0], probes[k][1], probes[k][0] + 1, probes[k][1] + 1);
		fixUpScreenArea(pixel, corner[k][0], corner[k][1], w, h, false, false);
	}
	// The steps in GL that one pixel to the right and one pixel down on the screen cause. With an
	// upright 320x480 screen, (0, 0) lies at GL (0, 479), so they are (1, 0) and (0, -1).
	const int dxX = corner[1][0] - corner[0][0], dxY = corner[1][1] - corner[0][1];
	const int dyX = corner[2][0] - corner[0][0], dyY = corner[2][1] - corner[0][1];
	// The place of the last screen pixel. In that example it is (319, 0), which together with (0,
	// 479) gives a block from (0, 0) of 320 by 480. For a quarter turn the two sides of the block
	// change places.
	const int farX = corner[0][0] + dxX * (size.Width - 1) + dyX * (size.Height - 1);
	const int farY = corner[0][1] + dxY * (size.Width - 1) + dyY * (size.Height - 1);
	const int left = std::min(corner[0][0], farX), bottom = std::min(corner[0][1], farY);
	const int blockW = std::abs(farX - corner[0][0]) + 1, blockH = std::abs(farY - corner[0][1]) + 1;

	boost::intrusive_ptr<CImage> image = new CImage(R8G8B8, size);
	// RGBA bytes are the one read-back every GL ES takes, and their rows need no padding.
	const std::size_t blockBytes = static_cast<std::size_t>(blockW) * static_cast<std::size_t>(blockH) * 4u;
	std::unique_ptr<std::uint8_t[]> block(new (std::nothrow) std::uint8_t[blockBytes]);
	// Both allocations are checked together before GL writes into the block.
	if (image->getData() == nullptr || !block)
	{
		os::Printer::log("Screenshot", "out of memory for the image", ELL_ERROR);
		return nullptr;
	}
	GL.glReadPixels(left, bottom, blockW, blockH, GL_RGBA, GL_UNSIGNED_BYTE, block.get());
	std::uint8_t* pixels = static_cast<std::uint8_t*>(image->getData());
	const std::uint32_t pitch = image->getPitch();
	for (int y = 0; y < size.Height; ++y)
		for (int x = 0; x < size.Width; ++x)
		{
			// The block starts at left and bottom, so these are subtracted. In the upright example
			// screen pixel (0, 0) comes from block row 479, the last one read.
			const int gx = corner[0][0] + dxX * x + dyX * y - left;
			const int gy = corner[0][1] + dxY * x + dyY * y - bottom;
			// Three of the four bytes are copied, which leaves alpha out. The image side uses its
			// own pitch, as its rows may be padded, while the block's rows are not.
			std::memcpy(pixels + static_cast<std::size_t>(y) * pitch + static_cast<std::size_t>(x) * 3u,
						block.get() + (static_cast<std::size_t>(gy) * blockW + gx) * 4u, 3);
		}
	return image;
}

// The active unit is cached, so each change of it has to go through here; a direct glActiveTexture
// would leave the record wrong and later calls on another unit.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::selectTextureUnit(std::int32_t unit)
{
	if (ActiveTextureUnit == unit)
		return;
	GL.glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
	ActiveTextureUnit = unit;
}

// --- viewport and drawing ----------------------------------------------------------------------

template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::setViewportImpl(const core::rect<int>& viewport)
{
	// Flushes even if the viewport turns out to be unchanged, so callers can rely on held draws
	// being out after this call.
	flush();
	const std::int32_t key = getConversionKey();
	if (key == ViewportKey && viewport == ViewportCache)
		return;
	int x, y, w, h;
	// An area that cannot be converted leaves both GL and the cache as they were, so the next call
	// compares with the viewport that is really set.
	if (!fixUpScreenArea(viewport, x, y, w, h, false, false))
		return;
	GL.glViewport(x, y, w, h);
	// Compared before the cache is overwritten. The 2D projection is rebuilt for a new size and
	// not for a mere move.
	const bool resized =
		viewport.getWidth() != ViewportCache.getWidth() || viewport.getHeight() != ViewportCache.getHeight();
	ViewportCache = viewport;
	ViewportKey = key;
	if (RenderMode == 1 && resized)
		set2DProjection();
}

// Name 0 unbinds, after which GL takes pointers given to it as client addresses. A name equal to
// the cached one costs nothing, which is why forgetBoundBuffer has to be called when a name is
// deleted.
template <class Driver, class ProcSet>
void CCommonGLDriver<Driver, ProcSet>::bindBuffer(E_BUFFER_TYPE type, std::uint32_t name)
{
	if (type >= EBT_COUNT || BoundBuffers[type] == name)
		return;
	GL.glBindBuffer(detail::commongl::targetOf(type), name);
	BoundBuffers[type] = name;
}

// A buffer of another driver gives null, because its GL name means nothing here. prepareIndices
// then falls back on that buffer's CPU data.
template <class Driver, class ProcSet>
typename CCommonGLDriver<Driver, ProcSet>::CBuffer* CCommonGLDriver<Driver, ProcSet>::asOwnBuffer(IBuffer* buffer) const
{
	return buffer != nullptr && buffer->getOwner() == static_cast<const CCommonGLDriverBase*>(this)
			   ? static_cast<CBuffer*>(buffer)
			   : nullptr;
}

// Checks the indices, brings them up to date and binds them. Afterwards indexBase is null when
// offsets count from the start of a bound buffer object, or the address of the CPU copy;
// offsetPointer handles both. Primitives without indices pass at once.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::prepareIndices(const CPrimitiveStream& primitives, const unsigned char*& indexBase)
{
	indexBase = nullptr;
	IBuffer* indices = primitives.IndexBuffer.get();
	if (indices == nullptr)
		return true;
	const std::uint32_t size = getIndexTypeSize(primitives.IndexType);
	if (size != 1 && size != 2)
	{
		os::Printer::logf(ELL_ERROR, "Index type %u cannot be drawn by this driver", static_cast<unsigned>(primitives.IndexType));
		return false;
	}
	// Added up in 64 bits: 0x80000000 indices of 2 bytes would wrap to 0 in 32 bits and pass the
	// check against the buffer's size.
	const std::uint64_t end = static_cast<std::uint64_t>(primitives.IndexOffset) +
							  static_cast<std::uint64_t>(primitives.IndexCount) * size;
	if (end > indices->getSize())
	{
		os::Printer::logf(ELL_ERROR, "Indices %u to %llu lie outside their buffer of %u bytes; not drawn",
						  primitives.IndexOffset, static_cast<unsigned long long>(end), indices->getSize());
		return false;
	}
	CBuffer* own = asOwnBuffer(indices);
	// An existing object is refreshed and a new one is made, except for client usage. The false
	// argument keeps the CPU copy.
	if (own != nullptr && indices->hasFlag(EBUF_DIRTY))
	{
		if (indices->hasFlag(EBUF_IN_DRIVER))
			own->upload();
		else if (indices->getUsage() != EBU_CLIENT)
			own->bind(false);
	}
	// Looked at after the upload, not before, because the upload may have fallen back to client
	// memory, which changes both the name and the usage.
	if (own == nullptr || own->getName() == 0 || indices->getUsage() == EBU_CLIENT)
	{
		indexBase = static_cast<const unsigned char*>(indices->getData());
		if (indexBase == nullptr)
		{
			os::Printer::log("Index buffer without data; not drawn", ELL_ERROR);
			return false;
		}
		// With a buffer object still bound, GL would take the client address as an offset into
		// that object.
		bindBuffer(EBT_INDEX, 0);
		return true;
	}
	bindBuffer(EBT_INDEX, own->getName());
	return true;
}

// Draws the primitives once per pass of the current technique. Pass 0 has to be committed already;
// the later ones are applied here. False means that nothing was drawn, because of an unusable
// material, technique, primitive type or index buffer.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::drawImpl(const boost::intrusive_ptr<const CVertexStreams>& streams,
												const CPrimitiveStream& primitives, CDriverBinding** binding)
{
	if (!streams || CurrentMaterial == nullptr || !CurrentMaterial->getMaterialRenderer())
		return false;
	if (primitives.PrimitiveType >= EPT_COUNT)
	{
		os::Printer::logf(ELL_ERROR, "Primitive type %u cannot be drawn", static_cast<unsigned>(primitives.PrimitiveType));
		return false;
	}
	const CMaterialRenderer& renderer = *CurrentMaterial->getMaterialRenderer();
	if (CurrentTechnique >= renderer.getTechniqueCount())
		return false;
	// The mark covers the whole draw, so both ways out below take it off again. A new early return
	// after this point has to do the same.
	InternalFlags |= EIF_IN_DRAW;
	if (RenderMode == 1)
		countDraw(primitives, true);
	else
	{
		countDraw(primitives, false);
		// The first draw outside 2D mode marks the matrices for sending again, and mode 2 then
		// keeps the following draws from doing so.
		if (RenderMode != 2)
		{
			self().markMatricesDirty();
			RenderMode = 2;
		}
	}
	const unsigned char* indexBase = nullptr;
	if (!prepareIndices(primitives, indexBase))
	{
		InternalFlags &= ~static_cast<std::uint32_t>(EIF_IN_DRAW);
		return false;
	}
	bool clientVertices = false;
	for (const SVertexStream& stream : *streams)
		clientVertices = clientVertices || readsClientMemory(stream);
	SVertexRange range;
	// A single stream in client memory is enough to have the range worked out from the primitives
	// and the index data. With all streams in buffer objects, the range stated by the primitives
	// is taken as it is.
	if (clientVertices)
		range = computeVertexRange(primitives, indexBase);
	else
	{
		range.First = primitives.VertexStart;
		range.End = primitives.VertexEnd;
	}

	const STechnique& technique = renderer.getTechnique(CurrentTechnique);
	for (std::uint8_t i = 0; i < technique.passCount; ++i)
	{
		const std::uint8_t* map = passAttributeMap(i, *streams);
		if (i > 0)
			applyRenderStates(i);
		self().drawPass(i, *streams, map, primitives, indexBase, range);
	}
	InternalFlags &= ~static_cast<std::uint32_t>(EIF_IN_DRAW);
	return true;
}

// Picks the way to draw. Unindexed primitives use IndexCount as their vertex count. Line and point
// modes and unindexed quads go to the soft versions, since OpenGL ES has neither polygon modes nor
// quads.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::drawPrimitives(const CPrimitiveStream& primitives, E_POLYGON_MODE mode,
													  const unsigned char* indexBase)
{
	const std::uint32_t type = primitives.PrimitiveType;
	if (type >= EPT_COUNT)
		return false;
	if (!primitives.IndexBuffer)
	{
		if (mode != EPM_FILL)
			return drawUnindexedSoftPolygonMode(primitives, mode);
		if (type == EPT_QUAD_STRIP || type == EPT_QUADS)
			return drawUnindexedSoftQuads(primitives);
		GL.glDrawArrays(ProcSet::PrimitiveModes[type], static_cast<GLint>(primitives.VertexStart),
						static_cast<GLsizei>(primitives.IndexCount));
		return true;
	}
	if (mode != EPM_FILL)
		return drawIndexedSoftPolygonMode(primitives, mode, indexBase);
	// Two entries are enough, because prepareIndices has refused index types that are not one or
	// two bytes wide.
	const GLenum indexType = ProcSet::IndexTypes[primitives.IndexType == EIT_8BIT ? 0 : 1];
	const std::uint32_t size = getIndexTypeSize(primitives.IndexType);
	if (type == EPT_QUADS)
	{
		const std::uint32_t quads = primitives.getPrimitiveCount();
		for (std::uint32_t k = 0; k < quads; ++k)
			GL.glDrawElements(GL_TRIANGLE_STRIP, 4, indexType,
							  detail::commongl::offsetPointer(indexBase, primitives.IndexOffset + 4u * k * size));
		return true;
	}
	GL.glDrawElements(ProcSet::PrimitiveModes[type], static_cast<GLsizei>(primitives.IndexCount), indexType,
					  detail::commongl::offsetPointer(indexBase, primitives.IndexOffset));
	return true;
}

// Draws indexed primitives as points or lines. In point mode every index gives a point, whatever
// the type; in line mode surface types become one closed loop per primitive, while lines and
// points keep their own mode. Another mode draws nothing and still counts as done.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::drawIndexedSoftPolygonMode(const CPrimitiveStream& primitives,
																  E_POLYGON_MODE mode, const unsigned char* indexBase)
{
	const GLenum indexType = ProcSet::IndexTypes[primitives.IndexType == EIT_8BIT ? 0 : 1];
	const std::uint32_t size = getIndexTypeSize(primitives.IndexType);
	const std::uint32_t type = primitives.PrimitiveType;
	const GLsizei count = static_cast<GLsizei>(primitives.IndexCount);
	if (mode == EPM_POINT)
	{
		GL.glDrawElements(GL_POINTS, count, indexType, detail::commongl::offsetPointer(indexBase, primitives.IndexOffset));
		return true;
	}
	if (mode != EPM_LINE)
		return true;
	std::uint32_t stride, corners;
	if (detail::commongl::outlineOf(type, stride, corners))
	{
		// Positions are bytes, in 64 bits so that they cannot wrap. For 7 16-bit indices of a
		// triangle list, end lies 14 bytes on: loops start at bytes 0 and 6, and the one at 12
		// would need 18, so the stray index is left out.
		const std::uint64_t end = static_cast<std::uint64_t>(primitives.IndexOffset) +
								  static_cast<std::uint64_t>(primitives.IndexCount) * size;
		for (std::uint64_t at = primitives.IndexOffset; at + corners * size <= end; at += stride * size)
			GL.glDrawElements(GL_LINE_LOOP, static_cast<GLsizei>(corners), indexType,
							  detail::commongl::offsetPointer(indexBase, static_cast<std::uintptr_t>(at)));
	}
	else if (detail::commongl::isLineType(type) || type == EPT_POINTS)
		GL.glDrawElements(ProcSet::PrimitiveModes[type], count, indexType,
						  detail::commongl::offsetPointer(indexBase, primitives.IndexOffset));
	return true;
}

// The counterpart for primitives without indices: the same choices, but positions count vertices
// from VertexStart.
template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::drawUnindexedSoftPolygonMode(const CPrimitiveStream& primitives,
																	E_POLYGON_MODE mode)
{
	const std::uint32_t type = primitives.PrimitiveType;
	const GLint first = static_cast<GLint>(primitives.VertexStart);
	const GLsizei count = static_cast<GLsizei>(primitives.IndexCount);
	if (mode == EPM_POINT)
	{
		GL.glDrawArrays(GL_POINTS, first, count);
		return true;
	}
	if (mode != EPM_LINE)
		return true;
	std::uint32_t stride, corners;
	if (detail::commongl::outlineOf(type, stride, corners))
	{
		// For a triangle strip of 5 vertices from vertex 10, end is 15, so loops start at 10, 11
		// and 12. With fewer vertices than corners the loop does not run.
		const std::uint64_t end = static_cast<std::uint64_t>(primitives.VertexStart) + primitives.IndexCount;
		for (std::uint64_t v = primitives.VertexStart; v + corners <= end; v += stride)
			GL.glDrawArrays(GL_LINE_LOOP, static_cast<GLint>(v), static_cast<GLsizei>(corners));
	}
	else if (detail::commongl::isLineType(type) || type == EPT_POINTS)
		GL.glDrawArrays(ProcSet::PrimitiveModes[type], first, count);
	return true;
}

template <class Driver, class ProcSet>
bool CCommonGLDriver<Driver, ProcSet>::drawUnindexedSoftQuads(const CPrimitiveStream& primitives)
{
	// Quads advance 4 vertices each, quad-strip quads 2; six indices per quad in the corner
	// pattern 0, 1, 3, 3, 1, 2. A quad's corners go round it: in a strip they are the vertices
	// 0, 1, 3, 2 of its four.
	const bool strip = primitives.PrimitiveType == EPT_QUAD_STRIP;
	// Vertices that do not complete a quad are cut off: 7 strip vertices count as 6 and give 2
	// quads, and 11 quad vertices count as 8 and also give 2. A strip under 4 vertices gives none,
	// which the test avoids computing as a wrapped subtraction.
	const std::uint32_t vertices = strip ? (primitives.IndexCount & ~1u) : (primitives.IndexCount & ~3u);
	const std::uint32_t quads = strip ? (vertices >= 4 ? (vertices - 2) / 2 : 0) : vertices / 4;
	if (quads == 0)
		return true;
	const std::uint32_t advance = strip ? 2 : 4;
	const std::uint32_t first = primitives.VertexStart;
	// The vertices a run of quads covers: 3 strip quads share edges and need 8, while 3 separate
	// quads need 12.
	auto span = [&](std::uint32_t count) { return strip ? 2 * count + 2 : 4 * count; };
	// 16-bit indices must not wrap: past 65,536 vertices the quads go in pieces, each with the
	// vertex arrays moved to its first vertex.
	const bool pieces = static_cast<std::uint64_t>(first) + span(quads) > 65536u;
	// The most quads whose indices fit in 16 bits: 32767 strip quads and 16384 separate ones both
	// span 65,536 vertices, so the highest index is 65535.
	const std::uint32_t perPiece = pieces ? (strip ? 32767u : 16384u) : quads;
	core::SScopedProcessArray<std::uint16_t> list;
	// Sized for the largest piece, six indices per quad, and filled anew for each piece.
	if (!list.allocate(static_cast<std::size_t>(6) * std::min(perPiece, quads)))
	{
		os::Printer::log("failed to allocate process buffer for quads", ELL_ERROR);
		return false;
	}
	static const std::uint16_t kPattern[6] = {0, 1, 3, 3, 1, 2};
	static const std::uint16_t kStripCorner[4] = {0, 1, 3, 2};
	for (std::uint32_t done = 0; done < quads; done += perPiece)
	{
		const std::uint32_t count = std::min(perPiece, quads - done);
		// In pieces the vertex arrays themselves move, so indices restart at 0; otherwise they
		// count from the first vertex. A strip moves on by 2 vertices per quad, so neighbouring
		// pieces share an edge and no quad is lost between them.
		const std::uint32_t base = pieces ? 0 : first;
		if (pieces)
			self().rebaseArrays(first + done * advance);
		std::uint16_t* out = list.get();
		for (std::uint32_t k = 0; k < count; ++k)
			for (std::uint16_t corner : kPattern)
				*out++ = static_cast<std::uint16_t>(base + k * advance + (strip ? kStripCorner[corner] : corner));
		GL.glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(6 * count), GL_UNSIGNED_SHORT, list.get());
	}
	return true;
}

} // namespace video
} // namespace lumora

#endif
