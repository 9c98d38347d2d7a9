// GUI files: what saveGUI writes, that loadGUI builds the same tree back, and what bad files do.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fixtures/LogCapture.h"
#include "fixtures/RequiredTools.h"
#include "lumora/core/TextConversions.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora/gui/IGUICheckBox.h"
#include "lumora/gui/IGUIStaticText.h"
#include "lumora/io/CAttributes.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora_gui/GUIRig.h"
#include "fixtures/ShellOutput.h"

using namespace lumora;
using namespace lumora::gui;
using Rect = core::rect<std::int32_t>;

namespace
{
// Buttons, check boxes and static texts, two of them inside a modal screen, and a sub-element.
void buildTree(IGUIEnvironment* env)
{
	// The ids set here are what the tests look up after loading: 1 to 6 must come back, 9 must
	// not.
	IGUIButton* ok = env->addButton(Rect(10, 10, 110, 40), nullptr, 1, L"OK", L"Confirms");
	ok->setIsPushButton(true);
	ok->setPressed(true);
	// A single byte past ASCII, which has to be turned into a character in the file and back into
	// the same byte.
	ok->setName("caf\xE9");
	env->addCheckBox(true, Rect(10, 50, 200, 70), nullptr, 2, L"Remember");
	IGUIStaticText* label = env->addStaticText(L"Hello\tthere", Rect(10, 80, 200, 120), true, true, nullptr, 3, true);
	label->setTextAlignment(EGUIA_CENTER, EGUIA_LOWERRIGHT);
	label->setOverrideColor(video::colorFromARGB(0x80102030));
	// A child of the button that is flagged as a sub-element, so both saving and dump() pass over
	// it.
	IGUIStaticText* part = env->addStaticText(L"part", Rect(0, 0, 5, 5), false, false, ok, 9);
	part->setSubElement(true);

	// The screen itself is not saved but its children are, so after loading, 4 and 5 sit directly
	// under the root, with 6 still inside 5.
	IGUIElement* screen = env->addModalScreen(nullptr);
	env->addButton(Rect(150, 150, 250, 180), screen, 4, L"Inside");
	IGUICheckBox* nested = env->addCheckBox(false, Rect(150, 190, 300, 210), screen, 5, L"Nested");
	env->addStaticText(L"deep", Rect(0, 0, 40, 10), false, true, nested, 6);
}

// Every element from the root in pre-order, modal screens left out, with all its attributes.
std::vector<std::wstring> dump(IGUIEnvironment* env)
{
	std::vector<std::wstring> out;
	// Held in a std::function and captured by reference because the lambda calls itself.
	std::function<void(IGUIElement*)> walk = [&](IGUIElement* e) {
		// A modal screen adds no line but its children are still walked. That makes a tree with
		// the screen and its reloaded copy without it give equal dumps; buildTree() gives seven
		// lines in both.
		if (e->getType() != EGUIET_MODAL_SCREEN)
		{
			io::CAttributes bag(env->getVideoDriver());
			e->serializeAttributes(&bag);
			// A null type name is written as "root", since a string can't be built from a null
			// pointer.
			std::wstring line = core::widenBytes(e->getTypeName() != nullptr ? e->getTypeName() : "root").c_str();
			for (std::int32_t i = 0; i < bag.getAttributeCount(); ++i)
				line += L" " + std::wstring(core::widenBytes(bag.getAttributeName(i)).c_str()) + L"=" +
						bag.getStringW(i).c_str();
			out.push_back(line);
		}
		// Skipping a sub-element skips everything beneath it as well.
		for (IGUIElement* child : e->getChildren())
			if (!child->isSubElement())
				walk(child);
	};
	walk(env->getRootGUIElement());
	return out;
}

// Returns the file as characters, its byte-order mark included as the first one. Callers that feed
// the text to loadText() cut that off with substr(1), because loadText() puts a mark of its own in
// front.
std::wstring savedText(IGUIEnvironment* env, IGUIElement* start = nullptr)
{
	io::CMemoryWriteFile file(4096);
	// EXPECT rather than ASSERT, since a gtest ASSERT needs a function that returns void.
	EXPECT_TRUE(env->saveGUI(&file, start));
	const unsigned char* bytes = file.getBuffer();
	// Reads the raw bytes as wchar_t, which fits UTF-32 only where wchar_t has four bytes and the
	// host is little-endian; loadText() relies on the same.
	return std::wstring(reinterpret_cast<const wchar_t*>(bytes), file.getBufferSize() / sizeof(wchar_t));
}

// A GUI file in memory, as UTF-32 little-endian with its byte-order mark.
bool loadText(IGUIEnvironment* env, const std::wstring& text, IGUIElement* parent = nullptr)
{
	// The length is given because the mark holds two zero bytes; without it the string would end
	// after \xFF\xFE.
	std::string bytes("\xFF\xFE\0\0", 4);
	bytes.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(wchar_t));
	io::IReadFile* file = io::createMemoryReadFile(bytes.data(), int(bytes.size()), "memory.xml", false);
	const bool loaded = env->loadGUI(file, parent);
	// Dropped while the bytes it was made from are still alive, and before the result is returned.
	file->drop();
	return loaded;
}

