// GL texture objects: binding through the unit caches and uploads with their unpack alignment.
#include <GLES/gl.h>

#include "fixtures/LogCapture.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
class GLTextureTest : public NoGLDriverTest
{
protected:
	GLTextureTest() { Extensions = "GL_OES_framebuffer_object GL_OES_texture_npot "; }

	boost::intrusive_ptr<ITexture> make(std::int32_t width, std::int32_t height, E_PIXEL_FORMAT format = R8G8B8)
	{
		STextureDesc desc;
		desc.Format = format;
		desc.Width = width;
		desc.Height = height;
		boost::intrusive_ptr<ITexture> texture = Driver->createTexture("t", desc);
		if (texture)
		{
			// Pixels of its own: an upload sends them.
			texture->lock();
			texture->unlock();
		}
		return texture;
	}
};
} // namespace

TEST_F(GLTextureTest, BindingGoesThroughTheUnitCache)
{
	auto texture = make(4, 4);
	ASSERT_TRUE(texture);
	ASSERT_TRUE(Driver->setTexture(0, texture.get(), ETT_2D));
	gl.clearCounts();
	EXPECT_FALSE(Driver->setTexture(4, texture.get(), ETT_2D)) << "four units: 0 to 3";
	EXPECT_EQ(gl.total(), 0u);
	EXPECT_TRUE(Driver->setTexture(0, texture.get(), ETT_2D));
	EXPECT_EQ(gl.count("glBindTexture"), 0u) << "already bound";
	EXPECT_TRUE(Driver->setTexture(0, nullptr, ETT_2D));
	EXPECT_TRUE(Driver->setTexture(0, texture.get(), ETT_2D));
	EXPECT_EQ(gl.count("glBindTexture"), 1u) << "null, then the texture, binds it again";
}

TEST_F(GLTextureTest, RowsGoUpWithTheAlignmentTheirWidthAllows)
{
	gl.setRecording(true);
	const struct
	{
		std::int32_t width;
		double alignment;
	} cases[] = {{3, 1}, {2, 2}, {4, 4}};
	for (const auto& c : cases)
	{
		SCOPED_TRACE(c.width);
		auto texture = make(c.width, 2);
		ASSERT_TRUE(texture);
		gl.clearCounts();
		ASSERT_TRUE(Driver->setTexture(1, texture.get(), ETT_2D));
		ASSERT_EQ(gl.count("glTexImage2D"), 1u);
		// The alignment in force at the upload: the last one set, or 4 (GL's own) when none was.
		double alignment = -1;
		for (const auto& call : gl.calls("glPixelStorei"))
			if (call.Args[0] == GL_UNPACK_ALIGNMENT)
				alignment = call.Args[1];
		if (alignment < 0)
			EXPECT_EQ(c.alignment, 4.0) << "no alignment was set";
		else
			EXPECT_EQ(alignment, c.alignment);
	}
}
