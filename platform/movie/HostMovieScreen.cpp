/*
 * Draws the shown movie's current picture over the surface with fixed-function OpenGL ES 1.1. Draw
 * asks the movie centre for the player, saves the GL state, clears to black, uploads the picture
 * if its serial is new, draws one textured strip and puts the state back. The texture is kept
 * between frames together with the context, size and serial it was filled for, so an unchanged
 * picture is not uploaded again. Without a picture, or on a context that is not ES 1, Draw falls
 * back to Clear, which relies on calls that ES 1 and ES 2 share.
 */
#include "movie/HostMovieScreen.h"

#include <EGL/egl.h>
#include <GLES/gl.h>

#include <cstring>
#include <vector>

#include "movie/HostMovieCenter.h"
#include "movie/HostMovieDecoder.h"
#include "movie/HostMoviePlayer.h"

namespace host
{
namespace
{

// The smallest power of two not below side, as plain ES 1.1 takes no other texture sizes: 480
// gives 512, 256 stays 256. The answer is at least 1.
unsigned movieTextureSide(int side)
{
	unsigned n = 1;
	while (n < static_cast<unsigned>(side))
		n <<= 1;
	return n;
}

// Every piece of state the picture's drawing changes, read before and put back after.
struct SMovieGlState
{
	GLint viewport[4];
	GLfloat clearColor[4];
	GLfloat color[4];
	GLint matrixMode, activeTexture, clientActiveTexture, texture, arrayBuffer, elementBuffer, envMode, unpack;
	GLboolean colorMask[4];
	GLboolean depthMask;
	GLenum enables[10] = {GL_TEXTURE_2D, GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_LIGHTING, GL_ALPHA_TEST, GL_FOG, GL_SCISSOR_TEST,
		GL_STENCIL_TEST, GL_COLOR_MATERIAL};
	GLboolean enabled[10];
	GLenum arrays[4] = {GL_VERTEX_ARRAY, GL_TEXTURE_COORD_ARRAY, GL_COLOR_ARRAY, GL_NORMAL_ARRAY};
	GLboolean arrayOn[4];
	GLint vertexSize, vertexType, vertexStride, texSize, texType, texStride;
	void* vertexPointer;
	void* texPointer;

	// Pair each call with one restore: it pushes three matrices and leaves texture unit 0 selected
	// with identity matrices.
	void save()
	{
		glGetIntegerv(GL_VIEWPORT, viewport);
		glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
		glGetFloatv(GL_CURRENT_COLOR, color);
		glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
		glGetIntegerv(GL_ACTIVE_TEXTURE, &activeTexture);
		glGetIntegerv(GL_CLIENT_ACTIVE_TEXTURE, &clientActiveTexture);
		// The binding, environment mode, texture enable and coordinate array read below belong to
		// the selected unit. The caller's units are noted above, before unit 0 replaces them.
		glActiveTexture(GL_TEXTURE0);
		glClientActiveTexture(GL_TEXTURE0);
		glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
		glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &envMode);
		glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &arrayBuffer);
		glGetIntegerv(GL_ELEMENT_ARRAY_BUFFER_BINDING, &elementBuffer);
		glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
		glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
		glGetBooleanv(GL_DEPTH_WRITEMASK, &depthMask);
		for (int i = 0; i < 10; ++i)
			enabled[i] = glIsEnabled(enables[i]);
		for (int i = 0; i < 4; ++i)
			arrayOn[i] = glIsEnabled(arrays[i]);
		glGetIntegerv(GL_VERTEX_ARRAY_SIZE, &vertexSize);
		glGetIntegerv(GL_VERTEX_ARRAY_TYPE, &vertexType);
		glGetIntegerv(GL_VERTEX_ARRAY_STRIDE, &vertexStride);
		glGetPointerv(GL_VERTEX_ARRAY_POINTER, &vertexPointer);
		glGetIntegerv(GL_TEXTURE_COORD_ARRAY_SIZE, &texSize);
		glGetIntegerv(GL_TEXTURE_COORD_ARRAY_TYPE, &texType);
		glGetIntegerv(GL_TEXTURE_COORD_ARRAY_STRIDE, &texStride);
		glGetPointerv(GL_TEXTURE_COORD_ARRAY_POINTER, &texPointer);
		// GL's own stacks keep the caller's matrices. With identity in place, the corners given in
		// Draw are clip coordinates and the texture coordinates pass through unchanged.
		for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE})
		{
			glMatrixMode(mode);
			glPushMatrix();
			glLoadIdentity();
		}
	}

	void restore()
	{
		// Popped while unit 0 is still selected, since each unit has its own texture matrix stack.
		// The caller's matrix mode goes back only after the loop has finished changing it.
		for (GLenum mode : {GL_PROJECTION, GL_MODELVIEW, GL_TEXTURE})
		{
			glMatrixMode(mode);
			glPopMatrix();
		}
		glMatrixMode(static_cast<GLenum>(matrixMode));
		glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(arrayBuffer));
		glVertexPointer(vertexSize, static_cast<GLenum>(vertexType), vertexStride, vertexPointer);
		glTexCoordPointer(texSize, static_cast<GLenum>(texType), texStride, texPointer);
		glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLuint>(elementBuffer));
		for (int i = 0; i < 4; ++i)
			arrayOn[i] ? glEnableClientState(arrays[i]) : glDisableClientState(arrays[i]);
		for (int i = 0; i < 10; ++i)
			enabled[i] ? glEnable(enables[i]) : glDisable(enables[i]);
		glDepthMask(depthMask);
		glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
		glPixelStorei(GL_UNPACK_ALIGNMENT, unpack);
		glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, envMode);
		glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(texture));
		// The units go back after the per-unit state above, which would otherwise land in the
		// caller's unit instead of unit 0.
		glClientActiveTexture(static_cast<GLenum>(clientActiveTexture));
		glActiveTexture(static_cast<GLenum>(activeTexture));
		glColor4f(color[0], color[1], color[2], color[3]);
		glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
		glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
	}
};

