/*
 * Checks that tweak groups bind names to live variables, write them as XML and react when a value
 * changes. writeGroup is the common path: a group writes into a memory file, and the engine's XML
 * reader turns the bytes back into elements that find then searches. Several tests change program
 * globals, so they save the old values first and put them back at the end. The last tests call
 * OnValueChanged directly to see which names trigger a side effect.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <brix/App.h>

#include "Utils/Tweak/GlobalsTweakGroup.h"
#include "Utils/Tweak/NPCsTweakGroup.h"
#include "Utils/Tweak/OptimsTweakGroup.h"
#include "Utils/Tweak/PlayerTweakGroup.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/IZidXMLReader.h"

using namespace lumora;

namespace
{

// Joins four bytes, lowest first, into each character; an incomplete group at the end is ignored.
// The top byte is widened to unsigned before the shift, so that values from 0x80 up do not
// overflow a signed int.
std::wstring decode(const io::CMemoryWriteFile& file)
{
	std::wstring text;
	const unsigned char* b = file.getBuffer();
	for (unsigned i = 0; i + 3 < file.getBufferSize(); i += 4)
		text.push_back(wchar_t(b[i] | b[i + 1] << 8 | b[i + 2] << 16 | std::uint32_t(b[i + 3]) << 24));
	return text;
}

// Keeps just the low byte of each character, which is enough for the ASCII names and values used
// here. Null gives an empty string, so a missing attribute looks the same as an empty one.
std::string narrow(const wchar_t* text)
{
	std::string out;
	for (; text && *text; ++text)
		out.push_back(char(*text));
	return out;
}

struct SWritten
{
	std::string type, name, value, range, desc;
};

// WriteXML of the group, as text and as the elements the engine's reader finds in it.
std::vector<SWritten> writeGroup(TweakGroup& group, std::wstring* text = nullptr)
{
	io::CMemoryWriteFile* file = new io::CMemoryWriteFile(1024);
	group.WriteXML(file);
	if (text)
		*text = decode(*file);
	// The bytes are copied out because dropping the file gives up the only reference held here,
	// and its buffer with it. The copy has to outlive the reading below.
	std::vector<unsigned char> bytes(file->getBuffer(), file->getBuffer() + file->getBufferSize());
	file->drop();

	io::IReadFile* readFile = new io::CMemoryReadFile(bytes.data(), int(bytes.size()), "tweaks", false);
	auto* reader = io::createIXMLReader(readFile);
	readFile->drop();
	std::vector<SWritten> elements;
	while (reader->read())
	{
		// The enclosing attributes element is skipped, so the result holds just the variables, in
		// written order.
		if (reader->getNodeType() != io::EXNT_ELEMENT || narrow(reader->getNodeName()) == "attributes")
			continue;
		elements.push_back({narrow(reader->getNodeName()), narrow(reader->getAttributeValue(L"name")),
			narrow(reader->getAttributeValue(L"value")), narrow(reader->getAttributeValue(L"range")),
			narrow(reader->getAttributeValue(L"desc"))});
	}
	reader->drop();
	return elements;
}

// The result points into the vector passed in and is valid only while that vector lives; null
// means no element has the name.
const SWritten* find(const std::vector<SWritten>& elements, const std::string& name)
{
	for (const SWritten& element : elements)
		if (element.name == name)
			return &element;
	return nullptr;
}

TEST(TweakGroups, FreshGlobalsGroupWritesItsFirstVariableAsTheDocumentSays)
{
	GlobalsTweakGroup group(nullptr);
	EXPECT_STREQ("globals", group.GetName());
	std::wstring text;
	const std::vector<SWritten> elements = writeGroup(group, &text);
	// The text opens with a byte order mark and ends its lines with a carriage return alone. The
	// variables themselves are separated by a tab, without a line break.
	const std::wstring start = L"\xFEFF<?xml version=\"1.0\"?>\r<attributes>\r"
	                           L"\t<float name=\"g_collisionFrontDistance\" value=\"75\" range=\"\" desc=\"\" />"
	                           L"\t<float name=\"g_collisionUpperDistance\" value=\"125\" range=\"\" desc=\"\" />";
	EXPECT_EQ(start, text.substr(0, start.size()));
	// All variables stand on one line; the closing tag follows the last one directly.
	const std::wstring end = L"<bool name=\"display sprite fps\" value=\"false\" range=\"\" desc=\"\" /></attributes>\r";
	ASSERT_GE(text.size(), end.size());
	EXPECT_EQ(end, text.substr(text.size() - end.size()));
	EXPECT_EQ(21u, elements.size());
}

struct WrittenCase
{
	const char* group;
	const char* name;
	const char* type;
	const char* value;
	const char* range;
};

// Values are compared as written text: the float -2 has no decimals. Ranges are plain text kept as
// registered, so "[0,100]" and "[0, 4096]" differ in spacing.
const WrittenCase kWrittenCases[] = {
	{"globals", "gMaxDynamicBatchSegmentSize", "int", "96", "[0, 4096]"},
	{"globals", "texLODBias", "float", "-2", ""},
	{"globals", "useLightings", "bool", "true", ""},
	{"globals", "tweakedPlayerHealth", "int", "100", "[0,100]"},
	{"Player", "gAutoDestinationCancelTimer", "int", "500", "[0, 1000]"},
	{"Player", "gAutoDestinationCancelDot", "float", "0", "[-1.0f, 1.0f]"},
	{"Player", "debugPlayerBehavior", "string", "", ""},
	{"NPCs", "gProgressionDistance", "float", "400", "[0.0f, 1000.0f]"},
	{"NPCs", "Actor name", "string", "", ""},
	{"optims", "g_collisionIterations", "int", "15", "[1, 500]"},
	{"optims", "gMaxDynamicBatchSegmentSize", "int", "96", "[0, 4096]"},
	{"optims", "perfFarLowRes", "int", "0", "[0,100000]"},
	{"optims", "draw skybox envmap", "bool", "false", ""},
};

TEST(TweakGroups, BuiltInGroupsWriteTheirValuesAndRanges)
{
	// The player's update mirrors its health into the tweak: give it its start value back.
	tweakedPlayerHealth = 100;
	GlobalsTweakGroup globals(nullptr);
	PlayerTweakGroup player(nullptr);
	NPCsTweakGroup npcs(nullptr);
	OptimsTweakGroup optims(nullptr);
	TweakGroup* groups[] = {&globals, &player, &npcs, &optims};
	for (const WrittenCase& c : kWrittenCases)
	{
		TweakGroup* group = nullptr;
		for (TweakGroup* g : groups)
			if (std::string(g->GetName()) == c.group)
				group = g;
		ASSERT_NE(nullptr, group) << c.group;
		const std::vector<SWritten> elements = writeGroup(*group);
		const SWritten* element = find(elements, c.name);
		ASSERT_NE(nullptr, element) << c.group << " " << c.name;
		EXPECT_EQ(c.type, element->type) << c.name;
		EXPECT_EQ(c.value, element->value) << c.name;
		EXPECT_EQ(c.range, element->range) << c.name;
		EXPECT_EQ("", element->desc) << c.name;
	}
	// The counts cover all registered names, so adding or removing a tweak in one of these groups
	// means changing them here.
	EXPECT_EQ(10u, player.GetRoot().names.size());
	EXPECT_EQ(15u, npcs.GetRoot().names.size());
	EXPECT_EQ(28u, optims.GetRoot().names.size());
	EXPECT_TRUE(globals.GetEntries()->empty());
}

TEST(TweakGroups, WrittenValuesFollowTheGlobals)
{
	PlayerTweakGroup player(nullptr);
	const std::string saved = debugPlayerBehavior;
	// Changed after the group was built: the group holds a pointer to the global, so writing must
	// show the new text.
	debugPlayerBehavior = "walk <fast> & \"far\"";
	const SWritten* element = nullptr;
	const std::vector<SWritten> elements = writeGroup(player);
	element = find(elements, "debugPlayerBehavior");
	ASSERT_NE(nullptr, element);
	EXPECT_EQ("walk <fast> & \"far\"", element->value); // escaped on the way out, restored on the way in
	debugPlayerBehavior = saved;
}

TEST(TweakGroups, OneGlobalInTwoGroupsIsBoundInBoth)
{
	GlobalsTweakGroup globals(nullptr);
	OptimsTweakGroup optims(nullptr);
	PlayerTweakGroup player(nullptr);
	NPCsTweakGroup npcs(nullptr);
	// The addresses are compared, not the values: both groups must edit the same variable, not
	// copies of it.
	EXPECT_EQ(&gMaxDynamicBatchSegmentSize, globals.FindVar("gMaxDynamicBatchSegmentSize")->value);
	EXPECT_EQ(&gMaxDynamicBatchSegmentSize, optims.FindVar("gMaxDynamicBatchSegmentSize")->value);
	EXPECT_EQ(&debugPathFinding, player.FindVar("debugPathFinding")->value);
	EXPECT_EQ(&debugPathFinding, npcs.FindVar("debugPathFinding")->value);
}

TEST(TweakGroups, PerformanceFieldsBindToTheGivenProfile)
{
	int farHigh = 1200, farLow = 3400;
	OptimsTweakGroup optims(nullptr, &farHigh, &farLow);
	EXPECT_EQ(&farHigh, optims.FindVar("perfFarHighRes")->value);
	// The temporary vector lives until the end of the full expression, so the pointer from find is
	// still valid here.
	EXPECT_EQ("3400", find(writeGroup(optims), "perfFarLowRes")->value);
}

TEST(TweakGroup, RegisteringANameTwiceKeepsItsFirstPlaceAndTheNewRecord)
{
	int number = 1;
	bool flag = false;
	float real = 2.5f;
	TweakGroup group(nullptr);
	group.AddInt("a", &number);
	group.SetRangeAndDescription("a", "[0, 9]", "first");
	group.AddBool("b", &flag);
	// The same name comes back with another type. It keeps its place before b, but the record
	// starts afresh: float type, new address, and the range and description set earlier are gone.
	group.AddFloat("a", &real);
	EXPECT_EQ((std::vector<std::string>{"a", "b"}), group.GetRoot().names);
	const TweakVar* var = group.FindVar("a");
	ASSERT_NE(nullptr, var);
	EXPECT_EQ(1, var->type);
	EXPECT_EQ(&real, var->value);
	EXPECT_EQ("", var->range);
	EXPECT_EQ("", var->description);
}

TEST(TweakGroup, RangeOfAnUnknownNameChangesNothing)
{
	TweakGroup group(nullptr);
	group.SetRangeAndDescription("ghost", "[1]", "d");
	EXPECT_EQ(nullptr, group.FindVar("ghost"));
	EXPECT_TRUE(group.GetRoot().names.empty());
}

TEST(TweakGroup, RecordsFilledByHandAreWrittenByTypeAndUnfilledOnesSkipped)
{
	std::uint32_t colour = 0xFF336699;
	float position[3] = {1.0f, 2.0f, 3.0f};
	TweakGroup group(nullptr);
	// A record filled by hand needs two steps: AddToOrder gives the name its place in the output,
	// and GetOrCreateVar makes the record behind it.
	group.AddToOrder("tint");
	TweakVar& tint = group.GetOrCreateVar("tint");
	tint.type = 5;
	tint.value = &colour;
	group.AddToOrder("unfilled");
	// 30 is the type of a record nobody has filled; such a record is left out, so only two of the
	// three names are written.
	EXPECT_EQ(30, group.GetOrCreateVar("unfilled").type);
	group.AddToOrder("where");
	TweakVar& where = group.GetOrCreateVar("where");
	where.type = 8;
	where.value = position;
	group.SetRangeAndDescription("where", "", "spot & place");

	const std::vector<SWritten> elements = writeGroup(group);
	ASSERT_EQ(2u, elements.size());
	EXPECT_EQ("color", elements[0].type);
	EXPECT_EQ("tint", elements[0].name);
	EXPECT_EQ("vector3d", elements[1].type);
	EXPECT_EQ("spot & place", elements[1].desc);
}

TEST(TweakGroups, OptimsProfileHookSwitchesTheProfilerScopes)
{
	const bool saved = profile;
	profile = true;
	OptimsTweakGroup optims(nullptr);
	// Constructing the group already applies the switch, without a change being reported.
	EXPECT_TRUE(brix::gEnableProfilerScopes);
	profile = false;
	optims.OnValueChanged("useSounds");
	// profile is false by now, but a change to another name does not carry it over; only a report
	// for "profile" does.
	EXPECT_TRUE(brix::gEnableProfilerScopes);
	optims.OnValueChanged("profile");
	EXPECT_FALSE(brix::gEnableProfilerScopes);
	profile = saved;
}

// The spawn hook is a plain function pointer and cannot carry state, so the recorder writes to a
// global list that is emptied before each case.
std::vector<int> gSpawned;
void recordSpawn(int metatype)
{
	gSpawned.push_back(metatype);
}

TEST(TweakGroups, GlobalsSpawnHookNeedsTheSwitchAndAMetatype)
{
	// A spawn needs all three: the name gDebugSpawn, the switch on and a metatype other than 0.
	// Each failing case breaks just one of them.
	struct Case
	{
		const char* name;
		bool debugSpawn;
		int metatype;
		bool spawns;
	};
	const Case cases[] = {
		{"gDebugSpawn", true, 12, true},
		{"gDebugSpawn", false, 12, false},
		{"gDebugSpawn", true, 0, false},
		{"Metatype (press L to spawn)", true, 12, false},
	};
	GlobalsTweakGroup globals(nullptr);
	GlobalsTweakGroup::SpawnObjectAtPlayer = &recordSpawn;
	const bool savedSpawn = gDebugSpawn;
	const int savedMetatype = gDebugSpawnMetatype;
	for (const Case& c : cases)
	{
		gSpawned.clear();
		gDebugSpawn = c.debugSpawn;
		gDebugSpawnMetatype = c.metatype;
		globals.OnValueChanged(c.name);
		EXPECT_EQ(c.spawns ? std::vector<int>{c.metatype} : std::vector<int>{}, gSpawned) << c.name << " " << c.debugSpawn << " " << c.metatype;
	}
	// The hook is static and shared by all groups, so it must not stay set after the test. Switch
	// and metatype are both valid below, which leaves the null hook as the only reason for not
	// spawning.
	GlobalsTweakGroup::SpawnObjectAtPlayer = nullptr;
	gDebugSpawn = true;
	gDebugSpawnMetatype = 3;
	globals.OnValueChanged("gDebugSpawn"); // no player code installed: nothing happens
	gDebugSpawn = savedSpawn;
	gDebugSpawnMetatype = savedMetatype;
}

} // namespace
