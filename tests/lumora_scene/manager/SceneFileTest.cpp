/*
 * Exercises saving a scene as XML and loading it back through CSceneManager, covering round trips,
 * encoding, factories, user data, damaged input and files that cannot be opened or filled. The
 * SceneFile fixture supplies a manager over a recording driver and a temporary folder; text put
 * together by node, sceneText and utf32 goes to disk through loadText and comes back as a node
 * tree. Results are compared as strings, tree giving names and nesting and attributesOf the
 * values, while LogCapture shows what the reader or writer complained about. Loading adds to the
 * present scene, so a test that needs an empty one clears the manager first.
 */
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "brix/Fs.h"
#include "fixtures/LogCapture.h"
#include "fixtures/RecordingDriver.h"
#include "fixtures/RequiredTools.h"
#include "fixtures/TempDir.h"
#include "lumora/core/TextConversions.h"
#include "lumora/io/CAttributes.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/IReadFile.h"
#include "lumora/scene/CLightSceneNode.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/CSceneFileReader.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/scene/IMeshCache.h"
#include "lumora/scene/ISceneNode.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/scene/ISceneNodeAnimatorFactory.h"
#include "lumora/scene/ISceneNodeFactory.h"
#include "lumora/scene/ISceneUserDataSerializer.h"
#include "lumora/scene/SAnimatedMesh.h"
#include "lumora_scene/SceneTestSupport.h"

namespace scenefiletest
{
using namespace lumora;
using scene::CSceneManager;
using scene::ISceneNode;

//! Every attribute of the bag's current group and its child groups as "name:type=value;" text.
std::string describe(io::IAttributes& bag)
{
	std::string out;
	for (std::int32_t i = 0; i < bag.getAttributeCount(); ++i)
		out += std::string(bag.getAttributeName(i)) + ":" + core::narrowString(bag.getAttributeTypeString(i)).c_str() + "=" +
			   core::narrowString(bag.getStringW(i).c_str()).c_str() + ";";
	// Group indices count within the current group, so pop has to return to this level before the
	// next index is used. A child group G adds "[G:...]" with its own attributes and groups
	// inside.
	for (std::int32_t g = 0; g < bag.getGroupsCount(); ++g)
	{
		bag.setGroup(std::uint32_t(g));
		out += std::string("[") + bag.getGroupName().c_str() + ":" + describe(bag) + "]";
		bag.pop();
	}
	return out;
}

// Objects are compared through what they serialize, so a value that serializeAttributes leaves out
// makes no difference here.
std::string attributesOf(const io::IAttributeExchangingObject* object)
{
	io::CAttributes bag;
	object->serializeAttributes(&bag, nullptr);
	return describe(bag);
}

//! The subtree's names: "name(child,child)".
std::string tree(const ISceneNode* node)
{
	// An unnamed root contributes nothing before the bracket: with children a and b the result is
	// "(a,b)", and without children it is an empty string.
	std::string out = node->getName();
	if (node->getChildren().empty())
		return out;
	out += "(";
	bool first = true;
	for (const ISceneNode* child : node->getChildren())
	{
		out += (first ? "" : ",") + tree(child);
		first = false;
	}
	return out + ")";
}

//! UTF-32 little-endian text with a byte-order mark, as the engine writes scene files.
std::string utf32(const std::string& text)
{
	// The explicit length is needed because the text contains zero bytes; without it the string
	// would end after the first two.
	std::string out("\xFF\xFE\0\0", 4);
	// Each byte becomes one four-byte unit, 'a' turning into 61 00 00 00. That is correct for
	// ASCII, so the text passed in has to be ASCII.
	for (unsigned char c : text)
		out += std::string{char(c), '\0', '\0', '\0'};
	return out;
}

//! A "node" element of the type whose attribute block names it, with more content after it.
std::string node(const std::string& type, const std::string& name, const std::string& inner = "")
{
	// Type and name go in unescaped and must not contain XML special characters. The inner text
	// follows the attribute block, so a node placed there becomes a child.
	return "<node type=\"" + type + "\"><attributes><string name=\"Name\" value=\"" + name + "\"/></attributes>" + inner +
		   "</node>";
}

std::string sceneText(const std::string& body)
{
	return "<?xml version=\"1.0\"?>\n<zid_scene>" + body + "</zid_scene>\n";
}

//! A scene manager over a recording driver with a file system on a temporary folder.
struct SceneFile : ::testing::Test
{
	SceneFile()
	{
		// The data folder is set before the file system is built on Roots, and the file system
		// exists before the manager that receives it.
		Roots.SetDataDir(dir.path().c_str());
		files = new io::CBrixFileSystem(&Roots);
		manager = new CSceneManager(driver, files, nullptr, nullptr, nullptr);
	}
	~SceneFile() override
	{
		// The destructor body runs before the members are destroyed, so the manager is released
		// while the file system, its roots and the folder still exist.
		manager->drop();
		driver->drop();
	}

