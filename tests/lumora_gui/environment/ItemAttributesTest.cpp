// Item keys of list-like widgets: the key of each index, list and combo box items through a saved
// and loaded GUI file (the index characters include control characters, '"', '&', '<' and bytes
// past 0x7F), no key repeating from item 256 on, and item counts a file cannot back.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "fixtures/RequiredTools.h"
#include "lumora/gui/CGUIComboBox.h"
#include "lumora/gui/CGUIListBox.h"
#include "lumora/gui/GUIItemKeys.h"
#include "lumora/io/CAttributes.h"
#include "lumora_gui/GUIRig.h"
#include "fixtures/ShellOutput.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// Indices run from 0 to 300, past 255, where keys grow from one index character to two.
constexpr std::uint32_t kItems = 301;
// Indices whose key characters are a bare word, control characters, '"', '&', '<', the last ASCII
// and the first byte past it, the last single byte, and the first two-character keys.
const std::uint32_t kProbes[] = {0, 1, 9, 10, 13, 31, 34, 38, 60, 127, 128, 255, 256, 300};

// Going through c_str() loses nothing as long as a key holds no zero character, which the first
// test below checks.
std::string key(const char* word, std::uint32_t index, const char* tail = "")
{
	return makeItemKey(word, index, tail).c_str();
}

// The closing U+00E9 puts a character past ASCII into each item's text as well as into the keys.
std::wstring itemText(std::uint32_t i) { return L"item " + std::to_wstring(i) + L" \u00E9"; }

// The product wraps at 32 bits and the shift keeps its upper 24 as the colour under a full alpha:
// item 1 gives 0x9E3779B1, so 0xFF9E3779. Neighbouring items get very different colours, and a
// mixed-up index shows.
video::SColor colourOf(std::uint32_t i) { return video::colorFromARGB(0xFF000000u | (i * 2654435761u >> 8)); }

// Counts plain text instead of parsing it. Only list box items have names starting with "text";
// the combo box uses "Item", so the last number is the list's items alone.
const char* const kPythonDecode = R"(import sys
data = open(sys.argv[1], 'rb').read()
assert data[:4] == b'\xff\xfe\x00\x00', 'byte-order mark'
text = data[4:].decode('utf-32-le')
print(text.count('<element type="listBox">'), text.count('<element type="comboBox">'), text.count('name="text'))
)";
} // namespace

TEST(ItemKeys, AWordThenTheIndexAsOneCharacterAndMoreFromItem256On)
{
	// Index 0 is the bare word, and even its tail is dropped. Up to 255 the index is one
	// character, 65 giving "A". Then \xFF comes first: 300 - 255 = 45 is \x2D, and 511 = 2 * 255 +
	// 1 shows as \x02\x01.
	const struct
	{
		const char* word;
		std::uint32_t index;
		const char* tail;
		std::string expected;
	} kCases[] = {
		{"text", 0, "", "text"},
		{"Item", 0, "Text", "Item"},
		{"text", 1, "", "text\x01"},
		{"Item", 65, "Text", "ItemAText"},
		{"text", 255, "", "text\xFF"},
		{"text", 256, "", "text\xFF\x01"},
		{"Item", 300, "Text", "Item\xFF\x2DText"},
		{"text", 510, "", "text\xFF\xFF"},
		{"text", 511, "", "text\xFF\x02\x01"},
	};
	for (const auto& c : kCases)
	{
		SCOPED_TRACE(c.index);
		EXPECT_EQ(key(c.word, c.index, c.tail), c.expected);
	}

	// The set takes each key once, so an insertion that fails means two items share a key.
	std::set<std::string> seen;
	// Goes past 255 * 255 = 65025, the most that two non-zero characters can tell apart.
	for (std::uint32_t i = 0; i < 70000; ++i)
	{
		const core::stringc k = makeItemKey("text", i);
		// A zero inside a key would end it early wherever it is passed as a C string, and items
		// would fall together.
		ASSERT_EQ(k.find('\0'), core::stringc::npos) << i;
		ASSERT_TRUE(seen.insert(k.c_str()).second) << "item " << i << " repeats a key";
	}
	EXPECT_EQ(makeItemKey("text", 0xFFFFFFFFu).find('\0'), core::stringc::npos);
}

