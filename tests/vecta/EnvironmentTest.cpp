/*
 * Resolves, writes and clears script variables through an as_environment, then covers the path
 * rules for loading movies and the lookup of standard names. A plain name is searched in with
 * objects, locals, the target's members, standard names and globals, in that order, while a name
 * with a path goes straight to the object the path leads to. Locals of nested calls share one
 * array, split by marker entries that take an index of their own. The fixture aims the environment
 * at the root clip, so names and paths start there unless a test changes the target.
 */
#include <string>

#include <gtest/gtest.h>

#include "ObjectModelFixture.h"
#include "vecta/as_environment.h"
#include "vecta/as_stage.h"
#include "vecta/movie_url.h"
#include "vecta/standard_members.h"

namespace environment_test
{

using vecta::array;
using vecta::as_environment;
using vecta::as_object;
using vecta::as_value;
using vecta::qs_string;
using vecta::with_stack_entry;
using vecta_test::PlayerWithRoot;
using vecta_test::TestClip;
using vecta_test::VectaLog;

namespace
{

// The std::string is built while buffer is still alive, so the returned text does not depend on
// it.
std::string text(const as_value& v)
{
	qs_string buffer;
	return v.to_string(buffer).c_str();
}

// The environment is declared after the player, so it is built from a finished player and
// destroyed before it.
struct EnvFixture : ::testing::Test
{
	PlayerWithRoot world;
	as_environment env{world.get()};
	array<with_stack_entry> noWith;
	TestClip* clip = nullptr;

	// No movie file opener while it runs, whatever an earlier test of the program left.
	vecta::file_opener_callback SavedOpener = vecta::get_file_opener_callback();

	// The opener is one setting for the whole program. SavedOpener was filled when the fixture was
	// constructed, before this runs, so TearDown can put the earlier one back.
	void SetUp() override
	{
		vecta::register_file_opener_callback(nullptr);
		clip = world.clip("clip", 1);
		env.set_target(world.Movie);
	}
	void TearDown() override
	{
		env.set_target(nullptr);
		vecta::register_file_opener_callback(SavedOpener);
	}
	// Passes no with objects, so the search begins at the locals.
	as_value read(const char* name) const { return env.get_variable(name, noWith); }
};

} // namespace

TEST_F(EnvFixture, ReadsConsultWithBlocksLocalsTargetStandardNamesAndGlobalsInOrder)
{
	as_object* withObject = new (swf::MEMHINT_NONE) as_object(world.get());
	withObject->set_member("X", as_value("with"));
	array<with_stack_entry> withStack;
	withStack.push_back(with_stack_entry(nullptr, 100)); // a null object is passed over
	withStack.push_back(with_stack_entry(withObject, 100));
	env.add_local("X", as_value("localX"));
	// "y" is both a local and a member of the target. Reading "y" finds the local; reading "Y"
	// misses it, because local names are case-sensitive, and falls through to the target's member.
	env.add_local("y", as_value("local"));
	world.Movie->set_member("y", as_value("target-y"));
	world.Movie->set_member("z", as_value("target"));
	world.get()->get_global()->set_member("w", as_value("global"));

	struct Case
	{
		const char* name;
		std::string expected;
	};
	const Case cases[] = {
		{"x", "with"},       // member names ignore case
		{"y", "local"},
		{"Y", "target-y"},   // local names do not
		{"z", "target"},
		{"w", "global"},
		{"nothing", "undefined"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.name);
		EXPECT_EQ(text(env.get_variable(c.name, withStack)), c.expected);
	}
	// The index counts positions in withStack, including the null entry that was passed over, so
	// the object found second reports 1.
	int withIndex = -1;
	env.get_variable("x", withStack, &withIndex);
	EXPECT_EQ(withIndex, 1);
}

TEST_F(EnvFixture, StandardNamesReadThePlayersObjectsUnlessSomethingCloserDefinesThem)
{
	EXPECT_EQ(read("this").to_object(), world.Movie);
	EXPECT_EQ(read("_root").to_object(), world.Movie);
	EXPECT_EQ(read("_LEVEL0").to_object(), world.Movie);
	EXPECT_EQ(read("_global").to_object(), world.get()->get_global());
	EXPECT_EQ(read("Stage").to_object(), static_cast<vecta::as_object*>(world.get()->get_stage()));
	// Without this check the comparison above would also hold if both sides were null.
	EXPECT_NE(read("Stage").to_object(), nullptr);

	// The target's members are searched before the standard names, and locals before both, so
	// these two definitions hide the player's own objects.
	world.Movie->set_member("Stage", as_value("the clip's own"));
	EXPECT_EQ(text(read("Stage")), "the clip's own");
	env.add_local("_global", as_value(5));
	EXPECT_EQ(read("_global").to_number(), 5);

	as_object* plain = new (swf::MEMHINT_NONE) as_object(world.get());
	// With a target that is no character, "this" is still an object value, but one that holds null
	// rather than undefined.
	env.set_target(plain);
	EXPECT_TRUE(read("this").is_object());
	EXPECT_EQ(read("this").to_object(), nullptr); // the target is no character
}

TEST_F(EnvFixture, PathsSplitAtTheLastColonOrElseTheLastDot)
{
	struct Case
	{
		const char* input;
		bool hasPath;
		const char* path;
		const char* var;
	};
	// A colon wins even when a dot follows it: "a.b:c.d" gives "a.b" and "c.d", not a split at the
	// last dot. One slash before the colon is dropped, so "/clip/:v" and "/clip:v" give the same
	// path.
	const Case cases[] = {
		{"/clip/:v", true, "/clip", "v"},
		{"/clip:v", true, "/clip", "v"},
		{"a.b.c", true, "a.b", "c"},
		{"a.b:c.d", true, "a.b", "c.d"},
		{"/:v", true, "/", "v"}, // the slash before a colon at the second character stays
		{":v", true, "", "v"},
		{"plain", false, "kept", "kept"},
	};
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.input);
		// Both outputs start with a known text, so the "plain" row can show that they are left
		// untouched when there is no path.
		qs_string path("kept");
		qs_string var("kept");
		EXPECT_EQ(as_environment::parse_path(c.input, &path, &var), c.hasPath);
		EXPECT_STREQ(path.c_str(), c.path);
		EXPECT_STREQ(var.c_str(), c.var);
	}
}