	ISceneNode* root() const { return manager->getRootSceneNode(); }
	ISceneNode* add(const char* type, const char* name, ISceneNode* parent = nullptr)
	{
		// A null parent puts the node under the root. The result is used unchecked, so the type
		// has to be one that a registered factory can make.
		ISceneNode* made = manager->addSceneNode(type, parent);
		made->setName(name);
		return made;
	}
	//! Writes the text as a UTF-32 file and loads it into the manager.
	bool loadText(const std::string& text, scene::ISceneUserDataSerializer* userData = nullptr)
	{
		// Each call overwrites the same file, but the nodes of earlier loads stay in the manager
		// until it is cleared.
		dir.write("hand.xml", utf32(text));
		return manager->loadScene("hand.xml", userData);
	}

	// Members are destroyed in reverse order, so the folder, declared first, outlives the file
	// system working on it, and Roots outlives the object holding its address.
	TempDir dir;
	brix::Fs Roots;
	boost::intrusive_ptr<io::IFileSystem> files;
	RecordingDriver* driver = new RecordingDriver();
	CSceneManager* manager = nullptr;
};

TEST_F(SceneFile, SavedNodesLoadBackWithEqualAttributesAndAnimators)
{
	boost::intrusive_ptr<scene::SAnimatedMesh> cube(new scene::SAnimatedMesh(0));
	cube->addMesh(scene::createCubeMesh(1u, driver, 2.0f));
	// The second manager shares this mesh cache, so the named mesh is within its reach when it
	// loads the mesh node.
	manager->getMeshCache()->addMesh("cube.bdae", cube);

	io::CAttributes sceneValues;
	sceneValues.addString("Name", "level");
	sceneValues.addInt("Id", 40);
	sceneValues.addColorf("AmbientLight", video::SColorf(0.25f, 0.5f, 0.75f, 1.0f));
	manager->deserializeAttributes(&sceneValues);

	ISceneNode* camera = add("camera", "eye");
	// Positions, scale, id and colours are moved away from plain defaults. A default value would
	// compare equal after loading even if it had not been written at all.
	camera->setPosition({1, 2, 3});
	auto* mesh = static_cast<scene::CMeshSceneNode*>(add("mesh", "box", camera));
	mesh->setMesh(cube->getMesh(0, 255, -1, -1));
	mesh->setScale({2, 2, 2});
	auto* lamp = static_cast<scene::CLightSceneNode*>(add("light", "lamp"));
	lamp->setPosition({0, 10, 0});
	// The default radius, the largest float, is written as "3.40282e+38", which the attribute
	// text reader takes as 3.40282 (it reads no '+' in an exponent): a finite reach here.
	lamp->getLight()->radius = 250.0f;
	lamp->getLight()->diffuseColor = video::SColorf(0.5f, 0.25f, 1.0f, 1.0f);
	ISceneNode* empty = add("empty", "holder");
	empty->setID(7);
	scene::ISceneNodeAnimatorFactory* animators = manager->getSceneNodeAnimatorFactory(0);
	io::CAttributes spin;
	spin.addQuaternion("Rotation", core::quaternion(0.1f, 0.2f, 0.3f));
	// The node holds on to the animator, as the next line reaches it through getAnimators, so the
	// creation reference can be dropped at once.
	animators->createSceneNodeAnimator("rotation", empty)->drop();
	empty->getAnimators()[0]->deserializeAttributes(&spin);
	animators->createSceneNodeAnimator("flyCircle", empty)->drop();

	ASSERT_TRUE(manager->saveScene("scene.xml"));
	const std::string written = dir.read("scene.xml");
	EXPECT_EQ(written.substr(0, 4), std::string("\xFF\xFE\0\0", 4));

	// A second manager on the same mesh cache reads the file into its own tree.
	CSceneManager* loaded = manager->createNewSceneManager(false);
	ASSERT_TRUE(loaded->loadScene("scene.xml"));
	ISceneNode* copyRoot = loaded->getRootSceneNode();
	EXPECT_EQ(tree(root()), tree(copyRoot));
	EXPECT_EQ(attributesOf(manager), attributesOf(loaded)) << "the root's block holds the scene's values";
	for (const char* name : {"eye", "box", "lamp", "holder"})
	{
		SCOPED_TRACE(name);
		ISceneNode* original = manager->getSceneNodeFromName(name);
		ISceneNode* copy = loaded->getSceneNodeFromName(name);
		ASSERT_NE(copy, nullptr);
		EXPECT_EQ(original->getType(), copy->getType());
		EXPECT_EQ(attributesOf(original), attributesOf(copy));
		// The loop below indexes both lists by the size of the copy's, so differing sizes have to
		// end the test here.
		ASSERT_EQ(original->getAnimators().size(), copy->getAnimators().size());
		for (std::size_t i = 0; i < copy->getAnimators().size(); ++i)
		{
			EXPECT_EQ(original->getAnimators()[i]->getType(), copy->getAnimators()[i]->getType());
			EXPECT_EQ(attributesOf(original->getAnimators()[i]), attributesOf(copy->getAnimators()[i]));
		}
	}
	EXPECT_EQ(loaded->getSceneNodeFromName("box")->getMaterialCount(), mesh->getMaterialCount());
	loaded->drop();
}

TEST_F(SceneFile, TheFileIsUtf32TextThatIconvReads)
{
	ASSERT_TRUE(haveTools({"iconv"}));
	ISceneNode* camera = add("camera", "eye");
	add("empty", "child", camera);
	ASSERT_TRUE(manager->saveScene("scene.xml"));

	// Decoding with an outside tool catches an encoding mistake that the engine's writer and
	// reader might share and that a round trip would hide.
	const std::string command = "iconv -f UTF-32LE -t UTF-8 '" + dir.file("scene.xml") + "'";
	std::FILE* pipe = popen(command.c_str(), "r");
	ASSERT_NE(pipe, nullptr);
	std::string text;
	char chunk[512];
	for (std::size_t n; (n = std::fread(chunk, 1, sizeof(chunk), pipe)) > 0;)
		text.append(chunk, n);
	// pclose hands back the exit status of the command; 0 means that iconv accepted the whole
	// file.
	EXPECT_EQ(pclose(pipe), 0);

	const std::size_t scene = text.find("<zid_scene>");
	// The search starts at the scene element, so it finds the scene's own attribute block, which
	// has to precede the first node.
	const std::size_t sceneBlock = text.find("<attributes>", scene);
	const std::size_t cameraNode = text.find("<node type=\"camera\">");
	const std::size_t childNode = text.find("<node type=\"empty\">");
	const std::size_t cameraEnd = text.rfind("</node>");
	ASSERT_NE(scene, std::string::npos) << text;
	EXPECT_LT(scene, sceneBlock);
	EXPECT_LT(sceneBlock, cameraNode);
	EXPECT_LT(cameraNode, childNode) << "children are nested in their parent's element";
	EXPECT_LT(childNode, cameraEnd);
	EXPECT_NE(text.find("<string name=\"Name\" value=\"eye\" />"), std::string::npos) << text;
	EXPECT_EQ(text.find("<materials>"), std::string::npos) << "a camera has no materials";
}

TEST_F(SceneFile, DebugObjectsAreLeftOutWithTheirChildrenAndMaterialsStayEmpty)
{
	ISceneNode* helper = add("empty", "helper");
	helper->setIsDebugObject(true);
	add("empty", "underHelper", helper);
	ISceneNode* cube = add("cube", "crate");
	// The cube must have a material, or the check for the materials element at the end would have
	// nothing to find.
	ASSERT_NE(cube->getMaterialCount(), 0u);

	io::CMemoryWriteFile* out = new io::CMemoryWriteFile(256);
	ASSERT_TRUE(manager->saveScene(out));
	std::string text;
	// Starts after the four-byte mark and takes the low byte of each unit, which is the whole
	// character for ASCII. The bound leaves out an incomplete last unit.
	for (std::size_t i = 4; i + 4 <= out->getBufferSize(); i += 4)
		text += char(out->getBuffer()[i]);
	out->drop();
	EXPECT_EQ(text.find("helper"), std::string::npos);
	EXPECT_EQ(text.find("underHelper"), std::string::npos);
	// The element is present but directly followed by a line break.
	EXPECT_NE(text.find("<materials>\r"), std::string::npos) << text;
}

TEST_F(SceneFile, LoadingAddsToTheSceneSoTwiceDoublesTheNodes)
{
	ISceneNode* camera = add("camera", "eye");
	add("empty", "child", camera);
	ASSERT_TRUE(manager->saveScene("scene.xml"));
	ASSERT_TRUE(manager->loadScene("scene.xml"));
	ASSERT_TRUE(manager->loadScene("scene.xml"));
	// One pair made by hand plus one from each of the two loads makes three. The root itself is
	// not duplicated.
	EXPECT_EQ(tree(root()), "(eye(child),eye(child),eye(child))");
}

//! Names and makes the test node kind "prop" (type code prop), which the default factory does not know.
struct PropFactory : scene::ISceneNodeFactory
{
	static constexpr std::uint32_t kProp = scene::makeSceneNodeTypeCode('p', 'r', 'o', 'p');

