/*
 * Checks where a buffer's bytes live, in CPU memory or in a GL buffer object, and that draws use
 * the newest copy. Most checks follow one path: a quad is put into a buffer, binding uploads it, a
 * draw covers part of a cleared target, and pixels inside and outside the quad are read back.
 * Binding can release the CPU copy, unbinding gives up the buffer object, and a failed upload
 * falls back to client memory. The harness counts GL calls and injects failures, so counts are
 * cleared just before the step under test.
 */
#include <cstring>

#include <GLES/gl.h>
#include <GLES/glext.h>

#include "fixtures/LogCapture.h"
#include "lumora_video/gl/GLDriverHarness.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
// A buffer of vertex positions for a quad over the pixel rectangle (strip order).
std::uint8_t* quadPositions(float left, float top, float right, float bottom)
{
	// Four vertices of three 4-byte floats make 48 bytes. The caller receives the array and must
	// hand it to a buffer that takes ownership or free it with delete[].
	auto* bytes = new std::uint8_t[48];
	const float p[12] = {left, top, -1, left, bottom, -1, right, top, -1, right, bottom, -1};
	std::memcpy(bytes, p, sizeof(p));
	return bytes;
}

GLint usageOf(GLuint name)
{
	// This leaves the buffer bound without the driver knowing, so its cached binding can be stale
	// until the shadow state is restored.
	glBindBuffer(GL_ARRAY_BUFFER, name);
	GLint usage = 0;
	glGetBufferParameteriv(GL_ARRAY_BUFFER, GL_BUFFER_USAGE, &usage);
	return usage;
}

std::uint32_t nameOf(const boost::intrusive_ptr<IBuffer>& b)
{
	// The cast is unchecked, so the buffer must come from a driver derived from the common GL
	// driver.
	return static_cast<CCommonGLDriverBase::CBufferBase*>(b.get())->getName();
}
} // namespace

// Supplies a white material, so a white pixel shows where the quad was drawn and a black one shows
// the cleared target.
class GLBufferTest : public GLDriverTest
{
protected:
	//! A position-only stream set over the buffer.
	boost::intrusive_ptr<CVertexStreams> over(const boost::intrusive_ptr<IBuffer>& buffer)
	{
		auto set = CVertexStreams::allocate(0);
		set->setupStreams(buffer, 1u << EVA_POSITION);
		set->setVertexCount(4);
		return set;
	}
	void drawQuadFrom(const boost::intrusive_ptr<IBuffer>& buffer)
	{
		// Clearing first keeps pixels of an earlier quad from passing as the result of this draw.
		clear();
		use(White);
		draw(over(buffer), strip(4));
	}
	void SetUp() override
	{
		GLDriverTest::SetUp();
		White = flat("white", SColor(0xFFFFFFFFu));
	}
	boost::intrusive_ptr<CMaterial> White;
};

TEST_F(GLBufferTest, AnEmptyBufferGetsANameAndStreamBuffersTheDynamicUsage)
{
	auto empty = Driver->createBuffer(EBT_VERTEX, EBU_STATIC, 0, nullptr, true);
	// Zero bytes and a null pointer are valid input: binding still succeeds and creates a buffer
	// object. The argument false keeps the CPU copy, while true releases it after the upload.
	EXPECT_TRUE(empty->bind(false));
	EXPECT_NE(nameOf(empty), 0u);
	EXPECT_TRUE(empty->hasFlag(EBUF_IN_DRIVER));

	auto stream = Driver->createBuffer(EBT_VERTEX, EBU_STREAM, 48, quadPositions(0, 0, 8, 8), true);
	ASSERT_TRUE(stream->bind(false));
	EXPECT_EQ(usageOf(nameOf(stream)), GL_DYNAMIC_DRAW) << "ES 1.1 has no stream usage";
	Driver->restoreShadowState(); // the test bound a buffer behind the driver
}

TEST_F(GLBufferTest, BindingWithReleaseDropsTheCopyAndUnbindingLeavesNothingToUpload)
{
	auto buffer = Driver->createBuffer(EBT_VERTEX, EBU_STATIC, 48, quadPositions(0, 0, 32, 32), true);
	ASSERT_TRUE(buffer->bind(true));
	EXPECT_EQ(buffer->getData(), nullptr);
	EXPECT_FALSE(buffer->hasFlag(EBUF_DIRTY));
	// The draw has to come before unbind, since after the release the buffer object holds the sole
	// copy of the positions.
	drawQuadFrom(buffer);
	EXPECT_TRUE(nearColor(pixel(16, 16), 255, 255, 255)) << "drawn from the buffer object";
	buffer->unbind();
	EXPECT_TRUE(buffer->hasFlag(EBUF_DIRTY));
	EXPECT_FALSE(buffer->hasFlag(EBUF_IN_DRIVER));
	EXPECT_EQ(buffer->getData(), nullptr) << "dirty with nothing to upload";
}