TEST_F(EnvFixture, PathVariablesReadAnyObjectButWriteOnlyIntoCharacters)
{
	as_object* plain = new (swf::MEMHINT_NONE) as_object(world.get());
	plain->set_member("b", as_value("plain b"));
	world.Movie->set_member("a", as_value(plain));
	EXPECT_EQ(text(read("a.b")), "plain b");
	// The path leads to a plain object, so the write is dropped and the old value stays readable.
	env.set_variable("a.b", as_value("changed"), noWith);
	EXPECT_EQ(text(read("a.b")), "plain b");

	// The slash and dot forms reach the same clip. The read of "/clip.v" further down mixes them:
	// it splits at the dot and then follows "/clip".
	env.set_variable("/clip:v", as_value(1), noWith);
	env.set_variable("clip.w", as_value(2), noWith);
	as_value v, w;
	clip->get_member("v", &v);
	clip->get_member("w", &w);
	EXPECT_EQ(v.to_number(), 1);
	EXPECT_EQ(w.to_number(), 2);
	EXPECT_EQ(read("/clip.v").to_number(), 1);
	EXPECT_TRUE(read("missing.v").is_undefined());

	// A path the target cannot resolve is tried from the global object.
	as_object* math = new (swf::MEMHINT_NONE) as_object(world.get());
	math->set_member("PI", as_value(3.14));
	// Stored as "math" but read as "Math", since member names ignore case on the global object as
	// well.
	world.get()->get_global()->set_member("math", as_value(math));
	EXPECT_EQ(read("Math.PI").to_number(), 3.14);
}

TEST_F(EnvFixture, PlainNamesReachTheCallersLocalsButDeclarationsStayInTheirFrame)
{
	env.add_local("x", as_value(1));
	// The marker takes index 1, after the caller's x at 0, so the next local declared lands at
	// index 2.
	env.add_frame_barrier();
	EXPECT_EQ(read("x").to_number(), 1);
	// There is no x in the current frame yet, so the write changes the caller's x at index 0
	// instead of making a new one.
	env.set_variable("x", as_value(2), noWith);
	EXPECT_EQ(env.get_local_frames()[0].m_value.to_number(), 2);
	// With false the search stops at the marker; with true it goes on into the caller's frame.
	EXPECT_EQ(env.find_local("x", false), -1);
	EXPECT_EQ(env.find_local("x", true), 0);

	env.declare_local("x");
	EXPECT_EQ(env.find_local("x", false), 2);
	// Updates the x declared just above at index 2. The top stays at 3, and the caller's x keeps
	// its 2.
	env.set_local("x", as_value(3));
	EXPECT_EQ(env.get_local_frame_top(), 3);
	EXPECT_EQ(read("x").to_number(), 3);
	EXPECT_EQ(env.get_local_frames()[0].m_value.to_number(), 2);

	// A marker is an entry without a name, so adding a nameless local is refused and the top does
	// not move.
	env.add_local("", as_value(4)); // would read as a frame marker
	EXPECT_EQ(env.get_local_frame_top(), 3);
}

