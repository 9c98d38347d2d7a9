// GL texture objects: binding through the unit caches and uploads with their unpack alignment.
#include <GLES/gl.h>

#include "fixtures/ImageFixtures.h"
#include "fixtures/LogCapture.h"
#include "lumora/video/CTextureManager.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
// The tests count and inspect the calls held by gl, so they check what is sent to GL and never
// read pixels back.
class GLTextureTest : public NoGLDriverTest
{
protected:
	// The names are set in the constructor because googletest runs it before SetUp, so they stand
	// before any driver start-up done there. One test makes a texture 3 wide, which is not a power
	// of two.
	GLTextureTest() { Extensions = "GL_OES_framebuffer_object GL_OES_texture_npot "; }

	// Gives null when the driver refuses the description; the size limit test depends on that, so
	// the lock is skipped in that case.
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
	// The first bind brings the upload with it. Doing it before clearCounts keeps those calls out
	// of the counts below.
	ASSERT_TRUE(Driver->setTexture(0, texture.get(), ETT_2D));
	gl.clearCounts();
	EXPECT_FALSE(Driver->setTexture(4, texture.get(), ETT_2D)) << "four units: 0 to 3";
	EXPECT_EQ(gl.total(), 0u);
	EXPECT_TRUE(Driver->setTexture(0, texture.get(), ETT_2D));
	EXPECT_EQ(gl.count("glBindTexture"), 0u) << "already bound";
	// The count of 1 after the next line covers both steps: unbinding sends no glBindTexture of
	// its own, but it must empty the unit's cache entry. If the entry stayed, the second
	// setTexture would be taken as already bound and the count would be 0.
	EXPECT_TRUE(Driver->setTexture(0, nullptr, ETT_2D));
	EXPECT_TRUE(Driver->setTexture(0, texture.get(), ETT_2D));
	EXPECT_EQ(gl.count("glBindTexture"), 1u) << "null, then the texture, binds it again";
}

TEST_F(GLTextureTest, RowsGoUpWithTheAlignmentTheirWidthAllows)
{
	gl.setRecording(true);
	// R8G8B8 takes 3 bytes a pixel, so the rows are 9, 6 and 12 bytes long. The largest alignment
	// of 1, 2 or 4 that divides them is 1, 2 and 4.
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
		// Cleared after make, so the single glTexImage2D counted below belongs to the bind on unit
		// 1 and not to making the texture.
		gl.clearCounts();
		ASSERT_TRUE(Driver->setTexture(1, texture.get(), ETT_2D));
		ASSERT_EQ(gl.count("glTexImage2D"), 1u);
		// The alignment in force at the upload: the last one set, or 4 (GL's own) when none was.
		double alignment = -1;
		// Later calls overwrite earlier ones, so the loop ends with the last alignment set; other
		// glPixelStorei parameters are passed over.
		for (const auto& call : gl.calls("glPixelStorei"))
			if (call.Args[0] == GL_UNPACK_ALIGNMENT)
				alignment = call.Args[1];
		// Sending no alignment is right only for the 4 wide texture, whose 12 byte rows suit GL's
		// initial value. For widths 3 and 2 this branch fails.
		if (alignment < 0)
			EXPECT_EQ(c.alignment, 4.0) << "no alignment was set";
		else
			EXPECT_EQ(alignment, c.alignment);
	}
}

TEST_F(GLTextureTest, DescriptionsTheGLCannotTakeAreRefusedOrMadeLinear)
{
	struct SCase
	{
		const char* name;
		E_TEXTURE_TYPE type;
		E_PIXEL_FORMAT format;
		E_TEXTURE_LAYOUT layout;
		std::int32_t width, height;
		bool made;
		const char* message;
	};
	// An unsupported layout is not refused as such: 64 x 64 is made as a linear texture with a
	// message. The power-of-two rule still holds for the swizzled request, so 60 x 64 gives no
	// texture at all.
	const SCase cases[] = {
		{"depth 3D", ETT_3D, DEPTH16, ETL_LINEAR, 16, 16, false, "formats can only be used with 2D textures"},
		{"swizzled 64 x 64", ETT_2D, R8G8B8A8, ETL_SWIZZLED, 64, 64, true, "layout not supported (will convert to linear)"},
		{"swizzled 60 x 64", ETT_2D, R8G8B8A8, ETL_SWIZZLED, 60, 64, false, "swizzled textures must have power-of-two size"},
	};
	Driver->addFeatures(EVDF_TEXTURE_3D); // to reach the format check
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		// A capture for each case keeps a message logged by an earlier row from satisfying a later
		// one.
		LogCapture log;
		STextureDesc desc;
		desc.Type = c.type;
		desc.Format = c.format;
		desc.Layout = c.layout;
		desc.Width = c.width;
		desc.Height = c.height;
		boost::intrusive_ptr<ITexture> texture = Driver->createTexture(c.name, desc);
		EXPECT_EQ(bool(texture), c.made);
		EXPECT_TRUE(log.contains(c.message)) << log.text();
		// A refused description has no layout to ask for, so only the converted case gets here.
		if (texture)
		{
			EXPECT_EQ(texture->getLayout(), ETL_LINEAR);
		}
	}
}

TEST_F(GLTextureTest, MappingAfterTheClientCopyWentReallocatesIt)
{
	auto texture = make(4, 4);
	ASSERT_TRUE(texture);
	// Passing true lets the client copy go once it is uploaded. The lock below then finds no
	// memory, and has to warn and still return a usable pointer.
	texture->bind(true);
	LogCapture log;
	EXPECT_NE(texture->lock(), nullptr);
	texture->unlock();
	EXPECT_TRUE(log.contains("reallocating client data", ELL_WARNING)) << log.text();
}