	ISceneNode* addSceneNode(scene::E_SCENE_NODE_TYPE type, ISceneNode* parent) override
	{
		// Returning null is how the factory says that a kind is not its own. It also refuses to
		// make a node that would have no parent to hold it.
		if (type != kProp || parent == nullptr)
			return nullptr;
		auto* made = new scenetest::TestNode(nullptr, "");
		made->Type = kProp;
		parent->addChild(made);
		// The parent holds the node from here on, so the creation reference goes and the caller
		// receives a borrowed pointer.
		made->drop();
		return made;
	}
	ISceneNode* addSceneNode(const char* typeName, ISceneNode* parent) override
	{
		// Loading starts from the name in the file, so this overload turns the name into the code
		// and leaves the making to the other one. The name must not be null, since a std::string
		// is built from it.
		return std::string(typeName) == "prop" ? addSceneNode(scene::E_SCENE_NODE_TYPE(kProp), parent) : nullptr;
	}
	std::uint32_t getCreatableSceneNodeTypeCount() const override { return 1; }
	scene::E_SCENE_NODE_TYPE getCreateableSceneNodeType(std::uint32_t index) const override
	{
		return index == 0 ? scene::E_SCENE_NODE_TYPE(kProp) : scene::ESNT_UNKNOWN;
	}
	const char* getCreateableSceneNodeTypeName(std::uint32_t index) const override { return index == 0 ? "prop" : nullptr; }
	// Saving needs this direction: the name returned for a node's code is what the type attribute
	// is filled from.
	const char* getCreateableSceneNodeTypeName(scene::E_SCENE_NODE_TYPE type) const override
	{
		return type == kProp ? "prop" : nullptr;
	}
};

TEST_F(SceneFile, NodeKindsGoThroughTheRegisteredFactoriesBothWays)
{
	PropFactory* props = new PropFactory();
	auto* prop = new scenetest::TestNode(nullptr, "crate");
	prop->Type = PropFactory::kProp;
	root()->addChild(prop);
	prop->drop();

	// Without a factory naming its kind the node is written with no type, so it is not made again.
	ASSERT_TRUE(manager->saveScene("untyped.xml"));
	// From here on the kind has a name, so the same tree is saved a second time with its type.
	manager->registerSceneNodeFactory(props);
	ASSERT_TRUE(manager->saveScene("typed.xml"));
	// Removes the original prop, so whatever is found below came from a file. The pointer kept in
	// the test is not used after this.
	manager->clear();
	{
		LogCapture log;
		ASSERT_TRUE(manager->loadScene("untyped.xml"));
		// The empty tree is also what the next load relies on: "(crate)" can then stem from the
		// typed file alone.
		EXPECT_TRUE(root()->getChildren().empty());
		EXPECT_TRUE(log.contains("Could not create scene node of unknown type")) << log.text();
	}
	ASSERT_TRUE(manager->loadScene("typed.xml"));
	ASSERT_EQ(tree(root()), "(crate)");
	EXPECT_EQ((*root()->getChildren().begin())->getType(), PropFactory::kProp);
	// Releases the test's own reference to the factory, after the last load that needs it.
	props->drop();
}

//! Saves the node's name as "Tag" for nodes whose name starts with 't' and records what comes back.
struct RecordingSerializer : scene::ISceneUserDataSerializer
{
	void onNodeLoaded(ISceneNode* node) override { Calls.push_back(std::string("loaded ") + node->getName()); }
	void onUserDataLoaded(ISceneNode* node, io::IAttributes* userData) override
	{
		Calls.push_back(std::string("data ") + node->getName() + " " + userData->getString("Tag").c_str());
	}
	io::IAttributes* getUserDataToSave(ISceneNode* node) override
	{
		// Null means that there is nothing to save for this node. An empty name is fine here,
		// since its first character is the terminating zero.
		if (node->getName()[0] != 't')
			return nullptr;
		io::CAttributes* bag = new io::CAttributes();
		bag->addString("Tag", (std::string(node->getName()) + "!").c_str());
		Bags.push_back(bag);
		// The bag now has two references: one stays with Bags until the destructor, the other goes
		// to the writer, which has to release it.
		bag->grab();
		return bag;
	}
	~RecordingSerializer() override
	{
		for (io::CAttributes* bag : Bags)
			bag->drop();
	}