// A second opinion from a reader that shares no code with the library. The raw literal leaves the
// backslashes for Python to interpret, and ascii() keeps the printed names plain, so the
// comparison doesn't depend on the terminal's encoding.
const char* const kPythonCheck = R"(import sys, xml.etree.ElementTree as ET
data = open(sys.argv[1], 'rb').read()
assert data[:4] == b'\xff\xfe\x00\x00', 'byte-order mark'
root = ET.fromstring(data.decode('utf-32'))
print(root.tag, ' '.join(e.get('type') for e in root.iter('element')))
print(ascii([a.get('value') for a in root.iter('string') if a.get('name') == 'Name' and a.get('value')]))
)";
} // namespace

TEST(GUIFiles, ASavedTreeIsUtf32ThatPythonReadsAndLoadsBackToTheSameAttributes)
{
	GUIRig rig;
	buildTree(rig.Env);
	ASSERT_TRUE(rig.Env->saveGUI("saved.xml"));
	ASSERT_TRUE(rig.Dir.exists("saved.xml"));
	ASSERT_TRUE(rig.Dir.write("check.py", kPythonCheck));
	ASSERT_TRUE(haveTools({"python3"}));
	// 2>&1 brings Python's errors into the compared text, so a failed assertion or a parse error
	// shows up in the mismatch message.
	EXPECT_EQ(shellOutput("python3 '" + rig.Dir.file("check.py") + "' '" + rig.Dir.file("saved.xml") + "' 2>&1"),
			  "lumora_gui button checkBox staticText button checkBox staticText\n['caf\\xe9']\n")
		<< "the modal screen has no tag, the sub-element is left out, the name's byte is U+00E9";

	// By name, into the environment that wrote it (the data folder is the last rig's).
	const std::vector<std::wstring> before = dump(rig.Env);
	// Taken into memory now because the second rig below gets a data folder of its own, where this
	// name would not be found.
	std::string bytes = rig.Dir.read("saved.xml");
	// Without this the loaded elements would join the old ones and the dump would hold everything
	// twice.
	rig.Env->clear();
	ASSERT_TRUE(rig.Env->loadGUI("saved.xml"));
	EXPECT_EQ(dump(rig.Env), before);

	// An environment that never held these elements proves that everything compared comes from the
	// file.
	GUIRig copy;
	io::IReadFile* file = io::createMemoryReadFile(bytes.data(), int(bytes.size()), "saved.xml", false);
	ASSERT_TRUE(copy.Env->loadGUI(file));
	file->drop();
	EXPECT_EQ(dump(copy.Env), before);
	IGUIElement* inside = copy.Env->getElementById(4);
	// Stops the test before the pointer is used, where a mere EXPECT would go on to read through
	// null.
	ASSERT_NE(inside, nullptr);
	EXPECT_EQ(inside->getParent(), copy.Env->getRootGUIElement()) << "the modal screen's children come back at its level";
	EXPECT_STREQ(copy.Env->getElementById(1)->getName(), "caf\xE9");
	EXPECT_EQ(copy.Env->getElementById(9), nullptr);

}