// ES 1 common profile contexts begin their version text with these 12 characters, while ES 2 and
// later write "OpenGL ES " and a number. The text is null when no context is current, which counts
// as no.
bool movieScreenIsEs1()
{
	const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
	return version != nullptr && std::strncmp(version, "OpenGL ES-CM", 12) == 0;
}

// glClear obeys the scissor and the colour mask, so both are opened first or parts of the surface
// would keep their old colours. Callers save what this changes.
void movieScreenClearBlack(int width, int height)
{
	glViewport(0, 0, width, height);
	glDisable(GL_SCISSOR_TEST);
	glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
	glClearColor(0, 0, 0, 1);
	glClear(GL_COLOR_BUFFER_BIT);
}

} // namespace

HostMovieScreen& HostMovieScreen::Get()
{
	static HostMovieScreen screen;
	return screen;
}

bool HostMovieScreen::IsShowing() const { return HostMovieCenter::Get().ShownPlayer() != nullptr; }

// Compares the two shapes by cross-multiplying. A picture wider in shape than the surface takes
// the full width with bars above and below: 640 x 360 on 480 x 320 gives h = 270, y = 25.
// Otherwise it takes the full height: 480 x 320 on 1136 x 640 gives w = 960, x = 88.
void HostMovieScreen::Fit(int pictureWidth, int pictureHeight, int width, int height, int& x, int& y, int& w, int& h)
{
	x = y = 0;
	w = width;
	h = height;
	// An empty size answers the whole surface and keeps the divisions below away from zero.
	if (pictureWidth <= 0 || pictureHeight <= 0 || width <= 0 || height <= 0)
		return;
	if (static_cast<long long>(pictureWidth) * height > static_cast<long long>(pictureHeight) * width)
	{
		h = static_cast<int>(static_cast<long long>(width) * pictureHeight / pictureWidth);
		y = (height - h) / 2;
	}
	else
	{
		w = static_cast<int>(static_cast<long long>(height) * pictureWidth / pictureHeight);
		x = (width - w) / 2;
	}
}

void HostMovieScreen::Clear(int width, int height)
{
	if (width <= 0 || height <= 0)
		return;
	// Saves just what movieScreenClearBlack changes. SMovieGlState would not do here, as its
	// fixed-function queries do not exist in ES 2.
	GLint viewport[4];
	GLfloat clearColor[4];
	GLboolean colorMask[4];
	glGetIntegerv(GL_VIEWPORT, viewport);
	glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
	glGetBooleanv(GL_COLOR_WRITEMASK, colorMask);
	const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
	movieScreenClearBlack(width, height);
	scissor ? glEnable(GL_SCISSOR_TEST) : glDisable(GL_SCISSOR_TEST);
	glColorMask(colorMask[0], colorMask[1], colorMask[2], colorMask[3]);
	glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);
	glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
}