	std::vector<std::string> Calls;
	std::vector<io::CAttributes*> Bags;
};

TEST_F(SceneFile, TheUserDataSerializerSeesItsBagsWrittenAndReadBack)
{
	ISceneNode* top = add("empty", "top");
	add("empty", "plain", top);
	add("empty", "tail", top);
	RecordingSerializer saving;
	ASSERT_TRUE(manager->saveScene("scene.xml", &saving));
	// "top" and "tail" start with 't' and "plain" does not, so two bags are handed out.
	ASSERT_EQ(saving.Bags.size(), 2u);
	for (io::CAttributes* bag : saving.Bags)
		EXPECT_EQ(bag->getReferenceCount(), 1) << "the writer releases the bag it was handed";

	manager->clear();
	RecordingSerializer loading;
	ASSERT_TRUE(manager->loadScene("scene.xml", &loading));
	// A node is reported loaded once its element is complete, so children come before their
	// parent, and its user data comes before its own report. "plain" has no data entry, and the
	// final "loaded " is the unnamed root.
	const std::vector<std::string> expected = {"data top top!", "loaded plain", "data tail tail!", "loaded tail",
											   "loaded top", "loaded "};
	EXPECT_EQ(loading.Calls, expected);
}

TEST_F(SceneFile, HandWrittenFilesLoadWhatTheyCanAndLogTheRest)
{
	struct SCase
	{
		const char* what;
		std::string body; // inside "zid_scene", unless whole
		const char* tree;
		// Text that must appear in the log; null demands that no warning is logged at all.
		const char* logged;
		// When set, the body is the complete file text, which allows a cut-off ending or a foreign
		// element beside the scene.
		bool whole = false;
	};
	// The animators element is left open on purpose for the case that needs it. The last load of
	// this test adds the closing tag itself.
	const std::string rotation = "<animators><attributes><string name=\"Type\" value=\"rotation\"/></attributes>";
	// The expected trees show where the reader closes what was left open. A node without its end
	// tag stays open, so b becomes its child: "(a(b))". An open attribute block ends with its
	// node, so b is a sibling: "(a,b)". In the skipped "physics" element the name "wrong" must not
	// reach a. In the cut file the half-read third node makes nothing, while b, complete up to its
	// attributes, is kept.
	const SCase cases[] = {
		{"an unknown element is skipped whole",
		 node("empty", "a", "<physics><attributes><string name=\"Name\" value=\"wrong\"/></attributes></physics>") +
			 node("empty", "b"),
		 "(a,b)", "Found unknown element in lumora scene file"},
		{"an unknown type skips its subtree", node("warp", "w", node("empty", "inner")) + node("empty", "b"), "(b)",
		 "Could not create scene node of unknown type"},
		{"an unknown animator type is skipped",
		 node("empty", "a", "<animators><attributes><string name=\"Type\" value=\"wobble\"/></attributes></animators>"),
		 "(a)", nullptr},
		{"a wrongly typed attribute is named",
		 "<node type=\"empty\"><attributes><string name=\"Name\" value=\"a\"/><string name=\"Scale\" value=\"2, 2, 2\"/>"
		 "<float name=\"Id\" value=\"3\"/></attributes></node>",
		 "(a)", "attribute \"Scale\" as string where it is vector3d"},
		{"an attribute element of no type", node("empty", "a", "") + "<node type=\"empty\"><attributes><vector9d name=\"X\" "
																	 "value=\"1\"/><string name=\"Name\" value=\"b\"/></attributes></node>",
		 "(a,b)", "XML attribute element of unknown type ignored"},
		{"a node left open closes with the scene", "<node type=\"empty\"><attributes><string name=\"Name\" value=\"a\"/>"
												   "</attributes>" + node("empty", "b"),
		 "(a(b))", "closes \"zid_scene\" inside an unclosed \"node\""},
		{"an attribute block left open closes with its node",
		 "<node type=\"empty\"><attributes><string name=\"Name\" value=\"a\"/></node>" + node("empty", "b"), "(a,b)",
		 "closes \"node\" inside an unclosed \"attributes\""},
		{"an animator list left open closes with its node",
		 "<node type=\"empty\"><attributes><string name=\"Name\" value=\"a\"/></attributes>" + rotation + "</node>" +
			 node("empty", "b"),
		 "(a,b)", "closes \"node\" inside an unclosed \"animators\""},
		{"a stray closing tag is ignored", node("empty", "a") + "</node></animators>" + node("empty", "b"), "(a,b)",
		 "Ignored a closing tag without its element"},
		{"a cut file keeps what was read",
		 "<?xml version=\"1.0\"?><zid_scene>" + node("empty", "a") + "<node type=\"empty\"><attributes><string name=\"Name\" "
																	 "value=\"b\"/></attributes><node type=\"emp",
		 "(a,b)", "ends inside an element", true},
		{"top-level elements other than the scene make nothing",
		 "<?xml version=\"1.0\"?><extras>" + node("empty", "x") + "</extras>" + sceneText(node("empty", "a")), "(a)",
		 "Found unknown element in lumora scene file", true},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		manager->clear();
		LogCapture log;
		// Loading reports success in all of these cases; damage shows in the tree and the log, not
		// in the return value.
		ASSERT_TRUE(loadText(c.whole ? c.body : sceneText(c.body)));
		EXPECT_EQ(tree(root()), c.tree);
		if (c.logged != nullptr)
			EXPECT_TRUE(log.contains(c.logged)) << log.text();
		else
			EXPECT_EQ(log.count(ELL_WARNING), 0u) << log.text();
	}
	// The typed attributes that fit were applied, the others left alone.
	manager->clear();
	ASSERT_TRUE(loadText(sceneText("<node type=\"empty\"><attributes><string name=\"Name\" value=\"a\"/><string "
								   "name=\"Scale\" value=\"2, 2, 2\"/><vector3d name=\"Position\" value=\"1, 2, 3\"/>"
								   "</attributes>" + rotation + "</animators></node>")));
	ISceneNode* a = manager->getSceneNodeFromName("a");
	ASSERT_NE(a, nullptr);
	// The scale came as a string where a vector is wanted, so it keeps its default of 1, 1, 1,
	// while the correctly typed position is applied.
	EXPECT_EQ(a->getScale(), core::vector3d<float>(1, 1, 1));
	EXPECT_EQ(a->getPosition(), core::vector3d<float>(1, 2, 3));
	EXPECT_EQ(a->getAnimators().size(), 1u);
}

TEST_F(SceneFile, NestingDeeperThanTheLimitIsCutOff)
{
	std::string body;
	// Going 20 levels beyond the limit makes sure that the cut is reached.
	const int levels = scene::CSceneFileReader::kMaxDepth + 20;
	for (int i = 0; i < levels; ++i)
		body += "<node type=\"empty\">";
	for (int i = 0; i < levels; ++i)
		body += "</node>";
	LogCapture log;
	ASSERT_TRUE(loadText(sceneText(body)));
	int depth = 0;
	// Each node holds at most one child here, so following the first child measures the whole
	// depth.
	for (const ISceneNode* n = root(); !n->getChildren().empty(); n = *n->getChildren().begin())
		++depth;
	// One node level fewer than the limit is made, which fits the enclosing scene element taking
	// up one level.
	EXPECT_EQ(depth, scene::CSceneFileReader::kMaxDepth - 1);
	EXPECT_TRUE(log.contains("nested too deeply")) << log.text();
}

TEST_F(SceneFile, FilesThatCannotBeOpenedOrHoldNoSceneAreRefused)
{
	LogCapture log;
	EXPECT_FALSE(manager->loadScene("missing.xml"));
	EXPECT_TRUE(log.contains("Unable to open scene file", ELL_ERROR));
	// The cast picks the overload for open files; a bare nullptr would fit the one taking a file
	// name as well.
	EXPECT_FALSE(manager->loadScene(static_cast<io::IReadFile*>(nullptr)));
	EXPECT_FALSE(manager->saveScene(static_cast<io::IWriteFile*>(nullptr)));
	EXPECT_FALSE(manager->saveScene("no/such/folder/scene.xml"));

	// Drops the errors of the calls above, so the count of 3 covers just the three files of the
	// loop.
	log.clear();
	// An empty file, a binary signature, and well-formed XML whose element merely begins with
	// "zid_scene". The last would pass if the name were compared by its prefix.
	for (const std::string& bytes : {std::string(), std::string("\x89PNG\r\n\x1a\n", 8), utf32("<zid_scenery/>")})
	{
		dir.write("bad.xml", bytes);
		EXPECT_FALSE(manager->loadScene("bad.xml"));
	}
	EXPECT_EQ(log.count(ELL_ERROR), 3u) << log.text();
	EXPECT_TRUE(log.contains("Scene is not a valid XML file", ELL_ERROR));
	EXPECT_TRUE(root()->getChildren().empty());
}

//! Takes the first Room bytes, then writes nothing more.
struct FullDiskFile : io::IWriteFile
{
	int write(const void*, unsigned int size) override
	{
		// Taking the smaller of the two keeps the unsigned Room from wrapping below zero. With 100
		// left, a write of 60 returns 60 and leaves 40, the next write of 60 returns 40, and later
		// ones return 0.
		const unsigned int taken = size < Room ? size : Room;
		Room -= taken;
		return int(taken);
	}
	bool flush() override { return true; }
	bool seek(int, bool) override { return false; }
	int getPos() const override { return 0; }
	const char* getFileName() const override { return "full.xml"; }
	const char* getFullPath() const override { return "full.xml"; }
	unsigned int Room = 100;
};

TEST_F(SceneFile, ASceneTheFileCouldNotTakeIsNotReportedSaved)
{
	add("camera", "eye");
	// 100 bytes hold 25 UTF-32 units, far too few for a scene with a camera, so a write is certain
	// to come up short. The return value of write is the sole sign of it, since flush reports
	// success.
	FullDiskFile* full = new FullDiskFile();
	LogCapture log;
	EXPECT_FALSE(manager->saveScene(full));
	EXPECT_TRUE(log.contains("Scene file could not be written completely", ELL_ERROR)) << log.text();
	full->drop();
}

TEST(SceneFileWithoutFileSystem, AManagerWithoutFileSystemStillWritesAndReadsOpenFiles)
{
	RecordingDriver* driver = new RecordingDriver();
	// The first null stands where the fixture passes its file system. Opening by name must then
	// fail, while files that are already open keep working.
	CSceneManager* manager = new CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);
	manager->addSceneNode("empty", nullptr)->setName("alone");
	io::CMemoryWriteFile* out = new io::CMemoryWriteFile(256);
	EXPECT_TRUE(manager->saveScene(out));
	{
		LogCapture log;
		EXPECT_FALSE(manager->saveScene("scene.xml"));
		EXPECT_TRUE(log.contains("Unable to create scene file", ELL_ERROR));
	}
	// The cast is needed because the function takes a pointer to non-const bytes. The write file
	// is dropped after the read file, so the buffer stays valid for as long as the reader exists.
	io::IReadFile* in = io::createMemoryReadFile(const_cast<unsigned char*>(out->getBuffer()), int(out->getBufferSize()), "memory.xml", false);
	EXPECT_TRUE(manager->loadScene(in));
	// The node made by hand is still there when the saved copy is added, hence the name twice.
	EXPECT_EQ(tree(manager->getRootSceneNode()), "(alone,alone)");
	in->drop();
	out->drop();
	manager->drop();
	driver->drop();
}

} // namespace scenefiletest
