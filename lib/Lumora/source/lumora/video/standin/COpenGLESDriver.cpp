/*
 * Issues OpenGL ES 1.1 calls for the viewport, clearing and flat-coloured 2D rectangles, on top of
 * CNullDriver, whose own scene calls run first. The calls need a current GL context. beginScene2D
 * pushes both matrices and endScene2D pops them, so the two must be paired, with rectangles drawn
 * in between in pixels from the top left.
 */
#include "lumora/video/COpenGLESDriver.h"

#include <algorithm>

#include <GLES/gl.h>

namespace lumora
{
namespace video
{

COpenGLESDriver::COpenGLESDriver(IDevice* device, bool stencil) : CNullDriver(device), Stencil(stencil)
{
	Name = "OpenGL|ES 1.1 stand-in";
	Information = "";
}

bool COpenGLESDriver::beginScene()
{
	CNullDriver::beginScene();
	// The framebuffer keeps the device's axes: its size is the screen's, unrotated.
	core::rect<int> device(0, 0, getCurrentRenderTargetSize().Width, getCurrentRenderTargetSize().Height);
	screen2Device(device);
	glViewport(0, 0, device.getWidth(), device.getHeight());
	return true;
}

void COpenGLESDriver::clearBuffers(int mask)
{
	GLbitfield bits = 0;
	if (mask & ECB_COLOR)
	{
		// GL takes channels from 0 to 1, so 255 becomes 1.0.
		glClearColor(ClearColor.getRed() / 255.0f, ClearColor.getGreen() / 255.0f, ClearColor.getBlue() / 255.0f,
					 ClearColor.getAlpha() / 255.0f);
		bits |= GL_COLOR_BUFFER_BIT;
	}
	if (mask & ECB_DEPTH)
		bits |= GL_DEPTH_BUFFER_BIT;
	// A stencil request is dropped when the driver was created without one.
	if ((mask & ECB_STENCIL) && Stencil)
		bits |= GL_STENCIL_BUFFER_BIT;
	if (bits != 0)
		glClear(bits);
}

bool COpenGLESDriver::beginScene2D()
{
	const core::dimension2d<int> size = getCurrentRenderTargetSize();
	const float w = static_cast<float>(size.Width), h = static_cast<float>(size.Height);
	// Pixel projection: x 0..w to -1..1, y 0..h to 1..-1, then rotated for the orientation.
	core::CMatrix4<float> ortho;
	ortho.makeIdentity();
	// A zero size gives scale 0 instead of a division by zero. For w = 800, x = 600 maps to 600 x
	// 0.0025 - 1 = 0.5.
	ortho[0] = w != 0 ? 2.0f / w : 0.0f;
	ortho[5] = h != 0 ? -2.0f / h : 0.0f;
	ortho[10] = -1.0f;
	ortho[12] = -1.0f;
	ortho[13] = 1.0f;
	// The elements were written one by one, so the flag is cleared by hand; code testing it would
	// otherwise take the matrix for an identity.
	ortho.setIdentityFlag(false);
	fixUpProjectionMatrixOrientation(ortho);

	glMatrixMode(GL_PROJECTION);
	glPushMatrix();
	glLoadMatrixf(ortho.pointer());
	glMatrixMode(GL_MODELVIEW);
	glPushMatrix();
	glLoadIdentity();
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_TEXTURE_2D);
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
	return true;
}

bool COpenGLESDriver::endScene2D()
{
	glDisable(GL_BLEND);
	glMatrixMode(GL_MODELVIEW);
	glPopMatrix();
	glMatrixMode(GL_PROJECTION);
	glPopMatrix();
	glMatrixMode(GL_MODELVIEW);
	return true;
}

bool COpenGLESDriver::endScene()
{
	CNullDriver::endScene();
	// Submits the queued commands without waiting for them or presenting the frame.
	glFlush();
	return true;
}

void COpenGLESDriver::draw2DRectangle(const core::rect<int>& dest, const core::rect<int>& source,
										   const SColor* colors, const core::rect<int>* clip)
{
	std::int32_t left = dest.UpperLeftCorner.X, top = dest.UpperLeftCorner.Y;
	std::int32_t right = dest.LowerRightCorner.X, bottom = dest.LowerRightCorner.Y;
	if (clip != nullptr)
	{
		// Intersects the two rectangles: left 0 to 100 clipped by 40 to 200 leaves 40 to 100.
		left = std::max(left, clip->UpperLeftCorner.X);
		top = std::max(top, clip->UpperLeftCorner.Y);
		right = std::min(right, clip->LowerRightCorner.X);
		bottom = std::min(bottom, clip->LowerRightCorner.Y);
	}
	if (right <= left || bottom <= top)
		return;

	// Only the first colour is used, and null means opaque white.
	const SColor color = colors != nullptr ? colors[0] : SColor(0xFFFFFFFFu);
	const GLfloat vertices[8] = {static_cast<GLfloat>(left),  static_cast<GLfloat>(top),
								 static_cast<GLfloat>(right), static_cast<GLfloat>(top),
								 static_cast<GLfloat>(left),  static_cast<GLfloat>(bottom),
								 static_cast<GLfloat>(right), static_cast<GLfloat>(bottom)};
	glColor4ub(static_cast<GLubyte>(color.getRed()), static_cast<GLubyte>(color.getGreen()),
			   static_cast<GLubyte>(color.getBlue()), static_cast<GLubyte>(color.getAlpha()));
	glEnableClientState(GL_VERTEX_ARRAY);
	// GL reads this local array during glDrawArrays. No buffer may be bound to GL_ARRAY_BUFFER, or
	// the pointer would be taken as an offset into it.
	glVertexPointer(2, GL_FLOAT, 0, vertices);
	glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
	glDisableClientState(GL_VERTEX_ARRAY);
	++DrawCalls2D;
}

} // namespace video
} // namespace lumora