TEST_F(EnvFixture, EveryLocalIsFoundUntilItsFramesAreGone)
{
	// More names than the local search keeps hash bits for, in two frames.
	for (int i = 0; i < 100; ++i)
	{
		// v0 to v49 take indexes 0 to 49, the marker takes 50, and v50 to v99 follow from 51.
		if (i == 50)
			env.add_frame_barrier();
		env.add_local(("v" + std::to_string(i)).c_str(), as_value(i));
	}
	for (int i = 0; i < 100; ++i)
		EXPECT_EQ(read(("v" + std::to_string(i)).c_str()).to_number(), i) << i;
	EXPECT_EQ(env.find_local("v7", false), -1); // behind the marker

	// Cutting back to 0 removes both frames and the marker. The last search passes true, which
	// would cross a marker, so its -1 means v7 is gone and not merely hidden.
	env.set_local_frame_top(0);
	EXPECT_TRUE(read("v7").is_undefined());
	env.add_local("w", as_value(5));
	EXPECT_EQ(read("w").to_number(), 5);
	EXPECT_EQ(env.find_local("v7", true), -1);
}

TEST_F(EnvFixture, PlainWritesGoToWithObjectsLocalsTheTargetOrANewLocal)
{
	as_object* withObject = new (swf::MEMHINT_NONE) as_object(world.get());
	withObject->set_member("inWith", as_value(0));
	array<with_stack_entry> withStack;
	withStack.push_back(with_stack_entry(withObject, 100));
	// A with object takes a write only for a name it already has, in any letter case. "onTarget"
	// is not among its members, so the next write passes it by and lands on the target.
	env.set_variable("INWITH", as_value(1), withStack);
	env.set_variable("onTarget", as_value(2), withStack);
	as_value value;
	withObject->get_member("inwith", &value);
	EXPECT_EQ(value.to_number(), 1);
	world.Movie->get_member("onTarget", &value);
	EXPECT_EQ(value.to_number(), 2);
	EXPECT_FALSE(withObject->has_own_member("onTarget"));

	// With no target to take the member, the write creates a local, the first one, at index 0.
	as_environment targetless(world.get());
	targetless.set_variable("loose", as_value(3), noWith);
	EXPECT_EQ(targetless.find_local("loose", false), 0);
}

TEST_F(EnvFixture, SetTargetFollowsPathsToCharactersOnly)
{
	as_object* plain = new (swf::MEMHINT_NONE) as_object(world.get());
	world.Movie->set_member("plain", as_value(plain));
	struct Case
	{
		as_value target;
		vecta::character* expected;
	};
	// Strings are followed as paths and objects are taken directly. A path that leads nowhere, a
	// number or a plain object leaves the target as it was.
	const Case cases[] = {
		{as_value("clip"), clip},
		{as_value("nowhere"), world.Movie},
		{as_value("plain"), world.Movie},
		{as_value(3), world.Movie},
		{as_value(static_cast<as_object*>(clip)), clip},
		{as_value(plain), world.Movie},
	};
	for (const Case& c : cases)
	{
		// Starting again from the root keeps one row's clip from being carried into the next,
		// where an unchanged target is expected.
		env.set_target(world.Movie);
		env.set_target(c.target, world.Movie);
		EXPECT_EQ(env.get_target(), c.expected) << text(c.target);
	}
	// Starts from the clip because an empty path goes to the second argument, the root. Had the
	// target been the root already, this would look the same as no change.
	env.set_target(clip);
	env.set_target(as_value(""), world.Movie);
	EXPECT_EQ(env.get_target(), world.Movie);
}

