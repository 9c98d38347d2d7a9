/*
 * Textures are made directly on a null driver, without a manager, to check the layout of their
 * client data and the state kept in their flags. A small subclass opens the protected flags and
 * the address calculation, so a test can play the driver's part without a real upload. The layout
 * tests compare offsets worked out by hand; the others follow the dirty, ownership and map state
 * through map, lock, setData and bind. A successful map or lock is paired with an unmap or unlock,
 * since an open map blocks other levels.
 */
#include <gtest/gtest.h>

#include <vector>

#include "lumora_video/driver/HeadlessDevice.h"
#include "lumora/video/ITexture.h"

using namespace lumora;
using namespace lumora::video;

namespace
{
// The driver side of a texture as a test sets it: whether the driver holds a copy.
class TestTexture : public CNullDriver::CTexture
{
public:
	using CTexture::CTexture;
	// Changes the one bit and leaves the other state alone. No bind takes place, so the dirty
	// flags stay as they were, which the setData test depends on.
	void setHeldByDriver(bool held)
	{
		StateFlags = held ? (StateFlags | ESF_IN_DRIVER) : (StateFlags & ~ESF_IN_DRIVER);
	}
	// Clears the level bits as well as the data bit, giving a texture that looks fully uploaded.
	void clearDirty() { DirtyFlags = 0; }
	// Gives the address without opening a map, so the nesting count does not change.
	std::uint8_t* address(std::uint32_t face, std::uint32_t level) const { return getLevelAddress(face, level); }
};

// Sets only what the tests vary; the remaining fields keep the defaults of STextureDesc.
STextureDesc make(E_TEXTURE_TYPE type, int w, int h, bool mipmaps, E_PIXEL_FORMAT format = R8G8B8A8)
{
	STextureDesc d;
	d.Type = type;
	d.Format = format;
	d.Width = w;
	d.Height = h;
	d.HasMipmaps = mipmaps;
	return d;
}

// The driver takes the device's address, so the device is declared first: it is built before the
// driver and destroyed after it. Each test gets a new pair.
struct TextureFixture : ::testing::Test
{
	HeadlessDevice device;
	CNullDriver driver{&device};
};
} // namespace

TEST_F(TextureFixture, MipChainOffsetsFollowTheLevelSizes)
{
	boost::intrusive_ptr<TestTexture> t = new TestTexture("t", &driver, make(ETT_2D, 64, 32, true));
	ASSERT_EQ(t->getLevelCount(), 7);
	// At 4 bytes per pixel, 64 x 32 takes 8192 bytes, 32 x 16 takes 2048, 16 x 8 takes 512, and so
	// on to 4 bytes for 1 x 1. A side that reaches 1 stays there (2 x 1, then 1 x 1). The eighth
	// entry is the end of the chain, so offset 7 is valid although level 7 is not.
	const std::vector<std::uint32_t> expected = {0, 8192, 10240, 10752, 10880, 10912, 10920, 10924};
	for (std::uint32_t i = 0; i < expected.size(); ++i)
		EXPECT_EQ(t->getLevelOffset(i), expected[i]) << "level " << i;
	EXPECT_EQ(t->getDescWord() & 0x3F000u, 0xB000u) << "linear-mipmap-nearest minifying, linear magnifying";
	EXPECT_EQ(t->getDirtyFlags(), 0x1FFD);
	EXPECT_EQ(t->getMaxLevel(), 6.0f);
	for (std::uint32_t level = 0; level < 7; ++level)
		EXPECT_TRUE(t->isLevelDirty(0, level));

	boost::intrusive_ptr<TestTexture> plain = new TestTexture("p", &driver, make(ETT_2D, 64, 32, false));
	EXPECT_EQ(plain->getLevelCount(), 1);
	// Without mipmaps the filter bits lose 0x2000 against the 0xB000 above; the rest is the same.
	EXPECT_EQ(plain->getDescWord() & 0x3F000u, 0x9000u);
	EXPECT_EQ(plain->getPixelFormat(), R8G8B8A8);
}

TEST_F(TextureFixture, CubeFacesStartOn128ByteBoundaries)
{
	// L8 10 x 10: a 100-byte chain per face.
	boost::intrusive_ptr<TestTexture> cube = new TestTexture("c", &driver, make(ETT_CUBE_MAP, 10, 10, false, L8));
	EXPECT_EQ(cube->getLevelOffset(1), 100u);
	// Each face but the last is padded from 100 to 128 bytes: 5 * 128 + 100 = 740. The last has no
	// padding behind it.
	EXPECT_EQ(cube->getClientDataSize(), 740u);
	std::uint8_t* face0 = static_cast<std::uint8_t*>(cube->map(EBMA_CPU_WRITE, ETCMF_POSITIVE_X, 0));
	ASSERT_NE(face0, nullptr);
	cube->unmap();
	EXPECT_EQ(cube->address(1, 0) - face0, 128);
	EXPECT_EQ(cube->address(5, 0) - face0, 640);
}

