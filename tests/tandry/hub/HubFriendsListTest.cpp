/*
 * Checks the friends list and the text folding its search relies on. A list gets its items, then
 * view() is called, and the tests question it through the same section, row and cell methods a
 * table would use. Without search text there are 27 sections, one for each letter and one for the
 * rest; with text there is a single section of matches. The search bar's text also decides whether
 * an overlay covers the list and blocks selection.
 */
#include <gtest/gtest.h>

#include "Hub/FaceBookFriendsTableViewController.h"
#include "Hub/TandryHubSearchText.h"
#include "tandry/support/TandryHubFixture.h"

namespace
{

class HubFriendsList : public TandryHubFixture
{
protected:
	void SetUp() override
	{
		TandryHubFixture::SetUp();
		// One name of each kind: a digit, a lower-case letter, an upper-case letter and an
		// accented capital in UTF-8.
		List.listOfItems = {{"1", "1up"}, {"2", "anna"}, {"3", "Bob"}, {"4", "\xC3\x89mile"}};
		List.view();
	}
	// Walks the sections as currently reported, so it works for the full list and for search
	// results alike.
	std::vector<std::string> shownNames()
	{
		std::vector<std::string> names;
		for (int s = 0; s < List.numberOfSectionsInTableView(); ++s)
			for (int r = 0; r < List.numberOfRowsInSection(s); ++r)
				names.push_back(List.cellForRowAtIndexPath(s, r)->text);
		return names;
	}
	void type(const std::string& text) { List.searchBarTextDidChange(List.searchBar.get(), text); }