TEST_F(EnvFixture, StackAndRegisterReadsOutsideTheirRangeGiveUndefined)
{
	EXPECT_TRUE(env.pop().is_undefined());
	EXPECT_TRUE(env.top(3).is_undefined());
	EXPECT_TRUE(env.bottom(-1).is_undefined());
	// An index outside the registers still yields a reference that can be written to, but the
	// value is not kept: the next read gives undefined.
	env.global_register(7) = as_value(1);
	EXPECT_TRUE(env.global_register(7).is_undefined());
	env.global_register(3) = as_value(2);
	EXPECT_EQ(env.global_register(3).to_number(), 2);
	EXPECT_TRUE(env.local_register(0).is_undefined());
	// Dropping more than the stack holds stops at empty instead of making the size negative.
	env.drop(10);
	EXPECT_EQ(env.get_stack_size(), 0);
}

TEST_F(EnvFixture, ClearRefsReleasesTheTargetAndValuesThatReferToIt)
{
	as_object* doomed = new (swf::MEMHINT_NONE) as_object(world.get());
	as_object* holder = new (swf::MEMHINT_NONE) as_object(world.get());
	holder->set_member("doomed", as_value(doomed));
	env.set_target(doomed);
	env.push(as_value(doomed));
	env.push(as_value(holder));
	env.add_local("l", as_value(doomed));
	env.global_register(0) = as_value(doomed);
	as_object::visited_set visited;
	// References to the given object become undefined in place, so the stack keeps its positions:
	// slot 0 is cleared and slot 1 still holds holder. The walk also goes into holder and clears
	// the member that led to the object.
	env.clear_refs(&visited, doomed);
	EXPECT_EQ(env.get_target_object(), nullptr);
	EXPECT_TRUE(env.bottom(0).is_undefined());
	EXPECT_EQ(env.bottom(1).to_object(), holder);
	as_value inner;
	holder->get_member("doomed", &inner);
	EXPECT_TRUE(inner.is_undefined());
	EXPECT_TRUE(env.get_local_frames()[0].m_value.is_undefined());
	EXPECT_TRUE(env.global_register(0).is_undefined());
}

TEST(MovieUrl, FileTypesComeFromTheLastFourCharacters)
{
	struct Case
	{
		const char* url;
		int type;
	};
	// Letter case is ignored. ".swf" has the right four characters but nothing before them, so it
	// does not count as a movie.
	const Case cases[] = {
		{"menu.swf", vecta::FILE_SWF}, {"MENU.SWF", vecta::FILE_SWF}, {"a.jpg", vecta::FILE_JPG},
		{"car.3DS", vecta::FILE_3DS}, {"icon.png", vecta::FILE_OTHER}, {".swf", vecta::FILE_OTHER},
		{"", vecta::FILE_OTHER}, {"swf", vecta::FILE_OTHER},
	};
	for (const Case& c : cases)
		EXPECT_EQ(vecta::get_file_type(c.url), c.type) << c.url;
}

TEST(MovieUrl, FullUrlsKeepRootedPathsAndPrefixTheWorkDirectory)
{
	struct Case
	{
		const char* url;
		const char* full;
	};
	// "c:menu.swf" has no slash after the colon, yet the drive letter is enough for it to be left
	// without the prefix.
	const Case cases[] = {
		{"/data/menu.swf", "/data/menu.swf"},
		{"c:menu.swf", "c:menu.swf"},
		{"menu.swf", "movies/menu.swf"},
		{"sub/menu.swf", "movies/sub/menu.swf"},
	};
	for (const Case& c : cases)
		EXPECT_STREQ(vecta::get_full_url(qs_string("movies/"), c.url).c_str(), c.full) << c.url;
}

TEST(MovieUrl, MovieChosenPathsMustStayInsideTheMoviesFolder)
{
	struct Case
	{
		const char* url;
		bool confined;
	};
	// Two dots matter only as a whole path component, so "..menu.swf" and "a..b/c.swf" pass. Such
	// a component is refused and not resolved: "sub/.." would only lead back to the folder, yet it
	// fails. Backslashes count as separators, and a leading slash or a drive letter fails as well.
	const Case cases[] = {
		{"menu.swf", true}, {"sub/menu.swf", true}, {"..menu.swf", true}, {"a..b/c.swf", true},
		{"../menu.swf", false}, {"sub/../../x.swf", false}, {"sub/..", false}, {"..\\x.swf", false},
		{"/etc/passwd", false}, {"\\x.swf", false}, {"c:x.swf", false},
	};
	for (const Case& c : cases)
		EXPECT_EQ(vecta::is_confined_url(c.url), c.confined) << c.url;
}