// A map of the level already open returns the same pointer and raises the count; a map of another
// level returns null until the count is back at 0.
TEST_F(TextureFixture, NestedMapsOfOneLevelShareItAndOtherLevelsWait)
{
	boost::intrusive_ptr<TestTexture> t = new TestTexture("t", &driver, make(ETT_2D, 64, 32, true));
	void* first = t->map(EBMA_CPU_WRITE, ETCMF_POSITIVE_X, 1);
	ASSERT_NE(first, nullptr);
	// Level 1 starts after the 64 * 32 * 4 bytes of level 0.
	EXPECT_EQ(static_cast<std::uint8_t*>(first) - static_cast<std::uint8_t*>(t->getData()), 8192);
	EXPECT_EQ(t->map(EBMA_CPU_WRITE, ETCMF_POSITIVE_X, 1), first);
	EXPECT_EQ(t->getMapNesting(), 2u);
	EXPECT_EQ(t->map(EBMA_CPU_WRITE, ETCMF_POSITIVE_X, 2), nullptr);
	// The refused map did not count, so it must not be matched by an unmap.
	EXPECT_EQ(t->getMapNesting(), 2u);
	t->unmap();
	EXPECT_EQ(t->getMapNesting(), 1u);
	t->unmap();
	EXPECT_EQ(t->getMapState(), 0);
	EXPECT_NE(t->map(EBMA_CPU_WRITE, ETCMF_POSITIVE_X, 2), nullptr) << "free again after the last unmap";
	t->unmap();
	EXPECT_EQ(t->map(EBMA_CPU_WRITE, ETCMF_POSITIVE_X, 7), nullptr) << "no level 7";
	EXPECT_EQ(t->map(EBMA_CPU_WRITE, ETCMF_NEGATIVE_X, 0), nullptr) << "a 2D texture has one face";
}

TEST_F(TextureFixture, LockMapsTheWholeDataWithAccessFive)
{
	boost::intrusive_ptr<TestTexture> t = new TestTexture("t", &driver, make(ETT_2D, 8, 8, false));
	void* pixels = t->lock();
	ASSERT_EQ(pixels, t->getData());
	// The access value sits above the low five bits: 5 * 32 + 1 = 161.
	EXPECT_EQ(t->getMapState(), (5 << 5) | 1);
	EXPECT_TRUE(t->getStateFlags() & ITexture::ESF_MAPPED_ALL);
	t->unlock();
	EXPECT_FALSE(t->getStateFlags() & ITexture::ESF_MAPPED_ALL);
	// The texture made this memory itself, and unlocking does not give up its ownership.
	EXPECT_TRUE(t->getStateFlags() & ITexture::ESF_OWNS_DATA);
}

// Real data set the dirty bit. Null data clear it when the driver holds a copy, and otherwise
// leave it alone; t starts with the bit clear and u with it set, to show that both values survive.
TEST_F(TextureFixture, SetDataMarksLevelsAndANullDataKeepsTheDriverCopyCurrent)
{
	boost::intrusive_ptr<TestTexture> t = new TestTexture("t", &driver, make(ETT_2D, 16, 16, true));
	t->clearDirty();
	t->setData(nullptr, true, false);
	EXPECT_EQ(t->getDirtyFlags() & ITexture::EDF_DATA, 0) << "not held: the bit stays as it was (clear)";

	std::vector<std::uint8_t> pixels(t->getClientDataSize());
	// The second argument is false, so the vector stays the owner and the texture must not free
	// it.
	t->setData(pixels.data(), false, false);
	EXPECT_TRUE(t->getDirtyFlags() & ITexture::EDF_DATA);
	EXPECT_FALSE(t->getStateFlags() & ITexture::ESF_OWNS_DATA);

	t->setHeldByDriver(true);
	t->setData(nullptr, true, false);
	EXPECT_EQ(t->getDirtyFlags() & ITexture::EDF_DATA, 0) << "held: the driver copy is current";

	boost::intrusive_ptr<TestTexture> u = new TestTexture("u", &driver, make(ETT_2D, 16, 16, true));
	u->setData(nullptr, true, false);
	EXPECT_TRUE(u->getDirtyFlags() & ITexture::EDF_DATA) << "not held: the bit stays as it was (set)";
}

TEST_F(TextureFixture, LevelZeroOnlyCubeMapsAddressEachFacesFirstLevel)
{
	boost::intrusive_ptr<TestTexture> cube = new TestTexture("c", &driver, make(ETT_CUBE_MAP, 16, 16, true, L8));
	// Six faces of 16 x 16 single bytes with no lower levels between them. With full chains a face
	// would take 341 bytes, padded to 384, and face 2 would start at 768 instead of 512.
	std::vector<std::uint8_t> faces(6 * 256);
	cube->setData(faces.data(), false, true);
	EXPECT_TRUE(cube->getStateFlags() & ITexture::ESF_LEVEL0_ONLY);
	// Level 3 is asked for, but only level 0 has client data, so the address is that of the face's
	// first level.
	void* face2 = cube->map(EBMA_CPU_WRITE, ETCMF_POSITIVE_Y, 3);
	EXPECT_EQ(face2, faces.data() + 2 * 256);
	cube->unmap();
	EXPECT_TRUE(cube->isLevelDirty(2, 0));
	EXPECT_FALSE(cube->isLevelDirty(2, 1)) << "the driver makes the other levels";
}

TEST_F(TextureFixture, NullDriverBindTakesTheDataButKeepsTheClientCopy)
{
	boost::intrusive_ptr<ITexture> t = driver.createTexture("t", make(ETT_2D, 8, 8, false));
	ASSERT_TRUE(t);
	void* pixels = t->lock();
	t->unlock();
	t->bind();
	// The bind counts as an upload, so the two lowest dirty bits are clear, while the pointer from
	// before the bind stays good.
	EXPECT_EQ(t->getDirtyFlags() & 0x3, 0);
	EXPECT_EQ(t->getData(), pixels);
	// Made by the driver and not registered with a manager, so no id was given out.
	EXPECT_EQ(t->getId(), 0xFFFF);
}
