// Point and Matrix of the flash package's geom object, driven by writer-made movies whose traces
// are compared with values worked out by hand.
#include <cstdlib>

#include "../interp/ScriptTestSupport.h"

using vecta_test::ScriptFixture;

namespace
{

using Lines = std::vector<std::string>;

//! name = new flash.geom.className(arguments...).
SwfActions& makeGeom(SwfActions& a, const std::string& name, const std::string& className, const std::vector<SwfPush>& args)
{
	a.push({name});
	for (auto it = args.rbegin(); it != args.rend(); ++it)
		a.push({*it});
	a.push({static_cast<int>(args.size())});
	a.getVariable("flash").push({"geom"}).op(SwfOp::GetMember).push({className}).op(SwfOp::NewMethod);
	return a.op(SwfOp::SetVariable);
}

//! object.method(argumentVariable), its result left on the stack.
SwfActions& callWithArgument(SwfActions& a, const std::string& object, const std::string& method, const std::string& argument)
{
	return a.getVariable(argument).push({1}).getVariable(object).push({method}).op(SwfOp::CallMethod);
}

SwfActions& traceXY(SwfActions& a, const std::string& point)
{
	a.getVariable(point).push({"x"}).op(SwfOp::GetMember).op(SwfOp::Trace);
	return a.getVariable(point).push({"y"}).op(SwfOp::GetMember).op(SwfOp::Trace);
}

//! Traces the x and y of matrix.transformPoint(new Point(x, y)).
SwfActions& traceMapped(SwfActions& a, const std::string& matrix, double x, double y)
{
	makeGeom(a, "in", "Point", {x, y});
	a.push({"out"});
	callWithArgument(a, matrix, "transformPoint", "in").op(SwfOp::SetVariable);
	return traceXY(a, "out");
}

struct GeometryFixture : ScriptFixture
{
	Lines runOnce(SwfActions script)
	{
		traces().clear();
		script.op(SwfOp::Stop);
		return run(script);
	}
};

} // namespace

TEST_F(GeometryFixture, PointHasItsCoordinatesAComputedLengthAndNormalize)
{
	SwfActions a;
	makeGeom(a, "p", "Point", {3, 4});
	a.getVariable("p").push({"LENGTH"}).op(SwfOp::GetMember).op(SwfOp::Trace);
	a.getVariable("p").push({"length", 10}).op(SwfOp::SetMember);
	a.getVariable("p").push({"length"}).op(SwfOp::GetMember).op(SwfOp::Trace); // still computed
	makeGeom(a, "one", "Point", {3});
	traceXY(a, "one");
	a.callMethod("p", "normalize", {10}).op(SwfOp::Pop);
	traceXY(a, "p");
	a.callMethod("p", "normalize", {0}).op(SwfOp::Pop);
	traceXY(a, "p");
	makeGeom(a, "origin", "Point", {0, 0});
	a.callMethod("origin", "normalize", {1}).op(SwfOp::Pop);
	traceXY(a, "origin");
	makeGeom(a, "q", "Point", {1, 2});
	a.push({"sum"});
	callWithArgument(a, "p", "add", "q").op(SwfOp::SetVariable);
	traceXY(a, "sum");
	a.push({"difference"});
	callWithArgument(a, "p", "subtract", "q").op(SwfOp::SetVariable);
	traceXY(a, "difference");
	a.callMethod("p", "add", {5}).op(SwfOp::Trace); // not a Point: nothing
	EXPECT_EQ(runOnce(a), (Lines{"5", "5", "0", "0", "6", "8", "6", "8", "NaN", "NaN", "7", "10", "5", "6", "undefined"}));
}

TEST_F(GeometryFixture, MatrixOperationsApplyAfterWhatTheMatrixAlreadyDoes)
{
	SwfActions a;
	makeGeom(a, "m", "Matrix", {});
	a.callMethod("m", "translate", {10, 20}).op(SwfOp::Pop);
	traceMapped(a, "m", 1, 1);
	// Scaling first leaves the later translation unscaled; the other order scales it.
	makeGeom(a, "st", "Matrix", {});
	a.callMethod("st", "scale", {2, 3}).op(SwfOp::Pop);
	a.callMethod("st", "translate", {1, 1}).op(SwfOp::Pop);
	traceMapped(a, "st", 0, 0);
	makeGeom(a, "ts", "Matrix", {});
	a.callMethod("ts", "translate", {1, 1}).op(SwfOp::Pop);
	a.callMethod("ts", "scale", {2, 3}).op(SwfOp::Pop);
	traceMapped(a, "ts", 0, 0);
	// Arguments a, b, c, d, tx, ty land in m00, m01, m10, m11, m02, m12.
	makeGeom(a, "full", "Matrix", {1, 2, 3, 4, 5, 6});
	traceMapped(a, "full", 1, 0);
	traceMapped(a, "full", 0, 1);
	// concat applies its argument after this matrix; clone copies.
	makeGeom(a, "double", "Matrix", {2, 0, 0, 2});
	a.push({"copy"}).callMethod("m", "clone").op(SwfOp::SetVariable);
	callWithArgument(a, "copy", "concat", "double").op(SwfOp::Pop);
	traceMapped(a, "copy", 1, 1);
	traceMapped(a, "m", 1, 1);
	EXPECT_EQ(runOnce(a), (Lines{"11", "21", "1", "1", "2", "3", "6", "9", "7", "10", "22", "42", "11", "21"}));
}

TEST_F(GeometryFixture, MatrixRotatesAndInvertsEvenWhenSingular)
{
	SwfActions a;
	makeGeom(a, "r", "Matrix", {});
	a.callMethod("r", "rotate", {1.5707963267948966}).op(SwfOp::Pop);
	traceMapped(a, "r", 1, 0);
	makeGeom(a, "d", "Matrix", {2, 0, 0, 2});
	a.callMethod("d", "invert").op(SwfOp::Pop);
	traceMapped(a, "d", 1, 0);
	traceMapped(a, "d", 0, 1);
	makeGeom(a, "s", "Matrix", {0, 0, 0, 0, 3, 4});
	a.callMethod("s", "invert").op(SwfOp::Pop);
	traceMapped(a, "s", 1, 2); // identity, translation (-3, -4)
	const Lines lines = runOnce(a);
	ASSERT_EQ(lines.size(), 8u);
	EXPECT_NEAR(std::atof(lines[0].c_str()), 0.0, 1e-6);
	EXPECT_NEAR(std::atof(lines[1].c_str()), 1.0, 1e-6);
	EXPECT_EQ(Lines(lines.begin() + 2, lines.end()), (Lines{"0.5", "0", "0", "0.5", "-2", "-2"}));
}

TEST_F(GeometryFixture, MatrixMethodsRefuseArgumentsOfTheWrongClass)
{
	SwfActions a;
	makeGeom(a, "m", "Matrix", {});
	makeGeom(a, "p", "Point", {1, 1});
	callWithArgument(a, "m", "concat", "p").op(SwfOp::Trace);
	callWithArgument(a, "m", "transformPoint", "m").op(SwfOp::Trace);
	a.callMethod("m", "translate", {5}).op(SwfOp::Pop); // one argument: nothing
	traceMapped(a, "m", 1, 1);
	EXPECT_EQ(runOnce(a), (Lines{"undefined", "undefined", "1", "1"}));
}
