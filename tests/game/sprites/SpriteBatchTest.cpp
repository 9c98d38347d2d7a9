/*
 * Checks how ASprite sends a module either straight to the 2D driver or into the shared static
 * batch, and what then reaches the null driver. Two journals take part: draws() returns and
 * empties the 2D calls, while device.Driver->Draws holds the vertex stream draws and keeps growing
 * until it is cleared. The batch and its switch are global state, so the fixtures put them back
 * after each test.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "Data/ASprite/ASpriteBatch.h"
#include "game/sprites/SpriteSheetFixture.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/IBuffer.h"
#include "lumora/video/ITexture.h"

// The quad batch (its vertices, the switch that sends modules to it, the flush and a full buffer)
// and the transform of direct draws on a 960 x 640 target.
namespace spritesheettest
{
class SpriteBatchTest : public SpriteSheetTest
{
protected:
	SpriteBatchTest() : SpriteSheetTest(960, 640)
	{
		// The module is 32 x 16 at (16, 8) of a 64 x 64 image, so its u runs from 16/64 to 48/64
		// and its v from 8/64 to 24/64. The base class has already set the device, which the
		// sprite needs to read its sheet.
		BspriteWriter sheet;
		sheet.addModule({0, 16, 8, 32, 16});
		write("b", sheet);
		sprite = std::make_unique<ASprite>("b.bsprite");
		sprite->setHorizontalOffset(false);
	}
	// Runs before the sprite member and the device go away. The first test has already destroyed
	// the batch by then, so this call must also work on a null pointer.
	~SpriteBatchTest() override { ASpriteBatch::destroy(ASprite::s_batch); }

	//! Vertex v of the batch: x, y, z, u, v and the colour bytes.
	struct SVertex
	{
		float X, Y, Z, U, V;
		std::uint8_t Colour[4];
	};
	SVertex vertex(int v) const
	{
		const lumora::video::SVertexStream* position =
			ASprite::s_batch->getVertexStreams()->getStream(lumora::video::EVA_POSITION);
		lumora::video::CPrimitiveStream::SMapBuffer<const std::uint8_t> mapped(position->Buffer,
																				lumora::video::EBRMA_CPU);
		SVertex out{};
		if (mapped)
		{
			// The single copy of 20 bytes fills X to V, which relies on the five floats lying
			// together in this order; the colour follows at byte 20. When the buffer can't be
			// mapped, the vertex stays all zero.
			const std::uint8_t* at = mapped.get() + v * ASpriteBatch::kVertexSize;
			std::memcpy(&out.X, at, 20);
			std::memcpy(out.Colour, at + 20, 4);
		}
		return out;
	}
	std::unique_ptr<ASprite> sprite;
};

TEST_F(SpriteBatchTest, BatchedModulesBecomeSixVerticesAndOneTriangleList)
{
	ASprite::createBatch(sprite->getTexture());
	ASSERT_NE(ASprite::s_batch, nullptr);
	sprite->paintModule(0, 100, 50, 0);
	EXPECT_EQ(ASprite::s_batch->getVertexCount(), 0) << "without the switch the module is drawn directly";
	EXPECT_EQ(draws().size(), 1u);

	gUseDraw2dOptim = true;
	// Only the first entry has a value, yet all six vertices are expected to carry it: the first
	// colour tints the whole quad. Its low byte 0x10 comes first in the vertex and its high byte
	// 0x80 last.
	const lumora::video::SColor colours[4] = {lumora::video::SColor(0x80402010u), lumora::video::SColor(0u), lumora::video::SColor(0u), lumora::video::SColor(0u)};
	ASprite::s_colors = colours;
	sprite->paintModule(0, 100, 50, 0);
	// The pointer refers to a local array, and the next paint has to run without colours.
	ASprite::s_colors = nullptr;
	sprite->paintModule(0, 0, 0, ASprite::kFlipX);
	EXPECT_TRUE(draws().empty());
	ASSERT_EQ(ASprite::s_batch->getVertexCount(), 12);
	const float w = 1.0f / 64.0f;
	// (r, b), (r, t), (l, b), (l, b), (r, t), (l, t).
	const float corners[6][4] = {{132, 66, 48 * w, 24 * w}, {132, 50, 48 * w, 8 * w}, {100, 66, 16 * w, 24 * w},
								 {100, 66, 16 * w, 24 * w}, {132, 50, 48 * w, 8 * w}, {100, 50, 16 * w, 8 * w}};
	for (int v = 0; v < 6; ++v)
	{
		SCOPED_TRACE(v);
		const SVertex got = vertex(v);
		EXPECT_FLOAT_EQ(got.X, corners[v][0]);
		EXPECT_FLOAT_EQ(got.Y, corners[v][1]);
		EXPECT_FLOAT_EQ(got.Z, 0.0f);
		EXPECT_FLOAT_EQ(got.U, corners[v][2]);
		EXPECT_FLOAT_EQ(got.V, corners[v][3]);
		EXPECT_EQ(got.Colour[0], 0x10);
		EXPECT_EQ(got.Colour[3], 0x80);
	}
	EXPECT_FLOAT_EQ(vertex(6).U, 16 * w) << "mirrored: the right edge takes the source's left";
	EXPECT_EQ(vertex(6).Colour[1], 255) << "opaque white without colours";

	// Empties the stream journal so that the one draw expected below can only come from the flush.
	device.Driver->Draws.clear();
	ASprite::flushBatch();
	ASSERT_EQ(device.Driver->Draws.size(), 1u);
	EXPECT_EQ(device.Driver->Draws[0].Type, lumora::video::EPT_TRIANGLES);
	EXPECT_EQ(device.Driver->Draws[0].IndexType, lumora::video::EIT_NONE);
	EXPECT_EQ(device.Driver->Draws[0].VertexStart, 0u);
	EXPECT_EQ(device.Driver->Draws[0].VertexEnd, 12u);
	EXPECT_EQ(ASprite::s_batch->getVertexCount(), 12) << "the flush keeps the count";
	ASprite::clearBatch();
	EXPECT_EQ(ASprite::s_batch->getVertexCount(), 0);

	ASpriteBatch::destroy(ASprite::s_batch);
	EXPECT_EQ(ASprite::s_batch, nullptr);
}

TEST_F(SpriteBatchTest, AFullBufferIsDrawnAndStartedAgain)
{
	ASprite::createBatch(sprite->getTexture());
	gUseDraw2dOptim = true;
	// This many quads fill the buffer exactly. Filling it draws nothing yet; the next module finds
	// no room, so the full buffer is drawn and that module becomes the first six vertices of the
	// new run.
	constexpr int quads = ASpriteBatch::kMaxVertices / ASpriteBatch::kVerticesPerQuad;
	for (int q = 0; q < quads; ++q)
		sprite->paintModule(0, q, 0, 0);
	EXPECT_TRUE(device.Driver->Draws.empty());
	sprite->paintModule(0, 0, 0, 0);
	ASSERT_EQ(device.Driver->Draws.size(), 1u);
	EXPECT_EQ(device.Driver->Draws[0].VertexEnd, static_cast<std::uint32_t>(quads * 6));
	EXPECT_EQ(ASprite::s_batch->getVertexCount(), 6);
}

TEST_F(SpriteBatchTest, DirectDrawsScaleTheDesignSpaceThroughTheSpriteTransform)
{
	WriteSpriteTransform();
	sprite->paintModule(0, 10, 10, 0);
	ASSERT_FALSE(device.Driver->Worlds.empty());
	const lumora::core::CMatrix4<float>& world = device.Driver->Worlds.back();
	// The 960 x 640 target is twice the 480 x 320 design space, hence the 2s. The start-up offset
	// of -0.375 units becomes -0.375 * 2 = -0.75 in the translation, elements 12 and 13.
	const float expected[16] = {2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 1, 0, -0.75f, -0.75f, 0, 1};
	for (int i = 0; i < 16; ++i)
		EXPECT_FLOAT_EQ(world[i], expected[i]) << i;
	// Sprite scale 0.5 times the target's factor 2 gives 1 on the diagonal.
	ASprite::s_scale = 0.5f;
	gSpriteTransform = lumora::core::CMatrix4<float>();
	sprite->paintModule(0, 10, 10, 0);
	EXPECT_FLOAT_EQ(device.Driver->Worlds.back()[0], 1.0f);
	EXPECT_FLOAT_EQ(device.Driver->Worlds.back()[12], 0.0f) << "the identity adds no offset";
	const auto calls = draws();
	ASSERT_EQ(calls.size(), 2u);
	// The scale lives in the world matrix alone: the rectangle stays in design units, 10 + 32 = 42
	// and 10 + 16 = 26.
	EXPECT_EQ(calls[0].Destination, lumora::core::rect<std::int32_t>(10, 10, 42, 26));
}
} // namespace spritesheettest