TEST(ItemKeys, ListAndComboItemsComeBackThroughAGUIFileWithNoKeyRepeated)
{
	GUIRig rig;
	CGUIListBox* list = static_cast<CGUIListBox*>(rig.Env->addListBox(Rect(10, 10, 200, 200), nullptr, 1));
	CGUIComboBox* combo = static_cast<CGUIComboBox*>(rig.Env->addComboBox(Rect(210, 10, 400, 30), nullptr, 2));
	for (std::uint32_t i = 0; i < kItems; ++i)
	{
		list->addItem(itemText(i).c_str());
		combo->addItem(itemText(i).c_str());
	}
	// The remainder picks one of the four colour kinds, so each probed item has exactly one
	// override; the check after loading works out the same kind again.
	for (std::uint32_t i : kProbes)
		list->setItemOverrideColor(i, static_cast<EGUI_LISTBOX_COLOR>(i % 4), colourOf(i));
	// Selects the first item with a two-character key, so the selection crosses that border too.
	combo->setSelected(256);
	combo->setTextAlignment(EGUIA_CENTER, EGUIA_LOWERRIGHT);

	io::CAttributes listBag(rig.Driver);
	io::CAttributes comboBag(rig.Driver);
	list->serializeAttributes(&listBag);
	combo->serializeAttributes(&comboBag);
	// Attributes are looked up by name, so of two with the same name one would be out of reach
	// after loading.
	for (const io::CAttributes* bag : {&listBag, &comboBag})
	{
		std::set<std::string> names;
		for (std::int32_t i = 0; i < bag->getAttributeCount(); ++i)
			EXPECT_TRUE(names.insert(bag->getAttributeName(i)).second) << "repeated: " << bag->getAttributeName(i);
	}
	// Item 0 has its bare keys for the flags of all four kinds, although only one kind was set on
	// it.
	for (const char* bare : {"text", "UseColText", "ColText", "UseColTextHl", "UseColIcon", "UseColIconHl"})
		EXPECT_TRUE(listBag.existsAttribute(bare)) << bare;
	EXPECT_TRUE(comboBag.existsAttribute("Item"));
	EXPECT_TRUE(listBag.existsAttribute("text\x01"));
	// 255 % 4 is 3, so item 255 carries the last kind; item 256 below has remainder 0 and so the
	// text colour.
	EXPECT_TRUE(listBag.existsAttribute("ColIconHl\xFF"));
	EXPECT_TRUE(comboBag.existsAttribute("Item\x7FText"));
	EXPECT_TRUE(listBag.existsAttribute("ColText\xFF\x01")) << "item 256 has its own key";

	ASSERT_TRUE(rig.Env->saveGUI("items.xml"));
	GUIRig copy;
	std::string bytes = rig.Dir.read("items.xml");
	io::IReadFile* file = io::createMemoryReadFile(bytes.data(), int(bytes.size()), "items.xml", false);
	ASSERT_TRUE(copy.Env->loadGUI(file));
	file->drop();

	CGUIListBox* listBack = static_cast<CGUIListBox*>(copy.Env->getElementById(1));
	CGUIComboBox* comboBack = static_cast<CGUIComboBox*>(copy.Env->getElementById(2));
	ASSERT_NE(listBack, nullptr);
	ASSERT_NE(comboBack, nullptr);
	// The counts are asserted before the loops, which read items by index up to kItems.
	ASSERT_EQ(listBack->getItemCount(), kItems);
	ASSERT_EQ(comboBack->getItemCount(), kItems);
	for (std::uint32_t i = 0; i < kItems; ++i)
	{
		ASSERT_EQ(std::wstring(listBack->getListItem(i)), itemText(i)) << i;
		ASSERT_EQ(std::wstring(comboBack->getItem(i)), itemText(i)) << i;
	}
	for (std::uint32_t i : kProbes)
	{
		SCOPED_TRACE(i);
		const EGUI_LISTBOX_COLOR kind = static_cast<EGUI_LISTBOX_COLOR>(i % 4);
		EXPECT_TRUE(listBack->hasItemOverrideColor(i, kind));
		EXPECT_EQ(listBack->getItemOverrideColor(i, kind).color, colourOf(i).color);
		// The next kind in the circle must be unset, or an override would have spread to another
		// kind.
		EXPECT_FALSE(listBack->hasItemOverrideColor(i, static_cast<EGUI_LISTBOX_COLOR>((i + 1) % 4)));
	}
	// Item 2 is not among the probes, so it must come back without an override.
	EXPECT_FALSE(listBack->hasItemOverrideColor(2, EGUI_LISTBOX_COLOR_TEXT));
	EXPECT_EQ(comboBack->getSelected(), 256);
	EXPECT_EQ(std::wstring(comboBack->getText()), itemText(256));

	ASSERT_TRUE(rig.Dir.write("decode.py", kPythonDecode));
	ASSERT_TRUE(haveTools({"python3"}));
	// One list box, one combo box and 301 item texts.
	EXPECT_EQ(shellOutput("python3 '" + rig.Dir.file("decode.py") + "' '" + rig.Dir.file("items.xml") + "' 2>&1"), "1 1 301\n");
}

