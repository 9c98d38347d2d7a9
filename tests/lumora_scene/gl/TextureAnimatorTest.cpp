// The flip-book animator on a mesh node whose material has a texture unit, on the fixed-function
// driver (the null shaders have no texture parameter).
#include <gtest/gtest.h>

#include <vector>

#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/CSceneNodeAnimatorTexture.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora_scene/gl/FixedGLSceneSupport.h"

namespace textureanimatortest
{
using lumora::scene::CSceneNodeAnimatorTexture;
using lumora::video::ITexture;

struct FlipBook
{
	explicit FlipBook(lumora::video::IVideoDriver* driver)
		: material(fixedglscene::texturedMaterial(driver, "flip book")),
		  node(lumora::scene::createCubeMesh(1u, driver, 1.0f))
	{
		node.getMesh()->setMaterial(0, material, nullptr);
		lumora::video::STextureDesc desc;
		desc.Format = lumora::video::R8G8B8A8;
		desc.Width = 2;
		desc.Height = 2;
		for (const char* name : {"page 0", "page 1", "page 2"})
			pages.push_back(driver->createTexture(name, desc));
	}
	//! The texture the material holds after the animator's step at the time.
	boost::intrusive_ptr<ITexture> shownAt(CSceneNodeAnimatorTexture& animator, std::uint32_t timeMs)
	{
		animator.animateNode(&node, timeMs);
		boost::intrusive_ptr<ITexture> held;
		material->getParameter(material->getMaterialRenderer()->getParameterID(lumora::video::ESPT_TEXTURE), 0, held);
		return held;
	}
	boost::intrusive_ptr<lumora::video::CMaterial> material;
	lumora::scene::CMeshSceneNode node;
	std::vector<boost::intrusive_ptr<ITexture>> pages;
};

TEST(TextureAnimator, PagesTurnEachTimePerFrameAndStopOnTheLastWithoutLoop)
{
	fixedglscene::FixedGLScene gl(16);
	ASSERT_NE(nullptr, gl.ready()) << "no EGL pbuffer context or fixed-function driver";
	FlipBook book(gl.driver);
	ASSERT_EQ(3u, book.pages.size());
	ASSERT_TRUE(book.pages[2]);

	CSceneNodeAnimatorTexture once(book.pages, 100, false, 1000);
	EXPECT_EQ(1300u, once.getEndTime());
	const struct
	{
		std::uint32_t time;
		int page;
	} onceTable[] = {{1000, 0}, {1099, 0}, {1100, 1}, {1250, 2}, {1300, 2}, {5000, 2}};
	for (const auto& row : onceTable)
		EXPECT_EQ(book.pages[row.page], book.shownAt(once, row.time)) << row.time;

	CSceneNodeAnimatorTexture looping(book.pages, 100, true, 1000);
	EXPECT_EQ(book.pages[0], book.shownAt(looping, 1300));
	EXPECT_EQ(book.pages[1], book.shownAt(looping, 1450));

	// No time per frame: the last page, without a division by zero.
	CSceneNodeAnimatorTexture still(book.pages, 0, true, 1000);
	EXPECT_EQ(book.pages[2], book.shownAt(still, 1450));

	// No pages: the material keeps what it had.
	CSceneNodeAnimatorTexture empty({}, 100, true, 1000);
	EXPECT_EQ(book.pages[2], book.shownAt(empty, 1450));
}

} // namespace textureanimatortest
