/*
 * Feeds hand-written answer texts to the user component and checks the values it then holds and
 * the calls its observer gets. No server is involved: the bytes are placed in the component's HTTP
 * object and parsed at once on the test's thread. An answer opens with "f", the function number,
 * "r" and then "s" for success or "e" for an error; what follows depends on the function. State
 * carries over from one answer to the next within a test, so the order of the answers matters.
 */
#include <gtest/gtest.h>

#include <string>

#include "TandryManager/client/KynoPlayerHttp.h"
#include "TandryManager/client/KynoPlayerUser.h"
#include "tandry/support/TandryRecorders.h"
#include "tandry/support/TandryTestFolders.h"

namespace
{

class UserAnswers : public ::testing::Test
{
protected:
	void SetUp() override { User.RegisterObserver(&Observer); }

	//! Hands an answer to the user component as if it had arrived.
	void answer(const std::string& body)
	{
		// A copy gives the component a writable buffer, which stays alive until parsing has
		// finished.
		std::string bytes = body;
		User.GetHttp()->SetResponseData(bytes.data(), static_cast<int>(bytes.size()));
		User.OnUpdateParse();
	}

	// Members are built in this order and destroyed in reverse: the folders are set up before User
	// is constructed, and the observer outlives it.
	TandryTestFolders Folders;
	RecordingObserver Observer;
	tandry::KynoPlayerUser User;
};

TEST_F(UserAnswers, ProfileValuesAlternateWithKeysAndMayFollowAnotherUsersNumber)
{
	// "n|77" comes ahead of the key and value pairs and names another user, while "un|4242" is an
	// ordinary pair. The two numbers must not be mixed up.
	answer("f|81|r|s|n|77|un|4242|t2|0123456789ABCDEFGH|t3|three|f4|1|t5|five|av|s12:4|sf|7|rp|12|t9|nine|"
		   "t10|ten|f11|0|t12|twelve|n13|13|n14|14");
	EXPECT_EQ("77", User.otherUserNumber());
	EXPECT_EQ(4242, User.getUserNumber());
	// Eighteen characters are sent and 15 kept, which leaves the sixteenth byte for the
	// terminator.
	EXPECT_EQ("0123456789ABCDE", User.profileText(2)) << "a 16-byte field keeps 15 characters";
	EXPECT_EQ("three", User.profileText(3));
	EXPECT_TRUE(User.profileFlag4());
	EXPECT_EQ("five", User.profileText(5));
	// Built from two pairs: "s12:4" from av becomes "s12@4", then "-" and the 7 from sf are added.
	EXPECT_EQ("s12@4-7", User.avatarId()) << "an id starting with 's' takes its suffix and '@' for ':'";
	EXPECT_DOUBLE_EQ(12.0, User.reputation());
	EXPECT_EQ("twelve", User.profileText(12));
	EXPECT_FALSE(User.profileFlag11());
	EXPECT_EQ(14, User.profileNumber14());
	ASSERT_EQ(1u, Observer.calls.size());
	EXPECT_EQ("success", Observer.calls[0].kind);
	EXPECT_EQ(81, Observer.calls[0].function);
}

TEST_F(UserAnswers, ListsAndStates)
{
	answer("f|63|r|s|a^b^1|c^d^2|");
	ASSERT_EQ(3u, User.gameList().size()) << "a closing '|' makes an empty last entry";
	EXPECT_EQ("c", User.gameList()[1].first);
	EXPECT_EQ(2, User.gameList()[1].number);
	EXPECT_EQ("", User.gameList()[2].first);

	answer("f|64|r|s|t|0|a|x^y^3");
	EXPECT_TRUE(User.stateActive());
	EXPECT_EQ("x", User.stateFirstText());
	EXPECT_EQ("y", User.stateSecondText());
	EXPECT_EQ(3, User.stateNumber());
	// The same texts are sent again with t at 1. They must be dropped and the number set to -1, so
	// values from the earlier active state cannot linger.
	answer("f|64|r|s|t|1|a|x^y^3");
	EXPECT_FALSE(User.stateActive());
	EXPECT_EQ("", User.stateFirstText());
	EXPECT_EQ(-1, User.stateNumber());

	answer("f|103|r|s|s1:2^x^3|b^c^4");
	ASSERT_EQ(2u, User.avatarList().size());
	// The second part serves as the suffix: "s1:2" and "x" give "s1@2-x". The next entry does not
	// start with 's', so its "b" stays as it is.
	EXPECT_EQ("s1@2-x", User.avatarList()[0].first);
	EXPECT_EQ("b", User.avatarList()[1].first);
	EXPECT_EQ(4, User.avatarList()[1].number);
}

TEST_F(UserAnswers, SingleValueAnswers)
{
	answer("f|67|r|s|4.5,3,2");
	EXPECT_DOUBLE_EQ(4.5, User.reputation());
	EXPECT_EQ(3, User.reputationNumber1());
	EXPECT_EQ(2, User.reputationNumber2());

	answer("f|69|r|s|n|5|880");
	EXPECT_EQ(880, User.bestScore());
	EXPECT_EQ("5", User.otherUserNumber());
	// This answer has no "n" part, so the "5" from the answer before must be gone.
	answer("f|79|r|s|31");
	EXPECT_EQ(31, User.trophyValue());
	EXPECT_EQ("", User.otherUserNumber()) << "answers of other users' data clear the number first";

	answer("f|65|r|s|saved text|ignored");
	EXPECT_EQ("saved text", User.storedData());

	answer("f|70|r|s|id|s5:1|sf|9");
	EXPECT_EQ("s5@1-9", User.avatarId());
	// The leading "n|8" sends the values to the other user's fields, where id and suffix stay
	// separate.
	answer("f|70|r|s|n|8|id|a|sf|b");
	EXPECT_EQ("a", User.otherAvatarId());
	EXPECT_EQ("b", User.otherAvatarSuffix());
	EXPECT_EQ("s5@1-9", User.avatarId()) << "another user's avatar leaves the user's own";

	answer("f|90|r|s|icon|http://x/i.png|code|ABCDEFGHIJ|num|5");
	EXPECT_EQ("http://x/i.png", User.gameIcon());
	// Ten letters are sent and seven kept.
	EXPECT_EQ("ABCDEFG", User.gameIconCode());
	EXPECT_EQ(5, User.gameIconNumber());

	// Here '|' does not separate fields: the whole rest of the answer is one text.
	answer("f|99|r|s|look|at|this");
	EXPECT_EQ("look|at|this", User.attention());
	answer("f|53|r|s|k|new five");
	EXPECT_EQ("new five", User.profileText(5));
	EXPECT_EQ(9u, Observer.calls.size()) << "every answer reaches the observer";
}

TEST_F(UserAnswers, AnEmptyPayloadClearsItsGroup)
{
	// Fills the list first, so that the empty answer has something to clear.
	answer("f|63|r|s|a^b^1");
	answer("f|63|r|s|");
	EXPECT_TRUE(User.gameList().empty());
	answer("f|99|r|s|");
	EXPECT_EQ("", User.attention());
}

TEST_F(UserAnswers, ErrorAnswersPassTheirCodeAndKeepALoginFailuresDetail)
{
	answer("f|11|r|e|48|u|ABCDEFGHIJKLMNOPQRS|");
	// Nineteen letters are sent and 16 kept; the closing '|' is not part of the detail.
	EXPECT_EQ("ABCDEFGHIJKLMNOP", User.failureDetail());
	answer("f|65|r|e|64|");
	ASSERT_EQ(2u, Observer.calls.size());
	EXPECT_EQ("failure", Observer.calls[0].kind);
	EXPECT_EQ(11, Observer.calls[0].function);
	EXPECT_EQ(48, Observer.calls[0].code);
	EXPECT_EQ(65, Observer.calls[1].function);
	EXPECT_EQ(64, Observer.calls[1].code);
}

} // namespace