TEST_F(GLBufferTest, WriteMappingsGoWhereTheNewestCopyLives)
{
	// Without a CPU copy: through glMapBufferOES, and what was written draws.
	auto gpuOnly = Driver->createBuffer(EBT_VERTEX, EBU_DYNAMIC, 48, quadPositions(0, 0, 8, 8), true);
	ASSERT_TRUE(gpuOnly->bind(true));
	gl.clearCounts();
	void* mapped = gpuOnly->map(EBMA_WRITE_ONLY);
	ASSERT_NE(mapped, nullptr);
	EXPECT_EQ(gl.count("glMapBufferOES"), 1u);
	// Mapped memory is filled by copying, so this array stays with the test and can serve both
	// mappings.
	std::unique_ptr<std::uint8_t[]> positions(quadPositions(32, 32, 64, 64));
	std::memcpy(mapped, positions.get(), 48);
	gpuOnly->unmap();
	drawQuadFrom(gpuOnly);
	// The old quad covered (4, 4) and the new one covers (48, 48). White at the second and black
	// at the first show that the bytes were replaced.
	EXPECT_TRUE(nearColor(pixel(48, 48), 255, 255, 255));
	EXPECT_TRUE(nearColor(pixel(4, 4), 0, 0, 0));

	// With a CPU copy: the copy is written and becomes dirty, so losing the buffer object can
	// never bring older bytes back.
	auto kept = Driver->createBuffer(EBT_VERTEX, EBU_DYNAMIC, 48, quadPositions(0, 0, 8, 8), true);
	ASSERT_TRUE(kept->bind(false));
	gl.clearCounts();
	mapped = kept->map(EBMA_WRITE_ONLY);
	EXPECT_EQ(mapped, kept->getData());
	EXPECT_EQ(gl.count("glMapBufferOES"), 0u);
	std::memcpy(mapped, positions.get(), 48);
	kept->unmap();
	EXPECT_TRUE(kept->hasFlag(EBUF_DIRTY));
	// Dropping the buffer object forces the next draw to upload from the CPU copy, which would
	// show the old quad if the write had gone elsewhere.
	kept->unbind();
	drawQuadFrom(kept);
	EXPECT_TRUE(nearColor(pixel(48, 48), 255, 255, 255)) << "the written bytes were uploaded";
	EXPECT_TRUE(nearColor(pixel(4, 4), 0, 0, 0));
}

TEST_F(GLBufferTest, AFailedFillMakesAClientBufferForGood)
{
	auto buffer = Driver->createBuffer(EBT_VERTEX, EBU_STATIC, 48, quadPositions(0, 0, 32, 32), true);
	// Set after creation and before bind, because the upload that must fail happens inside bind.
	gl.FailBufferData = 1;
	EXPECT_FALSE(buffer->bind(false));
	EXPECT_EQ(buffer->getUsage(), EBU_CLIENT);
	EXPECT_EQ(nameOf(buffer), 0u);
	EXPECT_TRUE(buffer->hasFlag(EBUF_CLIENT_FALLBACK));
	buffer->unbind();
	EXPECT_TRUE(buffer->hasFlag(EBUF_CLIENT_FALLBACK)) << "the fall-back is not forgotten";
	drawQuadFrom(buffer);
	EXPECT_TRUE(nearColor(pixel(16, 16), 255, 255, 255));

	// A buffer GL gives no name is drawn from its CPU copy too.
	auto nameless = Driver->createBuffer(EBT_VERTEX, EBU_STATIC, 48, quadPositions(32, 32, 64, 64), true);
	// This buffer has not been bound yet, so its GL name is first requested during the draw below,
	// and that is where the failure strikes.
	gl.FailGenBuffers = 1;
	LogCapture log(ELL_WARNING);
	drawQuadFrom(nameless);
	EXPECT_TRUE(log.contains("Could not create a GL buffer object"));
	EXPECT_TRUE(nearColor(pixel(48, 48), 255, 255, 255));
	EXPECT_TRUE(nameless->hasFlag(EBUF_CLIENT_FALLBACK));
}

