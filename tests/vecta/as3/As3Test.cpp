// The ActionScript 3 reader and interpreter: writer-assembled DoABC blocks read by the tag loader
// (their contents checked on the block the definition keeps), and class constructors run by a
// SymbolClass of the main timeline, their results traced through the global trace.
#include <cmath>

#include "As3Movies.h"
#include "../interp/ScriptTestSupport.h"
#include "vecta/abc_def.h"
#include "vecta/as_3_function.h"
#include "vecta/movie_def_impl.h"

using vecta::as_value;
using vecta_test::ScriptFixture;

namespace
{

using Lines = std::vector<std::string>;

// Root holds the movie that load or runClass played last, so a test can go on with it after the
// call. Both helpers replace it, and a block returned by load belongs to that movie's definition,
// not to the test.
struct As3Fixture : ScriptFixture
{
	//! The block that the loader made of a movie holding it in a DoABC tag (no SymbolClass).
	vecta::abc_def* load(const AbcWriter::Bytes& block)
	{
		SwfWriter w(9);
		w.tag(82, AbcWriter::doAbcBody(block));
		w.showFrame();
		w.end();
		Root = play(w);
		// Null means that the movie, its definition or its block is missing, so the tests assert
		// on the pointer before they look inside.
		return Root && Root->get_movie_definition() ? Root->get_movie_definition()->get_abc() : nullptr;
	}
	//! The traces of a movie whose main class is abc, after its first frame.
	Lines runClass(const AbcWriter& abc)
	{
		Root = play(vecta_test::as3Movie(abc));
		if (Root)
			frames(Root);
		// The traces gather over the whole test, so a test that plays several movies clears them
		// before each one.
		return traces();
	}
	vecta::root* Root = nullptr;
};

} // namespace

TEST_F(As3Fixture, PoolsOfCountOneHoldOnlyTheImplicitEntries)
{
	vecta::abc_def* abc = load(AbcWriter().bytes());
	ASSERT_NE(abc, nullptr);
	// A pool's count includes entry 0, which takes no bytes in the block. A count of 1 therefore
	// announces no stored entry, and stored entries start at index 1.
	ASSERT_EQ(abc->m_integer.size(), 1);
	EXPECT_EQ(abc->m_integer[0], 0);
	ASSERT_EQ(abc->m_uinteger.size(), 1);
	EXPECT_EQ(abc->m_uinteger[0], 0u);
	ASSERT_EQ(abc->m_double.size(), 1);
	EXPECT_EQ(abc->m_double[0], 0.0);
	ASSERT_EQ(abc->m_string.size(), 1);
	EXPECT_EQ(abc->m_string[0], "");
	ASSERT_EQ(abc->m_namespace.size(), 1);
	EXPECT_EQ(abc->m_namespace[0].m_kind, 0);
	EXPECT_EQ(abc->m_namespace[0].m_name, 0);
	ASSERT_EQ(abc->m_ns_set.size(), 1);
	EXPECT_EQ(abc->m_ns_set[0].size(), 0);
	ASSERT_EQ(abc->m_multiname.size(), 1);
	EXPECT_EQ(abc->m_multiname[0].m_kind, 0);
	EXPECT_EQ(abc->m_method.size() + abc->m_instance.size() + abc->m_script.size(), 0);
	EXPECT_FALSE(abc->is_damaged());
}