void HostMovieScreen::Draw(int width, int height)
{
	const HostMoviePlayer* player = HostMovieCenter::Get().ShownPlayer();
	if (player == nullptr || width <= 0 || height <= 0)
		return;
	const HostMovieDecoder* pictures = player->Pictures();
	if (pictures == nullptr || pictures->Rgba().empty() || !movieScreenIsEs1())
	{
		Clear(width, height);
		return;
	}
	SMovieGlState state;
	state.save();
	movieScreenClearBlack(width, height);

	const int pw = pictures->Width();
	const int ph = pictures->Height();
	const unsigned tw = movieTextureSide(pw);
	const unsigned th = movieTextureSide(ph);
	const void* context = eglGetCurrentContext();
	// A texture name means something only in its own context, so another context gets a new one.
	// The zero sizes cannot equal a texture side, which forces new storage below.
	if (mTexture == 0 || mUploadedFor != context)
	{
		glGenTextures(1, &mTexture);
		mUploadedFor = context;
		mUploadedSerial = 0;
		mTextureWidth = mTextureHeight = 0;
	}
	glBindTexture(GL_TEXTURE_2D, mTexture);
	glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
	if (mTextureWidth != tw || mTextureHeight != th)
	{
		// The picture covers one corner of the texture. Black in the rest keeps linear filtering
		// at the picture's edges from mixing in undefined memory.
		std::vector<std::uint8_t> black(static_cast<std::size_t>(tw) * th * 4, 0);
		glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(tw), static_cast<GLsizei>(th), 0, GL_RGBA, GL_UNSIGNED_BYTE, black.data());
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
		glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
		mTextureWidth = tw;
		mTextureHeight = th;
		// The new storage holds no picture yet, so the serial of the one uploaded before no longer
		// counts.
		mUploadedSerial = 0;
	}
	if (mUploadedSerial != pictures->PictureSerial())
	{
		glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, pictures->Rgba().data());
		mUploadedSerial = pictures->PictureSerial();
	}

	// A landscape movie on an upright surface is turned as the game's own view is: a point (x, y)
	// of the 480 x 320 view lies at (320 - y, x) of the surface, rows counted from the top.
	const bool turned = (pw > ph) != (width > height) && pw != ph && width != height;
	int x = 0, y = 0, w = 0, h = 0;
	if (turned)
	{
		// Fitted with the surface's sides exchanged, then mapped back. A 480 x 320 movie on a 640
		// x 1136 surface fits as x = 88, y = 0, w = 960, h = 640, which becomes a viewport at (0,
		// 88) of 640 x 960.
		Fit(pw, ph, height, width, x, y, w, h);
		glViewport(width - (y + h), height - (x + w), h, w);
	}
	else
	{
		Fit(pw, ph, width, height, x, y, w, h);
		// Fit's y is taken from the top, while GL counts a viewport from the bottom.
		glViewport(x, height - (y + h), w, h);
	}
	// The scissor test is not in this list because movieScreenClearBlack has already turned it
	// off.
	for (GLenum off : {GL_BLEND, GL_DEPTH_TEST, GL_CULL_FACE, GL_LIGHTING, GL_ALPHA_TEST, GL_FOG, GL_STENCIL_TEST, GL_COLOR_MATERIAL})
		glDisable(off);
	glEnable(GL_TEXTURE_2D);
	glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
	glColor4f(1, 1, 1, 1);
	// With a buffer bound, the pointers below would be read as offsets into it instead of
	// addresses of the local arrays.
	glBindBuffer(GL_ARRAY_BUFFER, 0);
	glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
	glDisableClientState(GL_COLOR_ARRAY);
	glDisableClientState(GL_NORMAL_ARRAY);
	glEnableClientState(GL_VERTEX_ARRAY);
	glEnableClientState(GL_TEXTURE_COORD_ARRAY);
	// Corners bottom-left, bottom-right, top-left, top-right of the surface; the picture's top row
	// is its first (GL's rows go up).
	const GLfloat u = static_cast<GLfloat>(pw) / static_cast<GLfloat>(tw);
	// The share of the texture the picture fills: 480 x 320 in 512 x 512 gives u = 0.9375 and v =
	// 0.625.
	const GLfloat v = static_cast<GLfloat>(ph) / static_cast<GLfloat>(th);
	const GLfloat corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
	const GLfloat upright[8] = {0, v, u, v, 0, 0, u, 0};
	// The picture's top-left (0, 0) goes to the surface's top-right corner and its bottom-right
	// (u, v) to the bottom-left, a quarter turn.
	const GLfloat sideways[8] = {u, v, u, 0, 0, v, 0, 0};
	const GLfloat* coords = turned ? sideways : upright;
	glVertexPointer(2, GL_FLOAT, 0, corners);
	glTexCoordPointer(2, GL_FLOAT, 0, coords);
	glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
	state.restore();
}

} // namespace host