TEST(GUIFiles, TheRootIsLumoraGuiAndOtherStartsAreElements)
{
	GUIRig rig;
	IGUIButton* button = rig.Env->addButton(Rect(0, 0, 10, 10), nullptr, 7);
	const std::wstring whole = savedText(rig.Env);
	// Searching backwards from position 0 can match only at the very start, so this is a "begins
	// with" test.
	EXPECT_EQ(whole.rfind(L"\xFEFF<?xml version=\"1.0\"?>", 0), 0u);
	EXPECT_NE(whole.find(L"<lumora_gui>"), std::wstring::npos);
	EXPECT_NE(whole.find(L"<enum name=\"Skin\" value=\"windowsMetallic\" />"), std::wstring::npos);
	// Saving from the button makes it the outermost tag, with no GUI root around it.
	const std::wstring one = savedText(rig.Env, button);
	EXPECT_EQ(one.find(L"lumora_gui"), std::wstring::npos);
	EXPECT_NE(one.find(L"<element type=\"button\">"), std::wstring::npos);
	EXPECT_NE(one.find(L"</element>"), std::wstring::npos);
}

TEST(GUIFiles, NarrowBytesAndControlCharactersAreWrittenAsUnicodeAndReadBack)
{
	GUIRig rig;
	// Both control characters sit where the wide literal stays unambiguous: "z" is no hex digit,
	// so it ends the \x01 escape before it.
	IGUIButton* button = rig.Env->addButton(Rect(0, 0, 10, 10), nullptr, 7, L"a\x01z\x1F");
	button->setName("\xE9\x80");
	const std::wstring text = savedText(rig.Env);
	EXPECT_NE(text.find(L"value=\"\xE9\x80\""), std::wstring::npos) << "bytes 0x80 to 0xFF as U+0080 to U+00FF";
	EXPECT_NE(text.find(L"value=\"a&#1;z&#31;\""), std::wstring::npos);
	// A narrow byte widened with its sign would show here: 0xE9 would become 0xFFFFFFE9, far above
	// the last Unicode character.
	for (wchar_t c : text)
		EXPECT_LE(std::uint32_t(c), 0x10FFFFu);

	GUIRig copy;
	// Cuts the saved mark, as loadText() adds its own.
	ASSERT_TRUE(loadText(copy.Env, text.substr(1)));
	IGUIElement* back = copy.Env->getElementById(7);
	ASSERT_NE(back, nullptr);
	EXPECT_STREQ(back->getName(), "\xE9\x80");
	EXPECT_EQ(std::wstring(back->getText()), L"a\x01z\x1F");
}

TEST(GUIFiles, OlderFilesWithRawBytesStillReadToTheSameNames)
{
	// Written before: narrow bytes sign-extended, control characters raw.
	std::wstring text = L"<lumora_gui><element type=\"button\"><attributes>"
						L"<int name=\"Id\" value=\"3\" /><string name=\"Name\" value=\"";
	// What the byte 0xE9 becomes when taken as a signed char and widened to 32 bits. Its low eight
	// bits are still 0xE9, the byte expected in the name.
	text += wchar_t(0xFFFFFFE9);
	// Raw instead of written as &#1;, which strict XML doesn't allow but this reader has to
	// accept.
	text += wchar_t(0x01);
	text += L"\" /></attributes></element></lumora_gui>";
	GUIRig rig;
	ASSERT_TRUE(loadText(rig.Env, text));
	IGUIElement* button = rig.Env->getElementById(3);
	ASSERT_NE(button, nullptr);
	EXPECT_STREQ(button->getName(), "\xE9\x01");
}

