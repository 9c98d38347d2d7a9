/*
 * Drives the contact list through the calls that a table, a search bar and an overlay make, and
 * checks what it shows and selects. A test fills the shared address book, gives its records to a
 * TableViewController and asks for the view, which builds the list; rows are then touched by
 * section and row. Typing replaces the 27 letter sections with one section of hits, and an overlay
 * covers the list while the search field has focus but no text. Ticked contacts gather in
 * selectedItems, which appendNewContacts merges into a recipient list by record, not by text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Hub/TableViewController.h"
#include "Hub/TandryHubContact.h"
#include "hostcontacts/HostAddressBook.h"
#include "tandry/support/TandryHubFixture.h"

namespace
{

// É as its two UTF-8 bytes. A hex escape runs on for as long as hex digits follow; the m is not
// one, so the second byte ends where it should.
const std::string kEmile = "\xC3\x89mile";

// The picker over address-book records of these people (first, last), in this order.
class HubContactPicker : public TandryHubFixture
{
protected:
	void SetUp() override
	{
		TandryHubFixture::SetUp();
		// The tick mark is drawn from this picture, and its size of 20 is checked further down.
		ASSERT_TRUE(Folders.writePicture("selected_check.png", 20, 20));
		Book.people.clear();
	}
	void TearDown() override
	{
		Book.people.clear();
		TandryHubFixture::TearDown();
	}
	void build(TableViewController& picker, const std::vector<host::SHostPerson>& people)
	{
		Book.people = people;
		// The records have to be in place before view() is called, because the sections are built
		// from them at that moment.
		picker.listOfItems = Book.allPeople();
		picker.view();
	}
	//! The display names of a section's contacts, or of every row shown.
	static std::vector<std::string> names(const std::vector<tandry::HubContact>& contacts)
	{
		std::vector<std::string> out;
		for (const auto& c : contacts)
			out.push_back(tandry::contactDisplayName(c));
		return out;
	}
	static std::vector<std::string> shown(TableViewController& picker)
	{
		// Goes through the table's own callbacks, so it returns what the user would see in the
		// current state, not what the lists hold.
		std::vector<std::string> out;
		for (int s = 0; s < picker.numberOfSectionsInTableView(); ++s)
			for (int r = 0; r < picker.numberOfRowsInSection(s); ++r)
				out.push_back(picker.cellForRowAtIndexPath(s, r)->text);
		return out;
	}
	// Takes one capital letter or "#": A is section 0, Z is 25, and "#" comes last at 26.
	static int sectionOf(const std::string& letter) { return letter == "#" ? 26 : letter[0] - 'A'; }
	static bool marked(const std::shared_ptr<host::HostTableViewCell>& cell)
	{
		for (const auto& view : cell->subviews())
			if (view->tag == TableViewController::kCheckBoxTag)
				return true;
		return false;
	}
	// Replaces the whole text of the field, as a search bar reports it; it does not add to what
	// was typed before.
	void type(TableViewController& picker, const std::string& text) { picker.searchBarTextDidChange(picker.searchBar.get(), text); }

	host::HostAddressBook& Book = host::HostAddressBook::Get();
	// Deliberately out of order, with a digit, a small letter and an accent at the start of a
	// name.
	const std::vector<host::SHostPerson> Four = {{"Zoe", "", {"z@x"}}, {"1-800 Taxi", "", {"t@x"}}, {"adam", "", {"a@x"}}, {kEmile, "", {"e@x"}}};
};

TEST(HubContactName, FirstNameAndABlankThenTheLastNameOrNoName)
{
	struct SCase
	{
		const char* first;
		const char* last;
		const char* shown;
	};
	// The blank follows a first name even when there is no last name, hence "Anna ". Without a
	// first name there is no blank, and "No Name" stands in when both are empty.
	for (const SCase& c : {SCase{"Anna", "", "Anna "}, SCase{"", "Smith", "Smith"}, SCase{"Bob", "Lee", "Bob Lee"}, SCase{"", "", "No Name"}})
	{
		const auto contact = std::make_shared<const host::SHostPerson>(host::SHostPerson{c.first, c.last, {}});
		EXPECT_EQ(c.shown, tandry::contactDisplayName(contact)) << c.first << "|" << c.last;
	}
	EXPECT_EQ("No Name", tandry::contactDisplayName(nullptr));
	// A typed contact uses the same text as its name and its address, without a blank behind it.
	const auto typed = tandry::typedContact("a@x");
	EXPECT_EQ("a@x", tandry::contactDisplayName(typed));
	EXPECT_EQ("a@x", tandry::contactMail(typed));
	EXPECT_EQ("", tandry::contactMail(nullptr));
}

TEST_F(HubContactPicker, ContactsFallUnderTheirFoldedFirstLetterOnceEach)
{
	TableViewController picker;
	build(picker, Four);
	ASSERT_EQ(27, picker.numberOfSectionsInTableView());
	ASSERT_EQ(27u, picker.listOfItemsBySections.size());
	// The digit goes to "#", the small a to A, and É to E once its accent is dropped.
	const std::vector<std::pair<std::string, std::string>> expected = {{"Z", "Zoe "}, {"#", "1-800 Taxi "}, {"A", "adam "}, {"E", kEmile + " "}};
	int filed = 0;
	for (int s = 0; s < 27; ++s)
	{
		filed += static_cast<int>(picker.listOfItemsBySections[s].size());
		EXPECT_EQ(picker.alphabet[s], picker.titleForHeaderInSection(s));
	}
	// Together with the four lookups below, a total of four proves that nobody is missing and
	// nobody is filed twice.
	EXPECT_EQ(4, filed) << "every contact once";
	for (const auto& e : expected)
		EXPECT_EQ(std::vector<std::string>{e.second}, names(picker.listOfItemsBySections[sectionOf(e.first)])) << e.first;
	EXPECT_EQ("#", picker.sectionIndexTitlesForTableView().back());

	TableViewController empty;
	build(empty, {});
	EXPECT_EQ(27, empty.numberOfSectionsInTableView());
	for (int s = 0; s < 27; ++s)
	{
		EXPECT_EQ(0, empty.numberOfRowsInSection(s));
		EXPECT_EQ(empty.alphabet[s], empty.titleForHeaderInSection(s)) << "empty sections keep their header";
	}
	EXPECT_EQ(nullptr, empty.cellForRowAtIndexPath(0, 0));
	// Positions outside the list are answered with null or ignored: section 27 is one past the
	// end, Z holds only row 0, and a section of -1 selects nothing.
	EXPECT_EQ(nullptr, picker.cellForRowAtIndexPath(27, 0));
	EXPECT_EQ(nullptr, picker.cellForRowAtIndexPath(25, 1));
	picker.tableViewDidSelectRow(-1, 0);
	EXPECT_TRUE(picker.selectedItems.empty());
}

TEST_F(HubContactPicker, TheSearchFindsAnyPartWithoutCaseOrAccents)
{
	TableViewController picker;
	std::vector<host::SHostPerson> people = Four;
	// Adds a second name under A and a person without a name, who is filed and found as "No Name".
	people.push_back({"Anna", "", {"anna@x"}});
	people.push_back({"", "", {"n@x"}});
	build(picker, people);
	EXPECT_EQ((std::vector<std::string>{"adam ", "Anna "}), names(picker.listOfItemsBySections[0])) << "list order";
	EXPECT_EQ(std::vector<std::string>{"No Name"}, names(picker.listOfItemsBySections[sectionOf("N")]));

	picker.searchBarTextDidBeginEditing(picker.searchBar.get());
	struct SCase
	{
		std::string text;
		std::vector<std::string> found;
	};
	// Hits keep the order of the address book, not of the sections. An accented é finds every name
	// with an e, so Zoe, Émile and "No Name" all match; "a" also finds Taxi in the middle of a
	// name.
	for (const SCase& c : {SCase{"ann", {"Anna "}}, SCase{"NNA", {"Anna "}}, SCase{"name", {"No Name"}}, SCase{"emi", {kEmile + " "}},
						   SCase{"ZO", {"Zoe "}}, SCase{"\xC3\xA9", {"Zoe ", kEmile + " ", "No Name"}}, SCase{"a", {"1-800 Taxi ", "adam ", "Anna ", "No Name"}}, SCase{"q", {}}})
	{
		type(picker, c.text);
		EXPECT_EQ(1, picker.numberOfSectionsInTableView()) << c.text;
		EXPECT_EQ(c.found, shown(picker)) << c.text;
		EXPECT_EQ(c.found, names(picker.tableData)) << c.text;
	}
}

TEST_F(HubContactPicker, TicksToggleKeepTheirOrderAndCarryTheMarkAt270)
{
	TableViewController picker;
	build(picker, {{"Bob", "", {"b@x"}}, {"Al", "", {"a@x"}}});
	// The cell is kept to show that touching the row marks this very object, and that a second
	// touch clears it again.
	const auto bob = picker.cellForRowAtIndexPath(1, 0);
	EXPECT_EQ("Cell", bob->reuseIdentifier);
	EXPECT_FALSE(bob->selectionHighlights);
	EXPECT_FALSE(marked(bob));
	EXPECT_TRUE(picker.touchRow(1, 0));
	EXPECT_TRUE(marked(bob)) << "the row's own cell gets the mark";
	ASSERT_EQ(1u, bob->subviews().size());
	const auto& mark = *bob->subviews().front();
	EXPECT_EQ(270, mark.center().x);
	EXPECT_EQ(22, mark.center().y);
	EXPECT_EQ(20, mark.frame().width);
	EXPECT_NE(std::string::npos, mark.dump().find("selected_check.png"));

	EXPECT_TRUE(picker.touchRow(0, 0));
	// Selected contacts stand in the order they were ticked, so Bob comes before Al although his
	// section is further down.
	EXPECT_EQ((std::vector<std::string>{"Bob ", "Al "}), names(picker.selectedItems));
	EXPECT_TRUE(picker.touchRow(1, 0));
	EXPECT_EQ(std::vector<std::string>{"Al "}, names(picker.selectedItems));
	EXPECT_FALSE(marked(bob));
	EXPECT_TRUE(picker.cellForRowAtIndexPath(1, 0)->subviews().empty()) << "asking again shows no stale mark";

	// Before version 3 the cell is made 60 high and the mark follows its middle.
	Bridge.systemVersion = "2.2";
	TableViewController old;
	build(old, {{"Bob", "", {"b@x"}}});
	// In a cell 60 high the middle is at 30, where the newer cells above have it at 22.
	old.touchRow(1, 0);
	EXPECT_EQ(30, old.cellForRowAtIndexPath(1, 0)->subviews().front()->center().y);
}

TEST_F(HubContactPicker, TheFourStatesAndTheirMoves)
{
	TableViewController picker;
	build(picker, Four);
	struct SState
	{
		bool searching, selectable, overlay;
		int sections;
	};
	const auto expectState = [&](const SState& s, const char* name) {
		EXPECT_EQ(s.searching, picker.searching) << name;
		EXPECT_EQ(s.selectable, picker.letUserSelectRow) << name;
		// The overlay counts as present only when it lies directly in the picker's view; a
		// controller that still exists but is not shown does not.
		EXPECT_EQ(s.overlay, picker.ovController && picker.ovController->view()->superview() == picker.view().get()) << name;
		EXPECT_EQ(s.sections, picker.numberOfSectionsInTableView()) << name;
	};
	// Focused and emptied both show the overlay and refuse ticks, but they differ underneath:
	// focus alone already switches to one section, while clearing the text goes back to all 27.
	// Only filtering allows ticks in a single section.
	const SState browsing{false, true, false, 27}, focused{true, false, true, 1}, emptied{false, false, true, 27}, filtering{true, true, false, 1};
	expectState(browsing, "built");
	EXPECT_TRUE(picker.myTableView->scrollEnabled);

	picker.searchBarTextDidBeginEditing(picker.searchBar.get());
	expectState(focused, "focused");
	EXPECT_FALSE(picker.searchBar->showsCancelButton);
	EXPECT_FALSE(picker.searchBar->autocorrection);
	EXPECT_FALSE(picker.myTableView->scrollEnabled);
	const host::SHostRect overlay = picker.ovController->view()->frame();
	EXPECT_EQ((std::vector<double>{0, 50, 320, 480}), (std::vector<double>{overlay.x, overlay.y, overlay.width, overlay.height}));
	EXPECT_EQ(0.5, picker.ovController->view()->alpha);
	EXPECT_EQ(picker.ovController->view(), picker.view()->subviews().back()) << "the overlay lies on top";

	// Each change of the text reloads the table once, so typing "zo" and clearing it must add
	// exactly two.
	const int reloads = picker.myTableView->reloads;
	type(picker, "zo");
	expectState(filtering, "filtering");
	EXPECT_TRUE(picker.myTableView->scrollEnabled);
	type(picker, "");
	expectState(emptied, "emptied");
	EXPECT_FALSE(picker.myTableView->scrollEnabled);
	EXPECT_EQ(reloads + 2, picker.myTableView->reloads);
	EXPECT_FALSE(picker.touchRow(0, 0)) << "the dimmed list is not tickable";
	type(picker, "a");
	expectState(filtering, "filtering again");
	picker.searchBarTextDidBeginEditing(picker.searchBar.get());
	expectState(focused, "focused again from filtering");

	picker.searchBarTextDidEndEditing(picker.searchBar.get());
	EXPECT_FALSE(picker.searching);
	EXPECT_FALSE(picker.ovController) << "the end of editing lets the overlay go";

	// A search field used before the list is built changes nothing.
	TableViewController unbuilt;
	// Without a built list there is no search bar to pass, hence the null. The handlers must not
	// load the view as a side effect either.
	unbuilt.searchBarTextDidBeginEditing(nullptr);
	unbuilt.searchBarTextDidChange(nullptr, "a");
	unbuilt.searchBarCancelButtonClicked(nullptr);
	EXPECT_FALSE(unbuilt.ovController);
	EXPECT_FALSE(unbuilt.isViewLoaded());
}

TEST_F(HubContactPicker, ATouchOnTheDimmedListTicksNothingAndReturnsToBrowsing)
{
	TableViewController picker;
	build(picker, Four);
	picker.searchBarTextDidBeginEditing(picker.searchBar.get());
	// Clearing the text leaves the overlay up, and a touch on it acts as the cancel: the field is
	// emptied and loses focus, and the full list returns.
	type(picker, "");
	EXPECT_FALSE(picker.touchRow(0, 0));
	picker.ovController->touchesBegan();
	EXPECT_TRUE(picker.selectedItems.empty());
	EXPECT_FALSE(picker.ovController);
	EXPECT_FALSE(picker.searching);
	EXPECT_TRUE(picker.letUserSelectRow);
	EXPECT_EQ("", picker.searchBar->text);
	EXPECT_FALSE(picker.searchBar->isFirstResponder);
	EXPECT_EQ(4u, shown(picker).size());
}

TEST_F(HubContactPicker, AContactTickedWhileFilteringKeepsItsMarkAfterCancel)
{
	TableViewController picker;
	build(picker, Four);
	picker.searchBarTextDidBeginEditing(picker.searchBar.get());
	type(picker, "ADA");
	ASSERT_EQ(std::vector<std::string>{"adam "}, shown(picker));
	// Section 0, row 0 is the first hit here, but the first contact under A after the cancel. Both
	// happen to be adam, so Z is checked as well to show that the mark belongs to the contact.
	EXPECT_TRUE(picker.touchRow(0, 0));
	EXPECT_TRUE(marked(picker.cellForRowAtIndexPath(0, 0)));
	type(picker, "");
	picker.ovController->touchesBegan();
	EXPECT_EQ(27, picker.numberOfSectionsInTableView());
	EXPECT_TRUE(marked(picker.cellForRowAtIndexPath(0, 0))) << "adam under A";
	EXPECT_FALSE(marked(picker.cellForRowAtIndexPath(sectionOf("Z"), 0)));
	EXPECT_EQ(std::vector<std::string>{"adam "}, names(picker.selectedItems));
}

TEST_F(HubContactPicker, TheSamePersonTickedInTwoOpeningsIsOneRecipient)
{
	std::vector<tandry::HubContact> recipients;
	Book.people = Four;
	for (int opening = 0; opening < 2; ++opening)
	{
		TableViewController picker;
		// Every opening builds a new picker and asks the address book again. The second merge adds
		// nothing, because an unchanged person comes back as the same record.
		picker.listOfItems = tandry::addressBookContactsWithMail();
		picker.view();
		EXPECT_TRUE(picker.touchRow(sectionOf("Z"), 0)) << opening;
		EXPECT_EQ(opening == 0 ? 1 : 0, tandry::appendNewContacts(recipients, picker.selectedItems)) << opening;
	}
	ASSERT_EQ(1u, recipients.size());
	EXPECT_EQ("z@x", tandry::contactMail(recipients[0]));

	// A typed address is its own record, even with the same text as a person's address.
	EXPECT_EQ(1, tandry::appendNewContacts(recipients, {tandry::typedContact("z@x")}));
	// A person whose card changed is a new record.
	Book.people[0].emails = {"zoe@y"};
	// Index 0 is Zoe, whose changed address gives her a new record that the list does not hold.
	// Index 2 is adam, who was never added.
	EXPECT_FALSE(tandry::containsContact(recipients, Book.allPeople()[0]));
	EXPECT_FALSE(tandry::containsContact(recipients, Book.allPeople()[2]));
	EXPECT_EQ(Book.allPeople()[2], Book.allPeople()[2]) << "an unchanged person keeps the record";
}

TEST_F(HubContactPicker, TheMailListKeepsPeopleWithMailInDisplayNameOrder)
{
	// Sorted without regard to case: a byte order would put Brown before amy. Brown has two
	// addresses but appears once, and the person without mail is left out.
	Book.people = {{"zed", "", {"z@x"}}, {"", "", {}}, {"Adam", "", {"a@x"}}, {"", "Brown", {"b@x", "b2@x"}}, {"amy", "", {"m@x"}}};
	EXPECT_EQ((std::vector<std::string>{"Adam ", "amy ", "Brown", "zed "}), names(tandry::addressBookContactsWithMail()));
}

} // namespace
