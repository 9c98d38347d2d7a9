// The Array class: the constructor, InitArray, element access by name, the methods of the Array
// method table and their bounds, seen through the traces of movies.
#include "BuiltinScriptCases.h"
#include "BuiltinTestSupport.h"
#include "vecta/as_array.h"

using namespace vecta_test;

TEST_F(BuiltinFixture, ArrayConstructorJoinAndElementNames)
{
	expectCases(arrayBasicCases());
}

TEST_F(BuiltinFixture, ArrayMethodsChangeAndCopyAsTheirTableSays)
{
	expectCases(arrayMethodCases());
}

TEST_F(BuiltinFixture, ArraySortOrdersByFlagsOrByTheCompareFunction)
{
	expectCases(arraySortCases());
}

TEST_F(BuiltinFixture, ArraysRefuseHugeSizesAndIndexes)
{
	expectCases(arrayBoundCases());
	EXPECT_TRUE(Log.contains("beyond the 1048576 an array may hold"));
}

TEST_F(BuiltinFixture, InitArrayTakesNoMoreElementsThanTheStackHolds)
{
	SwfActions a;
	a.push({"x", "a", "b", 1000}).op(SwfOp::InitArray).op(SwfOp::SetVariable);
	EXPECT_TRUE(runOnce(a).empty());
	EXPECT_TRUE(Log.contains("error: InitArray of 1000 elements finds only 3 on the stack\n"));
}
