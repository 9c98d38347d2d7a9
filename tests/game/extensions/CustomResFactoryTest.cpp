/*
 * Loads small containers that name images and checks which texture the game's resource hook
 * answers for each. NotingResFactory passes every request on to CCustomResFactory and keeps the
 * answer, so a test can look it up by the name the container used, even when a variant file was
 * read. Numbered atlas images are expected to become pages of the CStreamTextureManager singleton,
 * other images plain textures with the bias from texLODBias. The fixture saves and restores the
 * globals and empties the singleton around each test.
 */
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Game/LumoraExtensions/CCustomResFactory.h"
#include "Game/LumoraExtensions/CStreamTexture.h"
#include "Game/LumoraExtensions/CStreamTextureManager.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "fixtures/AtlasPageWriter.h"
#include "fixtures/ImageFixtures.h"
#include "fixtures/LogCapture.h"
#include "lumora/collada/CResFile.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "resFile.h"

using namespace lumora;

namespace
{
//! The game's hook, noting what it answered for each image.
class NotingResFactory : public CCustomResFactory
{
public:
	boost::intrusive_ptr<video::ITexture> getTexture(collada::CResFile* file, const core::stringc& directory,
													 io::IReadFile* readFile, video::CTextureManager* textures,
													 collada::SImage* image) override
	{
		boost::intrusive_ptr<video::ITexture> texture = CCustomResFactory::getTexture(file, directory, readFile, textures, image);
		Answers.emplace_back(res::File::string(image->FileName), texture);
		return texture;
	}
	// Returns null both for an image that was never asked for and for one answered with null, so a
	// test for a missing image has to look at Answers itself. The pointer is borrowed from Answers
	// and may die when that is cleared.
	video::ITexture* answerFor(const std::string& name) const
	{
		for (const auto& [image, texture] : Answers)
			if (image == name)
				return texture.get();
		return nullptr;
	}
	// These references keep the textures alive past the load.
	std::vector<std::pair<std::string, boost::intrusive_ptr<video::ITexture>>> Answers;
};

struct CustomResFactoryTest : ::testing::Test
{
	CustomResFactoryTest() : device(new ColladaDevice(dir))
	{
		saved = gPerformanceProfile;
		savedBias = texLODBias;
		device->manager().setResFactory(&hook);
		// The manager is a singleton, so pages left by an earlier test would spoil the page
		// counts.
		CStreamTextureManager::getInstance()->clearTextures();
	}
	~CustomResFactoryTest() override
	{
		CStreamTextureManager::getInstance()->clearTextures();
		// hook is a member and would outlive the destructor body; its texture references have to
		// go before the device does.
		hook.Answers.clear();
		device->drop();
		gPerformanceProfile = saved;
		texLODBias = savedBias;
	}
	void put(const std::string& name, const std::vector<std::uint8_t>& bytes)
	{
		std::ofstream(dir.file(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
															   static_cast<std::streamsize>(bytes.size()));
	}
	// 2 x 2 pixels of 4 bytes make the 16 bytes of data.
	static std::vector<std::uint8_t> smallTga() { return image_fixtures::tga(2, 2, 2, 32, 0x28, std::vector<std::uint8_t>(16, 200)); }
	//! Loads a container of one image per name.
	collada::CResFile* load(const std::vector<std::string>& names)
	{
		// Ids count up as img0, img1 and so on, so the same file name could be listed twice.
		const std::string bytes = writeContainer([&](ContainerWriter&, ColladaWriter& c) {
			int id = 0;
			for (const std::string& name : names)
				c.addImage({"img" + std::to_string(id++), name, 0});
		});
		EXPECT_TRUE(dir.write("scene.bdae", bytes));
		return device->manager().get("scene.bdae", true);
	}
	video::CTextureManager& textures() { return *device->getVideoDriver()->getTextureManager(); }

	TempDir dir;
	ColladaDevice* device;
	NotingResFactory hook;
	PerformanceProfile saved;
	float savedBias = -2.0f;
};
} // namespace

TEST_F(CustomResFactoryTest, AtlasImagesBecomeStreamedPagesOnTheirChosenVariant)
{
	gPerformanceProfile.highResolutionFiles = false; // "_lo" variants
	put("atlas3.tga", atlas_pages::flatPage(false));
	// The two pages are written with different flags, so the pixel format below tells which file
	// was read.
	put("atlas3_lo.tga", atlas_pages::flatPage(true));
	// Has "atlas" in its name but no page number, and must stay an ordinary texture.
	put("Bitmaptexture_atlas.tga", smallTga());
	ASSERT_NE(load({"atlas3.tga", "Bitmaptexture_atlas.tga"}), nullptr);

	const std::vector<CStreamTexture*>& pages = CStreamTextureManager::getInstance()->getTextures();
	ASSERT_EQ(pages.size(), 1u);
	CStreamTexture& page = *pages[0];
	// "atlas3_lo.tga" is 13 characters long; the folder before it changes from run to run.
	EXPECT_EQ(page.getDayPath().substr(page.getDayPath().size() - 13), "atlas3_lo.tga");
	EXPECT_EQ(page.getPixelFormat(), video::COMPRESSED_RGBA_PVRTC_4BPP) << "the variant's file was read";
	EXPECT_EQ(page.getPageNumber(), 3);
	EXPECT_EQ(hook.answerFor("atlas3.tga"), page.getPlaceholder());
	EXPECT_EQ(textures().getId("atlas3_lo.tga"), page.getPlaceholder()->getId());

	video::ITexture* plain = hook.answerFor("Bitmaptexture_atlas.tga");
	ASSERT_NE(plain, nullptr);
	EXPECT_EQ(plain->getWidth(), 2u);
}

TEST_F(CustomResFactoryTest, OrdinaryTexturesGetTheGamesLevelOfDetailBias)
{
	gPerformanceProfile.highResolutionFiles = true; // "_hi" variants
	put("wall.tga", smallTga());
	put("car_a.tga", smallTga());
	// 4 x 4 against the plain file's 2 x 2, so the width shows which one was loaded.
	put("car_a_hi.tga", image_fixtures::tga(2, 4, 4, 32, 0x28, std::vector<std::uint8_t>(64, 90)));
	put("sign.tga", smallTga());
	ASSERT_NE(load({"wall.tga", "car_a.tga"}), nullptr);

	video::ITexture* wall = hook.answerFor("wall.tga");
	ASSERT_NE(wall, nullptr);
	// The test has not set texLODBias yet: this relies on its starting value of -2.0.
	EXPECT_FLOAT_EQ(wall->getLODBias(), -2.0f);
	EXPECT_NE(wall->getDirtyFlags() & video::ITexture::EDF_LOD_BIAS, 0);
	video::ITexture* car = hook.answerFor("car_a.tga");
	ASSERT_NE(car, nullptr);
	EXPECT_EQ(car->getWidth(), 4u) << "the variant was loaded";
	EXPECT_FLOAT_EQ(car->getLODBias(), -2.0f);
	EXPECT_TRUE(CStreamTextureManager::getInstance()->getTextures().empty());

	// The bias is read when a texture is loaded, so the new value is tested on sign.tga, which no
	// container has named so far.
	texLODBias = -0.5f;
	hook.Answers.clear();
	ASSERT_TRUE(dir.write("other.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& c) {
							  c.addImage({"img", "sign.tga", 0});
						  })));
	ASSERT_NE(device->manager().get("other.bdae", true), nullptr);
	ASSERT_NE(hook.answerFor("sign.tga"), nullptr);
	EXPECT_FLOAT_EQ(hook.answerFor("sign.tga")->getLODBias(), -0.5f);

	// A missing image gives null and no bias is set anywhere.
	hook.Answers.clear();
	LogCapture log(ELL_WARNING);
	ASSERT_TRUE(dir.write("missing.bdae", writeContainer([&](ContainerWriter&, ColladaWriter& c) {
							  c.addImage({"img", "nowhere.tga", 0});
						  })));
	device->manager().get("missing.bdae", true);
	// One answer that is null: the hook was asked and found nothing.
	ASSERT_EQ(hook.Answers.size(), 1u);
	EXPECT_EQ(hook.Answers[0].second, nullptr);
}