TEST(GUIFiles, TopLevelElementsOfAFileWithoutTheRootGoUnderTheGivenParent)
{
	GUIRig rig;
	// The target is an ordinary element, so anything that landed under the root by mistake would
	// be told apart by its parent.
	IGUIElement* holder = rig.Env->addStaticText(nullptr, Rect(0, 0, 100, 100));
	// Two elements side by side with nothing around them: the reader has to go on after the first
	// one closes, and both must end up in the holder.
	ASSERT_TRUE(loadText(rig.Env,
						 L"<element type=\"button\"><attributes><int name=\"Id\" value=\"5\" /></attributes></element>"
						 L"<element type=\"checkBox\"><attributes><int name=\"Id\" value=\"6\" /></attributes></element>",
						 holder));
	EXPECT_EQ(holder->getChildren().size(), 2u);
	EXPECT_EQ(rig.Env->getElementById(6)->getParent(), holder);

	// A whole saved GUI read into a parent keeps its elements there too.
	GUIRig source;
	source.Env->addButton(Rect(0, 0, 10, 10), nullptr, 8);
	// Here the text does have the GUI root tag, which must not send the button to the
	// environment's own root.
	ASSERT_TRUE(loadText(rig.Env, savedText(source.Env).substr(1), holder));
	ASSERT_NE(rig.Env->getElementById(8), nullptr);
	EXPECT_EQ(rig.Env->getElementById(8)->getParent(), holder);
}

TEST(GUIFiles, UnknownTypesAndElementNamesAreLoggedAndTheRestLoads)
{
	GUIRig rig;
	LogCapture log;
	// The button lies inside the slider and the check box inside the gadget. Neither outer tag
	// makes an element, so each inner one takes the parent that the outer would have had, the
	// root.
	ASSERT_TRUE(loadText(rig.Env, L"<lumora_gui>"
								  L"<element type=\"slider\"><attributes><int name=\"Id\" value=\"5\" /></attributes>"
								  L"<element type=\"button\"><attributes><int name=\"Id\" value=\"6\" /></attributes>"
								  L"</element></element>"
								  L"<gadget><element type=\"checkBox\"><attributes><int name=\"Id\" value=\"7\" />"
								  L"</attributes></element></gadget>"
								  L"</lumora_gui>"));
	EXPECT_TRUE(log.contains("Could not create GUI element of unknown type")) << log.text();
	EXPECT_TRUE(log.contains("slider"));
	EXPECT_TRUE(log.contains("Found unknown element in lumora GUI file"));
	EXPECT_TRUE(log.contains("gadget"));
	EXPECT_EQ(log.count(ELL_WARNING), 0u) << "both at information level";
	EXPECT_EQ(rig.Env->getElementById(5), nullptr);
	ASSERT_NE(rig.Env->getElementById(6), nullptr);
	EXPECT_EQ(rig.Env->getElementById(6)->getParent(), rig.Env->getRootGUIElement()) << "the unknown type's child";
	ASSERT_NE(rig.Env->getElementById(7), nullptr);
	EXPECT_EQ(rig.Env->getElementById(7)->getParent(), rig.Env->getRootGUIElement());
}