TEST_F(As3Fixture, PoolsKeepTheirEntriesInOrderAndAZeroCountLeavesAPoolEmpty)
{
	AbcWriter w;
	w.ints = {-5, 70000};
	w.uints = {0xFFFFFFFFu};
	w.doubles = {0.25};
	const std::uint32_t a = w.string("alpha");
	const std::uint32_t b = w.string("beta");
	w.namespaces = {{0x16, a}, {0x08, b}};
	w.nsSets = {{1, 2}};
	// The kinds differ in how many fields they store: two for 0x07 and 0x09, one for 0x1B and
	// 0x0F, none for 0x11. A kind read with the wrong number of fields would shift the entries
	// after it.
	w.multinames = {{0x07, {2, b}}, {0x09, {a, 1}}, {0x1B, {1}}, {0x0F, {b}}, {0x11, {}}};
	vecta::abc_def* abc = load(w.bytes());
	ASSERT_NE(abc, nullptr);
	// Two stored integers plus the implicit entry 0 make three.
	ASSERT_EQ(abc->m_integer.size(), 3);
	EXPECT_EQ(abc->m_integer[1], -5);
	EXPECT_EQ(abc->m_integer[2], 70000);
	EXPECT_EQ(abc->m_uinteger[1], 0xFFFFFFFFu);
	EXPECT_EQ(abc->m_double[1], 0.25);
	EXPECT_EQ(abc->m_string[2], "beta");
	EXPECT_EQ(abc->m_namespace[2].m_kind, 0x08);
	EXPECT_EQ(abc->m_namespace[2].m_name, static_cast<int>(b));
	ASSERT_EQ(abc->m_ns_set[1].size(), 2);
	EXPECT_EQ(abc->m_ns_set[1][1], 2);
	ASSERT_EQ(abc->m_multiname.size(), 6);
	EXPECT_EQ(abc->m_multiname[1].m_ns, 2); // QName: namespace, then name
	EXPECT_EQ(abc->m_multiname[1].m_name, static_cast<int>(b));
	EXPECT_EQ(abc->m_multiname[2].m_name, static_cast<int>(a)); // Multiname: name, then the set
	EXPECT_EQ(abc->m_multiname[2].m_ns_set, 1);
	EXPECT_EQ(*abc->get_multiname_name(2), "alpha");
	EXPECT_EQ(abc->m_multiname[3].m_ns_set, 1);
	EXPECT_EQ(abc->m_multiname[4].m_name, static_cast<int>(b)); // RTQName carries its name
	EXPECT_EQ(abc->m_multiname[5].m_kind, 0x11);
	EXPECT_FALSE(abc->is_damaged());

	// Every count 0: no implicit entries; the block ends with empty method and class lists.
	vecta::abc_def* empty = load({16, 0, 46, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
	// The four version bytes are followed by twelve zeros: seven pool counts, then the counts of
	// methods, metadata, classes, scripts and bodies.
	ASSERT_NE(empty, nullptr);
	EXPECT_EQ(empty->m_integer.size() + empty->m_string.size() + empty->m_multiname.size(), 0);
	EXPECT_FALSE(empty->is_damaged());
}

TEST_F(As3Fixture, TraitsReadTheirValueKindAndMetadataOnlyWhenFlagged)
{
	AbcWriter w;
	const std::uint32_t name = w.qname("n");
	w.metadata.push_back(AbcMetadata{w.string("Meta"), {{w.string("key"), w.string("value")}}});
	AbcClass c;
	c.name = name;
	// Flag 0x08 says that a protected namespace index follows. Without it that field is absent
	// from the block, so flag and field have to be set together.
	c.flags = 0x08;
	c.protectedNs = 1;
	c.interfaces = {name};
	c.iinit = w.method(AbcCode().returnvoid());
	// The traits are stored back to back with no lengths, so one byte too many or too few in one
	// of them garbles the next. The mix puts both forms of a slot and a metadata list ahead of a
	// plain last trait.
	c.instanceTraits = {
		AbcTrait{name, 0, 0, 1, 0, 0, 0, {}},             // slot without a value: no kind byte
		AbcTrait{name, 0, 0, 2, 0, 5, 0x03, {}},          // slot with value 5 of kind 3
		AbcTrait{name, 1, 0x04, 3, 0, 0, 0, {0, 0}},       // method with two metadata indexes
		AbcTrait{name, 6, 0, 4, 0, 0, 0, {}},             // the one after starts in step
	};
	// One method serves as both instance and class initializer, so m_cinit below must hold the
	// index given to iinit.
	c.cinit = c.iinit;
	w.classes.push_back(c);
	vecta::abc_def* abc = load(w.bytes());
	ASSERT_NE(abc, nullptr);
	ASSERT_EQ(abc->m_metadata.size(), 1);
	EXPECT_EQ(abc->m_metadata[0]->m_keys.size(), 1);
	ASSERT_EQ(abc->m_instance.size(), 1);
	const vecta::instance_info* info = abc->m_instance[0].get_ptr();
	EXPECT_EQ(info->m_protectedNs, 1);
	ASSERT_EQ(info->m_interface.size(), 1);
	ASSERT_EQ(info->m_trait.size(), 4);
	EXPECT_EQ(info->m_trait[0]->m_vindex, 0);
	// A value index of 0 means that no kind byte is stored, so the kind keeps its 0.
	EXPECT_EQ(info->m_trait[0]->m_vkind, 0);
	EXPECT_EQ(info->m_trait[1]->m_vindex, 5);
	EXPECT_EQ(info->m_trait[1]->m_vkind, 0x03);
	EXPECT_EQ(info->m_trait[2]->m_kind, 1);
	EXPECT_EQ(info->m_trait[2]->m_attr, 0x04);
	EXPECT_EQ(info->m_trait[2]->m_metadata.size(), 2);
	// Kind 6 and id 4 come out right only if the three traits before were read to their exact
	// lengths.
	EXPECT_EQ(info->m_trait[3]->m_kind, 6);
	EXPECT_EQ(info->m_trait[3]->m_id, 4);
	ASSERT_EQ(abc->m_class.size(), 1);
	EXPECT_EQ(abc->m_class[0]->m_cinit, static_cast<int>(c.iinit));
	EXPECT_FALSE(abc->is_damaged());
}

TEST_F(As3Fixture, MethodsKeepTheirDescriptionAndBodyAndTheFirstClassGivesTheConstructor)
{
	AbcWriter w;
	AbcMethod described;
	described.paramTypes = {1, 2};
	described.returnType = 3;
	described.name = w.string("f");
	// 0x08 announces the optional values and 0x80 the parameter names. Both lists are present only
	// under their flag, so the flags must match the options and paramNames set below.
	described.flags = 0x08 | 0x80;
	described.options = {{4, 0x06}};
	described.paramNames = {1, 1};
	w.methods.push_back(described);
	AbcBody body;
	// The described method was pushed by hand as number 0 and has no body yet, so this one names
	// it. The two w.method calls below add methods 1 and 2 with bodies of their own.
	body.method = 0;
	body.maxStack = 7;
	body.localCount = 2;
	body.initScopeDepth = 1;
	body.maxScopeDepth = 9;
	body.code = AbcCode().prologue().returnvoid().bytes();
	// Five different numbers, so that a field read in the wrong order shows: the variable name is
	// the last one, 5.
	body.exceptions = {{1, 2, 3, 4, 5}};
	w.bodies.push_back(body);
	AbcClass first;
	first.iinit = w.method(AbcCode().returnvoid());
	AbcClass second;
	second.iinit = w.method(AbcCode().returnvoid());
	w.classes = {first, second};

	vecta::abc_def* abc = load(w.bytes());
	ASSERT_NE(abc, nullptr);
	ASSERT_EQ(abc->m_method.size(), 3);
	const vecta::as_3_function* f = abc->m_method[0].get_ptr();
	EXPECT_TRUE(f->is(vecta::AS_3_FUNCTION) && f->is(vecta::AS_FUNCTION) && f->is(vecta::AS_OBJECT));
	EXPECT_NE(f->get_prototype(), nullptr);
	EXPECT_EQ(f->get_param_count(), 2);
	EXPECT_EQ(f->get_return_type(), 3);
	ASSERT_EQ(f->get_options().size(), 1);
	EXPECT_EQ(f->get_options()[0].m_kind, 0x06);
	EXPECT_EQ(f->get_max_stack(), 7);
	EXPECT_EQ(f->get_local_count(), 2);
	EXPECT_EQ(f->get_max_scope_depth(), 9);
	EXPECT_EQ(f->get_code_length(), static_cast<int>(body.code.size()));
	ASSERT_EQ(f->get_exceptions().size(), 1);
	EXPECT_EQ(f->get_exceptions()[0]->m_var_name, 5);
	// Method 1 is a lone returnvoid of one byte. Had the names of method 0 been left unread, the
	// methods and bodies after it would be read from the wrong place.
	EXPECT_EQ(abc->m_method[1]->get_code_length(), 1); // the parameter names kept the rest in step
	// The name given doesn't matter: the constructor of the first class, method 1, is returned
	// even for one that no class has.
	EXPECT_EQ(abc->get_class_constructor("anything"), abc->m_method[first.iinit].get_ptr());
	EXPECT_FALSE(abc->is_damaged());

	// Two DoABC tags: the definition keeps the second.
	SwfWriter twice(9);
	twice.tag(82, AbcWriter::doAbcBody(AbcWriter().bytes(), "one"));
	twice.tag(82, AbcWriter::doAbcBody(w.bytes(), "two"));
	twice.showFrame();
	twice.end();
	vecta::root* r = play(twice);
	ASSERT_NE(r, nullptr);
	// The blocks differ in name and in method count, 0 against 3, so name and content are both
	// shown to come from the second tag.
	EXPECT_EQ(r->get_movie_definition()->get_abc_name(), "two");
	EXPECT_EQ(r->get_movie_definition()->get_abc()->m_method.size(), 3);
}

TEST_F(As3Fixture, AConstructorBodyLeavesThreeScopeEntriesAndAnEmptyStack)
{
	AbcWriter w;
	w.method(AbcCode().prologue().returnvoid());
	vecta::abc_def* abc = load(w.bytes());
	ASSERT_NE(abc, nullptr);
	vecta::array<as_value> registers;
	// Register 0 is the method's this, which the prologue pushes as a scope.
	registers.push_back(as_value(Player->get_global()));
	vecta::array<as_value> stack;
	vecta::array<as_value> scope;
	scope.push_back(as_value(Player->get_global()));
	// Two entries are here before the call and the prologue adds the third. It is still there
	// afterwards, so execute leaves the scope as the code left it.
	scope.push_back(as_value());
	// Starting from 5 shows that returnvoid overwrites the result with undefined and doesn't
	// merely leave it alone.
	as_value result(5);
	abc->m_method[0]->execute(registers, stack, scope, &result);
	EXPECT_EQ(scope.size(), 3);
	EXPECT_EQ(stack.size(), 0);
	EXPECT_TRUE(result.is_undefined());
}

TEST_F(As3Fixture, ConstructorsTraceWhatTheirCodeComputes)
{
	for (const vecta_test::SAs3Case& c : vecta_test::as3TraceCases())
	{
		traces().clear();
		EXPECT_EQ(runClass(c.block), c.expected) << c.name;
	}
	// This line comes from the case whose branch has offset 0. A branch of that kind would just go
	// on to the next instruction, but the interpreter logs the opcode and ends the method, so
	// "after" is missing from the expected lines.
	EXPECT_TRUE(Log.contains("TODO opcode 0x12\n"));
}

TEST_F(As3Fixture, TheMainClassRunsWithTheRootMovieAsThisAndItsTraitsAsMembers)
{
	AbcWriter w;
	const std::uint32_t seen = w.qname("seen");
	const std::uint32_t count = w.qname("count");
	const std::uint32_t run = w.qname("run");
	const std::uint32_t helper = w.method(AbcCode().returnvoid());
	AbcCode code;
	// The property seen is not among the class's traits, so setting it on this has to create the
	// member on the root movie.
	code.prologue().getlocal(0).pushstring(w.string("yes")).initproperty(seen).returnvoid();
	// The block is built from a copy of w, so the names, the string and the helper method must be
	// in w before this call. Their indexes stay valid because the copy only adds entries behind
	// them.
	AbcWriter block = vecta_test::mainClassBlock(code, w);
	// The traits can still be added here because the block is turned into bytes only when runClass
	// builds the movie.
	block.classes[0].instanceTraits = {AbcTrait{count, 0, 0, 1, 0, 0, 0, {}}, AbcTrait{run, 1, 0, 2, helper, 0, 0, {}}};
	runClass(block);
	vecta::sprite_instance* movie = movieOf(Root);
	ASSERT_NE(movie, nullptr);
	as_value value;
	ASSERT_TRUE(movie->get_member("seen", &value));
	EXPECT_STREQ(value.to_string(), "yes");
	ASSERT_TRUE(movie->get_member("count", &value));
	EXPECT_EQ(value.to_number(), 0);
	ASSERT_TRUE(movie->get_member("run", &value));
	// The method trait gives a member that is the very function object of the block, not a copy of
	// it.
	EXPECT_EQ(value.to_object(), Root->get_movie_definition()->get_abc()->m_method[helper].get_ptr());

	// Without a SymbolClass the block's constructor never runs.
	traces().clear();
	AbcWriter traced;
	const std::uint32_t trace = traced.qname("trace");
	load(vecta_test::mainClassBlock(AbcCode().traceString(trace, traced.string("ran")), traced).bytes());
	// load only plays the movie, so its frames are run here, as runClass does, before the traces
	// are checked.
	frames(Root);
	EXPECT_TRUE(traces().empty());
}

TEST_F(As3Fixture, BadBlocksAreBoundedAndLogged)
{
	// A string count of millions in a short tag: read no further than the tag.
	{
		// The three ones are the counts of the integer, unsigned and double pools, so the number
		// appended next is read as the string count.
		AbcWriter::Bytes block = {16, 0, 46, 0, 1, 1, 1};
		AbcWriter::u30(block, 50000000);
		block.insert(block.end(), {3, 'a', 'b', 'c'});
		vecta::abc_def* abc = load(block);
		ASSERT_NE(abc, nullptr);
		// Only "abc" is there to read. The bound leaves room for the implicit entry, that string
		// and one more, far from the 50 million announced.
		EXPECT_LE(abc->m_string.size(), 3);
		EXPECT_TRUE(abc->is_damaged());
	}
	// A string longer than the tag.
	{
		// A string count of 2 announces one stored string, whose length of 1000 is followed by
		// just two bytes. The string is dropped whole, which leaves the implicit entry alone in
		// the pool.
		AbcWriter::Bytes block = {16, 0, 46, 0, 1, 1, 1, 2};
		AbcWriter::u30(block, 1000);
		block.insert(block.end(), {'x', 'y'});
		vecta::abc_def* abc = load(block);
		ASSERT_NE(abc, nullptr);
		EXPECT_EQ(abc->m_string.size(), 1);
		EXPECT_TRUE(abc->is_damaged());
	}
	// A body for a method that does not exist is refused; the one after it is read.
	{
		AbcWriter w;
		w.methods.push_back(AbcMethod{});
		AbcBody wild;
		wild.method = 7;
		// These three bytes must still be skipped when the body is refused, or the real body
		// behind them would not be found.
		wild.code = {0x47, 0x47, 0x47};
		AbcBody real;
		real.method = 0;
		real.code = {0x47};
		w.bodies = {wild, real};
		vecta::abc_def* abc = load(w.bytes());
		ASSERT_NE(abc, nullptr);
		ASSERT_EQ(abc->m_method.size(), 1);
		EXPECT_EQ(abc->m_method[0]->get_code_length(), 1);
		EXPECT_TRUE(Log.contains("method body for method 7"));
	}
	// A code length past the tag keeps no code.
	{
		AbcWriter w;
		w.method(AbcCode().returnvoid());
		AbcWriter::Bytes block = w.bytes();
		// The block ends in the code length 1, the code byte 0x47, an exception count of 0 and a
		// trait count of 0, so the length is fourth from the end. 0x7F is 127, the largest length
		// that still fits in one byte, so nothing else moves.
		block[block.size() - 4] = 0x7F; // the code length of the one body
		vecta::abc_def* abc = load(block);
		ASSERT_NE(abc, nullptr);
		EXPECT_EQ(abc->m_method[0]->get_code_length(), 0);
		EXPECT_TRUE(abc->is_damaged());
	}
	// A cut block keeps what it read.
	{
		AbcWriter w;
		w.string("kept");
		w.method(AbcCode().returnvoid());
		AbcWriter::Bytes block = w.bytes();
		// The cut takes the code byte and the two counts behind it, so the code length of 1 is the
		// last thing left. The string pool comes long before that and must survive.
		block.resize(block.size() - 3);
		vecta::abc_def* abc = load(block);
		ASSERT_NE(abc, nullptr);
		EXPECT_EQ(abc->m_string[1], "kept");
		EXPECT_TRUE(abc->is_damaged());
	}
}

TEST_F(As3Fixture, BadCodeEndsItsMethodWithALogLine)
{
	struct SCase
	{
		const char* name;
		AbcCode code;
		const char* logged;
	};
	AbcWriter pools;
	const std::uint32_t trace = pools.qname("trace");
	// Appends a trace of "after" to the faulty code. A method that went on past its bad
	// instruction would print it, so empty traces show that the method ended there.
	auto thenTrace = [&](AbcCode c) { return c.traceString(trace, pools.string("after")).returnvoid(); };
	// The numbers in the messages count the operands that the instruction takes: callpropvoid with
	// 3 arguments needs those and the object, which makes 4, while initproperty needs the object
	// and the value.
	const SCase cases[] = {
		{"string index", thenTrace(AbcCode().pushstring(900)), "string 900"},
		{"int index", thenTrace(AbcCode().pushint(900)), "int 900"},
		{"double index", thenTrace(AbcCode().pushdouble(900)), "double 900"},
		{"multiname index", thenTrace(AbcCode().findpropstrict(900)), "multiname 900"},
		{"callpropvoid on an empty stack", thenTrace(AbcCode().callpropvoid(trace, 3)), "callpropvoid needs 4"},
		{"pushscope on an empty stack", thenTrace(AbcCode().pushscope()), "pushscope needs 1"},
		{"initproperty on a short stack", thenTrace(AbcCode().pushbyte(1).initproperty(trace)), "initproperty needs 2"},
		{"an operand cut by the code's end reads zeros", AbcCode().op(0x2C).op(0x80), nullptr},
	};
	for (const SCase& c : cases)
	{
		traces().clear();
		// The log is emptied too, so that a message from an earlier case can't satisfy the check
		// of this one.
		vecta_test::VectaLog::lines().clear();
		AbcWriter abc = pools;
		AbcCode code = c.code;
		const Lines lines = runClass(vecta_test::mainClassBlock(code, abc));
		EXPECT_TRUE(lines.empty()) << c.name;
		// The cut operand has no expected message; for that case it is enough that the method ends
		// and traces nothing.
		if (c.logged)
		{
			EXPECT_TRUE(Log.contains(c.logged)) << c.name << ": " << Log.text();
		}
	}

	// A getlocal beyond the registers reads undefined.
	traces().clear();
	AbcCode beyond;
	beyond.findpropstrict(trace).getlocal(3).callpropvoid(trace, 1).returnvoid();
	// The block is built with a local count of 0, so register 3 lies beyond what the method
	// declares. The call still goes through and traces the value.
	EXPECT_EQ(runClass(vecta_test::mainClassBlock(beyond, pools, 0)), Lines{"undefined"});

	// A class of id 0 whose block has no instance: logged, nothing runs.
	vecta_test::VectaLog::lines().clear();
	// The block holds a method but no class, while as3Movie still names "Main" for id 0, so the
	// lookup has no instance to take a constructor from.
	AbcWriter noClass;
	noClass.method(AbcCode().returnvoid());
	Root = play(vecta_test::as3Movie(noClass));
	frames(Root);
	EXPECT_TRUE(Log.contains("has no instance"));
}