TEST(ItemKeys, ACountTheFileCannotHoldIsCutAndMissingItemsReadEmpty)
{
	GUIRig rig;
	io::CAttributes bag(rig.Driver);
	// One bag serves both widgets, each reading only its own words. Item 1 is missing from both
	// sets, and with the count the bag holds five attributes, so a count of 3 is accepted as it
	// is.
	bag.addInt("ItemCount", 3);
	bag.addString(key("text", 0).c_str(), L"a");
	bag.addString(key("text", 2).c_str(), L"c");
	bag.addString(key("Item", 0).c_str(), L"x");
	// The combo box's tail appears from item 1 on; item 0 above is the bare "Item".
	bag.addString(key("Item", 2, "Text").c_str(), L"z");
	CGUIListBox* list = static_cast<CGUIListBox*>(rig.Env->addListBox(Rect(0, 0, 100, 100)));
	list->deserializeAttributes(&bag);
	ASSERT_EQ(list->getItemCount(), 3u);
	EXPECT_STREQ(list->getListItem(1), L"");
	EXPECT_STREQ(list->getListItem(2), L"c");
	CGUIComboBox* combo = static_cast<CGUIComboBox*>(rig.Env->addComboBox(Rect(0, 0, 100, 20)));
	combo->deserializeAttributes(&bag);
	ASSERT_EQ(combo->getItemCount(), 3u);
	EXPECT_STREQ(combo->getItem(2), L"z");

	// The limit is the number of attributes in the bag, five: 6 is just above it and is cut to 5
	// with a log line, as is the huge value. -4 gives an empty list and no message.
	for (std::int32_t count : {2000000000, 6, -4})
	{
		SCOPED_TRACE(count);
		bag.setAttribute("ItemCount", count);
		// A fresh capture for each count, so a message from the round before can't satisfy the
		// check.
		LogCapture log;
		list->deserializeAttributes(&bag);
		combo->deserializeAttributes(&bag);
		const std::uint32_t expected = count < 0 ? 0u : std::uint32_t(bag.getAttributeCount());
		EXPECT_EQ(list->getItemCount(), expected);
		EXPECT_EQ(combo->getItemCount(), expected);
		EXPECT_EQ(log.contains("ItemCount"), count > 0) << log.text();
	}
}
