#include <gtest/gtest.h>

#include <string>

#include "TandryManager/client/KynoPlayerHttp.h"
#include "TandryManager/client/KynoPlayerWebComponent.h"
#include "tandry/support/TandryRecorders.h"
#include "tandry/support/TandryTestFolders.h"

namespace
{

//! Hands an answer body to the component as if the socket had received it.
std::vector<RecordingObserver::SCall> dispatch(const std::string& body)
{
	tandry::KynoPlayerWebComponent component;
	RecordingObserver observer;
	component.RegisterObserver(&observer);
	std::string bytes = body;
	component.GetHttp()->SetResponseData(bytes.data(), static_cast<int>(bytes.size()));
	component.OnUpdateParse();
	return observer.calls;
}

TEST(AnswerDispatch, PassesSuccessesAndFailuresWithTheirFunction)
{
	TandryTestFolders folders;
	struct SCase { const char* body; const char* kind; int function; int code; const char* payload; };
	const SCase cases[] = {
		{"g|7|r|s|x|", "success", 507, 0, "x|"},
		{"f|65|r|e|64|", "failure", 65, 64, ""},
		{"f|86|r|s|", "success", 86, 0, ""},
		{"<html>Internal error</html>", "network", 0, 0, ""},
		{"f|x|r|s|", "network", 0, 0, ""},        // no function number
		{"f|65|q|s|", "network", 0, 0, ""},       // no "r"
		{"", "network", 0, 0, ""},
	};
	for (const SCase& c : cases)
	{
		const auto calls = dispatch(c.body);
		ASSERT_EQ(1u, calls.size()) << c.body;
		EXPECT_EQ(c.kind, calls[0].kind) << c.body;
		EXPECT_EQ(c.function, calls[0].function) << c.body;
		EXPECT_EQ(c.code, calls[0].code) << c.body;
		EXPECT_EQ(c.payload, calls[0].payload) << c.body;
	}
}

TEST(AnswerDispatch, AnUnknownStatusCallsNoPath)
{
	TandryTestFolders folders;
	EXPECT_TRUE(dispatch("f|65|r|q|").empty());
}

TEST(AnswerDispatch, AMissingResponseIsANetworkError)
{
	TandryTestFolders folders;
	tandry::KynoPlayerWebComponent component;
	RecordingObserver observer;
	component.RegisterObserver(&observer);
	component.OnUpdateParse();
	ASSERT_EQ(1u, observer.calls.size());
	EXPECT_EQ("network", observer.calls[0].kind);
}

TEST(AnswerDispatch, FunctionIdsOffsetGAnswersBy500)
{
	EXPECT_EQ(7, tandry::KynoPlayerWebComponent::GetFunctionID('f', 7));
	EXPECT_EQ(507, tandry::KynoPlayerWebComponent::GetFunctionID('g', 7));
	EXPECT_EQ(-1, tandry::KynoPlayerWebComponent::GetFunctionID('x', 7));
}

} // namespace

namespace
{

TEST(RequestLimits, AGetTooLongToSendIsRefusedBeforeSending)
{
	TandryTestFolders folders;
	folders.writeLoopbackConfig(1);
	tandry::KynoPlayerWebComponent component;
	RecordingObserver observer;
	component.RegisterObserver(&observer);
	std::string text = "f|85|i|1234|u|u9|t|" + std::string(9000, '7') + "|";
	EXPECT_EQ(0, component.SendByGet(text.data()));
	ASSERT_EQ(1u, observer.calls.size());
	EXPECT_EQ("failure", observer.calls[0].kind);
	EXPECT_EQ(85, observer.calls[0].function);
	EXPECT_EQ(-100, observer.calls[0].code);
	EXPECT_FALSE(component.IsRequestInFlight());
}

TEST(RequestLimits, WithoutAConfigurationARequestEndsAsANetworkError)
{
	TandryTestFolders folders;
	tandry::KynoPlayerWebComponent component;
	RecordingObserver observer;
	component.RegisterObserver(&observer);
	char text[] = "f|86|i|0|u||";
	component.SendByGet(text);
	component.Update();
	ASSERT_EQ(1u, observer.calls.size());
	EXPECT_EQ("network", observer.calls[0].kind);
}

} // namespace