TEST_F(GLBufferTest, AClonesOwnsItsOwnEqualBytes)
{
	auto source = Driver->createBuffer(EBT_VERTEX, EBU_STATIC, 48, quadPositions(1, 2, 3, 4), true);
	auto clone = source->clone();
	ASSERT_TRUE(clone);
	EXPECT_NE(clone->getData(), source->getData());
	EXPECT_EQ(std::memcmp(clone->getData(), source->getData(), 48), 0);
	EXPECT_EQ(clone->getUsage(), EBU_STATIC);
	EXPECT_TRUE(clone->hasFlag(EBUF_OWNS_DATA));
	source.reset(); // each copy is freed once (the address sanitizer watches)
	// The second float is the top edge of the first vertex, 2 for the rectangle (1, 2, 3, 4).
	// Reading it after the source is gone would touch freed memory if the clone shared the bytes.
	EXPECT_EQ(static_cast<const float*>(clone->getData())[1], 2.0f);
}

TEST_F(NoGLDriverTest, DeletingTheCachedBindingForgetsItSoTheSameNameIsBoundAgain)
{
	auto first = Driver->createBuffer(EBT_VERTEX, EBU_STATIC, 48, quadPositions(0, 0, 8, 8), true);
	ASSERT_TRUE(first->bind(false));
	const std::uint32_t name = nameOf(first);
	EXPECT_EQ(Driver->getBoundBuffer(EBT_VERTEX), name);
	first.reset();
	// GL itself drops the binding of a deleted buffer. If the cache kept the old name, binding a
	// new buffer with that name would look redundant and be skipped, and its upload would have no
	// buffer to go to.
	EXPECT_EQ(Driver->getBoundBuffer(EBT_VERTEX), 0u);
	gl.NextName = name - 1; // the next buffer gets the freed name
	gl.setRecording(true);
	gl.clearCounts();
	auto second = Driver->createBuffer(EBT_VERTEX, EBU_STATIC, 48, quadPositions(0, 0, 32, 32), true);
	ASSERT_TRUE(second->bind(false));
	ASSERT_EQ(nameOf(second), name);
	const auto binds = gl.calls("glBindBuffer");
	ASSERT_EQ(binds.size(), 1u);
	// Argument 1 of glBindBuffer is the buffer name; recorded arguments are kept as doubles, hence
	// the cast.
	EXPECT_EQ(binds[0].Args[1], static_cast<double>(name));
}

TEST_F(GLBufferTest, RangesPastClientMemoryAreRefusedBeforeGLReadsThem)
{
	std::unique_ptr<std::uint8_t[]> positions(quadPositions(0, 0, 32, 32));
	// The last argument is false, so the buffer does not own the array and the test must keep it
	// alive through the draws.
	auto buffer = Driver->createBuffer(EBT_VERTEX, EBU_CLIENT, 48, positions.get(), false);
	std::uint16_t indices[4] = {0, 1, 2, 3};
	// Six bytes hold three 16-bit indices, while the case below asks for four.
	auto shortIndices = Driver->createBuffer(EBT_INDEX, EBU_CLIENT, 6, indices, false);
	auto outOfRange = Driver->createBuffer(EBT_INDEX, EBU_CLIENT, 8, indices, false);
	indices[3] = 9; // past the four vertices
	LogCapture log(ELL_ERROR);
	use(White);
	gl.clearCounts();
	struct SRangeCase
	{
		const char* name;
		CPrimitiveStream primitives;
	};
	// Each row breaks one limit. Five vertices need 60 bytes where 48 exist. The 32-bit row asks
	// for two indices, 8 bytes, which fit the buffer, so its refusal rests on the index type and
	// not on the size.
	const SRangeCase cases[] = {
		{"more vertices than the buffer holds", CPrimitiveStream(nullptr, 0, 5, 0, 5, EIT_NONE, EPT_TRIANGLE_STRIP)},
		{"indices past their buffer", CPrimitiveStream(shortIndices, 0, 4, 0, 4, EIT_16BIT, EPT_TRIANGLE_STRIP)},
		{"an index past the vertices", CPrimitiveStream(outOfRange, 0, 4, 0, 4, EIT_16BIT, EPT_TRIANGLE_STRIP)},
		{"a primitive type outside the enumeration",
		 CPrimitiveStream(nullptr, 0, 4, 0, 4, EIT_NONE, static_cast<E_PRIMITIVE_TYPE>(11))},
		{"an index type the driver cannot draw", CPrimitiveStream(outOfRange, 0, 2, 0, 4, EIT_32BIT, EPT_LINES)},
	};
	for (const SRangeCase& c : cases)
	{
		SCOPED_TRACE(c.name);
		log.clear();
		// The return value alone is not judged: draw may report success as long as no draw call
		// reached GL. The counters are not cleared between cases, so they must stay at zero
		// through the whole loop.
		EXPECT_FALSE(draw(over(buffer), c.primitives) && gl.count("glDrawArrays") + gl.count("glDrawElements") > 0);
		EXPECT_EQ(gl.count("glDrawArrays") + gl.count("glDrawElements"), 0u);
		EXPECT_GE(log.count(ELL_ERROR), 1u);
	}
}
