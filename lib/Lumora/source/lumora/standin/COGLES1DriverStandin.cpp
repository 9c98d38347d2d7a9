/*
 * Clears the screen and fills flat rectangles with fixed-function OpenGL ES calls, using the
 * screen size, clear colour and 2D draw counter kept by the base class. Rectangles belong between
 * beginScene2D() and endScene2D(), which set up the pixel projection and blending they rely on.
 * Those two must be paired, because they push and pop both matrix stacks.
 */
#include "lumora/standin/COGLES1DriverStandin.h"

#include <algorithm>

#include <GLES/gl.h>

namespace lumora
{
namespace video
{

COGLES1DriverStandin::COGLES1DriverStandin(const core::dimension2d<std::int32_t>& screenSize, bool stencil)
	: CNullDriverStandin(screenSize), Stencil(stencil)
{
}

void COGLES1DriverStandin::beginScene()
{
	CNullDriverStandin::beginScene();
	glViewport(0, 0, ScreenSize.Width, ScreenSize.Height);
}

void COGLES1DriverStandin::clearBuffers(std::uint32_t mask)
{
	GLbitfield bits = 0;
	if (mask & ECB_COLOR)
	{
		glClearColor(ClearColor.getRed() / 255.0f, ClearColor.getGreen() / 255.0f, ClearColor.getBlue() / 255.0f,
					 ClearColor.getAlpha() / 255.0f);
		bits |= GL_COLOR_BUFFER_BIT;
	}
	if (mask & ECB_DEPTH)
		bits |= GL_DEPTH_BUFFER_BIT;
	// A stencil clear is dropped unless the constructor's stencil flag was set.
	if ((mask & ECB_STENCIL) && Stencil)
		bits |= GL_STENCIL_BUFFER_BIT;
	if (bits != 0)
		glClear(bits);
}

void COGLES1DriverStandin::beginScene2D()
{
	glMatrixMode(GL_PROJECTION);
	glPushMatrix();
	glLoadIdentity();
	// Height is passed as bottom and 0 as top, so y grows downwards: on a 480-pixel screen y = 0
	// maps to +1 and y = 480 to -1.
	glOrthof(0.0f, static_cast<float>(ScreenSize.Width), static_cast<float>(ScreenSize.Height), 0.0f, -1.0f, 1.0f);
	glMatrixMode(GL_MODELVIEW);
	glPushMatrix();
	glLoadIdentity();
	glDisable(GL_DEPTH_TEST);
	glDisable(GL_TEXTURE_2D);
	glEnable(GL_BLEND);
	glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

void COGLES1DriverStandin::endScene2D()
{
	glDisable(GL_BLEND);
	glMatrixMode(GL_MODELVIEW);
	glPopMatrix();
	glMatrixMode(GL_PROJECTION);
	glPopMatrix();
	glMatrixMode(GL_MODELVIEW);
}

void COGLES1DriverStandin::endScene()
{
	glFlush();
}

void COGLES1DriverStandin::fillRectangle(SColor color, const core::rect<std::int32_t>& rectangle,
										 const core::rect<std::int32_t>* clip)
{
	std::int32_t left = rectangle.UpperLeftCorner.X, top = rectangle.UpperLeftCorner.Y;
	std::int32_t right = rectangle.LowerRightCorner.X, bottom = rectangle.LowerRightCorner.Y;
	if (clip != nullptr)
	{
		left = std::max(left, clip->UpperLeftCorner.X);
		top = std::max(top, clip->UpperLeftCorner.Y);
		right = std::min(right, clip->LowerRightCorner.X);
		bottom = std::min(bottom, clip->LowerRightCorner.Y);
	}
	// A clip that misses the rectangle ends here, uncounted: x 0 to 10 clipped to 20 to 30 gives
	// left 20, right 10.
	if (right <= left || bottom <= top)
		return;

	// Strip order, not rim order: the two triangles share the diagonal from top right to bottom
	// left.
	const GLfloat vertices[8] = {static_cast<GLfloat>(left),  static_cast<GLfloat>(top),
								 static_cast<GLfloat>(right), static_cast<GLfloat>(top),
								 static_cast<GLfloat>(left),  static_cast<GLfloat>(bottom),
								 static_cast<GLfloat>(right), static_cast<GLfloat>(bottom)};
	glColor4ub(static_cast<GLubyte>(color.getRed()), static_cast<GLubyte>(color.getGreen()),
			   static_cast<GLubyte>(color.getBlue()), static_cast<GLubyte>(color.getAlpha()));
	glEnableClientState(GL_VERTEX_ARRAY);
	glVertexPointer(2, GL_FLOAT, 0, vertices);
	glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
	glDisableClientState(GL_VERTEX_ARRAY);
	count2DDraw();
}

} // namespace video
} // namespace lumora
