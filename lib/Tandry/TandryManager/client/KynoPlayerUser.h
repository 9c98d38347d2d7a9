#ifndef TANDRY_CLIENT_KYNOPLAYERUSER_H
#define TANDRY_CLIENT_KYNOPLAYERUSER_H

#include <initializer_list>
#include <string>
#include <vector>

#include "TandryManager/client/KynoPlayerWebComponent.h"

namespace tandry
{

//! The client's one request component: builds the service's user requests ("f|<function>|i|
//! <game id>|u|<uid>|" and then '|'-separated keys and values), parses the answers into the
//! user record and passes every answer on to the observer. The service's format has no escape
//! for '|', so a request whose uid, key, user number or data holds one is refused (code -100)
//! instead of changing the request's structure.
class KynoPlayerUser : public KynoPlayerWebComponent
{
public:
	// Function numbers.
	static constexpr int FUNCTION_GET_USER_STORE_DATA = 65;
	static constexpr int FUNCTION_SET_USER_STORE_DATA = 66;
	static constexpr int FUNCTION_UPLOAD_AVATAR = 71;
	static constexpr int FUNCTION_AWARD_TROPHY = 85;
	static constexpr int FUNCTION_GET_GAME_TROPHY_LIST = 86;

	//! One entry of a game list or an avatar list.
	struct SListEntry
	{
		std::string first;
		std::string second;
		int number = 0;
	};

	KynoPlayerUser();
	~KynoPlayerUser() override;

	//! The game's trophy list (GET); with an argument other than -1 also "p|<argument>|".
	int sendGetGameTrophyList(int p);
	//! Awards the trophies of count ids, joined by ',' under "t" (GET). Refused for no ids.
	int sendAwardTrophy(const int* ids, int count);
	//! Uploads the avatar photo text under "d" (POST); a text starting with 's' goes only up to
	//! its first '-' (at most 63 characters). Refused for null.
	int sendUploadUserPhoto(const char* photo);
	//! The stored data of key (GET), of another user when userNumber is not null ("un").
	//! Refused for a null key.
	int sendGetUserStoreData(const char* key, const char* userNumber);
	//! Stores data under key (POST). Refused for a null key.
	int sendSetUserStoreData(const char* key, const char* data);

	//! The user number read as a decimal (0 when unset).
	int getUserNumber() const;
	//! Replaces the user number with a copy (null clears it).
	void setUserNumber(const char* number);
	const std::string& getUserNumberText() const { return UserNumber; }

	void clearUserInformation();
	void clearUserState();
	void clearUserAvatarList();
	void clearUserGameList();

	// One parser per answer, each given the payload.
	void processUserInformation(const char* payload);
	void processUserState(const char* payload);
	void processUserGameList(const char* payload);
	void processUserAvatarList(const char* payload);
	void processUserAvatar(const char* payload);
	void processUserData(const char* payload);
	void processUserReputation(const char* payload);
	void processUserBestScore(const char* payload);
	void processUserTrophy(const char* payload);
	void processUserGameIcon(const char* payload);
	void processUserAttention(const char* payload);

	void OnUpdateSuccess(int functionId) override;
	void OnUpdateFailure(int functionId) override;

	// The user record.
	const std::string& profileText(int value) const;   // values 2, 3, 5, 9, 10, 12 of answer 81
	bool profileFlag4() const { return ProfileFlag4; }
	bool profileFlag11() const { return ProfileFlag11; }
	int profileNumber13() const { return ProfileNumber13; }
	int profileNumber14() const { return ProfileNumber14; }
	const std::string& failureDetail() const { return FailureDetail; }
	const std::vector<SListEntry>& gameList() const { return GameList; }
	const std::vector<SListEntry>& avatarList() const { return AvatarList; }
	const std::string& stateFirstText() const { return StateFirst; }
	const std::string& stateSecondText() const { return StateSecond; }
	int stateNumber() const { return StateNumber; }
	bool stateActive() const { return StateActive; }
	double reputation() const { return Reputation; }
	int reputationNumber1() const { return ReputationNumber1; }
	int reputationNumber2() const { return ReputationNumber2; }
	const std::string& avatarId() const { return AvatarId; }
	const std::string& avatarSuffix() const { return AvatarSuffix; }
	int trophyValue() const { return TrophyValue; }
	int bestScore() const { return BestScore; }
	const std::string& otherAvatarId() const { return OtherAvatarId; }
	const std::string& otherAvatarSuffix() const { return OtherAvatarSuffix; }
	const std::string& storedData() const { return StoredData; }
	const std::string& otherUserNumber() const { return OtherUserNumber; }
	const std::string& gameIcon() const { return GameIcon; }
	const std::string& gameIconCode() const { return GameIconCode; }
	int gameIconNumber() const { return GameIconNumber; }
	const std::string& attention() const { return Attention; }

private:
	//! Hands the text to the base's GET or POST; refusals and '|' checks are done by the caller.
	int sendRequest(const std::string& text, bool post, const char* logName);
	//! The request's first three pairs.
	std::string requestHead(int function) const;
	//! True (and the observer told, code -100) when a value would change the request's structure.
	bool refuseUnsafe(int function, std::initializer_list<const char*> values);
	//! Index of the first value field: 2 after an "n|<number>|" prefix (the number is kept as the
	//! other user's), else 0.
	int valueStart(const char* payload);

	std::string UserNumber;
	std::string ProfileText2;
	std::string FailureDetail;
	std::string ProfileText3;
	bool ProfileFlag4 = false;
	std::string ProfileText5;
	std::string ProfileText9;
	std::string ProfileText10;
	bool ProfileFlag11 = false;
	std::string ProfileText12;
	int ProfileNumber13 = 0;
	int ProfileNumber14 = 0;
	std::vector<SListEntry> GameList;
	std::vector<SListEntry> AvatarList;
	std::string StateFirst;
	std::string StateSecond;
	int StateNumber = -1;
	bool StateActive = false;
	double Reputation = 0.0;
	std::string AvatarId;
	std::string AvatarSuffix;
	int ReputationNumber1 = 0;
	int ReputationNumber2 = 0;
	int TrophyValue = 0;
	int BestScore = -1;
	std::string OtherAvatarId;
	std::string OtherAvatarSuffix;
	std::string StoredData;
	std::string OtherUserNumber;
	std::string GameIcon;
	std::string GameIconCode;
	int GameIconNumber = 0;
	std::string Attention;
};

} // namespace tandry

#endif
