// Test label: threads
#include <gtest/gtest.h>

#include "Hub/BadgeNumber.h"
#include "tandry/support/TandryHubFixture.h"
#include "tandry/support/TandryTestFolders.h"

namespace
{

// Writes the red and blue pictures for the three sizes. Their widths differ, so the width that is
// drawn tells which one was chosen. Keep the object alive while a badge draws, because it owns the
// folders.
struct SBadgePictures
{
	SBadgePictures()
	{
		for (const char* colour : {"", "_blue"})
		{
			Folders.writePicture(std::string("badge1") + colour + ".png", 20, 21);
			Folders.writePicture(std::string("badge2") + colour + ".png", 28, 21);
			Folders.writePicture(std::string("badge3") + colour + ".png", 36, 21);
		}
	}
	TandryTestFolders Folders;
};

TEST(HubBadge, ThePictureAndTheNumberFollowTheCount)
{
	SBadgePictures pictures;
	struct Case
	{
		int count;
		bool red;
		const char* picture;   // null: nothing is drawn
		double width;
	};
	// The counts sit on both sides of each change of picture: 9 and 10, 99 and 100. A negative
	// count uses the narrowest picture, and zero draws nothing.
	const Case cases[] = {{7, false, "badge1_blue.png", 20}, {7, true, "badge1.png", 20},   {9, false, "badge1_blue.png", 20},
						  {10, true, "badge2.png", 28},      {42, false, "badge2_blue.png", 28}, {99, false, "badge2_blue.png", 28},
						  {100, false, "badge3_blue.png", 36}, {2500, true, "badge3.png", 36}, {-3, false, "badge1_blue.png", 20},
						  {0, true, nullptr, 0}};
	for (const Case& c : cases)
	{
		BadgeNumber badge({0, 0, 62, 56});
		badge.topRightX = 62;
		badge.bRed = c.red ? 1 : 0;
		// Read before the count is set, so the difference shows that drawWithCount asks for
		// exactly one redraw, even for zero.
		const int requests = badge.displayRequests();
		badge.drawWithCount(c.count);
		EXPECT_EQ(requests + 1, badge.displayRequests()) << c.count;
		host::HostDrawingContext context;
		badge.drawRect(context);
		if (c.picture == nullptr)
		{
			EXPECT_TRUE(context.items().empty()) << c.count;
			continue;
		}
		ASSERT_EQ(2u, context.items().size()) << c.count;
		const host::HostDrawingContext::SItem& picture = context.items()[0];
		EXPECT_EQ(host::HostDrawingContext::EI_IMAGE, picture.kind);
		EXPECT_EQ(c.picture, picture.content) << c.count;
		// With topRightX at 62, the count 10 uses the 28 wide picture and starts at 34. The number
		// begins at the same x, one lower.
		EXPECT_EQ(62 - c.width, picture.rect.x) << "the right edge sits at topRightX";
		EXPECT_EQ(0, picture.rect.y);
		EXPECT_EQ(c.width, picture.rect.width);
		EXPECT_EQ(21, picture.rect.height);
		const host::HostDrawingContext::SItem& number = context.items()[1];
		EXPECT_EQ(host::HostDrawingContext::EI_TEXT, number.kind);
		EXPECT_EQ(std::to_string(c.count), number.content);
		EXPECT_EQ(62 - c.width, number.rect.x);
		EXPECT_EQ(1, number.rect.y);
		EXPECT_TRUE(number.color == (host::SHostColor{1, 1, 1, 1}));
		EXPECT_EQ(14, number.fontSize);
		EXPECT_TRUE(number.bold && number.truncatesTail && number.centred);
	}
}

TEST(HubBadge, AMissingPictureDrawsNothing)
{
	// Fresh folders without the pictures. The count is not drawn by itself when its background
	// cannot be loaded.
	TandryTestFolders folders;   // no badge pictures
	BadgeNumber badge({0, 0, 62, 56});
	badge.topRightX = 62;
	badge.drawWithCount(5);
	host::HostDrawingContext context;
	badge.drawRect(context);
	EXPECT_TRUE(context.items().empty());
}

using HubBadgeTouch = TandryHubFixture;

TEST_F(HubBadgeTouch, TouchingABadgePressesItsTab)
{
	open();
	Hub->inboxBadge->touchesBegan();
	// The touch starts a page load, which has to finish before the server's record is checked.
	settle();
	EXPECT_EQ(1, Hub->nCurrentPage);
	EXPECT_TRUE(pageRequested("/tandry/messages/"));
	Hub->gamesBadge->touchesBegan();
	settle();
	EXPECT_EQ(3, Hub->nCurrentPage);
}

} // namespace