TEST_F(EnvFixture, LoadFileUnloadsWithAnEmptyUrlAndReportsWhatItCannotLoad)
{
	VectaLog log;
	// Unloading returns null just like a failed load, so the outcome is read from what the root
	// clip recorded.
	EXPECT_EQ(env.load_file("", as_value("clip")), nullptr);
	ASSERT_EQ(world.Movie->Removed.size(), 1u);
	EXPECT_EQ(world.Movie->Removed[0], clip);
	EXPECT_EQ(env.load_file("", as_value("")), nullptr); // the root movie clears itself
	EXPECT_EQ(world.Movie->Cleared, 1);
	EXPECT_EQ(env.load_file("x.swf", as_value("nowhere")), nullptr);

	struct Case
	{
		const char* url;
		const char* target;
		const char* logged;
	};
	// The image report names 'movies/icon.png', so the work directory is already joined by then,
	// while refusals quote the URL as given. "/data/icon.png" is refused although get_full_url
	// would keep such a path unchanged.
	const Case cases[] = {
		{"car.3ds", "clip", "vecta is not linked to lib3ds -- can't load 3DS file\n"},
		{"photo.jpg", "clip", "vecta is not linked to jpeglib -- can't load jpeg image data!\n"},
		{"icon.png", "", "character can't replace _root\n"},
		{"icon.png", "clip", "can't load image 'movies/icon.png'"},
		{"next.swf", "clip", "no file opener function; can't create movie."},
		{"../secret.swf", "clip", "refuses '../secret.swf'"},
		{"../secret.png", "clip", "refuses '../secret.png'"},
		{"/data/icon.png", "clip", "refuses '/data/icon.png'"},
	};
	world.get()->set_workdir("movies/");
	for (const Case& c : cases)
	{
		SCOPED_TRACE(c.url);
		// The log lines are shared, so a report left from an earlier row could otherwise satisfy
		// this one.
		VectaLog::lines().clear();
		EXPECT_EQ(env.load_file(c.url, as_value(c.target)), nullptr);
		// Some expected texts are only part of the logged line, so this looks for them inside it
		// instead of comparing the whole.
		EXPECT_TRUE(log.contains(c.logged)) << log.text();
	}
}

TEST_F(EnvFixture, MarkingReachesObjectsHeldOnlyByTheEnvironment)
{
	as_object* onStack = new (swf::MEMHINT_NONE) as_object(world.get());
	as_object* inLocal = new (swf::MEMHINT_NONE) as_object(world.get());
	as_object* inRegister = new (swf::MEMHINT_NONE) as_object(world.get());
	env.push(as_value(onStack));
	env.add_local("l", as_value(inLocal));
	// Local registers have to be added before use; two are needed for index 1 to exist.
	env.add_local_registers(2);
	env.local_register(1) = as_value(inRegister);
	// The collection round has to start before marking. this_alive then stamps what the
	// environment reaches, and an object counts as reached when its stamp equals the player's.
	world.get()->set_as_garbage();
	env.this_alive();
	const int stamp = world.get()->get_collection_stamp();
	EXPECT_EQ(onStack->get_collection_stamp(), stamp);
	EXPECT_EQ(inLocal->get_collection_stamp(), stamp);
	EXPECT_EQ(inRegister->get_collection_stamp(), stamp);
	EXPECT_EQ(world.Movie->get_collection_stamp(), stamp); // the target
}

TEST(StandardMembers, NamesMapToTheirIdsInAnyLetterCase)
{
	struct Case
	{
		const char* name;
		int id;
	};
	// An unknown name and an empty one both give M_INVALID, so callers can test for that one
	// value.
	const Case cases[] = {
		{"_x", vecta::M_X}, {"_X", vecta::M_X}, {"_XMOUSE", vecta::M_XMOUSE}, {"this", vecta::MTHIS},
		{"_level0", vecta::M_LEVEL0}, {"concatenatedColorTransform", vecta::M_CONCATENATED_COLOR_TRANSFORM},
		{"mystery", vecta::M_INVALID}, {"", vecta::M_INVALID},
	};
	for (const Case& c : cases)
		EXPECT_EQ(vecta::get_standard_member(c.name), c.id) << c.name;
	// Two separate strings with the same text give the same shared entry, so entries can be
	// compared without comparing their text.
	EXPECT_EQ(vecta::get_static_string(qs_string("name")), vecta::get_static_string(qs_string("name")));
	EXPECT_TRUE(vecta::get_static_string(qs_string("name"))->is_permanent());
}

} // namespace environment_test