TEST_F(GLTextureTest, ATextureMadeOnItsFirstBindIsBoundBeforeItsPixelsGoUp)
{
	auto texture = make(4, 4);
	ASSERT_TRUE(texture);
	// Recording starts after make, so the list begins with what the first bind sends.
	gl.setRecording(true);
	// On the work unit, where new objects are made (the last unit).
	const unsigned workUnit = Driver->getTextureUnitCount() - 1;
	ASSERT_TRUE(Driver->setTexture(workUnit, texture.get(), ETT_2D));
	// glTexImage2D fills whatever is bound: the new object must be bound first.
	bool bound = false;
	for (const auto& call : gl.recorded())
	{
		if (std::string(call.name()) == "glBindTexture")
			bound = true;
		if (std::string(call.name()) == "glTexImage2D")
		{
			// The first upload settles the matter, hence the return. Running off the end of the
			// loop means nothing was uploaded, which must fail and not pass unnoticed.
			EXPECT_TRUE(bound);
			return;
		}
	}
	ADD_FAILURE() << "no upload";
}

namespace
{
//! A GL that names DXT1 and takes it.
class CompressedDxt1Test : public NoGLDriverTest
{
protected:
	CompressedDxt1Test() { Extensions = "GL_OES_framebuffer_object GL_EXT_texture_compression_dxt1 "; }
};
} // namespace

TEST_F(CompressedDxt1Test, ADxt1FileGoesUpInOneCompressedUpload)
{
	// Eight bytes are one DXT1 block, which covers 4 x 4 texels. The same 8 is expected below as
	// the image size of the upload.
	const image_fixtures::Bytes block = {0xE0, 0x07, 0, 0, 0, 0, 0, 0};
	Device.Files->add("dxt1.dds", image_fixtures::dds(image_fixtures::SDds(), block));
	gl.setRecording(true);
	gl.clearCounts();
	LogCapture log;
	boost::intrusive_ptr<ITexture> texture = Driver->getTextureManager()->getTexture("dxt1.dds");
	ASSERT_TRUE(texture) << log.text();
	EXPECT_EQ(texture->getPixelFormat(), COMPRESSED_RGBA_S3TC_DXT1);
	const auto uploads = gl.calls("glCompressedTexImage2D");
	ASSERT_EQ(uploads.size(), 1u);
	// In glCompressedTexImage2D argument 2 is the internal format and argument 6 the image size in
	// bytes.
	EXPECT_EQ(uploads[0].Args[2], 0x83F1) << "GL_COMPRESSED_RGBA_S3TC_DXT1_EXT";
	EXPECT_EQ(uploads[0].Args[6], 8.0) << "one block";
	// A plain upload here would mean that the block had been decoded first.
	EXPECT_EQ(gl.count("glTexImage2D"), 0u);
	EXPECT_FALSE(log.contains("not a supported texture pixel format")) << log.text();
}

TEST_F(CompressedDxt1Test, CompressedLevelZeroOnlyDataOfThreeLevelsFiltersNearestWithoutGeneration)
{
	STextureDesc desc;
	desc.Format = COMPRESSED_RGB_S3TC_DXT1;
	desc.Width = 4;
	desc.Height = 4;
	// A 4 x 4 texture with mipmaps has the levels 4 x 4, 2 x 2 and 1 x 1, hence the three levels
	// asserted below.
	desc.HasMipmaps = true;
	boost::intrusive_ptr<ITexture> texture = Driver->createTexture("level 0", desc);
	ASSERT_TRUE(texture);
	ASSERT_EQ(texture->getLevelCount(), 3);
	// One block is level 0 alone. DXT1 needs a whole block even for 2 x 2 and 1 x 1, so full data
	// would be 3 x 8 = 24 bytes.
	texture->setData(new std::uint8_t[8](), true, true);
	LogCapture log;
	gl.setRecording(true);
	gl.clearCounts();
	texture->bind();
	EXPECT_TRUE(log.contains("texture level 0: mipmap generation with compressed pixel format not supported; provide full data",
							 ELL_WARNING))
		<< log.text();
	EXPECT_TRUE(log.contains("texture level 0: mipmap filtering with level 0 only data and compressed pixel format not "
							 "supported; using Nearest instead",
							 ELL_ERROR))
		<< log.text();
	EXPECT_EQ(texture->getMinFilter(), ETFT_NEAREST);
	EXPECT_EQ(gl.count("glGenerateMipmapOES"), 0u);
	EXPECT_EQ(gl.count("glCompressedTexImage2D"), 1u) << "level 0 alone";
	// The getter shows only what the texture remembers; this loop makes sure that the nearest
	// filter was also sent to GL.
	bool nearest = false;
	for (const auto& call : gl.calls("glTexParameteri"))
		nearest |= call.Args[1] == GL_TEXTURE_MIN_FILTER && call.Args[2] == GL_NEAREST;
	EXPECT_TRUE(nearest);
}

TEST_F(GLTextureTest, TexturesLargerThanTheGLTakesAreRefused)
{
	// The limit changes after the fixture's SetUp, so the refusal below shows that it is looked up
	// when a texture is made.
	gl.Integers[GL_MAX_TEXTURE_SIZE] = 64;
	LogCapture log;
	// One side over the limit is enough: 128 is too wide although 64 fits. The limit itself is
	// allowed, as the 64 x 64 texture shows.
	EXPECT_FALSE(make(128, 64));
	EXPECT_TRUE(log.contains("128x64 is larger than the GL's largest texture (64)", ELL_ERROR)) << log.text();
	EXPECT_TRUE(make(64, 64));
}