	FaceBookFriendsTableViewController List;
};

TEST(HubSearchText, FoldsCaseAndLatinAccents)
{
	// The sharp s is kept and not spelled out as "ss"; only the plain "Ss" before it is lowered.
	EXPECT_EQ("emile zoe ss\xC3\x9F", tandry::searchFold("\xC3\x89MILE Z\xC5\x8D\xC3\xAB Ss\xC3\x9F")) << "a letter without marks stays";
	// Both sides are folded: the cedilla is dropped from the name and the capitals from the search
	// text.
	EXPECT_TRUE(tandry::searchContains("Fran\xC3\xA7oise", "COIS"));
	EXPECT_TRUE(tandry::searchBeginsWith("\xC5\xA0tefan", "s"));
	EXPECT_FALSE(tandry::searchBeginsWith("Anna", "n"));
	EXPECT_EQ("\xE4\xBD\xA0", tandry::searchFold("\xE4\xBD\xA0")) << "other scripts pass through";
}

TEST_F(HubFriendsList, FriendsFallIntoTheirLetterSectionOnce)
{
	ASSERT_EQ(27, List.numberOfSectionsInTableView());
	EXPECT_EQ("#", List.titleForHeaderInSection(26));
	EXPECT_EQ(27u, List.sectionIndexTitlesForTableView().size());
	// Reads the stored sections directly, while shownNames() goes through the table methods.
	const auto rowsOf = [this](int s) {
		std::vector<std::string> names;
		for (const auto& f : List.listOfItemsBySections[s])
			names.push_back(f.name);
		return names;
	};
	EXPECT_EQ(std::vector<std::string>{"anna"}, rowsOf(0));
	EXPECT_EQ(std::vector<std::string>{"Bob"}, rowsOf(1));
	// The accent is ignored for the section: E is the fifth letter, hence index 4.
	EXPECT_EQ(std::vector<std::string>{"\xC3\x89mile"}, rowsOf(4));
	EXPECT_EQ(std::vector<std::string>{"1up"}, rowsOf(26));
	EXPECT_EQ(4u, shownNames().size()) << "each friend once";
	EXPECT_EQ("Facebook friends", List.navigationBar->title);
	EXPECT_TRUE(List.tableViewWillSelectRow(0, 0));

	// Without friends the sections remain, each with no rows.
	FaceBookFriendsTableViewController empty;
	empty.view();
	EXPECT_EQ(27, empty.numberOfSectionsInTableView());
	EXPECT_EQ(0, empty.numberOfRowsInSection(3));
}

TEST_F(HubFriendsList, TheSearchFiltersAndTheOverlayFollowsTheText)
{
	List.searchBarTextDidBeginEditing(List.searchBar.get());
	ASSERT_TRUE(List.ovController);
	EXPECT_EQ(List.view().get(), List.ovController->view()->superview());
	EXPECT_EQ(100, List.ovController->view()->frame().y);
	EXPECT_FALSE(List.tableViewWillSelectRow(0, 0));
	EXPECT_FALSE(List.myTableView->scrollEnabled);

	struct Case
	{
		const char* text;
		std::vector<std::string> shown;
	};
	// "n" finds anna in mid-word, so a match need not start the name. "zz" finds nobody, yet one
	// section is still reported.
	for (const Case& c : {Case{"BO", {"Bob"}}, Case{"emile", {"\xC3\x89mile"}}, Case{"n", {"anna"}}, Case{"zz", {}}})
	{
		type(c.text);
		EXPECT_EQ(1, List.numberOfSectionsInTableView()) << c.text;
		EXPECT_EQ("", List.titleForHeaderInSection(0));
		EXPECT_TRUE(List.sectionIndexTitlesForTableView().empty());
		EXPECT_EQ(c.shown, shownNames()) << c.text;
		EXPECT_EQ(nullptr, List.ovController->view()->superview()) << "results are not dimmed";
		EXPECT_TRUE(List.tableViewWillSelectRow(0, 0));
	}
	type("");
	EXPECT_EQ(List.view().get(), List.ovController->view()->superview()) << "clearing the text dims the list again";
	EXPECT_FALSE(List.tableViewWillSelectRow(0, 0));
	EXPECT_EQ(27, List.numberOfSectionsInTableView());

	// Text is entered first, so that the cancel has something to clear.
	type("bo");
	List.ovController->touchesBegan();
	EXPECT_FALSE(List.ovController) << "a touch on the overlay cancels the search";
	EXPECT_EQ("", List.searchBar->text);
	EXPECT_FALSE(List.searchBar->isFirstResponder);
	EXPECT_EQ(27, List.numberOfSectionsInTableView());
	EXPECT_TRUE(List.tableViewWillSelectRow(0, 0));
}

TEST_F(HubFriendsList, CellsShowTheNameAndASmallPictureOnNewerSystems)
{
	// The picture is set before the second list copies the items and before its view() is called;
	// that list is the one checked below.
	List.listOfItems[2].pictureImage = host::MakeHostImage("bob.png", 50, 50);
	FaceBookFriendsTableViewController withPicture;
	withPicture.listOfItems = List.listOfItems;
	withPicture.view();
	// Section 1 is B, so row 0 is Bob. His picture of 50 is scaled to 40 for the cell.
	const auto cell = withPicture.cellForRowAtIndexPath(1, 0);
	EXPECT_EQ("Bob", cell->text);
	EXPECT_EQ("Cell", cell->reuseIdentifier);
	EXPECT_FALSE(cell->selectionHighlights);
	ASSERT_TRUE(cell->image);
	EXPECT_EQ(40, cell->image->width);
	EXPECT_FALSE(withPicture.cellForRowAtIndexPath(0, 0)->image);
	// The version is looked up when a cell is made: the same list and row now give a cell without
	// a picture.
	Bridge.systemVersion = "2.2";
	const auto old = withPicture.cellForRowAtIndexPath(1, 0);
	EXPECT_FALSE(old->image) << "no picture before version 3";
	EXPECT_EQ(60, old->frame().height);
}

TEST_F(HubFriendsList, BackTakesTheListOffTheScreen)
{
	GameView->addSubview(List.view());
	List.navigationBar->leftButton->press();
	EXPECT_EQ(nullptr, List.view()->superview());
}

} // namespace