TEST(GUIFiles, BadFilesLogAndKeepWhatWasBuilt)
{
	GUIRig rig;
	LogCapture log;
	EXPECT_FALSE(rig.Env->loadGUI("absent.xml"));
	EXPECT_TRUE(log.contains("Unable to open gui file", ELL_ERROR));
	// The cast picks the overload: a bare nullptr would fit a file name as well as a file pointer.
	EXPECT_FALSE(rig.Env->loadGUI(static_cast<io::IReadFile*>(nullptr)));
	EXPECT_TRUE(log.contains("Unable to open GUI file", ELL_ERROR));
	EXPECT_FALSE(rig.Env->saveGUI(static_cast<io::IWriteFile*>(nullptr)));

	// Wrong types, missing and huge values: the element is made, clamped where needed, and draws.
	ASSERT_TRUE(loadText(rig.Env, L"<element type=\"staticText\"><attributes>"
								  L"<int name=\"Id\" value=\"11\" /><string name=\"Visible\" value=\"true\" />"
								  L"<rect name=\"Rect\" value=\"-2147483648, -2147483648, 2147483647, 2147483647\" />"
								  L"<string name=\"MinSize\" value=\"x\" /><string name=\"WordWrap\" value=\"true\" />"
								  L"<string name=\"Caption\" value=\"wide text\" />"
								  L"<enum name=\"HTextAlign\" value=\"sideways\" /><int name=\"TabOrder\" value=\"q\" />"
								  L"</attributes></element>"));
	IGUIElement* text = rig.Env->getElementById(11);
	ASSERT_NE(text, nullptr);
	EXPECT_TRUE(text->isVisible()) << "a string \"true\" reads as true";
	// Drawing puts the odd rectangle and the wrapped text through layout and clipping, which
	// loading alone might not.
	rig.Env->drawAll();

	// Cut short anywhere: no crash, what was read stays.
	GUIRig source;
	buildTree(source.Env);
	const std::wstring whole = savedText(source.Env).substr(1);
	// Tries the lengths 0, 97, 194 and so on, which cut inside tags, names and values alike;
	// length 0 leaves only the byte-order mark. The result of loading is not checked, only that
	// the environment can still be drawn.
	for (std::size_t length = 0; length < whole.size(); length += 97)
	{
		GUIRig cut;
		loadText(cut.Env, whole.substr(0, length));
		cut.Env->drawAll();
	}
	GUIRig half;
	// The first "Remember" is the check box's caption, so the text ends in the middle of the
	// second element, after the first has been closed.
	loadText(half.Env, whole.substr(0, whole.find(L"Remember")));
	EXPECT_NE(half.Env->getElementById(1), nullptr) << "the first button was read before the cut";
}

TEST(GUIFiles, NestingIsCutAtAFixedDepthWithALogLine)
{
	std::wstring text = L"<lumora_gui>";
	const int depth = 5000;
	// Each element opens inside the one before and takes its nesting level as its id, from 0 to
	// 4999, so an id found later tells how deep the reader built.
	for (int i = 0; i < depth; ++i)
		text += L"<element type=\"staticText\"><attributes><int name=\"Id\" value=\"" + std::to_wstring(i) +
				L"\" /></attributes>";
	for (int i = 0; i < depth; ++i)
		text += L"</element>";
	// Stands after all the closing tags, beside the outermost static text. It lands under the root
	// only if the reader passes over the skipped branch up to its matching end tags.
	text += L"<element type=\"button\"><attributes><int name=\"Id\" value=\"-9\" /></attributes></element>";
	text += L"</lumora_gui>";

	GUIRig rig;
	LogCapture log;
	ASSERT_TRUE(loadText(rig.Env, text));
	EXPECT_TRUE(log.contains("nests elements too deeply", ELL_ERROR)) << log.text();
	// Two levels short of the limit must exist and the limit itself must not; the level between
	// them is left unchecked.
	EXPECT_NE(rig.Env->getElementById(CGUIEnvironment::MaxGUIFileDepth - 2), nullptr);
	EXPECT_EQ(rig.Env->getElementById(CGUIEnvironment::MaxGUIFileDepth), nullptr);
	ASSERT_NE(rig.Env->getElementById(-9), nullptr) << "reading goes on after the skipped branch";
	EXPECT_EQ(rig.Env->getElementById(-9)->getParent(), rig.Env->getRootGUIElement());
}
